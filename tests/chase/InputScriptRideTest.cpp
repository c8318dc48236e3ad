// A chase played through the real input path from an input script, as `drovan --replay` does:
// Keld weaves with the keys, throws what the deck pickups hand him, and the lawmen who chase
// him meet it. (Whether a throw catches one depends on a few tenths of a unit of physics, so
// the wipeouts themselves are tested on scripted drops elsewhere.)

#include <gtest/gtest.h>

#include <algorithm>

#include "chase/ChaseFixture.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "platform/input/InputScript.h"

namespace drovan {
namespace {

// Frames count from the run's first frame, with the chase as the first scene.
constexpr const char* kRide =
    R"(# swerve right, clear of the boulder on the left at 60 m, and let the assist bring him back
300 key down D
330 key up D
# throw the three cards of the first deck pickup (made throwables at frame 400) back at them
420 key down E
421 key up E
460 key down E
461 key up E
500 key down E
501 key up E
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
    if (frame == 400) {
      // The first deck dealt three cards of chance; make them the three throwables.
      ASSERT_NE(keld->cd, nullptr);
      const std::vector<cardDetails*> hand = keld->cd->cards();
      ASSERT_EQ(hand.size(), 3u);
      const cardType throwables[] = {cardType::Molotov, cardType::Oil, cardType::BearTrap};
      for (size_t i = 0; i < 3; ++i)
        hand[i]->card = throwables[i];
    }
    const Vector3 k = keld->transform().position();
    widest = std::max(widest, std::fabs(k.x));
    for (VeskChaser* c : engine.findObjectsOfType<VeskChaser>())
      if (frame > 300) closest = std::min(closest, Vector3::distance(c->transform().position(), k));
  }
  EXPECT_GT(widest, 3.0f) << "the keys steer the horse";
  EXPECT_LT(closest, 40.0f) << "the lawmen close in";
  // Each press threw one item; every one of them came down (on the ground or on a lawman).
  EXPECT_TRUE(cc->drovanRider->cd->cards().empty());
  int landed = 0;
  for (const LogLine& line : engine.log().lines())
    if (line.text.find(" hit ") != std::string::npos) ++landed;
  for (const LogLine& line : engine.log().lines())
    if (line.text.find("crashed") != std::string::npos) ADD_FAILURE() << line.text;
  EXPECT_EQ(landed, 3) << "over " << cc->chaseOver << " z "
                       << cc->drovanRider->transform().position().z << " x "
                       << cc->drovanRider->transform().position().x << " "
                       << cc->drovanRider->rider_keld->anim->currentStateName() << " captured "
                       << cc->captured << " active " << cc->drovanRider->gameObject().activeSelf();
}

}  // namespace
}  // namespace drovan
