// The real overworld, loaded whole: everything the hub, the rider and the characters rely on is
// in it, so the world cannot silently lose a town's waypoints, a store kind, a hunting ground, a
// sheriff or a trigger. And the layout itself: each hunting ground lies in country that looks
// like its name.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "content/BuildList.h"
#include "content/GameAssets.h"
#include "content/WorldGround.h"
#include "content/WorldLayout.h"
#include "frontend/standaloneTuts.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owCollectible.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/PlayableDirector.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

using Style = overworldNPC::npcStyle;

// One load for the whole suite: the world is large and every test only reads it.
class OverworldContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine(EngineConfig{});
    registerGameAssets(*engine_);
    registerBuildList(*engine_);
    loaded_ = engine_->start(engine_->scenes().indexOf("Overworld"));
    engine_->run(2);
  }
  static void TearDownTestSuite() {
    delete engine_;
    engine_ = nullptr;
  }
  Engine& e() { return *engine_; }
  overworld& hub() { return *e().findObjectOfType<overworld>(); }
  NavMeshService& nav() { return e().service<NavMeshService>(); }
  // Places out in the country may lie a few metres off the mesh (the rider is snapped onto the
  // nearest walkable point when he arrives); town points lie on it.
  bool onNav(Vector3 p, float within = 3.0f) {
    auto hit = nav().samplePosition(p, within);
    return hit.has_value();
  }
  std::vector<overworldNPC*> places(Style s) {
    std::vector<overworldNPC*> out;
    for (overworldNPC* n : e().findObjectsOfType<overworldNPC>())
      if (n->NPCstyle == s) out.push_back(n);
    return out;
  }
  std::vector<GameObject*> tagged(std::string_view tag, bool includeInactive = false) {
    std::vector<GameObject*> out;
    for (GameObject* o : e().allObjects())
      if (o->tag == tag && (includeInactive || o->activeInHierarchy())) out.push_back(o);
    return out;
  }
  float walkFrom(Vector3 start, Vector3 heading, float seconds);
  /// Lets a new player's introduction run out (Franny's scene skipped, the tutorial read and
  /// closed), so it moves the horse or holds the game no more.
  void settleStory() {
    GlobalSave* g = GlobalSave::GSinstance(e());
    for (int i = 0; g && !g->tutorial && i < 60 * 60; ++i) {
      if (helperCutscenes* hc = e().findObjectOfType<helperCutscenes>())
        if (PlayableDirector* d = hc->director.get(); d && d->isPlaying()) d->setTime(500.0);
      e().step();
    }
    e().run(2);
    for (standaloneTuts* tut : e().findObjectsOfType<standaloneTuts>())
      tut->ByeBye();
    e().run(2);
  }
  static Engine* engine_;
  static bool loaded_;
};
Engine* OverworldContent::engine_ = nullptr;
bool OverworldContent::loaded_ = false;

TEST_F(OverworldContent, LoadsWithTheHubAndANavigationMesh) {
  ASSERT_TRUE(loaded_);
  // The other tests call hub(), which relies on this object being there.
  ASSERT_NE(e().findObjectOfType<overworld>(), nullptr);
  EXPECT_TRUE(nav().hasMesh());
  EXPECT_FALSE(e().log().contains("render: no mesh")) << "every figure the world uses exists";
}

TEST_F(OverworldContent, EveryTownIsFilledInAndReachable) {
  ASSERT_EQ(hub().CityWP.size(), 9u);
  // Cadena is taken by index, which the size check above makes valid and the cityID check below
  // ties to the enum's order.
  const CityWaypoints& cadena = hub().CityWP[8];
  for (size_t i = 0; i < hub().CityWP.size(); ++i) {
    const CityWaypoints& c = hub().CityWP[i];
    SCOPED_TRACE(c.cityName);
    // The list must stay in the order of the town ids, since other tests here pick towns by index
    // too.
    EXPECT_EQ(static_cast<size_t>(c.cityID), i);
    EXPECT_FALSE(c.cityName.empty());
    EXPECT_FALSE(c.city_subtext.empty());
    ASSERT_TRUE(c.cityTrigger);
    EXPECT_TRUE(c.cityTrigger->isTrigger);
    EXPECT_EQ(c.cityTrigger->gameObject().tag, owtags::owCityTrigger);
    Bounds area = c.cityTrigger->bounds();
    ASSERT_TRUE(c.spawnPoint && c.signPoint);
    // These checks use the trigger's axis-aligned box, which can be larger than the collider
    // itself if that is turned or round. The outskirts below are tested against the collider.
    EXPECT_TRUE(area.contains(c.spawnPoint->transform().position()));
    EXPECT_TRUE(area.contains(c.signPoint->transform().position()));
    EXPECT_LT(c.wealthRange.x, c.wealthRange.y);
    EXPECT_GE(c.maxCitizenCount, 1);
    EXPECT_GE(c.maxLawmanCount, 1);
    EXPECT_TRUE(c.rainProbability >= 1 && c.rainProbability <= 9);
    EXPECT_NE(c.theme, nullptr);
    ASSERT_GE(c.waypoints.size(), 6u);
    for (const auto& w : c.waypoints) {
      ASSERT_TRUE(w);
      EXPECT_TRUE(area.contains(w->transform().position()));
      EXPECT_TRUE(onNav(w->transform().position()));
    }
    ASSERT_GE(c.outskirt_waypoints.size(), 4u);
    for (const auto& w : c.outskirt_waypoints) {
      ASSERT_TRUE(w);
      // closestPoint gives back the very point it was asked about when that point lies inside the
      // collider, so equality means inside and an outskirts point has to differ.
      EXPECT_FALSE(c.cityTrigger->closestPoint(w->transform().position()) ==
                   w->transform().position())
          << "outskirts lie outside the town";
      EXPECT_TRUE(onNav(w->transform().position(), 12.0f));
    }
    // Riding from any town to Cadena stays on the mesh the whole way.
    NavMeshPath path = nav().calculatePath(c.spawnPoint->transform().position(),
                                           cadena.spawnPoint->transform().position());
    // A partial path would mean that the mesh is broken somewhere between the two towns. For
    // Cadena itself, start and end are the same point.
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  }
}

TEST_F(OverworldContent, EveryStoreKindIsSoldSomewhere) {
  for (Style s : {Style::horseStableCheap, Style::horseStableFair, Style::horseStableRare,
                  Style::horseStableFarm, Style::gunShop, Style::market, Style::horseSales,
                  Style::gunSales}) {
    SCOPED_TRACE(static_cast<int>(s));
    auto shops = places(s);
    ASSERT_FALSE(shops.empty());
    for (overworldNPC* n : shops) {
      EXPECT_EQ(n->gameObject().tag, owtags::overworldNPC);
      EXPECT_TRUE(onNav(n->transform().position(), 4.0f)) << "the door is reachable";
    }
  }
}

TEST_F(OverworldContent, EachTownHasABankAndOnlyTheFiveSheriffTownsASheriff) {
  // A set folds repeats together, so nine entries mean nine different towns with a bank, however
  // many banks each has.
  std::set<owCities> banks;
  for (overworldNPC* b : places(Style::MoneyBank))
    banks.insert(b->Hometown);
  EXPECT_EQ(banks.size(), 9u);
  // A multiset keeps repeats, so a second sheriff in one of the five towns fails the comparison
  // just as a missing one does.
  std::multiset<owCities> sheriffs;
  for (overworldNPC* s : places(Style::sheriff))
    sheriffs.insert(s->Hometown);
  EXPECT_EQ(sheriffs,
            (std::multiset<owCities>{owCities::LosPuercos, owCities::Peor, owCities::Cazador,
                                     owCities::Montero, owCities::Cadena}));
  EXPECT_GE(places(Style::wealth).size(), 9u);
}

TEST_F(OverworldContent, ElevenHuntingGroundsEachWithItsWayBack) {
  // Collects the region of each zone that has a way back. Eleven different regions here, together
  // with eleven hunting zones in all, leave no zone without a return point and no two zones
  // sharing a region.
  std::set<hRegions> regions;
  for (GameObject* back : tagged(owtags::Respawn)) {
    overworldNPC* zone = back->getComponentInParent<overworldNPC>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->NPCstyle, Style::huntingZone);
    regions.insert(zone->hzone);
    // The point tested is one metre in front of the marker, not the marker itself.
    Vector3 arrival = back->transform().position() + back->transform().forward();
    EXPECT_TRUE(onNav(arrival)) << "the rider comes back onto the ground";
  }
  EXPECT_EQ(regions.size(), 11u);
  EXPECT_EQ(places(Style::huntingZone).size(), 11u);
}

TEST_F(OverworldContent, HideoutsTotemsOilAndTheUndertaker) {
  auto hides = places(Style::Hidezone);
  EXPECT_GE(hides.size(), 9u);
  for (overworldNPC* h : hides) {
    ASSERT_TRUE(h->HidePosDestination);
    ASSERT_TRUE(h->hideCam);
    EXPECT_FALSE(h->hideCam->enabled()) << "a hideout's view waits for the rider";
    Transform& d = h->HidePosDestination->transform();
    // The hiding spot is offset from the destination in the destination's own axes, 11 to its
    // right and 22 behind. Unrotated at (100, 0, 100), it gives (111, 0, 78). The test of the
    // hideouts' views repeats this sum, so the two must change together.
    Vector3 spot = d.position() + d.right() * 11.0f - d.forward() * 22.0f;
    EXPECT_TRUE(onNav(spot)) << "the rider hides on the ground";
  }
  auto totems = places(Style::totem);
  ASSERT_FALSE(totems.empty());
  for (overworldNPC* t : totems)
    EXPECT_GE(t->wealthRange.x, 0.0f);
  auto oil = tagged(owtags::oil);
  ASSERT_FALSE(oil.empty());
  for (GameObject* o : oil)
    EXPECT_NE(o->getComponent<owCollectible>(), nullptr);
  ASSERT_TRUE(hub().undertaker);
  EXPECT_TRUE(onNav(hub().undertaker->transform().position()));
}

TEST_F(OverworldContent, ARiderGallopingOffEachLedgeJumpsAndLandsBelow) {
  overworldControl* rider = e().findObjectOfType<overworldControl>();
  ASSERT_NE(rider, nullptr);
  auto jumps = tagged(owtags::owJump);
  ASSERT_FALSE(jumps.empty());
  PhysicsWorld& physics = e().service<PhysicsWorld>();
  const uint32_t ground = 1u << owlayers::kGround;
  // The ray starts 60 above the point and is 200 long, so it finds ground down to 140 below it.
  // Triggers are ignored, or a zone's volume could pass for ground. A miss gives -1000.
  auto groundY = [&](Vector3 p) {
    auto hit = physics.raycast(p + Vector3{0, 60, 0}, Vector3::down(), 200, ground,
                               QueryTriggerInteraction::Ignore);
    return hit ? hit->point.y : -1000.0f;
  };
  for (GameObject* j : jumps) {
    Transform& edge = j->transform();
    SCOPED_TRACE(testing::Message()
                 << "ledge at " << edge.position().x << ", " << edge.position().z);
    // On the shelf, a few metres back from the edge, heading for the drop at a gallop.
    Vector3 start = edge.position() - edge.forward() * 3.0f;
    // Puts the rider on the shelf's real surface, whatever height the marker has, and top keeps
    // that height for the check of the drop.
    start.y = groundY(start);
    const float top = start.y;
    rider->transform().setPosition(start);
    rider->transform().setRotation(edge.rotation());
    // One rider takes all the ledges in turn, so what the last jump left in these two fields must
    // be cleared before the next.
    rider->grav = 0.0f;
    rider->jumpCooldown = 0.0f;
    int jumpedAt = -1;
    // Waits up to 240 steps for the jump and, once it is seen, goes on until 75 steps later. A
    // jump seen at step 40 ends the loop when i reaches 115. The limit of 240 holds even then.
    for (int i = 0; i < 240 && (jumpedAt < 0 || i < jumpedAt + 75); ++i) {
      // Set before each step, so that the gallop holds whatever the step does to the parameter.
      rider->anim->setFloat(owanim::speed, 2.0f);
      e().step();
      if (jumpedAt < 0 && rider->animName(owanim::JUMP)) jumpedAt = i;
    }
    EXPECT_GE(jumpedAt, 0) << "jumped";
    // A second and a quarter after the leap.
    Vector3 end = rider->transform().position();
    EXPECT_LT(end.y, top - 2.5f) << "down off the shelf";
    EXPECT_NEAR(end.y, groundY(end), 0.6f) << "landed on the ground";
  }
}

// Rides the horse at a walk from `start` along `heading` (flat) for `seconds` of game time, the
// townsfolk, lawmen and the places they stand for (a shop's door opens its store) out of the
// way; returns the metres covered per second of game time.
float OverworldContent::walkFrom(Vector3 start, Vector3 heading, float seconds) {
  // Has to come first, since the introduction can move the horse or stop the game and would spoil
  // the measurement.
  settleStory();
  overworldControl* rider = e().findObjectOfType<overworldControl>();
  // The same list serves to switch the characters off and on again, so nothing has to be searched
  // for while it is inactive.
  std::vector<GameObject*> characters;
  for (overworldNPC* n : e().findObjectsOfType<overworldNPC>())
    characters.push_back(&n->gameObject());
  for (GameObject* c : characters)
    c->setActive(false);
  rider->transform().setPosition(start);
  // The heading must not be zero, because it is normalized here. Callers pass unit vectors or road
  // legs at least 30 long.
  rider->transform().setRotation(Quaternion::lookRotation(heading.normalized()));
  rider->grav = 0.0f;
  rider->anim->play("WALK");
  float elapsed = 0.0f;
  // Time is summed from deltaTime rather than counted in steps. The limit of 600 steps ends the
  // loop if the game clock stands still, in which case elapsed stays 0 and the function returns 0
  // instead of dividing by it.
  for (int i = 0; elapsed < seconds && i < 600; ++i) {
    rider->anim->setFloat(owanim::speed, 1.0f);
    rider->anim->setFloat(owanim::Turn, 0.0f);
    e().step();
    elapsed += e().time().deltaTime();
  }
  for (GameObject* c : characters)
    c->setActive(true);
  // Measures the straight line from start to end with height left out, not the way ridden. A horse
  // that is held up or turned aside by an obstacle therefore scores a lower speed. Eight metres in
  // two seconds give 4.
  Vector3 moved = rider->transform().position() - start;
  moved.y = 0.0f;
  return elapsed > 0.0f ? moved.magnitude() / elapsed : 0.0f;
}

TEST_F(OverworldContent, AWalkingHorseCoversOpenGroundAtItsGait) {
  overworldControl* rider = e().findObjectOfType<overworldControl>();
  ASSERT_NE(rider, nullptr);
  // With a multiplier of 1.5 the gait would be 6 metres a second, and the tolerance of a tenth
  // would let 5.4 to 6.6 pass.
  const float gait = 4.0f * rider->rt.speedMultiplier;  // a walk, by the breed
  // Along the long legs of the road from the first town to Los Puercos: open walkable ground.
  const NavMeshPath road = nav().calculatePath(hub().CityWP[0].spawnPoint->transform().position(),
                                               hub().CityWP[4].spawnPoint->transform().position());
  ASSERT_EQ(road.status, NavMeshPathStatus::Complete);
  int legs = 0;
  for (size_t i = 1; i < road.corners.size(); ++i) {
    Vector3 leg = road.corners[i] - road.corners[i - 1];
    leg.y = 0.0f;
    // Only long legs are ridden. The walk starts 5 metres in and lasts 2 seconds, about 8 metres
    // at a multiplier of 1, so it ends near 13 metres and stays on the leg, well short of its next
    // corner.
    if (leg.magnitude() < 30.0f) continue;
    ++legs;
    const Vector3 from = road.corners[i - 1] + leg.normalized() * 5.0f;
    SCOPED_TRACE(testing::Message() << "leg from " << from.x << ", " << from.z);
    EXPECT_NEAR(walkFrom(from, leg, 2.0f), gait, gait * 0.1f);
  }
  // Without this the test would pass on a road that had no leg long enough to ride.
  EXPECT_GE(legs, 2);
}

// Every hiding place's own view: the camera stands in the open, not inside a barn or a house
// or a rock, and sees the horse hidden at the nook with nothing solid in between; the nook
// itself leaves the horse room.
TEST_F(OverworldContent, EveryHideoutsViewSeesTheHiddenHorseFromTheOpen) {
  PhysicsWorld& physics = e().service<PhysicsWorld>();
  // Brings the physics world up to date with the transforms before the queries below, which would
  // otherwise work from stale positions.
  physics.syncTransforms();
  // Only colliders without a rigidbody count as obstacles; a body that can move may be elsewhere a
  // moment later.
  auto fixed = [](const Collider* c) { return c && !c->attachedRigidbody(); };
  // Used for the nook alone. The checks on the camera and its line of sight include the ground, so
  // a hill in the way fails them.
  const uint32_t solids = ~LayerMask::bit(owlayers::kGround);
  auto hides = places(Style::Hidezone);
  ASSERT_GE(hides.size(), 9u);
  for (overworldNPC* h : hides) {
    SCOPED_TRACE(h->ActionHeader + " of town " + std::to_string(static_cast<int>(h->Hometown)));
    ASSERT_TRUE(h->HidePosDestination && h->hideCam);
    Transform& d = h->HidePosDestination->transform();
    const Vector3 nook = d.position() + d.right() * 11.0f - d.forward() * 22.0f;
    const Transform& cam = h->hideCam->transform();
    const Vector3 from = cam.position();
    for (Collider* c :
         physics.overlapSphere(from, 0.5f, LayerMask::kAllLayers, QueryTriggerInteraction::Ignore))
      EXPECT_FALSE(fixed(c)) << "the camera stands inside " << c->gameObject().name;
    // Two sight lines, one low and one high on the horse, so an obstacle that hides just part of
    // it is noticed too.
    for (float up : {1.0f, 2.4f}) {
      const Vector3 to = nook + Vector3{0, up, 0};
      const Vector3 ray = to - from;
      // Takes all hits rather than the nearest, so a movable body in front cannot mask a fixed one
      // behind it. The length is the distance to the nook, which leaves out whatever stands beyond
      // the horse.
      for (const RaycastHit& hit : physics.raycastAll(
               from, ray, ray.magnitude(), LayerMask::kAllLayers, QueryTriggerInteraction::Ignore))
        EXPECT_FALSE(fixed(hit.collider.get()))
            << hit.collider->gameObject().name << " stands between the camera and the horse";
    }
    const Vector3 look = (nook + Vector3{0, 1.4f, 0} - from).normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them: 0.99
    // allows about 8 degrees off the horse.
    EXPECT_GT(Vector3::dot(cam.forward(), look), 0.99f) << "the camera looks at the horse";
    for (Collider* c : physics.overlapSphere(nook + Vector3{0, 1.3f, 0}, 0.6f, solids,
                                             QueryTriggerInteraction::Ignore))
      EXPECT_FALSE(fixed(c)) << c->gameObject().name << " fills the nook";
  }
}

TEST_F(OverworldContent, NoTownsSpawnPointIsBoxedIn) {
  PhysicsWorld& physics = e().service<PhysicsWorld>();
  overworldControl* rider = e().findObjectOfType<overworldControl>();
  const float gait = 4.0f * rider->rt.speedMultiplier;
  for (const CityWaypoints& c : hub().CityWP) {
    SCOPED_TRACE(c.cityName);
    // The sphere tested below has a radius of 1.3 and its centre 1.3 up, so it just reaches down
    // to the spawn point. Colliders on the interaction layer and the rider himself may overlap it.
    const Vector3 spawn = c.spawnPoint->transform().position();
    // Nothing solid where the horse stands.
    for (Collider* col :
         physics.overlapSphere(spawn + Vector3{0, 1.3f, 0}, 1.3f,
                               ~LayerMask::bit(owlayers::kGround), QueryTriggerInteraction::Ignore))
      EXPECT_TRUE(col->gameObject().layer == owlayers::kInteract ||
                  col->getComponent<overworldControl>())
          << col->gameObject().name << " stands on the spawn point";
    // And a walk leads away from it most ways round.
    int open = 0;
    std::string blocked;
    // Eight directions 45 degrees apart, starting along +z: k = 2 is 90 degrees, towards +x. Each
    // walk starts afresh from the spawn point.
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * Mathf::PI / 4.0f;
      const float v = walkFrom(spawn, {std::sin(a), 0.0f, std::cos(a)}, 1.0f);
      // A direction is open if the horse makes more than 70 percent of its gait: with a gait of 4,
      // over 2.8 metres in the second. The rest are noted by their angle for the failure message.
      if (v > gait * 0.7f)
        ++open;
      else
        blocked += " " + std::to_string(k * 45);
    }
    EXPECT_GE(open, 6) << "blocked towards" << blocked;
  }
  // A stopped clock would also make walkFrom return 0, so this tells a paused game from blocked
  // ground.
  EXPECT_FLOAT_EQ(e().time().timeScale, 1.0f) << "nothing on the way stopped the game";
}

TEST_F(OverworldContent, TriggersAndGroundTags) {
  EXPECT_FALSE(tagged(owtags::snowTrigger).empty());
  EXPECT_FALSE(tagged(owtags::GROUND_WATER).empty());
  EXPECT_FALSE(tagged(owtags::GameController).empty());
  // The gate is expected to be switched off, so the search must include inactive objects or it
  // would come back empty.
  auto gate = tagged(owtags::enemyTrigger, true);
  ASSERT_EQ(gate.size(), 1u);
  EXPECT_FALSE(gate[0]->activeSelf()) << "the last mission opens later";

  PhysicsWorld& physics = e().service<PhysicsWorld>();
  const uint32_t ground = 1u << owlayers::kGround;
  // The Vector2 holds world x and z, so its y goes into the ray's z. The ray runs from height 400
  // down to -400, and an empty string means that it met no ground.
  auto groundTagAt = [&](Vector2 xz) -> std::string {
    auto hit = physics.raycast({xz.x, 400, xz.y}, Vector3::down(), 800, ground,
                               QueryTriggerInteraction::Ignore);
    return hit ? hit->collider->gameObject().tag.str() : std::string();
  };
  // A horse in the river stands in water the whole way down; one in a town does not.
  auto inWater = [&](Vector3 p) {
    // Uses the same closestPoint test for being inside a volume as the outskirts do, over all
    // active water objects.
    for (GameObject* w : tagged(owtags::GROUND_WATER))
      if (Collider* c = w->getComponent<Collider>(); c && c->closestPoint(p) == p) return true;
    return false;
  };
  for (const world::RiverPoint& r : world::river()) {
    // River points near or beyond the world's edge in x are skipped, as there need be no ground
    // under them to hit.
    if (std::fabs(r.at.x) > world::kWorldHalf - 5.0f) continue;
    auto bed = physics.raycast({r.at.x, 300, r.at.y}, Vector3::down(), 600, ground,
                               QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(bed) << r.at.x << ", " << r.at.y;
    EXPECT_TRUE(inWater(bed->point + Vector3{0, 0.3f, 0})) << r.at.x << ", " << r.at.y;
  }
  for (const CityWaypoints& c : hub().CityWP)
    EXPECT_FALSE(inWater(c.spawnPoint->transform().position() + Vector3{0, 0.8f, 0}));
  EXPECT_EQ(groundTagAt(world::towns()[8].center), owtags::GROUND_DIRT);
  EXPECT_EQ(groundTagAt({0, 700}), owtags::GROUND_SNOW);

  // Every ledge drops away: ground two metres past the edge lies well below its top.
  auto jumps = tagged(owtags::owJump);
  ASSERT_FALSE(jumps.empty());
  for (GameObject* j : jumps) {
    Vector3 top = j->transform().position();
    // Compares the ground under the marker with the ground 4 along its forward direction. If the
    // shelf is at height 10, the ground beyond has to be below 7.5.
    Vector3 beyond = top + j->transform().forward() * 4.0f;
    auto a = physics.raycast(top + Vector3{0, 50, 0}, Vector3::down(), 200, ground);
    auto b = physics.raycast(beyond + Vector3{0, 50, 0}, Vector3::down(), 200, ground);
    // Both rays must have hit before their points are read.
    ASSERT_TRUE(a && b);
    EXPECT_GT(a->point.y - b->point.y, 2.5f);
  }
}

// Every solid thing in the world: hideouts (barns, haystacks, boulders, cabins), fences, trees,
// cacti, rocks, wagons and troughs stand in a rider's way and cut the walking surface, so that
// paths and lawmen go round them.
TEST_F(OverworldContent, SolidPropsHaveCollidersAndTheHideoutsCutTheWalkingSurface) {
  struct Row {
    const char* name;
    // Share of them with no walking surface at their middle (scattered rocks on a steep slope
    // may keep a sliver).
    float cutShare;
  };
  const Row rows[] = {{"barn", 1.0f},          {"haystack", 1.0f}, {"cabin", 1.0f},
                      {"boulder", 1.0f},       {"fence", 0.9f},    {"saguaro", 0.9f},
                      {"nature solid", 0.95f}, {"rock", 0.0f},     {"wagon", 0.9f},
                      {"trough", 0.0f},        {"hitchRail", 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int seen = 0, cut = 0;
    for (GameObject* o : e().allObjects()) {
      if (o->name != row.name || o->getComponent<overworldNPC>()) continue;
      ++seen;
      BoxCollider* box = o->getComponent<BoxCollider>();
      ASSERT_NE(box, nullptr) << "a rider would ride through it";
      EXPECT_FALSE(box->isTrigger);
      EXPECT_NE(o->getComponent<NavMeshObstacle>(), nullptr) << "walkers would go through it";
      // No walking surface inside it: the nearest walkable point to its middle lies outside.
      const Bounds b = box->bounds();
      const Vector3 middle{b.center.x, b.min().y + 0.3f, b.center.z};
      cut += nav().samplePosition(middle, 0.3f).has_value() ? 0 : 1;
    }
    EXPECT_GT(seen, 0);
    EXPECT_GE(static_cast<float>(cut), row.cutShare * static_cast<float>(seen))
        << cut << " of " << seen << " cut the walking surface";
  }
}

// A horse galloping at a barn's wall at a slant slides along it instead of sticking there (or
// passing through).
TEST_F(OverworldContent, AHorseGallopingAtABarnAtASlantSlidesAlongIt) {
  settleStory();
  overworldControl* rider = e().findObjectOfType<overworldControl>();
  // A barn with open ground beside it (no stable's corral behind it).
  GameObject* barn = nullptr;
  for (GameObject* o : e().allObjects()) {
    if (o->name != "barn" || !o->getComponent<BoxCollider>()) continue;
    bool open = true;
    for (GameObject* f : e().allObjects())
      open = open && !(f->name == "fence" && Vector3::distance(f->transform().position(),
                                                               o->transform().position()) < 30.0f);
    if (open) barn = o;
  }
  ASSERT_NE(barn, nullptr);
  for (overworldNPC* n : e().findObjectsOfType<overworldNPC>())
    if (n->NPCstyle == Style::law || n->NPCstyle == Style::citizen)
      n->gameObject().setActive(false);
  // In the barn's own frame: its long wall faces local z (12 m deep, 10 wide).
  const BoxCollider& box = *barn->getComponent<BoxCollider>();
  const Transform& bt = barn->transform();
  const Vector3 half = Vector3::scale(box.size, bt.lossyScale()) * 0.5f;
  Vector3 out = bt.right(), along = bt.forward();
  out.y = along.y = 0.0f;
  out = out.normalized();
  along = along.normalized();
  const Vector3 middle = bt.transformPoint(box.center);
  auto inside = [&](Vector3 p) {
    const Vector3 d = p - middle;
    return std::fabs(Vector3::dot(d, out)) < half.x - 0.2f &&
           std::fabs(Vector3::dot(d, along)) < half.z - 0.2f;
  };
  // From off one end of the wall, 40 degrees off square to it, towards its other end.
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    const Vector3 o = out * side;
    Vector3 start = middle + o * (half.x + 4.0f) - along * (half.z - 1.0f);
    if (auto p = nav().samplePosition(start, 3.0f)) start = p->position;
    const Vector3 heading =
        o * -std::cos(40.0f * Mathf::Deg2Rad) + along * std::sin(40.0f * Mathf::Deg2Rad);
    rider->transform().setPosition(start);
    rider->transform().setRotation(Quaternion::lookRotation(heading));
    rider->grav = 0.0f;
    rider->anim->play("WALK");
    bool entered = false;
    for (int i = 0; i < 100; ++i) {
      rider->anim->setFloat(owanim::speed, 2.0f);
      rider->anim->setFloat(owanim::Turn, 0.0f);
      rider->transform().setRotation(Quaternion::lookRotation(heading));
      e().step();
      entered = entered || inside(rider->transform().position());
    }
    const Vector3 moved = rider->transform().position() - start;
    EXPECT_FALSE(entered) << "it rode into the barn";
    EXPECT_GT(Vector3::dot(moved, along), half.z) << "it stuck at the wall";
  }
}

TEST(OverworldLoad, TheLoadingScenesOverworldIsTheSameWorld) {
  Engine engine;
  registerGameAssets(engine);
  registerBuildList(engine);
  ASSERT_TRUE(engine.start(engine.scenes().indexOf("OverworldLOAD")));
  overworld* hub = engine.findObjectOfType<overworld>();
  ASSERT_NE(hub, nullptr) << "not the stand-in";
  ASSERT_EQ(hub->CityWP.size(), 9u);
  for (const CityWaypoints& c : hub->CityWP)
    EXPECT_GE(c.waypoints.size(), 6u);
  EXPECT_TRUE(engine.service<NavMeshService>().hasMesh());
}

TEST(OverworldLayout, EachHuntingGroundLiesInCountryLikeItsName) {
  // Builds the ground straight from the layout, so this test needs no engine or scene.
  const world::WorldGround g = world::makeWorldGround(6.0f);
  using B = world::Biome;
  // The river is missing here because the loop handles it by distance. Any other region a zone
  // uses needs an entry, since at() throws for a key it does not find.
  const std::map<hRegions, std::set<B>> looks = {
      {hRegions::plains, {B::Plains}},        {hRegions::desert, {B::Desert, B::Badlands}},
      {hRegions::grasslands, {B::Grassland}}, {hRegions::forest, {B::Forest}},
      {hRegions::swampforest, {B::Swamp}},    {hRegions::coastal, {B::Beach}},
      {hRegions::mountain, {B::Mountain}},    {hRegions::snowcap, {B::Snow}},
      {hRegions::snowpeak, {B::Snow}},        {hRegions::caves, {B::Mountain}},
  };
  ASSERT_EQ(world::huntingZones().size(), 11u);
  for (const world::ZonePlan& z : world::huntingZones()) {
    SCOPED_TRACE(z.header);
    if (z.region == hRegions::river) {
      // A river ground may lie in any biome and even under water; it only has to be within 40 of
      // the river, and the continue skips the checks below.
      EXPECT_LT(world::nearestRiver(z.at).distance, 40.0f);
      continue;
    }
    EXPECT_TRUE(looks.at(z.region).count(g.biomeAt(z.at.x, z.at.y)));
    EXPECT_FALSE(g.underWater(z.at.x, z.at.y));
  }
}

}  // namespace
}  // namespace drovan
