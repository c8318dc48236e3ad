/*
 * Carries one bird from flight through its fall to its removal. A sequence begun in start() draws
 * the random rhythm, update() turns it into animator values and sets the height directly, and
 * onAnimatorMove() makes velocity out of the clips' root motion. Once update() has copied the
 * death from the statistics, steering and height setting stop and gravity takes over. The
 * collision callback, the downward sweep in fixedUpdate() and the floor check in update() each end
 * the fall through land(), which sets donzo. The first update after that with the mesh out of view
 * destroys the object and has the flock counted again.
 */
#include "hunting/birdAI.h"

#include <algorithm>
#include <cmath>

#include "hunting/AnimalStats.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {

namespace {

// How much faster a bird flies than its flight clips move it.
constexpr float kFlightBoost = 2.3f;

}  // namespace

// The lookup is repeated on each call until a controller is found, so callers must cope with null.
huntingMaster* birdAI::master() {
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  return hm.get();
}

void birdAI::start() {
  if (!astats) astats = getComponent<AnimalStats>();
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  master();
  startSequence(flightRhythm());
  heightFreq = random().range(0.1f, 1.0f);
}

// Runs until the statistics report death. A follower draws every 2.5 seconds; the leader also
// waits 6 seconds before moving the target, so its round takes 8.5.
Sequence birdAI::flightRhythm() {
  while (!(astats && astats->dead)) {
    deviate = random().range(0, 9);
    // Draws of 6 to 9 start a burst; the others leave the current speed and height frequency as
    // they are.
    if (deviate > 5) {
      speedUp = static_cast<float>(random().range(1, 2));
      heightFreq = random().range(0.1f, 1.0f);
    }
    if (ImTheLeader) {
      co_await waitSeconds(6.0f);
      if (huntingMaster* m = master()) {
        const float a = static_cast<float>(random().range(0, 359));
        const float r = m->bs.distanceLimitations;
        // Every slot gets the same point, on a circle of radius distanceLimitations about the
        // world origin. The height of 40 does not affect the steering, because update() drops the
        // vertical part.
        for (Vector3& t : m->bs.birdTargets)
          t = {std::sin(a) * r, 40.0f, std::cos(a) * r};
      }
    }
    co_await waitSeconds(2.5f);
  }
}

bool birdAI::falling() const {
  return anim && (anim->getCurrentAnimatorStateInfo(0).isName("FALLING") ||
                  anim->getCurrentAnimatorStateInfo(0).isName("SHOT"));
}

void birdAI::update() {
  huntingMaster* m = master();
  const float dt = time().deltaTime();
  // 1. Landed and out of sight: gone, and the flock counted again.
  if (donzo) {
    // A bird without a renderer counts as out of view, so it goes in the first update after
    // landing.
    const MeshRenderer* body = currentRenderer.get();
    if (!body || !body->isVisible()) {
      engine().destroy(gameObject());
      if (m) m->scanAllBirds();
      return;
    }
  }
  // 2. Steering: the leader for its target, a follower for the leader, a lone bird straight on.
  // A target right on the bird gives no direction: the bird keeps its heading.
  float wanted = 0.0f;
  // dead still holds the previous frame's value here, since step 6 refreshes it further down.
  if (m && !dead) {
    const birdAI* leader = m->bs.birdLeader.get();
    bool steer = false;
    Vector3 goal;
    if (ImTheLeader) {
      goal = m->bs.birdTargets[0];
      steer = true;
    } else if (leader && leader != this && m->bs.birds.size() >= 2) {
      goal = leader->transform().position();
      steer = true;
    }
    if (steer) {
      // In the bird's own frame x is to the side and z is ahead, so without y the angle is purely
      // a change of heading.
      Vector3 local = transform().inverseTransformDirection(goal - transform().position());
      local.y = 0.0f;
      if (local.sqrMagnitude() > 1e-6f) {
        local = local.normalized();
        // The angle is in radians and doubled, so the turn is already full at half a radian, about
        // 29 degrees. A goal at local (0.1, 0, 1) gives about 0.2; one at (1, 0, 1) gives 1.57,
        // held to 1.
        wanted = std::clamp(2.0f * std::atan2(local.x, local.z), -1.0f, 1.0f);
      }
    }
  }
  turn = wanted;
  if (anim && dt > 0.0f) anim->setFloat("turn", turn, 0.26f, dt);
  // 3. The height oscillator.
  heightMeter = Mathf::smoothStep(heightMeter, std::sin(time().time() * heightFreq), dt);
  // 4. Speed bursts.
  if (anim && dt > 0.0f) anim->setFloat("speed", speedUp, 0.4f, dt);
  // The value doubles as a timer: a burst of 2 fades over about two seconds of game time.
  if (speedUp > 0.0f) speedUp -= dt;
  // 5. Flying height between the flock's limits.
  if (m && !dead) {
    const Vector2 h = m->bs.heightLimits;
    Vector3 p = transform().position();
    // The absolute value makes both ends of the swing the upper limit and zero the lower one. With
    // limits 100 and 132, a meter of -0.5 gives 116.
    p.y = h.x + (h.y - h.x) * std::fabs(heightMeter);
    transform().setPosition(p);
  }
  // 6.
  if (astats) dead = astats->dead;
  // 7. A fall with no ground beneath it ends here.
  if (!donzo && transform().position().y <= kFloor) {
    Vector3 p = transform().position();
    p.y = kFloor;
    // Slot -1 means no ground effect, as nothing was struck.
    land(p, -1);
  }
}

void birdAI::land(Vector3 at, int slot) {
  transform().setPosition(at);
  if (rg) {
    rg->isKinematic = true;
    rg->useGravity = false;
  }
  if (anim) anim->setBool("grounded", true);
  if (slot >= 0)
    if (huntingMaster* m = master()) m->playEffect(slot, at);
  featherImpact();
  // This keeps a bird from landing twice: the collision callback, the sweep and the floor check
  // all test it first.
  donzo = true;
}

void birdAI::onAnimatorMove() {
  Animator* a = anim.get();
  const float dt = time().deltaTime();
  // Frozen time moves nothing (and gives no velocity to divide by).
  if (!a || !rg || dt <= 0.0f || donzo) return;
  // Velocity is no longer overwritten from here on, so gravity can build up on the speed the bird
  // had in flight.
  if (dead) {
    rg->useGravity = true;
    return;
  }
  // Dividing by the frame time turns a step into a speed: 0.1 units in 0.02 seconds is 5 a second,
  // boosted to 11.5.
  rg->setVelocity(a->deltaPosition() / dt * kFlightBoost);
  transform().setRotation(transform().rotation() * a->deltaRotation());
}

void birdAI::fixedUpdate() {
  if (!anim || donzo) return;
  const Vector3 p = transform().position();
  const PhysicsWorld& physics = engine().service<PhysicsWorld>();
  bool ground = false;
  // The ray starts 1 unit above the bird and is 3 long, so ground counts down to 2 units below it.
  // The bird's own colliders are skipped.
  for (const RaycastHit& h : physics.raycastAll(p + Vector3::up(), Vector3::down(), 3.0f,
                                                groundLayer, QueryTriggerInteraction::Ignore)) {
    if (!h.collider || h.collider->gameObject().transform().isChildOf(transform())) continue;
    ground = true;
    break;
  }
  // This test can only clear the flag; land() is what sets it.
  if (!ground) anim->setBool("grounded", false);
  // A fast fall may pass through the thin ground between two steps: what lies on the way
  // down this step is touched as a landing.
  if (dead && rg && !rg->isKinematic) {
    const Vector3 v = rg->velocity();
    // A rising bird adds nothing, leaving the half unit of margin. At 50 units a second downwards
    // and a 0.02 second step the reach is 1.5.
    const float reach = std::max(0.0f, -v.y) * time().fixedDeltaTime + 0.5f;
    for (const RaycastHit& h : physics.raycastAll(p, Vector3::down(), reach, groundLayer,
                                                  QueryTriggerInteraction::Ignore)) {
      if (!h.collider) continue;
      const GameObject& o = h.collider->gameObject();
      if (o.transform().isChildOf(transform())) continue;
      if (o.compareTag("GROUND_DIRT") || o.compareTag("GROUND_SNOW")) {
        land(h.point + Vector3::up(), o.compareTag("GROUND_SNOW") ? 4 : 3);
        return;
      }
    }
  }
}

void birdAI::onCollisionEnter(const Collision& collision) {
  // Besides being dead, the bird must have reached the shot or falling state before a touch counts
  // as a landing.
  if (donzo || !dead || !falling() || !collision.gameObject) return;
  const GameObject& o = *collision.gameObject;
  const bool dirt = o.compareTag("GROUND_DIRT"), snow = o.compareTag("GROUND_SNOW");
  if (!dirt && !snow) return;
  // A collision without contact points uses the bird's own position instead.
  const Vector3 at =
      (collision.contacts.empty() ? transform().position() : collision.contacts.front().point) +
      Vector3::up();
  land(at, snow ? 4 : 3);
}

void birdAI::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "GROUND_WATER") return;
  const Vector3 at = other.closestPointOnBounds(transform().position()) - Vector3::up();
  transform().setPosition(at);
  // The bird was put 1 unit under the nearest point of the water's bounds; adding it back puts the
  // splash on that point. The empty direction leaves the effect's orientation alone.
  if (huntingMaster* m = master()) m->playEffect(6, at + Vector3::up(), {}, true);
}

void birdAI::featherImpact() {
  if (feathers) feathers->play();
}

void birdAI::possiblyChange() {
  huntingMaster* m = master();
  const GameObject* h = m ? m->hunter() : nullptr;
  // Without a hunter, a renderer or a fallen mesh to show, the bird keeps the mesh it has.
  if (!h || !currentRenderer || fallenBirdMesh.empty()) return;
  if (std::fabs(transform().position().y - h->transform().position().y) <= 90.0f)
    currentRenderer->mesh = fallenBirdMesh;
}

}  // namespace drovan
