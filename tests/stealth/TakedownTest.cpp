// Takedowns: the staged knock-out on copies of the two figures in a sheriff's place, where Keld
// and the lawman end up, the lying pose and the injured look, the ending that always comes
// once, and the moments no takedown may start.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "MissionFixture.h"
#include "RoomFixture.h"
#include "content/StealthContent.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/Renderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "stealth/stealthCutscenes.h"

namespace drovan {
namespace {

using Style = stealthCutscenes::stealthStyle;

int injured(GameObject& figure) {
  Renderer* r = figure.getComponentInChildren<Renderer>();
  return r && r->sharedMaterial() ? r->sharedMaterial()->getInt("_injSet") : -1;
}

// A takedown in Peor's deputies' room: the deputy turned north, and Keld a step away.
struct Takedown {
  test::Mission m{"law_stealth1"};
  lawmanStealth* law = nullptr;
  stealthMovement* keld = nullptr;
  Vector3 keldStart;
  explicit Takedown(Vector3 keldOffset = {0, 0, -0.8f}) {
    for (lawmanStealth* l : m.engine.findObjectsOfType<lawmanStealth>())
      if (l->gameObject().name == "Deputy0") law = l;
    keld = m.keld();
    law->transform().setRotation(Quaternion::identity());
    keldStart = law->transform().position() + keldOffset;
    keld->transform().setPosition(keldStart);
    // Out of the other men's sight while it plays (the other men's looking is tested apart).
    keld->foundCover = 1e6f;
  }
  stealthCutscenes& begin(Style style) {
    GameObject* cut = m.engine.instantiate(kTakedown, keldStart, keld->transform().rotation());
    stealthCutscenes* sc = cut->getComponent<stealthCutscenes>();
    sc->beginCutscene(keld->gameObject(), law->gameObject(), style);
    return *sc;
  }
  bool running() { return m.engine.findObjectOfType<stealthCutscenes>() != nullptr; }
};

// Each style: the copies play it, stripped of all but their placement, animation and look, the
// real figures hidden and the view cut to the style's cameras; at its end Keld stands where his
// copy finished, and the lawman lies where his fell, in the style's pose, injured, harmless.
TEST(Takedown, EachStylePlaysOnCopiesAndLeavesBothWhereTheSequenceDid) {
  const struct {
    Style style;
    const char* lying;
  } cases[] = {{Style::FromBack, "LIE0"},
               {Style::FromBackAlt, "LIE1"},
               {Style::FromLeft, "LIE2"},
               {Style::FromRight, "LIE3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(stealthCutscenes::styleName(c.style));
    // Where he stood when he struck, a little off where the sequence starts him.
    Takedown t(c.style == Style::FromLeft    ? Vector3{-1.2f, 0, -0.4f}
               : c.style == Style::FromRight ? Vector3{1.2f, 0, -0.4f}
                                             : Vector3{0.3f, 0, -1.3f});
    stealthCutscenes& sc = t.begin(c.style);
    CameraDirector* brain = Camera::main(t.m.engine)->gameObject().getComponent<CameraDirector>();
    ASSERT_NE(brain, nullptr);
    t.m.engine.run(2);
    EXPECT_FALSE(t.keld->gameObject().activeSelf());
    EXPECT_FALSE(t.law->gameObject().activeSelf());
    ASSERT_TRUE(sc.KeldActorPos && sc.LawActorPos);
    EXPECT_EQ(sc.KeldActorPos->name, "NEW_KELD_CUTSCENE");
    EXPECT_EQ(sc.LawActorPos->name, "NEW_LAW_CUTSCENE");
    EXPECT_EQ(sc.director->binding("KELD"), sc.KeldActorPos.get());
    EXPECT_EQ(sc.director->binding("LAW"), sc.LawActorPos.get());
    for (GameObject* copy : {sc.KeldActorPos.get(), sc.LawActorPos.get()}) {
      EXPECT_NE(copy->getComponent<Animator>(), nullptr);
      EXPECT_NE(copy->getComponentInChildren<Renderer>(), nullptr) << "still drawn";
      EXPECT_EQ(copy->getComponentInChildren<Rigidbody>(), nullptr);
      EXPECT_EQ(copy->getComponentInChildren<Collider>(), nullptr);
      EXPECT_EQ(copy->getComponentInChildren<NavMeshAgent>(), nullptr);
      EXPECT_EQ(copy->getComponentInChildren<stealthMovement>(), nullptr);
      EXPECT_EQ(copy->getComponentInChildren<lawmanStealth>(), nullptr);
    }
    EXPECT_EQ(brain->defaultBlendTime, 0.0f) << "cuts";
    // Nothing of the room stands between a camera and the two men.
    PhysicsWorld& physics = t.m.engine.service<PhysicsWorld>();
    const uint32_t notFigures = ~((1u << sc.KeldActorPos->layer) | (1u << sc.LawActorPos->layer));
    for (VirtualCamera* v : sc.gameObject().getComponentsInChildren<VirtualCamera>(true)) {
      ASSERT_TRUE(v->lookAt);
      EXPECT_FALSE(physics.linecast(v->lookAt->transform().position(), v->transform().position(),
                                    notFigures, QueryTriggerInteraction::Ignore))
          << v->gameObject().name << " looks through something";
    }
    ASSERT_NE(brain->activeVirtualCamera(), nullptr);
    EXPECT_EQ(brain->activeVirtualCamera()->gameObject().name,
              std::string(stealthCutscenes::styleName(c.style)) + " cam1");
    EXPECT_GT(t.m.cc()->dpad ? t.m.cc()->dpad->hide : 1.0f, 0.0f);
    EXPECT_EQ(t.m.cc()->takedownBtn->anchoredPosition.y, -900.0f) << "no takedown button";

    std::set<std::string> shots;
    Vector3 keldEnd, lawEnd;
    bool blowSeen = false;
    for (int f = 0; f < 60 * 5 && t.running(); ++f) {
      keldEnd = sc.KeldActorPos->transform().position();
      lawEnd = sc.LawActorPos->transform().position();
      if (VirtualCamera* v = brain->activeVirtualCamera()) shots.insert(v->gameObject().name);
      blowSeen |= injured(*sc.LawActorPos) == 1;
      t.m.engine.step();
    }
    ASSERT_FALSE(t.running()) << "the takedown ended";
    EXPECT_TRUE(blowSeen) << "the injured look at the blow";
    EXPECT_GE(shots.size(), 3u) << "three shots, cut between";
    EXPECT_EQ(brain->defaultBlendTime, 0.5f);
    EXPECT_TRUE(t.keld->gameObject().activeSelf());
    EXPECT_TRUE(t.law->gameObject().activeSelf());
    EXPECT_FALSE(t.keld->hidden);
    EXPECT_LT(Vector3::distance(t.keld->transform().position(), keldEnd), 0.05f);
    EXPECT_GT(Vector3::distance(t.keld->transform().position(), t.keldStart), 0.15f)
        << "not where he started";
    EXPECT_LT(Vector3::distance(t.law->transform().position(), lawEnd), 0.05f);
    EXPECT_TRUE(t.law->ko);
    EXPECT_EQ(injured(t.law->gameObject()), 1);
    for (Collider* col : t.law->gameObject().getComponents<Collider>())
      EXPECT_FALSE(col->enabled()) << "neither blocks nor offers a takedown";
    EXPECT_FALSE(t.law->agent->enabled());
    t.m.engine.run(10);
    Animator* a = t.law->anim.get();
    EXPECT_EQ(a->getFloat("deathPose"), static_cast<float>(static_cast<int>(c.style)));
    EXPECT_TRUE(a->getCurrentAnimatorStateInfo(0).isName(c.lying));
    // In front of him, near, nothing between: he sees nothing now.
    t.keld->transform().setPosition(t.law->transform().position() +
                                    t.law->transform().forward() * 2.0f);
    EXPECT_FALSE(t.law->ICANSEEYOU());
    EXPECT_FALSE(t.m.cc()->caught);
  }
}

// The injured look does not wait on the sequence's signal: a sequence without one still leaves
// him injured at the end.
TEST(Takedown, TheInjuredLookComesAtTheEndEvenWithoutABlowSignal) {
  Takedown t;
  GameObject* cut = t.m.engine.instantiate(kTakedown, t.keldStart, Quaternion::identity());
  stealthCutscenes* sc = cut->getComponent<stealthCutscenes>();
  auto silent = std::make_shared<TimelineAsset>(*sc->StealthAttacks[0]);
  std::erase_if(silent->tracks,
                [](const TimelineTrack& tr) { return tr.kind == TrackKind::Signal; });
  sc->StealthAttacks[0] = silent;
  sc->beginCutscene(t.keld->gameObject(), t.law->gameObject(), Style::FromBack);
  for (int f = 0; f < 60 * 5 && t.running(); ++f) {
    EXPECT_NE(injured(*sc->LawActorPos), 1) << "no blow, no injury yet at frame " << f;
    t.m.engine.step();
  }
  ASSERT_FALSE(t.running());
  EXPECT_EQ(injured(t.law->gameObject()), 1);
  EXPECT_TRUE(t.law->ko);
}

// However the sequence leaves its end window, the takedown ends, once: stopped half-way, a long
// frame that jumps past it, rewound, or wrapped round by a loop.
TEST(Takedown, ASequenceThatMissesItsEndWindowStillEndsTheTakedownOnce) {
  const struct {
    const char* how;
    std::function<void(PlayableDirector&)> act;
  } cases[] = {
      {"stopped half-way", [](PlayableDirector& d) { d.stop(); }},
      {"a long frame past the end", [](PlayableDirector& d) { d.setTime(d.duration() + 2.0); }},
      {"rewound", [](PlayableDirector& d) { d.setTime(0.0); }},
      {"looped round in one long frame",
       [](PlayableDirector& d) {
         d.extrapolationMode = DirectorWrapMode::Loop;
         d.setTime(d.duration() + 0.3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Takedown t;
    stealthCutscenes& sc = t.begin(Style::FromBackAlt);
    t.m.seconds(1.2f);
    ASSERT_TRUE(t.running());
    const int points = t.m.cc()->stealthStats;
    c.act(*sc.director);
    t.m.engine.run(3);
    EXPECT_FALSE(t.running());
    EXPECT_TRUE(t.law->ko);
    EXPECT_TRUE(t.keld->gameObject().activeSelf());
    EXPECT_FALSE(t.m.cc()->inTakedown);
    // Nothing more happens: Keld moves again and the lawman stays down.
    const Vector3 at = t.keld->transform().position();
    t.m.in.keyDown(Key::LeftArrow);
    t.m.seconds(1.0f);
    t.m.in.keyUp(Key::LeftArrow);
    EXPECT_GT(Vector3::distance(t.keld->transform().position(), at), 0.3f) << "he walks again";
    EXPECT_TRUE(t.law->ko);
    EXPECT_EQ(t.m.cc()->stealthStats, points);
  }
}

lawmanStealth& lawmanWithZone(Engine& e, Vector3 at, float yaw = 0.0f) {
  lawmanStealth& l = test::addLawman(e, at, yaw);
  BoxCollider& zone = l.gameObject().addComponent<BoxCollider>();
  zone.isTrigger = true;
  zone.center = {0, 1, -0.35f};
  zone.size = {1.9f, 2, 2.1f};
  return l;
}

void press(test::Room& room, bool rightMouse) {
  if (rightMouse) {
    room.in.mouseDown(1);
    room.engine.step();
    room.in.mouseUp(1);
  } else {
    room.in.keyDown(Key::F);
    room.engine.step();
    room.in.keyUp(Key::F);
  }
  room.engine.step();
}

// Neither the key nor the right mouse button starts a takedown while Keld peeks, while he is
// being caught or while another takedown plays: no knock-out, no points.
TEST(Takedown, NoneWhilePeekingBeingCaughtOrInAnotherByKeyOrMouse) {
  for (bool mouse : {false, true})
    for (const char* state : {"peeking", "caught", "another takedown"}) {
      SCOPED_TRACE(std::string(state) + (mouse ? " (right mouse)" : " (key)"));
      lawmanStealth* first = nullptr;
      lawmanStealth* second = nullptr;
      test::Room room([&](Engine& e) {
        registerStealthTemplates(e);
        e.findObjectOfType<stealthCC>()->stealthCutscene = kTakedown;
        first = &lawmanWithZone(e, {0, 0, 1.0f});
        second = &lawmanWithZone(e, {0.4f, 0, 1.1f});
      });
      room.seconds(0.2f);
      const std::string s = state;
      int expected = 0;
      stealthMovement& keld = room.keld();
      if (s == "peeking") keld.aiming = true;
      if (s == "caught") room.cc().YOUCAUGHT(room.cc().gameObject());
      if (s == "another takedown") {
        press(room, mouse);
        expected = room.cc().stealthStats;
        ASSERT_GT(expected, 0) << "the first takedown starts";
      }
      press(room, mouse);
      room.seconds(0.3f);
      EXPECT_EQ(room.cc().stealthStats, expected);
      EXPECT_LE(room.engine.findObjectsOfType<stealthCutscenes>().size(), 1u);
      room.seconds(4.0f);
      EXPECT_EQ(static_cast<int>(first->ko) + static_cast<int>(second->ko),
                s == "another takedown" ? 1 : 0);
    }
}

// The man taken down stops looking from the first frame of it, though Keld stands in his face;
// the others go on looking at the place where Keld waits.
TEST(Takedown, TheVictimLooksNoMoreFromTheStartButTheOthersDo) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "another lawman faces the spot" : "only the victim");
    lawmanStealth* victim = nullptr;
    test::Room room([&](Engine& e) {
      registerStealthTemplates(e);
      e.findObjectOfType<stealthCC>()->stealthCutscene = kTakedown;
      // Facing Keld, who stands in his zone in cover for the moment.
      victim = &lawmanWithZone(e, {0, 0, 0.8f}, 180.0f);
      if (watched) test::addLawman(e, {0, 0, -6.0f}, 0.0f);
    });
    stealthMovement& keld = room.keld();
    keld.foundCover = 1000.0f;
    room.seconds(0.2f);
    ASSERT_FALSE(room.cc().caught);
    press(room, false);
    ASSERT_TRUE(keld.hidden) << "the takedown began";
    keld.foundCover = 0.0f;
    const Vector3 at = victim->transform().position();
    room.seconds(1.0f);
    EXPECT_EQ(room.cc().caught, watched);
    if (room.cc().caught) {
      EXPECT_NE(room.cc().caughtBy.get(), &victim->gameObject());
    }
    EXPECT_LT(Vector3::distance(victim->transform().position(), at), 0.01f) << "he keeps still";
  }
}

}  // namespace
}  // namespace drovan
