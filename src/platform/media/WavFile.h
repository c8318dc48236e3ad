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

/// Makes `clip` mono (the channels averaged) at no more than `maxRate` samples per second
/// (linearly resampled when above), its length kept: speech needs no more, at a quarter of the
/// memory of a CD-quality stereo file.
void narrowClip(AudioClip& clip, int maxRate);

}  // namespace drovan
