#pragma once
// RiderAlignment: one of three small helpers, chosen by its flags.
//   - A body's ground-alignment node: a child "align" that riderControl tilts onto the ground.
//   - forBottleParticle: the splash particles of a thrown bottle leave splash decals where
//     they land on a lawman ("overworldLaw") or on dirt ("GROUND_DIRT").
//   - ForOilOverworld: the overworld's oil bottle looks for the ground below it once.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class RiderAlignment : public Component {
 public:
  /// The alignment node (created at start unless a flag says otherwise).
  Ref<GameObject> alignment;
  bool ForOilOverworld = false;
  bool forBottleParticle = false;
  /// Template of a splash decal.
  std::string particleSplash;
  /// Layers the ground ray looks for (bits).
  uint32_t ground = 0;
  /// The particle hits being handled.
  std::vector<ParticleCollisionEvent> collisionEvents;
  /// Euler angles (degrees) turning a decal laid on dirt before it takes the ground's slope.
  Vector3 uulerControl;
  /// What the ForOilOverworld ray found below.
  std::optional<RaycastHit> groundHit;

  /// How far above the hit a decal sits.
  static constexpr float kDecalLift = 0.05f;

  void start() override;
  void update() override;

  /// Lays the decals for this frame's particle hits (done by update from the effects on the
  /// object and its children).
  void onParticleHits(const std::vector<ParticleCollisionEvent>& hits);
};

}  // namespace drovan
