#pragma once
// ParticleEffect: a CPU particle emitter the renderer draws as camera-facing billboards.
// Playing, it emits `rateOverTime` particles per second plus its bursts for `duration`
// seconds (again and again when `looping`); each particle starts within a cone around the
// object's forward axis, moves with its velocity, falls with gravity × gravityModifier and
// dies after its lifetime. Simulation time is game time × simulationSpeed, or real time with
// useUnscaledTime. play() and stop() also reach the effects on child objects by default.
//
// isPlaying: true from play() until stop(), or for a one-pass effect until its duration is
// over and its last particle has died. Particles emitted by emit(n) live on regardless.
//
// World collision (collisionLayers not 0): a particle whose move in a step crosses a collider
// on those layers (triggers left out) dies at the crossing and leaves a ParticleCollisionEvent.
// collisionEvents() holds the events of the last frame's simulation, so an update hook reads
// the hits of the previous frame; they are cleared when the next frame's simulation begins.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

enum class ParticleSimulationSpace {
  Local,  ///< particles move with the object (positions in its space, its scale applies)
  World,  ///< particles stay where they were emitted
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  /// In the effect's simulation space (see ParticleEffect::worldPosition).
  Vector3 position;
  /// Units per second, in the simulation space.
  Vector3 velocity;
  /// Seconds the particle lives in all, and seconds left.
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
  /// Billboard edge, world units.
  float size = 1.0f;
  /// Degrees (x, y, z); billboards spin by z.
  Vector3 rotation;
  /// Current colour (start colour blended toward start × endColor with age), and at birth.
  Color color = Color::white();
  Color startColor = Color::white();
  /// 0 at birth .. 1 at death.
  float age01() const {
    return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
  }
};

class Collider;

/// Where a particle met a collider.
struct ParticleCollisionEvent {
  /// World point and unit world normal of the surface hit.
  Vector3 intersection;
  Vector3 normal;
  /// The particle's world velocity as it hit, units per second.
  Vector3 velocity;
  /// What it hit (null once that collider is gone).
  Ref<Collider> collider;
};

/// Particles emitted at once, `time` seconds into each pass.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

class ParticleEffect : public Component {
 public:
  /// Seconds of one emission pass (> 0).
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  /// Seconds from play() to the first emission.
  float startDelay = 0.0f;
  /// Seconds each particle lives.
  float startLifetime = 5.0f;
  /// Initial speed, units per second.
  float startSpeed = 5.0f;
  /// Billboard size, world units.
  float startSize = 1.0f;
  /// Initial rotation, degrees about x, y, z.
  Vector3 startRotation;
  Color startColor = Color::white();
  /// Colour multiplied in by the end of a particle's life (alpha fades with it).
  Color endColor = Color::white();
  /// Multiplier of world gravity (0, -9.81, 0).
  float gravityModifier = 0.0f;
  /// Live particles never exceed this.
  int maxParticles = 1000;
  /// Particles per second while emitting.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  /// Half-angle of the emission cone around the object's forward axis, degrees (0 = a line).
  float shapeAngle = 25.0f;
  /// Radius of the emission disc at the cone's base, world units.
  float shapeRadius = 1.0f;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  /// Runs on real time (still moving while the game is paused).
  bool useUnscaledTime = false;
  /// Multiplies simulation time.
  float simulationSpeed = 1.0f;
  /// Texture id the renderer draws each particle with ("" = a soft round dot).
  std::string texture;
  /// Physics layers (LayerMask bits) the particles collide with; 0: they pass through all.
  uint32_t collisionLayers = 0;
  /// Seed of this effect's own random draws (0: taken from the component's identity), so
  /// effects never disturb the game's random sequence.
  uint32_t randomSeed = 0;

  void onEnable() override;
  void onDisable() override;

  /// Starts (or restarts a finished) emission pass; resumes a paused effect.
  void play(bool withChildren = true);
  /// Stops emitting; with StopEmittingAndClear also removes the live particles.
  void stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Freezes the simulation where it is (isPlaying stays as it was; isPaused true).
  void pause(bool withChildren = true);
  /// Removes every live particle.
  void clear(bool withChildren = true);
  /// Emits `count` particles at once, playing or not (capped by maxParticles).
  void emit(int count);
  /// Runs the simulation by `seconds` as if that time had passed (restart with it to prewarm).
  void simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  /// Emission is running (playing, delay over, pass not finished).
  bool isEmitting() const;
  /// Playing or still has live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current pass.
  float time() const { return passTime_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle position in world space, whatever the simulation space.
  Vector3 worldPosition(const Particle& p) const;
  /// The particles' collisions in the last frame's simulation, in particle order.
  const std::vector<ParticleCollisionEvent>& collisionEvents() const { return collisions_; }

  /// Advances by this frame's time (MediaService calls this; picks scaled or real time).
  void tick(float scaledSeconds, float realSeconds);

 private:
  void step(float seconds);
  void collide(float seconds, Vector3 gravity);
  void spawn(int count);
  float rand01();
  bool playing_ = false;
  bool paused_ = false;
  float passTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool passDone_ = false;
  uint32_t rng_ = 0;
  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> collisions_;
};

}  // namespace drovan
