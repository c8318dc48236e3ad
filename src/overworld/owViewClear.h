#pragma once
// owViewClear: keeps Keld in sight in the overworld. Buildings, rocks and the other solids that
// stand between the main camera and him fade to a see-through ghost, and come back once he has
// ridden out from behind them. Clicks go through a faded building as through the air (the
// characters and places are picked on their own layer).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Material.h"

namespace drovan {

class GameObject;
class Renderer;
class overworldControl;

class owViewClear : public Component {
 public:
  /// The rider whose sight is kept (found at start when unset).
  Ref<overworldControl> rider;
  /// Layers of what fades (none: nothing does).
  uint32_t blockers = 0;
  /// Opacity of a faded blocker, and the seconds a fade takes either way.
  float fadedAlpha = 0.25f;
  float fadeSeconds = 0.25f;

  void start() override;
  void lateUpdate() override;

  /// The opacity `thing` is drawn with now (1 when it is not faded).
  float opacityOf(const GameObject& thing) const;

 private:
  struct Faded {
    Ref<GameObject> thing;
    struct Part {
      Ref<Renderer> renderer;
      std::vector<MaterialPtr> shared;  // the materials it had before it faded
      std::vector<float> alphas;        // their colours' own opacity
    };
    std::vector<Part> parts;
    float alpha = 1.0f;
    bool inTheWay = false;
  };
  void apply(Faded& f);
  void restore(Faded& f);

  std::vector<Faded> faded_;
};

}  // namespace drovan
