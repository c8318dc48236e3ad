// The bot on the real overworld, through the input path: a lawman rides after Keld in Peor, and
// the bot gallops for the barn, clicks it, hides, and keeps still there until the lawman gives up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/Autoplayer.h"
#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "fixtures/ReturningPlayer.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Style = overworldNPC::npcStyle;

bool journalHas(const AutoplayJournal& j, const std::string& text) {
  for (const std::string& line : j.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// On a desktop it steers with the mouse held on the ground and clicks the barn; on a phone
// with the D-pad it pushes the pad and taps the talk button once the barn is in focus.
class OverworldBot : public ::testing::TestWithParam<bool> {};

TEST_P(OverworldBot, PursuedItGallopsForTheHideoutAndStaysHiddenTillTheLawGivesUp) {
  EngineConfig config;
  config.mobile = GetParam();
  Engine engine{config};
  registerGameAssets(engine);
  registerBuildList(engine);
  // A player past the first visit's introduction and tutorial, wanted a little.
  test::returningPlayer(engine, 2);
  std::unique_ptr<Autoplayer> bot = makeGameAutoplayer(engine, 5);
  // A bot that has had its chase already (until then it lets a lawman come).
  bot->journal().chaseFinished(0, true);
  engine.setInputSource(bot.get());
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("Overworld")));
  engine.run(2);
  overworld* hub = engine.findObjectOfType<overworld>();
  overworldControl* rider = engine.findObjectOfType<overworldControl>();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(rider, nullptr);
  overworldNPC* barn = nullptr;
  for (overworldNPC* n : engine.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::Hidezone && n->Hometown == owCities::Peor) barn = n;
  ASSERT_NE(barn, nullptr);
  ASSERT_FALSE(hub->CityWP[5].cityLawmen.empty());
  overworldNPC& law = *hub->CityWP[5].cityLawmen.front();

  // Keld in the open ground some way from the barn; the lawman, behind him, already in pursuit.
  auto walkable = [&](Vector3 p) {
    if (auto hit = engine.service<NavMeshService>().samplePosition(p, 10.0f, NavArea::AllAreas))
      return hit->position;
    return p;
  };
  const Transform& spot = barn->HidePosDestination->transform();
  const Vector3 nook = barn->transform().position();
  const Vector3 keldAt = walkable(nook + spot.right() * 28.0f);
  rider->transform().setPosition(keldAt + Vector3{0, 0.1f, 0});
  const Vector3 lawAt = walkable(keldAt + spot.right() * 30.0f);
  law.transform().setPosition(lawAt);
  if (NavMeshAgent* a = law.agent.get()) a->warp(lawAt);
  law.inPursuit = true;
  hub->pursuitCount = 1.0f;

  const Ref<overworld> hubRef(hub);
  const AutoplayJournal& j = bot->journal();
  int frame = 0;
  for (; frame < 3000 && hubRef && !rider->animTag(owanim::tagHiding); ++frame)
    engine.step();
  ASSERT_TRUE(hubRef) << "caught before reaching the barn";
  EXPECT_TRUE(journalHas(j, "gallops for the hideout in Peor"));
  ASSERT_TRUE(rider->animTag(owanim::tagHiding)) << "never hid, frame " << frame;

  // Still in hiding while the law looks for him; the end of the pursuit is journalled.
  for (int i = 0; i < 60 * 20 && hubRef && hub->pursuitCount >= 0.5f; ++i) {
    engine.step();
    ASSERT_TRUE(rider->animTag(owanim::tagHiding)) << "out of hiding during the pursuit";
  }
  ASSERT_TRUE(hubRef) << "caught in hiding";
  EXPECT_LT(hub->pursuitCount, 0.5f);
  engine.run(60);
  EXPECT_TRUE(journalHas(j, "the lawman gives up the search"));
  EXPECT_EQ(j.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, OverworldBot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Phone" : "Desktop";
                         });

}  // namespace
}  // namespace drovan
