/*
 * Turns a finished mission into a bonus, stars and a rank, pays the rewards and picks the next
 * scene. onEnable finds the controller and fixes the total, then results() runs as one sequence
 * with two gates: confirmedStats, set by the animation event, and waitInput, moved on by a press
 * in update(). update() also draws the count and shrinks the stars. The save is written before the
 * second gate, so leaving the game at the panel keeps the rewards.
 */
#include "chase/levelResults.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/controlCenter.h"
#include "flow/SceneMap.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "stealth/stealthCC.h"

namespace drovan {

int levelResults::chaseTimeBonus(float realSessionTime) {
  // A level that has not run a moment yet counts as the fastest possible, not as 1000 / 0.
  if (!(realSessionTime > 0.0f)) return 3000;
  // 50 s gives 20, so 2000; 20 s gives 50, held to 30, so 3000; 2500 s rounds to 0 and is lifted
  // to 1, so 100.
  return std::clamp(Mathf::roundToInt(1000.0f / realSessionTime), 1, 30) * 100;
}

std::string levelResults::chaseRank(int stars, float realSessionTime) {
  // Exactly 60 s is still fast: two stars give "A" at 60 s and "D" at 61 s.
  const bool fast = realSessionTime <= 60.0f;
  switch (stars) {
    case 3:
      return fast ? "S" : "C";
    case 2:
      return fast ? "A" : "D";
    case 0:
    case 1:
      return fast ? "B" : "F";
    default:
      return "X";
  }
}

std::string levelResults::stealthRank(int stars) {
  switch (stars) {
    case 3:
      return "A";
    case 2:
      return "C";
    case 0:
    case 1:
      return "F";
    default:
      return "X";
  }
}

bool levelResults::allSheriffsBeaten(const GlobalSave& gs) {
  int sum = 0;
  for (const lootStorage& s : gs.UL_sheriff)
    sum += s.amountStored;
  // A won mission stores at least 2, so five wins make 10 and pass, while four at 2 make 8.
  return sum > 9;
}

void levelResults::onEnable() {
  // A panel enabled twice would otherwise start results() again and pay the rewards twice.
  if (started_) return;
  started_ = true;
  if (!anim) anim = getComponent<Animator>();
  if (stealthVersion) {
    if (!scc) scc = engine().findObjectOfType<stealthCC>();
    totalTimeBonus = scc ? std::max(0, scc->stealthStats) : 0;
  } else {
    if (!cc) cc = engine().findObjectOfType<controlCenter>();
    totalTimeBonus = chaseTimeBonus(cc ? cc->realSessionTime : 0.0f);
  }
  startSequence(results());
}

void levelResults::onAnimEvent(const AnimationEvent& evt) {
  if (evt.stringParameter == "confirmStats" || evt.functionName == "confirmStats")
    confirmedStats = true;
}

void levelResults::update() {
  const Input& in = input();
  const bool press = in.isMobile()
                         ? (in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Began)
                         : (in.anyKeyDown() || in.getMouseButtonDown(0));
  // Presses before the rank is shown cannot leave the panel, since waitInput is still 0.
  if (waitInput == 1 && press) waitInput = 2;
  // A press during the count jumps to the total, and the loop in results() ends at its next test.
  if (building && press) currentTimeBonus = totalTimeBonus;
  // The clamp keeps a long frame from overshooting size 1. At 0.016 s, k is 0.16 and a star at 1.6
  // shrinks to about 1.5.
  const float k = Mathf::clamp01(10.0f * time().unscaledDeltaTime());
  for (Ref<Image>& s : stars)
    if (s)
      if (RectTransform* rt = s->getComponent<RectTransform>()) {
        const float v = Mathf::lerp(rt->localScale().x, 1.0f, k);
        rt->setLocalScale({v, v, 1});
      }
  if (timeBonus) timeBonus->text = std::to_string(currentTimeBonus);
}

Sequence levelResults::results() {
  co_await waitUntil([this] { return confirmedStats; });
  if (anim) anim->setEnabled(false);
  if (countSource) countSource->play();
  auto clip = [this](int i) {
    if (aSource && i < static_cast<int>(aClips.size()) && aClips[static_cast<size_t>(i)])
      aSource->playOneShot(aClips[static_cast<size_t>(i)]);
  };
  // A bonus of 2000 takes 37 steps of 55 and ends at 2035; the exact total is put back after the
  // loop.
  while (currentTimeBonus < totalTimeBonus) {
    currentTimeBonus += 55;
    building = true;
    co_await waitRealSeconds(0.05f);
  }
  clip(0);
  if (countSource) countSource->stop();
  building = false;
  currentTimeBonus = totalTimeBonus;
  if (timeBonus) timeBonus->color = Color{1.0f, 0.85f, 0.2f, 1.0f};
  co_await waitRealSeconds(1.0f);
  // chaserWipedOut adds a star for each takedown, so the count can pass 3.
  const int earned = stealthVersion ? (scc ? std::clamp(scc->starCount, 0, 3) : 0)
                                    : (cc ? std::clamp(cc->starCount, 0, 3) : 0);
  for (int i = 0; i < earned && i < static_cast<int>(stars.size()); ++i) {
    if (Image* s = stars[static_cast<size_t>(i)].get()) {
      if (RectTransform* rt = s->getComponent<RectTransform>()) rt->setLocalScale({1.6f, 1.6f, 1});
      s->color = Color::white();
    }
    clip(1);
    co_await waitRealSeconds(0.25f);
  }
  if (!stealthVersion && cc && cc->drovanRider && cc->drovanRider->_RiderAudio.vocalSFX) {
    const int slot = earned <= 1 ? 2 : earned == 2 ? 10 : 6;
    if (AudioClipPtr v = controlCenter::clipAt(cc->soundFX.vocals, slot))
      cc->drovanRider->_RiderAudio.vocalSFX->playOneShot(v);
  }
  co_await waitRealSeconds(0.6f);
  clip(0);
  if (anim) anim->setEnabled(true);
  if (rankLetter)
    rankLetter->text =
        stealthVersion ? stealthRank(earned) : chaseRank(earned, cc ? cc->realSessionTime : 0.0f);
  waitInput = 1;

  GlobalSave* gs = GlobalSave::GSinstance(engine());
  if (gs) {
    if (stealthVersion) {
      gs->notoriety = std::clamp(gs->notoriety + 3, 0, 6);
      if (stealthCityID >= 0 && stealthCityID < static_cast<int>(gs->UL_sheriff.size())) {
        lootStorage& s = gs->UL_sheriff[static_cast<size_t>(stealthCityID)];
        // max keeps a higher record from being lowered when a town is played again.
        s.amountStored = std::max(s.amountStored, 2);
      } else {
        log().warning("results: no sheriff record " + std::to_string(stealthCityID));
      }
    } else {
      gs->notoriety = std::clamp(gs->notoriety + 1, 0, 6);
      if (cc) gs->addLoot(cc->wipeout.loot);
    }
    gs->saveData();
  }
  co_await waitUntil([this] { return waitInput == 2; });
  Animator* fade =
      stealthVersion ? (scc ? scc->fadeAnim.get() : nullptr) : (cc ? cc->fadeAnim.get() : nullptr);
  if (fade) fade->play(chaseanim::fade_out, 0, 0.0f);
  if (gs) {
    // This cutscene is tied to chapter 1; stealth wins in other chapters fall through to the tests
    // below.
    if (stealthVersion && gs->chapter == 1 && allSheriffsBeaten(*gs)) {
      log().info("completed all stealths, we going to cutscene.");
      gs->nextScene = "cut_cutscene3";
    } else if (gs->bossStage) {
      log().info("This is a boss stage, we going to cutscene.");
      gs->nextScene = "cut_cutscene5";
    } else {
      log().info("back to overworld");
      gs->nextScene = std::string(scenes::Overworld);
    }
  }
  co_await waitRealSeconds(1.5f);
  engine().scenes().loadScene(scenes::LoadingScreen);
}

}  // namespace drovan
