// Renders a synthesised clip the way a sound output would and checks it is audible, of its
// stated length and never clipped.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/media/AudioClip.h"

namespace drovan::test {

inline void expectAudibleRender(const AudioClip& clip, float minRms) {
  ASSERT_TRUE(clip.render);
  AudioClip made;
  made.name = clip.name;
  made.length = clip.length;
  ASSERT_TRUE(clip.render(made, 22050));
  EXPECT_NEAR(static_cast<float>(made.sampleCount()) / 22050.0f, clip.length, 0.01f);
  float peak = 0.0f, energy = 0.0f;
  for (size_t i = 0; i < made.sampleCount(); ++i) {
    const float v = made.sample(i);
    peak = std::max(peak, std::fabs(v));
    energy += v * v;
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(std::sqrt(energy / static_cast<float>(made.sampleCount())), minRms);
}

}  // namespace drovan::test
