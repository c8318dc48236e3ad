#pragma once
// stealthAligner: a box-shaped zone that lines up a takedown started inside it: the object
// tagged "FPGun" (the takedown cutscene) takes the zone's x and/or z when it lies in the box.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class stealthAligner : public Component {
 public:
  bool AlignX = false;
  bool AlignZ = false;
  /// The object it aligns (found by tag each frame).
  Ref<GameObject> cutscene;
  /// The zone's box: local centre and full size (the object's own scale and turn apply).
  Vector3 center;
  Vector3 size{1.0f, 1.0f, 1.0f};

  void update() override;
};

}  // namespace drovan
