#pragma once
// A preview of the hunting animals outside the scene map (--scene AnimalPreview).

namespace drovan {

class Engine;

/// The nine animals side by side, each playing its clips in turn.
void buildAnimalPreview(Engine& engine);

}  // namespace drovan
