#pragma once
// switchSkinnedMesh: on a capture sequence; dresses its four figures (the caught rider and
// horse, the catcher and his horse) as the ones in the chase, and shrinks the catcher's head
// and hands when his variant is drawn small.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class MeshRenderer;
class Transform;

class switchSkinnedMesh : public Component {
 public:
  Ref<MeshRenderer> riderCaught, horseCaught, riderCatcher, horseCatcher;
  std::vector<Ref<GameObject>> chaserBonesToShrink;
  bool shrink = false;

  void lateUpdate() override;
  /// Copies the looks of the chase's four figures onto the sequence's.
  void SwapOut(MeshRenderer* rider, MeshRenderer* horse, MeshRenderer* chaser,
               MeshRenderer* chaserHorse);
};

}  // namespace drovan
