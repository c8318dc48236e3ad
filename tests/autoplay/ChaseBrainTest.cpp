// The bot in a chase, through the real input path: it plays its hand, and when Keld is caught
// (his horse leaves play with him) it answers the retry prompt and moves on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/Autoplayer.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/cardDeck.h"
#include "chase/controlCenter.h"
#include "chase/obstacle.h"
#include "chase/pickup.h"
#include "content/BuildList.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

bool journalHas(const AutoplayJournal& j, const std::string& text) {
  for (const std::string& line : j.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(ChaseBrain, ACaughtKeldsPromptIsAnsweredAndTheBotRidesOn) {
  Engine engine;
  registerBuildList(engine);
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, 1);
  engine.setInputSource(bot.get());
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("chase_pau")));

  // The bot rides the first stretch and plays its first hand; then a lawman catches Keld, whose
  // horse leaves play with him.
  const AutoplayJournal& j = bot->journal();
  bool caught = false, movedOn = false;
  for (int frame = 0; frame < 4000 && !movedOn; ++frame) {
    engine.step();
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    const bool handPlayed = j.actionCount("chase-card") >= 1;
    if (!caught && (handPlayed || frame >= 1500) && cc && !cc->chaseOver && !cc->victory) {
      VeskChaser* catcher = nullptr;
      for (VeskChaser* c : engine.findObjectsOfType<VeskChaser>())
        if (c->canCatch()) catcher = c;
      ASSERT_NE(catcher, nullptr);
      cc->GameoverCaught(*catcher, 0);
      caught = true;
      ASSERT_FALSE(cc->drovanRider->gameObject().activeSelf());
    }
    // On to the next try (a new referee) or out of the chase after a "no".
    movedOn = caught && j.chasesLost() > 0 &&
              (engine.scenes().activeScene().name != "chase_pau" || j.actionCount("chase") >= 2);
  }
  ASSERT_TRUE(caught) << "the chase ended before the catch";
  EXPECT_TRUE(movedOn) << "the bot stayed at the end of the try";
  EXPECT_TRUE(journalHas(j, "answers")) << "the retry prompt went unanswered";
  EXPECT_GE(j.actionCount("chase-card"), 1) << "the first hand was never played";
  EXPECT_EQ(j.errors(), 0);
}

// On a phone the bot plays through touches only: a finger on the D-pad or low on the screen
// steers, the jump button or an upward swipe jumps, a tap on the hand plays a card. Each control
// scheme: a hand is dealt and a log is laid across Keld's way once the race is on; the bot must
// turn the horse, jump the log, play the hand and see the chase to its end.
class ChaseBrainOnAPhone : public ::testing::TestWithParam<joystickStyle> {};

TEST_P(ChaseBrainOnAPhone, SteersJumpsAndPlaysCardsByTouch) {
  Engine engine;
  engine.input().setMobile(true);
  registerBuildList(engine);
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, 3);
  engine.setInputSource(bot.get());
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("chase_ines")));
  engine.step();
  GlobalSave* gs = GlobalSave::GSinstance(engine);
  ASSERT_NE(gs, nullptr);
  gs->settings.joystickMode = GetParam();
  gs->tutorial2 = true;

  const AutoplayJournal& j = bot->journal();
  bool dealt = false, logLaid = false, jumpedLog = false;
  float mostTurn = 0.0f;
  size_t handSize = 0, fewest = 99;
  obstacle* log = nullptr;
  GameControlAction* keld = nullptr;
  for (int frame = 0; frame < 12000 && j.chasesWon() + j.chasesLost() == 0; ++frame) {
    engine.step();
    controlCenter* cc = engine.findObjectOfType<controlCenter>();
    if (!cc || !cc->hudShown() || cc->chaseOver || cc->victory) continue;
    keld = cc->drovanRider.get();
    if (!keld || !keld->rider_keld || keld->preRunning) continue;
    mostTurn = std::max(mostTurn, std::fabs(keld->rider_keld->anim->getFloat("Turn")));
    if (!dealt && keld->cd) {
      keld->CollectibleEnhance(pickupType::deckDraw3);
      dealt = true;
    }
    if (dealt && keld->cd && !keld->cd->alreadyRunning) {
      const size_t n = keld->cd->cards().size();
      handSize = std::max(handSize, n);
      fewest = std::min(fewest, n);
    }
    // A log across the whole line a few strides ahead once the race is on: no time to ride
    // round it.
    if (!logLaid && frame > 600 && keld->rider_keld->animName("MOTION")) {
      for (obstacle* o : engine.findObjectsOfType<obstacle>())
        if (o->laid && !log) log = o;
      ASSERT_NE(log, nullptr) << "the course has no log";
      const Transform& k = keld->transform();
      log->transform().setPosition(k.position() + k.forward() * 16.0f);
      log->transform().setRotation(k.rotation());
      logLaid = true;
    }
    if (logLaid && !jumpedLog && keld->rider_keld->animName("JUMP")) jumpedLog = true;
  }
  EXPECT_GE(j.chasesWon() + j.chasesLost(), 1) << "the chase never ended";
  EXPECT_GT(mostTurn, 0.4f) << "no touch turned the horse";
  ASSERT_TRUE(logLaid) << "the race never got under way";
  EXPECT_TRUE(jumpedLog) << "the horse never jumped the log laid in its way";
  EXPECT_GE(j.actionCount("chase-jump"), 1);
  EXPECT_GE(handSize, 2u) << "the hand was not dealt";
  EXPECT_LT(fewest, handSize) << "no touch played a card";
  EXPECT_GE(j.actionCount("chase-card"), 1);
  EXPECT_EQ(j.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(ControlSchemes, ChaseBrainOnAPhone,
                         ::testing::Values(joystickStyle::ScreenBased, joystickStyle::DpadSmall,
                                           joystickStyle::DpadLarge),
                         [](const ::testing::TestParamInfo<joystickStyle>& p) {
                           switch (p.param) {
                             case joystickStyle::ScreenBased:
                               return "Screen";
                             case joystickStyle::DpadSmall:
                               return "DpadSmall";
                             case joystickStyle::DpadLarge:
                               return "DpadLarge";
                           }
                           return "Other";
                         });

}  // namespace
}  // namespace drovan
