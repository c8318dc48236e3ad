/*
 * Drives one chaser through a loop between navigation and animation. update picks a target near
 * Keld and turns the agent's wished direction into the Turn parameter; onAnimatorMove then turns
 * the animation's motion into agent velocity, scaled by speedMultiplier. fixedUpdate finds the
 * ground and applies the push after a bounce. Shots, blasts and obstacles all end in wipeOut,
 * which disables the chaser before reporting it to the control center. readyToDie is the shared
 * gate: once set, update stops steering and waits until the body is out of view to destroy it.
 */
#include "chase/VeskChaser.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/RiderMirror.h"
#include "chase/VeskRider.h"
#include "chase/chaseLayers.h"
#include "chase/controlCenter.h"
#include "chase/obstacle.h"
#include "frontend/fauxShadow.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"

namespace drovan {

void VeskChaser::start() {
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  if (!agent) agent = getComponent<NavMeshAgent>();
  // onAnimatorMove applies the animation's own rotation, so the agent must not turn the body as
  // well.
  if (agent) agent->updateRotation = false;
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (cc && !enemyTarget && cc->aimMode) {
    const std::string marker = cc->templateAt(5);
    if (!marker.empty())
      if (GameObject* m = engine().instantiate(marker, Vector3::zero(), Quaternion::identity(),
                                               &cc->aimMode->transform())) {
        enemyTarget = m->getComponent<RectTransform>();
        indicatorAnim = m->getComponent<Animator>();
        if (enemyTarget) {
          // Both anchors collapse to one point on the parent's bottom edge, keeping the x of
          // anchorMax.
          enemyTarget->anchorMin = {enemyTarget->anchorMax.x, 0.0f};
          enemyTarget->anchorMax = {enemyTarget->anchorMax.x, 0.0f};
        }
      }
  }
  // The size check guarantees that an index up to kLawLast exists in the breed list.
  if (HorseBreed* breed = gameObject().getComponentInChildren<HorseBreed>())
    if (static_cast<int>(breed->HorseBreeds.size()) > HorseBreed::kLawLast) {
      breed->horseID = random().range(HorseBreed::kLawFirst, HorseBreed::kLawLast);
      breed->dress();
    }
  // An offset of up to one unit on x and z, added to Keld's position in update, so chasers don't
  // all head for the same spot.
  randomTrack = {random().range(-1.0f, 1.0f), 0.0f, random().range(-1.0f, 1.0f)};
  forcedTurn = 1.0f;
  drops_ = startSequence(dropLoop());
}

void VeskChaser::onDestroy() {
  // The marker is parented to the aim display, not to the chaser, so it would outlive the chaser
  // without this.
  if (enemyTarget) engine().destroy(enemyTarget->gameObject());
}

int VeskChaser::bossFullHealth() const {
  const int full = cs.alterMesh.size() > 6 ? cs.alterMesh[6].healthToGive : cs.healthPoints;
  // At least 1, because update divides by this to fill the boss bar.
  return std::max(1, full);
}

void VeskChaser::paintJob(bool Valentino, int lastID) {
  if (cs.alterMesh.empty()) return;
  // The boss takes variant 6, or the last one in a shorter list. An ordinary ID is clamped to 0..5
  // and then wrapped to the list: ID 9 becomes 5, which stays 5 with seven variants but becomes 2
  // with three.
  const size_t idx = Valentino ? std::min<size_t>(6, cs.alterMesh.size() - 1)
                               : static_cast<size_t>(std::clamp(lastID, 0, 5)) %
                                     std::min<size_t>(6, cs.alterMesh.size());
  const alterableMesh& v = cs.alterMesh[idx];
  gameObject().name = Valentino ? "chaser_VALENTINO" : "chaser_" + v.codename;
  if (cs.meshToChange) {
    cs.meshToChange->mesh = v.altMesh;
    if (MaterialPtr m = cs.meshToChange->material()) m->setColor(v.altMat);
  }
  cs.headshotInstakill = Valentino ? false : v.headshotInstant;
  cs.healthPoints = v.healthToGive;
  LootWorth = v.lootWorth + random().range(0, 9);
  if (Valentino) {
    trackBar = true;
    // Starts equal to the health so that update sees no change and doesn't play HURT on an
    // undamaged boss.
    if (cc && cc->bossBar) lastHP = cs.healthPoints;
  } else {
    stayShrinking = v.shrink;
  }
}

Vector3 VeskChaser::keldPosition() const {
  return cc && cc->drovanRider ? cc->drovanRider->transform().position() : Vector3::zero();
}

bool VeskChaser::spawnReady() const {
  return Vector3::distance(transform().position(), keldPosition()) > 15.0f;
}

bool VeskChaser::animName(std::string_view name) const {
  return anim && anim->getCurrentAnimatorStateInfo().isName(name);
}

bool VeskChaser::animTag(std::string_view tag) const {
  return anim && anim->getCurrentAnimatorStateInfo().isTag(tag);
}

Sequence VeskChaser::dropLoop() {
  for (;;) {
    // The wait comes first, so nothing drops at spawn, and the end conditions are checked after it
    // because they may have changed meanwhile.
    co_await waitSeconds(random().range(cs.dropItemTimer.x, cs.dropItemTimer.y));
    if (!cc || cc->chaseOver || readyToDie) co_return;
    // With more than three obstacles out, or Keld within 15 units, this turn is skipped and a new
    // random wait begins.
    if (cc->spawnedObstacles <= 3 && spawnReady()) {
      const int slot = cs.droppable == ObType::Dynamite ? 2 : 1;
      const Vector3 at =
          transform().position() - transform().forward() * 1.5f + Vector3{0, -0.07f, 0};
      engine().instantiate(cc->templateAt(slot), at, transform().rotation());
    }
  }
}

void VeskChaser::update() {
  if (!cc) return;
  const float dt = time().deltaTime();

  if (trackBar && cc->bossBar) {
    if (cs.healthPoints != lastHP) {
      if (Animator* hurt = cc->bossBar->getComponentInChildren<Animator>())
        hurt->play(chaseanim::HURT, 0, 0.0f);
      lastHP = cs.healthPoints;
    }
    if (cc->bossFillBar)
      cc->bossFillBar->fillAmount = Mathf::clamp01(static_cast<float>(cs.healthPoints) /
                                                   static_cast<float>(bossFullHealth()));
  }
  if (explosionCool > 0.0f) explosionCool -= dt;
  // In the sights of the sharpshooter it rides slower.
  if (aimReady && !readyToDie) {
    inSight = true;
    alteredSpd = -0.3f;
  } else {
    // The timer stands still while the chaser is aimed at, and the -0.3 slowdown outlasts the aim
    // until it reaches 3 seconds. If it stood at 2 when the aim began, the slowdown lasts one more
    // second afterwards.
    varySpeed += dt;
    if (agent) agent->stoppingDistance = 0.0f;
  }
  if (forcedTurn > 0.0f) forcedTurn -= dt;
  if (varySpeed >= 3.0f) {
    const bool boss = cc->gs && cc->gs->bossStage;
    alteredSpd = boss ? random().range(-0.2f, 0.3f) : random().range(-0.2f, 0.14f);
    varySpeed = 0.0f;
  }
  if (agent && agent->isActiveAndEnabled())
    agent->isStopped = time().timeScale <= 0.0f || readyToDie;

  if (!readyToDie) {
    updateMarker();
  } else {
    // A chaser out of play stays in the scene while its first renderer is visible, so it doesn't
    // vanish in front of the player; without a renderer it goes at once.
    MeshRenderer* look = getComponentInChildrenFirst();
    if (!look || !look->isVisible()) {
      if (enemyTarget) engine().destroy(enemyTarget->gameObject());
      // A thrown rider is no longer a child of the horse, so destroying the horse would leave it
      // behind.
      if (RiderAnim && !RiderAnim->transform().isChildOf(transform()))
        engine().destroy(RiderAnim->gameObject());
      engine().destroy(gameObject());
      return;
    }
  }

  if (cc->chaseOver) {
    target = Vector3::zero();
    if (rg) rg->simulated = false;
    if (anim && !animName(chaseanim::REARING) && !animTag(chaseanim::tagDed))
      anim->play(chaseanim::REARING, 0, 0.0f);
    if (agent) agent->setEnabled(false);
  } else {
    target = keldPosition() + randomTrack;
  }

  // Eases toward the goal instead of jumping: with dt 0.02 it covers a fifth of the gap, so from
  // 1.0 toward 0.7 the first step gives 0.94.
  speedMultiplier = Mathf::lerp(speedMultiplier, initSpd + alteredSpd, 10.0f * dt);

  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
    // In the horse's own frame x is sideways and z is ahead, so atan2 gives the signed angle to
    // the wished direction. A wish near zero has no direction, and turn keeps its last value.
    const Vector3 local = transform().inverseTransformDirection(agent->desiredVelocity());
    if (local.sqrMagnitude() > 1e-6f)
      turn = std::clamp(2.0f * std::atan2(local.x, local.z), -1.0f, 1.0f);
  }
  // forcedTurn counts down in seconds and is also the amount added, so a skid begins as a hard
  // right turn and fades. With turn 0 and 0.4 seconds left, the value aimed for is 0.4.
  if (anim) anim->setFloat(chaseanim::Turn, turn + std::max(0.0f, forcedTurn), 0.26f, dt);

  if (RiderAnim && anim) {
    RiderAnim->setFloat(chaseanim::Turn, anim->getFloat(chaseanim::Turn));
    RiderAnim->setFloat(chaseanim::shotLoc, anim->getFloat(chaseanim::shotLoc));
    RiderAnim->setBool(chaseanim::riderOnly, true);
    const AnimatorStateInfo horse = anim->getCurrentAnimatorStateInfo();
    anim->setFloat(chaseanim::nTime, horse.normalizedTime);
    // A rider in a state tagged as independent plays it out; otherwise the horse's state is
    // mirrored, and syncRider runs once both are in the same one.
    if (!RiderAnim->getCurrentAnimatorStateInfo().isTag(chaseanim::tagIndie))
      if (const std::string* same = mirrorHorseState(horse, *RiderAnim, animNameSync, lastAnimName))
        syncRider(*same);
  }
  // In the air the horse is turned directly, by up to 180 degrees per second at Turn 1, so 0.5
  // gives 90.
  if (animTag(chaseanim::tagMidair) && anim)
    transform().rotate({0, anim->getFloat(chaseanim::Turn) * 180.0f * dt, 0}, Space::World);

  // A jumping Keld passes over the chasers.
  if (cc->drovanRider && cc->drovanRider->rider_keld) {
    const bool air = !cc->drovanRider->rider_keld->grounded ||
                     cc->drovanRider->rider_keld->animName(chaseanim::JUMP);
    Collider* mine = getComponent<Collider>();
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    // The pair is compared with its current setting first, so the physics world is called just
    // when Keld takes off or lands.
    if (mine)
      for (Collider* k : cc->drovanRider->gameObject().getComponents<Collider>())
        if (physics.isCollisionIgnored(*k, *mine) != air) physics.ignoreCollision(*k, *mine, air);
  }

  if (cs.healthPoints <= 0) {
    if (anim) anim->setBool(chaseanim::dead, true);
    readyToDie = true;
  }
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() && !readyToDie)
    agent->setDestination(target);

  // The rider leaves the saddle during the trip, while the horse's body stays simulated until the
  // animation has played through once.
  if (animName(chaseanim::TRIP)) {
    throwRiderClear(RiderAnim.get(), gameObject());
    if (anim && anim->getCurrentAnimatorStateInfo().normalizedTime >= 1.0f && rg)
      rg->simulated = false;
  }
}

MeshRenderer* VeskChaser::getComponentInChildrenFirst() const {
  return gameObject().getComponentInChildren<MeshRenderer>();
}

void VeskChaser::syncRider(const std::string& state) {
  // Dereferences both animators, so callers must check them first, as update does.
  keepRiderInStep(*RiderAnim, *anim, state, grounded, landRecoil);
}

void VeskChaser::updateMarker() {
  if (!enemyTarget) return;
  Camera* cam = cc->UIE.minimapCam ? cc->UIE.minimapCam.get() : Camera::main(engine());
  if (!cam) return;
  Vector3 p = cam->worldToScreenPoint(transform().position() + Vector3{0, 3.6f, 0});
  // A point behind the camera projects mirrored, so both axes are flipped to put the marker on the
  // correct side.
  if (p.z < 0.0f) {
    p.x = static_cast<float>(input().screenWidth()) - p.x;
    p.y = static_cast<float>(input().screenHeight()) - p.y;
  }
  if (cc->UIE.minimapCam && cc->UIE.minimap) {
    // On the map: shown with it, and kept inside its frame.
    const bool mapShown = cc->UIE.minimap->activeInHierarchy();
    if (enemyTarget->gameObject().activeSelf() != mapShown)
      enemyTarget->gameObject().setActive(mapShown);
    if (const RectTransform* frame = cc->UIE.minimap->getComponent<RectTransform>()) {
      const auto c = frame->getWorldCorners();
      const float inset = 12.0f;
      // Corners 0 and 2 are diagonal opposites, and min and max sort them whichever way the frame
      // is laid out. A frame from 100 to 300 keeps the marker within 112 to 288.
      p.x = std::clamp(p.x, std::min(c[0].x, c[2].x) + inset, std::max(c[0].x, c[2].x) - inset);
      p.y = std::clamp(p.y, std::min(c[0].y, c[2].y) + inset, std::max(c[0].y, c[2].y) - inset);
    }
  }
  const Vector2 now = enemyTarget->screenPosition();
  // Unscaled time keeps the marker following at its normal pace when game time is slowed; the
  // clamp stops a long frame from overshooting.
  const float k = Mathf::clamp01(10.0f * time().unscaledDeltaTime());
  enemyTarget->setScreenPosition(Vector2::lerp(now, {p.x, p.y}, k));
  if (indicatorAnim && sharpshooterCurrent)
    indicatorAnim->setBool(chaseanim::shootable, aimReady);
  else if (indicatorAnim && cc->hudShown())
    indicatorAnim->setBool(
        chaseanim::markerClose,
        Vector3::distance(transform().position(), keldPosition()) <= cc->enemyDangerDistance);
}

void VeskChaser::onAnimatorMove() {
  const float dt = time().deltaTime();
  if (dt <= 0.0f || !anim || !agent || !agent->isActiveAndEnabled()) return;
  // An injured horse is held in place, and returning here also leaves out the animation's
  // rotation.
  if (animName(chaseanim::INJURED)) {
    agent->setVelocity(Vector3::zero());
    if (rg && rg->simulated) rg->setVelocity(Vector3::zero());
    return;
  }
  agent->speed = gallopSpeed * std::max(0.1f, speedMultiplier);
  // deltaPosition is the distance covered this frame, so dividing by dt gives a velocity: 0.3
  // units in 0.02 seconds at multiplier 0.7 is 10.5 units per second, which equals the agent's
  // speed limit of 15 times 0.7.
  agent->setVelocity(anim->deltaPosition() * speedMultiplier / dt);
  transform().setRotation(transform().rotation() * anim->deltaRotation());
}

void VeskChaser::fixedUpdate() {
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const float dt = time().deltaTime();
  auto hit = physics.raycast(transform().position() + transform().up() * 6.0f, -transform().up(),
                             12.0f, groundLayer, QueryTriggerInteraction::Ignore);
  // The ray starts 6 units above the horse, so a distance under 9 means ground less than 3 units
  // below its origin.
  grounded = hit && hit->distance < 9.0f;
  // Leaving the ground rearms the rider's landing animation for the next touchdown.
  if (!grounded) landRecoil = false;
  if (anim) anim->setBool(chaseanim::grounded, grounded);
  if (opposite > 0.0f) {
    opposite -= dt;
    // The push is horizontal, at 4 units per second while the timer runs, so a bounce of 2.5
    // seconds moves the chaser about 10 units away from Keld.
    Vector3 away = transform().position() - keldPosition();
    away.y = 0.0f;
    if (away.sqrMagnitude() > 1e-6f) {
      const Vector3 p = transform().position() + away.normalized() * 4.0f * dt;
      // An active agent holds its own position, so it is warped rather than having the transform
      // moved under it.
      if (agent && agent->isActiveAndEnabled())
        agent->warp(p);
      else
        transform().setPosition(p);
    }
  }
}

// --- damage ---

void VeskChaser::wipeOut(float scoreMultiplier) {
  if (wipedOut_) return;
  // Set before anything else, so a hit arriving while the wipeout is being handled returns at the
  // check above.
  wipedOut_ = true;
  makeChaserSterile();
  if (cc) cc->chaserWipedOut(*this, scoreMultiplier);
}

void VeskChaser::gotShot(float shotLoc) {
  if (readyToDie || wipedOut_) return;
  if (anim) anim->setFloat(chaseanim::shotLoc, shotLoc);
  // From 0.8 up counts as the head: it takes all health if the variant allows instant kills,
  // otherwise 2 points. Health 3 falls to 1 from a head shot and to 2 from a body shot.
  if (shotLoc >= 0.8f)
    cs.healthPoints = cs.headshotInstakill ? 0 : cs.healthPoints - 2;
  else
    cs.healthPoints -= 1;
  if (anim) anim->play(chaseanim::INJURED, 0, 0.0f);
  if (cs.healthPoints <= 0) {
    if (anim) anim->setBool(chaseanim::dead, true);
    wipeOut(1.0f);
  }
}

void VeskChaser::Explode() {
  // The cooldown of 1.8 seconds keeps one blast that reports several hits from costing health more
  // than once.
  if (animName(chaseanim::TRIP) || (cc && cc->chaseOver) || explosionCool > 0.0f) return;
  if (readyToDie || wipedOut_) return;
  cs.healthPoints = cs.headshotInstakill ? 0 : cs.healthPoints - 3;
  if (cc && cc->gs && cc->gs->bossStage) cc->notifyMe(cc->words.blastGrazed);
  if (cs.healthPoints <= 0) {
    // The bonus must be added before wipeOut, which hands this chaser to the control center. With
    // the default worth of 200 it then carries 350, next to the 1.5 multiplier.
    PointsWorth += 150;
    if (anim) anim->play(chaseanim::TRIP, 0, 0.0f);
    wipeOut(1.5f);
  } else {
    if (anim) {
      anim->setFloat(chaseanim::shotLoc, -1.0f);
      anim->play(chaseanim::INJURED, 0, 0.0f);
    }
    explosionCool = 1.8f;
  }
}

void VeskChaser::bounceOffInvincible() {
  // Costs no health: INJURED stops the gallop in onAnimatorMove while fixedUpdate carries out the
  // push.
  if (anim) anim->play(chaseanim::INJURED, 0, 0.0f);
  opposite = 2.5f;
}

void VeskChaser::makeChaserSterile() {
  if (rg) rg->simulated = false;
  // update recomputes isStopped from this flag each frame, so without it the agent would be
  // released again.
  readyToDie = true;
  if (drops_) stopSequence(drops_);
  drops_ = {};
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
    c->setEnabled(false);
  // Out of the race it stops galloping after Keld and falls behind.
  if (agent && agent->isActiveAndEnabled()) agent->isStopped = true;
}

void VeskChaser::hitObstacle(Vector3 contact) {
  // Obstacles don't affect a chaser in a boss stage, after the chase has ended or while it is in
  // the air.
  if (!cc || (cc->gs && cc->gs->bossStage) || cc->chaseOver || cc->victory || !grounded) return;
  if (readyToDie || wipedOut_) return;
  aimInterrupted = true;
  cc->camShake = 7.0f;
  // In local space z is ahead of the horse: a contact level with its origin or behind it trips it,
  // and one in front makes it crash with an impact effect.
  if (transform().inverseTransformPoint(contact).z <= 0.0f) {
    if (anim) anim->play(chaseanim::TRIP, 0, 0.0f);
  } else {
    cc->playEffect(0, contact + Vector3{0, 2, 0}, -transform().forward());
    if (anim) anim->play(chaseanim::CRASH, 0, 0.0f);
  }
  wipeOut(2.0f);
}

void VeskChaser::onCollisionEnter(const Collision& collision) {
  if (!collision.collider || collision.collider->gameObject().tag != "obstacle") return;
  hitObstacle(collision.contacts.empty() ? collision.collider->transform().position()
                                         : collision.contacts.front().point);
}

void VeskChaser::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.tag == "obstacle") {
    // Drops are triggers to the chasers' kinematic bodies; they trip them just the same.
    hitObstacle(other.closestPoint(transform().position()));
  } else if (o.tag == "GROUND_WATER" && !inWater_) {
    inWater_ = true;
    if (cc) cc->playEffect(6, other.closestPoint(transform().position()) + Vector3::up());
    if (fauxShadow* s = gameObject().getComponentInChildren<fauxShadow>()) s->hideShadow = true;
  }
  // Passed on so that oil takes effect on the first contact.
  onTriggerStay(other);
}

void VeskChaser::onTriggerStay(Collider& other) {
  // A running skid can't be restarted, so standing in oil doesn't extend the 3 seconds. The
  // initial forcedTurn of 1 also makes a new chaser ignore oil for its first second.
  if (other.gameObject().tag == "oil" && forcedTurn <= 0.0f && !readyToDie) {
    forcedTurn = 3.0f;
    if (cc) cc->notifyMe(cc->words.slippedInOil);
  }
}

void VeskChaser::onTriggerExit(Collider& other) {
  if (other.gameObject().tag != "GROUND_WATER") return;
  inWater_ = false;
  if (fauxShadow* s = gameObject().getComponentInChildren<fauxShadow>()) s->hideShadow = false;
}

}  // namespace drovan
