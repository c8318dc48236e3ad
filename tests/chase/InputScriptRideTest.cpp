// A chase played through the real input path from an input script, as `drovan --replay` does:
// Keld weaves with the keys, throws what the deck pickups hand him, and the lawmen who chase
// him meet it. (Whether a throw catches one depends on a few tenths of a unit of physics, so
// the wipeouts themselves are tested on scripted drops elsewhere.)

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/ChaseFixture.h"
#include "platform/input/InputScript.h"

namespace drovan {
namespace {

// Frames count from the run's first frame, with the chase as the first scene.
constexpr const char* kRide = R"(# weave right and back
300 key down D
330 key up D
360 key down A
392 key up A
# throw the three items of the first deck pickup as the lawmen close in
560 key down E
561 key up E
630 key down E
631 key up E
700 key down E
701 key up E
)";

TEST(ChaseInputScript, KeldSteersThrowsAndTheLawmenRideIntoIt) {
  std::string error;
  auto script = InputScript::parse(kRide, error);
  ASSERT_TRUE(script) << error;
  ScriptedInput source(std::move(*script));
  Engine engine;
  registerBuildList(engine);
  engine.setInputSource(&source);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("chase_ines")));

  float widest = 0.0f, closest = 1e9f;
  controlCenter* cc = nullptr;
  for (int frame = 1; frame <= 900; ++frame) {
    engine.step();
    cc = engine.findObjectOfType<controlCenter>();
    ASSERT_NE(cc, nullptr);
    GameControlAction* keld = cc->drovanRider.get();
    ASSERT_NE(keld, nullptr);
    const Vector3 k = keld->transform().position();
    widest = std::max(widest, std::fabs(k.x));
    for (VeskChaser* c : engine.findObjectsOfType<VeskChaser>())
      if (frame > 300) closest = std::min(closest, Vector3::distance(c->transform().position(), k));
  }
  EXPECT_GT(widest, 3.0f) << "the keys steer the horse";
  EXPECT_LT(closest, 40.0f) << "the lawmen close in";
  // Each press threw one item; every one of them came down (on the ground or on a lawman).
  EXPECT_TRUE(cc->drovanRider->heldItems.empty());
  int landed = 0;
  for (const LogLine& line : engine.log().lines())
    if (line.text.find(" hit ") != std::string::npos) ++landed;
  EXPECT_EQ(landed, 3);
}

}  // namespace
}  // namespace drovan
