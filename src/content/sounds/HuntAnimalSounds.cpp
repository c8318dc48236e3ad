/*
 * Synthesises short mono clips from a fixed table of names and lengths. Registration adds each row
 * to the clip library with synthesize as its render function; when that runs, it finds the length
 * by the clip's name, builds the samples through make, levels their peak and hands them to the
 * clip. make sends impacts to knock and voices to call, with parameters chosen by name, so a new
 * sound needs both a row in kSounds and a branch in make. Noise is seeded from the name's length
 * and a constant, so the same name and rate give the same samples.
 */
#include "content/sounds/HuntAnimalSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/sounds/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

using namespace synth;

// A voiced call: a tone whose pitch glides from `from` to `to` Hz (through `peak` at the middle
// when given), rich in harmonics by `bright` (0 a pure tone, 1 a buzz), wavering by `vibrato`
// (Hz, depth as a fraction of the pitch), pulsed by `pulse` Hz (a croak, a gobble), breathy by
// `breath`, swelling in over `attack` and dying over the rest.
struct Call {
  // make fills these eleven fields by position, so inserting or reordering one shifts the meaning
  // of every voice listed there.
  float length = 1.0f;
  float from = 200.0f, peak = 0.0f, to = 200.0f;
  float bright = 0.5f;
  float vibrato = 0.0f, depth = 0.0f;
  float pulse = 0.0f;
  float breath = 0.1f;
  float attack = 0.05f;
  float cutoff = 3000.0f;
};

// The result is not yet levelled: overlapping harmonics and noise can pass 1, and synthesize
// scales the whole clip afterwards.
Samples call(const Call& c, int rate, uint32_t seed) {
  Samples s(static_cast<size_t>(c.length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass tone(c.cutoff, static_cast<float>(rate));
  LowPass air(c.cutoff * 0.7f, static_cast<float>(rate));
  float phase = 0.0f;
  // The product is cut to a whole number: bright 0.15 gives 1 + 1 = 2 harmonics, 0.9 gives 1 + 8 =
  // 9, and 1.0 gives 10.
  const int harmonics = 1 + static_cast<int>(c.bright * 9.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float u = t / c.length;
    // Wolf_howl goes 330, 520, 380 Hz: a quarter of the way through it is at 330 + 190 * 0.5 = 425
    // Hz. A peak of 0 means a straight glide from one end to the other.
    float f = c.peak > 0.0f ? (u < 0.5f ? c.from + (c.peak - c.from) * u * 2.0f
                                        : c.peak + (c.to - c.peak) * (u - 0.5f) * 2.0f)
                            : c.from + (c.to - c.from) * u;
    f *= 1.0f + c.depth * std::sin(kTwoPi * c.vibrato * t);
    // The phase is summed sample by sample because the pitch keeps moving; multiplying the current
    // pitch by the elapsed time would bend the glide and exaggerate the vibrato as the clip goes
    // on.
    phase += kTwoPi * f / static_cast<float>(rate);
    float v = 0.0f;
    for (int h = 1; h <= harmonics; ++h)
      v += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
    // The fade runs over the whole clip, the attack included, and reaches zero at its end, so the
    // clip stops without a click. The inner limits keep a zero attack from dividing by zero and
    // rounding from giving pow a negative base.
    float e =
        std::min(1.0f, t / std::max(c.attack, 1e-3f)) * std::pow(std::max(0.0f, 1.0f - u), 0.7f);
    // The negative half of each sine is cut to 0, so the level rests at 0.35 for half a cycle and
    // swells to 1 in the other half. At 4.3 Hz the 0.7 s quail_grunt gets three swells.
    if (c.pulse > 0.0f) e *= 0.35f + 0.65f * std::max(0.0f, std::sin(kTwoPi * c.pulse * t));
    s[i] = e * (tone(v) + c.breath * air(n.next()) * 3.0f);
  }
  return s;
}

// A footfall or a body hitting the ground: a low knock with a burst of dirt.
Samples knock(int rate, float length, float freq, float decay, float grit, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass lp(900.0f, static_cast<float>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float e = std::min(1.0f, t / 0.003f) * std::exp(-t / decay);
    // The pitch factor starts at 1.8 and settles to 1 with a 15 ms time constant, so a 55 Hz step
    // opens at 99 Hz. That quick drop is what makes a plain sine sound like a blow.
    const float f = freq * (1.0f + 0.8f * std::exp(-t / 0.015f));
    s[i] = e * (0.9f * std::sin(kTwoPi * f * t) + grit * lp(n.next()) * 3.0f);
  }
  return s;
}

// The names are string literals, so views of them stay valid for the whole run.
struct AnimalSound {
  const char* name;
  float length;
};

// Lengths are fixed here so headless runs time the clips as windowed ones do.
const AnimalSound kSounds[] = {
    {"animal_hit", 0.2f},
    {"animal_step_heavy1", 0.22f},
    {"animal_step_heavy2", 0.22f},
    {"animal_step_heavy3", 0.22f},
    {"animal_step_light1", 0.1f},
    {"animal_step_light2", 0.1f},
    {"animal_step_light3", 0.1f},
    {"animal_fall_heavy", 0.8f},
    {"animal_fall_light", 0.3f},
    {"wolf_howl", 2.8f},
    {"bear_cry", 1.3f},
    {"bear_call", 1.6f},
    {"bear_grunt", 0.5f},
    {"bison_cry", 1.3f},
    {"bison_call", 1.0f},
    {"bison_grunt", 0.6f},
    {"deer_cry", 0.7f},
    {"deer_call", 0.5f},
    {"deer_grunt", 0.35f},
    {"frog_cry", 0.3f},
    {"frog_call", 0.3f},
    {"frog_grunt", 0.55f},
    {"lamb_cry", 0.8f},
    {"lamb_call", 0.6f},
    {"lamb_grunt", 0.6f},
    {"moose_cry", 1.4f},
    {"moose_call", 1.2f},
    {"moose_grunt", 0.7f},
    {"rabbit_cry", 0.45f},
    {"rabbit_call", 0.3f},
    {"rabbit_grunt", 0.12f},
    {"turkey_cry", 0.5f},
    {"turkey_call", 0.5f},
    {"turkey_grunt", 0.8f},
    {"wolf_cry", 0.6f},
    {"wolf_call", 1.1f},
    {"wolf_grunt", 0.7f},
    {"pigeon_cry", 0.6f},
    {"pigeon_grunt", 0.9f},
    {"quail_cry", 0.5f},
    {"quail_grunt", 0.7f},
};

// A length of 0 marks an unknown name, which synthesize takes as a refusal.
float lengthOf(std::string_view name) {
  for (const AnimalSound& s : kSounds)
    if (name == s.name) return s.length;
  return 0.0f;
}

// Expects a name from kSounds. One without a branch still sounds, as the default Call: a steady
// 200 Hz tone.
Samples make(std::string_view name, int rate, float length) {
  // Names of equal length with the same k share their noise: bear_cry and deer_cry both get 8 *
  // 7919 + 50 = 63402, and only their Call values tell them apart.
  auto seeded = [&](uint32_t k) { return static_cast<uint32_t>(name.size()) * 7919u + k; };
  if (name == "animal_hit") return knock(rate, length, 110.0f, 0.05f, 0.8f, seeded(3));
  if (name.starts_with("animal_step_heavy")) {
    // Only the last character is read, so variants must end in a digit from 1 to 9. For
    // animal_step_heavy3 v is 2, giving 55 + 18 = 73 Hz and k = 12.
    const float v = static_cast<float>(name.back() - '1');
    return knock(rate, length, 55.0f + 9.0f * v, 0.06f, 0.5f,
                 seeded(10 + static_cast<uint32_t>(v)));
  }
  if (name.starts_with("animal_step_light")) {
    const float v = static_cast<float>(name.back() - '1');
    // The three variants come out at 160, 190 and 220 Hz, higher and with a shorter decay than the
    // heavy steps.
    return knock(rate, length, 160.0f + 30.0f * v, 0.02f, 0.9f,
                 seeded(20 + static_cast<uint32_t>(v)));
  }
  if (name == "animal_fall_heavy") return knock(rate, length, 42.0f, 0.25f, 0.9f, seeded(30));
  if (name == "animal_fall_light") return knock(rate, length, 120.0f, 0.08f, 0.7f, seeded(31));
  Call c;
  c.length = length;
  if (name == "wolf_howl") {
    // Each list replaces the whole Call, which is why it must repeat the length first.
    c = {length, 330.0f, 520.0f, 380.0f, 0.15f, 5.0f, 0.012f, 0.0f, 0.05f, 0.4f, 2500.0f};
  } else if (name == "bear_cry") {
    c = {length, 160.0f, 210.0f, 70.0f, 0.9f, 9.0f, 0.05f, 31.0f, 0.5f, 0.05f, 1400.0f};
  } else if (name == "bear_call") {
    c = {length, 110.0f, 180.0f, 90.0f, 1.0f, 6.0f, 0.06f, 27.0f, 0.6f, 0.15f, 1600.0f};
  } else if (name == "bear_grunt") {
    c = {length, 90.0f, 0.0f, 70.0f, 0.6f, 0.0f, 0.0f, 20.0f, 0.8f, 0.02f, 900.0f};
  } else if (name == "bison_cry") {
    c = {length, 95.0f, 120.0f, 60.0f, 0.9f, 4.0f, 0.03f, 0.0f, 0.3f, 0.08f, 1100.0f};
  } else if (name == "bison_call") {
    c = {length, 80.0f, 100.0f, 70.0f, 1.0f, 0.0f, 0.0f, 24.0f, 0.5f, 0.05f, 1000.0f};
  } else if (name == "bison_grunt") {
    c = {length, 70.0f, 0.0f, 55.0f, 0.8f, 0.0f, 0.0f, 14.0f, 0.4f, 0.04f, 800.0f};
  } else if (name == "deer_cry") {
    c = {length, 700.0f, 950.0f, 500.0f, 0.5f, 11.0f, 0.03f, 0.0f, 0.15f, 0.02f, 4000.0f};
  } else if (name == "deer_call") {
    c = {length, 500.0f, 650.0f, 420.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.2f, 0.03f, 3500.0f};
  } else if (name == "deer_grunt") {
    c = {length, 180.0f, 0.0f, 150.0f, 0.2f, 0.0f, 0.0f, 0.0f, 1.0f, 0.01f, 2500.0f};
  } else if (name == "frog_cry" || name == "frog_call") {
    c = {length, 900.0f, 1100.0f, 700.0f, 0.4f, 0.0f, 0.0f, 0.0f, 0.1f, 0.01f, 5000.0f};
  } else if (name == "frog_grunt") {
    c = {length, 140.0f, 0.0f, 120.0f, 0.9f, 0.0f, 0.0f, 32.0f, 0.1f, 0.02f, 1500.0f};
  } else if (name == "lamb_cry") {
    c = {length, 340.0f, 420.0f, 300.0f, 0.8f, 7.0f, 0.06f, 0.0f, 0.1f, 0.04f, 3000.0f};
  } else if (name == "lamb_call" || name == "lamb_grunt") {
    // Both names last 0.6 s, so the two clips differ only in their breath noise, through the seed.
    c = {length, 300.0f, 340.0f, 270.0f, 0.8f, 7.0f, 0.05f, 0.0f, 0.1f, 0.05f, 2800.0f};
  } else if (name == "moose_cry") {
    c = {length, 140.0f, 220.0f, 90.0f, 0.7f, 3.0f, 0.04f, 0.0f, 0.2f, 0.1f, 1500.0f};
  } else if (name == "moose_call" || name == "moose_grunt") {
    // The glide follows the fraction of the clip played, so the 0.7 s grunt runs through the same
    // pitches faster than the 1.2 s call.
    c = {length, 110.0f, 160.0f, 80.0f, 0.8f, 0.0f, 0.0f, 0.0f, 0.25f, 0.1f, 1200.0f};
  } else if (name == "rabbit_cry" || name == "rabbit_call") {
    c = {length, 1300.0f, 1700.0f, 1000.0f, 0.3f, 14.0f, 0.04f, 0.0f, 0.1f, 0.01f, 6000.0f};
  } else if (name == "rabbit_grunt") {
    // A thump rather than a voice, so it returns here and never reaches call.
    return knock(rate, length, 90.0f, 0.03f, 0.4f, seeded(40));
  } else if (name == "turkey_cry" || name == "turkey_call") {
    c = {length, 650.0f, 900.0f, 500.0f, 0.7f, 0.0f, 0.0f, 0.0f, 0.3f, 0.01f, 4000.0f};
  } else if (name == "turkey_grunt") {
    c = {length, 480.0f, 560.0f, 380.0f, 0.7f, 0.0f, 0.0f, 17.0f, 0.15f, 0.02f, 3500.0f};
  } else if (name == "wolf_cry") {
    c = {length, 900.0f, 1100.0f, 600.0f, 0.4f, 0.0f, 0.0f, 0.0f, 0.2f, 0.01f, 4000.0f};
  } else if (name == "wolf_call") {
    c = {length, 120.0f, 160.0f, 100.0f, 1.0f, 0.0f, 0.0f, 38.0f, 0.7f, 0.05f, 1800.0f};
  } else if (name == "pigeon_cry") {
    c = {length, 520.0f, 640.0f, 380.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0.4f, 0.01f, 3000.0f};
  } else if (name == "pigeon_grunt") {
    // A low coo, rolling.
    c = {length, 330.0f, 400.0f, 300.0f, 0.2f, 7.0f, 0.04f, 4.0f, 0.1f, 0.08f, 1800.0f};
  } else if (name == "quail_cry") {
    c = {length, 1400.0f, 1900.0f, 1100.0f, 0.3f, 0.0f, 0.0f, 0.0f, 0.2f, 0.01f, 6000.0f};
  } else if (name == "quail_grunt") {
    // The three-note call, each note rising.
    c = {length, 900.0f, 1500.0f, 1200.0f, 0.3f, 0.0f, 0.0f, 4.3f, 0.05f, 0.02f, 5000.0f};
  } else if (name == "wolf_grunt") {
    c = {length, 600.0f, 750.0f, 520.0f, 0.3f, 6.0f, 0.02f, 0.0f, 0.1f, 0.05f, 3000.0f};
  }
  return call(c, rate, seeded(50));
}

// Returns false, leaving the clip untouched, for a name outside kSounds or a rate that is not
// positive.
bool synthesize(AudioClip& clip, int sampleRate) {
  const float length = lengthOf(clip.name);
  if (length <= 0.0f || sampleRate <= 0) return false;
  // Existing samples are kept as they are, even if the rate asked for now is a different one.
  if (clip.hasSamples()) return true;
  Samples s = make(clip.name, sampleRate, length);
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  // A peak of 2 gives a gain of 0.4. The test keeps a silent clip from dividing by zero.
  if (peak > 0.0f)
    for (float& v : s)
      v *= 0.8f / peak;
  clip.setSamples(s);
  clip.frequency = sampleRate;
  clip.channels = 1;
  return true;
}

}  // namespace

// The count is of table rows, not of clips newly added, so a repeated call returns the same
// number.
int registerHuntAnimalSounds(Engine& engine) {
  ClipLibrary& clips = engine.service<MediaService>().clips();
  int n = 0;
  for (const AnimalSound& s : kSounds) {
    AudioClipPtr clip = clips.add(s.name, s.length);
    clip->render = synthesize;
    clip->renderAtOnce = true;
    ++n;
  }
  return n;
}

std::vector<std::string_view> huntAnimalSoundNames() {
  std::vector<std::string_view> out;
  for (const AnimalSound& s : kSounds)
    out.push_back(s.name);
  return out;
}

// The position is the slot: index i stands for slot i + 4, so wolf_howl at index 8 is slot 12.
// Keep the order, and keep each name matching a row of kSounds.
std::vector<std::string_view> huntAnimalMiscSounds() {
  return {"animal_step_heavy1", "animal_step_heavy2", "animal_step_heavy3",
          "animal_step_light1", "animal_step_light2", "animal_step_light3",
          "animal_fall_heavy",  "animal_fall_light",  "wolf_howl"};
}

}  // namespace drovan
