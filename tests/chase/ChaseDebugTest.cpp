/*
 * Traces a real chase for reading by eye: it rides the whole course at notoriety 3 for 600 frames,
 * prints Keld's motion and the referee's counters every tenth frame, then dumps the engine's log.
 * Its one check is that the level has a referee.
 */
#include <cstdio>

#include "chase/ChaseFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace drovan {
TEST(ChaseDebug, Print) {
  test::ChaseRun run(3);
  ASSERT_NE(run.cc, nullptr);
  for (int f = 0; f < 600; f += 10) {
    auto* k = run.keld();
    // An inactive Keld, as after a catch, prints nothing, but the frames below still run.
    if (k && k->gameObject().activeInHierarchy()) {
      Vector3 p = k->transform().position();
      Vector3 v = k->rider_keld->rg->velocity();
      std::printf(
          "f%d keld %.2f %.2f %.1f v=%.1f %.1f %.1f sw=%.1f turn=%.2f state=%s grounded=%d over=%d "
          "chasers=%d\n",
          f, p.x, p.y, p.z, v.x, v.y, v.z, k->swerveSteering, k->rider_keld->anim->getFloat("Turn"),
          std::string(k->rider_keld->anim->currentStateName()).c_str(), k->rider_keld->grounded,
          run.cc->chaseOver, run.cc->chasersLeft);
    }
    if (false)
      for (auto* c : run.chasers()) {
        Vector3 q = c->transform().position();
        std::printf("   chaser %s %.1f %.1f %.1f %s\n", c->gameObject().name.c_str(), q.x, q.y, q.z,
                    std::string(c->anim->currentStateName()).c_str());
      }
    // Matches the loop's stride, so f counts the frames stepped since the fixture finished
    // loading.
    run.frames(10);
  }
  for (auto& l : run.engine.log().lines())
    std::printf("LOG %s\n", l.text.c_str());
}
}  // namespace drovan
