// Keld on foot: the takedown's style and points by where he stands, the takedown zone, the peek
// spot and its rig, cover, and his movement held while he is hidden.

#include <gtest/gtest.h>

#include <cmath>

#include "RoomFixture.h"
#include "content/StealthContent.h"
#include "platform/camera/VirtualCamera.h"
#include "stealth/peekAroundCut.h"
#include "stealth/peekSpot.h"

namespace drovan {
namespace {

using Style = stealthCutscenes::stealthStyle;

// Puts Keld at set places around lawmen, peek spots and cover, and checks which takedown, peek or
// hiding follows. The room starts him at the origin, so the helpers lay their trigger boxes over
// that point and no test has to walk him there. After that a key is held for one frame, or a field
// such as crouch or hidden is set directly, and a few frames later the result is read from
// stealthMovement, the lawman or the controller.
Vector3 around(float degreesFromBehind, float distance = 1.0f) {
  const float a = degreesFromBehind * Mathf::Deg2Rad;
  // For a lawman at the origin facing north, 0 gives (0, 0, -1), right behind him, 90 gives (1, 0,
  // 0) on his right, and -34 gives about (-0.56, 0, -0.83), behind and to his left.
  return {std::sin(a) * distance, 0.0f, -std::cos(a) * distance};
}

TEST(TakedownStyle, BehindIsWorthFiveHundredAndAlternatesTheSideTwoFifty) {
  test::Room room;
  GameObject& law = room.engine.createObject("law");  // at the origin, facing north
  // One Keld serves all the cases, so their order matters: the side he used last carries over. The
  // cases from behind run FromBack, FromBackAlt, FromBack, and the three from the sides take no
  // turn, so the last is FromBackAlt again.
  stealthMovement& k = room.keld();
  const struct {
    const char* where;
    Vector3 at;
    Style style;
    int points;
  } cases[] = {
      {"straight behind", around(0), Style::FromBack, 500},
      {"behind again alternates", around(0), Style::FromBackAlt, 500},
      {"30 degrees off behind", around(30), Style::FromBack, 500},
      {"just past 33 degrees", around(-34), Style::FromLeft, 250},
      {"on his right", {1.5f, 0, 0}, Style::FromRight, 250},
      {"on his left", {-1.5f, 0, 0}, Style::FromLeft, 250},
      {"in front of him", {0, 0, 1.2f}, Style::FromRight, 250},
      {"behind once more", around(-20), Style::FromBackAlt, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Set back to 0 so that points left from the case before cannot pass for this one's.
    int points = 0;
    EXPECT_EQ(k.chooseStyle(law.transform(), c.at, points), c.style);
    EXPECT_EQ(points, c.points);
  }
}

// The zone reaches further behind him than in front: from 1.4 behind to 0.7 ahead. With the lawman
// at z = 1 it spans z from -0.4 to 1.7, and Keld at the origin stands inside.
lawmanStealth& lawmanWithZone(Engine& e, Vector3 at) {
  lawmanStealth& l = test::addLawman(e, at, 0.0f);
  BoxCollider& zone = l.gameObject().addComponent<BoxCollider>();
  zone.isTrigger = true;
  zone.center = {0, 1, -0.35f};
  zone.size = {1.9f, 2, 2.1f};
  return l;
}

TEST(Takedown, FromBehindInHisZoneKnocksHimOutForFiveHundredOnce) {
  lawmanStealth* law = nullptr;
  test::Room room([&](Engine& e) {
    registerStealthTemplates(e);
    // The controller is given the name of the takedown, which the call above has registered as a
    // template.
    e.findObjectOfType<stealthCC>()->stealthCutscene = kTakedown;
    law = &lawmanWithZone(e, {0, 0, 1.0f});
  });
  room.seconds(0.2f);
  EXPECT_GT(room.keld().tkdownAlpha, 0.9f) << "the button lights up inside his zone";
  room.in.keyDown(Key::F);
  room.engine.step();
  room.in.keyUp(Key::F);
  room.seconds(0.2f);
  // The points are there soon after the press, while ko is only expected once the cutscene has had
  // its 4 s.
  EXPECT_EQ(room.cc().stealthStats, 500);
  room.seconds(4.0f);
  EXPECT_TRUE(law->ko) << "down once his takedown has played";
  // Keld has the same key again; a second takedown would bring the total to 1000.
  room.in.keyDown(Key::F);
  room.engine.step();
  room.in.keyUp(Key::F);
  room.seconds(0.2f);
  EXPECT_EQ(room.cc().stealthStats, 500) << "a knocked-out lawman offers no takedown";
  EXPECT_FALSE(room.cc().caught);
}

TEST(Takedown, NotWhilePeekingNorDuringACapture) {
  for (bool peeking : {true, false}) {
    SCOPED_TRACE(peeking ? "peeking" : "caught");
    lawmanStealth* law = nullptr;
    // The same place and zone as in the takedown that works, so only the peeking or the capture
    // can be what stops this one.
    test::Room room([&](Engine& e) { law = &lawmanWithZone(e, {0, 0, 1.0f}); });
    if (peeking)
      room.keld().aiming = true;
    else
      room.cc().YOUCAUGHT(room.cc().gameObject());
    room.engine.step();
    room.in.keyDown(Key::F);
    room.engine.step();
    room.in.keyUp(Key::F);
    room.seconds(0.2f);
    EXPECT_FALSE(law->ko);
    EXPECT_EQ(room.cc().stealthStats, 0);
  }
}

// Makes a peek spot at a corner, with its trigger box on the side away from the wall's edge. The x
// offset changes sign with the side: a left corner at (-0.65, 0, 1.4) and a right one at (0.65, 0,
// 1.4) both centre the box over the origin.
GameObject& peekSpotAt(Engine& e, Vector3 corner, bool right) {
  GameObject& spot = e.createObject("spot");
  spot.tag = "notif";
  spot.transform().setPosition(corner);
  peekSpot& ps = spot.addComponent<peekSpot>();
  ps.whichSide = right ? peekSpot::sidey::right : peekSpot::sidey::left;
  e.createObject("mark", &spot.transform());
  BoxCollider& box = spot.addComponent<BoxCollider>();
  box.isTrigger = true;
  box.center = {right ? -0.65f : 0.65f, 1.0f, -1.4f};
  box.size = {1.3f, 2, 1.5f};
  return spot;
}

TEST(Peek, AtASpotThePeekCameraTakesOverAndACaptureRemovesIt) {
  test::Room room([&](Engine& e) {
    registerStealthTemplates(e);
    e.findObjectOfType<stealthCC>()->peekCutscene = kPeekRig;
    peekSpotAt(e, {-0.65f, 0, 1.4f}, false);
  });
  room.seconds(0.2f);
  stealthMovement& k = room.keld();
  EXPECT_GT(k.peekReady, 1.0f) << "the peek button lights up in the spot";
  room.in.keyDown(Key::E);
  room.engine.step();
  room.in.keyUp(Key::E);
  room.engine.run(3);
  ASSERT_TRUE(k.aiming);
  ASSERT_TRUE(k.peekID);
  peekAroundCut& rig = *k.peekID;
  // Either will do: the camera is live already, or its priority is high enough to take over.
  EXPECT_TRUE(rig.cam->isLive() || rig.cam->priority > 10);
  // Within its first 20 frames the peek cannot be ended.
  room.in.keyDown(Key::E);
  room.engine.step();
  room.in.keyUp(Key::E);
  room.engine.step();
  // Only about six frames have passed since the first press, well within the 20.
  EXPECT_TRUE(k.aiming);
  room.cc().YOUCAUGHT(room.cc().gameObject());
  // The capture ends the peek even within those frames. rig must not be used from here on, as the
  // peek it refers to is gone.
  room.engine.run(2);
  EXPECT_FALSE(k.aiming);
  EXPECT_FALSE(k.peekID);
}

TEST(Peek, ARightSpotMirrorsTheRig) {
  test::Room room([&](Engine& e) {
    registerStealthTemplates(e);
    e.findObjectOfType<stealthCC>()->peekCutscene = kPeekRig;
    peekSpotAt(e, {0.65f, 0, 1.4f}, true);
  });
  room.seconds(0.2f);
  room.in.keyDown(Key::E);
  room.engine.step();
  room.in.keyUp(Key::E);
  room.engine.run(2);
  stealthMovement& k = room.keld();
  ASSERT_TRUE(k.peekID);
  // A negative x scale is what turns the left-hand rig into a right-hand one.
  EXPECT_LT(k.peekID->pivot->transform().localScale().x, 0.0f);
  EXPECT_EQ(k.peekID->Ylimit.y, 200.0f);
}

TEST(Cover, CrouchingInsideCoverArmsTheTimerStandingDoesNot) {
  // The zone lies around the origin, so Keld is in it all along and only his crouching changes.
  test::Room room([](Engine& e) { test::addCover(e, {0, 0.6f, 0}, {3, 1.2f, 3}); });
  stealthMovement& k = room.keld();
  room.seconds(0.5f);
  EXPECT_LE(k.foundCover, 0.0f) << "standing";
  k.crouch = true;
  room.seconds(0.2f);
  EXPECT_GT(k.foundCover, 0.0f) << "crouching";
  k.crouch = false;
  // The timer has to run out by itself, hence 18 frames before it is read.
  room.seconds(0.3f);
  EXPECT_LE(k.foundCover, 0.0f) << "standing up again, a few frames later";
}

TEST(Movement, TheKeysDoNotMoveHimWhileHeIsHiddenOrCaught) {
  test::Room room;
  stealthMovement& k = room.keld();
  room.in.keyDown(Key::UpArrow);
  room.seconds(0.5f);
  EXPECT_GT(k.speedVec.y, 0.5f);
  k.hidden = true;
  room.seconds(0.2f);
  EXPECT_EQ(k.speedVec.y, 0.0f);
  // Cleared before the capture, with the key still down, so that only the capture can hold him in
  // the next check.
  k.hidden = false;
  room.cc().YOUCAUGHT(room.cc().gameObject());
  room.seconds(0.2f);
  EXPECT_EQ(k.speedVec.y, 0.0f);
  room.in.keyUp(Key::UpArrow);
}

}  // namespace
}  // namespace drovan
