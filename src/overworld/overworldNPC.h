#pragma once
// overworldNPC: every selectable thing of the overworld: citizens, lawmen, wealthy people,
// shops, banks, hiding places, hunting zones, sheriffs, wanted signs and totems. This is the
// standing character: it can be selected (a collider tagged "overworldNPC" on the interact
// layer), focused (the overworld sets `inRange` and shows its arrow at `arrowPos`) and turned
// to face someone. Citizens and lawmen walk between their home town's waypoints on the
// navigation surface (the agent plans, the animation's root motion moves the body), notice the
// player by notoriety, speed and recent robberies, flee, snitch to the nearest lawman of their
// town and pursue.

#include <cstdint>
#include <string>
#include <string_view>

#include "overworld/owCities.h"
#include "platform/anim/AnimationEvent.h"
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
class NavMeshAgent;
class overworld;
class Renderer;
class fauxShadow;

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
  /// Notices only under the danger rules (notoriety, speed, recent robbery); otherwise
  /// whenever in range.
  bool AlertByDanger = true;
  /// A wanted sign's town and the object removed when it is torn down.
  owCities cityIDSign = owCities::Ines;
  Ref<GameObject> parentToDestroy;
  /// A lawman's horse (its "speed" follows his).
  Ref<Animator> mountAnim;
  /// The walking planner of a citizen or lawman (found on this object at awake).
  Ref<NavMeshAgent> agent;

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
  /// A standing lawman (no planner) keeps the pursuit up this long after stopping the player,
  /// then lets him go (the riding lawmen keep it up by chasing, until they lose sight of him).
  float pursuitSeconds = 15.0f;
  float pursuitLeft = 0.0f;
  /// Running to tell a lawman.
  bool snitching = false;
  /// The lawman a snitching citizen runs to.
  Ref<overworldNPC> LawmanToSnitchTo;
  /// Extra turn applied to lawmen (decays by the frame duration).
  float forcedTurn = 0.0f;
  /// 0..10: noticing again waits until it is over.
  float alertCooldown = 0.0f;
  /// Steering value (the lawman's "Turn" before easing).
  float turn = 0.0f;
  /// Current walking target and the time spent on it.
  Vector3 target;
  float targetTrackTime = 0.0f;
  /// Seconds since the body was last on screen, 0..10.
  float frameVisibility = 0.0f;
  /// Time fled so far.
  float safety = 0.0f;
  /// A lawman pauses on his walk.
  bool lawmanStop = false;

  void awake() override;
  void start() override;
  void update() override;
  void onAnimatorMove() override;
  void onAnimEvent(const AnimationEvent& event) override;

  /// Citizens and lawmen walk; the rest stand.
  bool walks() const { return NPCstyle == npcStyle::citizen || NPCstyle == npcStyle::law; }
  /// A citizen stops snitching, a lawman stops pursuing; both pick a new home waypoint.
  void ColdReset();
  /// Decides whether to pause at the next stop.
  void TestStopPoint();
  /// The home town's lawman nearest to this character, or nullptr.
  overworldNPC* FindClosetSheriff() const;
  /// Whether this character may notice the player now.
  bool alertReady() const;
  /// A lawman's "speed" parameter (ends a pursuit once the player has hidden long enough).
  float determineLawmanSpd();
  /// Animation events: picks the nearest lawman and starts snitching unless a pursuit is on.
  void GoSnitch();
  /// Animation event: spawns an armed fright trigger here that ignores this character.
  void instillFear();
  /// Faces `pos` horizontally.
  void QuickLookAt(Vector3 pos) { faceTowards(pos); }
  /// A random waypoint of the home town becomes the target (none: the target stays).
  void pickHomeWaypoint();
  /// Starts fleeing for a random 2..4 s.
  void frighten();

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

 private:
  void updateCitizen(float dt);
  void updateLawman(float dt);
  void updateWalking(float dt);
  void updateNoticing();
  bool onScreen() const;
  void turnTowards(Vector3 dir, float factor);
  overworld* hub() const { return hub_.get(); }
  Ref<overworld> hub_;
  Ref<Renderer> body_;
  /// His blob shadow, hidden with his body.
  Ref<fauxShadow> shadow_;
  bool rimShown_ = false;
  bool warnedNoWaypoints_ = false;
  /// The target the planner was last given.
  Vector3 asked_{1e9f, 1e9f, 1e9f};
};

}  // namespace drovan
