// The five missions as built: what the logic needs of each place is there.

#include <gtest/gtest.h>

#include <cstdio>

#include "MissionFixture.h"
#include "platform/camera/Camera.h"

namespace drovan {
namespace {

TEST(MissionContent, Debug) {
  test::Mission m("law_stealth1");
  m.seconds(2.0f);
  Camera* cam = Camera::main(m.engine);
  ASSERT_NE(cam, nullptr);
  auto p = cam->transform().position();
  auto k = m.keld()->transform().position();
  std::printf("cam %f %f %f keld %f %f %f\n", p.x, p.y, p.z, k.x, k.y, k.z);
}

}  // namespace
}  // namespace drovan
