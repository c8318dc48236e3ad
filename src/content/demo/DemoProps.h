#pragma once
// The small behaviours of the engine demo scene (not part of the game): they exercise every
// engine service so a developer can see the layer work in one place (`drovan --scene Demo`).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class VirtualCamera;
class NavMeshAgent;
class AudioSource;

/// Turns its object about one of its own axes.
class Spinner : public Component {
 public:
  float degreesPerSecond = 45.0f;
  Vector3 axis = Vector3::up();
  void update() override;
};

/// Drops a physics crate (template "crate") every `interval` seconds, `crates` times.
class CrateDropper : public Component {
 public:
  int crates = 8;
  float interval = 1.0f;
  float height = 8.0f;
  void start() override;

 private:
  Sequence drop();
};

/// Rides a navigation agent from waypoint to waypoint, round and round.
class Wanderer : public Component {
 public:
  std::vector<Vector3> waypoints;
  float arriveDistance = 1.0f;
  void start() override;
  void update() override;

 private:
  Ref<NavMeshAgent> agent_;
  size_t next_ = 0;
};

/// Plays a hoof beat on each "hoof" animation event.
class HoofBeats : public Component {
 public:
  Ref<AudioSource> source;
  void onAnimEvent(const AnimationEvent& e) override;
};

/// Hands the view from one virtual camera to the other every `seconds`.
class CameraSwitcher : public Component {
 public:
  Ref<VirtualCamera> a;
  Ref<VirtualCamera> b;
  float seconds = 6.0f;
  void start() override;

 private:
  Sequence cycle();
};

}  // namespace drovan
