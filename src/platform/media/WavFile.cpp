/*
 * Turns the bytes of a RIFF WAVE file into 16-bit clip samples, and reduces a clip to one channel
 * at a limited rate. decodeWav first walks the chunks, noting the format fields and a view of the
 * sample bytes, and converts only once both are found and checked, so the two chunks may come in
 * either order. narrowClip works in place on a clip and relies on nothing from the decoder.
 */
#include "platform/media/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace drovan {

namespace {

// Highest sample rate accepted, samples per second.
constexpr uint32_t kMaxRate = 768000;

// Built byte by byte, so the host's byte order and alignment do not matter; the unsigned char
// casts keep bytes from 0x80 up from sign-extending. The caller makes sure that at + 3 lies inside
// the view.
uint32_t le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::optional<AudioClip> decodeWav(std::string_view b, std::string name, std::string& error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::string_view data;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    uint32_t size = le32(b, at + 4);
    // The loop condition keeps `at` within b.size() after this step, so the subtraction below
    // cannot wrap.
    at += 8;
    // espeak-ng writes 0x7fffffff as the data size when streaming: take what is there.
    if (size > b.size() - at) size = static_cast<uint32_t>(b.size() - at);
    if (id == "fmt " && size >= 16) {
      format = le16(b, at);
      channels = le16(b, at + 2);
      rate = le32(b, at + 4);
      bits = le16(b, at + 14);
      haveFormat = true;
    } else if (id == "data") {
      data = b.substr(at, size);
    }
    // A chunk of odd size is followed by a pad byte that its size leaves out: 5 bytes of body move
    // on by 6.
    at += size + (size & 1u);
  }
  if (!haveFormat || data.empty()) {
    error = haveFormat ? "no samples" : "no format chunk";
    return std::nullopt;
  }
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if ((!pcm && !flt) || (channels != 1 && channels != 2) || rate == 0 || rate > kMaxRate) {
    error = "unsupported sample format";
    return std::nullopt;
  }
  AudioClip clip;
  clip.name = std::move(name);
  clip.channels = channels;
  clip.frequency = static_cast<int>(rate);
  // Bits is 8, 16 or 32 by now, so this is 1, 2 or 4; bytes short of a whole sample at the end are
  // dropped.
  const size_t bytesPer = bits / 8u;
  const size_t count = data.size() / bytesPer;
  clip.pcm.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t p = i * bytesPer;
    float v = 0.0f;
    if (bits == 16) {  // kept as it is
      clip.pcm[i] = static_cast<int16_t>(le16(data, p));
      continue;
    }
    if (flt) {
      const uint32_t u = le32(data, p);
      std::memcpy(&v, &u, sizeof v);
      // Any bits may be stored: what is played stays within -1..1 (NaN plays as silence).
      v = v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    } else if (bits == 8) {
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
      v = (static_cast<float>(static_cast<unsigned char>(data[p])) - 128.0f) / 128.0f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(le32(data, p))) / 2147483648.0f;
    }
    clip.pcm[i] = AudioClip::toPcm(v);
  }
  clip.length = static_cast<float>(count / channels) / static_cast<float>(rate);
  return clip;
}

void narrowClip(AudioClip& clip, int maxRate) {
  const int ch = std::max(1, clip.channels);
  const size_t frames = clip.sampleCount() / static_cast<size_t>(ch);
  if (frames == 0 || clip.frequency <= 0 || maxRate <= 0) return;
  const int rate = std::min(clip.frequency, maxRate);
  // A mono clip within the limit stays untouched; a stereo one goes on with a step of 1 and is
  // only mixed.
  if (ch == 1 && rate == clip.frequency) return;
  auto mono = [&](size_t f) {
    float sum = 0.0f;
    for (int c = 0; c < ch; ++c)
      sum += clip.sample(f * static_cast<size_t>(ch) + static_cast<size_t>(c));
    return sum / static_cast<float>(ch);
  };
  // Source frames per output frame: 44100 down to 22050 gives 2.
  const double step = static_cast<double>(clip.frequency) / rate;
  const auto out = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
  std::vector<int16_t> pcm(out);
  for (size_t i = 0; i < out; ++i) {
    const double at = static_cast<double>(i) * step;
    // Both neighbours stop at the last frame, so the end blends into itself.
    const auto i0 = std::min(frames - 1, static_cast<size_t>(at));
    const size_t i1 = std::min(frames - 1, i0 + 1);
    const auto t = static_cast<float>(at - static_cast<double>(i0));
    pcm[i] = AudioClip::toPcm(mono(i0) + (mono(i1) - mono(i0)) * t);
  }
  // Replaced only now, because mono() reads the old samples through the clip.
  clip.pcm = std::move(pcm);
  clip.channels = 1;
  clip.frequency = rate;
}

}  // namespace drovan
