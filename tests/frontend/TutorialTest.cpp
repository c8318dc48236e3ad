// The tutorial overlay: time frozen while it shows, pages that wait for "next", the D-pad kept
// hidden, and the overlay gone after its last page.

#include <gtest/gtest.h>

#include "content/TutorialOverlay.h"
#include "fixtures/InputDriver.h"
#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {
namespace {

// The "next" button's centre on a 1280 x 720 screen.
constexpr Vector2 kNext{640.0f, 110.0f};

struct TutorialScene {
  explicit TutorialScene(std::string_view which = kOverworldTutorial) : drive(engine) {
    engine.createObject("GlobalSave").addComponent<GlobalSave>();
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

TEST(Tutorial, ATapOnNextWhileThePageAnimatesIsIgnoredAndTimeStaysFrozen) {
  TutorialScene s;
  ASSERT_TRUE(s.runUntilWaiting());
  s.drive.click(kNext);  // the first page turns
  EXPECT_FALSE(s.tuts->waiting());
  EXPECT_TRUE(s.sound->isPlayingAny());
  const float pageTime = s.anim->getCurrentAnimatorStateInfo().normalizedTime;
  s.engine.run(5);
  s.drive.click(kNext);  // mid-page: nothing
  EXPECT_FALSE(s.tuts->waiting());
  EXPECT_FLOAT_EQ(s.anim->speed, 1.0f);
  EXPECT_GT(s.anim->getCurrentAnimatorStateInfo().normalizedTime, pageTime);
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.0f);
  EXPECT_GE(s.dpad->hide, 2.0f);
  // The second page stops and waits on its own.
  ASSERT_TRUE(s.runUntilWaiting());
  EXPECT_FLOAT_EQ(s.engine.time().timeScale, 0.0f);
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

}  // namespace
}  // namespace drovan
