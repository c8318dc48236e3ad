/*
 * Exercises particle emission, motion, stopping and collision by stepping an engine at 60 frames
 * per second and inspecting the live particles. Effects are silenced as soon as they are created,
 * so each test begins with none and controls when emission starts. Particles come either from
 * emit(), which works on a stopped effect, or from play(), which emits over the following frames.
 * Tests that need exact positions remove the spread from the emitting shape first.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/media/MediaService.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace drovan {
namespace {

struct ParticleFixture : ::testing::Test {
  Engine engine;
  GameObject& obj = engine.createObject("dust");
  ParticleEffect& fx = addQuiet(obj);

  // Static, so it can run while the fixture's members are still being initialised and can serve
  // objects of a second engine.
  static ParticleEffect& addQuiet(GameObject& o) {
    auto& p = o.addComponent<ParticleEffect>();
    p.stop(false, ParticleStopBehavior::StopEmittingAndClear);  // playOnAwake already ran
    return p;
  }
  void stepSeconds(float s) {
    const int frames = static_cast<int>(s * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.step();
  }
};

TEST_F(ParticleFixture, EmittedParticlesLiveTheirLifetimeAndThenGo) {
  fx.startLifetime = 1.0f;
  fx.startSpeed = 2.0f;
  // With no angle and no radius, all particles leave the same point in the same direction, so
  // checking the first one is enough.
  fx.shapeAngle = 0.0f;
  fx.shapeRadius = 0.0f;
  fx.emit(5);
  EXPECT_EQ(fx.particleCount(), 5);
  EXPECT_FALSE(fx.isPlaying());
  // Thirty frames at speed 2 carry a particle 1 unit and use up half of its lifetime. Another 36
  // frames take it to 1.1 s, past its end.
  stepSeconds(0.5f);
  ASSERT_EQ(fx.particleCount(), 5);
  // Straight along the object's forward at startSpeed.
  EXPECT_NEAR(fx.worldPosition(fx.particles()[0]).z, 1.0f, 0.02f);
  EXPECT_NEAR(fx.particles()[0].age01(), 0.5f, 0.02f);
  stepSeconds(0.6f);
  EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, GravityPullsParticlesDown) {
  fx.startSpeed = 0.0f;
  fx.gravityModifier = 1.0f;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.emit(1);
  stepSeconds(1.0f);
  ASSERT_EQ(fx.particleCount(), 1);
  const Particle& p = fx.particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
  // Falling for one second covers about 9.81 / 2 = 4.9 units. The looser bound leaves room for the
  // error of stepping frame by frame.
  EXPECT_LT(p.position.y, -4.5f);
}

TEST_F(ParticleFixture, RateAndBurstsFillTheEffectUpToItsCap) {
  fx.rateOverTime = 20.0f;
  fx.bursts = {{0.0f, 7}};
  fx.startLifetime = 10.0f;
  fx.play();
  stepSeconds(1.0f);
  // The burst at time zero gives 7 and the rate adds 20 in one second. The long lifetime means
  // none die meanwhile, and the tolerance allows for a particle falling on the frame boundary.
  EXPECT_NEAR(fx.particleCount(), 27, 1);
  fx.maxParticles = 30;
  // Another second at this rate would bring the count to about 47, so the cap of 30 takes effect.
  // Direct emission obeys it too.
  stepSeconds(1.0f);
  EXPECT_EQ(fx.particleCount(), 30);
  fx.emit(10);
  EXPECT_EQ(fx.particleCount(), 30);
}

TEST_F(ParticleFixture, OnePassEffectStopsPlayingWhenItsLastParticleDies) {
  fx.looping = false;
  fx.duration = 0.5f;
  fx.startLifetime = 0.5f;
  fx.play();
  EXPECT_TRUE(fx.isPlaying());
  // Emission ends at 0.5 s, but particles born just before that live until about 1 s. At 0.6 s
  // some remain, and at 1.2 s none do.
  stepSeconds(0.6f);
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());  // particles still alive
  stepSeconds(0.6f);
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0);
  fx.play();  // a finished effect plays again
  EXPECT_TRUE(fx.isEmitting());
}

TEST_F(ParticleFixture, StopEndsEmissionAndCanClear) {
  fx.play();
  stepSeconds(0.5f);
  const int n = fx.particleCount();
  EXPECT_GT(n, 0);
  fx.stop();
  // After an explicit stop the effect no longer counts as playing, even with live particles. An
  // effect that runs out by itself still counts as playing until they are gone.
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_TRUE(fx.isAlive());
  stepSeconds(0.2f);
  EXPECT_EQ(fx.particleCount(), n);  // nothing new
  fx.stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, UnscaledEffectsRunWhileTheGameIsPaused) {
  fx.play();
  engine.time().timeScale = 0;
  stepSeconds(0.5f);
  EXPECT_EQ(fx.particleCount(), 0);
  // Switching the clock takes effect on an effect that is already playing, with no second play().
  fx.useUnscaledTime = true;
  stepSeconds(0.5f);
  EXPECT_GT(fx.particleCount(), 0);
}

TEST_F(ParticleFixture, PlayReachesChildEffectsAndPauseFreezes) {
  auto& child = engine.createObject("sparks", &obj.transform());
  auto& childFx = addQuiet(child);
  fx.play();
  EXPECT_TRUE(childFx.isPlaying());
  stepSeconds(0.3f);
  fx.pause();
  const int n = childFx.particleCount();
  // Copied by value, so the later comparison is against the old position and not the live
  // particle.
  const Vector3 at = childFx.particles().front().position;
  stepSeconds(0.5f);
  EXPECT_EQ(childFx.particleCount(), n);
  EXPECT_TRUE(childFx.particles().front().position == at);
  // Passing false resumes this effect alone, so the child stays paused.
  fx.play(false);
  EXPECT_TRUE(childFx.isPaused());
}

TEST_F(ParticleFixture, EffectsDrawFromTheirOwnSeededStream) {
  Engine other;
  auto& o2 = other.createObject("dust");
  auto& fx2 = addQuiet(o2);
  fx.randomSeed = fx2.randomSeed = 42;
  // The seed takes effect on enable.
  obj.setActive(false);
  obj.setActive(true);
  o2.setActive(false);
  o2.setActive(true);
  fx.emit(20);
  fx2.emit(20);
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(fx.particles()[i].velocity == fx2.particles()[i].velocity);
  // The game's random sequence is untouched by emission.
  Engine fresh;
  // Both engines start from the same random state, so an equal first draw shows that the effect
  // used none of the engine's numbers.
  EXPECT_EQ(engine.random().range(0, 1000000), fresh.random().range(0, 1000000));
}

TEST_F(ParticleFixture, LocalParticlesMoveWithTheObjectWorldOnesStay) {
  fx.startSpeed = 0;
  fx.shapeRadius = 0;
  fx.emit(1);
  auto& worldObj = engine.createObject("smoke");
  auto& worldFx = addQuiet(worldObj);
  worldFx.simulationSpace = ParticleSimulationSpace::World;
  worldFx.startSpeed = 0;
  worldFx.shapeRadius = 0;
  worldFx.emit(1);
  // The objects move after emission. The local particle is carried along to x = 5, while the world
  // one stays where it was born.
  obj.transform().setPosition({5, 0, 0});
  worldObj.transform().setPosition({5, 0, 0});
  EXPECT_NEAR(fx.worldPosition(fx.particles()[0]).x, 5.0f, 1e-4f);
  EXPECT_NEAR(worldFx.worldPosition(worldFx.particles()[0]).x, 0.0f, 1e-4f);
}

TEST_F(ParticleFixture, CollidingParticlesDieAtAWallAndSayWhereButPassTriggersAndOtherLayers) {
  // Along +z: a trigger at 2, a wall on layer 9 at 4, a solid wall at 6.
  auto wall = [&](const char* name, float z, int layer, bool trigger) -> GameObject& {
    GameObject& w = engine.createObject(name);
    w.layer = layer;
    w.transform().setPosition({0, 0, z});
    BoxCollider& b = w.addComponent<BoxCollider>();
    b.size = {10, 10, 0.5f};
    b.isTrigger = trigger;
    return w;
  };
  wall("trigger", 2.0f, 0, true);
  wall("other layer", 4.0f, 9, false);
  GameObject& solid = wall("wall", 6.0f, 0, false);
  engine.step();
  fx.startSpeed = 10.0f;
  fx.startLifetime = 5.0f;
  fx.shapeAngle = 0.0f;
  fx.shapeRadius = 0.0f;
  // Only layer 0 is in the mask, which rules out the wall on layer 9. The trigger is on layer 0 as
  // well, so being a trigger is the only reason it lets particles through.
  fx.collisionLayers = 1u << 0;
  fx.emit(3);
  int seen = 0;
  // At 10 units per second the wall is reached after about 35 frames, so 60 is only a limit that
  // ends the loop if nothing is hit. Events have to be read after each step, before the next frame
  // replaces them.
  for (int f = 0; f < 60 && fx.particleCount() > 0; ++f) {
    engine.step();
    for (const ParticleCollisionEvent& e : fx.collisionEvents()) {
      ++seen;
      EXPECT_EQ(e.collider.get(), solid.getComponent<Collider>());
      // The wall is centred at 6 and is 0.5 deep, so its near face lies at 6 - 0.25 = 5.75. The
      // normal points back at the particle, and the velocity is the one it arrived with.
      EXPECT_NEAR(e.intersection.z, 5.75f, 0.01f);
      EXPECT_NEAR(e.normal.z, -1.0f, 1e-3f);
      EXPECT_NEAR(e.velocity.z, 10.0f, 0.01f);
    }
  }
  EXPECT_EQ(seen, 3) << "each particle once, at the solid wall";
  EXPECT_EQ(fx.particleCount(), 0) << "and they die there, long before their lifetime";
  engine.step();
  EXPECT_TRUE(fx.collisionEvents().empty()) << "a frame's events give way to the next's";
}

}  // namespace
}  // namespace drovan
