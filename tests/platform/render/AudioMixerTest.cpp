/*
 * Plays small synthetic clips through AudioMixer at 1000 output frames a second, so one frame is
 * one millisecond and the expected positions can be worked out by hand. A test hands over its
 * voices with setVoices, pulls interleaved stereo through the mix helper, then reads samples,
 * cursorSeconds or activeCount. Gain ramps during a voice's first buffer, so tests of steady
 * levels mix one buffer and discard it before measuring. The last test checks the distance curve
 * of spatialGain without a mixer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/AudioMixer.h"

namespace drovan {
namespace {

AudioClipPtr constantClip(float value, int frames, int rate = 1000) {
  auto c = std::make_shared<AudioClip>();
  c->name = "tone";
  c->frequency = rate;
  c->setSamples(std::vector<float>(static_cast<size_t>(frames), value));
  c->length = static_cast<float>(frames) / static_cast<float>(rate);
  return c;
}

// Sample i holds i / frames, so in a 1000-frame ramp sample 250 is 0.25 and the last one stays
// just below 1. constantClip supplies the sizing and length; only the samples are overwritten.
AudioClipPtr rampClip(int frames, int rate = 1000) {
  auto c = constantClip(0.0f, frames, rate);
  for (int i = 0; i < frames; ++i)
    c->pcm[static_cast<size_t>(i)] =
        AudioClip::toPcm(static_cast<float>(i) / static_cast<float>(frames));
  return c;
}

MixerVoice voice(uint64_t id, AudioClipPtr clip, float volume = 1.0f) {
  MixerVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = volume;
  return v;
}

std::vector<float> mix(AudioMixer& m, int frames) {
  // Two floats per frame, left then right. The 9.0 fill is far outside the output range, so a
  // sample the mixer failed to write shows up in the checks, silent stretches included.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 9.0f);
  m.mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, RampsToTheVoiceVolumeThenHoldsIt) {
  AudioMixer m(1000);
  m.setVoices({voice(1, constantClip(0.5f, 1000), 0.5f)});
  auto first = mix(m, 100);
  EXPECT_LT(first[0], 0.01f);             // starts from silence, no click
  EXPECT_NEAR(first[198], 0.25f, 1e-4f);  // reaches 0.5 x 0.5 by the end of the buffer
  auto second = mix(m, 100);
  for (float s : second)
    EXPECT_NEAR(s, 0.25f, 1e-4f);
}

// The side panned towards keeps full gain while the other drops by the size of the pan: at 0.5 the
// left gets 0.4 x 0.5 = 0.2 and the right stays at 0.4.
TEST(AudioMixer, PansBetweenChannels) {
  struct {
    float pan, left, right;
  } cases[] = {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f}};
  for (auto& c : cases) {
    AudioMixer m(1000);
    MixerVoice v = voice(1, constantClip(0.4f, 1000));
    v.pan = c.pan;
    m.setVoices({v});
    mix(m, 50);
    auto out = mix(m, 10);
    EXPECT_NEAR(out[0], 0.4f * c.left, 1e-4f) << c.pan;
    EXPECT_NEAR(out[1], 0.4f * c.right, 1e-4f) << c.pan;
  }
}

TEST(AudioMixer, PitchAndRatesSetHowFastTheClipIsRead) {
  AudioMixer m(1000);
  MixerVoice fast = voice(1, rampClip(1000, 1000));
  fast.pitch = 2.0f;
  MixerVoice highRate = voice(2, rampClip(2000, 2000));  // the same second at twice the rate
  m.setVoices({fast, highRate});
  mix(m, 100);
  // 100 output frames last 0.1 s. Pitch 2 reads 0.2 s of clip in that time; the 2000 Hz clip
  // advances two samples per frame, which is still 0.1 s.
  EXPECT_NEAR(m.cursorSeconds(1), 0.2, 1e-6);
  EXPECT_NEAR(m.cursorSeconds(2), 0.1, 1e-6);
  // An id the mixer does not hold reports -1, which cannot be mistaken for a position at the start
  // of a clip.
  EXPECT_EQ(m.cursorSeconds(99), -1.0);
}

TEST(AudioMixer, OneShotsEndAndLoopsWrap) {
  AudioMixer m(1000);
  MixerVoice once = voice(1, constantClip(0.5f, 30));
  m.setVoices({once});
  auto out = mix(m, 100);
  EXPECT_GT(out[2 * 20], 0.0f);
  EXPECT_EQ(out[2 * 40], 0.0f);  // past the clip's end: silence
  EXPECT_EQ(m.activeCount(), 0);

  AudioMixer l(1000);
  MixerVoice loop = voice(2, rampClip(30));
  loop.loop = true;
  l.setVoices({loop});
  mix(l, 100);
  // 100 mod 30 leaves the cursor on sample 10, or 0.010 s.
  EXPECT_NEAR(l.cursorSeconds(2), 0.010, 1e-6);  // 100 frames into a 30-frame loop
  EXPECT_EQ(l.activeCount(), 1);
}

TEST(AudioMixer, BackwardsPitchStartsFromTheEnd) {
  AudioMixer m(1000);
  MixerVoice back = voice(1, rampClip(1000));
  back.pitch = -1.0f;
  m.setVoices({back});
  mix(m, 100);
  // The cursor starts on the last sample, 999, and 100 steps back bring it to 899.
  EXPECT_NEAR(m.cursorSeconds(1), 0.899, 1e-6);
}

TEST(AudioMixer, AVoiceThatStopsFadesOutAndIsForgotten) {
  AudioMixer m(1000);
  m.setVoices({voice(1, constantClip(0.5f, 10000))});
  mix(m, 100);
  // Leaving a voice out of the set is how it is stopped. The next buffer must still carry its
  // sound, starting near 0.5 and falling to zero by frame 99, or the cut would click.
  m.setVoices({});
  auto out = mix(m, 100);
  EXPECT_GT(out[0], 0.4f);
  EXPECT_NEAR(out[198], 0.0f, 1e-4f);
  EXPECT_EQ(m.activeCount(), 0);
  EXPECT_EQ(m.cursorSeconds(1), -1.0);
}

TEST(AudioMixer, FollowsAJumpButNotItsOwnLead) {
  AudioMixer m(1000);
  MixerVoice v = voice(1, constantClip(0.1f, 10000));
  m.setVoices({v});
  mix(m, 100);  // the mixer is 0.1 s ahead of an engine still at 0
  // The engine's time has not moved since the last call, so being 0.1 s ahead must not pull the
  // cursor back; otherwise a piece of the sound would be heard twice.
  m.setVoices({v});
  EXPECT_NEAR(m.cursorSeconds(1), 0.1, 1e-6);
  v.time = 5.0f;  // the game moved the playback
  m.setVoices({v});
  EXPECT_NEAR(m.cursorSeconds(1), 5.0, 1e-6);
}

TEST(AudioMixer, AVoiceFirstSeenLateStartsWhereTheEngineIs) {
  AudioMixer m(1000);
  MixerVoice justStarted = voice(1, constantClip(0.1f, 10000));
  justStarted.time = 0.016f;  // one frame of headway: played from the top
  MixerVoice resumed = voice(2, constantClip(0.1f, 10000));
  resumed.time = 3.0f;
  m.setVoices({justStarted, resumed});
  EXPECT_NEAR(m.cursorSeconds(1), 0.0, 1e-9);
  EXPECT_NEAR(m.cursorSeconds(2), 3.0, 1e-6);
}

// The two full-volume voices alone add up to 1.8, so the output sits exactly at the 1.0 limit. A
// negative volume gives silence, not an inverted signal.
TEST(AudioMixer, LoudSumsAreClippedAndVolumesClamped) {
  AudioMixer m(1000);
  m.setVoices({voice(1, constantClip(0.9f, 1000)), voice(2, constantClip(0.9f, 1000)),
               voice(3, constantClip(0.9f, 1000), 7.0f)});
  mix(m, 100);
  auto out = mix(m, 10);
  for (float s : out)
    EXPECT_EQ(s, 1.0f);
  AudioMixer silent(1000);
  silent.setVoices({voice(1, constantClip(0.9f, 1000), -2.0f)});
  for (float s : mix(silent, 50))
    EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, ClipsWithoutSamplesAreSkipped) {
  AudioMixer m(1000);
  auto empty = std::make_shared<AudioClip>();
  // A length with no samples behind it: the clip must be turned down for its missing samples,
  // before any mixing, just as the null clip is.
  empty->length = 1.0f;
  m.setVoices({voice(1, empty), voice(2, nullptr)});
  EXPECT_EQ(m.activeCount(), 0);
  for (float s : mix(m, 10))
    EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, StereoClipsKeepTheirChannels) {
  auto c = std::make_shared<AudioClip>();
  c->frequency = 1000;
  c->channels = 2;
  // Stereo samples lie in pairs, left then right, so this makes 500 frames out of 1000 values.
  for (int i = 0; i < 500; ++i)
    c->pcm.insert(c->pcm.end(), {AudioClip::toPcm(0.2f), AudioClip::toPcm(-0.6f)});
  AudioMixer m(1000);
  m.setVoices({voice(1, c)});
  mix(m, 100);
  auto out = mix(m, 4);
  EXPECT_NEAR(out[0], 0.2f, 1e-4f);
  EXPECT_NEAR(out[1], -0.6f, 1e-4f);
}

// Gain is 1 up to the minimum distance, then min / d, as in 2 / 10 = 0.2. At 90 of 100 only half
// of 1 / 90 is expected, so the curve is already being eased down before it reaches zero at the
// maximum.
TEST(SpatialGain, FallsWithDistanceAndEndsAtTheMaximum) {
  struct {
    float d, min, max, gain;
  } cases[] = {{0.5f, 1, 100, 1.0f}, {1, 1, 100, 1.0f},          {4, 1, 100, 0.25f},
               {10, 2, 100, 0.2f},   {90, 1, 100, 0.5f / 90.0f}, {100, 1, 100, 0.0f},
               {150, 1, 100, 0.0f}};
  for (auto& c : cases)
    EXPECT_NEAR(spatialGain(c.d, c.min, c.max), c.gain, 1e-4f) << c.d;
}

}  // namespace
}  // namespace drovan
