// Voice files are read from the shipped data folder, which a player can change: decoding any
// bytes must fail with a reason or give a clip whose length matches its samples.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/media/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto clip =
      drovan::decodeWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!clip) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (clip->channels < 1 || clip->frequency <= 0 || clip->sampleCount() > size) std::abort();
  for (size_t i = 0; i < clip->sampleCount(); ++i)
    if (!(clip->sample(i) >= -1.0f && clip->sample(i) <= 1.0f)) std::abort();
  return 0;
}
