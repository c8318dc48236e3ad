// The region spawner: how many animals a spawn line makes by frequency, chance and weather,
// spawning with no spawn points or no template, the city panel's order, the desert's storm and
// the weak towns.

#include <gtest/gtest.h>

#include "HuntFixture.h"

namespace drovan::test {

namespace {

using N = huntingRegion::nimals;
using S = huntingRegion::SpawnType;

// A hunt with `points` spawn points and a plain stand-in for the rabbit.
struct SpawnScene : HuntScene {
  explicit SpawnScene(int points = 2) : HuntScene({.started = false}) {
    engine.addTemplate("animal_rabbit", [](Engine& e) -> GameObject& {
      GameObject& o = e.createObject("rabbit");
      o.tag = "huntable";
      return o;
    });
    parent = &engine.createObject("animals");
    hr->animalParent = *parent;
    for (int i = 0; i < points; ++i) {
      GameObject& p = engine.createObject("interest_spawn");
      p.tag = "interest";
      p.transform().setPosition({static_cast<float>(i) * 40.0f, 0, 30});
    }
    gri->GETALLINTERESTS();
  }
  int spawned() const { return parent->transform().childCount(); }
  GameObject* parent = nullptr;
};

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
  const Case cases[] = {
      {skyTypes::GeneralDay, true, 3},   {skyTypes::SnowDay, true, 3},
      {skyTypes::GeneralNight, true, 0}, {skyTypes::StormDay, true, 0},
      {skyTypes::SnowNight, true, 0},    {skyTypes::GeneralNight, false, 3},
  };
  for (const Case& c : cases) {
    SpawnScene s;
    s.gs->huntingFrequency = 1.0f;
    s.gs->SkyType = c.sky;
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
  const Vector3 first = s.parent->transform().getChild(0).position();
  for (int i = 1; i < 5; ++i) {
    const Vector3 p = s.parent->transform().getChild(i).position();
    EXPECT_LE(std::abs(p.x - first.x), 29.0f);
    EXPECT_LE(std::abs(p.z - first.z), 29.0f);
  }
  SpawnScene sky(1);
  sky.gs->huntingFrequency = 1.0f;
  sky.hr->spawnCreature(N::rabbit, 9, 2, S::sky, false);
  sky.frames(1);
  ASSERT_EQ(sky.spawned(), 2);
  EXPECT_FLOAT_EQ(sky.parent->transform().getChild(0).position().y, 30.0f);
}

TEST(HuntSpawning, NoSpawnPointsOrNoTemplateLogsOneLineAndSpawnsNothing) {
  SpawnScene none(0);
  none.gs->huntingFrequency = 1.0f;
  none.hr->spawnCreature(N::rabbit, 9, 3, S::random, false);
  none.frames(1);
  EXPECT_EQ(none.spawned(), 0);
  EXPECT_TRUE(none.engine.log().containsPart("no spawn points"));

  SpawnScene missing(2);
  missing.gs->huntingFrequency = 1.0f;
  missing.hr->spawnCreature(N::quail, 9, 3, S::sky, false);
  missing.frames(1);
  EXPECT_EQ(missing.spawned(), 0);
  EXPECT_TRUE(missing.engine.log().containsPart("no quail"));
}

TEST(HuntCityPanel, RowsRunFromTheMostAffectedTownAndTiesListTheLaterTownFirst) {
  HuntScene h({.started = false});
  h.hr->sortCityByPercent(0, 0, 35, 35, 10, 0, 0, 10, 10);
  // Ismael and LosMarti tie at 35: LosMarti comes first; then Cadena, Montero, LosPuercos.
  EXPECT_EQ(h.hr->cityBars[0].cityLabel->text, "Los Marti");
  EXPECT_EQ(h.hr->cityBars[0].healthID, 3);
  EXPECT_EQ(
      h.hr->cityBars[0].cityLabel->transform().getChild(0).gameObject().getComponent<Text>()->text,
      "Most affected City (35%)");
  EXPECT_EQ(h.hr->cityBars[1].cityLabel->text, "Ismael (35%)");
  EXPECT_EQ(h.hr->cityBars[2].healthID, 8);
  EXPECT_EQ(h.hr->cityBars[3].healthID, 7);
  EXPECT_EQ(h.hr->cityBars[4].healthID, 4);
  EXPECT_EQ(h.hr->cityBars[8].sharedPercent, 0);
  EXPECT_EQ(h.hr->cityBars[8].healthID, 0);
}

TEST(HuntRegion, ADesertStormClearsAndTheClearSkyStays) {
  struct Case {
    hRegions region;
    skyTypes before, after;
  };
  const Case cases[] = {
      {hRegions::desert, skyTypes::StormDay, skyTypes::GeneralDay},
      {hRegions::desert, skyTypes::StormNight, skyTypes::GeneralNight},
      {hRegions::plains, skyTypes::StormDay, skyTypes::StormDay},
  };
  for (const Case& c : cases) {
    HuntScene h({.started = false});
    h.gs->huntRegion = c.region;
    h.gs->SkyType = c.before;
    h.hr->regionID();
    EXPECT_EQ(h.gs->SkyType, c.after);
  }
}

TEST(HuntWeakTowns, ASheriffTownAtZeroIsWeakenedWhateverThisHuntDid) {
  HuntScene h({.started = false});
  h.gs->cityHealth[4] = 0.0f;   // LosPuercos: at zero already
  h.gs->cityHealth[5] = -3.0f;  // Peor: below zero
  h.gs->cityHealth[6] = 1.0f;   // Cazador: still standing
  h.gs->cityHealth[7] = 0.0f;   // Montero: at zero, sheriff already beaten
  h.gs->UL_sheriff[3].amountStored = 2;
  h.hr->checkIfCityWeak();
  EXPECT_EQ(h.gs->UL_sheriff[0].amountStored, 1);
  EXPECT_EQ(h.gs->UL_sheriff[1].amountStored, 1);
  EXPECT_EQ(h.gs->UL_sheriff[2].amountStored, 0);
  EXPECT_EQ(h.gs->UL_sheriff[3].amountStored, 2);
}

TEST(HuntRegionTables, EveryRegionHasItsSharesAndOnlyItsOwnKinds) {
  struct Case {
    hRegions region;
    std::vector<N> kinds;
    int topShare;
  };
  const Case cases[] = {
      {hRegions::plains, {N::bison, N::quail, N::rabbit}, 35},
      {hRegions::forest, {N::bear, N::moose, N::deer, N::quail, N::frog}, 40},
      {hRegions::caves, {N::bear, N::pigeon, N::quail}, 50},
      {hRegions::mountain, {N::bear, N::wolf, N::quail, N::rabbit}, 50},
  };
  for (const Case& c : cases) {
    std::vector<N> kinds;
    for (const huntingRegion::SpawnLine& l : huntingRegion::regionSpawns(c.region, true))
      kinds.push_back(l.species);
    EXPECT_EQ(kinds, c.kinds) << static_cast<int>(c.region);
    const auto shares = huntingRegion::regionShares(c.region);
    EXPECT_EQ(*std::max_element(shares.begin(), shares.end()), c.topShare);
  }
  // The grasslands herd lambs and turkeys, or have deer instead.
  EXPECT_EQ(huntingRegion::regionSpawns(hRegions::grasslands, true).size(), 5u);
  EXPECT_EQ(huntingRegion::regionSpawns(hRegions::grasslands, false).front().species, N::deer);
}

}  // namespace

}  // namespace drovan::test
