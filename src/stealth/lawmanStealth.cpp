/*
 * Two loops share `target` and `metMark`: the pacer() sequence picks a point and waits, while
 * update() steers the agent there and raises the mark on arrival. awake() has to come first,
 * because it settles startPos, from which the patrol offsets are measured. update() also runs the
 * sight test and, when it succeeds, reports to the mission controller and switches the agent off.
 * The walking speed comes from the animation, which onAnimatorMove() passes to the agent as a
 * velocity.
 */
#include "stealth/lawmanStealth.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan {

namespace {

// Every material of every renderer under `root` gets "_dark" and "_stealthM".
void shadeFigure(GameObject& root, float dark, float highlight) {
  for (Renderer* r : root.getComponentsInChildren<Renderer>())
    for (const MaterialPtr& m : r->materials())
      if (m) {
        m->setFloat("_dark", dark);
        m->setFloat("_stealthM", highlight);
      }
}

// The highlight follows the weight of the volume found under the main camera; with no camera or no
// volume it is 0.
float highlightWeight(Engine& e) {
  Camera* cam = Camera::main(e);
  if (!cam) return 0.0f;
  PostProcessVolume* v = cam->gameObject().getComponentInChildren<PostProcessVolume>();
  return v ? v->weight : 0.0f;
}

}  // namespace

void lawmanStealth::awake() {
  if (!scc) scc = engine().findObjectOfType<stealthCC>();
  if (!anim) anim = getComponent<Animator>();
  if (!rg) rg = getComponent<Rigidbody>();
  if (!agent) agent = getComponent<NavMeshAgent>();
  NavMeshService& nav = engine().service<NavMeshService>();
  // The snap comes before startPos is read, so the patrol offsets count from a point on the mesh.
  // With no mesh within 500 units he stays where he was placed.
  if (auto hit = nav.samplePosition(transform().position(), 500.0f, NavArea::CharacterMask)) {
    if (agent && agent->isActiveAndEnabled())
      agent->warp(hit->position);
    else
      transform().setPosition(hit->position);
  }
  startPos = transform().position();
  pickTarget();
}

void lawmanStealth::pickTarget() {
  if (waypoints.empty()) {
    target = startPos;
    return;
  }
  // The empty list has to be handled above, since size - 1 would be -1 here.
  const int i = random().range(0, static_cast<int>(waypoints.size()) - 1);
  target = startPos + waypoints[static_cast<size_t>(i)];
  target.y = transform().position().y;
}

void lawmanStealth::startPatrol() {
  if (patrolling_) return;
  patrolling_ = true;
  startSequence(pacer());
}

Sequence lawmanStealth::pacer() {
  for (;;) {
    co_await waitSeconds(0.4f);
    if (waypoints.empty()) {
      // No patrol of his own: he stands guard where he started.
      target = startPos;
      if (anim) anim->setBool("walk", false);
      co_await waitSeconds(3.0f);
      continue;
    }
    pickTarget();
    if (anim) anim->setBool("walk", true);
    // During the pause after a leg update() raises the mark again, because he still stands within
    // 1 unit of the old target. Without this second reset the wait below would end at once.
    metMark = false;
    if (agent) agent->updateRotation = true;
    co_await waitUntil([this] { return metMark; });
    if (anim) {
      anim->setFloat("stopType", static_cast<float>(random().range(0, 2)));
      anim->setBool("walk", false);
    }
    metMark = false;
    if (agent) agent->updateRotation = false;
    co_await waitSeconds(static_cast<float>(random().range(2, 3)));
  }
}

bool lawmanStealth::arrived() const {
  Vector3 d = target - transform().position();
  d.y = 0.0f;
  if (d.magnitude() <= 1.0f) return true;
  // At the end of a path that stops short of the point (it lies off the mesh or out of reach).
  const NavMeshAgent* a = agent.get();
  // Covers a path whose end lies over 1 unit from the point: with the target at x = 10 and the
  // agent's destination at x = 7, he has arrived once 0.05 or less remains. While the path is
  // pending the remaining distance says nothing yet.
  return a && a->isActiveAndEnabled() && a->hasPath() && !a->pathPending() &&
         a->remainingDistance() <= 0.05f &&
         (Vector3{a->destination().x, 0, a->destination().z} - Vector3{target.x, 0, target.z})
                 .magnitude() > 1.0f;
}

GameObject* lawmanStealth::keld() const {
  return scc ? scc->keld.get() : nullptr;
}

void lawmanStealth::fixedUpdate() {
  steppedPhysics_ = true;
}

void lawmanStealth::update() {
  stealthCC* cc = scc.get();
  shadeFigure(gameObject(), cc ? cc->darkness : 0.0f, highlightWeight(engine()));
  NavMeshAgent* a = agent.get();
  const bool agentOn = a && a->isActiveAndEnabled();
  if (agentOn) {
    // Worked out anew each frame, so he walks on by himself once the prompt closes.
    a->isStopped = (cc && cc->pauseTime <= 0.0f) || ko || held_;
    // A destination within 0.25 of the target is left alone while a path exists, which spares a
    // needless path search.
    if ((a->destination() - target).magnitude() > 0.25f || !a->hasPath()) a->setDestination(target);
  }
  if (!metMark && arrived()) metMark = true;
  // These guards come before the sight test, so relativeLoc keeps its last verdict while one of
  // them holds.
  if (!cc || cc->caught || cc->frozen() || ko || held_ || !steppedPhysics_) return;
  if (!ICANSEEYOU()) return;
  GameObject* k = keld();
  // This sets `caught`, so the frozen() guard above stops every lawman from catching him again.
  cc->YOUCAUGHT(gameObject());
  if (anim) anim->play("SURPRISE", 0, 0.0f);
  if (a) a->setEnabled(false);
  if (k) {
    if (Animator* ka = k->getComponent<Animator>()) ka->play("HANDS UP", 0, 0.0f);
    QuickLookAt(k->transform().position());
    if (stealthMovement* sm = k->getComponent<stealthMovement>())
      sm->QuickLookAt(transform().position());
  }
}

void lawmanStealth::onAnimatorMove() {
  Animator* an = anim.get();
  if (!an) return;
  const float dt = time().deltaTime();
  NavMeshAgent* a = agent.get();
  // Distance over frame time gives speed: 0.05 units in 0.02 s is 2.5 units per second. A frame of
  // zero length, as when the time scale is 0, is left out because it would divide by zero.
  if (dt > 0.0f && a && a->isActiveAndEnabled()) a->setVelocity(an->deltaPosition() / dt);
  transform().setRotation(an->rootRotation());
}

bool lawmanStealth::ICANSEEYOU() {
  if (ko) return false;
  GameObject* k = keld();
  if (!k) return false;
  const Vector3 me = transform().position();
  const Vector3 him = k->transform().position();
  // The z of this unit vector is the cosine of the angle off his facing, so 0.2 lets him see about
  // 78 degrees to each side. Keld 4 ahead and 3 aside gives 0.8 and passes; 1 ahead and 7 aside
  // gives about 0.14 and counts as behind.
  const Vector3 local = transform().inverseTransformDirection(him - me).normalized();
  if (local.z <= kConeForward) {
    relativeLoc = kBehind;
    return false;
  }
  if ((him - me).magnitude() > lookDist) {
    relativeLoc = kTooFar;
    return false;
  }
  const Vector3 up{0, 1, 0};
  // Both ends are raised 1 unit, so what stays below that line does not hide Keld.
  if (auto hit = engine().service<PhysicsWorld>().linecast(me + up, him + up, wallLayer,
                                                           QueryTriggerInteraction::Ignore)) {
    lookHit = *hit;
    relativeLoc = kWall;
    return false;
  }
  const stealthMovement* sm = k->getComponent<stealthMovement>();
  if (sm && sm->foundCover > 0.0f) {
    relativeLoc = kCovered;
    return false;
  }
  relativeLoc = kSeen;
  return true;
}

void lawmanStealth::QuickLookAt(Vector3 pos) {
  Vector3 d = pos - transform().position();
  d.y = 0.0f;
  if (d.magnitude() < 1e-4f) return;
  transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

void lawmanStealth::holdForTakedown() {
  held_ = true;
  // Stops him within this frame; from the next update() on, held_ keeps him stopped.
  if (NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->isStopped = true;
}

void lawmanStealth::STEALTHED(int deathpose) {
  if (anim) {
    anim->play("DED", 0, 0.0f);
    anim->setFloat("deathPose", static_cast<float>(deathpose));
  }
  if (NavMeshAgent* a = agent.get()) {
    a->isStopped = true;
    a->setEnabled(false);
  }
  // Takes the colliders of his own object only, not those of its children.
  for (Collider* c : gameObject().getComponents<Collider>())
    c->setEnabled(false);
  if (rg) rg->isKinematic = true;
  ko = true;
}

}  // namespace drovan
