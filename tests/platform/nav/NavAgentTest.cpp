/*
 * Drives NavMeshAgent components over small generated worlds and checks where they end up, how
 * they move and what they report. The fixture supplies the engine, the navigation service and
 * helpers that lay ground, place obstacles, create agents and run time forward. A typical test
 * lays the ground, adds an agent, gives it a destination, lets the simulation run and then
 * compares the object's transform with the agent's own state. Those two positions are separate:
 * they normally follow each other, but can be uncoupled with updatePosition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavFixture.h"

namespace drovan::test {
namespace {

using NavAgents = NavWorld;

TEST_F(NavAgents, AnAgentWalksRoundAWallToItsDestination) {
  ground();
  obstacle({0, 1, 0}, {1, 2, 14});  // across the middle; open beyond |z| = 7
  NavMeshAgent& a = agent({-5, 0, 0});
  engine.step();
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  bool crossed = false;
  // The condition also records whether the agent ever stood in the wall's band. The wall is 0.5
  // thick either side of x = 0, so the limit of 0.9 also catches an agent whose centre cuts too
  // close to its face.
  bool arrived = runUntil(20.0f, [&] {
    Vector3 p = a.transform().position();
    if (std::abs(p.x) < 0.9f && std::abs(p.z) < 7.0f) crossed = true;
    return flatDistance(p, {5, 0, 0}) < 0.3f;
  });
  EXPECT_TRUE(arrived) << "ended at " << a.transform().position().x << ","
                       << a.transform().position().z;
  EXPECT_FALSE(crossed) << "walked through the wall";
  EXPECT_TRUE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::Complete);
  EXPECT_LT(a.remainingDistance(), 0.3f);
  // Arriving is not enough: an agent that overshot or circled the destination would still be
  // moving after another second.
  runSeconds(1.0f);
  EXPECT_LT(a.velocity().magnitude(), 0.2f) << "it brakes and stays at the destination";
}

TEST_F(NavAgents, TheAgentTurnsTowardsItsMotion) {
  ground();
  NavMeshAgent& a = agent({0, 0, -5});
  // At 720 degrees per second the quarter turn from +z to -x takes about 0.125 s, well inside the
  // half second run below.
  a.angularSpeed = 720.0f;
  ASSERT_TRUE(a.setDestination({-6, 0, -5}));  // due left (-x)
  runSeconds(0.5f);
  Vector3 f = a.transform().forward();
  EXPECT_LT(f.x, -0.95f);
}

TEST_F(NavAgents, WithUpdatePositionOffOnlyNextPositionAdvances) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  a.updatePosition = false;
  a.updateRotation = false;
  // The agent travels along +x, which would call for a 90 degree turn. A heading of 40 degrees
  // therefore changes visibly if the agent writes the rotation.
  const Quaternion turn = Quaternion::euler(0, 40, 0);
  a.transform().setRotation(turn);
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  runSeconds(1.0f);
  EXPECT_EQ(a.transform().position(), Vector3(-5, 0, 0));
  EXPECT_EQ(a.transform().rotation(), turn);
  EXPECT_GT(a.nextPosition().x, -3.5f) << "the simulation moved on";
  EXPECT_GT(a.desiredVelocity().x, 1.0f);

  // The owner pulls the simulated position back towards the body (root motion does this).
  Vector3 body = a.transform().position();
  // Keeps a tenth of the lead over the body: with the body at x = -5 and the agent at -3, the
  // agent is pulled back to -4.8.
  Vector3 pulled = body + (a.nextPosition() - body) * 0.1f;
  a.setNextPosition(pulled);
  EXPECT_NEAR(flatDistance(a.nextPosition(), pulled), 0.0f, 0.05f);
  // Setting the simulated position must not move the object while updatePosition is off.
  EXPECT_EQ(a.transform().position(), body);
}

TEST_F(NavAgents, SwitchingUpdatePositionBackOnBringsTheObjectToTheAgent) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  a.updatePosition = false;
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  runSeconds(0.5f);
  a.updatePosition = true;
  // The object catches up during a step, not when the flag is assigned.
  engine.step();
  EXPECT_NEAR(flatDistance(a.transform().position(), a.nextPosition()), 0.0f, 1e-3f);
  EXPECT_GT(a.transform().position().x, -4.5f);
}

TEST_F(NavAgents, ASetVelocityDrivesTheAgentLikeRootMotion) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  a.acceleration = 0.0f;  // nothing but the velocity given moves it
  a.updateRotation = false;
  engine.step();
  for (int i = 0; i < 60; ++i) {
    // Given anew before each step, as an animation would supply it. Sixty steps of 1/60 s at 2 m/s
    // cover 2 m, from x = -5 to -3.
    a.setVelocity({2, 0, 0});
    engine.step();
  }
  EXPECT_NEAR(a.transform().position().x, -3.0f, 0.05f);
  EXPECT_NEAR(a.velocity().x, 2.0f, 1e-3f);
}

TEST_F(NavAgents, BaseOffsetRaisesTheObjectAboveTheSurface) {
  ground();
  NavMeshAgent& a = agent({-5, 3, 0});
  a.baseOffset = 1.0f;
  ASSERT_TRUE(a.setDestination({0, 0, 0}));
  runSeconds(0.5f);
  // The agent starts at height 3, but the ground is at 0, so both positions settle at the offset
  // of 1. nextPosition() thus includes the offset and can be compared directly with the transform.
  EXPECT_NEAR(a.transform().position().y, 1.0f, 0.01f);
  EXPECT_NEAR(a.nextPosition().y, 1.0f, 0.01f);
}

TEST_F(NavAgents, StoppingDistanceAndTheStopFlagHoldTheAgentBack) {
  ground();
  NavMeshAgent& a = agent({-8, 0, 0});
  a.stoppingDistance = 3.0f;
  ASSERT_TRUE(a.setDestination({6, 0, 0}));
  runSeconds(8.0f);
  // The distance left may fall somewhat below the stopping distance of 3, because the agent still
  // has to brake after reaching it.
  const float left = flatDistance(a.transform().position(), {6, 0, 0});
  EXPECT_GE(left, 2.0f);
  EXPECT_LE(left, 3.2f);
  EXPECT_LT(a.velocity().magnitude(), 0.1f);

  NavMeshAgent& b = agent({-8, 0, 5}, "held");
  // Stopped before it has a destination: the path is still accepted and kept, but the wanted
  // velocity stays zero.
  b.isStopped = true;
  ASSERT_TRUE(b.setDestination({6, 0, 5}));
  runSeconds(1.0f);
  EXPECT_NEAR(b.transform().position().x, -8.0f, 0.05f);
  EXPECT_TRUE(b.hasPath()) << "a stopped agent keeps its path";
  EXPECT_EQ(b.desiredVelocity(), Vector3::zero());
  // Clearing the flag is enough to set off along the kept path; no new setDestination() is needed.
  b.isStopped = false;
  runSeconds(1.0f);
  EXPECT_GT(b.transform().position().x, -6.5f);
}

TEST_F(NavAgents, ResetPathLetsTheAgentCometoRest) {
  ground();
  NavMeshAgent& a = agent({-8, 0, 0});
  ASSERT_TRUE(a.setDestination({8, 0, 0}));
  runSeconds(1.0f);
  a.resetPath();
  // The path and remaining distance are gone at once, while the speed is left to run down over the
  // following steps.
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  runSeconds(1.5f);
  EXPECT_LT(a.velocity().magnitude(), 0.05f);
  // It must come to rest in the first half of the 16 m route, so it did not carry on to the old
  // destination.
  EXPECT_LT(a.transform().position().x, 0.0f);
}

TEST_F(NavAgents, AnAgentFollowsADestinationThatMovesEveryFrame) {
  ground({40, 40});
  NavMeshAgent& a = agent({-15, 0, -15});
  a.speed = 6.0f;
  Vector3 target{-5, 0, 5};
  for (int i = 0; i < 300; ++i) {
    target.x = -5.0f + 10.0f * static_cast<float>(i) / 300.0f;  // slides 10 m over 5 s
    // Asking for a new path in each frame must not make the agent stall or start over. The target
    // slides at 2 m/s and the agent can do 6, so it is able to close the gap.
    ASSERT_TRUE(a.setDestination(target));
    engine.step();
  }
  runSeconds(2.0f);
  EXPECT_LT(flatDistance(a.transform().position(), target), 0.5f);
  EXPECT_NEAR(flatDistance(a.destination(), target), 0.0f, 0.05f);
}

TEST_F(NavAgents, MovingTheObjectMovesTheAgent) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  engine.step();
  a.transform().setPosition({-4.5f, 0, 0});  // nudged (pushed by a body)
  // A transform changed from outside is picked up in the next step, for a small push and for a
  // long jump alike.
  engine.step();
  EXPECT_NEAR(a.nextPosition().x, -4.5f, 0.05f);
  a.transform().setPosition({6, 0, 6});  // a teleport
  engine.step();
  EXPECT_NEAR(flatDistance(a.nextPosition(), {6, 0, 6}), 0.0f, 0.05f);
  // warp() works without a step and puts the object on the surface: a height of 3 becomes 0.
  EXPECT_TRUE(a.warp({-2, 3, -2}));
  EXPECT_NEAR(flatDistance(a.transform().position(), {-2, 0, -2}), 0.0f, 0.05f);
  EXPECT_NEAR(a.transform().position().y, 0.0f, 0.01f);
  // No mesh lies near x = 80, so the warp fails and the object keeps its place.
  EXPECT_FALSE(a.warp({80, 0, 0}));
  EXPECT_NEAR(flatDistance(a.transform().position(), {-2, 0, -2}), 0.0f, 0.05f);
}

TEST_F(NavAgents, AnAgentOffTheMeshSaysSoOnceAndRecoversWhenPlaced) {
  ground();
  NavMeshAgent& a = agent({60, 0, 60}, "stray");
  runSeconds(0.5f);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.setDestination({0, 0, 0}));
  // Repeated on purpose: both calls fail, but together they may log one line. The missing mesh
  // likewise gets one line, although the agent was stepped for half a second.
  EXPECT_FALSE(a.setDestination({1, 0, 0}));
  int offLines = 0, destLines = 0;
  for (const LogLine& l : engine.log().lines()) {
    if (l.text.find("\"stray\": no navigation mesh near") != std::string::npos) ++offLines;
    if (l.text.find("\"stray\": setDestination needs") != std::string::npos) ++destLines;
  }
  EXPECT_EQ(offLines, 1);
  EXPECT_EQ(destLines, 1);
  EXPECT_EQ(a.velocity(), Vector3::zero());
  // Without a place on the mesh, nextPosition() falls back to the object's own position.
  EXPECT_EQ(a.nextPosition(), Vector3(60, 0, 60));
  EXPECT_EQ(a.remainingDistance(), 0.0f);

  a.transform().setPosition({1, 0, 1});
  // Moving the object over the ground is enough; the agent finds the mesh by itself in this step.
  engine.step();
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_TRUE(a.setDestination({4, 0, 4}));

  NavMeshAgent& b = agent({0, 0, 0}, "aimless");
  EXPECT_FALSE(b.setDestination({200, 0, 0})) << "no mesh near that destination";
  EXPECT_FALSE(b.hasPath());
}

TEST_F(NavAgents, ADisabledAgentAnswersQuietlyAndRejoinsWhenEnabled) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  ASSERT_TRUE(a.setDestination({5, 0, 0}));
  runSeconds(0.5f);
  a.setEnabled(false);
  const Vector3 stoppedAt = a.transform().position();
  runSeconds(0.5f);
  EXPECT_EQ(a.transform().position(), stoppedAt);
  // Disabling takes the agent off the mesh and drops its path, so the destination has to be given
  // again afterwards.
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.setDestination({5, 0, 0}));
  a.setEnabled(true);
  // Accepted straight after enabling, before another step has run.
  EXPECT_TRUE(a.setDestination({5, 0, 0}));
  runSeconds(0.5f);
  EXPECT_GT(a.transform().position().x, stoppedAt.x + 0.5f);
}

TEST_F(NavAgents, AgentsOnlyWalkTheirAreas) {
  // Plain ground, with a strip of character ground across the middle (x in -1..1).
  ground({20, 20}, {0, 0, 0}, NavArea::Walkable, "plain");
  // Lies on top of the plain ground, and its area is the one that counts where they overlap. It
  // runs the full depth, so there is no way round it.
  ground({2, 20}, {0, 0, 0}, NavArea::Character, "strip");
  NavMeshAgent& walker = agent({-5, 0, 0}, "walker");
  walker.areaMask = NavArea::mask(NavArea::Walkable);
  ASSERT_TRUE(walker.setDestination({5, 0, 0}));
  runSeconds(6.0f);
  EXPECT_LT(walker.transform().position().x, -0.9f) << "the strip is not its ground";
  // The far side cannot be reached, so the agent gets a path to the nearest part it can reach and
  // waits at the strip's edge.
  EXPECT_EQ(walker.pathStatus(), NavMeshPathStatus::Partial);

  // Keeps the default area mask and crosses the same strip, which shows that the mask held the
  // first agent back and not a gap in the mesh.
  NavMeshAgent& any = agent({-5, 0, 3}, "any");
  ASSERT_TRUE(any.setDestination({5, 0, 3}));
  runSeconds(6.0f);
  EXPECT_LT(flatDistance(any.transform().position(), {5, 0, 3}), 0.3f);
}

TEST_F(NavAgents, ManyAgentsComeAndGoWithoutTrouble) {
  ground({60, 60});
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 60; ++i) {
    float x = -25.0f + static_cast<float>(i % 10) * 5.0f,
          z = -25.0f + static_cast<float>(i / 10) * 5.0f;
    agents.push_back(&agent({x, 0, z}, "a" + std::to_string(i)));
  }
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 30 == 0)
      for (size_t i = 0; i < agents.size(); ++i) {
        if (!agents[i]) continue;
        float x = engine.random().range(-25.0f, 25.0f), z = engine.random().range(-25.0f, 25.0f);
        // Targets stay within 25 of the centre on ground reaching 30, so a refused destination
        // would be a real failure.
        EXPECT_TRUE(agents[i]->setDestination({x, 0, z}));
      }
    if (frame == 100)  // some leave, others arrive
      for (size_t i = 0; i < agents.size(); i += 7) {
        // Indices 0, 7, ... 56 are replaced: nine leave and nine arrive, so the total stays 60.
        // The entry is overwritten at once, because the old pointer must not be used after its
        // object is destroyed.
        engine.destroy(agents[i]->gameObject());
        agents[i] =
            &agent({0, 0, static_cast<float>(i) * 0.8f - 22.0f}, "late" + std::to_string(i));
      }
    engine.step();
  }
  EXPECT_EQ(nav.agentCount(), 60);
  EXPECT_EQ(nav.agentsOnMesh(), 60);
  for (NavMeshAgent* a : agents) {
    Vector3 p = a->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    // The ground ends at 30, so an agent's centre must keep at least 0.4 from the edge, even when
    // pushed by others.
    EXPECT_LE(std::abs(p.x), 29.6f);
    EXPECT_LE(std::abs(p.z), 29.6f);
  }
}

TEST_F(NavAgents, AFullCrowdLeavesTheLaterAgentsOffTheMesh) {
  // Set before agents exist, so the limit holds from the first one placed.
  nav.settings.maxAgents = 4;
  ground();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 6; ++i)
    agents.push_back(&agent({static_cast<float>(i) * 2.0f - 5.0f, 0, 0}));
  runSeconds(0.5f);
  // Six agents ask for four places. The two left over share a single log line, however many frames
  // they wait.
  EXPECT_EQ(nav.agentsOnMesh(), 4);
  EXPECT_EQ(engine.log().count("navigation: more than 4 agents; \"agent\" and later ones stay off "
                               "the mesh"),
            1);
  // Frees one place; a waiting agent must take it without being asked to.
  engine.destroy(agents[0]->gameObject());
  runSeconds(0.1f);
  EXPECT_EQ(nav.agentsOnMesh(), 4) << "a freed place is taken";
}

TEST_F(NavAgents, AgentsStayOnTheMeshWhenItIsRebuilt) {
  ground();
  NavMeshAgent& a = agent({-5, 0, 0});
  ASSERT_TRUE(a.setDestination({5, 0, 5}));
  runSeconds(0.5f);
  // Stands clear of the route to {5, 0, 5}, so the agent can still finish its walk.
  obstacle({8, 1, 8}, {1, 2, 1});  // changes the geometry: the next frame rebuilds
  runSeconds(0.1f);
  // One build for the first ground and one for the obstacle: the frames in between and after must
  // not rebuild.
  EXPECT_EQ(nav.stats().builds, 2);
  EXPECT_TRUE(a.isOnNavMesh());
  // The path has to be found again on the new mesh, so it may still be pending at this moment.
  EXPECT_TRUE(a.hasPath() || a.pathPending()) << "the destination survives the rebuild";
  runSeconds(6.0f);
  EXPECT_LT(flatDistance(a.transform().position(), {5, 0, 5}), 0.3f);
}

}  // namespace
}  // namespace drovan::test
