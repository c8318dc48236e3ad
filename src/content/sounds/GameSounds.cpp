/*
 * Renders effects, themes and weather loops into sample buffers from sine waves and filtered
 * noise, each chosen by clip name. Registration stores only the name, the length and a callback
 * for each row of kClips; no samples are computed then. When the callback, synthesizeGameSound,
 * runs, it finds the length in kClips, lets make pick the recipe, scales the result to a fixed
 * peak and stores it in the clip. The noise seeds are constants, and the recipes share no state
 * between calls. A new sound needs both a row in kClips and a branch in make.
 */
#include "content/sounds/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/sounds/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

using namespace synth;

// Sums three layers with their own envelopes: raw noise for the crack, low-passed noise for the
// body and a low sine for the thump. The pitch argument moves both the filter and the sine, so the
// rifle's 0.7 gives a 1750 Hz cutoff and a 49 Hz thump.
Samples gunshot(int rate, float length, float pitch, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass lp(2500.0f * pitch, static_cast<float>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float crack = n.next() * env(t, 0.001f, 0.03f);
    float body = lp(n.next()) * env(t, 0.002f, 0.18f) * 2.5f;
    float thump = std::sin(kTwoPi * 70.0f * pitch * t) * env(t, 0.002f, 0.08f);
    s[i] = 0.5f * crack + 0.6f * body + 0.6f * thump;
  }
  return s;
}

Samples thud(int rate, float length, float freq, float decay, float noiseAmount, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass lp(600.0f, static_cast<float>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // The sine's factor starts at 1.6 times freq and relaxes with a 20 ms time constant, which
    // gives the hit its knock. For "hoof", 110 Hz starts at 176 Hz.
    float f = freq * (1.0f + 0.6f * std::exp(-t / 0.02f));
    float e = env(t, 0.002f, decay);
    s[i] = (0.8f * std::sin(kTwoPi * f * t) + noiseAmount * lp(n.next()) * 3.0f) * e;
  }
  return s;
}

Samples click(int rate, float length) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    s[i] = 0.6f * std::sin(kTwoPi * 1800.0f * t) * env(t, 0.0005f, 0.008f);
  }
  return s;
}

// A bell-like tone: inharmonic partials that die away at different speeds.
void bell(Samples& s, int rate, float start, float freq, float gain) {
  // Each row holds a partial's multiple of the base frequency, its loudness and its envelope time;
  // higher partials are quieter and shorter.
  static constexpr float kPartials[][3] = {
      {1.0f, 1.0f, 0.9f}, {2.76f, 0.45f, 0.35f}, {5.4f, 0.25f, 0.18f}, {8.93f, 0.12f, 0.1f}};
  size_t from = static_cast<size_t>(start * static_cast<float>(rate));
  // Adds to what the buffer already holds, so several strikes can overlap. Time runs from the
  // strike itself, and a start past the end of the buffer adds nothing.
  for (size_t i = from; i < s.size(); ++i) {
    float t = static_cast<float>(i - from) / static_cast<float>(rate);
    float v = 0.0f;
    for (const auto& p : kPartials)
      v += p[1] * std::sin(kTwoPi * freq * p[0] * t) * env(t, 0.002f, p[2]);
    s[i] += gain * v;
  }
}

Samples sweep(int rate, float length, float from, float to, float peakAt, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  float y1 = 0.0f, y2 = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float u = t / length;
    float cutoff = from + (to - from) * u;
    // The cutoff moves with every sample, so the one-pole coefficient is worked out again each
    // time instead of using a LowPass built for one cutoff.
    float a = 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
    y1 += a * (n.next() - y1);
    y2 += a * (y1 - y2);
    float shape = u < peakAt ? u / peakAt : (1.0f - u) / (1.0f - peakAt);
    // The difference of the two filter stages keeps a band around the moving cutoff. The squared
    // shape softens both ends; "whoosh" peaks at 0.6 of its 0.5 s, at 0.3 s, when the cutoff is
    // 1620 Hz.
    s[i] = (y1 - y2) * 3.0f * shape * shape;
  }
  return s;
}

// A lawman's whistle: two shrill blasts, each trilled by the pea in the whistle.
Samples whistle(int rate, float length) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  // Start and duration of each blast in seconds. The second ends at 0.93 s, inside the 1.0 s
  // "alarm" clip; the gate ramps each one over 20 ms at both ends to avoid clicks.
  const float blasts[][2] = {{0.0f, 0.28f}, {0.38f, 0.55f}};
  float phase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    float gate = 0.0f;
    for (const auto& b : blasts)
      if (t >= b[0] && t < b[0] + b[1])
        gate = std::min(1.0f, std::min(t - b[0], b[0] + b[1] - t) / 0.02f);
    float hz = 2300.0f + 180.0f * std::sin(kTwoPi * 28.0f * t);
    // The phase is accumulated because the pitch wobbles: with sin(kTwoPi * hz * t) the swing in
    // pitch would grow as t grows.
    phase += kTwoPi * hz / static_cast<float>(rate);
    float trill = 0.6f + 0.4f * std::sin(kTwoPi * 28.0f * t);
    s[i] = 0.35f * gate * trill * std::sin(phase);
  }
  return s;
}

Samples explosion(int rate, float length, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass lp(400.0f, static_cast<float>(rate));
  LowPass lp2(120.0f, static_cast<float>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // Two low-passes in series leave little of the noise, hence the large gain. The crack on the
    // next line draws a fresh noise value, so it is not the same signal as the rumble.
    float rumble = lp2(lp(n.next())) * 6.0f;
    s[i] = rumble * env(t, 0.005f, 0.5f) + 0.4f * n.next() * env(t, 0.001f, 0.04f);
  }
  return s;
}

float midiHz(int note) {
  // Equal temperament around note 69 at 440 Hz: 12 notes up doubles the frequency, so 81 gives 880
  // Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Start and duration are counted in beats, so play can set the tempo.
struct Note {
  float beat;
  float beats;
  int midi;
};

enum class Wave { Triangle, Square, Pluck };

float wave(Wave w, float phase) {
  // The phase is in cycles, not radians; only its fraction counts, so callers may pass hz * t
  // without wrapping it.
  float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Triangle:
      return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Wave::Square:
      return p < 0.5f ? 0.6f : -0.6f;
    case Wave::Pluck:
      return std::sin(kTwoPi * p) + 0.3f * std::sin(2.0f * kTwoPi * p);
  }
  return 0.0f;
}

void play(Samples& s, int rate, float bpm, const std::vector<Note>& notes, Wave w, float gain,
          float decay) {
  float spb = 60.0f / bpm;
  for (const Note& n : notes) {
    float hz = midiHz(n.midi);
    size_t from = static_cast<size_t>(n.beat * spb * static_cast<float>(rate));
    size_t len = static_cast<size_t>(n.beats * spb * static_cast<float>(rate));
    // The second test cuts off a note that runs past the buffer instead of writing beyond it.
    // Since i stays below len, the unsigned len - i in the release is at least 1.
    for (size_t i = 0; i < len && from + i < s.size(); ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      float release =
          std::min(1.0f, static_cast<float>(len - i) / (0.02f * static_cast<float>(rate)));
      // Notes are mixed in by addition, so bass, melody and chords can share a buffer. The release
      // factor falls to nearly zero over the last 20 ms, so a note that is still sounding does not
      // stop with a click.
      s[from + i] += gain * wave(w, hz * t) * env(t, 0.008f, decay) * release;
    }
  }
}

// A loop of `bars` bars of four beats: a melody over a bass line and a soft beat. Every note
// ends inside the loop so the seam does not click.
Samples theme(int rate, float length, float bpm, const std::vector<int>& chordRoots,
              const std::vector<int>& melody, Wave lead, bool drive, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  // Length and tempo together fix the number of beats: "theme_title" has 16 s at 90 bpm, which is
  // 24 beats or six bars, one for each of its six roots. Change one and check the others.
  float beats = length * bpm / 60.0f;
  std::vector<Note> bass, mel;
  for (int b = 0; b + 1 <= static_cast<int>(beats); ++b) {
    // The root changes every four beats and the list wraps around. Both chordRoots and melody must
    // be non-empty, because their sizes are used as divisors.
    int root = chordRoots[static_cast<size_t>(b / 4) % chordRoots.size()];
    // The bass alternates between the root an octave down and the fifth above that: root 57 gives
    // 45 on even beats and 52 on odd ones.
    bass.push_back({static_cast<float>(b), 0.9f, root - 12 + ((b % 2) ? 7 : 0)});
  }
  // A driving theme steps through the melody in half beats, so 16 entries last 8 beats instead of
  // 16.
  float step = drive ? 0.5f : 1.0f;
  int k = 0;
  for (float b = 0.0f; b + step <= beats; b += step, ++k) {
    int m = melody[static_cast<size_t>(k) % melody.size()];
    // A 0 in the melody is a rest: no note is added, but k still advances and keeps the rhythm.
    if (m > 0) mel.push_back({b, step * 0.9f, m});
  }
  play(s, rate, bpm, bass, Wave::Pluck, 0.22f, 0.35f);
  play(s, rate, bpm, mel, lead, 0.16f, drive ? 0.18f : 0.5f);
  // Percussion: a soft brushed beat, busier when the theme drives.
  Noise n(seed);
  float spb = 60.0f / bpm;
  float hit = drive ? 0.5f : 1.0f;
  for (float b = 0.0f; b < beats; b += hit) {
    size_t from = static_cast<size_t>(b * spb * static_cast<float>(rate));
    for (size_t i = 0;
         i < static_cast<size_t>(0.06f * static_cast<float>(rate)) && from + i < s.size(); ++i) {
      float t = static_cast<float>(i) / static_cast<float>(rate);
      s[from + i] += 0.05f * n.next() * env(t, 0.001f, 0.02f);
    }
  }
  return s;
}

// A seamless loop of weather: filtered noise whose end fades into its start.
Samples loopNoise(int rate, float length, float cutoffLo, float cutoffHi, float swellHz,
                  float drops, uint32_t seed) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seed);
  LowPass lo(cutoffLo, static_cast<float>(rate));
  LowPass hi(cutoffHi, static_cast<float>(rate));
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // Band-passed hiss, swelling slowly (a whole number of swells per loop).
    float band = hi(n.next()) - lo(hi.y);
    // The swells must fit the length left after the trim: rain has 0.5 Hz over 6 s, three swells,
    // and wind 0.25 Hz over 8 s, two. The cross-faded stretches are one loop apart, so their
    // swells then agree.
    float swell = 0.65f + 0.35f * std::sin(kTwoPi * swellHz * t);
    float v = band * swell * 1.6f;
    // Scattered drops: short clicks of noise.
    if (drops > 0.0f && n.next() > 1.0f - drops) v += 0.5f * n.next();
    s[i] = v;
  }
  // Cross-fade the last half second into the first so the loop has no seam.
  const size_t fade = std::min(s.size() / 2, static_cast<size_t>(rate / 2));
  for (size_t i = 0; i < fade; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the result is wholly the first sample of the tail, the one that followed the last
    // sample kept, so playback wraps without a jump. By the end of the fade the original start has
    // taken over.
    s[i] = s[i] * w + s[s.size() - fade + i] * (1.0f - w);
  }
  // The tail is already blended into the start, so it must go or it would be heard twice. At 44100
  // Hz, 6.5 s of rain loses 22050 samples and is 6 s long.
  s.resize(s.size() - fade);
  return s;
}

struct ClipSpec {
  std::string_view name;
  float length;
};

// The single list behind the names, lengths and registration, in registration order. Lengths are
// in seconds and also set how much is rendered.
constexpr ClipSpec kClips[] = {
    {"gunshot", 0.7f},        {"rifle", 0.9f},        {"hoof", 0.15f},
    {"footstep", 0.12f},      {"click", 0.05f},       {"chime", 1.4f},
    {"coin", 0.6f},           {"whoosh", 0.5f},       {"slam", 0.45f},
    {"explosion", 1.6f},      {"notice", 0.8f},       {"alarm", 1.0f},
    {"blow", 0.35f},          {"theme_title", 16.0f}, {"theme_overworld", 19.2f},
    {"theme_chase", 9.6f},    {"theme_boss", 9.6f},   {"theme_hunt", 16.0f},
    {"theme_stealth", 12.0f}, {"rain_loop", 6.0f},    {"wind_loop", 8.0f},
};

// Picks the recipe by exact name. The length passed in is the one from kClips.
Samples make(std::string_view name, int rate, float length) {
  if (name == "gunshot") return gunshot(rate, length, 1.0f, 11);
  if (name == "rifle") return gunshot(rate, length, 0.7f, 12);
  if (name == "hoof") return thud(rate, length, 110.0f, 0.03f, 0.5f, 13);
  if (name == "footstep") return thud(rate, length, 160.0f, 0.02f, 0.8f, 14);
  if (name == "click") return click(rate, length);
  if (name == "slam") return thud(rate, length, 55.0f, 0.09f, 1.0f, 15);
  // A blow that lands: a short, dull knock.
  if (name == "blow") return thud(rate, length, 90.0f, 0.03f, 0.9f, 27);
  if (name == "whoosh") return sweep(rate, length, 300.0f, 2500.0f, 0.6f, 16);
  if (name == "explosion") return explosion(rate, length, 17);
  if (name == "alarm") return whistle(rate, length);
  // The weather loops lose their last half second to the cross-fade, so they are made longer.
  if (name == "rain_loop") return loopNoise(rate, length + 0.5f, 400.0f, 6000.0f, 0.5f, 0.002f, 18);
  if (name == "wind_loop") return loopNoise(rate, length + 0.5f, 120.0f, 700.0f, 0.25f, 0.0f, 19);
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  if (name == "chime") {
    // Three strikes 0.12 s apart climb a major triad, and each rings on under the next.
    bell(s, rate, 0.0f, midiHz(84), 0.35f);
    bell(s, rate, 0.12f, midiHz(88), 0.3f);
    bell(s, rate, 0.24f, midiHz(91), 0.3f);
    return s;
  }
  if (name == "coin") {
    bell(s, rate, 0.0f, midiHz(93), 0.3f);
    bell(s, rate, 0.07f, midiHz(100), 0.3f);
    return s;
  }
  if (name == "notice") {
    // At 240 bpm a beat is 0.25 s, so the second note runs from 0.25 s to 0.75 s and ends inside
    // the 0.8 s clip.
    play(s, rate, 240.0f, {{0.0f, 0.9f, 76}, {1.0f, 2.0f, 83}}, Wave::Square, 0.3f, 0.25f);
    return s;
  }
  // Themes: 60 bpm counts one beat a second.
  if (name == "theme_title")
    return theme(rate, length, 90.0f, {57, 62, 64, 57, 62, 64},
                 {69, 0, 72, 74, 76, 0, 74, 72, 69, 0, 67, 69, 64, 0, 0, 0}, Wave::Triangle, false,
                 21);
  if (name == "theme_overworld")
    return theme(rate, length, 100.0f, {55, 60, 62, 55, 60, 62, 55, 62},
                 {67, 71, 74, 0, 72, 71, 69, 0, 67, 69, 71, 72, 74, 0, 71, 0}, Wave::Triangle,
                 false, 22);
  if (name == "theme_chase")
    return theme(rate, length, 150.0f, {52, 52, 55, 57, 52, 52},
                 {64, 67, 69, 67, 64, 0, 62, 64, 67, 69, 71, 69, 67, 64, 62, 0}, Wave::Square, true,
                 23);
  // The boss chase: the chase's drive, darker and harder, in A minor over a falling bass.
  if (name == "theme_boss")
    return theme(rate, length, 160.0f, {45, 45, 43, 41, 40, 40},
                 {69, 72, 76, 75, 76, 0, 72, 69, 68, 69, 72, 71, 69, 68, 64, 0}, Wave::Square, true,
                 26);
  if (name == "theme_hunt")
    return theme(rate, length, 75.0f, {50, 53, 55, 50, 53},
                 {62, 0, 0, 65, 0, 67, 0, 0, 69, 0, 67, 65, 62, 0, 0, 0}, Wave::Triangle, false,
                 24);
  if (name == "theme_stealth")
    return theme(rate, length, 80.0f, {45, 46, 45, 48},
                 {57, 0, 58, 0, 57, 0, 0, 0, 60, 0, 58, 0, 57, 0, 0, 0}, Wave::Pluck, false, 25);
  // A name without a branch above yields an empty buffer.
  return {};
}

}  // namespace

std::vector<std::string_view> gameSoundNames() {
  std::vector<std::string_view> out;
  for (const ClipSpec& c : kClips)
    out.push_back(c.name);
  return out;
}

float gameSoundLength(std::string_view name) {
  for (const ClipSpec& c : kClips)
    if (c.name == name) return c.length;
  // Zero doubles as the "not one of ours" answer that synthesizeGameSound tests for.
  return 0.0f;
}

int registerGameSounds(ClipLibrary& clips) {
  int n = 0;
  for (const ClipSpec& c : kClips) {
    AudioClipPtr clip = clips.add(std::string(c.name), c.length);
    clip->render = synthesizeGameSound;
    clip->renderAtOnce = true;
    // Counts rows handled, not clips newly added, so a repeated call returns the same number.
    ++n;
  }
  return n;
}

int registerGameSounds(Engine& engine) {
  return registerGameSounds(engine.service<MediaService>().clips());
}

bool synthesizeGameSound(AudioClip& clip, int sampleRate) {
  float length = gameSoundLength(clip.name);
  if (length <= 0.0f || sampleRate <= 0) return false;
  // A clip that already has samples is left as it is, even if sampleRate differs from the rate it
  // was made at. Unknown names and bad rates have been refused by then.
  if (clip.hasSamples()) return true;
  Samples s = make(clip.name, sampleRate, length);
  // Leave headroom: several voices add up in the mixer.
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  // An empty or silent buffer is left alone, which avoids dividing by zero.
  if (peak > 0.0f) {
    // Scales to the measured peak, so gains inside the recipes set only the balance between
    // layers. With a peak of 1.25, an effect is multiplied by 0.64 and a theme by 0.4. The
    // "theme_" prefix alone selects the quieter level.
    float k = (clip.name.starts_with("theme_") ? 0.5f : 0.8f) / peak;
    for (float& v : s)
      v *= k;
  }
  clip.setSamples(s);
  clip.frequency = sampleRate;
  clip.channels = 1;
  return true;
}

}  // namespace drovan
