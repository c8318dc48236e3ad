/*
 * Runs one hunted animal, from choosing where to go down to the tilt of its root bone. Two
 * sequences started in start() work at a slow pace: one writes the calm goal, the other watches
 * for predators and starts flights. Each frame update() sends the agent to the calm goal or the
 * flight goal and turns the agent's wish into a turn value for the animator. The animator's root
 * motion then moves the body, fixedUpdate() sets its height and lateUpdate() leans it. They share
 * the goals, the distance to them and countdown timers, so the order of steps in update() matters.
 */
#include "hunting/animalAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hunting/AnimalStats.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

namespace {

constexpr float kContact = 20.0f;          // the attack reaches the hunter, a flight its goal
// fearTarget starts at this height and goes back to it when a flight ends; update() zeroes fear
// while it is there. Ground that serves as a flight goal therefore has to lie lower than this.
constexpr float kNoFlight = 900.0f;        // a flight target this high is none
constexpr float kHunterNoticed = 100.0f;   // prey sees the hunter ahead within this
constexpr float kPackStray = 200.0f;       // a follower this far from its alpha regroups
constexpr float kPredatorFlight = 100.0f;  // a flight from a predator goes this far

Vector3 flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

float flatDistance(Vector3 a, Vector3 b) {
  return flat(a - b).magnitude();
}

}  // namespace

// Looked up on first use and kept in hm; while hm is empty each call searches again. May return
// null, so callers test it.
huntingMaster* animalAI::master() {
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  return hm.get();
}

// Filled from the controller once that exists. Null until then, and callers treat that as no
// hunter present.
GameObject* animalAI::hunterObject() {
  if (!hunter)
    if (huntingMaster* m = master()) hunter = m->hunter();
  return hunter.get();
}

// Either sign is enough: the flag in the statistics or a death state in the animator. An animal
// with neither component counts as alive.
bool animalAI::alive() const {
  const AnimalStats* s = astats.get();
  return !(s && s->dead) && !animTag("dead");
}

void animalAI::start() {
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  if (!agent) agent = getComponent<NavMeshAgent>();
  if (!astats) astats = getComponent<AnimalStats>();
  if (NavMeshAgent* a = agent.get()) {
    // Root motion moves the animal; the agent only steers it.
    a->updatePosition = false;
    a->updateRotation = false;
  }
  // The position is written directly in fixedUpdate() and onAnimatorMove(), so forces must not
  // move the body as well.
  if (Rigidbody* body = rg.get()) body->isKinematic = true;
  // Root motion carries the animal, so a different playback rate also gives it its own pace and
  // keeps a herd out of step.
  if (Animator* a = anim.get()) a->speed = random().range(0.8f, 1.14f);

  // The list is built once, from the animals present now. An animal is listed when its
  // ThisPredator value is among the kinds this one's statistics name as predators.
  if (AnimalStats* s = astats.get(); s && !s->predators.empty()) {
    for (GameObject* o : engine().findGameObjectsWithTag("huntable")) {
      if (o == &gameObject()) continue;
      const animalAI* other = o->getComponent<animalAI>();
      if (!other) continue;
      if (std::find(s->predators.begin(), s->predators.end(), other->ThisPredator) !=
          s->predators.end())
        myPredators.push_back(o);
    }
    log().info("Animal " + gameObject().name + " has some known predators. There are " +
               std::to_string(myPredators.size()) + " of them on the map");
    startSequence(predatorCheck());
  }
  // Has to be settled before any flight, since both the flight length and the navigation mesh
  // search radius use it.
  if (runDistance == 0.0f) runDistance = spatialAwareness;
  // Until it picks its first point of interest it stays where it was put.
  if (target == Vector3::zero()) target = transform().position();
  hunterObject();
  waitTime = random().range(6.0f, 8.0f);
  // Read once and handed to the walk, which keeps this answer for its whole life.
  const bool pack = astats && astats->Family.moveInPack;
  startSequence(interestWalk(pack));
}

// Holds pointers into `locations` rather than copies, so the list must stay unchanged during the
// call. Every entry equal to lastTarget drops out, duplicates included: from A, B, C with A last,
// the draw is between B and C.
Vector3 animalAI::findInterestRandom(const std::vector<Vector3>& locations) {
  std::vector<const Vector3*> choices;
  choices.reserve(locations.size());
  for (const Vector3& l : locations)
    if (l != lastTarget) choices.push_back(&l);
  // Nothing new to walk to: stay with the goal it has.
  if (choices.empty()) return target;
  // Both bounds can be drawn, hence size minus one; a single choice gives the range 0 to 0.
  const int i = random().range(0, static_cast<int>(choices.size()) - 1);
  lastTarget = *choices[static_cast<size_t>(i)];
  return lastTarget;
}

// Draws what to look for by diet, then a place that offers it. Food is tried on the low draws and
// water is what remains: a herbivore goes to plants on 0 and water on 1, an omnivore to plants on
// 0, meat on 1 and water on 2.
void animalAI::pickInterest() {
  huntingMaster* m = master();
  const getRegionInterests* gri = m ? m->GRI.get() : nullptr;
  if (!gri) gri = engine().findObjectOfType<getRegionInterests>();
  // An animal without statistics eats like a herbivore.
  const AnimalStats::FoodInterests diet =
      astats ? astats->_interests : AnimalStats::FoodInterests::herbivore;
  int slot = getRegionInterests::kWater;
  float idle = 1.0f;
  const int draw = random().range(0, diet == AnimalStats::FoodInterests::omnivore ? 2 : 1);
  switch (diet) {
    case AnimalStats::FoodInterests::herbivore:
      if (draw == 0) slot = getRegionInterests::kPlant;
      break;
    case AnimalStats::FoodInterests::carnivore:
      if (draw == 0) slot = getRegionInterests::kMeat;
      break;
    case AnimalStats::FoodInterests::omnivore:
      if (draw == 0) slot = getRegionInterests::kPlant;
      if (draw == 1) slot = getRegionInterests::kMeat;
      break;
  }
  // idleTemp is 1 on the way to water and 0 on the way to food. It is set even when no region data
  // is found and the goal stays as it was.
  if (slot != getRegionInterests::kWater) idle = 0.0f;
  if (Animator* a = anim.get()) a->setFloat("idleTemp", idle);
  if (gri)
    target = findInterestRandom(gri->interestsOnMap[static_cast<size_t>(slot)].interestLocations);
}

void animalAI::followAlpha() {
  huntingMaster* m = master();
  GameObject* alpha = m && astats ? m->GetPackAlpha(astats->Family.packName) : nullptr;
  if (!alpha) return;  // the pack is gone: keep the goal it has
  // The controller's answer and the animal's own flag both count, so a leader is not sent to
  // follow itself.
  if (alpha == &gameObject() || ImTheAlpha) {
    pickInterest();
    return;
  }
  // update() measures straying from this reference; until it is set, a member is not called back
  // to its alpha.
  alphaKeepPos = alpha;
  // The offset spreads the members around the alpha: with the alpha at x 100, z 40 and draws of
  // -15 and 14, the goal is x 85, z 54. It is the alpha's place at this moment and does not move
  // along with it.
  target =
      alpha->transform().position() + Vector3{static_cast<float>(random().range(-15, 14)), 0.0f,
                                              static_cast<float>(random().range(-15, 14))};
  if (Animator* a = anim.get()) a->setFloat("idleTemp", 1.0f);
}

// The calm life as an endless round: choose a goal, wait to get there, linger for waitTime, choose
// again. It writes just the goal; update() does the steering and measures distanceToTarget, on
// which the wait depends.
Sequence animalAI::interestWalk(bool pack) {
  co_await waitSeconds(1.5f);
  // Members of a pack gather around one spot, so they count as arrived from 20 units away instead
  // of 9.
  const float arrival = pack ? 20.0f : 9.0f;
  for (;;) {
    if (animTag("dead")) co_return;
    if (pack && !ImTheAlpha)
      followAlpha();
    else
      pickInterest();
    // The second condition releases an animal whose rest animation has run out short of its goal,
    // which would otherwise wait here for a distance it may not reach.
    co_await waitUntil([this, arrival] { return distanceToTarget <= arrival || stillTooLong(); });
    // Ends any regrouping still running, because update() would otherwise overwrite the next goal
    // with the alpha's position.
    if (pack) losingFamily = 0.0f;
    co_await waitSeconds(waitTime);
  }
}

// Looks around once every searchPredatorFreq seconds instead of each frame, and ends with the
// animal's life.
Sequence animalAI::predatorCheck() {
  for (;;) {
    if (!alive()) co_return;
    // Predators are noticed within 70 percent of the awareness radius: 70 units for a radius of
    // 100.
    const float reach = spatialAwareness * 0.7f;
    for (const Ref<GameObject>& p : myPredators) {
      const GameObject* predator = p.get();
      // A reference turns up empty once its animal has been removed from the map; a corpse still
      // lying there is passed over below.
      if (!predator) continue;
      const AnimalStats* ps = predator->getComponent<AnimalStats>();
      if (ps && ps->dead) continue;
      // Each call replaces the flight before it, so with two predators in reach the later one in
      // the list sets the direction.
      if ((predator->transform().position() - transform().position()).magnitude() <= reach)
        runFromPredator(*predator);
    }
    co_await waitSeconds(searchPredatorFreq);
  }
}

void animalAI::update() {
  const float dt = time().deltaTime();
  Animator* a = anim.get();
  NavMeshAgent* ag = agent.get();
  huntingMaster* m = master();
  GameObject* hunterObj = hunterObject();
  const Vector3 pos = transform().position();
  // Taken once, so all the steps below agree on it within a frame.
  const bool living = alive();

  // 1. Steering.
  if (ag && ag->isActiveAndEnabled()) {
    const HuntingUIAdditional* ui = m ? m->HUA.get() : nullptr;
    // A pauseTime of zero or less means the game is paused. Without the interface object there is
    // no pause, and a dead animal's agent is stopped either way.
    ag->isStopped = (ui && ui->pauseTime <= 0.0f) || !living;
    Vector3 goal = target;
    // A flight overrides the calm goal without erasing it, so the animal takes up its old walk
    // when fear runs out.
    if (fear > 0.0f) {
      fear -= dt;
      goal = fearTarget;
      if (a) a->setFloat("threatened", 1.0f);
      // A fleeing animal that stands still calms down sooner, by an extra 0.1 per frame. At 60
      // frames a second a fear of 6 is gone after about 52 frames instead of 6 seconds.
      if (ag->velocity().sqrMagnitude() == 0.0f) fear -= 0.1f;
    }
    // A new path is asked for when the goal has moved more than half a unit (0.25 is squared) or
    // no path exists, which spares a search per frame while chasing a moving hunter. steeredTo_
    // changes only on success, so a refused goal is tried again.
    if ((goal - steeredTo_).sqrMagnitude() > 0.25f || !ag->hasPath()) {
      if (ag->setDestination(goal)) steeredTo_ = goal;
    }
  }
  // 2.
  if (hunterScaredYou > 0.0f) hunterScaredYou -= dt;
  // 3. Removal: a corpse that has lain a while and no camera sees.
  if (a && animTag("dead") && a->getCurrentAnimatorStateInfo(0).normalizedTime >= 4.0f) {
    // A body without a renderer counts as unseen. The method returns right after the removal so
    // that no later step works on a destroyed object.
    const Renderer* body = gameObject().getComponentInChildren<Renderer>();
    if (!body || !body->isVisible()) {
      engine().destroy(gameObject());
      return;
    }
  }
  // 4. Steering value from the agent's wish, in the animal's own frame.
  if (ag && a) {
    Vector3 local = transform().inverseTransformDirection(ag->desiredVelocity());
    local.y = 0.0f;
    float wanted = 0.0f;
    if (local.sqrMagnitude() > 1e-6f) {
      local = local.normalized();
      // The angle to the wanted direction, positive to the right, is doubled and clamped: 10
      // degrees (0.175 rad) gives 0.35, and from about 29 degrees (0.5 rad) on the turn is full.
      wanted = std::clamp(2.0f * std::atan2(local.x, local.z), -1.0f, 1.0f);
    }
    turn = wanted;
    a->setFloat("turn", turn, 0.26f, dt);
  }
  // 5. Contact with the hunter. Only a live attacker kills, and only the first.
  if (hunterObj && a) {
    const bool near = (hunterObj->transform().position() - pos).magnitude() <= kContact;
    if (near && attackMode) {
      // killer_ stops this animal from starting its attack twice, and the controller's shared
      // `dead` flag stops a second animal from joining in. killer_ is also what later lets the
      // "attacked" event through.
      if (living && !killer_ && m && !m->dead) {
        killer_ = true;
        m->NoGuns();
        if (Animator* arms = m->FirstPersonRef.arms.get()) arms->play("DEFENSE");
        a->play("ATTACK");
        m->dead = true;
      }
    } else {
      a->setBool("dest", near);
    }
  }
  // 6. The end of a flight.
  if ((fearTarget - pos).magnitude() <= kContact && fear > 0.0f && living) {
    fear = 0.0f;
    fearTarget = {5.0f, kNoFlight, 5.0f};
    if (front >= 0.8f && a) a->setTrigger("alert");
  }
  if (fearTarget.y >= kNoFlight) fear = 0.0f;
  // 7. The hunter turns to face what is mauling him.
  if (m && animName("ATTACK"))
    if (Animator* arms = m->FirstPersonRef.arms.get()) {
      Transform& t = arms->transform();
      // Aims at a point 2 units over the animal's origin. The length test below avoids building a
      // rotation from a zero direction.
      const Vector3 to = pos + Vector3::up() * 2.0f - t.position();
      if (to.sqrMagnitude() > 1e-6f)
        t.setRotation(Quaternion::slerp(t.rotation(), Quaternion::lookRotation(to), 10.0f * dt));
    }
  const float alarmed = astats && astats->BrainDamage ? 0.7f : 1.0f;
  // 8.
  if (attackMode) {
    // A charge cancels fear and overwrites the calm goal with the hunter's position each frame;
    // the steering step picks it up on the next frame.
    fear = 0.0f;
    if (hunterObj) target = hunterObj->transform().position();
    if (a) a->setFloat("threatened", alarmed, 0.3f, dt);
  } else if (fear <= 0.0f && losingFamily <= 0.0f && a) {
    a->setFloat("threatened", 0.0f, 0.3f, dt);
  }
  // 9, 10.
  if (a) a->setFloat("fear", fear);
  if (hunterObj) {
    // As a cosine, 0.8 means within about 37 degrees of straight ahead and 0.76 within about 40.
    // On the very same spot the hunter counts as ahead.
    const Vector3 to = hunterObj->transform().position() - pos;
    front = to.sqrMagnitude() > 1e-8f ? Vector3::dot(transform().forward(), to.normalized()) : 1.0f;
  }
  // 11. A predator that faces the hunter within its awareness charges.
  if (ThisPredator != predatorTypes::none && hunterObj && living && front >= 0.76f &&
      flatDistance(hunterObj->transform().position(), pos) <= spatialAwareness)
    attackMode = true;
  // 12. Pack cohesion. An alpha that is gone leaves the follower with its own goal.
  if (astats && astats->Family.moveInPack && !attackMode) {
    if (const GameObject* alpha = alphaKeepPos.get()) {
      const Vector3 alphaPos = alpha->transform().position();
      // Refilled each frame while the distance is over 200, so the member keeps heading for its
      // alpha for up to 5 seconds after coming back within it.
      if (!ImTheAlpha && (alphaPos - pos).magnitude() > kPackStray) losingFamily = 5.0f;
      if (losingFamily > 0.0f) {
        if (a) a->setFloat("threatened", alarmed, 0.3f, dt);
        target = alphaPos;
        losingFamily -= dt;
      }
    } else if (losingFamily > 0.0f) {
      losingFamily -= dt;
    }
  }
  // 13, 14.
  if (restPeriod > 0.0f) restPeriod -= dt;
  // A fixed 200 is far over both arrival distances, so a charging animal does not count as arrived
  // in interestWalk().
  if (attackMode)
    distanceToTarget = 200.0f;
  else
    distanceToTarget = ((fear > 0.0f ? fearTarget : target) - pos).magnitude();
  if (a) a->setFloat("distTo", distanceToTarget);
  // 15. Prey that sees the hunter ahead bolts.
  if (ThisPredator == predatorTypes::none && hunterScaredYou <= 0.0f && hunterObj && living &&
      (hunterObj->transform().position() - pos).magnitude() <= kHunterNoticed && front >= 0.8f) {
    activateSpatialAwareness(hunterObj->transform().position(), true);
    // Without this pause the flight would be placed anew, and fear refilled, on each frame the
    // hunter stays in view.
    hunterScaredYou = 2.0f;
  }
}

// The ray starts half of `reach` over the animal and ends half below it: 1 unit each way for the
// default 2, 30 for a reach of 60. The outputs are written only when it returns true.
bool animalAI::groundRay(Vector3& point, Vector3& normal, Collider** hit, float reach) {
  const Vector3 up = transform().up();
  const Vector3 origin = transform().position() + up * reach * 0.5f;
  const PhysicsWorld& physics = engine().service<PhysicsWorld>();
  for (const RaycastHit& h : physics.raycastAll(origin, -up, reach, groundLayer)) {
    Collider* c = h.collider.get();
    if (!c) continue;
    // Its own body and head, and other animals, are not ground.
    const GameObject& o = c->gameObject();
    if (o.tag == "huntable" || o.tag == "huntableHead") continue;
    if (&o == &gameObject() || o.transform().isChildOf(transform())) continue;
    point = h.point;
    normal = h.normal;
    if (hit) *hit = c;
    return true;
  }
  return false;
}

// Sets the height, which root motion leaves alone. The short probe alone decides `grounded`; when
// just the long one succeeds, the animal is put on the ground but reported as not grounded for
// this step.
void animalAI::fixedUpdate() {
  Vector3 point, normal;
  Collider* c = nullptr;
  grounded = groundRay(point, normal, &c);
  // Lost the ground (put down off it, or the ground was made this very step): look for it
  // farther up and down, then stand on it again.
  const bool found = grounded || groundRay(point, normal, &c, 60.0f);
  if (found) {
    inWater = c && c->gameObject().tag == "GROUND_WATER";
    // Eases toward the slope that lateUpdate() last measured, so the body does not snap at each
    // edge in the ground.
    if (grounded) desiredRot = Quaternion::slerp(desiredRot, def, 5.0f * time().fixedDeltaTime);
    Vector3 p = transform().position();
    p.y = point.y - 0.06f;
    transform().setPosition(p);
  } else if (NavMeshAgent* ag = agent.get(); ag && ag->isOnNavMesh()) {
    // No ground collider below: stand on the navigation surface.
    Vector3 p = transform().position();
    p.y = ag->nextPosition().y;
    transform().setPosition(p);
  }
  if (Animator* a = anim.get()) a->setBool("grounded", grounded);
}

void animalAI::onAnimatorMove() {
  Animator* a = anim.get();
  NavMeshAgent* ag = agent.get();
  const float dt = time().deltaTime();
  // The step is divided by dt below, so a frame in which no time passes has to be left out.
  if (!a || !ag || !ag->isActiveAndEnabled() || dt <= 0.0f) return;
  if (animTag("dead")) {
    ag->setVelocity(Vector3::zero());
    return;
  }
  const Vector3 delta = flat(a->deltaPosition());
  // The agent does not move the body, so it is told the speed the animation really produced. The
  // test for a standing animal in update() reads this value back.
  ag->setVelocity(delta / dt);
  transform().setRotation(transform().rotation() * a->deltaRotation());
  Vector3 p = transform().position() + delta;
  if (ag->isOnNavMesh()) {
    // The mesh keeps the animal within it: the agent follows the step along the surface.
    ag->setNextPosition(p);
    const Vector3 onMesh = ag->nextPosition();
    // Just the horizontal part is taken over; fixedUpdate() owns the height.
    p.x = onMesh.x;
    p.z = onMesh.z;
  }
  transform().setPosition(p);
}

void animalAI::lateUpdate() {
  if (animTag("dead")) return;
  Transform* root = skeleton ? &skeleton->transform() : nullptr;
  if (!root) return;
  Vector3 point, normal;
  // The lean that stands the body on the ground's slope; the posed root bone keeps its clip's
  // turn and leans with the ground beneath it.
  if (groundRay(point, normal, nullptr)) def = Quaternion::fromToRotation(transform().up(), normal);
  // Multiplying on the left applies the lean in world space, on top of the current pose. The clip
  // has to pose this bone afresh each frame, or the lean would add up.
  root->setRotation(desiredRot * root->rotation());
  if (SurfaceRotationOffset != Vector3::zero())
    root->setLocalRotation(root->localRotation() * Quaternion::euler(SurfaceRotationOffset));
}

void animalAI::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "GROUND_WATER") return;
  // Puts the animal 1 unit under the nearest point of the water's bounds and the splash at that
  // point: with the point at height 12, the animal goes to 11 and the effect to 12.
  const Vector3 at = other.closestPointOnBounds(transform().position()) - Vector3::up();
  transform().setPosition(at);
  if (huntingMaster* m = master()) m->playEffect(6, at + Vector3::up(), {}, true);
}

// Picks a flight goal by case. A shot landing nearby drives the animal directly away from it: from
// x 0 with a shot at x 30 and a runDistance of 100, it heads for x -100. On impact a predator goes
// 70 units toward the hunter, while prey turns back if the hunter is ahead and otherwise runs on
// forward with a small shift.
void animalAI::activateSpatialAwareness(Vector3 pointMadeAwareOf, bool impactFelt) {
  if (animTag("dead")) return;
  const Vector3 q = transform().position();
  GameObject* hunterObj = hunterObject();
  const Vector3 hunterPos = hunterObj ? hunterObj->transform().position() : pointMadeAwareOf;
  const Vector3 forward = flat(transform().forward()).normalized();
  Vector3 f;
  if (!impactFelt) {
    f = q - flat(pointMadeAwareOf - q).normalized() * runDistance;
  } else if (ThisPredator != predatorTypes::none) {
    f = q + flat(hunterPos - q).normalized() * 70.0f;
  } else if (front >= 0.8f) {
    f = q - forward * runDistance;
  } else {
    const float c = static_cast<float>(random().range(-10, 9));
    f = q + forward * runDistance + Vector3{c, 0.0f, c};
  }
  setFearTarget(f);
  // A predator near enough charges instead, whichever case chose the goal above. It returns before
  // fear is set, so no flight begins.
  if (ThisPredator != predatorTypes::none && flatDistance(hunterPos, q) <= spatialAwareness) {
    if (!attackMode) log().info(gameObject().name + ": it noticed you cuz of gunfire");
    attackMode = true;
    return;
  }
  fear = fearCooldown + static_cast<float>(random().range(0, 1));
}

// Drops the goal onto the ground with a ray from 400 units over the animal's height. If that finds
// nothing, the nearest navigation mesh point within runDistance serves, and failing that the plain
// point at the animal's own height.
void animalAI::setFearTarget(Vector3 flight) {
  const Vector3 q = transform().position();
  const PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const Vector3 from{flight.x, q.y + 400.0f, flight.z};
  if (auto h = physics.raycast(from, Vector3::down(), Mathf::Infinity, groundLayer)) {
    fearTarget = h->point;
    return;
  }
  fearTarget = {flight.x, q.y, flight.z};
  if (auto onMesh = engine().service<NavMeshService>().samplePosition(fearTarget, runDistance))
    fearTarget = onMesh->position;
}

void animalAI::testImpactZone(Vector3 zone, float spreadMultiplier) {
  if (!alive()) return;
  // With an awareness of 100 and a multiplier of 0.5, a shot up to 50 units away is noticed.
  if ((zone - transform().position()).magnitude() <= spatialAwareness * spreadMultiplier)
    activateSpatialAwareness(zone, false);
}

void animalAI::runFromPredator(const GameObject& predator) {
  if (!alive()) return;
  const Vector3 q = transform().position();
  Vector3 away = flat(q - predator.transform().position());
  // Standing on the same spot there is no direction away, so the animal's own backward direction
  // is used.
  if (away.sqrMagnitude() < 1e-6f) away = -flat(transform().forward());
  setFearTarget(q + away.normalized() * kPredatorFlight);
  fear = fearCooldown + static_cast<float>(random().range(0, 2));
}

// Takes this animal out of the controller's member list. It finds itself by identity, so the other
// members keep their order.
void animalAI::justDied() {
  const AnimalStats* s = astats.get();
  huntingMaster* m = master();
  if (!s || !s->Family.moveInPack || !m) return;
  for (huntingMaster::familyPackSystem& f : m->AnimalFamilies) {
    if (f.packName != s->Family.packName) continue;
    auto& members = f.allMembers;
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [this](const Ref<animalAI>& r) { return r.get() == this; }),
                  members.end());
  }
  log().info("removing " + gameObject().name + " from pack " + s->Family.packName +
             " because it died.");
}

// False without an animator or a controller, which is why alive() then rests on the statistics
// alone.
bool animalAI::animTag(std::string_view tag) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isTag(tag);
}

bool animalAI::animName(std::string_view name) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isName(name);
}

bool animalAI::stillTooLong() const {
  const Animator* a = anim.get();
  if (!a || !a->hasController()) return false;
  const AnimatorStateInfo info = a->getCurrentAnimatorStateInfo(0);
  // normalizedTime counts plays of the state, so 1 is one full pass.
  return info.isTag("rest") && info.normalizedTime >= 1.0f;
}

void animalAI::playOwn(const char* what) {
  AnimalStats* s = astats.get();
  AudioSource* src = s ? s->aSource.get() : getComponent<AudioSource>();
  if (!s || !src) return;
  // The first letter selects the list: 'c' for battle cries, any other for rest grunts. `what`
  // must not be null.
  const std::vector<AudioClipPtr>& list =
      what[0] == 'c' ? s->AnimalAudio.animalBattleCry : s->AnimalAudio.animalRestGrunts;
  if (list.empty()) return;
  const AudioClipPtr& clip =
      list[static_cast<size_t>(random().range(0, static_cast<int>(list.size()) - 1))];
  if (clip) src->playOneShot(clip);
}

void animalAI::onAnimEvent(const AnimationEvent& event) {
  const std::string& e = event.stringParameter;
  huntingMaster* m = master();
  AnimalStats* s = astats.get();
  AudioSource* src = s ? s->aSource.get() : getComponent<AudioSource>();
  const bool small = s && s->buildType == AnimalStats::btype::small;
  // Prefers the animal's own source, so the sound comes from where it stands, and falls back to
  // the controller's player.
  auto misc = [&](int slot) {
    if (!m) return;
    const AudioClipPtr clip = huntingMaster::clipAt(m->miscSounds, slot);
    if (!clip) return;
    if (src)
      src->playOneShot(clip);
    else
      m->playMisc(slot);
  };
  if (e == "attacked") {
    // Only the animal that closed in alive ends the hunt.
    if (!killer_ || !alive() || !m) return;
    if (HuntingUIAdditional* ui = m->HUA.get()) {
      ui->gameKilledHunting();
      ui->pauseTime = 0.0f;
    }
  } else if (e == "charge") {
    playOwn("charge");
  } else if (e == "howl") {
    misc(12);
  } else if (e == "rest" || e == "restM") {
    // "restM" is dropped on draws 0 to 5 of 0 to 9, six times in ten. "rest" skips the draw, but
    // both respect the 3 second gap.
    if (e == "restM" && random().range(0, 9) <= 5) return;
    if (restPeriod > 0.0f) return;
    playOwn("rest");
    restPeriod = 3.0f;
  } else if (e == "crash") {
    if (src) src->spatialBlend = 0.94f;
    if (!m) return;
    const Vector3 at = transform().position();
    if (!small && inWater) {
      m->playEffect(8, at, {}, true);
    } else if (!small) {
      m->playEffect(7, at);
      misc(10);
    } else if (inWater) {
      m->playEffect(6, at, {}, true);
    } else {
      misc(11);
    }
  } else if (e == "foot") {
    // The count runs 0, 1, 2 and round again, giving slots 7, 8, 9 for a small animal and 4, 5, 6
    // for the others.
    misc(footCount + (small ? 7 : 4));
    footCount = (footCount + 1) % 3;
  } else if (e == "particlesChild") {
    for (ParticleEffect* p : gameObject().getComponentsInChildren<ParticleEffect>()) {
      // Effects on the animal itself are skipped; the first one found on a child plays and the
      // search ends.
      if (&p->gameObject() == &gameObject()) continue;
      p->play();
      break;
    }
  }
}

}  // namespace drovan
