// The hub: arrival by loc, pausing, the oil power, selection and its prompts, departures.
#include "OwHubFixture.h"
#include "content/SceneKit.h"
#include "fixtures/Heard.h"
#include "input/DpadControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owMinimap.h"
#include "overworld/owViewClear.h"
#include "platform/camera/Camera.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan::test {

namespace {

using Style = overworldNPC::npcStyle;

// The rider is placed 0.03 above the marker he arrives at, so the expected points are lifted by
// the same amount.
Vector3 raised(Vector3 p) {
  return p + Vector3{0, 0.03f, 0};
}

// Compares by distance with a little slack, since the positions come out of float arithmetic. The
// places compared lie much further apart than 0.05, so a match still tells which one was used.
bool near(Vector3 a, Vector3 b) {
  return (a - b).magnitude() < 0.05f;
}

// --- arrival ---

struct ArrivalRow {
  std::string loc;
  /// Where the rider may stand: any of these points.
  std::vector<Vector3> places;
};

// Used where loc names no place, the empty one and an unknown one: the rider may then start in any
// town, so every town's spawn is accepted.
std::vector<Vector3> everySpawn() {
  std::vector<Vector3> out;
  for (int i = 0; i < kOwCityCount; ++i)
    out.push_back(raised(spawnOf(i)));
  return out;
}
// An escape puts the rider at outskirt 0 of some town, so the other three outskirts of a town
// would count as wrong.
std::vector<Vector3> everyFirstOutskirt() {
  std::vector<Vector3> out;
  for (int i = 0; i < kOwCityCount; ++i)
    out.push_back(raised(outskirtOf(i, 0)));
  return out;
}
// Arriving at a named town may use any of its four outskirts, but not those of another town.
std::vector<Vector3> outskirtsOf(int town) {
  std::vector<Vector3> out;
  for (int k = 0; k < 4; ++k)
    out.push_back(raised(outskirtOf(town, k)));
  return out;
}

// The two markers are 40 apart in x, so an arrival at one cannot be taken for the other.
const Vector3 kPlainsMarker{-20, 0, -20};
const Vector3 kDesertMarker{20, 0, -20};

// Scene set-up passed to OverworldScene: one hunting zone for each of the two regions, with a
// respawn marker as its child. The marker's tag and its heading decide where a rider coming back
// from a hunt stands and which way he looks.
void huntingZones(Engine& e, OverworldRig&) {
  for (auto [region, at] :
       {std::pair{hRegions::desert, kDesertMarker}, std::pair{hRegions::plains, kPlainsMarker}}) {
    NpcPlacement p;
    p.style = Style::huntingZone;
    p.position = at;
    overworldNPC& zone = makeOverworldNPC(e, p);
    zone.hzone = region;
    GameObject& respawn = e.createObject("respawn", &zone.transform());
    respawn.tag = std::string(owtags::Respawn);
    // A local position of zero puts the marker exactly on its zone, so the tests can work out the
    // arrival from the zone's own position.
    respawn.transform().setLocalPosition({0, 0, 0});
    respawn.transform().setRotation(Quaternion::euler(0, 90, 0));  // facing +x
  }
}

class Arrival : public ::testing::TestWithParam<ArrivalRow> {};

TEST_P(Arrival, TheRiderArrivesWhereLocSays) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    OverworldScene s(false, joystickStyle::DpadLarge, huntingZones,
                     [&](GlobalSave& g) { g.loc = GetParam().loc; });
    (void)seed;
    const Vector3 at = s.rider->transform().position();
    bool found = false;
    for (const Vector3& p : GetParam().places)
      found = found || near(at, p);
    EXPECT_TRUE(found) << GetParam().loc << " put the rider at " << at.x << " " << at.y << " "
                       << at.z;
    EXPECT_EQ(s.hub->locationName, "Outskirts");
  }
}

// A hunter comes back one unit ahead of the respawn marker: it faces +x, so plains gives (-20, 0,
// -20) + (1, 0, 0) = (-19, 0, -20), then raised. A town's bare name and its name with Outskirts
// both lead to the outskirts; Pau is town 1 and Cadena town 8. An unknown name is treated like an
// empty one.
INSTANTIATE_TEST_SUITE_P(
    Locs, Arrival,
    ::testing::Values(ArrivalRow{"", everySpawn()}, ArrivalRow{"ESCAPED", everyFirstOutskirt()},
                      ArrivalRow{"HUNT_plains", {raised(kPlainsMarker + Vector3{1, 0, 0})}},
                      ArrivalRow{"HUNT_desert", {raised(kDesertMarker + Vector3{1, 0, 0})}},
                      ArrivalRow{"DIED", {raised(kUndertaker)}}, ArrivalRow{"Pau", outskirtsOf(1)},
                      ArrivalRow{"CadenaOutskirts", outskirtsOf(8)},
                      ArrivalRow{"Nowhere", everySpawn()}));

TEST(Arrival, DyingOnAHuntRaisesEveryTownsHealthByTenToThirtyNineNeverAbove100) {
  // The values sit on both sides of the point where the cap can bite: 61 + 39 is exactly 100,
  // while 62 + 39 would be 101.
  const std::vector<float> before{0, 10, 50, 61, 62, 80, 90, 95, 100};
  OverworldScene s(false, joystickStyle::DpadLarge, {}, [&](GlobalSave& g) {
    g.cityHealth = before;
    g.saveData();
    g.saveData();
    g.loc = "DIED";
  });
  // Checked with ASSERT, because the loop below reads both lists by the same index.
  ASSERT_EQ(s.gs->cityHealth.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const float gain = s.gs->cityHealth[i] - before[i];
    EXPECT_LE(s.gs->cityHealth[i], 100.0f);
    // Up to 61 even the largest gain fits under 100, so the full range of 10 to 39 can be checked.
    if (before[i] <= 61.0f) {
      EXPECT_GE(gain, 10.0f) << i;
      EXPECT_LE(gain, 39.0f) << i;
    } else {
      // The cap may have cut the gain, so just its lower bound is known: 80 must reach at least
      // 90, and 95 must reach 100.
      EXPECT_GE(s.gs->cityHealth[i], std::min(100.0f, before[i] + 10.0f)) << i;
    }
  }
}

TEST(Arrival, ReturningFromAHuntLooksAlongTheMarkerAndThePlayerCanRideOn) {
  OverworldScene s(false, joystickStyle::DpadLarge, huntingZones,
                   [](GlobalSave& g) { g.loc = "HUNT_plains"; });
  // The marker is turned 90 degrees, so its forward is world +x. A dot product above 0.99 allows
  // about 8 degrees of error.
  EXPECT_GT(Vector3::dot(s.rider->transform().forward(), Vector3::right()), 0.99f);
  EXPECT_EQ(s.scene(), "Overworld");
}

// --- pausing ---

struct PauseRow {
  const char* name;
  // Switches on the state of its own case and, in the first five rows, that of the following case
  // too. The expected values are those of the earlier case, which proves the order of the checks.
  std::function<void(OverworldScene&)> setUp;
  bool paused;
  float slomo;                  // negative: unchanged
  float pauseAlpha, lootAlpha;  // negative: unchanged
  bool padHidden;
  int minimap;  // negative: unchanged
};

class Pausing : public ::testing::TestWithParam<PauseRow> {};

TEST_P(Pausing, TimesToPauseFollowsTheFirstMatchingCase) {
  const PauseRow& row = GetParam();
  OverworldScene s(true, joystickStyle::DpadLarge);
  s.seconds(1.5f);
  // Everything is preset to values that no row expects (0.5 for the speed and both alphas, 1 for
  // the map). A value that stays put can then be told from one that was written.
  s.hub->slomo = 0.5f;
  s.hub->DPNDT(0.5f, 0.5f);
  s.hub->minimapState = 1;
  s.hub->dpad->hide = 0.0f;
  row.setUp(s);
  // Read after setUp, since the big map row sets the state to 2 itself and expects it to stay 2.
  const int mapBefore = s.hub->minimapState;
  EXPECT_EQ(s.hub->TimesToPause(), row.paused) << row.name;
  EXPECT_FLOAT_EQ(s.hub->slomo, row.slomo < 0 ? 0.5f : row.slomo) << row.name;
  EXPECT_FLOAT_EQ(s.hub->HUD.pauseBtnCG->alpha, row.pauseAlpha < 0 ? 0.5f : row.pauseAlpha)
      << row.name;
  EXPECT_FLOAT_EQ(s.hub->HUD.lootCG->alpha, row.lootAlpha < 0 ? 0.5f : row.lootAlpha) << row.name;
  EXPECT_EQ(s.hub->dpad->hide > 0.0f, row.padHidden) << row.name;
  EXPECT_EQ(s.hub->minimapState, row.minimap < 0 ? mapBefore : row.minimap) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Pausing,
    ::testing::Values(PauseRow{"leaving",
                               [](OverworldScene& s) {
                                 s.hub->leavingOverworld = true;
                                 // The dialogue box is open as well. Leaving comes first, so the
                                 // game runs at 0.1 and not at the dialogue's 0.
                                 s.hub->db->setActive(true);
                               },
                               true, 0.1f, 0, 0, true, 0},
                      PauseRow{"dialogue",
                               [](OverworldScene& s) {
                                 s.hub->dialogueSet("H", "W");
                                 s.hub->_action->setActive(true);
                               },
                               true, 0.0f, 0, 0, true, 0},
                      PauseRow{"action menu",
                               [](OverworldScene& s) {
                                 s.hub->_action->setActive(true);
                                 // The action menu wins over the pause menu, giving 0.2 where the
                                 // pause menu alone would give 0.
                                 s.hub->_pause->setActive(true);
                               },
                               true, 0.2f, 0, 0, true, 0},
                      PauseRow{"pause menu",
                               [](OverworldScene& s) {
                                 s.hub->_pause->setActive(true);
                                 // The pause menu comes before the store, so the game stops and
                                 // both alphas keep their preset 0.5.
                                 s.hub->storeOpen = true;
                               },
                               true, 0.0f, -1, -1, true, 0},
                      PauseRow{"store",
                               [](OverworldScene& s) {
                                 s.hub->storeOpen = true;
                                 // The store wins over the bribe: it hides the pause button and
                                 // shows the loot, while a bribe alone would leave both as they
                                 // were.
                                 s.hub->midBribe = true;
                               },
                               true, 1.0f, 0, 1, true, 0},
                      PauseRow{"bribe", [](OverworldScene& s) { s.hub->midBribe = true; }, true,
                               1.0f, -1, -1, true, 0},
                      PauseRow{"big map", [](OverworldScene& s) { s.hub->minimapState = 2; }, true,
                               0.0f, 0, 0, true, -1},
                      PauseRow{"riding", [](OverworldScene&) {}, false, -1, 1, 1, false, -1},
                      PauseRow{"cutscene", [](OverworldScene& s) { s.hub->cutsceneRunning = true; },
                               false, -1, 0, 0, false, -1}),
    [](const ::testing::TestParamInfo<PauseRow>& row) {
      // Test names may not contain spaces, so "big map" becomes "big_map".
      std::string n = row.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(Pausing, TheActionMenuSlowsTheGameToAFifthFromTheNextFrame) {
  OverworldScene s;
  s.hub->ActionReady("H", "D", actions::rob, actions::nothing, actions::x);
  // The scale reaches the clock a frame after the menu changes, so two steps are run before it is
  // read. Closing the menu below needs the same two.
  s.engine.step();
  s.engine.step();
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.2f);
  s.hub->_action->setActive(false);
  s.engine.step();
  s.engine.step();
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 1.0f);
}

// --- the oil power ---

TEST(OilPower, EightPiecesBecomeOneTubeAfterHalfASecond) {
  OverworldScene s;
  s.hub->oil.oilPiece = 8;
  s.engine.run(29);  // 0.483 s
  EXPECT_EQ(s.hub->oil.oilTubes, 0);
  EXPECT_EQ(s.hub->oil.oilPiece, 8);
  // 31 frames make 0.517 s, just past the half second. Frame 30 falls right on the limit, where
  // rounding could decide either way, so the test checks on both sides of it.
  s.engine.run(2);
  EXPECT_EQ(s.hub->oil.oilTubes, 1);
  EXPECT_EQ(s.hub->oil.oilPiece, 0);
  EXPECT_FLOAT_EQ(s.hub->nowGo, 0.0f);
}

TEST(OilPower, WithThreeTubesTheNinthPieceStaysOnTheBar) {
  OverworldScene s;
  s.hub->oil.oilTubes = 3;
  s.hub->oil.oilPiece = 9;
  // Two seconds is four times the usual half-second wait, so a conversion that was merely late
  // would have happened by now. Three tubes are the limit, and the pieces are kept rather than
  // lost.
  s.seconds(2.0f);
  EXPECT_EQ(s.hub->oil.oilTubes, 3);
  EXPECT_EQ(s.hub->oil.oilPiece, 9);
  EXPECT_TRUE(s.hub->oil.fullNotice->gameObject().activeSelf());
}

TEST(OilPower, TheKeyMThrowsATubeOnceTheButtonHasGrown) {
  OverworldScene s;
  s.hub->oil.oilTubes = 2;
  // Until the button has grown the key does nothing, so without this wait no tube would be thrown.
  s.seconds(1.0f);  // the button grows towards 0.8
  s.drive.keyDown(Key::M);
  s.engine.step();
  s.drive.keyUp(Key::M);
  s.engine.step();
  EXPECT_EQ(s.hub->oil.oilTubes, 1);
  // The throw makes the button shrink from about 0.8 to about 0.6, and it has had next to no time
  // to grow back.
  EXPECT_NEAR(s.hub->oil.oilBtn->localScale().x, 0.6f, 0.1f);
  GameObject* bottle = s.engine.find("owOilBottle");
  ASSERT_NE(bottle, nullptr);
  EXPECT_NEAR(bottle->transform().position().y, s.rider->transform().position().y + 1.0f, 0.5f);
}

// --- selection ---

Vector2 screenOf(OverworldScene& s, Vector3 world) {
  const Vector3 p = Camera::main(s.engine)->worldToScreenPoint(world);
  return {p.x, p.y};
}

TEST(Selection, ATouchThatBeginsOnTheMinimapNeitherSteersNorSelects) {
  OverworldScene s(true, joystickStyle::ScreenBased);
  const Vector3 at = s.rider->transform().position() + Vector3{3, 0, 4};
  overworldNPC& townsman = standing(s.engine, Style::citizen, at);
  s.seconds(1.5f);
  const Vector2 p = screenOf(s, at + Vector3{0, 1, 0});
  // The minimap sits where the townsman shows.
  s.hub->HUD.minimapMask->setScreenPosition(p);
  s.drive.touchDown(0, p);
  s.engine.step();
  for (int i = 0; i < 30; ++i) {
    // The finger shifts by one pixel from frame to frame, so the touch is a live drag and not just
    // a resting finger. It must still not steer.
    s.drive.touchMove(0, p + Vector2{static_cast<float>(i % 2), 0});
    s.engine.step();
  }
  EXPECT_FALSE(s.hub->actionMenuShown());
  EXPECT_FALSE(s.rider->steering);
  EXPECT_LT(s.riderAnim().getFloat(owanim::speed), 0.05f);
  s.drive.touchUp(0);
  s.seconds(1.0f);
  // The same touch with the map elsewhere selects him.
  s.hub->HUD.minimapMask->setScreenPosition({2000, 2000});
  s.drive.touchDown(0, p);
  s.engine.step();
  EXPECT_TRUE(s.hub->actionMenuShown());
  EXPECT_EQ(s.hub->watchThisCitizen.get(), &townsman);
}

TEST(Selection, AHeldTouchOnTheGroundSteersTowardsIt) {
  OverworldScene s(true, joystickStyle::ScreenBased);
  s.seconds(1.5f);
  const Vector3 start = s.rider->transform().position();
  // The point lies 12 units ahead on open ground with nobody placed there, so the touch has
  // nothing to select and becomes steering.
  const Vector2 p = screenOf(s, start + Vector3{0, 0, 12});
  s.drive.touchDown(0, p);
  s.engine.step();
  for (int i = 0; i < 90; ++i) {
    s.drive.touchMove(0, p + Vector2{static_cast<float>(i % 2), 0});
    s.engine.step();
  }
  EXPECT_TRUE(s.rider->steering);
  EXPECT_GT(s.rider->transform().position().z - start.z, 2.0f);
}

TEST(Selection, DuringAPursuitOnlyTheFourPlacesWork) {
  OverworldScene s;
  const Vector3 at = s.rider->transform().position();
  overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
  NpcPlacement shopAt;
  shopAt.style = Style::gunShop;
  shopAt.position = at + Vector3{-2, 0, 2};
  overworldNPC& shop = makeOverworldNPC(s.engine, shopAt);
  shopAt.style = Style::Hidezone;
  shopAt.position = at + Vector3{0, 0, -3};
  overworldNPC& hideout = makeOverworldNPC(s.engine, shopAt);
  GameObject& dest = s.engine.createObject("hidePoint");
  dest.transform().setPosition(at + Vector3{30, 0, 30});
  // The hideout needs somewhere to send the rider; the point lies well away from the spot where he
  // stands.
  hideout.HidePosDestination = dest;
  s.seconds(1.0f);
  for (overworldNPC* npc : {&townsman, &shop}) {
    // The reach is set by hand and the pursuit renewed before each click, so a refusal can come
    // from the pursuit alone and not from distance or a chase that has run out. The hideout goes
    // last because its menu stays open.
    npc->inRange = 3.0f;
    s.hub->pursuitCount = 1.0f;
    s.hub->clickedNPC(*npc);
    EXPECT_FALSE(s.hub->actionMenuShown());
  }
  hideout.inRange = 3.0f;
  s.hub->pursuitCount = 1.0f;
  s.hub->clickedNPC(hideout);
  EXPECT_TRUE(s.hub->actionMenuShown());
}

TEST(Selection, ACitizenWhoLeavesReachCancelsHisMenu) {
  OverworldScene s;
  const Vector3 at = s.rider->transform().position();
  overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
  s.seconds(1.0f);
  s.hub->clickedNPC(townsman);
  s.engine.step();
  ASSERT_TRUE(s.hub->actionMenuShown());
  // Roughly 113 units away, far beyond any reach in these tests. The menu must close by itself and
  // forget him without carrying out the robbery.
  townsman.transform().setPosition(at + Vector3{80, 0, 80});
  s.engine.run(20);
  EXPECT_FALSE(s.hub->actionMenuShown());
  EXPECT_EQ(s.hub->watchThisCitizen.get(), nullptr);
  EXPECT_FALSE(townsman.robbed);
}

TEST(Selection, RobbingATownsmanFromTheMenuPaysAndRaisesNotoriety) {
  // Loot before and after robbing a townsman worth 16; a full purse stays at the cap.
  const std::int32_t cap = GlobalSave::kMaxLoot;
  // The second pair starts 3 below the cap, so of the 16 earned just 3 fit and the purse ends at
  // the cap exactly.
  for (const auto& [before, after] : {std::pair{0, 16}, std::pair{cap - 3, cap}}) {
    SCOPED_TRACE(before);
    OverworldScene s;
    s.gs->_loot = before;
    const Vector3 at = s.rider->transform().position();
    overworldNPC& townsman = standing(s.engine, Style::citizen, at + Vector3{2, 0, 2});
    // A range with equal ends takes the chance out of his wealth, which makes the loot exact.
    townsman.wealthRange = {10, 10};
    s.seconds(1.0f);
    s.hub->clickedNPC(townsman);
    s.engine.run(20);  // the menu's cool-down
    ASSERT_TRUE(s.hub->actionMenuShown());
    // Clicks the real button on the screen, so the menu's own path from choice to robbery is
    // tested and not just the action behind it.
    s.drive.click(s.hub->UIA.choice1.rect->screenPosition());
    EXPECT_FALSE(s.hub->actionMenuShown());
    EXPECT_TRUE(townsman.robbed);
    EXPECT_EQ(s.gs->_loot, after);
    // The comparison turns into 1 or 0, so this passes when FRESHRobbery is above 2.5, that is,
    // right after the robbery.
    EXPECT_FLOAT_EQ(s.hub->FRESHRobbery > 2.5f, true);
    s.seconds(1.0f);  // the stars change once the menu has gone
    EXPECT_EQ(s.gs->notoriety, 1);
  }
}

// --- departures ---

TEST(Departures, ASheriffWithoutAMissionRefusesInsteadOfFadingOutForGood) {
  OverworldScene s;
  const Vector3 at = s.rider->transform().position();
  overworldNPC& sheriff = standing(s.engine, Style::sheriff, at + Vector3{2, 0, 2}, owCities::Pau);
  s.seconds(1.0f);
  s.hub->clickedNPC(sheriff);
  s.engine.run(20);
  // The action is set directly in place of a click. Two seconds is longer than a departure takes,
  // so a scene change that had begun would be over by the checks below.
  s.hub->act = actions::confront;
  s.seconds(2.0f);
  EXPECT_FALSE(s.hub->leavingOverworld);
  EXPECT_FALSE(s.hub->actionMenuShown());
  EXPECT_TRUE(s.engine.log().containsPart("no stealth mission"));
  EXPECT_EQ(s.scene(), "Overworld");
  // The game must not be left paused after the refusal, or the player could not ride on.
  EXPECT_FALSE(s.hub->TimesToPause());
}

TEST(Departures, ASheriffWithAMissionLeavesForItAfterOneRealSecond) {
  OverworldScene s;
  const Vector3 at = s.rider->transform().position();
  overworldNPC& sheriff =
      standing(s.engine, Style::sheriff, at + Vector3{2, 0, 2}, owCities::LosPuercos);
  s.seconds(1.0f);
  s.hub->clickedNPC(sheriff);
  s.engine.run(20);
  s.hub->act = actions::confront;
  // Half a second in, the departure is under way and loc is already saved, but the scene has not
  // changed yet.
  s.engine.run(30);
  EXPECT_TRUE(s.hub->leavingOverworld);
  EXPECT_EQ(s.gs->loc, "LosPuercosOutskirts");
  EXPECT_EQ(s.scene(), "Overworld");
  // 30 + 40 frames make 1.17 real seconds. Counted in game time at a tenth of the speed that would
  // be about 0.12 s, so a timer on the game clock would still be waiting.
  s.engine.run(40);  // one real second, though the game runs at a tenth
  EXPECT_EQ(s.scene(), "LoadingScreen");
  // LoadingScreen is a stop on the way; nextScene tells it where to go after that.
  EXPECT_EQ(s.gs->nextScene, "law_stealth2");
}

TEST(Departures, AHuntLeavesAfterOneRealSecondWithItsRegion) {
  OverworldScene s(false, joystickStyle::DpadLarge, huntingZones);
  overworldNPC* plains = nullptr;
  for (overworldNPC* n : s.engine.findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::huntingZone && n->hzone == hRegions::plains) plains = n;
  ASSERT_NE(plains, nullptr);
  // Puts the rider two units from the zone and gives the game a few frames to notice him, so the
  // click that follows finds the zone within reach.
  s.rider->transform().setPosition(plains->transform().position() + Vector3{2, 0, 0});
  s.engine.run(5);
  s.hub->clickedNPC(*plains);
  ASSERT_TRUE(s.hub->actionMenuShown());
  s.hub->act = actions::hunt;
  s.engine.run(70);
  EXPECT_EQ(s.scene(), "LoadingScreen");
  // This is the same loc the arrival tests start from, so it is what brings the rider back to the
  // right hunting zone.
  EXPECT_EQ(s.gs->loc, "HUNT_plains");
  EXPECT_EQ(s.gs->huntRegion, hRegions::plains);
  EXPECT_EQ(s.gs->nextScene, "hunt_plains");
}

// --- towns ---

TEST(Towns, RidingIntoATownShowsItsCardOnceAndLeavingMakesItTheOutskirts) {
  OverworldScene s;
  s.seconds(1.5f);
  // He is moved straight into the town, so the frames that follow are what lets the game notice
  // the change.
  s.rider->transform().setPosition(kPauTown);
  s.engine.run(10);
  // The save keeps the town's name as Pau, while the rider and the labels use PAU. Code that
  // compares the two must allow for this.
  EXPECT_EQ(s.gs->loc, "Pau");
  EXPECT_EQ(s.rider->lastCity, "PAU");
  EXPECT_EQ(s.hub->locationName, "PAU");
  s.seconds(0.5f);
  EXPECT_EQ(s.hub->UIE.cityNameLabel->text, "PAU");
  EXPECT_TRUE(s.hub->UIE.cityLabel->getCurrentAnimatorStateInfo(0).isName(owanim::owCityIn));
  // 40 units from the centre counts as outside. The save still remembers which town he left, while
  // the label just says Outskirts.
  s.rider->transform().setPosition(kPauTown + Vector3{40, 0, 0});
  s.engine.run(10);
  EXPECT_EQ(s.gs->loc, "PauOutskirts");
  EXPECT_EQ(s.hub->locationName, "Outskirts");
}

// --- sounds and lines ---

TEST(Vocals, AnOutOfRangeVocalOrLineWarnsAndPlaysNothing) {
  OverworldScene s;
  // With no clips at all, even small numbers such as 3 and the range 5 to 7 are out of range.
  s.hub->vocalClips.clear();
  s.hub->SoundFromVocal(3);
  s.hub->SoundFromVocal(5, 7);
  s.hub->SoundFromSM(99);
  s.hub->playParticles({}, 42);
  EXPECT_TRUE(s.engine.log().containsPart("no vocal clip 3"));
  EXPECT_TRUE(s.engine.log().containsPart("no interface clip 99"));
  EXPECT_TRUE(s.engine.log().containsPart("no particle effect 42"));
}

TEST(Vocals, ARangeCyclesThroughItsLinesWithSubtitles) {
  OverworldScene s;
  s.hub->vocalClips.clear();
  // Eight clips give the indices 0 to 7, just enough to cover the range 5 to 7 used below.
  for (int i = 0; i < 8; ++i)
    s.hub->vocalClips.push_back(soundClip(s.engine, "click", 0.1f));
  // The subtitles come from the dialogue script's lines 7..9 (the stampede lines).
  std::vector<std::string> shown;
  // Four calls over three lines, so the last must come round to the first again. A random choice
  // would not give this fixed order.
  for (int i = 0; i < 4; ++i) {
    s.hub->SoundFromVocal(5, 7);
    shown.push_back(s.hub->HUD.subtitle->text);
    // Lets the line finish before the next one is asked for. The limit of 600 frames, about ten
    // seconds, keeps a source that never stops from hanging the test.
    for (int f = 0; f < 600 && s.hub->vocalSource->isPlayingAny(); ++f)
      s.engine.step();
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"KELD: Out of the road!", "KELD: Move, move, move!",
                                      "KELD: Hyah! Clear the way!", "KELD: Out of the road!"}));
  EXPECT_EQ(overworld::dialogueLineForVocal(12), -1);
  EXPECT_EQ(overworld::dialogueLineForVocal(3), 14);
}

TEST(Vocals, KeldsLinesSoundAtTheVoiceVolumeOnceAndFollowItAtOnce) {
  OverworldScene s;
  // A 60 s clip keeps sounding through the whole loop, so the changes are measured on one line
  // that is never restarted.
  const AudioClipPtr line = spokenClip(s.engine, "keld_line", 60.0f);
  s.hub->vocalClips[0] = line;
  s.hub->SoundFromVocal(0);
  for (float setting : {1.0f, 0.5f, 0.2f, 0.0f, 0.5f}) {
    s.gs->settings.voiceVol = setting;
    s.engine.step();
    EXPECT_NEAR(heardGain(s.engine, *s.hub->vocalSource, line), setting, 1e-4f)
        << "voice volume " << setting;
  }
  // A line started after the change sounds at the setting from its first frame.
  s.hub->vocalSource->stop();
  s.gs->settings.voiceVol = 0.2f;
  s.engine.step();
  s.hub->SoundFromVocal(0);
  // No step is run between starting the line and this check: the volume must be right at the
  // start, not corrected a frame later.
  EXPECT_NEAR(heardGain(s.engine, *s.hub->vocalSource, line), 0.2f, 1e-4f);
}

}  // namespace

}  // namespace drovan::test

namespace drovan::test {

TEST(Horse, TheRiddenBreedSetsTheRidersSpeedToOnePointFourTimesItsOwn) {
  OverworldScene s;
  EXPECT_FLOAT_EQ(s.rider->rt.speedMultiplier, 1.0f * 1.4f);  // RedDun
  s.gs->HorsesOwned = {"RedDun", "BlackStallion"};
  // The number is an index into HorsesOwned, so 1 picks the BlackStallion, whose own 1.32 gives
  // 1.32 x 1.4 = 1.848.
  s.gs->horse_current = 1;
  s.hub->setProperHorse();
  s.engine.step();
  EXPECT_FLOAT_EQ(s.rider->rt.speedMultiplier, 1.32f * 1.4f);
  // Two horses are owned, so the valid indices are 0 and 1. The fallback brings back RedDun's 1.4.
  s.gs->horse_current = 5;  // out of range: the first owned horse, with a warning
  s.hub->setProperHorse();
  s.engine.step();
  EXPECT_FLOAT_EQ(s.rider->rt.speedMultiplier, 1.0f * 1.4f);
  EXPECT_TRUE(s.engine.log().containsPart("horse_current 5"));
}

}  // namespace drovan::test

namespace drovan::test {

struct ReachRow {
  joystickStyle style;
  float distance;
  bool focused;
};

class FocusReach : public ::testing::TestWithParam<ReachRow> {};

// The reach depends on the control style: touch covers 15 but not 21, the small pad covers 12, and
// the large pad does not cover 15.
TEST_P(FocusReach, TheNearestCharacterWithinReachIsInFocus) {
  OverworldScene s(true, GetParam().style);
  const Vector3 at = s.rider->transform().position();
  overworldNPC& near =
      standing(s.engine, overworldNPC::npcStyle::citizen, at + Vector3{GetParam().distance, 0, 0});
  // The second citizen stands 4 further out on the same side, so being within reach is not enough:
  // the nearer one has to be chosen.
  standing(s.engine, overworldNPC::npcStyle::citizen, at + Vector3{GetParam().distance + 4, 0, 0});
  s.seconds(1.5f);
  EXPECT_EQ(s.hub->focusedNPC.get() == &near, GetParam().focused);
  // Together with the line above, this rules out the further citizen being in focus when the near
  // one is not. The arrow and the chat button must agree with the choice.
  EXPECT_EQ(s.hub->focusedNPC.get() != nullptr, GetParam().focused);
  EXPECT_EQ(s.hub->HUD.focalArrow->gameObject().activeSelf(), GetParam().focused);
  EXPECT_EQ(s.hub->UIA.chatBtn->localScale().x > 0.9f, GetParam().focused);
}

INSTANTIATE_TEST_SUITE_P(Styles, FocusReach,
                         ::testing::Values(ReachRow{joystickStyle::ScreenBased, 15.0f, true},
                                           ReachRow{joystickStyle::DpadLarge, 15.0f, false},
                                           ReachRow{joystickStyle::DpadSmall, 12.0f, true},
                                           ReachRow{joystickStyle::ScreenBased, 21.0f, false}));

TEST(Clocks, PlayTimeGrowsByRealTimeEvenWhilePaused) {
  OverworldScene s;
  const float before = s.gs->GamePlaytime;
  // The pause menu stops the game clock, so the growth measured below can come from real time
  // alone. The tolerance of 0.05 s is three frames.
  s.hub->_pause->setActive(true);
  s.seconds(2.0f);
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.0f);
  EXPECT_NEAR(s.gs->GamePlaytime - before, 2.0f, 0.05f);
}

// A wall between the camera and Keld fades to a see-through ghost, and comes back as it was
// once he is out from behind it; a wall beside the line of sight stays as it is.
TEST(Camera, AWallBetweenTheCameraAndKeldFadesOutAndComesBackOnceClear) {
  OverworldScene s;
  s.seconds(1.0f);
  // Both walls share this one material, so fading it directly would also fade the wall that stands
  // aside.
  const MaterialPtr paint = flatMaterial("barn paint", palette::rust);
  auto wall = [&](const char* name, Vector3 at) -> MeshRenderer& {
    MeshRenderer& r = makeProp(s.engine, name, "box", at, {20, 8, 1}, paint);
    r.gameObject().addComponent<BoxCollider>();
    return r;
  };
  const Vector3 keld = s.rider->transform().position();
  // The camera looks along +z from behind Keld, so a wall 4 units towards -z cuts its view of him.
  // The box is 8 high and centred 4 up, so it stands on his ground level.
  MeshRenderer& behind = wall("barn wall", keld + Vector3{0, 4, -4});
  // 20 wide and centred 40 to the side, it spans 30 to 50 in x, well clear of the line of sight.
  MeshRenderer& aside = wall("shed wall", keld + Vector3{40, 4, 0});
  s.seconds(1.0f);
  const owViewClear* clear = s.hub->getComponent<owViewClear>();
  ASSERT_NE(clear, nullptr);
  EXPECT_LT(clear->opacityOf(behind.gameObject()), 0.3f);
  ASSERT_NE(behind.sharedMaterial(), nullptr);
  // The faded wall must carry a material of its own, since the shared paint is still at full
  // opacity.
  EXPECT_LT(behind.sharedMaterial()->color().a, 0.3f);
  EXPECT_EQ(paint->color().a, 1.0f) << "the shared paint of other buildings is left alone";
  EXPECT_EQ(aside.sharedMaterial(), paint);

  // Now the wall stands 90 units beyond Keld, so it is still ahead of the camera but no longer
  // between the two.
  behind.transform().setPosition(keld + Vector3{0, 4, 90});
  s.seconds(1.0f);
  // The opacity must return to exactly 1, and the pointer comparison below shows that the shared
  // paint itself is back rather than an opaque copy.
  EXPECT_EQ(clear->opacityOf(behind.gameObject()), 1.0f);
  EXPECT_EQ(behind.sharedMaterial(), paint) << "back to its own paint";
}

}  // namespace drovan::test
