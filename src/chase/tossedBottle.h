#pragma once
// tossedBottle: an item Keld throws (molotov, oil, bear trap). It rides in his hand until the
// "Toss" event, flies off, and on landing sets fire, spills a slick or opens the trap; a direct
// hit on a chaser blows it up.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class controlCenter;
class Rigidbody;
class Renderer;

enum class bottleType { molotov = 0, oil = 1, beartrap = 2 };

class tossedBottle : public Component {
 public:
  bottleType bottle = bottleType::molotov;
  uint32_t platformLayer = 0;
  Ref<Rigidbody> rg;
  Ref<GameObject> bottleMesh;
  /// The effect object activated on impact: fire zone, oil slick or open trap.
  Ref<GameObject> xploder;
  Ref<controlCenter> cc;
  bool fade = false;
  bool airborne = false;

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& collision) override;
  /// The "Toss": leaves the hand and flies.
  void TossIt();
  /// A bear trap caught someone: it goes 3 s later.
  void Touched();

 private:
  void Impact(bool xplodeActive, float dieTime, float fadeTime);
  /// The body stops moving where it landed.
  void settle();
  bool landed_ = false;
  float slickAlpha_ = 1.0f;
};

}  // namespace drovan
