// The five missions as built: each place has what the mission's logic needs, Keld walks and is
// stopped by walls, and the lawmen walk their patrols.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MissionFixture.h"
#include "content/StealthContent.h"
#include "frontend/lawIntSwitcher.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"
#include "stealth/peekSpot.h"

namespace drovan {
namespace {

// Builds the missions of stealthPlans() with the game's own build list and checks the result,
// first by counting and probing objects, then by playing. Mission runs two frames after loading
// the scene, so lawmen have already had a chance to look and move when a test begins. The sight
// test computes patrol lines from startPos and the waypoints instead of waiting for the lawmen to
// walk them, while the last tests steer Keld or let time pass and compare positions.
TEST(MissionContent, EachPlaceHasWhatTheMissionNeeds) {
  std::set<int> cities;
  for (const StealthPlan& plan : stealthPlans()) {
    SCOPED_TRACE(plan.scene);
    test::Mission m(plan.scene);
    ASSERT_EQ(m.scene(), plan.scene);
    stealthCC* cc = m.cc();
    ASSERT_NE(cc, nullptr);
    cities.insert(plan.stealthCityID);
    const auto lawmen = m.engine.findObjectsOfType<lawmanStealth>();
    EXPECT_GE(lawmen.size(), 3u);
    EXPECT_LE(lawmen.size(), 6u);
    int sheriffs = 0, patrolling = 0;
    for (lawmanStealth* l : lawmen) {
      EXPECT_EQ(l->gameObject().tag, "chaser");
      // This is the mask the sight test below casts against; with no layer in it, no wall could
      // block a view.
      EXPECT_NE(l->wallLayer, 0u);
      sheriffs += l->gameObject().name == "Sheriff";
      // Each comparison adds 0 or 1, so these sums count the lawmen that match.
      patrolling += l->waypoints.size() >= 2;
      // The starting place is probed, not the present one, because waypoints are measured from it
      // and he may have moved already.
      EXPECT_TRUE(m.engine.service<NavMeshService>().samplePosition(l->startPos, 0.5f,
                                                                    NavArea::CharacterMask))
          << l->gameObject().name << " stands on the walking ground";
    }
    EXPECT_EQ(sheriffs, 1);
    // All of them must patrol, the sheriff included.
    EXPECT_EQ(patrolling, static_cast<int>(lawmen.size()));
    EXPECT_GE(m.engine.findObjectsOfType<peekSpot>().size(), 2u);
    EXPECT_EQ(m.engine.findGameObjectsWithTag("Respawn").size(), 1u);
    EXPECT_FALSE(m.engine.findGameObjectsWithTag("illusion").empty()) << "cover";
    // One object must have both the layer and the name; a wall on another layer does not count.
    bool walls = false;
    for (GameObject* o : m.engine.allObjects())
      walls |= o->layer == 8 && o->name == "wall";
    EXPECT_TRUE(walls);
    lawIntSwitcher* lis = m.engine.findObjectOfType<lawIntSwitcher>();
    ASSERT_NE(lis, nullptr);
    EXPECT_GE(lis->nightOnly.size(), 4u) << "lamps lit at night";
    EXPECT_GE(lis->dayOnly.size(), 2u);
    // The order matters: the clip and the loop are read only once the source is known to be there.
    EXPECT_TRUE(cc->musicSource && cc->musicSource->clip && cc->musicSource->loop);
    for (const Ref<RectTransform>* b :
         {&cc->crouchBtn, &cc->speedBtn, &cc->aimBtn, &cc->takedownBtn, &cc->pauseBtn,
          &cc->confirmBtn, &cc->cancelBtn})
      EXPECT_TRUE(*b);
    EXPECT_TRUE(cc->vcCAUGHT && cc->midPoint && cc->victoryAnim && cc->fadeAnim && cc->titleAnim);
    EXPECT_FALSE(cc->peekCutscene.empty());
    // caughtBy is tested before each use in the message because a capture need not have set it.
    EXPECT_FALSE(cc->caught) << "nobody sees Keld where he comes in: "
                             << (cc->caughtBy ? cc->caughtBy->name : std::string()) << " at "
                             << (cc->caughtBy ? cc->caughtBy->transform().position().x : 0) << ","
                             << (cc->caughtBy ? cc->caughtBy->transform().position().z : 0);
    if (plan.snow) {
      EXPECT_FALSE(m.engine.findGameObjectsWithTag("GROUND_SNOW").empty());
    }
  }
  // A set drops repeats, so five plans with the ids 0, 1, 2, 3, 3 would leave it one short and
  // fail.
  EXPECT_EQ(cities, (std::set<int>{0, 1, 2, 3, 4}));
}

// Where Keld comes in, no lawman can see him from anywhere on his rounds, whichever way he
// faces there: a start in someone's sight is a mission lost before a key is pressed.
TEST(MissionContent, NoLawmanOnHisRoundsCanSeeWhereKeldComesIn) {
  for (const StealthPlan& plan : stealthPlans()) {
    SCOPED_TRACE(plan.scene);
    test::Mission m(plan.scene);
    // Raised by 1 like the eye below, so the line runs between bodies and not along the floor.
    const Vector3 keld = m.keld()->transform().position() + Vector3{0, 1, 0};
    PhysicsWorld& physics = m.engine.service<PhysicsWorld>();
    for (lawmanStealth* l : m.engine.findObjectsOfType<lawmanStealth>()) {
      // Waypoints are offsets: a start at (5, 0, 5) with the waypoint (2, 0, 0) gives the stop (7,
      // 0, 5). The start is a stop too.
      std::vector<Vector3> stops{l->startPos};
      for (Vector3 w : l->waypoints)
        stops.push_back(l->startPos + w);
      // He walks from any stop to any other.
      for (Vector3 a : stops)
        for (Vector3 b : stops)
          for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            // Steps of 0.05 put an eye every half unit on a 10 unit walk. Should rounding make t
            // miss 1, the far end is still tried as the start of the opposite pair.
            const Vector3 eye = a + (b - a) * t + Vector3{0, 1, 0};
            Vector3 d = keld - eye;
            // Only the distance across the ground is compared with lookDist; the linecast keeps
            // the heights.
            d.y = 0.0f;
            // Half a unit of margin: with a lookDist of 8, eyes up to 8.5 away still need a wall
            // in between.
            if (d.magnitude() > l->lookDist + 0.5f) continue;
            // True means a wall was hit. Triggers are ignored, so a cover zone does not pass for a
            // wall, and his facing is left out, so the check is stricter than his sight.
            EXPECT_TRUE(physics.linecast(eye, keld, l->wallLayer, QueryTriggerInteraction::Ignore))
                << l->gameObject().name << " at " << eye.x << "," << eye.z << " sees Keld at "
                << keld.x << "," << keld.z;
            // The first failure ends the test, or one open line of sight would report every step
            // along it.
            if (::testing::Test::HasFailure()) return;
          }
    }
  }
}

// The building wears the lightmap of the hour: the day's by day, the night's once the clock
// passes into the night; the lamps' flames keep their own light.
TEST(MissionContent, TheBuildingWearsTheLightmapOfTheHour) {
  test::Mission m("law_stealth1", 12);
  lawIntSwitcher* lis = m.engine.findObjectOfType<lawIntSwitcher>();
  ASSERT_NE(lis, nullptr);
  ASSERT_FALSE(lis->dayLightmap.empty());
  // With equal lightmaps the checks after nightfall would prove nothing.
  ASSERT_NE(lis->dayLightmap, lis->nightLightmap);
  auto giOf = [&](const char* name) {
    // The true also brings in inactive children; the first renderer with the name answers.
    for (MeshRenderer* r : lis->gameObject().getComponentsInChildren<MeshRenderer>(true))
      if (r->gameObject().name == name) return r->sharedMaterial()->getTexture("_GI");
    // Differs from the empty string expected of the flame, so a missing flame cannot pass.
    return std::string("(none)");
  };
  EXPECT_EQ(giOf("wallPiece"), lis->dayLightmap);
  EXPECT_EQ(giOf("floorBoards"), lis->dayLightmap);
  m.gs()->hours = 22;
  m.engine.run(2);
  EXPECT_TRUE(lis->isNight);
  EXPECT_EQ(giOf("wallPiece"), lis->nightLightmap);
  EXPECT_EQ(giOf("lampFlame"), "") << "a flame is not darkened by the night";
}

TEST(MissionContent, KeldWalksWhereHeIsSteeredAndTheWallStopsHim) {
  test::Mission m("law_stealth1");
  stealthMovement* k = m.keld();
  ASSERT_NE(k, nullptr);
  const Vector3 start = k->transform().position();
  // West along the back room: the cell block's wall is a few metres away.
  m.in.keyDown(Key::LeftArrow);
  m.seconds(1.5f);
  const Vector3 moved = k->transform().position();
  EXPECT_LT(moved.x, start.x - 1.0f) << "he walks west";
  // The key is still down, so he pushes west for 7.5 s in all, far longer than the way to the wall
  // takes.
  m.seconds(6.0f);
  m.in.keyUp(Key::LeftArrow);
  const Vector3 stopped = k->transform().position();
  EXPECT_GT(stopped.x, -0.5f - 0.01f) << "the wall between the rooms stops him";
  EXPECT_NEAR(stopped.y, 0.0f, 0.1f);
  EXPECT_FALSE(m.cc()->caught);
}

TEST(MissionContent, TheLawmenWalkTheirPatrols) {
  test::Mission m("law_stealth2");
  std::vector<Vector3> before;
  // Positions are matched by index later, so both searches must return the lawmen in the same
  // order.
  for (lawmanStealth* l : m.engine.findObjectsOfType<lawmanStealth>())
    before.push_back(l->transform().position());
  m.seconds(4.0f);
  int walked = 0;
  size_t i = 0;
  for (lawmanStealth* l : m.engine.findObjectsOfType<lawmanStealth>())
    walked += (l->transform().position() - before[i++]).magnitude() > 1.0f;
  // Not all need to have moved, since a lawman also stands still for a while at his points.
  EXPECT_GE(walked, 2);
}

}  // namespace
}  // namespace drovan
