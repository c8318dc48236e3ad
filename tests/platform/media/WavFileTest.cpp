// Decoding RIFF WAVE files into clips.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/media/WavFile.h"

namespace drovan {
namespace {

// Writes the low byte first whatever the host's byte order, as RIFF requires.
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

// A WAVE file of 16-bit samples (or `bits`) at `rate`.
std::string wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                const std::string& data, uint32_t declaredData = 0) {
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk with its
  // header and 8 for the data header make 36.
  put32(s, 36 + static_cast<uint32_t>(data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, format);
  put16(s, channels);
  put32(s, rate);
  // The unsigned product may wrap, as it does for the huge rate refused below; that is well
  // defined, and the rate field itself stays as given.
  put32(s, rate * channels * bits / 8);
  put16(s, static_cast<uint16_t>(channels * bits / 8));
  put16(s, bits);
  s += "data";
  // Only this size can be made to lie; the RIFF size above stays true to the bytes present.
  put32(s, declaredData ? declaredData : static_cast<uint32_t>(data.size()));
  return s + data;
}

TEST(WavFile, DecodesPcmAndRefusesWhatItCannotPlay) {
  std::string pcm16;
  put16(pcm16, 0x4000);  // 0.5
  put16(pcm16, 0xC000);  // -0.5
  std::string error;
  auto clip = decodeWav(wav(1, 1, 22050, 16, pcm16), "line", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, "line");
  EXPECT_EQ(clip->frequency, 22050);
  ASSERT_EQ(clip->sampleCount(), 2u);
  EXPECT_EQ(clip->pcm[0], 0x4000);  // 16-bit files are kept as they are
  // 0x4000 is 16384, and 16384 / 32768 = 0.5; 0xC000 read as signed is -16384.
  EXPECT_FLOAT_EQ(clip->sample(0), 0.5f);
  EXPECT_FLOAT_EQ(clip->sample(1), -0.5f);
  EXPECT_FLOAT_EQ(clip->length, 2.0f / 22050.0f);

  // A streamed file declares more data than it holds: what is there is taken.
  auto streamed =
      decodeWav(wav(1, 2, 8000, 8, std::string("\x80\xff\x00\x80", 4), 0x7fffffff), "s", error);
  ASSERT_TRUE(streamed) << error;
  EXPECT_EQ(streamed->channels, 2);
  EXPECT_EQ(streamed->sampleCount(), 4u);
  // Four 8-bit samples in two channels are two frames, and the length counts frames, not samples
  // or the declared size.
  EXPECT_FLOAT_EQ(streamed->length, 2.0f / 8000.0f);

  const std::vector<std::string> refused = {"",
                                            "RIFF",
                                            "RIFF\0\0\0\0WAVX",
                                            wav(2, 1, 22050, 16, pcm16) /* ADPCM */,
                                            wav(1, 3, 22050, 16, pcm16),
                                            wav(1, 1, 0, 16, pcm16),
                                            wav(1, 1, 0xAC220000u, 16, pcm16),
                                            wav(1, 1, 22050, 16, "")};
  for (const std::string& bytes : refused) {
    // Cleared for each row, so that a message left by an earlier refusal can't pass for this
    // one's.
    error.clear();
    EXPECT_FALSE(decodeWav(bytes, "x", error));
    EXPECT_FALSE(error.empty());
  }
}

// Float samples may hold any bits: what is played stays within -1..1 (found by fuzzing).
TEST(WavFile, FloatSamplesOutsideTheRangeAreClamped) {
  std::string data;
  for (float v : {0.25f, 1e30f, -7.0f, std::numeric_limits<float>::quiet_NaN()}) {
    uint32_t u = 0;
    // memcpy moves the bits, NaN included, into an integer without breaking the aliasing rules; a
    // cast would convert the value.
    std::memcpy(&u, &v, sizeof u);
    put32(data, u);
  }
  std::string error;
  auto clip = decodeWav(wav(3, 1, 22050, 32, data), "f", error);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->sampleCount(), 4u);
  EXPECT_NEAR(clip->sample(0), 0.25f, 1e-4f);
  EXPECT_NEAR(clip->sample(1), 1.0f, 1e-4f);
  EXPECT_NEAR(clip->sample(2), -1.0f, 1e-4f);
  // NaN fails every ordered comparison, so a plain clamp may let it through; it has to come out as
  // silence.
  EXPECT_EQ(clip->sample(3), 0.0f);
}

// Voices are held mono at 22 kHz whatever the file holds; what is already that small stays as
// it is (never upsampled).
TEST(WavFile, NarrowedClipsAreMonoAtMostTheRateAskedKeepingTheirLength) {
  struct Row {
    int channels, rate, frames, wantRate;
  };
  for (Row r : {Row{2, 44100, 4410, 22050}, Row{1, 44100, 4410, 22050}, Row{2, 22050, 2205, 22050},
                Row{1, 22050, 2205, 22050}, Row{1, 8000, 800, 8000}, Row{2, 48000, 4800, 22050}}) {
    SCOPED_TRACE(std::to_string(r.channels) + " channels at " + std::to_string(r.rate));
    AudioClip c;
    c.channels = r.channels;
    c.frequency = r.rate;
    std::vector<float> s;
    for (int f = 0; f < r.frames; ++f)
      for (int ch = 0; ch < r.channels; ++ch)
        s.push_back(ch == 0 ? 0.5f : -0.1f);  // mono: 0.5; stereo averages to 0.2
    c.setSamples(s);
    narrowClip(c, 22050);
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.frequency, r.wantRate);
    // The clip is mono by now, so samples are frames: 4800 frames at 48000 last 0.1 s and should
    // come back as about 2205 at 22050.
    const float seconds = static_cast<float>(c.sampleCount()) / static_cast<float>(c.frequency);
    EXPECT_NEAR(seconds, static_cast<float>(r.frames) / static_cast<float>(r.rate), 1e-3f);
    // The input is constant in each channel, so a resampled point should hold the plain average,
    // (0.5 - 0.1) / 2 = 0.2; keeping just the first channel would give 0.5.
    EXPECT_NEAR(c.sample(c.sampleCount() / 2), r.channels == 2 ? 0.2f : 0.5f, 1e-3f);
  }
}

}  // namespace
}  // namespace drovan
