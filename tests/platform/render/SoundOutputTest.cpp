/*
 * Runs SoundOutput against SDL's dummy audio driver to check when clips with a render function are
 * made, released and abandoned. Each test registers clips in the engine's ClipLibrary, plays one
 * through an AudioSource, and repeats engine.step followed by out->update, as a game loop would.
 * Slow tunes are rendered on a worker thread, so those tests poll with a bounded wait; quick clips
 * are expected straight after a single update.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/render/SoundOutput.h"

namespace drovan {
namespace {

// A tune made on the worker: counts its renders, and (when `hold`) keeps rendering until the
// output closes.
struct SlowTune {
  // Atomic because the worker writes while the test reads. Shared because the clip's render
  // function holds its own copies, so the counters stay valid even if the clip outlives this
  // struct.
  std::shared_ptr<std::atomic<int>> renders = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<bool>> sawCancel = std::make_shared<std::atomic<bool>>(false);

  void attach(const AudioClipPtr& clip, bool hold) {
    clip->render = [renders = renders, sawCancel = sawCancel, hold](AudioClip& c, int rate) {
      ++*renders;
      for (int i = 0; hold && i < 20000; ++i) {  // at most 20 s
        // Polled about every millisecond, so a cancelled render gives up quickly and returns false
        // without having set any samples.
        if (c.cancelled()) {
          *sawCancel = true;
          return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // A tenth of a second of sound at the output's rate: 4800 samples at 48000 Hz, for example.
      c.setSamples(std::vector<float>(static_cast<size_t>(rate) / 10, 0.1f));
      c.frequency = rate;
      return true;
    };
  }
};

std::unique_ptr<SoundOutput> openDummy(Engine& engine) {
  // Must come before the output opens, since SDL reads the variable when it picks a driver. The
  // final 1 overrides a value already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto out = SoundOutput::open(engine, error);
  // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
  // here and the caller's own ASSERT_TRUE on the null result ends the test.
  if (!out) ADD_FAILURE() << "no dummy audio device: " << error;
  return out;
}

TEST(SoundOutput, MakesATuneOnlyOnceItSounds) {
  Engine engine;
  ClipLibrary& clips = engine.service<MediaService>().clips();
  AudioClipPtr played = clips.add("played", 2.0f);
  AudioClipPtr unheard = clips.add("unheard", 2.0f);
  SlowTune a, b;
  a.attach(played, false);
  b.attach(unheard, false);
  auto out = openDummy(engine);
  ASSERT_TRUE(out);

  GameObject& o = engine.createObject("music");
  auto& source = o.addComponent<AudioSource>();
  source.clip = played;
  source.loop = true;
  source.play();
  // Up to 2000 rounds of at least 1 ms give the worker two seconds or more of real time, and the
  // loop ends as soon as the samples arrive.
  for (int i = 0; i < 2000 && !played->hasSamples(); ++i) {
    engine.step(1.0f / 60.0f);
    out->update(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(played->hasSamples());
  EXPECT_EQ(*a.renders, 1);
  for (int i = 0; i < 30; ++i)
    out->update(1.0f / 60.0f);
  // The tune nobody played is never made.
  EXPECT_EQ(*b.renders, 0);
  EXPECT_FALSE(unheard->hasSamples());

  // Unheard for a while, the tune gives its memory back, and sounds again when played again.
  source.stop();
  // Three updates of half the limit add up to 1.5 times kForgetSeconds, so the tune is well past
  // it without any real waiting.
  for (int i = 0; i < 3; ++i) {
    engine.step(1.0f / 60.0f);
    out->update(SoundOutput::kForgetSeconds / 2.0f);
  }
  EXPECT_FALSE(played->hasSamples());
  // Releasing the samples must keep the render function, or the second play below would have
  // nothing to make the tune from.
  ASSERT_TRUE(played->render) << "it can be made again";
  source.play();
  for (int i = 0; i < 2000 && !played->hasSamples(); ++i) {
    engine.step(1.0f / 60.0f);
    out->update(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(played->hasSamples());
  EXPECT_EQ(*a.renders, 2);
}

// A quick clip (a shot) is made on the frame it first sounds and mixed in that frame; the
// others registered beside it are never made.
TEST(SoundOutput, MakesAQuickClipTheFrameItFirstSounds) {
  Engine engine;
  ClipLibrary& clips = engine.service<MediaService>().clips();
  // Plain ints are enough here, as a clip marked renderAtOnce is made within the update call and
  // not on the worker.
  int made[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    AudioClipPtr c = clips.add(k == 0 ? "shot" : "bear_call", 0.2f);
    c->renderAtOnce = true;
    c->render = [&made, k](AudioClip& clip, int rate) {
      ++made[k];
      clip.setSamples(std::vector<float>(static_cast<size_t>(rate) / 5, 0.3f));
      clip.frequency = rate;
      return true;
    };
  }
  auto out = openDummy(engine);
  ASSERT_TRUE(out);
  EXPECT_EQ(made[0] + made[1], 0) << "nothing made before it sounds";
  GameObject& o = engine.createObject("gun");
  auto& source = o.addComponent<AudioSource>();
  source.clip = clips.find("shot");
  source.play();
  engine.step(1.0f / 60.0f);
  out->update(1.0f / 60.0f);
  EXPECT_EQ(made[0], 1);
  EXPECT_TRUE(clips.find("shot")->hasSamples());
  EXPECT_EQ(out->activeVoices(), 1) << "mixed on its first frame";
  // Ten more frames are about 0.17 s, still inside the 0.2 s shot, so the count staying at 1 shows
  // that a sounding clip is not made again.
  for (int i = 0; i < 10; ++i) {
    engine.step(1.0f / 60.0f);
    out->update(1.0f / 60.0f);
  }
  EXPECT_EQ(made[0], 1);
  EXPECT_EQ(made[1], 0);
}

TEST(SoundOutput, ClosingStopsATuneBeingMadeInsteadOfWaitingForIt) {
  Engine engine;
  AudioClipPtr tune = engine.service<MediaService>().clips().add("long", 60.0f);
  SlowTune slow;
  slow.attach(tune, true);
  auto out = openDummy(engine);
  ASSERT_TRUE(out);
  GameObject& o = engine.createObject("music");
  auto& source = o.addComponent<AudioSource>();
  source.clip = tune;
  source.play();
  // Waits until the worker is inside the render function; closing before that would leave no
  // running render to cancel.
  for (int i = 0; i < 2000 && *slow.renders == 0; ++i) {
    engine.step(1.0f / 60.0f);
    out->update(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(*slow.renders, 1);
  // sawCancel is read right after this without waiting, so closing has to return only once the
  // worker has left the render function.
  out.reset();
  EXPECT_TRUE(*slow.sawCancel) << "the worker was told to give up";
  EXPECT_FALSE(tune->hasSamples());
}

}  // namespace
}  // namespace drovan
