// The horse and gun catalogues: their contents, dressing a horse, and the rider's speed.
#include <gtest/gtest.h>

#include <set>

#include "content/Catalogues.h"
#include "content/SceneKit.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "store/GunSpecifics.h"
#include "store/HorseBreed.h"
#include "store/HorseSpeedTaker.h"

namespace drovan::test {

namespace {

using HC = HorseBreed::horseClass;

TEST(HorseCatalogue, HoldsTheStartingHorseFirstAndTheLawmensHorsesAt21To26) {
  const auto& breeds = horseCatalogue();
  // Checked first because the loop visits only entries that exist: a shorter list would pass
  // without reaching index 26.
  ASSERT_GE(breeds.size(), 27u);
  EXPECT_EQ(breeds[0]._Name, "RedDun");
  std::set<std::string> names;
  std::set<HC> sold;
  for (size_t i = 0; i < breeds.size(); ++i) {
    // insert() reports false for a name already in the set. Names must be unique because breeds
    // are also selected by name.
    EXPECT_TRUE(names.insert(breeds[i]._Name).second) << "twice: " << breeds[i]._Name;
    const bool law = i >= 21 && i <= 26;
    EXPECT_EQ(breeds[i]._Class == HC::evil, law) << breeds[i]._Name;
    // The lawmen's horses stay out of `sold`, so the comparison after the loop shows both that
    // each of the four classes has a horse and that no other class appears.
    if (!law) sold.insert(breeds[i]._Class);
    EXPECT_GT(breeds[i]._generalSpeed, 0.5f);
    EXPECT_GT(breeds[i].jumpRange, 0.5f);
  }
  // Every horse shop has something to sell.
  EXPECT_EQ(sold, (std::set<HC>{HC::cheap, HC::fair, HC::rare, HC::farmraised}));
}

TEST(GunCatalogue, HoldsTheStartingGunAndTheTenStoreGuns) {
  const auto& guns = gunCatalogue();
  ASSERT_EQ(guns.size(), 10u);
  EXPECT_EQ(guns[0].gunName, "rumlow");
  EXPECT_EQ(gunDisplayName("rumlow"), "Rumlow");
  EXPECT_EQ(gunDisplayName("teresa"), "Teresa");
  // An unknown gun gets a placeholder text instead of an error.
  EXPECT_EQ(gunDisplayName("nope"), "N/A");
  for (const auto& g : guns)
    EXPECT_GT(g.precision, 0.0f) << g.gunName;
}

// Stands in for the rider and records what it is told. The -1 shows that no speed has arrived, and
// the counter tells one call from a call per frame.
struct SpeedTaker : Component, HorseSpeedTaker {
  float got = -1.0f;
  int calls = 0;
  void takeBreedSpeed(float s) override {
    got = s;
    ++calls;
  }
};

// A small tree of rider, horse and body, with HorseBreed on the middle object. That lets the tests
// see both effects of dressing: the speed reaching the parent and the coat colour reaching the
// child. The list of breeds is filled in before the first frame runs, because that frame already
// dresses the horse.
struct HorseModel {
  Engine engine;
  SpeedTaker* rider = nullptr;
  HorseBreed* breed = nullptr;
  MeshRenderer* body = nullptr;
  HorseModel() {
    GameObject& root = engine.createObject("rider");
    rider = &root.addComponent<SpeedTaker>();
    GameObject& horse = engine.createObject("horse", &root.transform());
    body = &makeProp(engine, "body", "figure:horse", {}, Vector3::one(), Color::white());
    body->transform().setParent(&horse.transform(), false);
    breed = &horse.addComponent<HorseBreed>();
    breed->HorseBreeds = horseCatalogue();
  }
};

// lastHorse starts at -1, which matches no index, so the first frame counts as a change. The other
// four frames must not dress the horse again.
TEST(HorseBreed, AModelWhoseBreedNeverChangesIsDressedOnceOnItsFirstFrame) {
  HorseModel m;
  EXPECT_EQ(m.breed->lastHorse, -1);
  m.engine.run(5);
  EXPECT_EQ(m.rider->calls, 1);
  EXPECT_EQ(m.breed->lastHorse, 0);
  EXPECT_FLOAT_EQ(m.rider->got, horseCatalogue()[0]._generalSpeed);
  EXPECT_EQ(m.body->material()->color(), horseCatalogue()[0].coat);
}

TEST(HorseBreed, ChangingTheBreedRedressesOnTheNextFrame) {
  HorseModel m;
  m.engine.run(2);
  // Stops here if the name is missing, because the index looked up below is used without a range
  // check.
  ASSERT_TRUE(m.breed->selectByName("WhiteArabian"));
  m.engine.step();
  const auto& arabian = horseCatalogue()[static_cast<size_t>(m.breed->indexOf("WhiteArabian"))];
  // One call came from the first frame and one from the change; the second of the two opening
  // frames added none.
  EXPECT_EQ(m.rider->calls, 2);
  EXPECT_FLOAT_EQ(m.rider->got, arabian._generalSpeed);
  EXPECT_EQ(m.body->material()->color(), arabian.coat);
}

// The two mistakes surface at different times. An unknown name is refused at once and leaves
// horseID at 3, while an index written directly is noticed on the next frame, which uses the first
// breed's speed and logs the problem.
TEST(HorseBreed, AnUnknownNameKeepsTheBreedAndAnOutOfRangeIndexRidesTheFirst) {
  HorseModel m;
  m.breed->horseID = 3;
  m.engine.step();
  EXPECT_FALSE(m.breed->selectByName("Pegasus"));
  EXPECT_EQ(m.breed->horseID, 3);
  m.breed->horseID = 400;
  m.engine.step();
  EXPECT_FLOAT_EQ(m.rider->got, horseCatalogue()[0]._generalSpeed);
  EXPECT_TRUE(m.engine.log().containsPart("out of range"));
}

TEST(HorseBreed, AStandaloneListDressesNothing) {
  HorseModel m;
  // Set before the first frame, since that is when an ordinary model would be dressed.
  m.breed->standalone = true;
  m.engine.run(3);
  EXPECT_EQ(m.rider->calls, 0);
}

struct GunRow {
  std::vector<std::string> owned;
  int current;
  std::string expected;
};

class EquippedGun : public ::testing::TestWithParam<GunRow> {};

// `current` indexes the owned list, and the name found there is then looked up in the catalogue.
// The row with snowEagle shows the difference: index 0 gives snowEagle, although entry 0 of the
// catalogue is rumlow.
TEST_P(EquippedGun, TheChaseShootsTheEntryNamedLikeTheOwnedGun) {
  Engine engine;
  GunSpecifics& g = engine.createObject("gun").addComponent<GunSpecifics>();
  g.GunList = gunCatalogue();
  const GunSpecifics::GunAvailability* e = g.equipped(GetParam().owned, GetParam().current);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->gunName, GetParam().expected);
}

// The last three rows cannot be resolved as asked, and they must still give a usable gun, not
// null.
INSTANTIATE_TEST_SUITE_P(
    Rows, EquippedGun,
    ::testing::Values(GunRow{{"rumlow", "teresa"}, 1, "teresa"},
                      GunRow{{"snowEagle", "rumlow"}, 0, "snowEagle"},
                      GunRow{{"rumlow", "teresa"}, 2, "rumlow"},      // past the list
                      GunRow{{"rumlow", "teresa"}, -1, "rumlow"},     // before it
                      GunRow{{"rumlow", "blunderbuss"}, 1, "rumlow"}  // not in the catalogue
                      ));

}  // namespace

}  // namespace drovan::test
