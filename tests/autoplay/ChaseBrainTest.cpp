// The bot in a chase, through the real input path: it plays its hand, and when Keld is caught
// (his horse leaves play with him) it answers the retry prompt and moves on.

#include <gtest/gtest.h>

#include <string>

#include "autoplay/Autoplayer.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/controlCenter.h"
#include "content/BuildList.h"
#include "platform/core/Engine.h"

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

}  // namespace
}  // namespace drovan
