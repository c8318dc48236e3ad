/*
 * Checks the first-person arms rig by running it in a real engine at a fixed frame rate and
 * reading back animator states, transforms and recorded animation events. Each test builds its own
 * rig, sets float parameters such as hold and aim or plays a state by name, then steps the engine
 * so that the pose and the state catch up before anything is measured. A listener on the rig's
 * root object collects the string of each animation event, which lets the reload test count
 * rounds. The last test goes past the guns the rig comes with and builds further ones from look
 * descriptions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/figures/HunterArms.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SkinnedMeshRenderer.h"

namespace drovan {
namespace {

struct LoadLog : Component {
  std::vector<std::string> events;
  void onAnimEvent(const AnimationEvent& e) override { events.push_back(e.stringParameter); }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events)
      n += e == name;
    return n;
  }
};

// Member order matters: the arms are built in the engine and the log is attached to the arms'
// root, so each member needs the ones above it. Destruction runs in reverse, so the engine goes
// last.
struct Rig {
  Engine engine;
  HunterArms arms = buildHunterArms(engine);
  LoadLog& log = arms.root->addComponent<LoadLog>();
  // The frame count is truncated, so a time that isn't a whole number of frames is cut short: 0.06
  // s gives 3.6, hence 3 frames or 0.05 s.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
      engine.step(1.0f / 60.0f);
  }
  Animator& anim() { return *arms.animator; }
};

TEST(HunterArms, TheRigIsWholeAndItsControllerSound) {
  Rig r;
  EXPECT_TRUE(hunterArmsController()->problems().empty());
  for (const char* s : {"down", "IDLE", "AIM", "FIRE", "RELOAD", "DEFENSE"})
    EXPECT_TRUE(r.anim().hasState(0, s)) << s;
  EXPECT_TRUE(r.anim().hasParameter("hold"));
  EXPECT_TRUE(r.anim().hasParameter("aim"));
  // The ASSERTs guard the dereferences after them; a null part ends the whole test rather than
  // just this pass.
  for (const HunterGun& g : r.arms.guns) {
    ASSERT_NE(g.object, nullptr);
    EXPECT_EQ(g.object->tag, "FPGun");
    ASSERT_NE(g.barrel, nullptr);
    ASSERT_NE(g.sights, nullptr);
    EXPECT_GT(g.barrel->localPosition().z, g.sights->localPosition().z) << g.object->name;
  }
  EXPECT_NE(r.arms.guns[0].wheel, nullptr);
  ASSERT_NE(r.arms.guns[0].gate, nullptr);
  EXPECT_EQ(r.arms.guns[0].gate->blendShapeCount(), 1);
  EXPECT_EQ(r.arms.guns[0].gate->getBlendShapeName(0), "open");
  for (size_t g : {size_t{0}, size_t{2}}) {
    ASSERT_NE(r.arms.guns[g].shells, nullptr);
    EXPECT_FALSE(r.arms.guns[g].shells->isPlaying()) << "until the gun is emptied";
  }
  // All the guns carry this tag, so a count of one means the search sees just the active gun.
  EXPECT_EQ(r.engine.findGameObjectsWithTag("FPGun").size(), 1u) << "the revolver in hand";
  // Every state of every hold poses the arms from the rig's own clips.
  r.run(0.1f);
  for (float hold : {0.0f, 1.0f, 2.0f})
    for (const char* s : {"down", "IDLE", "AIM", "FIRE", "RELOAD", "DEFENSE"}) {
      r.anim().setFloat("hold", hold);
      EXPECT_NE(r.anim().stateClip(0, s), nullptr) << s << " hold " << hold;
    }
}

TEST(HunterArms, EachGunIsHeldInFrontOfTheEyeAndAimedDownItsSights) {
  for (int hold = 0; hold < 3; ++hold) {
    SCOPED_TRACE(hold);
    // A fresh rig for each hold, so the aim set at the end of one pass can't leak into the next.
    Rig r;
    for (const HunterGun& g : r.arms.guns)
      g.object->setActive(&g == &r.arms.guns[static_cast<size_t>(hold)]);
    const HunterGun& gun = r.arms.guns[static_cast<size_t>(hold)];
    r.anim().setFloat("hold", static_cast<float>(hold));
    r.run(1.0f);  // drawn and settled
    EXPECT_EQ(r.anim().currentStateName(), "IDLE");
    Vector3 muzzle = gun.barrel->position();
    EXPECT_GT(muzzle.z, 0.3f) << "in front of the eye";
    EXPECT_LT(muzzle.y, -0.05f) << "below the eye line at rest";
    EXPECT_GT(muzzle.x, 0.0f) << "on the right";
    // A dot product above 0.95 allows about 18 degrees between the sights-to-muzzle line and
    // straight ahead.
    Vector3 along = (gun.barrel->position() - gun.sights->position()).normalized();
    EXPECT_GT(Vector3::dot(along, Vector3::forward()), 0.95f) << "pointing ahead";

    r.anim().setFloat("aim", 1.0f);
    r.run(0.5f);
    EXPECT_EQ(r.anim().currentStateName(), "AIM");
    // The sights line up with the eye: rear sight, front and muzzle on the line of view.
    Vector3 rear = gun.sights->position();
    Vector3 front = gun.barrel->position();
    EXPECT_NEAR(rear.x, 0.0f, 0.01f);
    EXPECT_NEAR(front.x, 0.0f, 0.01f);
    EXPECT_NEAR(rear.y, front.y, 0.02f);
    EXPECT_GT(rear.y, -0.06f);
    EXPECT_LT(rear.y, 0.0f) << "just under the eye line, so the gun shows";
  }
}

TEST(HunterArms, AReloadLoadsEachGunByItsOwnEventsAndReturnsToTheHold) {
  // The event follows breakOpen as well as hold: hold 1 expects five AB_rifle events, but two
  // AB_sawnoff once breakOpen is 1.
  struct Row {
    float hold;
    float breakOpen;
    const char* load;
    int loads;
  } rows[] = {{0, 0, "AB_pistol", 6},
              {1, 0, "AB_rifle", 5},
              {2, 0, "AB_sawnoff", 2},
              {1, 1, "AB_sawnoff", 2},  // a long double barrel
              {2, 1, "AB_sawnoff", 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.load) + (row.breakOpen > 0 ? " breaking open" : ""));
    Rig r;
    r.anim().setFloat("hold", row.hold);
    r.anim().setFloat("breakOpen", row.breakOpen);
    r.run(1.0f);
    // Drops whatever was logged while the gun was drawn, so the counts cover the reload alone.
    r.log.events.clear();
    r.anim().play("RELOAD");
    // Split in two to bracket the reload's length: still loading after 90 frames, back in the hold
    // by 180.
    r.run(1.5f);
    EXPECT_EQ(r.anim().currentStateName(), "RELOAD");
    r.run(1.5f);
    EXPECT_EQ(r.log.count(row.load), row.loads);
    EXPECT_EQ(r.log.count("done"), 1);
    EXPECT_EQ(r.log.events.back(), "done") << "the set is used up after the loads";
    EXPECT_EQ(r.anim().currentStateName(), "IDLE");
  }
}

TEST(HunterArms, FiringWhileAimingKicksAndComesBackToTheAim) {
  Rig r;
  r.anim().setFloat("aim", 1.0f);
  r.run(1.0f);
  // Taken by value, so it keeps the aimed position while the barrel moves.
  const Vector3 aimed = r.arms.guns[0].barrel->position();
  r.anim().play("FIRE");
  r.run(0.06f);
  EXPECT_GT(r.arms.guns[0].barrel->position().y, aimed.y + 0.01f) << "the muzzle kicks up";
  r.run(0.6f);
  EXPECT_EQ(r.anim().currentStateName(), "AIM");
  EXPECT_LT(Vector3::distance(r.arms.guns[0].barrel->position(), aimed), 0.01f);
}

}  // namespace
}  // namespace drovan

namespace drovan {
namespace {

TEST(HunterArms, EachLookBuildsAGunOfItsKindInTheRightHand) {
  struct Row {
    HunterGunLook look;
    bool wheel, breech, lever, shells;
  };
  // Takes lever before breakOpen, two adjacent bools that are easy to swap; fields not set here
  // keep their defaults.
  auto look = [](const char* name, int hold, float barrel, bool lever, bool breakOpen) {
    HunterGunLook l;
    l.name = name;
    l.hold = hold;
    l.barrel = barrel;
    l.lever = lever;
    l.breakOpen = breakOpen;
    return l;
  };
  const Row rows[] = {
      {look("snub", 0, 0.09f, false, false), true, false, false, true},
      {look("long", 0, 0.32f, false, false), true, false, false, true},
      {look("lever", 1, 0.66f, true, false), false, false, true, false},
      {look("double", 1, 0.62f, false, true), false, true, false, true},
      {look("sawn", 2, 0.36f, false, true), false, true, false, true},
  };
  // One rig serves every row, so the built guns gather under the same hand.
  Rig r;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.look.name);
    HunterGun g = buildHunterGun(r.engine, r.arms, row.look);
    ASSERT_NE(g.object, nullptr);
    EXPECT_EQ(g.object->tag, "FPGun");
    EXPECT_FALSE(g.object->activeSelf()) << "shown only when equipped";
    EXPECT_EQ(g.object->transform().parent()->gameObject().name, "RightHand");
    ASSERT_NE(g.barrel, nullptr);
    ASSERT_NE(g.sights, nullptr);
    // The muzzle lies a barrel's length ahead of the breech.
    EXPECT_GT(g.barrel->localPosition().z, row.look.barrel) << "a barrel of its length";
    // With the line above this gives a window: the snub's 0.09 barrel must put its muzzle between
    // 0.09 and 0.24.
    EXPECT_LT(g.barrel->localPosition().z, row.look.barrel + 0.15f);
    // Comparing presence with the flag fails on an unexpected part as well as on a missing one.
    EXPECT_EQ(g.wheel != nullptr, row.wheel);
    EXPECT_EQ(g.shells != nullptr, row.shells);
    EXPECT_EQ(g.object->transform().findDeep("lever") != nullptr, row.lever);
    if (row.breech) {
      ASSERT_NE(g.gate, nullptr);
      EXPECT_EQ(g.gate->getBlendShapeName(0), "open") << "the barrels break open";
    }
  }
}

}  // namespace
}  // namespace drovan
