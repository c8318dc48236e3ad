/*
 * Depending on its two flags, this component probes the ground once at start, provides an
 * alignment node, or turns particle collisions into splash decals. In the decal case, update polls
 * the particle effects among its children every frame and hands their hits to onParticleHits. The
 * collisionEvents list carries over between those calls and is emptied in start, so it decides
 * which lawmen already have a stain.
 */
#include "chase/RiderAlignment.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

void RiderAlignment::start() {
  if (forBottleParticle) collisionEvents.clear();
  if (ForOilOverworld) {
    // The ray starts above the pivot so that an object resting level with the ground still hits
    // it.
    groundHit = engine().service<PhysicsWorld>().raycast(transform().position() + Vector3::up(),
                                                         Vector3::down(), Mathf::Infinity, ground,
                                                         QueryTriggerInteraction::Ignore);
    return;
  }
  // An alignment that is already assigned is kept.
  if (!alignment) {
    GameObject& node = engine().createObject("align", &transform());
    node.transform().setLocalPosition(Vector3::zero());
    alignment = node;
  }
}

void RiderAlignment::update() {
  if (!forBottleParticle) return;
  for (ParticleEffect* fx : gameObject().getComponentsInChildren<ParticleEffect>())
    if (!fx->collisionEvents().empty()) onParticleHits(fx->collisionEvents());
}

void RiderAlignment::onParticleHits(const std::vector<ParticleCollisionEvent>& hits) {
  if (!forBottleParticle || particleSplash.empty() || !engine().hasTemplate(particleSplash)) return;
  // One decal per object hit: a lawman is marked where he stands, dirt where the first drop
  // landed on it.
  std::vector<const GameObject*> marked;
  for (const ParticleCollisionEvent& hit : hits) {
    if (!hit.collider) continue;
    const GameObject& other = hit.collider->gameObject();
    if (other.tag != "overworldLaw" && other.tag != "GROUND_DIRT") continue;
    // This list lasts for one call: five drops on one dirt object in a batch leave one decal, but
    // a later batch can add another.
    if (std::find(marked.begin(), marked.end(), &other) != marked.end()) continue;
    // A lawman keeps the one stain where he stands, however many drops hit him later.
    const bool lawman = other.tag == "overworldLaw";
    if (lawman && std::any_of(collisionEvents.begin(), collisionEvents.end(),
                              [&other](const ParticleCollisionEvent& earlier) {
                                return earlier.collider &&
                                       &earlier.collider->gameObject() == &other;
                              }))
      continue;
    marked.push_back(&other);
    collisionEvents.push_back(hit);
    if (lawman) {
      engine().instantiate(particleSplash, other.transform().position() + Vector3{0, kDecalLift, 0},
                           Quaternion::euler(-90.0f, 0.0f, 0.0f));
    } else {
      // The right-hand rotation applies first, then the tilt onto the slope. On level ground the
      // tilt is identity and uulerControl alone remains.
      const Quaternion onGround =
          Quaternion::fromToRotation(Vector3::up(), hit.normal) * Quaternion::euler(uulerControl);
      engine().instantiate(particleSplash, hit.intersection + Vector3{0, kDecalLift, 0}, onGround);
    }
  }
}

}  // namespace drovan
