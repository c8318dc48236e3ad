/*
 * Runs a particle simulation on the CPU and keeps its results in particles_ and collisions_. Each
 * frame tick() picks the clock and hands the time to simulate(), which cuts it into slices for
 * step(). A step moves and removes the existing particles first, then emits new ones through
 * spawn(), so a new particle first moves in the next step. The playback controls mostly set flags
 * and timers that tick() and step() read later. The effect is registered with MediaService while
 * it is enabled.
 */
#include "platform/media/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace drovan {

namespace {

constexpr float kGravity = -9.81f;
// Keeps a pass from being empty, so a zero duration cannot stall the emission loop.
constexpr float kMinDuration = 0.001f;
// Longest simulation slice; long simulate() calls are cut into these.
constexpr float kMaxSlice = 0.1f;

std::vector<ParticleEffect*> targets(ParticleEffect& self, bool withChildren) {
  if (!withChildren) return {&self};
  return self.gameObject().getComponentsInChildren<ParticleEffect>(true);
}

}  // namespace

void ParticleEffect::onEnable() {
  // The generator is seeded only once, so enabling the effect again continues its random stream
  // instead of repeating it.
  if (rng_ == 0) {
    const uint32_t seed = randomSeed != 0 ? randomSeed : objectHandle().index * 2654435761u;
    rng_ = seed ^ 0x9E3779B9u;
    // Xorshift can never leave zero, so a state of zero would make every draw 0. A randomSeed of
    // 0x9E3779B9 cancels out in the XOR above and ends up here.
    if (rng_ == 0) rng_ = 1;
  }
  engine().service<MediaService>().add(*this);
  if (playOnAwake) play(false);
}

void ParticleEffect::onDisable() {
  // Only this effect is stopped, and its children keep their state. Its particles go too, so
  // enabling it later starts empty.
  stop(false, ParticleStopBehavior::StopEmittingAndClear);
  if (auto* s = engine().findService<MediaService>()) s->remove(*this);
}

float ParticleEffect::rand01() {
  // xorshift32: the effect's own stream, independent of the game's draws.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // A float holds 24 significant bits, so the upper 24 bits convert exactly and the result stays
  // below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::play(bool withChildren) {
  for (ParticleEffect* e : targets(*this, withChildren)) {
    if (e->paused_) {
      e->paused_ = false;
      // An effect paused in mid-pass continues from its old time. One that was paused while
      // stopped falls through and starts a new pass.
      if (e->playing_) continue;
    }
    if (e->playing_) continue;
    e->playing_ = true;
    e->passTime_ = 0.0f;
    e->delayLeft_ = std::max(0.0f, e->startDelay);
    e->emitCarry_ = 0.0f;
    e->passDone_ = false;
  }
}

void ParticleEffect::stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleEffect* e : targets(*this, withChildren)) {
    // Without clearing, the live particles keep moving and ageing, because step() handles them
    // before it looks at playing_.
    e->playing_ = false;
    e->paused_ = false;
    e->passDone_ = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) e->particles_.clear();
  }
}

void ParticleEffect::pause(bool withChildren) {
  // Only tick() checks this flag, so a direct simulate() call still advances a paused effect.
  for (ParticleEffect* e : targets(*this, withChildren))
    e->paused_ = true;
}

void ParticleEffect::clear(bool withChildren) {
  for (ParticleEffect* e : targets(*this, withChildren))
    e->particles_.clear();
}

void ParticleEffect::emit(int count) {
  spawn(count);
}

void ParticleEffect::simulate(float seconds) {
  while (seconds > 0.0f) {
    // 0.25 seconds run as slices of about 0.1, 0.1 and 0.05, which keeps movement and collision
    // rays short after a long frame.
    const float slice = std::min(seconds, kMaxSlice);
    step(slice);
    seconds -= slice;
  }
}

bool ParticleEffect::isEmitting() const {
  return playing_ && !paused_ && delayLeft_ <= 0.0f && !passDone_;
}

// Runs before step() moves anything and predicts the same displacement, (velocity + gravity × dt)
// × dt, so the ray covers the path the particle is about to take.
void ParticleEffect::collide(float dt, Vector3 gravity) {
  const PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  for (Particle& p : particles_) {
    if (p.remainingLifetime <= 0.0f) continue;
    const Vector3 v = p.velocity + gravity * dt;
    const Vector3 from = worldPosition(p);
    const Vector3 move = local ? transform().transformVector(v * dt) : v * dt;
    const float length = move.magnitude();
    if (length <= 1e-6f) continue;
    auto hit =
        physics.raycast(from, move, length, collisionLayers, QueryTriggerInteraction::Ignore);
    if (!hit) continue;
    collisions_.push_back({hit->point, hit->normal, move / dt, hit->collider});
    // Zero lifetime marks the particle for the removal later in the same step().
    p.remainingLifetime = 0.0f;
  }
}

Vector3 ParticleEffect::worldPosition(const Particle& p) const {
  return simulationSpace == ParticleSimulationSpace::Local ? transform().transformPoint(p.position)
                                                           : p.position;
}

void ParticleEffect::tick(float scaledSeconds, float realSeconds) {
  // Cleared even while paused, so old hits are not reported again. The slices of one frame then
  // add to the same list.
  collisions_.clear();
  if (paused_) return;
  const float dt = (useUnscaledTime ? realSeconds : scaledSeconds) * simulationSpeed;
  // An infinite time would keep simulate() looping forever, since subtracting a slice never
  // reduces it.
  if (dt > 0.0f && std::isfinite(dt)) simulate(dt);
}

void ParticleEffect::spawn(int count) {
  // With 990 live particles and a limit of 1000, a request for 25 yields 10. A full pool or a
  // negative count yields none.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  if (count <= 0) return;
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  const Transform& t = transform();
  for (int i = 0; i < count; ++i) {
    const float around = rand01() * 2.0f * Mathf::PI;
    const float tilt = Mathf::clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad * rand01();
    const Vector3 dir{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around),
                      std::cos(tilt)};
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the area.
    const float r = shapeRadius * std::sqrt(rand01());
    const float at = rand01() * 2.0f * Mathf::PI;
    const Vector3 offset{r * std::cos(at), r * std::sin(at), 0.0f};
    Particle p;
    if (local) {
      p.position = offset;
      p.velocity = dir * startSpeed;
    } else {
      p.position = t.transformPoint(offset);
      p.velocity = t.transformDirection(dir) * startSpeed;
    }
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.size = startSize;
    p.rotation = startRotation;
    p.startColor = startColor;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleEffect::step(float dt) {
  Vector3 gravity{0.0f, kGravity * gravityModifier, 0.0f};
  if (simulationSpace == ParticleSimulationSpace::Local)
    gravity = transform().inverseTransformDirection(gravity);
  if (collisionLayers != 0) collide(dt, gravity);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float age = p.age01();
    p.color = p.startColor * Color::lerp(Color::white(), endColor, age);
  }
  // Dead particles leave before emission, so their places under maxParticles are free for this
  // step's new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (!playing_) return;
  float left = dt;
  if (delayLeft_ > 0.0f) {
    // A delay of 0.03 in a slice of 0.1 leaves 0.07 seconds for emission.
    const float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
  }
  const float dur = std::max(duration, kMinDuration);
  while (left > 0.0f && !passDone_) {
    const float span = std::min(dur - passTime_, left);
    const float end = passTime_ + span;
    // The window includes its start but not its end, so a burst on the border of two spans fires
    // once. A burst at time 0 fires as the pass begins.
    for (const ParticleBurst& b : bursts)
      if (b.time >= passTime_ && b.time < end) spawn(b.count);
    // Fractions carry over between steps: at 10 per second and spans of 0.016, each adds 0.16, so
    // the seventh emits one particle and keeps 0.12.
    emitCarry_ += std::max(0.0f, rateOverTime) * span;
    const int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    spawn(n);
    passTime_ = end;
    left -= span;
    if (passTime_ >= dur) {
      if (looping) {
        passTime_ = 0.0f;
      } else {
        passTime_ = dur;
        passDone_ = true;
      }
    }
  }
  // Any live particle, including those from emit(), keeps a finished effect playing.
  if (passDone_ && particles_.empty()) playing_ = false;
}

}  // namespace drovan
