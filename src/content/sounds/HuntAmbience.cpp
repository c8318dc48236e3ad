#include "content/sounds/HuntAmbience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/sounds/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

using namespace synth;

// What one loop is made of: a bed of band-passed noise (wind, water, a hum) that swells, and
// calls scattered over it (a cricket's chirp, a bird's phrase, a frog's croak, a drip).
struct Loop {
  const char* name;
  float length;
  float bedLo, bedHi;  // the bed's band, Hz
  float bed;           // its loudness
  float swellHz;       // slow swells of the bed per second (a whole number per loop)
  float swellDepth;    // 0 steady .. 1 dying away between swells
  float hum;           // a low drone under the bed (caves), Hz (0 none)
  enum Call { None, Chirp, Phrase, Croak, Drip, Wave } call = None;
  float callsPerSecond = 0.0f;
  float callHz = 0.0f;  // the calls' pitch
  float callLoud = 0.0f;
};

constexpr Loop kLoops[] = {
    {"ambience_prairie", 8.0f, 150, 900, 0.35f, 0.25f, 0.5f, 0, Loop::Chirp, 3.0f, 4200, 0.12f},
    {"ambience_desert", 8.0f, 300, 2200, 0.3f, 0.5f, 0.6f, 0, Loop::Chirp, 12.0f, 6500, 0.08f},
    {"ambience_meadow", 8.0f, 600, 5000, 0.25f, 0.25f, 0.1f, 0, Loop::Phrase, 0.8f, 3000, 0.2f},
    {"ambience_woods", 8.0f, 120, 600, 0.2f, 0.25f, 0.5f, 0, Loop::Phrase, 1.2f, 2400, 0.25f},
    {"ambience_bog", 8.0f, 200, 1200, 0.15f, 0.25f, 0.2f, 0, Loop::Croak, 2.5f, 140, 0.35f},
    {"ambience_coast", 8.0f, 200, 3000, 0.6f, 0.5f, 0.9f, 0, Loop::Wave, 0.0f, 0, 0.0f},
    {"ambience_river", 8.0f, 500, 6000, 0.45f, 0.5f, 0.15f, 0, Loop::Drip, 6.0f, 1400, 0.06f},
    {"ambience_mountain", 8.0f, 90, 500, 0.5f, 0.25f, 0.6f, 0, Loop::Phrase, 0.25f, 1800, 0.12f},
    {"ambience_snow", 8.0f, 250, 1800, 0.55f, 0.375f, 0.7f, 0, Loop::None, 0.0f, 0, 0.0f},
    {"ambience_peaks", 8.0f, 400, 2800, 0.6f, 0.5f, 0.8f, 0, Loop::None, 0.0f, 0, 0.0f},
    {"ambience_cave", 8.0f, 60, 300, 0.2f, 0.125f, 0.3f, 55, Loop::Drip, 0.9f, 2200, 0.3f},
};

// One call at sample offset `at`: a cricket's chirp (three quick pulses), a bird's phrase (a few
// gliding notes), a frog's croak (a pulsed low tone), a drip (a falling blip).
void addCall(Samples& s, int rate, const Loop& l, size_t at, Noise& n) {
  const float r = static_cast<float>(rate);
  const float pitch = l.callHz * (0.85f + 0.3f * (n.next() * 0.5f + 0.5f));
  auto put = [&](float t, float v) {
    const size_t i = at + static_cast<size_t>(t * r);
    if (i < s.size()) s[i] += v * l.callLoud;
  };
  switch (l.call) {
    case Loop::Chirp:
      for (int p = 0; p < 3; ++p)
        for (float t = 0; t < 0.018f; t += 1.0f / r)
          put(static_cast<float>(p) * 0.03f + t,
              std::sin(kTwoPi * pitch * t) * std::sin(Mathf::PI * t / 0.018f));
      break;
    case Loop::Phrase: {
      const int notes = 2 + static_cast<int>((n.next() * 0.5f + 0.5f) * 4.0f);
      float start = 0.0f;
      float f = pitch;
      for (int k = 0; k < notes; ++k) {
        const float len = 0.06f + 0.08f * (n.next() * 0.5f + 0.5f);
        const float to = f * (0.8f + 0.5f * (n.next() * 0.5f + 0.5f));
        float phase = 0.0f;
        for (float t = 0; t < len; t += 1.0f / r) {
          const float u = t / len;
          phase += kTwoPi * (f + (to - f) * u) / r;
          put(start + t, std::sin(phase) * std::sin(Mathf::PI * u));
        }
        start += len + 0.03f;
        f = to;
      }
      break;
    }
    case Loop::Croak:
      for (float t = 0; t < 0.35f; t += 1.0f / r) {
        const float pulse = std::max(0.0f, std::sin(kTwoPi * 28.0f * t));
        float v = 0.0f;
        for (int h = 1; h < 6; ++h)
          v += std::sin(kTwoPi * pitch * static_cast<float>(h) * t) / static_cast<float>(h);
        put(t, v * pulse * std::sin(Mathf::PI * t / 0.35f));
      }
      break;
    case Loop::Drip: {
      float phase = 0.0f;
      for (float t = 0; t < 0.08f; t += 1.0f / r) {
        phase += kTwoPi * pitch * (1.0f + 1.5f * std::exp(-t / 0.01f)) / r;
        put(t, std::sin(phase) * std::exp(-t / 0.02f));
      }
      break;
    }
    case Loop::Wave:
    case Loop::None:
      break;
  }
}

Samples make(const Loop& l, int rate) {
  // Made half a second longer: the last half second is cross-faded into the first.
  const float length = l.length + 0.5f;
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  const float r = static_cast<float>(rate);
  Noise n(static_cast<uint32_t>(std::string_view(l.name).size()) * 2654435761u + 17u);
  LowPass lo(l.bedLo, r), hi(l.bedHi, r);
  float humPhase = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / r;
    const float band = hi(n.next()) - lo(hi.y);
    float swell = 1.0f - l.swellDepth * (0.5f + 0.5f * std::sin(kTwoPi * l.swellHz * t));
    // Surf: each wave breaks and draws back.
    if (l.call == Loop::Wave) {
      const float u = std::fmod(t * l.swellHz, 1.0f);
      swell = 0.15f + (u < 0.2f ? u / 0.2f : std::exp(-(u - 0.2f) * 4.0f));
    }
    float v = band * swell * l.bed * 3.0f;
    if (l.hum > 0.0f) {
      humPhase += kTwoPi * l.hum * (1.0f + 0.01f * std::sin(kTwoPi * 0.25f * t)) / r;
      v += 0.25f * (std::sin(humPhase) + 0.4f * std::sin(2.0f * humPhase));
    }
    s[i] = v;
  }
  if (l.callsPerSecond > 0.0f) {
    const int calls = static_cast<int>(l.callsPerSecond * l.length);
    for (int k = 0; k < calls; ++k) {
      const float at = (n.next() * 0.5f + 0.5f) * (l.length - 0.4f);
      addCall(s, rate, l, static_cast<size_t>(at * r), n);
    }
  }
  const size_t fade = std::min(s.size() / 2, static_cast<size_t>(rate / 2));
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    s[i] = s[i] * w + s[s.size() - fade + i] * (1.0f - w);
  }
  s.resize(s.size() - fade);
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  if (peak > 0.0f)
    for (float& v : s)
      v *= 0.6f / peak;
  return s;
}

const Loop* find(std::string_view name) {
  for (const Loop& l : kLoops)
    if (name == l.name) return &l;
  return nullptr;
}

bool synthesize(AudioClip& clip, int sampleRate) {
  const Loop* l = find(clip.name);
  if (!l || sampleRate <= 0) return false;
  if (clip.hasSamples()) return true;
  clip.setSamples(make(*l, sampleRate));
  clip.frequency = sampleRate;
  clip.channels = 1;
  return true;
}

}  // namespace

int registerHuntAmbience(Engine& engine) {
  ClipLibrary& clips = engine.service<MediaService>().clips();
  int n = 0;
  for (const Loop& l : kLoops) {
    AudioClipPtr clip = clips.add(l.name, l.length);
    clip->render = synthesize;
    clip->renderAtOnce = true;
    ++n;
  }
  return n;
}

std::vector<std::string_view> huntAmbienceNames() {
  std::vector<std::string_view> out;
  for (const Loop& l : kLoops)
    out.push_back(l.name);
  return out;
}

}  // namespace drovan
