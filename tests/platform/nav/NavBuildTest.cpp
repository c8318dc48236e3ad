/*
 * Checks when the navigation service builds its mesh, what goes into it and when an earlier mesh
 * is used again. Most tests add ground and obstacles, as components or as registered sources, and
 * then ask a query, which builds first if something changed; the answers and nav.stats() show what
 * happened. The scene tests go through engine loads, where the mesh is built with the scene and
 * settings start from their defaults. rollingHills, buildHills and answers supply a scene of
 * several tiles and a list of numbers by which two meshes can be compared. The last test calls
 * buildNavMesh directly to check the voxel size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "NavFixture.h"
#include "platform/nav/NavMeshBuilder.h"

namespace drovan::test {
namespace {

using NavBuild = NavWorld;

TEST_F(NavBuild, ChangedGeometryIsBuiltBeforeTheNextQuery) {
  ground();
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 1.0f));
  EXPECT_FALSE(nav.samplePosition({40, 0, 0}, 1.0f));
  NavMeshSource& far = ground({10, 10}, {40, 0, 0}, NavArea::Walkable, "far");
  EXPECT_TRUE(nav.samplePosition({40, 0, 0}, 1.0f));
  // The first query builds, the second finds nothing changed, and the new floor makes the third
  // build again.
  EXPECT_EQ(nav.stats().builds, 2);

  // With this off, a change only raises needsBuild, and the removed floor still answers.
  nav.rebuildWhenChanged = false;
  engine.destroy(far.gameObject());
  engine.step();
  EXPECT_TRUE(nav.needsBuild());
  EXPECT_TRUE(nav.samplePosition({40, 0, 0}, 1.0f)) << "kept until build()";
  nav.build();
  EXPECT_FALSE(nav.samplePosition({40, 0, 0}, 1.0f));
}

TEST_F(NavBuild, RegisteredGeometryAndObstaclesCountLikeComponents) {
  NavSourceId floor = nav.addGeometry({NavPlaneShape{{0, 0, 0}, {20, 20}}});
  // A long thin box, turned a quarter: it lies along z.
  NavSourceId box = nav.addObstacle({0, 1, 0}, {6, 2, 0.5f}, Quaternion::euler(0, 90, 0));
  // Carved 0.25 either side of the centre line, plus 0.5 clearance (outlines are simplified to
  // about a third of a metre).
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.3f));
  // Turned, the box reaches 3 along z and covers this point. Unturned it would reach only 0.25 +
  // 0.5 = 0.75 there and 3.5 along x, so this check and the next would both fail.
  EXPECT_FALSE(nav.samplePosition({0, 0, 2.5f}, 0.3f));
  EXPECT_TRUE(nav.samplePosition({2.5f, 0, 0}, 0.1f));
  EXPECT_TRUE(nav.remove(box));
  EXPECT_FALSE(nav.remove(box)) << "stale ids are refused";
  EXPECT_TRUE(nav.samplePosition({0, 0, 2.5f}, 0.1f));
  EXPECT_TRUE(nav.remove(floor));
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 5.0f));
  EXPECT_FALSE(nav.hasMesh());
}

TEST_F(NavBuild, ObstaclesFollowTheirObjectsAtTheNextBuild) {
  ground();
  NavMeshObstacle& ob = obstacle({0, 1, 0}, {2, 2, 2});
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.5f));
  ob.transform().setPosition({5, 1, 5});
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.5f)) << "read at build time";
  // Moving the transform doesn't mark the mesh as out of date, so code that moves an obstacle must
  // call this for the next query to rebuild.
  ob.markChanged();
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.5f));
  EXPECT_FALSE(nav.samplePosition({5, 0, 5}, 0.5f));
}

TEST_F(NavBuild, BadSourcesAreLoggedAndTheRestStillBuilds) {
  ground();
  NavMeshSource& odd = ground({4, 4}, {30, 0, 0}, 40, "odd");
  NavHeightfieldShape broken;
  broken.columns = 5;
  broken.rows = 5;
  // A 5 by 5 grid needs 25 heights and this one was given none. It is shape 1 in the log because
  // ground() already added a plane as shape 0.
  odd.addHeightfield(broken);
  auto hit = nav.samplePosition({30, 0, 0}, 1.0f);
  ASSERT_TRUE(hit);
  // An area number outside the valid range falls back to walkable ground, and the bad shape is
  // left out without taking the plane beside it along.
  EXPECT_EQ(hit->area, NavArea::Walkable);
  EXPECT_TRUE(engine.log().containsPart("NavMeshSource on \"odd\" has area 40"));
  EXPECT_TRUE(engine.log().containsPart("NavMeshSource on \"odd\": shape 1 is malformed"));
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 1.0f));
}

TEST_F(NavBuild, AnEmptyWorldAnswersEveryQueryWithNothing) {
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 100.0f));
  EXPECT_FALSE(nav.raycast({0, 0, 0}, {1, 0, 0}).startOnMesh);
  EXPECT_EQ(nav.calculatePath({0, 0, 0}, {1, 0, 0}).status, NavMeshPathStatus::Invalid);
  EXPECT_FALSE(nav.findClosestEdge({0, 0, 0}));
  std::vector<NavDebugLine> lines;
  nav.debugLines(lines);
  EXPECT_TRUE(lines.empty());
  NavMeshAgent& a = agent({0, 0, 0});
  runSeconds(0.2f);
  EXPECT_FALSE(a.isOnNavMesh());
}

TEST_F(NavBuild, SceneLoadsBuildTheirOwnMesh) {
  int loads = 0;
  engine.scenes().add("yard", [&](Engine& e) {
    ++loads;
    // Each load puts the yard somewhere else, so a stale mesh would show.
    GameObject& g = e.createObject("yard ground");
    g.transform().setPosition({loads == 1 ? 0.0f : 100.0f, 0, 0});
    g.addComponent<NavMeshSource>().addPlane({}, {10, 10});
    GameObject& walker = e.createObject("walker");
    walker.transform().setPosition({loads == 1 ? 0.0f : 100.0f, 0, 0});
    walker.addComponent<NavMeshAgent>();
  });
  ASSERT_TRUE(engine.start(0));
  EXPECT_FALSE(nav.needsBuild()) << "built when the scene loaded";
  EXPECT_EQ(nav.stats().builds, 1);
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.5f));
  engine.step();

  engine.scenes().reloadActiveScene();
  engine.step();
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(nav.stats().builds, 2);
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.5f));
  EXPECT_TRUE(nav.samplePosition({100, 0, 0}, 0.5f));
  engine.step();
  // Looked up again because the reload replaced the first walker; an agentCount of 1 shows that
  // one was signed off too.
  auto* walker = engine.findObjectOfType<NavMeshAgent>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->isOnNavMesh());
  EXPECT_EQ(nav.agentCount(), 1);
  EXPECT_FALSE(engine.log().containsPart("no navigation mesh near"));
}

TEST_F(NavBuild, EachSceneStartsFromTheDefaultSettings) {
  // No scene sets a negative radius, so -1 left here would mean the second scene function didn't
  // run.
  float seenRadius = -1.0f;
  engine.scenes().add("wide", [](Engine& e) {
    e.service<NavMeshService>().settings.agentRadius = 2.5f;
    e.createObject("floor").addComponent<NavMeshSource>().addPlane({}, {20, 20});
  });
  engine.scenes().add("narrow", [&](Engine& e) {
    seenRadius = e.service<NavMeshService>().settings.agentRadius;
    e.createObject("floor").addComponent<NavMeshSource>().addPlane({}, {20, 20});
  });
  ASSERT_TRUE(engine.start(0));
  // The floor ends at 10; a radius of 2.5 leaves mesh up to 7.5, out of reach of x = 9, while the
  // default 0.5 leaves it up to 9.5.
  EXPECT_FALSE(nav.samplePosition({9.0f, 0, 0}, 0.3f)) << "the wide agent keeps off the edge";
  engine.scenes().loadScene(1);
  engine.step();
  // The value was read inside the scene function, so the reset has to happen before that runs and
  // not after, where it would wipe what the scene sets.
  EXPECT_FLOAT_EQ(seenRadius, NavMeshSettings{}.agentRadius);
  EXPECT_TRUE(nav.samplePosition({9.0f, 0, 0}, 0.3f));
}

TEST_F(NavBuild, AgentsAskingDuringTheSceneBuildFindTheMesh) {
  // A character that snaps itself onto the ground in start, as the game's characters do.
  struct Snapper : Component {
    bool snapped = false;
    void start() override {
      // The radius has to cover the 40 m drop to the floor, and the mask admits only character
      // ground, which is why the town's plane is given that area.
      auto hit = engine().service<NavMeshService>().samplePosition(
          transform().position(), 500.0f, NavArea::mask(NavArea::Character));
      if (hit) {
        transform().setPosition(hit->position);
        snapped = true;
      }
    }
  };
  engine.scenes().add("town", [](Engine& e) {
    GameObject& t = e.createObject("town");
    auto& s = t.addComponent<NavMeshSource>();
    s.area = NavArea::Character;
    s.addPlane({}, {30, 30});
    GameObject& c = e.createObject("citizen");
    c.transform().setPosition({3, 40, 3});
    c.addComponent<Snapper>();
  });
  ASSERT_TRUE(engine.start(0));
  engine.step();
  auto* s = engine.findObjectOfType<Snapper>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->snapped);
  EXPECT_NEAR(s->transform().position().y, 0.0f, 0.01f);
  // One build means the query in start() was answered by the mesh made for the scene load and
  // didn't set off a second.
  EXPECT_EQ(nav.stats().builds, 1);
}

// Rolling hills 80 m across, over several tiles.
NavHeightfieldShape rollingHills() {
  NavHeightfieldShape hills;
  hills.origin = {-40, 0, -40};
  // 81 samples a side make 80 cells of a metre, from -40 to 40.
  hills.columns = hills.rows = 81;
  for (int r = 0; r < hills.rows; ++r)
    for (int c = 0; c < hills.columns; ++c)
      hills.heights.push_back(2.0f * std::sin(static_cast<float>(c) * 0.2f) *
                              std::cos(static_cast<float>(r) * 0.15f));
  return hills;
}

TEST_F(NavBuild, WorkerThreadsBuildTheSameMeshAsOne) {
  engine.createObject("hills").addComponent<NavMeshSource>().addHeightfield(rollingHills());
  obstacle({3, 1, -7}, {4, 4, 2});
  auto edges = [&](int threads) {
    nav.settings.buildThreads = threads;
    nav.build();
    std::vector<NavDebugLine> lines;
    nav.debugLines(lines);
    return lines;
  };
  const std::vector<NavDebugLine> one = edges(1), four = edges(4);
  EXPECT_GT(nav.stats().tiles, 4);
  ASSERT_EQ(one.size(), four.size());
  for (size_t i = 0; i < one.size(); ++i) {
    // Compared by position in the list, so the tiles must be joined in a fixed order, not as
    // workers finish.
    EXPECT_EQ(one[i].a, four[i].a);
    EXPECT_EQ(one[i].b, four[i].b);
  }
}

// Hills over several tiles, a carved box and a patch of another area: what a scene gives.
void buildHills(Engine& e, Vector3 boxAt = {3, 1, -7}, int patchArea = NavArea::Character) {
  e.createObject("hills").addComponent<NavMeshSource>().addHeightfield(rollingHills());
  auto& patch = e.createObject("patch").addComponent<NavMeshSource>();
  patch.area = patchArea;
  // At height 3 the patch lies above the hills, which reach 2 at most, and so makes a surface of
  // its own.
  patch.addPlane({20, 3, 20}, {10, 10});
  GameObject& box = e.createObject("box");
  box.transform().setPosition(boxAt);
  box.addComponent<NavMeshObstacle>().size = {4, 4, 2};
}

// Everything the mesh answers, as raw numbers: outline, paths, ray casts, samples.
std::vector<float> answers(NavMeshService& nav) {
  // Misses and shorter paths add fewer numbers, so two meshes that differ may already show it in
  // the length of the list.
  std::vector<float> out;
  auto put = [&](Vector3 v) { out.insert(out.end(), {v.x, v.y, v.z}); };
  std::vector<NavDebugLine> lines;
  nav.debugLines(lines);
  for (const NavDebugLine& l : lines) {
    put(l.a);
    put(l.b);
  }
  // Taken as ordered pairs, 5 * 5 = 25, each spot with itself included. One lies beside the box
  // and one on the raised patch.
  const Vector3 spots[] = {{-30, 0, -30}, {30, 0, 25}, {3, 0, -4}, {-10, 0, 20}, {20, 3, 20}};
  for (Vector3 a : spots)
    for (Vector3 b : spots) {
      NavMeshPath p = nav.calculatePath(a, b);
      out.push_back(static_cast<float>(p.status));
      for (Vector3 c : p.corners)
        put(c);
      NavMeshRayResult r = nav.raycast(a, b);
      out.push_back(r.hit ? 1.0f : 0.0f);
      put(r.position);
    }
  for (Vector3 a : spots)
    if (auto hit = nav.samplePosition(a, 5.0f)) put(hit->position);
  return out;
}

// A scene loaded again hands over the same geometry: the tiles of the first build are copied,
// and the copy answers every query exactly as the mesh built then did.
TEST_F(NavBuild, ASceneLoadedAgainReusesItsMeshAndItAnswersAlike) {
  engine.scenes().add("hills", [](Engine& e) { buildHills(e); });
  ASSERT_TRUE(engine.start(0));
  EXPECT_FALSE(nav.stats().reused);
  const int tiles = nav.stats().tiles;
  EXPECT_GT(tiles, 4);
  const std::vector<float> built = answers(nav);

  engine.scenes().reloadActiveScene();
  engine.step();
  // A copied mesh still counts as a build; only the reused flag tells the two apart.
  EXPECT_EQ(nav.stats().builds, 2);
  EXPECT_TRUE(nav.stats().reused);
  EXPECT_EQ(nav.stats().tiles, tiles);
  const std::vector<float> copied = answers(nav);
  ASSERT_EQ(copied.size(), built.size());
  // Compares bits, not values: even 0 against -0 would fail, so the copy has to be exact.
  for (size_t i = 0; i < built.size(); ++i)
    ASSERT_EQ(std::memcmp(&copied[i], &built[i], sizeof(float)), 0) << "answer " << i;

  // An agent of the reloaded scene walks the copy.
  GameObject& w = engine.createObject("walker");
  w.transform().setPosition({-30, 0, -30});
  NavMeshAgent& a = w.addComponent<NavMeshAgent>();
  a.speed = 8.0f;
  engine.step();
  ASSERT_TRUE(a.setDestination({30, 0, 25}));
  // The straight line is about 81 m, some 10 s at speed 8, so 30 s leaves room for the way round.
  EXPECT_TRUE(runUntil(30.0f, [&] {
    return flatDistance(w.transform().position(), {30, 0, 25}) < 1.0f;
  }));
}

// Any change to what the build reads makes a new mesh; going back finds the earlier one.
TEST_F(NavBuild, AChangedInputIsBuiltAfreshAndAnEarlierOneIsFoundAgain) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> scene;
  };
  const Case cases[] = {
      {"the obstacle moved",
       [](Engine& e) {
         buildHills(e, {3.5f, 1, -7});
       }},
      {"an area type changed",
       [](Engine& e) {
         buildHills(e, {3, 1, -7}, NavArea::Walkable);
       }},
      {"a shape changed",
       [](Engine& e) {
         buildHills(e);
         e.createObject("more").addComponent<NavMeshSource>().addPlane({60, 0, 0}, {4, 4});
       }},
      {"an obstacle added",
       [](Engine& e) {
         buildHills(e);
         e.service<NavMeshService>().addObstacle({-20, 1, 10}, {2, 2, 2});
       }},
      {"a build setting changed",
       [](Engine& e) {
         buildHills(e);
         // The setting lasts only for this scene, which lets the way back to the base scene find
         // the first mesh again.
         e.service<NavMeshService>().settings.agentRadius = 0.6f;
       }},
  };
  for (const Case& c : cases) {
    Engine e;
    NavMeshService& n = e.service<NavMeshService>();
    e.scenes().add("base", [](Engine& en) { buildHills(en); });
    e.scenes().add(c.what, c.scene);
    ASSERT_TRUE(e.start(0));
    ASSERT_TRUE(e.scenes().loadScene(1));
    e.step();
    EXPECT_FALSE(n.stats().reused) << c.what;
    // The base mesh is now one build back, so the service has to keep more than its latest mesh
    // for this to be reused.
    ASSERT_TRUE(e.scenes().loadScene(0));
    e.step();
    EXPECT_TRUE(n.stats().reused) << "back from: " << c.what;
  }
}

TEST_F(NavBuild, RegisteredObstaclesGoWithTheirScene) {
  engine.scenes().add("with box", [](Engine& e) {
    NavMeshService& n = e.service<NavMeshService>();
    // These belong to no game object that would be destroyed with the scene, so the service itself
    // has to drop them on the next load.
    n.addGeometry({NavPlaneShape{{0, 0, 0}, {20, 20}}});
    n.addObstacle({0, 1, 0}, {4, 2, 4});
  });
  engine.scenes().add("open", [](Engine& e) {
    e.createObject("floor").addComponent<NavMeshSource>().addPlane({}, {20, 20});
  });
  ASSERT_TRUE(engine.start(0));
  EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 0.3f));
  engine.scenes().loadScene(1);
  engine.step();
  EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.3f)) << "the first scene's box carves nothing here";
  EXPECT_FALSE(nav.samplePosition({15, 0, 15}, 0.3f)) << "nor is its floor left behind";
}

TEST_F(NavBuild, DebugLinesOutlineTheMesh) {
  ground();
  obstacle({0, 1, 0}, {2, 2, 2});
  nav.build();
  std::vector<NavDebugLine> lines;
  nav.debugLines(lines);
  ASSERT_FALSE(lines.empty());
  int outer = 0;
  for (const NavDebugLine& l : lines) {
    for (Vector3 p : {l.a, l.b}) {
      EXPECT_LE(std::abs(p.x), 9.6f);
      EXPECT_LE(std::abs(p.z), 9.6f);
      EXPECT_NEAR(p.y, 0.0f, 0.3f);
    }
    if (l.color.a == 1.0f) ++outer;
  }
  // The rim (4 sides of 19 m) and the hole round the obstacle are outer edges.
  EXPECT_GE(outer, 8);
}

// The voxel size picked for the ground: half the agent's radius on small ground; coarser with
// the area (about a million voxel columns, never wider than the agent's radius) and with the
// longer side (1600 voxels at most), so a wide country builds quickly on one core.
TEST(NavBuildCells, TheVoxelGrowsWithTheGroundsAreaButNotPastTheAgent) {
  struct Row {
    Vector2 size;
    float radius, cell;
  };
  // 300 x 300 over a million columns gives sqrt(90000 / 1000000) = 0.3, above the base of 0.25.
  // 500 x 500 gives 0.5, which just meets a radius of 0.5, but with radius 2 the base of 1.0 is
  // already coarser. On 3000 x 100 the side limit gives 3000 / 1600 = 1.875 and wins even over the
  // radius.
  for (Row r :
       {Row{{40, 40}, 0.5f, 0.25f}, Row{{300, 300}, 0.5f, 0.3f}, Row{{500, 500}, 0.5f, 0.5f},
        Row{{500, 500}, 2.0f, 1.0f}, Row{{3000, 100}, 0.5f, 1.875f}}) {
    SCOPED_TRACE(std::to_string(r.size.x) + " x " + std::to_string(r.size.y));
    NavBuildInput input;
    ASSERT_TRUE(
        appendShapeTriangles(NavPlaneShape{{0, 0, 0}, r.size}, Matrix4x4::identity(), input.soup));
    // The build takes one area for each triangle, and three indices make a triangle.
    input.triangleAreas.assign(input.soup.indices.size() / 3, 0);
    NavMeshSettings settings;
    settings.agentRadius = r.radius;
    const NavBuildResult built = buildNavMesh(std::move(input), settings);
    EXPECT_NEAR(built.cellSize, r.cell, 1e-3f);
    EXPECT_GT(built.polygons, 0);
  }
}

}  // namespace
}  // namespace drovan::test
