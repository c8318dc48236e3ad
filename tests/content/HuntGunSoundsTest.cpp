// The hunting guns' synthesised sounds: each is registered headless with its length and renders
// an audible, unclipped sound of that length; every catalogue gun has a shot of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ClipRenderCheck.h"
#include "content/Catalogues.h"
#include "content/sounds/HuntGunSounds.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaService.h"

namespace drovan {
namespace {

TEST(HuntGunSounds, EverySoundRendersAnAudibleClipOfItsLengthAndEachGunHasItsShot) {
  Engine engine;
  EXPECT_EQ(static_cast<size_t>(registerHuntGunSounds(engine)), huntGunSoundNames().size());
  ClipLibrary& clips = engine.service<MediaService>().clips();
  for (std::string_view name : huntGunSoundNames()) {
    SCOPED_TRACE(std::string(name));
    AudioClipPtr c = clips.find(name);
    ASSERT_NE(c, nullptr);
    test::expectAudibleRender(*c, 0.01f);
  }
  for (const auto& gun : gunCatalogue())
    EXPECT_NE(clips.find(huntShotSound(gun.gunName)), nullptr) << gun.gunName;
}

}  // namespace
}  // namespace drovan
