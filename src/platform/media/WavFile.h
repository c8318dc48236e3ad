#pragma once
// WavFile: decodes a RIFF WAVE file of 8-, 16- or 32-bit integer PCM or 32-bit float samples,
// mono or stereo, into an AudioClip's samples. Anything else is refused with a reason.

#include <optional>
#include <string>
#include <string_view>

#include "platform/media/AudioClip.h"

namespace drovan {

/// The decoded clip (named `name`, its length from its frames), or nullopt with `error` set.
std::optional<AudioClip> decodeWav(std::string_view bytes, std::string name, std::string& error);

}  // namespace drovan
