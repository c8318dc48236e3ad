// The tutorial overlay: time frozen while it shows, pages that wait for "next", the D-pad kept
// hidden, and the overlay gone after its last page.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/TutorialOverlay.h"
#include "fixtures/InputDriver.h"
#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// The "next" button's centre on a 1280 x 720 screen.
constexpr Vector2 kNext{640.0f, 110.0f};

struct TutorialScene {
  explicit TutorialScene(std::string_view which = kOverworldTutorial, bool phone = false,
                         std::function<void(GlobalSave&)> setup = {})
      : engine(config(phone)), drive(engine) {
    GlobalSave& gs = engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
    if (setup) setup(gs);
    Canvas& canvas = createCanvas(engine, "hud");
    dpad = &createElement(canvas.gameObject(), "dpad").gameObject().addComponent<DpadControl>();
    registerTutorialTemplates(engine);
    GameObject* made = engine.instantiate(which);
    made->transform().getChild(0).gameObject().setActive(true);
    root.reset(made);
    tuts.reset(made->getComponent<standaloneTuts>());
    anim = made->getComponent<Animator>();
    sound = made->getComponent<AudioSource>();
    engine.step();
  }
  static EngineConfig config(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    return c;
  }
  std::string text(const std::string& path) const {
    Transform* t = root->transform().find(path);
    return t ? t->gameObject().getComponent<Text>()->text : "";
  }
  // Runs until the overlay waits on a page (at most `frames` frames); false if it never does.
  bool runUntilWaiting(int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (!tuts) return false;
      if (tuts->waiting()) return true;
      engine.step();
    }
    return tuts && tuts->waiting();
  }
  Engine engine;
  test::InputDriver drive;
  DpadControl* dpad = nullptr;
  // Refs: the overlay removes itself at its end.
  Ref<GameObject> root;
  Ref<standaloneTuts> tuts;
  Animator* anim = nullptr;
  AudioSource* sound = nullptr;
};

// The page (1-based) fully shown, 0 when none is.
int shownPage(const TutorialScene& s) {
  for (int i = 1; i <= 8; ++i) {
    Transform* page = s.root->transform().find("overlay/page" + std::to_string(i));
    if (!page) return 0;
    if (page->gameObject().getComponent<CanvasGroup>()->alpha > 0.99f) return i;
  }
  return 0;
}

TEST(Tutorial, ATapTurnsThePageAtOnceAndTimeStaysFrozen) {
  TutorialScene s;
  ASSERT_TRUE(s.runUntilWaiting());
  EXPECT_EQ(shownPage(s), 1);
  s.drive.click(kNext);
  EXPECT_FALSE(s.tuts->waiting());
  EXPECT_TRUE(s.sound->isPlayingAny());
  // Well under a second of real time to the next page.
  ASSERT_TRUE(s.runUntilWaiting(30));
  EXPECT_EQ(shownPage(s), 2);
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.0f);
  EXPECT_GE(s.dpad->hide, 2.0f);
}

// Taps while the pages are on the move each count: one while the first page comes in brings it
// in at once, one while a page turns turns one more once the next has stopped.
TEST(Tutorial, TapsDuringTheFadesAreNotLost) {
  TutorialScene s;
  s.engine.run(3);
  ASSERT_FALSE(s.tuts->waiting());
  s.drive.click(kNext);  // the first page is still coming in
  ASSERT_TRUE(s.runUntilWaiting(20));
  EXPECT_EQ(shownPage(s), 1);

  s.drive.click(kNext);  // turns page 1
  s.engine.run(2);
  s.drive.click(kNext);  // mid-turn: kept
  EXPECT_EQ(s.tuts->pendingTurns(), 1);
  ASSERT_TRUE(s.runUntilWaiting(60));
  EXPECT_EQ(shownPage(s), 3);
  EXPECT_EQ(s.tuts->pendingTurns(), 0);
}

TEST(Tutorial, SpaceOrEnterTurnsThePageOnADesktop) {
  for (Key key : {Key::Space, Key::Return}) {
    TutorialScene s;
    ASSERT_TRUE(s.runUntilWaiting());
    s.drive.keyDown(key);
    s.engine.step();
    s.drive.keyUp(key);
    ASSERT_TRUE(s.runUntilWaiting(30)) << keyName(key);
    EXPECT_EQ(shownPage(s), 2) << keyName(key);
  }
}

TEST(Tutorial, EveryPageWaitsAndTheLastOneRemovesTheOverlay) {
  for (std::string_view which : {kOverworldTutorial, kStealthTutorial}) {
    TutorialScene s(which);
    int pages = 0;
    while (s.root && pages < 10) {
      if (!s.runUntilWaiting(600)) break;
      ++pages;
      EXPECT_TRUE(standaloneTuts::showingTutorial(s.engine));
      s.drive.click(kNext);
    }
    s.engine.run(600);
    EXPECT_EQ(pages, 4) << which;
    EXPECT_FALSE(standaloneTuts::showingTutorial(s.engine)) << which;
  }
}

// The riding page names the controls the player has: the keys and mouse on a desktop, the
// ground to touch or the D-pad of his style on a phone, in his language; no phone page speaks of
// keys.
struct ControlsRow {
  bool phone;
  joystickStyle style;
  Lang language;
  const char* says;
  const char* next;
};

std::string controlsRowName(const ::testing::TestParamInfo<ControlsRow>& info) {
  const char* styles[] = {"Touch", "SmallDpad", "LargeDpad"};
  return std::string(info.param.phone ? "Phone" : "Desktop") +
         styles[static_cast<int>(info.param.style)] +
         (info.param.language == Lang::Espanol ? "Spanish" : "English");
}

class TutorialControlsPages : public ::testing::TestWithParam<ControlsRow> {};

TEST_P(TutorialControlsPages, TheRidingPageNamesTheRealControls) {
  const ControlsRow& row = GetParam();
  TutorialScene s(kOverworldTutorial, row.phone, [&](GlobalSave& g) {
    g.settings.joystickMode = row.style;
    g.settings.language = row.language;
  });
  const std::string body = s.text("overlay/page1/body");
  EXPECT_NE(body.find(row.says), std::string::npos) << body;
  EXPECT_EQ(s.text("overlay/next/Label"), row.next);
  if (row.phone) {
    for (const char* keys : {"keys", "WASD", "SHIFT", "mouse", "flechas", "ratón"})
      EXPECT_EQ(body.find(keys), std::string::npos) << keys << " in " << body;
    TutorialScene stealth(kStealthTutorial, true,
                          [&](GlobalSave& g) { g.settings.language = row.language; });
    for (int page = 1; page <= 4; ++page) {
      const std::string b = stealth.text("overlay/page" + std::to_string(page) + "/body");
      for (const char* keys : {"keys", "WASD", "SHIFT", "(C)", " E ", " F ", "flechas"})
        EXPECT_EQ(b.find(keys), std::string::npos) << keys << " in " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TutorialControlsPages,
    ::testing::Values(
        ControlsRow{false, joystickStyle::DpadLarge, Lang::English, "arrow keys or WASD", "next"},
        ControlsRow{false, joystickStyle::ScreenBased, Lang::Espanol, "flechas o WASD",
                    "siguiente"},
        ControlsRow{true, joystickStyle::ScreenBased, Lang::English, "Touch and hold the ground",
                    "next"},
        ControlsRow{true, joystickStyle::DpadSmall, Lang::English, "small D-pad", "next"},
        ControlsRow{true, joystickStyle::DpadLarge, Lang::English, "large D-pad", "next"},
        ControlsRow{true, joystickStyle::DpadLarge, Lang::Espanol, "cruceta grande", "siguiente"}),
    controlsRowName);

}  // namespace
}  // namespace drovan
