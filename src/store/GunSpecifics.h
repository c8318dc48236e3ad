#pragma once
// GunSpecifics: the gun catalogue on the chase rider's gun: each gun's look, shot sound, muzzle
// offset and aim precision, found by the id the game state stores in gunsOwned.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class MeshRenderer;
class ParticleEffect;

class GunSpecifics : public Component {
 public:
  struct GunAvailability {
    /// The gun id, as stored in gunsOwned.
    std::string gunName;
    /// Its look: mesh id and material (texture) id.
    std::string gunSwapped;
    std::string gunMat;
    /// Its shot (clip name).
    std::string gunSound;
    /// The muzzle's local position on the gun.
    Vector3 barrelOffset;
    /// How fast the aim marker sways.
    float precision = 1.0f;
  };

  /// The gun's mesh renderer; its first child is the muzzle point.
  Ref<MeshRenderer> GunMesh;
  Ref<ParticleEffect> GunSmoke;
  std::vector<GunAvailability> GunList;

  /// The entry named `gunName`, or nullptr.
  const GunAvailability* find(std::string_view gunName) const;
  /// The entry of the equipped gun (gunsOwned[gun_current]); the first entry when that id is
  /// missing or the position is out of range (with a warning); nullptr when the list is empty.
  const GunAvailability* equipped(const std::vector<std::string>& gunsOwned, int gun_current) const;
};

}  // namespace drovan
