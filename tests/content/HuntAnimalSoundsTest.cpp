// The hunting animals' synthesised sounds: every one is registered headless with its length
// and renders an audible, unclipped sound of that length; the controller's animal slots name
// registered sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ClipRenderCheck.h"
#include "content/sounds/HuntAnimalSounds.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {
namespace {

TEST(HuntAnimalSounds, EverySoundRendersAnAudibleClipOfItsLength) {
  Engine engine;
  const int n = registerHuntAnimalSounds(engine);
  EXPECT_EQ(static_cast<size_t>(n), huntAnimalSoundNames().size());
  ClipLibrary& clips = engine.service<MediaService>().clips();
  for (std::string_view name : huntAnimalSoundNames()) {
    SCOPED_TRACE(std::string(name));
    AudioClipPtr c = clips.find(name);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->hasSamples());  // nothing made until a sound output asks
    test::expectAudibleRender(*c, 0.02f);
  }
  // Each kind has its cry, its battle cry and its grunt.
  for (const char* kind :
       {"bear", "bison", "deer", "frog", "lamb", "moose", "rabbit", "turkey", "wolf"})
    for (const char* what : {"_cry", "_call", "_grunt"})
      EXPECT_NE(clips.find(std::string(kind) + what), nullptr) << kind << what;
  const auto slots = huntAnimalMiscSounds();
  EXPECT_EQ(slots.size(), 9u);  // slots 4..12
  for (std::string_view s : slots)
    EXPECT_NE(clips.find(s), nullptr) << s;
}

}  // namespace
}  // namespace drovan
