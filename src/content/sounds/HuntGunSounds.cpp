/*
 * Synthesises the gunshots and the small mechanical noises of handling a gun as mono clips. Two
 * tables hold the names and lengths; registration walks both and gives each clip synthesize as its
 * render function. That function looks the clip up again by name, builds a shot from its Shot
 * parameters or a handling sound from its own branch, and levels the peak. Each noise source is
 * seeded from the full name, so a clip is the same on every run at a given rate.
 */
#include "content/sounds/HuntGunSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/sounds/SoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/MediaService.h"

namespace drovan {

namespace {

using namespace synth;

// A shot: the sharp crack of the powder, the body of the blast (low-passed noise), the thump in
// the chest, and the echo rolling back from the land.
struct Shot {
  /// Brightness of the blast, Hz of its low-pass.
  float body;
  /// Decay of the blast, seconds.
  float bodyDecay;
  /// Pitch of the thump, Hz.
  float thump;
  /// Loudness of the crack against the body.
  float crack;
  /// Loudness and delay of the echo.
  float echo;
  // Seconds from the shot. kShots fills the six fields by position, so their order must stay.
  float echoDelay;
};

struct GunSound {
  std::string_view name;
  float length;
  Shot shot;
};

constexpr GunSound kShots[] = {
    {"hunt_shot_rumlow", 0.8f, {2600, 0.16f, 75, 0.5f, 0.25f, 0.22f}},
    {"hunt_shot_oldReliable", 0.7f, {3400, 0.10f, 90, 0.7f, 0.2f, 0.2f}},
    {"hunt_shot_rumlowSnow", 0.8f, {2900, 0.15f, 80, 0.55f, 0.25f, 0.22f}},
    {"hunt_shot_goldilocks", 0.8f, {2300, 0.18f, 70, 0.45f, 0.3f, 0.24f}},
    {"hunt_shot_holySmokes", 1.1f, {1500, 0.26f, 55, 0.4f, 0.35f, 0.3f}},
    {"hunt_shot_mcgrudersRifle", 1.3f, {3800, 0.14f, 60, 0.8f, 0.4f, 0.35f}},
    {"hunt_shot_snowEagle", 1.4f, {4500, 0.12f, 58, 0.9f, 0.45f, 0.4f}},
    {"hunt_shot_coltonsShotgun", 1.2f, {1200, 0.28f, 48, 0.35f, 0.35f, 0.3f}},
    {"hunt_shot_sawedOff", 0.9f, {1000, 0.22f, 45, 0.3f, 0.2f, 0.2f}},
    {"hunt_shot_teresa", 1.2f, {1400, 0.26f, 52, 0.4f, 0.35f, 0.3f}},
};

struct Handling {
  std::string_view name;
  float length;
};
constexpr Handling kHandling[] = {
    {"gun_dry", 0.12f}, {"gun_tick", 0.06f},    {"gun_wheel", 0.55f},
    {"gun_load", 0.1f}, {"gun_nothing", 0.25f},
};

// The 32-bit FNV-1a hash. The cast to uint8_t makes the result the same whether char is signed or
// not.
uint32_t seedOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name)
    h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// All layers draw from one noise source in turn, two values a sample and a third once the echo has
// begun, so adding or moving a draw changes the noise of the whole shot.
Samples shot(const Shot& p, int rate, float length, uint32_t seed) {
  const float fr = static_cast<float>(rate);
  Samples s(static_cast<size_t>(length * fr));
  Noise n(seed);
  LowPass lp(p.body, fr);
  // The echo is much duller than the blast: a body of 2600 Hz gives an echo cut at 780 Hz.
  LowPass echoLp(p.body * 0.3f, fr);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / fr;
    const float crack = n.next() * env(t, 0.0008f, 0.02f) * p.crack;
    const float blast = lp(n.next()) * env(t, 0.002f, p.bodyDecay) * 2.5f;
    const float thump = std::sin(kTwoPi * p.thump * t) * env(t, 0.002f, 0.09f) * 0.7f;
    float echo = 0.0f;
    // Counting time from the delay makes the echo swell from zero over 30 ms instead of starting
    // with a second crack.
    if (t > p.echoDelay) echo = echoLp(n.next()) * env(t - p.echoDelay, 0.03f, 0.25f) * p.echo * 3;
    s[i] = crack + 0.6f * blast + thump + echo;
  }
  return s;
}

// Metal on metal: a short ring at `freq` over a click of noise.
void clack(Samples& s, int rate, float start, float freq, float gain, Noise& n) {
  // Adds to what is already in the buffer, so rings may overlap, and runs to the buffer's end; a
  // start beyond it adds nothing.
  const float fr = static_cast<float>(rate);
  for (size_t i = static_cast<size_t>(start * fr); i < s.size(); ++i) {
    const float t = static_cast<float>(i) / fr - start;
    s[i] += gain * (0.6f * std::sin(kTwoPi * freq * t) * env(t, 0.0005f, 0.02f) +
                    0.4f * n.next() * env(t, 0.0003f, 0.004f));
  }
}

// A name without a branch leaves the buffer silent.
Samples handling(std::string_view name, int rate, float length) {
  Samples s(static_cast<size_t>(length * static_cast<float>(rate)));
  Noise n(seedOf(name));
  if (name == "gun_dry") {
    clack(s, rate, 0.0f, 2200.0f, 1.0f, n);
  } else if (name == "gun_tick") {
    clack(s, rate, 0.0f, 3200.0f, 0.6f, n);
  } else if (name == "gun_wheel") {
    // The cylinder ratchets round, slowing, then the shells tinkle out.
    float t = 0.0f;
    // The gaps grow from 25 ms by 6 ms a click, up to 73 ms after the ninth, so t leaves the loop
    // at about 0.441 s, where the shells begin.
    for (int i = 0; i < 9; ++i) {
      clack(s, rate, t, 2600.0f, 0.5f, n);
      t += 0.025f + 0.006f * static_cast<float>(i);
    }
    for (int i = 0; i < 4; ++i)
      clack(s, rate, t + 0.05f * static_cast<float>(i), 4200.0f + 300.0f * static_cast<float>(i),
            0.35f, n);
  } else if (name == "gun_load") {
    clack(s, rate, 0.0f, 1500.0f, 0.7f, n);
    clack(s, rate, 0.04f, 2400.0f, 0.5f, n);
  } else if (name == "gun_nothing") {
    const float fr = static_cast<float>(rate);
    LowPass lp(400.0f, fr);
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / fr;
      s[i] = (0.7f * std::sin(kTwoPi * 120.0f * t) + lp(n.next()) * 2.0f) * env(t, 0.002f, 0.05f);
    }
  }
  return s;
}

// Gives 0 for a name in neither table, which makes synthesize refuse the clip.
float lengthOf(std::string_view name) {
  for (const GunSound& g : kShots)
    if (g.name == name) return g.length;
  for (const Handling& h : kHandling)
    if (h.name == name) return h.length;
  return 0.0f;
}

bool synthesize(AudioClip& clip, int sampleRate) {
  const float length = lengthOf(clip.name);
  if (length <= 0.0f || sampleRate <= 0) return false;
  if (clip.hasSamples()) return true;
  Samples s;
  for (const GunSound& g : kShots)
    if (g.name == clip.name) s = shot(g.shot, sampleRate, length, seedOf(g.name));
  // Still being empty is the sign that no shot matched, so the name belongs to the handling table.
  if (s.empty()) s = handling(clip.name, sampleRate, length);
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  // Every clip ends at the same peak of 0.85, so the gains in Shot set the balance between layers,
  // not how loud one gun is against another.
  if (peak > 0.0f)
    for (float& v : s)
      v *= 0.85f / peak;
  clip.setSamples(s);
  clip.frequency = sampleRate;
  clip.channels = 1;
  return true;
}

}  // namespace

int registerHuntGunSounds(Engine& engine) {
  ClipLibrary& clips = engine.service<MediaService>().clips();
  int n = 0;
  for (std::string_view name : huntGunSoundNames()) {
    // Rendering asks lengthOf again, so the registered and the synthesised length agree.
    AudioClipPtr clip = clips.add(std::string(name), lengthOf(name));
    clip->render = synthesize;
    clip->renderAtOnce = true;
    ++n;
  }
  return n;
}

std::vector<std::string_view> huntGunSoundNames() {
  std::vector<std::string_view> out;
  for (const GunSound& g : kShots)
    out.push_back(g.name);
  for (const Handling& h : kHandling)
    out.push_back(h.name);
  return out;
}

// The gun's name is not checked against kShots.
std::string huntShotSound(std::string_view gunName) {
  return "hunt_shot_" + std::string(gunName);
}

}  // namespace drovan
