/*
 * Renders scores to stereo samples through FluidSynth and registers them as clips that carry their
 * own render function. registerScore takes the sound font from MusicLibrary; if the font or the
 * synthesiser is missing, the clip is returned with its length but without a render function.
 * MusicSynth::render turns notes into time-sorted on and off events, plays them block by block
 * into memory, and folds the ringing tail back over the start so that the clip can loop.
 */
#include "platform/media/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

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

bool MusicSynth::render(const MusicScore& score, const std::string& soundFont, int sampleRate,
                        AudioClip& out, std::string& error) {
#ifndef DROVAN_HAVE_FLUIDSYNTH
  (void)score;
  (void)soundFont;
  (void)sampleRate;
  (void)out;
  error = "this build has no music synthesiser";
  return false;
#else
  if (soundFont.empty()) {
    error = "no General MIDI sound font found";
    return false;
  }
  // The rate may be raised here, so the rate of the result is the one in out.frequency, not the
  // one asked for.
  sampleRate = std::max(8000, sampleRate);
  // The library's own messages would go to the terminal; ours go to the log.
  fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  if (!settings) {
    error = "the synthesiser could not start";
    return false;
  }
  fluid_settings_setnum(settings.get(), "synth.sample-rate", static_cast<double>(sampleRate));
  fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
  // Declared after settings and therefore destroyed first, as the synth uses the settings for as
  // long as it lives.
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth) {
    error = "the synthesiser could not start";
    return false;
  }
  if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
    error = "cannot read the sound font " + soundFont;
    return false;
  }

  const double beat = score.beatSeconds();
  const double length = score.lengthSeconds();
  std::vector<Event> events;
  int melodic = 0;
  for (const MusicPart& part : score.parts) {
    int channel = 9;
    if (!part.percussion) {
      // Melodic parts 0 to 8 take channels 0 to 8, and part 9 takes channel 10. The sixteenth
      // would need channel 16 and is skipped, while percussion parts after it still play, all
      // sharing channel 9.
      channel = melodic < 9 ? melodic : melodic + 1;  // channel 9 is the drum kit
      ++melodic;
      if (channel > 15) continue;
      fluid_synth_program_change(synth.get(), channel, std::clamp(part.program, 0, 127));
    }
    // Maps -1 to 0, 0 to 64 and 1 to 127 for controller 10, the MIDI pan.
    int pan = static_cast<int>(std::lround((std::clamp(part.pan, -1.0f, 1.0f) + 1.0f) * 63.5f));
    fluid_synth_cc(synth.get(), channel, 10, std::clamp(pan, 0, 127));
    for (const MusicNote& n : part.notes) {
      double on = n.start * beat;
      // Ends 10 ms early so that a repeated key is released before it is struck again: at 120
      // beats per minute a one-beat note from 0 ends at 0.49 s, ahead of the next at 0.5 s.
      double off = (n.start + n.length) * beat - 0.01;
      if (on >= length) continue;
      events.push_back({on, channel, n.key, std::clamp(n.velocity, 1, 127)});
      // Held notes are cut at the score's end, but each lasts at least 10 ms so that its off event
      // follows its on event.
      events.push_back({std::max(on + 0.01, std::min(off, length)), channel, n.key, 0});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });

  const double tail = 2.5;  // reverb and release after the last note
  const size_t frames = static_cast<size_t>(std::ceil(length * sampleRate));
  const size_t tailFrames = static_cast<size_t>(std::ceil(tail * sampleRate));
  std::vector<float> left(frames + tailFrames), right(frames + tailFrames);
  size_t done = 0;
  size_t next = 0;
  constexpr size_t kBlock = 64;
  while (done < left.size()) {
    double now = static_cast<double>(done) / sampleRate;
    // Events take effect at block starts only, so a note can sound up to 64 frames late, about 1.5
    // ms at 44100 Hz. Larger blocks would loosen the timing.
    while (next < events.size() && events[next].time <= now) {
      const Event& e = events[next++];
      if (e.velocity > 0)
        fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth.get(), e.channel, e.key);
    }
    size_t n = std::min(kBlock, left.size() - done);
    fluid_synth_write_float(synth.get(), static_cast<int>(n), left.data() + done, 0, 1,
                            right.data() + done, 0, 1);
    done += n;
  }

  // Looping: what rings past the end sounds again over the start.
  for (size_t i = 0; i < tailFrames && i < frames; ++i) {
    // Frames past the end map to the same offset from the start. A score shorter than the tail
    // folds only as much as it has frames: 1 s of score takes 1 s of the 2.5 s.
    left[i] += left[frames + i];
    right[i] += right[frames + i];
  }
  out.frequency = sampleRate;
  out.channels = 2;
  out.samples.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // Samples are interleaved left, right. The clamp matters because the folded tail adds to what
    // already sounds at the start.
    out.samples[2 * i] = std::clamp(left[i], -1.0f, 1.0f);
    out.samples[2 * i + 1] = std::clamp(right[i], -1.0f, 1.0f);
  }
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

void MusicLibrary::noticeSilence(const std::string& why) {
  // One log line per library, however many scores are registered.
  if (noticed_) return;
  engine_.log().info("The music stays silent: " + why);
  noticed_ = true;
}

AudioClipPtr registerScore(Engine& engine, MusicScore score) {
  // Must come before the score is moved from below, since it reads the name and the length.
  AudioClipPtr clip = engine.service<MediaService>().clips().add(score.name, score.lengthSeconds());
  MusicLibrary& library = engine.service<MusicLibrary>();
  std::string font = library.soundFont();
  if (!MusicSynth::available() || font.empty()) {
    library.noticeSilence(MusicSynth::available() ? "no General MIDI sound font found"
                                                  : "this build has no music synthesiser");
    return clip;
  }
  auto shared = std::make_shared<const MusicScore>(std::move(score));
  // Captures the font by value and the score by shared pointer, so the function stays valid after
  // this call and its copies share one score.
  clip->render = [shared, font](AudioClip& c, int sampleRate) {
    std::string error;
    return MusicSynth::render(*shared, font, sampleRate, c, error);
  };
  return clip;
}

}  // namespace drovan
