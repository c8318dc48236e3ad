// The region spawner: how many animals a spawn line makes by frequency, chance and weather,
// spawning with no spawn points or no template, the city panel's order, the desert's storm and
// the weak towns.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HuntFixture.h"

namespace drovan::test {

namespace {

using N = huntingRegion::nimals;
using S = huntingRegion::SpawnType;

// A hunt with `points` spawn points and a plain stand-in for the rabbit.
struct SpawnScene : HuntScene {
  // Builds the scene without starting the hunt, so the animals counted come from the test's own
  // spawnCreature calls. The rabbit is the one template registered here, which the
  // missing-template test relies on.
  explicit SpawnScene(int points = 2) : HuntScene({.started = false}) {
    engine.addTemplate("animal_rabbit", [](Engine& e) -> GameObject& {
      GameObject& o = e.createObject("rabbit");
      o.tag = "huntable";
      return o;
    });
    parent = &engine.createObject("animals");
    // Spawned animals become children of this object, and spawned() counts those children.
    hr->animalParent = *parent;
    for (int i = 0; i < points; ++i) {
      GameObject& p = engine.createObject("interest_spawn");
      p.tag = "interest";
      // The points stand 40 units apart along x, at 0, 40, 80 and so on, which is wider than the
      // 29 units the pack test allows between animals.
      p.transform().setPosition({static_cast<float>(i) * 40.0f, 0, 30});
    }
    // The points are collected after they have been created; collected earlier, the list would
    // lack them and nothing could spawn on them.
    gri->GETALLINTERESTS();
  }
  int spawned() const { return parent->transform().childCount(); }
  GameObject* parent = nullptr;
};

// Frequency times maximum, rounded, gives the number of rolls, and the probability then decides
// each roll. The rows use 9, which always succeeds, or 0, which never does, so the expected counts
// do not depend on chance. The rows 2.5 and 1.5 both give 2, which rounding halves up would not.
TEST(HuntSpawning, CountIsFrequencyTimesMaximumRoundedHalvesToEven) {
  struct Case {
    float frequency;
    int maxAmount;
    int probability;
    int expected;
  };
  const Case cases[] = {
      {0.1f, 4, 9, 0},  // 0.4 rounds to nothing
      {1.0f, 4, 9, 4},  // every roll made, every one spawns
      {0.5f, 5, 9, 2},  // 2.5 rounds to 2
      {0.5f, 3, 9, 2},  // 1.5 rounds to 2
      {1.0f, 4, 0, 0},  // no chance in nine
  };
  for (const Case& c : cases) {
    SpawnScene s;
    s.gs->huntingFrequency = c.frequency;
    // Clear daytime keeps the weather rule out of this test.
    s.gs->SkyType = skyTypes::GeneralDay;
    s.hr->spawnCreature(N::rabbit, c.probability, c.maxAmount, S::random, false);
    s.frames(1);
    EXPECT_EQ(s.spawned(), c.expected) << c.frequency << " x " << c.maxAmount;
  }
}

TEST(HuntSpawning, GoodWeatherKindsStayAwayAtNightAndInStorms) {
  struct Case {
    skyTypes sky;
    bool goodWeatherOnly;
    int expected;
  };
  // SnowDay counts as good weather while SnowNight does not: the night rules it out, not the snow.
  // The last row shows that a kind without the restriction still comes at night.
  const Case cases[] = {
      {skyTypes::GeneralDay, true, 3},   {skyTypes::SnowDay, true, 3},
      {skyTypes::GeneralNight, true, 0}, {skyTypes::StormDay, true, 0},
      {skyTypes::SnowNight, true, 0},    {skyTypes::GeneralNight, false, 3},
  };
  for (const Case& c : cases) {
    SpawnScene s;
    s.gs->huntingFrequency = 1.0f;
    s.gs->SkyType = c.sky;
    // Frequency 1 and probability 9 make the full three animals certain, so a count of 0 can only
    // come from the weather rule.
    s.hr->spawnCreature(N::rabbit, 9, 3, S::random, c.goodWeatherOnly);
    s.frames(1);
    EXPECT_EQ(s.spawned(), c.expected) << static_cast<int>(c.sky);
  }
}

TEST(HuntSpawning, APackGathersAroundOnePointAndTheSkySpawnsAtThirtyWithoutAMarker) {
  SpawnScene s(3);
  s.gs->huntingFrequency = 1.0f;
  s.hr->spawnCreature(N::rabbit, 9, 5, S::pack, false);
  s.frames(1);
  ASSERT_EQ(s.spawned(), 5);
  // The test cannot tell which of the three points was picked, so it measures the pack from its
  // first member instead of from a point.
  const Vector3 first = s.parent->transform().getChild(0).position();
  for (int i = 1; i < 5; ++i) {
    const Vector3 p = s.parent->transform().getChild(i).position();
    // Height is left out; the limit applies to x and z separately, so it describes a square and
    // not a circle.
    EXPECT_LE(std::abs(p.x - first.x), 29.0f);
    EXPECT_LE(std::abs(p.z - first.z), 29.0f);
  }
  SpawnScene sky(1);
  sky.gs->huntingFrequency = 1.0f;
  sky.hr->spawnCreature(N::rabbit, 9, 2, S::sky, false);
  sky.frames(1);
  ASSERT_EQ(sky.spawned(), 2);
  // The spawn point itself lies at height 0, so the 30 has to come from the sky spawn.
  EXPECT_FLOAT_EQ(sky.parent->transform().getChild(0).position().y, 30.0f);
}

TEST(HuntSpawning, NoSpawnPointsOrNoTemplateLogsOneLineAndSpawnsNothing) {
  SpawnScene none(0);
  none.gs->huntingFrequency = 1.0f;
  none.hr->spawnCreature(N::rabbit, 9, 3, S::random, false);
  none.frames(1);
  EXPECT_EQ(none.spawned(), 0);
  EXPECT_TRUE(none.engine.log().containsPart("no spawn points"));

  // Here there are points to spawn on, so the missing quail template is the one thing that can
  // stop the spawn.
  SpawnScene missing(2);
  missing.gs->huntingFrequency = 1.0f;
  missing.hr->spawnCreature(N::quail, 9, 3, S::sky, false);
  missing.frames(1);
  EXPECT_EQ(missing.spawned(), 0);
  EXPECT_TRUE(missing.engine.log().containsPart("no quail"));
}

TEST(HuntCityPanel, RowsRunFromTheMostAffectedTownAndTiesListTheLaterTownFirst) {
  HuntScene h({.started = false});
  // The nine shares are given in town order, so an argument's position is the town's healthID: 35
  // for towns 2 and 3, 10 for towns 4, 7 and 8.
  h.hr->sortCityByPercent(0, 0, 35, 35, 10, 0, 0, 10, 10);
  // Ismael and LosMarti tie at 35: LosMarti comes first; then Cadena, Montero, LosPuercos.
  EXPECT_EQ(h.hr->cityBars[0].cityLabel->text, "Los Marti");
  EXPECT_EQ(h.hr->cityBars[0].healthID, 3);
  // The top row is laid out differently: its label holds the bare name and a child text holds the
  // percentage. The second row has name and percentage in one label.
  EXPECT_EQ(
      h.hr->cityBars[0].cityLabel->transform().getChild(0).gameObject().getComponent<Text>()->text,
      "Most affected City (35%)");
  EXPECT_EQ(h.hr->cityBars[1].cityLabel->text, "Ismael (35%)");
  EXPECT_EQ(h.hr->cityBars[2].healthID, 8);
  EXPECT_EQ(h.hr->cityBars[3].healthID, 7);
  EXPECT_EQ(h.hr->cityBars[4].healthID, 4);
  EXPECT_EQ(h.hr->cityBars[8].sharedPercent, 0);
  // Towns at zero follow the same tie rule, 6, 5, 1, 0, so town 0 ends in the last row.
  EXPECT_EQ(h.hr->cityBars[8].healthID, 0);
}

TEST(HuntRegion, ADesertStormClearsAndTheClearSkyStays) {
  struct Case {
    hRegions region;
    skyTypes before, after;
  };
  // Clearing keeps the time of day: a day storm becomes a clear day and a night storm a clear
  // night. The plains row shows that storms elsewhere are left alone.
  const Case cases[] = {
      {hRegions::desert, skyTypes::StormDay, skyTypes::GeneralDay},
      {hRegions::desert, skyTypes::StormNight, skyTypes::GeneralNight},
      {hRegions::plains, skyTypes::StormDay, skyTypes::StormDay},
  };
  for (const Case& c : cases) {
    HuntScene h({.started = false});
    h.gs->huntRegion = c.region;
    h.gs->SkyType = c.before;
    // The new sky is written back to the saved game state, which is where the check reads it.
    h.hr->regionID();
    EXPECT_EQ(h.gs->SkyType, c.after);
  }
}

TEST(HuntWeakTowns, ASheriffTownAtZeroIsWeakenedWhateverThisHuntDid) {
  HuntScene h({.started = false});
  // Sheriff counters start at town 4, so cityHealth[4] to [7] belong to UL_sheriff[0] to [3].
  h.gs->cityHealth[4] = 0.0f;   // LosPuercos: at zero already
  h.gs->cityHealth[5] = -3.0f;  // Peor: below zero
  h.gs->cityHealth[6] = 1.0f;   // Cazador: still standing
  h.gs->cityHealth[7] = 0.0f;   // Montero: at zero, sheriff already beaten
  // A counter of 2 must survive: weakening raises a 0 to 1 but may not pull a beaten sheriff back
  // down to 1.
  h.gs->UL_sheriff[3].amountStored = 2;
  h.hr->checkIfCityWeak();
  EXPECT_EQ(h.gs->UL_sheriff[0].amountStored, 1);
  EXPECT_EQ(h.gs->UL_sheriff[1].amountStored, 1);
  EXPECT_EQ(h.gs->UL_sheriff[2].amountStored, 0);
  EXPECT_EQ(h.gs->UL_sheriff[3].amountStored, 2);
}

TEST(HuntRegionTables, EveryRegionHasItsSharesAndOnlyItsOwnKinds) {
  using W = huntingRegion::SpawnLine;
  // The shares are in the town order that sortCityByPercent takes. A spawn line lists the kind,
  // its chance on the scale where 9 always succeeds, the maximum number, how the animals are
  // placed, and whether they need good weather. Changing a region's table means changing its row
  // here too.
  struct Case {
    hRegions region;
    std::array<int, 9> shares;
    std::vector<W> lines;  // the grasslands with their herd
  };
  const Case cases[] = {
      {hRegions::plains,
       {0, 0, 35, 35, 10, 0, 0, 10, 10},
       {{N::bison, 8, 4, S::pack, true},
        {N::quail, 8, 5, S::sky, true},
        {N::rabbit, 6, 3, S::random, false}}},
      {hRegions::desert,
       {0, 0, 0, 0, 0, 70, 20, 20, 0},
       {{N::rabbit, 8, 4, S::random, false},
        {N::wolf, 6, 2, S::random, false},
        {N::quail, 8, 5, S::sky, true}}},
      {hRegions::grasslands,
       {0, 0, 0, 0, 0, 15, 0, 70, 0},
       {{N::lamb, 8, 5, S::pack, true},
        {N::turkey, 5, 4, S::pack, true},
        {N::rabbit, 8, 4, S::random, false},
        {N::pigeon, 8, 3, S::sky, true},
        {N::quail, 8, 3, S::sky, true}}},
      {hRegions::forest,
       {40, 40, 0, 0, 0, 20, 0, 0, 0},
       {{N::bear, 5, 1, S::random, false},
        {N::moose, 4, 1, S::random, false},
        {N::deer, 9, 3, S::random, true},
        {N::quail, 8, 5, S::sky, true},
        {N::frog, 7, 2, S::random, false}}},
      {hRegions::swampforest,
       {0, 70, 0, 0, 30, 0, 0, 0, 0},
       {{N::frog, 9, 5, S::random, false},
        {N::deer, 3, 4, S::random, false},
        {N::quail, 5, 4, S::sky, false}}},
      {hRegions::coastal,
       {70, 15, 0, 0, 0, 15, 30, 0, 0},
       {{N::pigeon, 8, 5, S::sky, true},
        {N::quail, 8, 5, S::sky, true},
        {N::frog, 7, 6, S::random, false}}},
      {hRegions::river,
       {0, 0, 0, 0, 70, 0, 0, 0, 30},
       {{N::frog, 6, 3, S::random, false},
        {N::deer, 8, 3, S::random, true},
        {N::moose, 2, 2, S::random, false},
        {N::pigeon, 6, 3, S::random, true}}},
      {hRegions::mountain,
       {50, 0, 0, 0, 0, 0, 0, 0, 0},
       {{N::bear, 3, 2, S::random, false},
        {N::wolf, 8, 5, S::pack, false},
        {N::quail, 8, 5, S::sky, true},
        {N::rabbit, 6, 2, S::random, false}}},
      {hRegions::snowcap,
       {0, 20, 20, 0, 0, 0, 0, 0, 0},
       {{N::wolf, 8, 4, S::pack, true},
        {N::moose, 2, 3, S::random, false},
        {N::quail, 5, 4, S::sky, true}}},
      {hRegions::snowpeak,
       {10, 20, 35, 0, 0, 0, 0, 0, 0},
       {{N::wolf, 6, 5, S::pack, false},
        {N::moose, 3, 3, S::random, false},
        {N::quail, 9, 4, S::sky, true}}},
      {hRegions::caves,
       {0, 0, 50, 50, 0, 0, 0, 0, 0},
       {{N::bear, 5, 2, S::random, false},
        {N::pigeon, 8, 3, S::sky, true},
        {N::quail, 8, 3, S::sky, true}}},
  };
  // Compares two lines field by field; a field added to SpawnLine has to be added here or a
  // difference in it will go unnoticed.
  auto same = [](const W& a, const W& b) {
    return a.species == b.species && a.spawnProbability == b.spawnProbability &&
           a.maxAmount == b.maxAmount && a.spawnProximity == b.spawnProximity &&
           a.SpawnInGoodWeather == b.SpawnInGoodWeather;
  };
  for (const Case& c : cases) {
    // Adds the region's number to failure messages, since the checks below are shared by all the
    // rows.
    SCOPED_TRACE(static_cast<int>(c.region));
    EXPECT_EQ(huntingRegion::regionShares(c.region), c.shares);
    const std::vector<W> lines = huntingRegion::regionSpawns(c.region, true);
    // A difference in length stops the test here, before the loop could index past the shorter
    // list. The loop compares by position, so the order of the lines matters as well.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(same(lines[i], c.lines[i])) << "line " << i;
  }
  // Without their herd the grasslands have deer instead of lambs and turkeys.
  const std::vector<W> deer = huntingRegion::regionSpawns(hRegions::grasslands, false);
  // One deer line takes the place of the lamb and turkey lines, so five lines become four, and it
  // stands first.
  ASSERT_EQ(deer.size(), 4u);
  EXPECT_TRUE(same(deer[0], {N::deer, 4, 2, S::random, false}));
}

}  // namespace

}  // namespace drovan::test
