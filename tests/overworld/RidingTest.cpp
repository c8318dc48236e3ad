// The rider against the characters he meets: running citizens over, lawmen stopping him, and
// the departure to the chase.
#include "OwHubFixture.h"
#include "platform/camera/Camera.h"

namespace drovan::test {

namespace {

using Style = overworldNPC::npcStyle;

// One speed handed to touch, and whether the citizen must end in RUN_OVER at that speed.
struct RunOverRow {
  float speed;
  bool runOver;
};

class RunOverAtSpeed : public ::testing::TestWithParam<RunOverRow> {};

TEST_P(RunOverAtSpeed, OnlyAFastHorseRunsACitizenOver) {
  OverworldScene s;
  overworldNPC& townsman = standing(s.engine, Style::citizen, {50, 0, 50});
  s.engine.step();
  touch(s, townsman, GetParam().speed);
  EXPECT_EQ(townsman.inState(owanim::RUN_OVER), GetParam().runOver);
  // The counter is checked as well as the state, so a slow touch has to leave no trace in either.
  EXPECT_EQ(s.rider->peopleRunOver, GetParam().runOver ? 1 : 0);
}

// The first two rows bracket the threshold: 1.1 must spare him and 1.2 must not, so the limit lies
// above 1.1 and no higher than 1.2.
INSTANTIATE_TEST_SUITE_P(Speeds, RunOverAtSpeed,
                         ::testing::Values(RunOverRow{1.1f, false}, RunOverRow{1.2f, true},
                                           RunOverRow{2.0f, true}));

TEST(Riding, TheThirdCitizenRunOverRaisesNotorietyAndPostsASign) {
  int signs = 0;
  OverworldScene s;
  // Adds up the requested counts rather than the calls, so a single call asking for two signs
  // would fail the check for one.
  s.hub->onWantedSignRandom = [&](int count, bool) { signs += count; };
  std::vector<overworldNPC*> folk;
  // Three separate people are needed, at x = 50, 53 and 56, because a citizen who is already down
  // does not count again.
  for (int i = 0; i < 3; ++i)
    folk.push_back(
        &standing(s.engine, Style::citizen, {50.0f + 3.0f * static_cast<float>(i), 0, 50}));
  s.engine.step();
  touch(s, *folk[0], 1.5f);
  touch(s, *folk[1], 1.5f);
  // Two victims must leave notoriety alone. The third raises it and sets peopleRunOver back to 0,
  // so the next sign again needs a full three.
  EXPECT_EQ(s.rider->peopleRunOver, 2);
  EXPECT_EQ(s.gs->notoriety, 0);
  touch(s, *folk[2], 1.5f);
  s.seconds(1.0f);  // the stars change point by point
  EXPECT_EQ(s.gs->notoriety, 1);
  EXPECT_EQ(signs, 1);
  EXPECT_EQ(s.rider->peopleRunOver, 0);
}

TEST(Riding, ACitizenAlreadyRunOverIsNotCountedAgain) {
  OverworldScene s;
  overworldNPC& townsman = standing(s.engine, Style::citizen, {50, 0, 50});
  s.engine.step();
  touch(s, townsman, 1.5f);
  touch(s, townsman, 1.5f);
  EXPECT_EQ(s.rider->peopleRunOver, 1);
}

TEST(Riding, ALawmanWithoutPursuitStunsThePlayerOnceThenIgnoresHimInRob) {
  OverworldScene s;
  overworldNPC& lawman = standing(s.engine, Style::law, {50, 0, 50});
  s.engine.step();
  touch(s, lawman, 1.5f);
  EXPECT_TRUE(s.rider->animName(owanim::STUN));
  EXPECT_TRUE(lawman.inState(owanim::ROB));
  EXPECT_TRUE(lawman.inPursuit);
  // Long enough for notoriety to reach 1, yet short enough that he is still in ROB. The ASSERT
  // below holds that precondition, without which the second touch would test something else.
  s.seconds(1.0f);
  EXPECT_EQ(s.gs->notoriety, 1);
  ASSERT_TRUE(lawman.inState(owanim::ROB));
  touch(s, lawman, 1.5f);
  EXPECT_EQ(s.gs->notoriety, 1);
  EXPECT_FALSE(s.hub->leavingOverworld);
}

// A galloping horse rides on through the townsman it has knocked down, instead of stopping dead
// against him.
TEST(Riding, AGallopingHorseRidesOnThroughTheTownsmanItRunsOver) {
  OverworldScene s;
  // A reference to the live transform, so h.position() follows the ride, while start below is a
  // copy that stays where the ride began.
  const Transform& h = s.rider->transform();
  overworldNPC& townsman = standing(s.engine, Style::citizen, h.position() + h.forward() * 5.0f);
  const Vector3 start = h.position();
  // Speed and Turn are written again before each step, so every frame begins at a straight gallop
  // whatever the last one did to the parameters.
  for (int i = 0; i < 120; ++i) {
    s.riderAnim().setFloat(owanim::speed, 2.0f);
    s.riderAnim().setFloat(owanim::Turn, 0.0f);
    s.engine.step();
  }
  EXPECT_EQ(s.rider->peopleRunOver, 1);
  // Signed distance beyond the townsman along the horse's heading. It begins at -5, since he
  // stands 5 ahead, so passing +3 takes more than 8 units of travel if he stays where he was put.
  const float past = Vector3::dot(h.position() - townsman.transform().position(), h.forward());
  EXPECT_GT(past, 3.0f) << "the horse stopped at the townsman, "
                        << Vector3::distance(h.position(), start) << " m from the start";
}

// A lawman who is not after Keld walks his horse into him as he stands: nothing happens, and
// Keld is not shoved along (the lawman passes).
TEST(Riding, AWalkingLawmanDoesNotShoveAStandingKeld) {
  OverworldScene s;
  // Copied before anything moves. The lawman's path and the final comparison both use this fixed
  // point, so a shove cannot drag the reference along with it.
  const Vector3 keld = s.rider->transform().position();
  overworldNPC& lawman = standing(s.engine, Style::law, keld + Vector3{0, 0, -6});
  lawman.transform().setRotation(Quaternion::lookRotation(Vector3{0, 0, 1}));
  s.engine.step();
  for (int i = 0; i < 60 * 4; ++i) {
    // Placed by hand, 0.05 further each frame: he starts 6 short of Keld, reaches his exact
    // position at i = 120 and ends 5.95 beyond him.
    lawman.transform().setPosition(keld +
                                   Vector3{0, 0, -6.0f + 3.0f * static_cast<float>(i) / 60.0f});
    s.riderAnim().setFloat(owanim::speed, 0.0f);
    s.engine.step();
  }
  Vector3 moved = s.rider->transform().position() - keld;
  // Height is dropped so that the horse settling on the ground does not count as a shove.
  moved.y = 0.0f;
  EXPECT_LT(moved.magnitude(), 0.3f);
  EXPECT_EQ(s.gs->notoriety, 0);
  EXPECT_FALSE(lawman.inState(owanim::ROB));
  EXPECT_FALSE(s.hub->leavingOverworld);
}

struct ChaseRow {
  std::string loc;
  std::string scene;
};

class ChaseFromLoc : public ::testing::TestWithParam<ChaseRow> {};

TEST_P(ChaseFromLoc, APursuingLawmanSendsTheWalkingHorseToThatChaseOnce) {
  OverworldScene s;
  overworldNPC& lawman = standing(s.engine, Style::law, {50, 0, 50});
  s.engine.step();
  s.gs->loc = GetParam().loc;
  // Set to true beforehand so that the check below proves the departure clears it.
  s.gs->bossStage = true;
  // A pursuit is kept up by the lawmen every frame; a walking horse is still caught.
  for (int i = 0; i < 10 && !s.hub->leavingOverworld; ++i) {
    s.hub->pursuitCount = 1.0f;
    // A speed of 0.5 is far below what the run-over rows need, so the catch must come from the
    // pursuit. The loop allows ten tries and stops at the first that starts the departure.
    touch(s, lawman, 0.5f, 2);
  }
  ASSERT_TRUE(s.hub->leavingOverworld);
  EXPECT_FALSE(s.gs->bossStage);
  EXPECT_TRUE(s.rider->animName(owanim::STUN));
  // Still touching while the screen whitens: one departure, one load.
  for (int i = 0; i < 60 && s.scene() == "Overworld"; ++i) {
    // Keeping the pursuit up during the fade gives each frame another chance to start a second
    // departure, which the load count below would reveal.
    s.hub->pursuitCount = 1.0f;
    s.engine.step();
  }
  for (int i = 0; i < 200 && s.scene() == "Overworld"; ++i)
    s.engine.step();
  EXPECT_EQ(s.scene(), GetParam().scene);
  // Loads are counted by scene name: one for the chase, and a size of 1 shows that no other scene
  // was loaded on the way.
  EXPECT_EQ(s.world.loads[GetParam().scene], 1);
  EXPECT_EQ(s.world.loads.size(), 1u);
}

// Two locs lead to chase_cadena. The other three share chase_ines, even HUNT_plains, which names
// no town.
INSTANTIATE_TEST_SUITE_P(Locs, ChaseFromLoc,
                         ::testing::Values(ChaseRow{"CadenaOutskirts", "chase_cadena"},
                                           ChaseRow{"Cadena", "chase_cadena"},
                                           ChaseRow{"ESCAPED", "chase_ines"},
                                           ChaseRow{"", "chase_ines"},
                                           ChaseRow{"HUNT_plains", "chase_ines"}));

TEST(Riding, TheChaseDepartureTakesTwoRealSecondsWhateverTheSlowMotion) {
  OverworldScene s;
  s.gs->loc = "CadenaOutskirts";
  s.rider->goToChase();
  // Still here at 1.9 seconds and gone by 2.4. With timeScale at 0.1, a wait of two scaled seconds
  // would last twenty, so the departure has to count real time.
  s.seconds(1.9f);
  EXPECT_EQ(s.scene(), "Overworld");
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.1f);
  s.seconds(0.5f);
  EXPECT_EQ(s.scene(), "chase_cadena");
}

}  // namespace

}  // namespace drovan::test

namespace drovan::test {

TEST(Riding, AStoppedLawmanPursuesSoTheNextTouchSendsThePlayerToTheChase) {
  OverworldScene s;
  overworldNPC& lawman = standing(s.engine, overworldNPC::npcStyle::law, {50, 0, 50});
  s.engine.step();
  s.gs->loc = "CadenaOutskirts";
  // The fast touch starts the pursuit by itself. Unlike ChaseFromLoc, nothing here writes
  // pursuitCount, so the lawman alone must hold it at 0.5 or more for the slow touch to work.
  touch(s, lawman, 1.5f);
  s.seconds(2.5f);  // his "ROB" is over; he keeps the pursuit up
  ASSERT_EQ(s.gs->notoriety, 1);
  EXPECT_GE(s.hub->pursuitCount, 0.5f);
  touch(s, lawman, 0.5f);
  EXPECT_TRUE(s.hub->leavingOverworld);
  s.seconds(2.5f);
  EXPECT_EQ(s.scene(), "chase_cadena");
}

TEST(Riding, AStandingLawmanGivesUpThePursuitAfterAWhile) {
  OverworldScene s;
  overworldNPC& lawman = standing(s.engine, overworldNPC::npcStyle::law, {50, 0, 50});
  s.engine.step();
  touch(s, lawman, 1.5f);
  // Moved well away from the rider, so that no further touch can renew the pursuit.
  lawman.transform().setPosition({80, 0, 80});
  // The wait is taken from his own pursuitSeconds, so the test still fits if that value changes.
  s.seconds(lawman.pursuitSeconds + 1.0f);
  EXPECT_FALSE(lawman.inPursuit);
  EXPECT_LE(s.hub->pursuitCount, 0.0f);
}

// On a desktop the arrow keys and WASD ride as a D-pad does: toward that side of the screen,
// whichever way the horse faced (once he has turned that way); letting go stops him.
struct KeyRow {
  Key key;
  Vector2 onScreen;  // the way the horse should go on the screen (y up)
};

class KeysRide : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeysRide, AHeldKeyRidesTowardThatSideOfTheScreen) {
  OverworldScene s;
  s.seconds(1.0f);
  s.drive.keyDown(GetParam().key);
  s.seconds(2.0f);  // time to turn that way
  // Taken after the turn, so the curve ridden while turning does not count as sideways drift.
  const Vector3 start = s.rider->transform().position();
  s.seconds(2.0f);
  EXPECT_TRUE(s.rider->steering);
  const Camera* cam = Camera::main(s.engine);
  ASSERT_NE(cam, nullptr);
  // Both points are projected after the ride with the same camera pose, so a camera that moved
  // meanwhile adds nothing to the difference.
  const Vector3 a = cam->worldToScreenPoint(start);
  const Vector3 b = cam->worldToScreenPoint(s.rider->transform().position());
  const Vector2 moved{b.x - a.x, b.y - a.y};
  const Vector2 want = GetParam().onScreen;
  // The wanted direction turned by a quarter: {0, 1} gives {-1, 0}. Its dot product with the
  // movement is the sideways part.
  const Vector2 across{-want.y, want.x};
  EXPECT_GT(Vector2::dot(moved, want), 40.0f) << moved.x << ", " << moved.y;
  // Drift must stay under 0.6 of the progress: 100 along allows less than 60 across, about 31
  // degrees off course.
  EXPECT_LT(std::fabs(Vector2::dot(moved, across)), Vector2::dot(moved, want) * 0.6f)
      << moved.x << ", " << moved.y;
  EXPECT_FALSE(s.gs->dashing);
  s.drive.keyUp(GetParam().key);
  s.seconds(2.0f);
  EXPECT_FALSE(s.rider->steering);
  EXPECT_LT(s.riderAnim().getFloat(owanim::speed), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysRide,
                         ::testing::Values(KeyRow{Key::UpArrow, {0, 1}}, KeyRow{Key::W, {0, 1}},
                                           KeyRow{Key::RightArrow, {1, 0}}, KeyRow{Key::D, {1, 0}},
                                           KeyRow{Key::LeftArrow, {-1, 0}},
                                           KeyRow{Key::DownArrow, {0, -1}}),
                         [](const ::testing::TestParamInfo<KeyRow>& row) {
                           // Names each case after its key. GoogleTest needs these names to be
                           // unique and free of spaces and punctuation.
                           return std::string(keyName(row.param.key));
                         });

TEST(Riding, ShiftHeldWithTheKeysGallopsWithoutSwitchingTheSpeedSetting) {
  // Each call builds its own scene, so the gallop starts from the same state as the trot and
  // inherits neither speed nor position.
  auto ride = [](bool shift) {
    OverworldScene s;
    s.seconds(1.0f);
    const Vector3 start = s.rider->transform().position();
    // Shift goes down first, so no frame sees the arrow key alone.
    if (shift) s.drive.keyDown(Key::LeftShift);
    s.drive.keyDown(Key::UpArrow);
    s.seconds(2.5f);
    EXPECT_FALSE(s.gs->dashing);
    return std::pair{Vector3::distance(start, s.rider->transform().position()),
                     s.riderAnim().getFloat(owanim::speed)};
  };
  const auto [trot, trotSpeed] = ride(false);
  const auto [gallop, gallopSpeed] = ride(true);
  EXPECT_NEAR(trotSpeed, 1.0f, 0.1f);
  EXPECT_GT(gallopSpeed, 1.8f);
  // Both distances include getting under way, so they are compared more loosely than the speeds: a
  // trot of 10 asks for a gallop above 13.
  EXPECT_GT(gallop, trot * 1.3f);
}

}  // namespace drovan::test
