#include "frontend/VoiceLines.h"

#include <filesystem>

#include "frontend/DialogueLibrary.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"
#include "platform/media/WavFile.h"
#include "platform/persist/FileSystem.h"

namespace drovan {

// A language outside the name table falls back to the first one, so the index never runs past the
// array.
std::string voiceClipName(Lang language, int line) {
  const auto i = static_cast<size_t>(language);
  const std::string_view lang = i < std::size(DialogueLibrary::kNames) ? DialogueLibrary::kNames[i]
                                                                       : DialogueLibrary::kNames[0];
  return "voice/" + std::string(lang) + "/" + std::to_string(line);
}

AudioClipPtr voiceClip(Engine& engine, Lang language, int line) {
  AudioClipPtr clip = engine.service<MediaService>().clips().find(voiceClipName(language, line));
  return clip && clip->hasSamples() ? clip : nullptr;
}

namespace {
// Speech is held mono at this rate, whatever the file holds.
constexpr int kVoiceRate = 22050;
}  // namespace

int loadVoiceLines(Engine& engine) {
  int loaded = 0;
  const std::string& root = engine.assetPath();
  DialogueLibrary& library = engine.service<DialogueLibrary>();
  ClipLibrary& clips = engine.service<MediaService>().clips();
  for (size_t l = 0; l < std::size(DialogueLibrary::kNames) && !root.empty(); ++l) {
    const auto language = static_cast<Lang>(l);
    const int lines = library.script(language)->size();
    const std::filesystem::path folder =
        std::filesystem::path(root) / "voices" / DialogueLibrary::kNames[l];
    if (!engine.files().exists(folder)) continue;
    for (int n = 0; n < lines; ++n) {
      std::string bytes, error;
      const std::filesystem::path file = folder / (std::to_string(n) + ".wav");
      if (!engine.files().exists(file) || !engine.files().readFile(file, bytes)) continue;
      const std::string name = voiceClipName(language, n);
      auto decoded = decodeWav(bytes, name, error);
      if (!decoded) {
        engine.log().warning("voice " + file.string() + ": " + error);
        continue;
      }
      narrowClip(*decoded, kVoiceRate);
      AudioClipPtr clip = clips.add(name, decoded->length);
      *clip = std::move(*decoded);
      ++loaded;
    }
  }
  if (loaded == 0)
    engine.log().info("no voice files (espeak-ng not found at build time?): subtitles only");
  return loaded;
}

}  // namespace drovan
