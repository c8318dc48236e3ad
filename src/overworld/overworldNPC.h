#pragma once
// overworldNPC: every selectable thing of the overworld: citizens, lawmen, wealthy people,
// shops, banks, hiding places, hunting zones, sheriffs, wanted signs and totems. This is the
// standing character: it can be selected (a collider tagged "overworldNPC" on the interact
// layer), focused (the overworld sets `inRange` and shows its arrow at `arrowPos`) and turned
// to face someone. Walking, noticing, fleeing, snitching and pursuing come with the citizens
// and lawmen.

#include <cstdint>
#include <string>
#include <string_view>

#include "overworld/owCities.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "state/hRegions.h"

namespace drovan {

class Animator;
class Transform;
class GameObject;
class VirtualCamera;
class ParticleEffect;

class overworldNPC : public Component {
 public:
  enum class npcStyle : std::int32_t {
    citizen = 0,
    law = 1,
    wealth = 2,
    wantedSign = 3,
    horseStableCheap = 4,
    horseStableFair = 5,
    horseStableRare = 6,
    horseStableFarm = 7,
    gunShop = 8,
    market = 9,
    huntingZone = 10,
    horseSales = 11,
    gunSales = 12,
    MoneyBank = 13,
    Hidezone = 14,
    totem = 15,
    sheriff = 16,
  };

  /// The member name of a style ("citizen", ..., "sheriff").
  static std::string_view styleName(npcStyle s);

  npcStyle NPCstyle = npcStyle::citizen;
  /// Home town: waypoints, lawmen to snitch to, bank entry, stealth mission.
  owCities Hometown = owCities::Ines;
  /// Scale of root motion.
  float speedMultiplier = 1.0f;
  /// Loot range x..y for a robbery; a totem's x is its cutscene number.
  Vector2 wealthRange;
  /// The character's animation controller (on this object or a child); may be null for places.
  Ref<Animator> anim;
  /// Where the focus arrow stands (this object's position + 3 up when unset).
  Ref<GameObject> arrowPos;
  /// A hiding place's hiding point (its forward is the way the rider faces).
  Ref<GameObject> HidePosDestination;
  /// A hiding place's own view, enabled while the rider hides there.
  Ref<VirtualCamera> hideCam;
  /// A hunting zone's region.
  hRegions hzone = hRegions::plains;
  /// Noticing distance.
  float distToAlert = 15.0f;
  /// Bribe threshold 0..9.
  int bribeProbability = 5;
  /// Action menu texts.
  std::string ActionHeader;
  std::string ActionDesc;
  /// Particle effect shown when noticing the player; characters without one never notice.
  Ref<ParticleEffect> alertSign;

  // --- run-time state ---
  /// Robbed once.
  bool robbed = false;
  /// Seconds left of a recent bribe attempt (10, counting down).
  float bribed = 0.0f;
  /// Focus freshness: 3 when focused, -0.25 per frame.
  float inRange = 0.0f;
  /// Time to flee after a fright or a robbery, seconds.
  float safetyNet = 0.0f;
  /// A lawman chases the player.
  bool inPursuit = false;
  /// A standing lawman keeps the pursuit up this long after stopping the player, then lets him
  /// go (the riding lawmen keep it up by chasing).
  float pursuitSeconds = 15.0f;
  float pursuitLeft = 0.0f;
  /// Running to tell a lawman.
  bool snitching = false;
  /// The lawman a snitching citizen runs to.
  Ref<overworldNPC> LawmanToSnitchTo;
  /// Extra turn applied to lawmen (decays by the frame duration).
  float forcedTurn = 0.0f;

  void awake() override;
  void update() override;

  /// The point the focus arrow stands at.
  Vector3 arrowPoint() const;
  /// Turns about the vertical to face `pos` (height difference ignored).
  void faceTowards(Vector3 pos);
  /// Plays `state` on the character's animator (nothing without one or without that state).
  void playState(std::string_view state);
  /// The current state of the character's animator is `state` (false without an animator).
  bool inState(std::string_view state) const;
  /// The current state carries `tag` (false without an animator).
  bool inTaggedState(std::string_view tag) const;
};

}  // namespace drovan
