/*
 * Checks when animation events fire and who receives them, using one looping and one single-pass
 * state. AnimRecorder, on the animated object, collects the events, while run() plays many short
 * frames and advance() makes one long jump. Both ways must deliver each event once per pass and in
 * time order. The later tests cover playback speed, cross-fades, several receivers, an object
 * destroyed by its own handler, and the switch that turns events off.
 */
#include <gtest/gtest.h>

#include "AnimTestScene.h"

namespace drovan {
namespace {

using animtest::AnimRecorder;
using animtest::Scene;

// MOTION comes first and is the state that plays when a test calls no play(). "GoSnitch" has no
// string parameter, so the recorder lists it by its function name, and it sits at the very end of
// ATTACK to test that edge.
std::shared_ptr<const AnimatorController> animal() {
  return AnimatorControllerBuilder("animal")
      .state("MOTION")
      .length(1.0f)
      .loop()
      .event(0.0f, "onAnimEvent", "start")
      .event(0.25f, "onAnimEvent", "foot")
      .event(0.75f, "onAnimEvent", "foot")
      .state("ATTACK")
      .length(1.0f)
      .event(0.5f, "onAnimEvent", "attacked", 7, 1.5f)
      .event(1.0f, "GoSnitch")
      .build();
}

TEST(AnimatorEvents, NonLoopingStateFiresEachEventOncePerPass) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  s.anim.play("ATTACK", 0, 0.0f);
  s.run(120);  // two seconds: the pose holds at the end, events do not repeat
  EXPECT_EQ(rec.events, (std::vector<std::string>{"attacked", "GoSnitch"}));
  ASSERT_EQ(rec.raw.size(), 2u);
  EXPECT_EQ(rec.raw[0].functionName, "onAnimEvent");
  EXPECT_EQ(rec.raw[0].intParameter, 7);
  EXPECT_FLOAT_EQ(rec.raw[0].floatParameter, 1.5f);
  // Starting the state over makes its events due again: one more second passes 0.5, for a second
  // "attacked".
  s.anim.play("ATTACK", 0, 0.0f);  // played again: a new pass
  s.run(60);
  EXPECT_EQ(rec.count("attacked"), 2);
}

TEST(AnimatorEvents, LongFrameJumpingOverEventsStillFiresThemInOrder) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  s.anim.play("ATTACK", 0, 0.0f);
  s.anim.advance(5.0f);  // far past the end in one step
  EXPECT_EQ(rec.events, (std::vector<std::string>{"attacked", "GoSnitch"}));
}

TEST(AnimatorEvents, LoopingStateFiresOncePerLoopIncludingItsStart) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  // The feet fall at 0.25, 0.75, 1.25, 1.75, 2.25 and 2.75, so the six end just before 2.83.
  s.run(170);  // 2.83 s of MOTION at 60 frames a second
  EXPECT_EQ(rec.count("start"), 3) << "at 0, 1 and 2";
  EXPECT_EQ(rec.count("foot"), 6);
}

TEST(AnimatorEvents, LongFrameOverSeveralLoopsFiresEachPass) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  // One jump crosses two loop ends. Passes 0 and 1 give three events each, and the half pass from
  // 2.0 gives "start" and one "foot".
  s.anim.advance(2.5f);  // 0 .. 2.5
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "foot", "foot", "start", "foot", "foot",
                                                  "start", "foot"}));
}

TEST(AnimatorEvents, EventsFollowPlaybackSpeedAndStopWhileFrozen) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  // At speed 0 the time stays at 0, but the event at the starting point is still due, once and not
  // on each frame.
  s.anim.speed = 0.0f;
  s.run(60);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start"})) << "only the starting point";
  s.anim.speed = 2.0f;
  // 31 frames at double speed make about 1.03 s of animation, clearly past the loop end; 30 would
  // land right on it.
  s.run(31);  // a little over half a second at double speed: one full loop
  EXPECT_EQ(rec.count("foot"), 2);
  EXPECT_EQ(rec.count("start"), 2);
}

TEST(AnimatorEvents, SourceAndDestinationBothFireDuringACrossFade) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  s.engine.step(0.2f);  // MOTION at 0.2 ("start" fired)
  s.anim.crossFadeInFixedTime("ATTACK", 0.3f);
  s.engine.step(0.1f);   // MOTION 0.3 (foot), ATTACK 0.1
  s.engine.step(0.25f);  // MOTION 0.55, ATTACK 0.35: the fade is over
  // MOTION would go from 0.55 to 0.8 here and pass its second foot, but it was dropped when the
  // 0.3 s fade ended.
  s.engine.step(0.25f);  // ATTACK 0.6 (attacked); MOTION no longer plays its 0.75 foot
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "foot", "attacked"}));
}

TEST(AnimatorEvents, EveryReceiverOnTheObjectGetsThemAndOthersDoNot) {
  Scene s(animal());
  auto& a = s.object.addComponent<AnimRecorder>();
  auto& b = s.object.addComponent<AnimRecorder>();
  GameObject& child = s.engine.createObject("child", &s.object.transform());
  auto& c = child.addComponent<AnimRecorder>();
  b.setEnabled(false);
  // Long enough for "start" and the foot at 0.25, so an empty list means the event was withheld,
  // not that it was not yet due.
  s.engine.step(0.3f);
  EXPECT_EQ(a.events, (std::vector<std::string>{"start", "foot"}));
  EXPECT_TRUE(b.events.empty()) << "disabled";
  EXPECT_TRUE(c.events.empty()) << "events go to the animator's own object";
}

TEST(AnimatorEvents, HandlerThatDestroysTheObjectStopsDelivery) {
  struct Killer : Component {
    int seen = 0;
    void onAnimEvent(const AnimationEvent&) override {
      ++seen;
      engine().destroy(gameObject());
    }
  };
  Scene s(animal());
  auto& k = s.object.addComponent<Killer>();
  s.anim.advance(0.3f);  // "start" and "foot" due
  // Both events were due in the same advance(), so the count of 1 shows that delivery looks again
  // after each handler. The step() that follows runs a frame with the object already destroyed.
  EXPECT_EQ(k.seen, 1);
  s.engine.step();
}

TEST(AnimatorEvents, FireEventsOffSilencesThem) {
  Scene s(animal());
  auto& rec = s.object.addComponent<AnimRecorder>();
  s.anim.fireEvents = false;
  s.run(60);
  EXPECT_TRUE(rec.events.empty());
}

}  // namespace
}  // namespace drovan
