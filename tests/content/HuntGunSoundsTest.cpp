// The hunting guns' synthesised sounds: each is registered headless with its length and renders
// an audible, unclipped sound of that length; every catalogue gun has a shot of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
    ASSERT_TRUE(c->render);
    AudioClip made;
    made.name = c->name;
    made.length = c->length;
    ASSERT_TRUE(c->render(made, 22050));
    EXPECT_NEAR(static_cast<float>(made.sampleCount()) / 22050.0f, c->length, 0.01f);
    float peak = 0.0f, energy = 0.0f;
    for (size_t i = 0; i < made.sampleCount(); ++i) {
      const float v = made.sample(i);
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::sqrt(energy / static_cast<float>(made.sampleCount())), 0.01f);
  }
  for (const auto& gun : gunCatalogue())
    EXPECT_NE(clips.find(huntShotSound(gun.gunName)), nullptr) << gun.gunName;
}

}  // namespace
}  // namespace drovan
