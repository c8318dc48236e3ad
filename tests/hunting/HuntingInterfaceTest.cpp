// The hunting interface: the "END HUNTING" prompt and the end of the hunt (town damage by
// shares, the hunting frequency, weak towns, the save, the hand-over), the death sequence and
// the notification stack.

#include <gtest/gtest.h>

#include "HuntFixture.h"

namespace drovan::test {

namespace {

// A plains hunt ready to end: the panel filled with the plains' shares.
struct EndScene : HuntScene {
  EndScene() {
    // The scenes a hunt can lead to are replaced by near-empty ones, so a test can follow the
    // hand-over by scene name without loading the real content.
    engine.scenes().add("Overworld", [](Engine& e) { e.createObject("overworldStandIn"); });
    engine.scenes().add("LoadingScreen", [](Engine& e) {
      // The loading scene goes straight on to the scene handed over.
      GlobalSave* gs = GlobalSave::GSinstance(e);
      // Without a save object there is no next scene to read; the run then stays on the loading
      // scene and the caller's wait times out.
      if (gs) e.scenes().loadScene(gs->nextScene);
    });
    engine.scenes().add("cut_cutscene2", [](Engine& e) { e.createObject("cutsceneStandIn"); });
    engine.scenes().add("Gameover", [](Engine& e) { e.createObject("gameoverStandIn"); });
  }
  /// Pauses with P and answers `key`.
  void endWith(Key key) {
    // The answer is sent only once the buttons are fully shown and the cooldown is over. A prompt
    // that fails to appear is not reported here but shows up in the caller's checks.
    drive.keyDown(Key::P);
    frames(1);
    drive.keyUp(Key::P);
    until([this] { return hua->UIE.promptButtons->alpha >= 1.0f && hua->cooldown <= 0.0f; }, 60);
    drive.keyDown(key);
    frames(1);
    drive.keyUp(key);
  }
  bool leftFor(const std::string& name, int limit) {
    return until([&] { return scene() == name; }, limit);
  }
};

TEST(HuntEnd, TheTownsPayTheirShareOfThePointsCappedAtAHundred) {
  struct Case {
    int points;
    std::vector<float> healthAfter;  // Ismael, LosMarti, LosPuercos, Montero, Cadena
    const char* sound;
  };
  // Ismael and LosMarti each bear 35 % and the other three 10 %. So 40 points cost 14 and 4, and
  // 250 count as 100 and cost 35 and 10. A hunt without points has its own sound.
  const Case cases[] = {
      {0, {100, 100, 100, 100, 100}, "misc16"},
      {40, {86, 86, 96, 96, 96}, "misc15"},
      {250, {65, 65, 90, 90, 90}, "misc15"},
  };
  for (const Case& c : cases) {
    EndScene h;
    h.hm->pointsAccumulated = c.points;
    h.endWith(Key::Y);
    bool heard = false;
    h.until(
        [&] {
          // The sound may be over before the scene changes, so it is listened for on every frame;
          // once heard, the source is not read again.
          heard = heard || HuntScene::playing(h.hm->aSource.get(), c.sound);
          return h.scene() == "Overworld";
        },
        1200);
    EXPECT_TRUE(heard) << c.points << " points";
    EXPECT_EQ(h.scene(), "Overworld");
    // Indices into `cityHealth`, in the same order as the towns in `healthAfter`.
    const int towns[] = {2, 3, 4, 7, 8};
    for (int i = 0; i < 5; ++i)
      EXPECT_FLOAT_EQ(h.gs->cityHealth[towns[i]], c.healthAfter[i])
          << c.points << " points, town " << towns[i];
    // Town 0 has no share in the plains and must keep its full health.
    EXPECT_FLOAT_EQ(h.gs->cityHealth[0], 100.0f);
  }
}

TEST(HuntEnd, ATownAtZeroPaysNothingMoreAndIsWeakenedAndTheGameIsSaved) {
  EndScene h;
  h.gs->cityHealth[4] = 0.0f;  // LosPuercos, a sheriff town, 10 % of the plains' points
  h.gs->huntingFrequency = 0.2f;
  h.hm->pointsAccumulated = 50;
  h.endWith(Key::Y);
  ASSERT_TRUE(h.leftFor("Overworld", 1200));
  // Its share would be 5 of the 50 points, but health stops at 0 and does not reach -5. Cadena,
  // with the same share, does drop to 95 below.
  EXPECT_FLOAT_EQ(h.gs->cityHealth[4], 0.0f);
  EXPECT_EQ(h.gs->UL_sheriff[0].amountStored, 1);
  EXPECT_FLOAT_EQ(h.gs->cityHealth[8], 95.0f);
  EXPECT_FLOAT_EQ(h.gs->huntingFrequency, 0.1f);
  EXPECT_TRUE(h.gs->hasStoredSave());
}

TEST(HuntEnd, NoGoesBackToTheHunt) {
  EndScene h;
  h.endWith(Key::N);
  h.until([&] { return h.hua->pauseTime >= 1.0f; }, 120);
  EXPECT_FLOAT_EQ(h.hua->pauseTime, 1.0f);
  // The time scale is given two more frames to follow `pauseTime` back to full speed.
  h.frames(2);
  EXPECT_FLOAT_EQ(h.engine.time().timeScale, 1.0f);
  EXPECT_FLOAT_EQ(h.hua->UIE.otherCanvas->alpha, 1.0f);
  EXPECT_EQ(h.scene(), "hunt");
}

TEST(HuntEnd, InTheFirstChapterFiveWeakenedTownsLeadToTheNextCutscene) {
  EndScene h;
  h.gs->chapter = 0;
  // Every sheriff town is marked as weakened beforehand, so the way out depends on these marks and
  // not on damage from this hunt.
  for (lootStorage& s : h.gs->UL_sheriff)
    s.amountStored = 1;
  h.endWith(Key::Y);
  EXPECT_TRUE(h.leftFor("cut_cutscene2", 1200));
}

TEST(HuntDeath, KeldKilledIsCapturedOnceAndTheGameOverFollows) {
  EndScene h;
  h.hua->gameKilledHunting();
  // A second killing blow while the first sequence is under way must not upset it: `dead` is set
  // without a frame passing, and the run still reaches the game over.
  h.hua->gameKilledHunting();
  EXPECT_TRUE(h.hm->dead);
  h.until([&] { return h.gs->loc == "DIED"; }, 120);
  EXPECT_EQ(h.gs->loc, "DIED");
  EXPECT_EQ(h.hua->UIE.transitionTitle->text, "CAPTURED");
  EXPECT_TRUE(h.leftFor("Gameover", 900));
  EXPECT_FLOAT_EQ(h.gs->cityHealth[3], 100.0f) << "a death costs the towns nothing";
}

TEST(HuntNotifications, EachNewOnePushesTheOlderOnesDownAndTheyGoTogether) {
  EndScene h;
  h.hua->notificationSquad({"Killed Rabbit", "Stock: Rabbit Hide", "Stock: Rabbit Meat"});
  h.frames(120);
  std::vector<GameObject*> shown = h.engine.findGameObjectsWithTag("notif");
  ASSERT_EQ(shown.size(), 3u);
  std::vector<float> ys;
  for (GameObject* n : shown)
    ys.push_back(n->getComponent<RectTransform>()->anchoredPosition.y);
  // The search by tag promises no order, so the heights are sorted. The lowest, and so the oldest,
  // comes first: -312, -232, -152, which is 80 apart.
  std::sort(ys.begin(), ys.end());
  EXPECT_FLOAT_EQ(ys[0], -152.0f - 160.0f);
  EXPECT_FLOAT_EQ(ys[1], -152.0f - 80.0f);
  EXPECT_FLOAT_EQ(ys[2], -152.0f);
  // Together with the 120 frames above this makes 8.5 seconds, by which time all three must be
  // gone.
  h.frames(6 * 60 + 30);
  EXPECT_TRUE(h.engine.findGameObjectsWithTag("notif").empty());
}

}  // namespace

}  // namespace drovan::test
