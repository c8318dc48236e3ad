/*
 * Drives the overworld's characters, from random walks about their home town to noticing, fleeing
 * from, reporting and chasing the rider. Each frame the citizen or lawman step chooses a target,
 * the walking step hands that target to the navigation planner, and the noticing step may then
 * start an alert. The planner never moves the body: the animation's root motion does, and the two
 * positions are reconciled afterwards. Much of the behaviour hangs on the animator's current
 * state, so states such as RUN, ALERT and ROB act as the state machine. Characters influence each
 * other through the hub's pursuit count, cooldowns and per-town lists of lawmen.
 */
#include "overworld/overworldNPC.h"

#include <algorithm>
#include <cmath>

#include "frontend/fauxShadow.h"
#include "overworld/OverworldNames.h"
#include "overworld/dangaTrig.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/Material.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Animation parameters and states only the characters use.
constexpr std::string_view kVary = "vary";
constexpr std::string_view kSpeed = "speed";
constexpr std::string_view kTurn = "Turn";
constexpr std::string_view kBusy = "busy";
constexpr std::string_view kSnitching = "snitching";
constexpr std::string_view kSafe = "safe";
constexpr std::string_view kALERT = "ALERT";
constexpr std::string_view kWALK = "WALK";
constexpr std::string_view kTagStun = "stun";

// Riding this fast ("speed" of the rider) counts as galloping for noticing.
constexpr float kGallopSpeed = 1.7f;
// A pursuit is on while the hub's pursuitCount is above this.
constexpr float kPursuitOn = 0.1f;

Vector3 flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

// The enum value is the index into the table, so the names must stay in the order of npcStyle:
// citizen is 0 and sheriff, 16, is the last of the 17. A negative value turns into a huge size_t
// and, like one that is too large, yields an empty name.
std::string_view overworldNPC::styleName(npcStyle s) {
  static constexpr std::string_view kNames[] = {"citizen",          "law",
                                                "wealth",           "wantedSign",
                                                "horseStableCheap", "horseStableFair",
                                                "horseStableRare",  "horseStableFarm",
                                                "gunShop",          "market",
                                                "huntingZone",      "horseSales",
                                                "gunSales",         "MoneyBank",
                                                "Hidezone",         "totem",
                                                "sheriff"};
  const auto i = static_cast<size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "";
}

void overworldNPC::awake() {
  if (!anim) anim = gameObject().getComponentInChildren<Animator>(true);
  if (!agent) agent = getComponent<NavMeshAgent>();
  if (!body_) body_ = gameObject().getComponentInChildren<Renderer>(true);
  if (!shadow_) shadow_ = getComponent<fauxShadow>();
}

void overworldNPC::start() {
  hub_ = engine().findObjectOfType<overworld>();
  // The body, the shadow and the planner may be added after this component.
  if (!body_) body_ = gameObject().getComponentInChildren<Renderer>(true);
  if (!shadow_) shadow_ = getComponent<fauxShadow>();
  if (!agent) agent = getComponent<NavMeshAgent>();
  if (!walks()) return;
  NavMeshService& nav = engine().service<NavMeshService>();
  // A walker placed off the walkable surface is moved onto it, searching up to 500 units away.
  // This comes before the warp below, so that planner and body start from the same point.
  if (auto hit = nav.samplePosition(transform().position(), 500.0f, NavArea::CharacterMask))
    transform().setPosition(hit->position);
  target = transform().position();
  if (NavMeshAgent* a = agent.get()) {
    // The planner only advises. Left to move or turn the body itself, it would compete with the
    // root motion applied in onAnimatorMove.
    a->updatePosition = false;
    a->updateRotation = false;
    a->warp(transform().position());
  }
  if (NPCstyle == npcStyle::citizen) {
    if (Animator* an = anim.get()) an->setFloat(kVary, static_cast<float>(random().range(0, 2)));
  } else {
    speedMultiplier = random().range(1.0f, 1.4f);
    // A lawman enters himself in his town's list, which is where FindClosetSheriff looks for
    // someone to report to. The search first keeps one who is already listed from being added
    // twice.
    if (overworld* o = hub())
      if (CityWaypoints* town = o->city(static_cast<int>(Hometown))) {
        bool listed = false;
        for (const auto& l : town->cityLawmen)
          listed = listed || l.get() == this;
        if (!listed) town->cityLawmen.push_back(*this);
      }
  }
  pickHomeWaypoint();
  TestStopPoint();
  // Each takes his first new look about town at his own time, not all at once.
  targetTrackTime = static_cast<float>(random().range(0, 4));
}

void overworldNPC::pickHomeWaypoint() {
  overworld* o = hub();
  CityWaypoints* town = o ? o->city(static_cast<int>(Hometown)) : nullptr;
  if (!town || town->waypoints.empty()) {
    // The flag limits the warning to one per character, since a walker without waypoints comes
    // back here again and again.
    if (!warnedNoWaypoints_)
      log().warning("overworldNPC: " + std::string(cityName(Hometown)) +
                    " has no waypoints to walk to");
    warnedNoWaypoints_ = true;
    return;
  }
  const int i = random().range(0, static_cast<int>(town->waypoints.size()) - 1);
  if (const GameObject* wp = town->waypoints[static_cast<size_t>(i)].get())
    target = wp->transform().position();
}

// Everyone pauses during the first 10 seconds of game time; after that a roll of 6 or more
// decides. A citizen's pause lives in the animator's "busy", a lawman's in lawmanStop, which
// determineLawmanSpd turns into speed 0.
void overworldNPC::TestStopPoint() {
  const int r = random().range(0, 9);
  const bool stop = time().time() < 10.0f || r >= 6;
  if (NPCstyle == npcStyle::citizen) {
    if (Animator* a = anim.get(); a && a->hasController()) a->setBool(kBusy, stop);
  } else {
    lawmanStop = stop;
  }
}

// The animation state is left alone. A citizen still in RUN on the next frame therefore takes the
// fleeing branch of updateCitizen, which replaces the waypoint chosen here until he feels safe.
void overworldNPC::ColdReset() {
  snitching = false;
  inPursuit = false;
  LawmanToSnitchTo = nullptr;
  pickHomeWaypoint();
}

// Compares squared distances, which give the same order without a square root. List entries whose
// lawman no longer exists are skipped.
overworldNPC* overworldNPC::FindClosetSheriff() const {
  overworld* o = hub();
  CityWaypoints* town = o ? o->city(static_cast<int>(Hometown)) : nullptr;
  if (!town) return nullptr;
  overworldNPC* nearest = nullptr;
  float best = 0.0f;
  const Vector3 here = transform().position();
  for (const auto& ref : town->cityLawmen)
    if (overworldNPC* law = ref.get()) {
      const float d = (law->transform().position() - here).sqrMagnitude();
      if (!nearest || d < best) {
        nearest = law;
        best = d;
      }
    }
  return nearest;
}

// The early tests rule out moments when an alert would cut into a menu, a bribe, the rider's
// hiding or the character's own stun, flight or fall. Characters without AlertByDanger need
// nothing more; the others go on to the danger rules, where a missing save counts as notoriety 0.
bool overworldNPC::alertReady() const {
  const overworld* o = hub();
  if (!o) return false;
  const overworldControl* r = o->rider.get();
  if (o->actionMenuShown() || o->midBribe) return false;
  if (r && r->animTag(owanim::tagHiding)) return false;
  if (inTaggedState(kTagStun) || inState(owanim::RUN) || inState(owanim::RUN_OVER)) return false;
  if (!AlertByDanger) return true;
  const bool lawman = NPCstyle == npcStyle::law;
  const GlobalSave* g = GlobalSave::GSinstance(engine());
  const int notoriety = g ? g->notoriety : 0;
  const float riderSpeed = r && r->anim ? r->anim->getFloat(owanim::speed) : 0.0f;
  // A galloping rider is noticed sooner. With no pursuit or fresh robbery, notoriety 0 alerts
  // nobody, 1 or 2 only lawmen, and 3 or more citizens as well.
  if (riderSpeed >= kGallopSpeed) {
    if (lawman && o->pursuitCount >= 0.5f) return true;
    if (o->FRESHRobbery > 0.0f) return true;
    if (notoriety == 0) return false;
    return lawman || notoriety >= 3;
  }
  // At a slower pace the bar is higher: notoriety 4 alerts lawmen and 5 everyone. Citizens react
  // to a robbery only while FRESHRobbery is above 2, lawmen for as long as it is above 0.
  if (lawman && o->pursuitCount > 0.0f) return true;
  if (lawman && o->FRESHRobbery > 0.0f) return true;
  if (!lawman && o->FRESHRobbery > 2.0f) return true;
  if (notoriety < 4) return false;
  return lawman || notoriety >= 5;
}

// This is more than a getter: it ends the pursuit once the rider's hiding animation has run for
// three of its lengths. The result is 2 in pursuit, 1 at a walk and 0 while pausing.
float overworldNPC::determineLawmanSpd() {
  const overworld* o = hub();
  const overworldControl* r = o ? o->rider.get() : nullptr;
  if (r && r->anim && r->animTag(owanim::tagHiding) &&
      r->anim->getCurrentAnimatorStateInfo(0).normalizedTime >= 3.0f) {
    if (inPursuit) {
      inPursuit = false;
      pickHomeWaypoint();
    }
    return 1.0f;
  }
  if (inPursuit) return 2.0f;
  return lawmanStop ? 0.0f : 1.0f;
}

// If the town has no lawman the citizen still runs, but to the town's first waypoint, and such a
// run raises no notoriety.
void overworldNPC::GoSnitch() {
  const overworld* o = hub();
  if (o && o->pursuitCount > kPursuitOn) return;
  LawmanToSnitchTo = FindClosetSheriff();
  snitching = true;
}

void overworldNPC::instillFear() {
  const overworld* o = hub();
  const overworldControl* r = o ? o->rider.get() : nullptr;
  if (!r || r->dangerTrigger.empty() || !engine().hasTemplate(r->dangerTrigger)) return;
  if (GameObject* fright = engine().instantiate(r->dangerTrigger, transform().position())) {
    fright->name = "fright:" + gameObject().name;
    if (dangaTrig* d = fright->getComponent<dangaTrig>()) d->ignore = gameObject();
  }
}

// A second fright during the flight changes nothing, so the time to safety is not extended.
// Clearing snitching matters because RUN serves both purposes, and with it set he would run to a
// lawman instead of away.
void overworldNPC::frighten() {
  if (inState(owanim::RUN) || inState(owanim::STUN) || inState(owanim::RUN_OVER)) return;
  safetyNet = random().range(2.0f, 4.0f);
  safety = 0.0f;
  snitching = false;
  playState(owanim::RUN);
}

void overworldNPC::onAnimEvent(const AnimationEvent& event) {
  if (event.functionName == "GoSnitch")
    GoSnitch();
  else if (event.functionName == "instillFear")
    instillFear();
}

bool overworldNPC::onScreen() const {
  const Renderer* b = body_.get();
  return b && b->isVisible();
}

// Covers a fraction of the remaining angle, so the turn eases out. Callers pass dt * 5, which at
// 0.02 s per frame is a tenth of what is left. A direction with almost no horizontal length is
// dropped because it gives no heading.
void overworldNPC::turnTowards(Vector3 dir, float factor) {
  dir = flat(dir);
  if (dir.sqrMagnitude() < 1e-6f) return;
  const Quaternion want = Quaternion::lookRotation(dir.normalized());
  transform().setRotation(Quaternion::slerp(transform().rotation(), want, factor));
}

// --- each frame ---

void overworldNPC::update() {
  const float dt = time().deltaTime();
  // Counts frames, not seconds: a focus value of 3 is used up after 12 frames unless it is
  // renewed.
  inRange -= 0.25f;
  if (bribed > 0.0f) bribed -= dt;
  if (forcedTurn > 0.0f) forcedTurn = std::fmax(0.0f, forcedTurn - dt);
  // A hiding place gives the view back once Keld leaves his hiding.
  if (NPCstyle == npcStyle::Hidezone)
    if (VirtualCamera* cam = hideCam.get(); cam && cam->enabled()) {
      const overworld* o = hub();
      const overworldControl* r = o ? o->rider.get() : nullptr;
      if (!r || !r->animTag(owanim::tagHiding)) cam->setEnabled(false);
    }
  if (!walks() || !hub()) return;
  // A standing lawman (one without a planner) lets the player go after a while.
  if (NPCstyle == npcStyle::law && inPursuit && !agent) {
    // Zero or less means that no countdown is running, so the first frame of a pursuit loads the
    // full time. Running out leaves it ready to be loaded for the next one.
    if (pursuitLeft <= 0.0f) pursuitLeft = pursuitSeconds;
    pursuitLeft -= dt;
    if (pursuitLeft <= 0.0f) inPursuit = false;
  }
  // Drawn only near the rider while he hides or a cutscene runs.
  if (Renderer* b = body_.get()) {
    const overworld* o = hub();
    const overworldControl* r = o->rider.get();
    bool shown = true;
    if (r && (o->cutsceneRunning || r->animTag(owanim::tagHiding)))
      shown = (r->transform().position() - transform().position()).sqrMagnitude() <= 25.0f * 25.0f;
    b->setEnabled(shown);
    if (fauxShadow* s = shadow_.get()) s->hideShadow = !shown;
  }
  // A character without a body renderer counts as unseen. The updates below use this clock to give
  // up a snitch's run after 6 s and a chase after 4 s.
  frameVisibility = onScreen() ? 0.0f : std::fmin(10.0f, frameVisibility + dt);
  if (NPCstyle == npcStyle::citizen)
    updateCitizen(dt);
  else
    updateLawman(dt);
  updateWalking(dt);
  updateNoticing();
}

void overworldNPC::updateCitizen(float dt) {
  overworld* o = hub();
  const overworldControl* r = o->rider.get();
  Animator* a = anim.get();
  if (!a || !a->hasController()) return;
  const Vector3 riderPos = r ? r->transform().position() : transform().position();
  if (inState(kALERT) && r) turnTowards(riderPos - transform().position(), dt * 5.0f);
  if (inState(owanim::RUN)) {
    if (snitching) {
      // Read anew each frame because the lawman is usually walking too.
      if (const overworldNPC* law = LawmanToSnitchTo.get()) {
        target = law->transform().position();
      } else if (CityWaypoints* town = o->city(static_cast<int>(Hometown));
                 town && !town->waypoints.empty() && town->waypoints.front()) {
        target = town->waypoints.front()->transform().position();
      }
      // With a pursuit already on there is nothing left to report, so he drops the errand and goes
      // back to ALERT.
      if (o->pursuitCount > kPursuitOn) {
        snitching = false;
        playState(kALERT);
      } else if (frameVisibility >= 6.0f) {
        ColdReset();
      }
    } else {
      // Fleeing: 20 units from the rider, on the line through him and the citizen.
      Vector3 away = flat(transform().position() - riderPos);
      if (away.sqrMagnitude() < 1e-6f) away = transform().forward();
      // With the rider at (0, 0, 0) and the citizen at (3, 0, 4), the direction is (0.6, 0, 0.8)
      // and the target (12, 0, 16). It is worked out each frame, so it swings round as the rider
      // moves.
      target = riderPos + away.normalized() * 20.0f;
      target.y = transform().position().y;
      safety += dt;
      if (safety >= safetyNet) {
        a->setTrigger(kSafe);
        safety = 0.0f;
      }
    }
  }
  if (inState(kWALK) || inState(owanim::RUN))
    if (const NavMeshAgent* ag = agent.get()) turnTowards(ag->desiredVelocity(), dt * 5.0f);
  // A normalized time of 3 means three lengths of the WALK clip; after that the citizen is made
  // busy.
  if (!a->getBool(kBusy) && a->getCurrentAnimatorStateInfo(0).normalizedTime >= 3.0f &&
      inState(kWALK))
    a->setBool(kBusy, true);
  a->setBool(kSnitching, snitching);
  // The outline of a snitch: set on the body's own material when it changes.
  if (snitching != rimShown_)
    if (Renderer* b = body_.get())
      if (MaterialPtr m = b->material()) {
        m->setInt("_rimEffects", snitching ? 1 : 0);
        rimShown_ = snitching;
      }
}

void overworldNPC::updateLawman(float dt) {
  overworld* o = hub();
  const overworldControl* r = o->rider.get();
  Animator* a = anim.get();
  if (const NavMeshAgent* ag = agent.get()) {
    const Vector3 local = transform().inverseTransformDirection(ag->desiredVelocity());
    const float angle = std::atan2(local.x, local.z);
    // Doubling the angle gives full steering from half a radian, about 29 degrees: 15 degrees off
    // gives 0.52, 45 degrees is clamped to 1. forcedTurn is added after the clamp, so the sum can
    // go beyond 1.
    turn = Mathf::clamp(2.0f * angle, -1.0f, 1.0f) + forcedTurn;
    if (a && a->hasController()) a->setFloat(kTurn, turn, 0.26f, dt);
  }
  if (o->cutsceneRunning && inPursuit) {
    inPursuit = false;
    pickHomeWaypoint();
  }
  // A hidden rider's position is not used. The target stays 20 units ahead of the lawman, so he
  // rides straight on.
  if (inPursuit && r) {
    if (r->animTag(owanim::tagHiding))
      target = transform().position() + transform().forward() * 20.0f;
    else
      target = r->transform().position();
  }
  // Noticing only starts the ROB animation; the chase itself begins once 60 percent of it has
  // played.
  if (inState(owanim::ROB) && a && a->getCurrentAnimatorStateInfo(0).normalizedTime >= 0.6f)
    inPursuit = true;
  // Has to run before the pursuit block below, since it may end the pursuit, and the hub's count
  // must not be refreshed for a chase that is over.
  const float spd = determineLawmanSpd();
  if (a && a->hasController()) a->setFloat(kSpeed, spd);
  // The horse gets the speed only while its rider is in MOTION, so it stands still during his
  // other animations.
  if (Animator* m = mountAnim.get(); m && m->hasController())
    m->setFloat(kSpeed, inState(owanim::MOTION) ? spd : 0.0f);
  if (inPursuit) {
    o->pursuitCount = 1.0f;
    if (frameVisibility >= 4.0f) ColdReset();
  }
}

void overworldNPC::updateWalking(float dt) {
  overworld* o = hub();
  NavMeshAgent* ag = agent.get();
  if (!ag) return;
  const bool moving = inState(owanim::MOTION) || inState(kWALK) || inState(owanim::RUN) ||
                      (NPCstyle == npcStyle::law && !inState(kALERT) && !inState(owanim::ROB));
  // While slomo is not 0 the planner keeps running even for a character who is not in a moving
  // state.
  ag->isStopped = !moving && o->slomo == 0.0f;
  if (!snitching) {
    targetTrackTime += dt;
    // The random restart value keeps walkers out of step: from 2 the next choice comes after 13 s,
    // from 0 after 15 s. For a pursuer or a fleeing citizen, the waypoint chosen here is
    // overwritten in the next update.
    if (targetTrackTime >= 15.0f) {
      pickHomeWaypoint();
      targetTrackTime = static_cast<float>(random().range(0, 2));
      TestStopPoint();
    }
  }
  if (!inState(kALERT) && !inState(owanim::ROB) && !inState(owanim::RUN_OVER) && ag->isOnNavMesh())
    if ((asked_ - target).sqrMagnitude() > 1.0f || !ag->hasPath()) {
      // Plans again only when the target has moved (a pursued rider, a new waypoint).
      asked_ = target;
      ag->setDestination(target);
    }
  // Arrival means within 7 units, height ignored. A snitch's errand ends here even if it earns
  // nothing; the cooldown is the hub's, so several snitches arriving together raise notoriety
  // once. A pursuer keeps his target, as a waypoint would lead him off the rider.
  if ((flat(target - transform().position())).sqrMagnitude() <= 7.0f * 7.0f) {
    if (snitching && LawmanToSnitchTo) {
      snitching = false;
      LawmanToSnitchTo = nullptr;
      GlobalSave* g = GlobalSave::GSinstance(engine());
      if (o->snitchCooldown <= 0.0f && g && g->notoriety <= 5) {
        o->gainNotoriety(1);
        // The poster goes up where he lives.
        o->createWantedSign(Hometown);
        o->snitchCooldown = 4.0f;
      }
    }
    if (!inPursuit) pickHomeWaypoint();
  }
  // Keep the planner with the body.
  const Vector3 drift = ag->nextPosition() - transform().position();
  // Beyond its own radius the planner is drawn back a tenth of the gap per frame, which avoids a
  // jump. With a radius of 0.5 and a gap of 1, it takes 7 frames to come within the radius if
  // neither moves otherwise.
  if (flat(drift).magnitude() > ag->radius)
    ag->setNextPosition(transform().position() + drift * 0.9f);
}

void overworldNPC::updateNoticing() {
  ParticleEffect* sign = alertSign.get();
  overworld* o = hub();
  const overworldControl* r = o->rider.get();
  Animator* a = anim.get();
  if (!sign || !r || !a || !a->hasController()) return;
  const float d = (r->transform().position() - transform().position()).magnitude();
  // The cooldown runs down only while the rider is out of range, by 0.1 per frame, so 100 such
  // frames must pass after an alert. A rider who stays close is not noticed again in the meantime.
  if (d <= distToAlert) {
    if (alertCooldown > 0.0f || !alertReady()) return;
    if (NPCstyle == npcStyle::citizen) {
      sign->play();
      playState(kALERT);
      alertCooldown = 10.0f;
    } else if (!inPursuit && !o->cutsceneRunning) {
      sign->play();
      playState(owanim::ROB);
      // The sound marks the start of a pursuit: it is skipped when one is already on, and the
      // hub's shared cooldown keeps several lawmen from sounding it at once.
      if (o->pursuitCount <= kPursuitOn && o->pursuitSoundCooldown <= 0.0f) {
        o->SoundFromSM(11);
        o->pursuitSoundCooldown = 10.0f;
      }
      alertCooldown = 10.0f;
    }
  } else {
    alertCooldown = Mathf::clamp(alertCooldown - 0.1f, 0.0f, 10.0f);
  }
}

// Moves the body by the animation's step and reports the resulting speed to the planner. A
// lawman's step of 0.04 with a multiplier of 1.25 becomes 0.05, which over 0.02 s is 2.5 units per
// second. A frame of zero length is skipped because of that division.
void overworldNPC::onAnimatorMove() {
  Animator* a = anim.get();
  NavMeshAgent* ag = agent.get();
  const float dt = time().deltaTime();
  if (!a || !ag || !ag->enabled() || dt <= 0.0f) return;
  const bool still = inState(kALERT) || inState(owanim::ROB) || inState(owanim::RUN_OVER);
  if (still) {
    ag->setVelocity(Vector3::zero());
    return;
  }
  Vector3 delta = a->deltaPosition() * speedMultiplier;
  if (NPCstyle == npcStyle::citizen) delta = delta * 0.5f;
  Vector3 p = transform().position() + delta;
  // Height comes from the planner, which follows the walkable surface; the animation's own
  // vertical movement is discarded.
  p.y = ag->nextPosition().y;
  transform().setPosition(p);
  ag->setVelocity(delta / dt);
  // Lawmen turn through the animation, steered by "Turn"; citizens are turned in updateCitizen
  // instead.
  if (NPCstyle == npcStyle::law)
    transform().setRotation(transform().rotation() * a->deltaRotation());
}

Vector3 overworldNPC::arrowPoint() const {
  if (const GameObject* t = arrowPos.get()) return t->transform().position();
  return transform().position() + Vector3::up() * 3.0f;
}

// Turns at once, unlike turnTowards. A point directly above or below gives no heading and leaves
// the rotation as it is.
void overworldNPC::faceTowards(Vector3 pos) {
  Vector3 d = pos - transform().position();
  d.y = 0.0f;
  if (d.sqrMagnitude() < 1e-8f) return;
  transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

// Starts the state from its beginning, even if it is already playing, so callers such as frighten
// check first.
void overworldNPC::playState(std::string_view state) {
  Animator* a = anim.get();
  if (a && a->hasController() && a->hasState(0, state)) a->play(state, 0, 0.0f);
}

bool overworldNPC::inState(std::string_view state) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isName(state);
}

bool overworldNPC::inTaggedState(std::string_view tag) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isTag(tag);
}

}  // namespace drovan
