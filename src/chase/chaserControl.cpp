/*
 * Steers a chaser's horse by way of a navigation agent and takes it out of the race when it hits
 * something. Each frame update() picks a destination, matches the agent's pace to the gallop, and
 * turns the agent's desired velocity into the animator's turn value. Collisions, triggers and
 * explosions end in takeOutOfPlay(), whose outOfPlay_ flag silences the contact handlers and ends
 * the drop loop. The loop starts in start() and runs beside update(), reading the obstacle count
 * kept by controlCenter.
 */
#include "chase/chaserControl.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/controlCenter.h"
#include "chase/crashSoundCustom.h"
#include "chase/obstacle.h"
#include "chase/riderControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

namespace {

const obstacle* obstacleOf(const GameObject& o) {
  return o.getComponent<obstacle>();
}

}  // namespace

void chaserControl::start() {
  speedMul = 1.0f;
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!rider) rider = getComponent<riderControl>();
  if (!agent) agent = getComponent<NavMeshAgent>();
  drops_ = startSequence(dropLoop());
  if (rider) tempSpeed = rider->speed;
  LootWorth += random().range(0, 14);
}

// Falls back to the world origin when the referee or its rider is missing, and callers use that as
// a real position.
Vector3 chaserControl::keldPosition() const {
  return cc && cc->drovanRider ? cc->drovanRider->transform().position() : Vector3::zero();
}

bool chaserControl::chaseOver() const {
  return cc && cc->chaseOver;
}

bool chaserControl::riderGrounded() const {
  return rider && rider->grounded;
}

void chaserControl::play(std::string_view state) {
  if (rider && rider->anim) rider->anim->play(std::string(state), 0, 0.0f);
}

void chaserControl::update() {
  const float dt = time().deltaTime();
  // Recovery from oil is slow: 0.2 back to 1.0 at 0.05 a second takes 16 seconds of game time.
  if (speedMul < 1.0f) speedMul = std::min(1.0f, speedMul + 0.05f * dt);
  if (illusionTime > 0.0f) illusionTime -= dt;
  if (rider) rider->speedScale = speedMul;

  const bool agentOn = agent && agent->isActiveAndEnabled();
  if (agentOn) agent->isStopped = time().timeScale <= 0.0f;
  // The target stays frozen while the captured camera has priority 30 or more. While illusionTime
  // runs, the destination is the world origin instead of Keld.
  if (!cc || !cc->vcams.capturedCam || cc->vcams.capturedCam->priority < 30)
    target = illusionTime > 0.0f ? Vector3::zero() : keldPosition();

  Animator* horse = rider ? rider->anim.get() : nullptr;
  if (agentOn) {
    if (!agent->updatePosition) {
      // The agent runs ahead along its own plan and the horse takes up its heading; held
      // within its radius of the body, it keeps planning from where the horse is.
      Vector3 off = agent->nextPosition() - transform().position();
      // Height is ignored, so a slope between agent and horse does not use up the leash.
      off.y = 0.0f;
      const float leash = std::max(0.0f, agent->radius);
      if (off.sqrMagnitude() > leash * leash)
        agent->setNextPosition(transform().position() + off.normalized() * leash);
    }
    // The agent's pace comes from the horse's actual velocity: 10 units a second with speedMul 0.2
    // and rider speed 1 gives 2. Without an animator it is 0.
    const float gallop = horse ? horse->velocity().magnitude() : 0.0f;
    agent->speed = gallop * speedMul * (rider ? rider->speed : 1.0f);
    agent->acceleration = updateSpeed;
    if (agent->isOnNavMesh()) agent->setDestination(target);
  }

  const Vector3 wish =
      agentOn ? transform().inverseTransformDirection(agent->desiredVelocity()) : Vector3::zero();
  // The local angle to the wish, in radians, is doubled, so full lock comes at 0.5 rad (about 29
  // degrees) and 0.25 rad gives half turn. A near-zero wish rides straight.
  turn = wish.sqrMagnitude() > 1e-8f ? std::clamp(2.0f * std::atan2(wish.x, wish.z), -1.0f, 1.0f)
                                     : 0.0f;
  if (horse) horse->setFloat(chaseanim::turn, turn, 0.2f, dt);

  Collider* body = getComponent<Collider>();
  // takeOutOfPlay() leads here by disabling both agent and colliders. A horse that crashed is thus
  // put into TRIP after 2.5 seconds; the animName test keeps TRIP from restarting every frame.
  if (!agentOn && (!body || !body->enabled())) {
    ensureDeath += dt;
    if (ensureDeath >= 2.5f && rider && !rider->animName(chaseanim::TRIP)) play(chaseanim::TRIP);
  }
}

Sequence chaserControl::dropLoop() {
  for (;;) {
    co_await waitSeconds(random().range(spawnObstacles.spawnTime.x, spawnObstacles.spawnTime.y));
    if (outOfPlay_) co_return;
    if (!cc) continue;
    // The limit is inclusive, so a drop at a count of 4 brings it to 5.
    if (cc->spawnedObstacles <= kMostHarmful &&
        Vector3::distance(transform().position(), keldPosition()) > kDropDistance) {
      const int slot = spawnObstacles.spawnObstacle == ObType::Dynamite ? 2 : 1;
      const std::string drop = cc->templateAt(slot);
      if (!drop.empty() && engine().hasTemplate(drop)) {
        engine().instantiate(drop, transform().position() - transform().forward() * 1.5f,
                             transform().rotation());
        // Counted at once because controlCenter recounts only in its own update, and another
        // chaser may drop before then.
        cc->spawnedObstacles += 1;
      }
      // The variation is added to the starting speed, not the current one, so it never
      // accumulates: 1.0 stays within 0.85 to 1.15.
      if (rider) rider->speed = tempSpeed + random().range(-0.15f, 0.15f);
    }
  }
}

// Shared end of trips, crashes and explosions. Callers start the animation themselves; this only
// stops navigation, physics and drops, inactive child colliders included.
void chaserControl::takeOutOfPlay() {
  outOfPlay_ = true;
  if (agent) agent->setEnabled(false);
  if (rider && rider->rg) rider->rg->simulated = false;
  if (drops_) stopSequence(drops_);
  drops_ = {};
  for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
    c->setEnabled(false);
}

void chaserControl::crash(Vector3 contact, GameObject* other) {
  if (cc) {
    cc->playEffect(0, contact + Vector3{0, 2, 0}, -transform().forward());
    cc->camShake = 7.0f;
  }
  play(chaseanim::CRASH);
  takeOutOfPlay();
  AudioClipPtr clip;
  if (other)
    if (crashSoundCustom* c = other->getComponentInParent<crashSoundCustom>()) clip = c->CrashSound;
  // The struck object's own crash sound wins; shared sound slot 0 is the fallback.
  if (!clip && cc) clip = controlCenter::clipAt(cc->soundFX.sounds, 0);
  if (clip && aSource) aSource->playOneShot(clip);
}

void chaserControl::obstacleContact(GameObject& other, Vector3 contact) {
  if (outOfPlay_ || other.tag != "obstacle" || !riderGrounded() || chaseOver()) return;
  const obstacle* ob = obstacleOf(other);
  if (ob && ob->ObstacleType == ObType::Dynamite) return;
  // Local z tells where the contact lies: 0.8 is ahead and crashes, while -0.3 is beside or behind
  // the origin and only trips.
  if (transform().inverseTransformPoint(contact).z <= 0.0f) {
    play(chaseanim::TRIP);
    if (cc) cc->camShake = 7.0f;
    takeOutOfPlay();
  } else {
    crash(contact, &other);
  }
}

// Touching ground is normal, so this looks for a wall: a ray from one unit up, three units
// forward. Triggers are included so that spikes are found.
void chaserControl::groundContact(const Collision& collision) {
  if (outOfPlay_ || !collision.collider || collision.collider->gameObject().tag != "ground") return;
  if (chaseOver() || (rider && rider->animName(chaseanim::SLOW_UP))) return;
  if (!agent || !agent->isActiveAndEnabled()) return;
  const Vector3 from = transform().position() + Vector3::up();
  for (const RaycastHit& h : engine().service<PhysicsWorld>().raycastAll(
           from, transform().forward(), 3.0f, LayerMask::kDefaultRaycastLayers,
           QueryTriggerInteraction::Collide)) {
    if (!h.collider) continue;
    GameObject& o = h.collider->gameObject();
    if (o.transform().isChildOf(transform())) continue;
    const obstacle* ob = obstacleOf(o);
    if (o.tag == "ground" || (ob && ob->ObstacleType == ObType::Spikes)) crash(h.point, &o);
    // Only the first hit that is not part of this chaser decides; later hits are not examined.
    return;
  }
}

void chaserControl::onCollisionEnter(const Collision& collision) {
  if (!collision.collider) return;
  GameObject& other = collision.collider->gameObject();
  if (other.tag == "obstacle")
    obstacleContact(other, collision.contacts.empty() ? other.transform().position()
                                                      : collision.contacts.front().point);
  else
    groundContact(collision);
}

// Probing again during contact catches a wall reached while still riding on the same ground
// collider.
void chaserControl::onCollisionStay(const Collision& collision) {
  groundContact(collision);
}

void chaserControl::onTriggerEnter(Collider& other) {
  // Spikes are triggers: riding into them is the same contact as a collision.
  if (other.gameObject().tag == "obstacle")
    obstacleContact(other.gameObject(), other.closestPoint(transform().position()));
  onTriggerStay(other);
}

void chaserControl::onTriggerStay(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.tag == "oil") {
    // Set again on every stay, so recovery gains ground only after leaving the oil.
    speedMul = 0.2f;
  } else if (o.tag == "illusion") {
    const ParticleEffect* fx = o.getComponent<ParticleEffect>();
    if (fx && fx->isPlaying()) illusionTime = 3.0f;
  }
}

void chaserControl::goSomewhere() {
  illusionTime = 3.0f;
}

void chaserControl::Explode() {
  // A horse already tripping earns no second bonus; otherwise the default 200 points become 350.
  if ((rider && rider->animName(chaseanim::TRIP)) || chaseOver()) return;
  PointsWorth += 150;
  play(chaseanim::TRIP);
  takeOutOfPlay();
}

}  // namespace drovan
