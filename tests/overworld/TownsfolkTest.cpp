// The walking characters of the overworld: citizens about their town, lawmen who notice Keld,
// pursue him, lose him when he hides, and catch him into the chase.

#include <gtest/gtest.h>

#include <vector>

#include "OwHubFixture.h"
#include "content/GameAssets.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshAgent.h"

namespace drovan::test {
namespace {

// Town 0 (Ines) gets a walkable yard of the characters' ground around kYard, four waypoints on
// it, and the given numbers of citizens and lawmen; the rider starts far off.
const Vector3 kYard{0.0f, 0.0f, -20.0f};

// The base constructor does the building through two hooks, one for the rig and one for the save.
// The body then runs on a finished scene, which is why it can already collect the spawned
// characters.
struct TownScene : OverworldScene {
  TownScene(int nCitizens, int nLawmen, std::function<void(GlobalSave&)> before = {})
      : OverworldScene(
            false, joystickStyle::DpadLarge,
            [nCitizens, nLawmen](Engine& e, OverworldRig& rig) {
              GameObject& yard = e.createObject("yard");
              NavMeshSource& nav = yard.addComponent<NavMeshSource>();
              nav.area = NavArea::Character;
              // The plane is centred on the yard and reaches past the waypoints, which lie 20 out
              // on each axis, so every one of them has ground under it.
              nav.addPlane(kYard + Vector3{0, 0.02f, 0}, {60, 60});
              CityWaypoints& town = rig.hub->CityWP[0];
              for (Vector3 d : {Vector3{-20, 0, -20}, Vector3{20, 0, -20}, Vector3{20, 0, 20},
                                Vector3{-20, 0, 20}}) {
                GameObject& w = e.createObject("wp");
                w.transform().setPosition(kYard + d);
                town.waypoints.push_back(w);
              }
              // The counts and waypoints must be in place before the town spawns its people, so
              // they are set in this hook and not in the constructor body.
              town.maxCitizenCount = nCitizens;
              town.maxLawmanCount = nLawmen;
            },
            [before](GlobalSave& g) {
              // The figures' skeletons, so the walk's root motion moves the characters.
              registerGameAssets(g.engine());
              // Runs after the assets are registered. The default is an empty std::function, and
              // calling that would throw, hence the test.
              if (before) before(g);
            }) {
    // Sorts the characters that exist now by style. One spawned later would not appear in either
    // list.
    for (GameObject* o : engine.findGameObjectsWithTag(owtags::overworldNPC))
      if (overworldNPC* n = o->getComponent<overworldNPC>()) {
        if (n->NPCstyle == overworldNPC::npcStyle::citizen) citizens.push_back(n);
        if (n->NPCstyle == overworldNPC::npcStyle::law) lawmen.push_back(n);
      }
    // 200 from the yard's centre, far beyond the 15 to 19 at which citizens can be alerted, so a
    // test begins unnoticed until it moves the rider closer.
    parkRider(kYard + Vector3{0, 0, 200});
  }
  void parkRider(Vector3 p) {
    rider->transform().setPosition(p);
    // Speed is cleared too, or a horse that was moving could ride on from the new place.
    riderAnim().setFloat(owanim::speed, 0.0f);
  }
  // Plain pointers to characters the engine owns, valid while those characters exist.
  std::vector<overworldNPC*> citizens;
  std::vector<overworldNPC*> lawmen;
};

TEST(Townsfolk, TheTownsCharactersSpawnOnItsGroundAndTheLawmenJoinTheTownOnce) {
  TownScene s(3, 2);
  ASSERT_EQ(s.citizens.size(), 3u);
  ASSERT_EQ(s.lawmen.size(), 2u);
  // Compared with the exact number, so a lawman who joined the town twice would show up here.
  EXPECT_EQ(s.hub->CityWP[0].cityLawmen.size(), 2u);
  for (overworldNPC* n : s.citizens) {
    EXPECT_EQ(n->Hometown, owCities::Ines);
    EXPECT_GE(n->distToAlert, 15.0f);
    EXPECT_LE(n->distToAlert, 19.0f);
    ASSERT_TRUE(n->agent);
    EXPECT_TRUE(n->agent->isOnNavMesh());
  }
  for (overworldNPC* n : s.lawmen) {
    EXPECT_GE(n->speedMultiplier, 1.0f);
    EXPECT_LE(n->speedMultiplier, 1.4f);
    // Even the least watchful lawman, at 28, has a higher value than the citizens' maximum of 19.
    EXPECT_GE(n->distToAlert, 28.0f);
  }
  // Towns without waypoints spawn nobody and nothing breaks.
  s.seconds(0.5f);
}

TEST(Townsfolk, ACitizenWhoIsNotBusyWalksTowardsHisWaypointOnTheCharactersGround) {
  TownScene s(1, 0);
  overworldNPC& c = *s.citizens.front();
  const Vector3 start = c.transform().position();
  // This is the yard's third waypoint, so the target is certain to lie on walkable ground.
  c.target = kYard + Vector3{20, 0, 20};
  c.targetTrackTime = -100.0f;  // keeps this target for the test
  // While busy is set he stays at what he is doing. Clearing it lets WALK begin.
  c.anim->setBool("busy", false);
  s.seconds(0.5f);
  EXPECT_TRUE(c.inState("WALK"));
  s.seconds(2.0f);
  const Vector3 now = c.transform().position();
  EXPECT_GT(Vector3::distance(now, start), 1.0f) << "the walk's root motion moves him";
  // Distance covered is not enough by itself: he must also end nearer the target, which rules out
  // walking the wrong way.
  EXPECT_LT(Vector3::distance(now, c.target), Vector3::distance(start, c.target));
  // After three passes of the walk he stops to do something.
  s.seconds(2.0f);
  EXPECT_TRUE(c.anim->getBool("busy"));
}

// Notoriety, the rider's speed and the freshness of a robbery go in; what each kind of character
// makes of them comes out.
struct NoticeRow {
  int notoriety;
  float riderSpeed;
  float freshRobbery;
  bool lawmanNotices;
  bool citizenNotices;
};

class Noticing : public ::testing::TestWithParam<NoticeRow> {};

TEST_P(Noticing, ByNotorietySpeedAndARecentRobbery) {
  const NoticeRow row = GetParam();
  TownScene s(1, 1);
  overworldNPC& law = *s.lawmen.front();
  overworldNPC& cit = *s.citizens.front();
  // No step runs between these settings and the questions below, so alertReady sees exactly the
  // row's values before anything can decay.
  s.gs->notoriety = row.notoriety;
  s.hub->FRESHRobbery = row.freshRobbery;
  s.riderAnim().setFloat(owanim::speed, row.riderSpeed);
  EXPECT_EQ(law.alertReady(), row.lawmanNotices);
  EXPECT_EQ(cit.alertReady(), row.citizenNotices);
}

// At speed 1 a lawman notices from notoriety 4 and a citizen from 5. At speed 2 a lawman needs 1,
// while a citizen ignores 1 and reacts at 3. With no notoriety, a robbery value of 1 rouses the
// lawman and 3 the citizen too, but 0.5 is enough for both when the horse gallops.
INSTANTIATE_TEST_SUITE_P(
    Townsfolk, Noticing,
    ::testing::Values(NoticeRow{3, 1.0f, 0.0f, false, false}, NoticeRow{4, 1.0f, 0.0f, true, false},
                      NoticeRow{5, 1.0f, 0.0f, true, true}, NoticeRow{0, 2.0f, 0.0f, false, false},
                      NoticeRow{1, 2.0f, 0.0f, true, false}, NoticeRow{3, 2.0f, 0.0f, true, true},
                      NoticeRow{0, 1.0f, 1.0f, true, false}, NoticeRow{0, 1.0f, 3.0f, true, true},
                      NoticeRow{0, 2.0f, 0.5f, true, true}));

TEST(Townsfolk, ALawmanWhoNoticesKeldDrawsThenPursuesAndKeepsThePursuitUp) {
  TownScene s(0, 1);
  overworldNPC& law = *s.lawmen.front();
  // The lowest notoriety in the Noticing rows at which a lawman reacts without a gallop or a
  // robbery.
  s.gs->notoriety = 4;
  s.seconds(0.2f);
  // Ten units is well inside the lawmen's minimum alert distance of 28, so the result does not
  // depend on the value this one was given.
  s.parkRider(law.transform().position() + Vector3{10, 0, 0});
  s.seconds(0.3f);
  EXPECT_TRUE(law.inState(owanim::ROB));
  // Still exactly 10 some frames after he noticed, so it does not run down while Keld is close.
  EXPECT_FLOAT_EQ(law.alertCooldown, 10.0f);
  s.seconds(1.0f);
  EXPECT_TRUE(law.inPursuit);
  EXPECT_GE(s.hub->pursuitCount, 0.5f);
}

TEST(Townsfolk, HidingUntilTheHideHasLoopedThreeTimesEndsThePursuit) {
  TownScene s(0, 1);
  overworldNPC& law = *s.lawmen.front();
  s.parkRider(law.transform().position() + Vector3{0, 0, 20});
  // Set by hand to skip the noticing and the ROB state, so the test starts in mid-pursuit.
  law.inPursuit = true;
  s.seconds(0.2f);
  ASSERT_GE(s.hub->pursuitCount, 0.5f);
  // Hidden, with the third pass of the hide nearly done: the lawman still searches.
  s.riderAnim().play(owanim::HIDE, 0, 2.8f);
  // A single step keeps the hide below three passes, so the pursuit must still be on.
  s.engine.step();
  EXPECT_TRUE(law.inPursuit);
  EXPECT_NE(law.target, s.rider->transform().position()) << "he cannot see where Keld hides";
  // The remaining 0.2 of a pass has to fit into this half second, which holds while one pass lasts
  // no more than 2.5 seconds.
  s.seconds(0.5f);
  // Keld is still hiding when the pursuit ends, so it was the looping that ended it and not his
  // coming out.
  EXPECT_TRUE(s.rider->animTag(owanim::tagHiding));
  EXPECT_FALSE(law.inPursuit);
  EXPECT_FLOAT_EQ(law.anim->getFloat("speed"), 1.0f);
  // Nobody keeps the pursuit up any more: it runs out.
  s.seconds(0.5f);
  EXPECT_LT(s.hub->pursuitCount, 0.1f);
}

TEST(Townsfolk, APursuingLawmanRidesKeldDownAndHisTouchStartsTheChase) {
  TownScene s(0, 1, [](GlobalSave& g) { g.loc = ""; });
  overworldNPC& law = *s.lawmen.front();
  s.gs->notoriety = 6;
  // About 17 units away, so the lawman has real ground to cover before he can touch the horse.
  s.parkRider(law.transform().position() + Vector3{12, 0, 12});
  law.inPursuit = true;
  // At most 900 frames. The horse's speed is held at zero throughout, so the lawman has to close
  // the whole gap himself.
  for (int i = 0; i < 60 * 15 && !s.hub->leavingOverworld; ++i) {
    s.riderAnim().setFloat(owanim::speed, 0.0f);
    s.engine.step();
  }
  ASSERT_TRUE(s.hub->leavingOverworld) << "the lawman reached the horse";
  EXPECT_FALSE(s.gs->bossStage);
  // The departure takes time after the touch, so the scene is given up to 400 more frames to
  // change.
  for (int i = 0; i < 400 && s.scene() == "Overworld"; ++i)
    s.engine.step();
  EXPECT_EQ(s.scene(), "chase_ines");
}

struct SnitchRow {
  int notoriety;
  float cooldown;
  int notorietyAfter;
};

class Snitching : public ::testing::TestWithParam<SnitchRow> {};

TEST_P(Snitching, ArrivingAtTheLawmanRaisesNotorietyOnlyOutsideTheCooldownAndBelowSix) {
  const SnitchRow row = GetParam();
  TownScene s(1, 1);
  overworldNPC& law = *s.lawmen.front();
  overworldNPC& cit = *s.citizens.front();
  law.lawmanStop = true;
  // Two units is close enough to count as arrival, so the one step below must complete the errand.
  cit.transform().setPosition(law.transform().position() + Vector3{2, 0, 0});
  s.gs->notoriety = row.notoriety;
  s.hub->snitchCooldown = row.cooldown;
  // The errand is set up by hand: lawman, flag and RUN state together stand for a citizen already
  // on his way, without the search in GoSnitch.
  cit.LawmanToSnitchTo = law;
  cit.snitching = true;
  cit.playState(owanim::RUN);
  s.engine.step();
  EXPECT_FALSE(cit.snitching);
  // Where notoriety rises, a new cooldown must begin, still above 3.5 after one step. Rows without
  // a rise make no claim about it.
  if (row.notorietyAfter != row.notoriety) {
    EXPECT_GT(s.hub->snitchCooldown, 3.5f);
  }
  s.seconds(1.0f);  // the stars change point by point
  EXPECT_EQ(s.gs->notoriety, row.notorietyAfter);
}

// The snitch's poster goes up in his own town, never in another.
TEST(Townsfolk, ASnitchsPosterGoesUpInHisHomeTown) {
  TownScene s(1, 1);
  std::vector<owCities> signs;
  int random = 0;
  // The two hooks record separately, so a poster sent to a random town cannot pass for one in the
  // named town.
  s.hub->onWantedSign = [&](owCities c) { signs.push_back(c); };
  s.hub->onWantedSignRandom = [&](int n, bool) { random += n; };
  overworldNPC& law = *s.lawmen.front();
  overworldNPC& cit = *s.citizens.front();
  // He was spawned for Ines, so changing his home shows that the poster follows Hometown and not
  // the town he stands in.
  cit.Hometown = owCities::Montero;
  law.lawmanStop = true;
  cit.transform().setPosition(law.transform().position() + Vector3{2, 0, 0});
  s.hub->snitchCooldown = 0.0f;
  cit.LawmanToSnitchTo = law;
  cit.snitching = true;
  cit.playState(owanim::RUN);
  s.engine.step();
  // Comparing the whole list checks both the town and that just one poster went up.
  EXPECT_EQ(signs, std::vector<owCities>{owCities::Montero});
  EXPECT_EQ(random, 0);
}

// From 2 a report gives 3, but a cooldown of 1 blocks it. From 5 it reaches 6, and at 6 it adds
// nothing.
INSTANTIATE_TEST_SUITE_P(Townsfolk, Snitching,
                         ::testing::Values(SnitchRow{2, 0.0f, 3}, SnitchRow{2, 1.0f, 2},
                                           SnitchRow{5, 0.0f, 6}, SnitchRow{6, 0.0f, 6}));

TEST(Townsfolk, AFrightenedCitizenFleesFromKeldThenCalmsDown) {
  TownScene s(1, 0);
  overworldNPC& c = *s.citizens.front();
  c.transform().setPosition(kYard);
  // The agent is warped along with the transform so that both agree on where he stands before he
  // has to find a way out.
  c.agent->warp(kYard);
  s.parkRider(kYard + Vector3{3, 0, 0});
  s.seconds(0.1f);
  c.frighten();
  s.seconds(0.1f);
  EXPECT_TRUE(c.inState(owanim::RUN));
  const float d0 = Vector3::distance(c.transform().position(), s.rider->transform().position());
  s.seconds(1.5f);
  const float d1 = Vector3::distance(c.transform().position(), s.rider->transform().position());
  EXPECT_GT(d1, d0 + 2.0f) << "he runs away from the rider";
  // By now 4.6 seconds have passed since the fright.
  s.seconds(3.0f);
  EXPECT_FALSE(c.inState(owanim::RUN)) << "after safetyNet seconds he is safe";
}

TEST(Townsfolk, AFrightScattersTheCitizensInItPutsALawmanOnGuardAndThenGoes) {
  TownScene s(1, 1);
  overworldNPC& c = *s.citizens.front();
  overworldNPC& law = *s.lawmen.front();
  c.transform().setPosition(kYard);
  c.agent->warp(kYard);
  // 24 units from the first fright, so that one reaches the citizen alone and is left to run out
  // its time.
  law.transform().setPosition(kYard + Vector3{25, 0, 0});
  law.agent->warp(law.transform().position());
  law.lawmanStop = true;
  s.seconds(0.2f);
  GameObject* fright = s.engine.instantiate("owFright", kYard + Vector3{1, 0, 0});
  ASSERT_NE(fright, nullptr);
  // The raw pointer would dangle once the fright is destroyed; the Ref reads as null instead,
  // which is what the check below relies on.
  Ref<GameObject> frightRef = *fright;
  s.seconds(0.2f);
  EXPECT_TRUE(c.inState(owanim::RUN));
  EXPECT_GE(c.safetyNet, 2.0f);
  EXPECT_LE(c.safetyNet, 4.0f);
  s.seconds(2.0f);
  EXPECT_EQ(frightRef.get(), nullptr) << "gone after its two seconds";
  // A fright on a lawman sets his guard and is spent.
  GameObject* second = s.engine.instantiate("owFright", law.transform().position());
  ASSERT_NE(second, nullptr);
  Ref<GameObject> secondRef = *second;
  // Cleared so that a value above 9 can come from nothing but the second fright.
  law.alertCooldown = 0.0f;
  s.engine.run(3);
  EXPECT_GT(law.alertCooldown, 9.0f) << "set to 10, then easing off while Keld is away";
  // Three frames are far short of its two seconds, so it went because it met the lawman and not
  // through age.
  EXPECT_EQ(secondRef.get(), nullptr);
}

TEST(Townsfolk, ATownWithoutWaypointsOrLawmenLeavesItsPeopleStandingWithOneWarning) {
  OverworldScene s;
  overworldNPC& c = standing(s.engine, overworldNPC::npcStyle::citizen, {20, 0, 20});
  overworldNPC& law = standing(s.engine, overworldNPC::npcStyle::law, {-20, 0, 20}, owCities::Pau);
  s.seconds(1.0f);
  c.snitching = true;
  // The lawman in the scene belongs to Pau, so a citizen of Ines must not be sent to him.
  c.GoSnitch();  // nobody to tell
  EXPECT_EQ(c.LawmanToSnitchTo.get(), nullptr);
  // He is the one lawman in Pau's list, so the search hands back the searcher himself.
  EXPECT_EQ(law.FindClosetSheriff(), &law) << "he joined his town's lawmen";
  s.seconds(1.0f);
  // Two seconds of frames have passed, so a count of 1 shows the warning is not repeated each
  // frame.
  EXPECT_EQ(s.engine.log().count("overworldNPC: Ines has no waypoints to walk to"), 1);
  EXPECT_EQ(s.engine.log().count("overworldNPC: Pau has no waypoints to walk to"), 1);
}

}  // namespace
}  // namespace drovan::test
