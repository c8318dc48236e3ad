/*
 * Each behaviour either starts a sequence that sleeps between steps or does a little work per
 * frame in update. Missing components or empty lists turn a behaviour idle instead of failing.
 */
#include "content/demo/DemoProps.h"

#include <string>

#include "platform/anim/AnimationEvent.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"
#include "platform/nav/NavMeshAgent.h"

namespace drovan {

void Spinner::update() {
  transform().rotate({0, degreesPerSecond * time().deltaTime(), 0});
}

void CrateDropper::start() {
  startSequence(drop());
}

Sequence CrateDropper::drop() {
  for (int i = 0; i < crates; ++i) {
    // The wait comes before the spawn, so with the defaults the first crate falls after 1 second
    // and the last after 8.
    co_await waitSeconds(interval);
    Vector3 at = transform().position() +
                 Vector3{random().range(-3.0f, 3.0f), height, random().range(-3.0f, 3.0f)};
    engine().instantiate("crate", at, Quaternion::euler(0, random().range(0.0f, 90.0f), 0));
    log().info("crate " + std::to_string(i + 1) + " of " + std::to_string(crates));
  }
  log().info("all crates dropped");
}

void Wanderer::start() {
  agent_ = getComponent<NavMeshAgent>();
  if (agent_ && !waypoints.empty()) agent_->setDestination(waypoints[0]);
}

void Wanderer::update() {
  if (!agent_ || waypoints.empty()) return;
  if (Vector3::distance(transform().position(), waypoints[next_]) < arriveDistance) {
    // The index wraps: with three waypoints, 2 goes back to 0. The empty check above keeps the
    // modulo from dividing by zero.
    next_ = (next_ + 1) % waypoints.size();
    agent_->setDestination(waypoints[next_]);
  }
}

void HoofBeats::onAnimEvent(const AnimationEvent& e) {
  if (e.stringParameter != "hoof" || !source) return;
  source->playOneShot(engine().service<MediaService>().clips().find("hoof"), 0.6f);
}

void CameraSwitcher::start() {
  startSequence(cycle());
}

Sequence CameraSwitcher::cycle() {
  for (;;) {
    co_await waitSeconds(seconds);
    // Swapping makes the view alternate only while the two priorities differ.
    if (a && b) std::swap(a->priority, b->priority);
  }
}

}  // namespace drovan
