#include "platform/media/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaService.h"

#ifdef DROVAN_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace drovan {

// The environment variable wins if it names a regular file; otherwise the first path found in the
// list is used, or an empty string when there is none. The error_code overload keeps a failed file
// check from throwing.
std::string MusicSynth::findSoundFont() {
  if (const char* env = std::getenv("DROVAN_SOUNDFONT"); env && *env) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(env, ec)) return env;
  }
  for (const char* path :
       {"/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/FluidR3Mono_GM.sf3", "/usr/share/sounds/sf3/default-GM.sf3",
        "/usr/share/sounds/sf2/default-GM.sf2"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

bool MusicSynth::available() {
#ifdef DROVAN_HAVE_FLUIDSYNTH
  return true;
#else
  return false;
#endif
}

#ifdef DROVAN_HAVE_FLUIDSYNTH
namespace {

struct Event {
  double time;  // seconds
  int channel;
  int key;
  int velocity;  // 0: note off
};

struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

}  // namespace
#endif

#ifdef DROVAN_HAVE_FLUIDSYNTH
struct MusicSynth::State {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
  int sampleRate = 0;
  // Frames written since the synthesiser was made: it renders in blocks of its own, and a tune
  // must start on a block's edge to sound as from a fresh one.
  uint64_t written = 0;
};
#else
struct MusicSynth::State {};
#endif

MusicSynth::MusicSynth(std::string soundFont) : soundFont_(std::move(soundFont)) {}
MusicSynth::~MusicSynth() = default;

int MusicSynth::fontReads() const {
  std::lock_guard lock(mutex_);
  return fontReads_;
}

bool MusicSynth::render(const MusicScore& score, const std::string& soundFont, int sampleRate,
                        AudioClip& out, std::string& error) {
  MusicSynth synth(soundFont);
  return synth.play(score, sampleRate, out, error);
}

bool MusicSynth::play(const MusicScore& score, int sampleRate, AudioClip& out, std::string& error) {
#ifndef DROVAN_HAVE_FLUIDSYNTH
  (void)score;
  (void)sampleRate;
  (void)out;
  error = "this build has no music synthesiser";
  return false;
#else
  std::lock_guard lock(mutex_);
  if (soundFont_.empty()) {
    error = "no General MIDI sound font found";
    return false;
  }
  sampleRate = std::max(8000, sampleRate);
  if (!state_ || state_->sampleRate != sampleRate) {
    // The library's own messages would go to the terminal; ours go to the log.
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    auto state = std::make_unique<State>();
    state->settings.reset(new_fluid_settings());
    if (!state->settings) {
      error = "the synthesiser could not start";
      return false;
    }
    fluid_settings_setnum(state->settings.get(), "synth.sample-rate",
                          static_cast<double>(sampleRate));
    fluid_settings_setnum(state->settings.get(), "synth.gain", 0.5);
    fluid_settings_setint(state->settings.get(), "synth.chorus.active", 0);
    // Only the instruments a tune plays are held in memory (a General MIDI font unpacks to
    // well over a hundred megabytes).
    fluid_settings_setint(state->settings.get(), "synth.dynamic-sample-loading", 1);
    state->synth.reset(new_fluid_synth(state->settings.get()));
    if (!state->synth) {
      error = "the synthesiser could not start";
      return false;
    }
    ++fontReads_;
    if (fluid_synth_sfload(state->synth.get(), soundFont_.c_str(), 1) == FLUID_FAILED) {
      error = "cannot read the sound font " + soundFont_;
      return false;
    }
    state->sampleRate = sampleRate;
    state_ = std::move(state);
  }
  fluid_synth_t* synth = state_->synth.get();
  // Every tune starts from a quiet synthesiser: no notes, programs, pans or reverb left over,
  // and on the edge of one of its blocks (what the last tune left in the block is dropped).
  fluid_synth_system_reset(synth);
  constexpr uint64_t kSynthBlock = 64;
  if (const uint64_t rest = (kSynthBlock - state_->written % kSynthBlock) % kSynthBlock) {
    float drop[2][kSynthBlock];
    fluid_synth_write_float(synth, static_cast<int>(rest), drop[0], 0, 1, drop[1], 0, 1);
    state_->written += rest;
  }

  const double beat = score.beatSeconds();
  const double length = score.lengthSeconds();
  std::vector<Event> events;
  int melodic = 0;
  for (const MusicPart& part : score.parts) {
    int channel = 9;
    if (!part.percussion) {
      channel = melodic < 9 ? melodic : melodic + 1;  // channel 9 is the drum kit
      ++melodic;
      if (channel > 15) continue;
      fluid_synth_program_change(synth, channel, std::clamp(part.program, 0, 127));
    }
    int pan = static_cast<int>(std::lround((std::clamp(part.pan, -1.0f, 1.0f) + 1.0f) * 63.5f));
    fluid_synth_cc(synth, channel, 10, std::clamp(pan, 0, 127));
    for (const MusicNote& n : part.notes) {
      double on = n.start * beat;
      double off = (n.start + n.length) * beat - 0.01;
      if (on >= length) continue;
      events.push_back({on, channel, n.key, std::clamp(n.velocity, 1, 127)});
      events.push_back({std::max(on + 0.01, std::min(off, length)), channel, n.key, 0});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });

  const double tail = 2.5;  // reverb and release after the last note
  const size_t frames = static_cast<size_t>(std::ceil(length * sampleRate));
  const size_t tailFrames = static_cast<size_t>(std::ceil(tail * sampleRate));
  // The tune goes straight into 16-bit samples; only its opening (which the tail past the end
  // rings over when it loops) and the tail itself are kept as floats until they are added.
  const size_t head = std::min(tailFrames, frames);
  std::vector<float> headLeft(head), headRight(head), tailLeft(tailFrames), tailRight(tailFrames);
  out.pcm.assign(frames * 2, 0);
  float blockLeft[64], blockRight[64];
  size_t done = 0;
  size_t next = 0;
  constexpr size_t kBlock = 64;
  const size_t total = frames + tailFrames;
  while (done < total) {
    if ((done & 4095) == 0 && out.cancelled()) {
      fluid_synth_system_reset(synth);
      out.pcm.clear();
      out.pcm.shrink_to_fit();
      error = "cancelled";
      return false;
    }
    double now = static_cast<double>(done) / sampleRate;
    while (next < events.size() && events[next].time <= now) {
      const Event& e = events[next++];
      if (e.velocity > 0)
        fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth, e.channel, e.key);
    }
    size_t n = std::min(kBlock, total - done);
    fluid_synth_write_float(synth, static_cast<int>(n), blockLeft, 0, 1, blockRight, 0, 1);
    for (size_t i = 0; i < n; ++i) {
      const size_t f = done + i;
      if (f < head) {
        headLeft[f] = blockLeft[i];
        headRight[f] = blockRight[i];
      } else if (f < frames) {
        out.pcm[2 * f] = AudioClip::toPcm(blockLeft[i]);
        out.pcm[2 * f + 1] = AudioClip::toPcm(blockRight[i]);
      } else {
        tailLeft[f - frames] = blockLeft[i];
        tailRight[f - frames] = blockRight[i];
      }
    }
    done += n;
    state_->written += n;
  }
  // The instruments go back to the defaults, so their samples leave memory until played again.
  fluid_synth_system_reset(synth);

  // Looping: what rings past the end sounds again over the start.
  for (size_t i = 0; i < head; ++i) {
    out.pcm[2 * i] = AudioClip::toPcm(headLeft[i] + tailLeft[i]);
    out.pcm[2 * i + 1] = AudioClip::toPcm(headRight[i] + tailRight[i]);
  }
  out.frequency = sampleRate;
  out.channels = 2;
  out.length = static_cast<float>(length);
  return true;
#endif
}

const std::string& MusicLibrary::soundFont() {
  if (!looked_) {
    soundFont_ = MusicSynth::findSoundFont();
    // Set even when nothing was found, so a failed search is not repeated for each score.
    looked_ = true;
  }
  return soundFont_;
}

std::shared_ptr<MusicSynth> MusicLibrary::synth() {
  if (!synth_) synth_ = std::make_shared<MusicSynth>(soundFont());
  return synth_;
}

void MusicLibrary::noticeSilence(const std::string& why) {
  // One log line per library, however many scores are registered.
  if (noticed_) return;
  engine_.log().info("The music stays silent: " + why);
  noticed_ = true;
}

AudioClipPtr registerScore(Engine& engine, MusicScore score) {
  AudioClipPtr clip = engine.service<MediaService>().clips().add(score.name, score.lengthSeconds());
  MusicLibrary& library = engine.service<MusicLibrary>();
  const std::string& font = library.soundFont();
  if (!MusicSynth::available() || font.empty()) {
    library.noticeSilence(MusicSynth::available() ? "no General MIDI sound font found"
                                                  : "this build has no music synthesiser");
    return clip;
  }
  auto shared = std::make_shared<const MusicScore>(std::move(score));
  clip->render = [shared, synth = library.synth()](AudioClip& c, int sampleRate) {
    std::string error;
    return synth->play(*shared, sampleRate, c, error);
  };
  return clip;
}

}  // namespace drovan
