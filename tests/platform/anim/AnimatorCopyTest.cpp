/*
 * Checks that instantiating an object with an Animator copies the playback as well as the
 * settings, and that the two then run apart. The source is brought into the middle of a
 * cross-fade, copied, and both are stepped together and compared. At the end the source changes
 * state and its alpha is set by hand, to show that the copy's curves reach only its own
 * CanvasGroup.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"
#include "platform/ui/CanvasGroup.h"

namespace drovan {
namespace {

using animtest::Scene;

// Only GALLOP animates the canvas alpha; the last part of the test relies on IDLE leaving it
// alone.
std::shared_ptr<const AnimatorController> rider() {
  return AnimatorControllerBuilder("rider")
      .floatParam("speed", 0.0f)
      .boolParam("hiding")
      .state("IDLE")
      .length(1.0f)
      .loop()
      .state("GALLOP")
      .length(2.0f)
      .loop()
      .canvasAlpha("", {{0.0f, 0.0f}, {1.0f, 1.0f}})
      .state("HIDE")
      .length(1.0f)
      .layer("Arms", 0.4f)
      .state("REINS")
      .length(1.0f)
      .loop()
      .build();
}

TEST(AnimatorCopy, TheCopyPlaysTheSameStateFromTheSameMomentWithItsOwnParameters) {
  Scene s(rider(), "Keld");
  CanvasGroup& group = s.object.addComponent<CanvasGroup>();
  s.anim.setFloat("speed", 3.5f);
  s.anim.setBool("hiding", true);
  s.anim.setLayerWeight(1, 0.7f);
  s.anim.speed = 1.5f;
  s.anim.play("GALLOP", 0, 0.25f);
  // A step of zero length applies play() without moving the time on.
  s.engine.step(0.0f);
  s.anim.crossFadeInFixedTime("HIDE", 1.0f);
  // Only 0.2 s of a 1 s fade, so the copy is made during the transition and must take over both
  // states.
  s.engine.step(0.2f);

  GameObject& copy = s.engine.instantiate(s.object);
  auto* a = copy.getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->controller(), s.anim.controller());
  EXPECT_FLOAT_EQ(a->getFloat("speed"), 3.5f);
  EXPECT_TRUE(a->getBool("hiding"));
  EXPECT_FLOAT_EQ(a->getLayerWeight(1), 0.7f);
  EXPECT_FLOAT_EQ(a->speed, 1.5f);
  EXPECT_TRUE(a->getCurrentAnimatorStateInfo().isName("GALLOP"));
  EXPECT_FLOAT_EQ(a->getCurrentAnimatorStateInfo().normalizedTime,
                  s.anim.getCurrentAnimatorStateInfo().normalizedTime);
  EXPECT_TRUE(a->isInTransition());
  EXPECT_TRUE(a->getNextAnimatorStateInfo().isName("HIDE"));

  // Both go on alike; the copy's parameters and curves are its own.
  a->setFloat("speed", 0.0f);
  s.engine.step(0.2f);
  EXPECT_FLOAT_EQ(s.anim.getFloat("speed"), 3.5f);
  EXPECT_FLOAT_EQ(a->getCurrentAnimatorStateInfo().normalizedTime,
                  s.anim.getCurrentAnimatorStateInfo().normalizedTime);
  auto* copyGroup = copy.getComponent<CanvasGroup>();
  ASSERT_NE(copyGroup, nullptr);
  EXPECT_FLOAT_EQ(copyGroup->alpha, group.alpha) << "the copy's curves write the copy";
  // In IDLE the source no longer writes its alpha, so a change to the 0.123 could come only from
  // the copy.
  s.anim.play("IDLE");
  group.alpha = 0.123f;
  s.engine.step(0.2f);
  EXPECT_FLOAT_EQ(group.alpha, 0.123f) << "the copy never writes the source's objects";
  EXPECT_NE(copyGroup->alpha, 0.123f);
}

}  // namespace
}  // namespace drovan
