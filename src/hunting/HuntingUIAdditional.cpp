// HuntingUIAdditional: the time scale, the pause prompt and the end of the hunt, the death
// sequence, the scan energy and the notifications.

#include "hunting/HuntingUIAdditional.h"

#include <algorithm>
#include <cmath>

#include "flow/SceneHandOver.h"
#include "flow/SceneMap.h"
#include "flow/advertisementScript.h"
#include "frontend/buttonAnim.h"
#include "hunting/HUNTSCAN.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

bool tapped(const Input& in, const RectTransform* r) {
  return r && r->gameObject().activeInHierarchy() && GetTapped(in, *r);
}

// A missing group reads as 0. The checks in `update` ask for at least 1, so without the group
// neither the pause nor the yes/no answers react.
float groupAlpha(const Ref<CanvasGroup>& g) {
  return g ? g->alpha : 0.0f;
}

}  // namespace

float HuntingUIAdditional::scanSloMo() const {
  return HSCAN ? HSCAN->sloMO : 1.0f;
}

void HuntingUIAdditional::start() {
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  if (!HSCAN) HSCAN = engine().findObjectOfType<HUNTSCAN>();
  if (titleAnim) titleAnim->play("CLEAR", 0, 0.0f);
  if (UIE.promptButtons) UIE.promptButtons->alpha = 0.0f;
  // The hunting interface waits for the stand to be chosen.
  if (UIE.otherCanvas && hm && !hm->SetLoc) UIE.otherCanvas->alpha = 0.0f;
}

void HuntingUIAdditional::playUI(int slot) {
  if (AudioClipPtr c = huntingMaster::clipAt(UIsounds, slot); c && aSource) aSource->playOneShot(c);
}

void HuntingUIAdditional::update() {
  // The lock counts frames, not seconds: 1 lasts 4 frames and 5 lasts 20. It runs before the early
  // return, so it also falls while the controller is disabled.
  if (cooldown > 0.0f) cooldown -= 0.25f;
  if (!hm || !hm->enabled()) return;
  // Any factor at 0 stops game time, which is why the timers below use unscaled time.
  time().timeScale = slowmoTime * pauseTime * scanSloMo();
  const Input& in = input();
  const bool alive = !hm->dead;
  const bool pausePressed = in.isMobile() ? tapped(in, UIE.btn_PAUSE.get()) : in.getKeyDown(Key::P);
  // `promptSequence` sets the canvas alpha to 0 and `start` does so until a stand is chosen, so
  // the alpha test also keeps the pause from opening in those states.
  if (pausePressed && cooldown <= 0.0f && groupAlpha(UIE.otherCanvas) >= 1.0f && alive) {
    gamePause();
    playUI(1);
  }
  // The answer only goes into `decide`; the waiting `promptSequence` picks it up and acts on it.
  if (groupAlpha(UIE.promptButtons) >= 1.0f && cooldown <= 0.0f) {
    if (tapped(in, UIE.btn_YES.get()) || in.getKeyDown(Key::Y)) {
      if (UIE.btn_YES)
        if (buttonAnim* b = UIE.btn_YES->getComponent<buttonAnim>()) b->now();
      decide = "y";
      cooldown = 1.0f;
    } else if (tapped(in, UIE.btn_NO.get()) || in.getKeyDown(Key::N)) {
      decide = "n";
      cooldown = 1.0f;
    }
  }
  // One timer serves all notifications. `notifySequence` sets it back to 6 for each line, so the
  // whole stack goes together about 6 s after the last one.
  if (notifCooldown > 0.0f) {
    notifCooldown -= time().unscaledDeltaTime();
    if (notifCooldown <= 0.0f)
      for (GameObject* n : engine().findGameObjectsWithTag("notif"))
        engine().destroy(*n);
  }
  const float rdt = time().unscaledDeltaTime();
  const bool promptUp = pauseTime < 0.9f;
  const bool cycleOpen = slowmoTime < 0.9f;
  const bool reloading = hm->animName("RELOAD");
  // The tank drains only while the scan really shows (not under the prompt, the selector or a
  // reload), and never below empty.
  if (scanFuel > 0.0f && scanActive && !promptUp && !cycleOpen && !reloading)
    scanFuel = std::max(0.0f, scanFuel - 0.7f * rdt);
  // A scan starts only from a full tank, and pressing again does not stop it: it runs until the
  // tank is empty, about 7.1 s of visible scanning at 0.7 per second.
  if (scanFuel >= 5.0f) {
    scanFuel = 5.0f;
    const bool scanPressed =
        tapped(in, hm->scanBtn.get()) || (!in.isMobile() && in.getKeyDown(Key::M));
    if (cooldown <= 0.0f && scanPressed && !scanActive) {
      scanActive = true;
      playUI(1);
      cooldown = 5.0f;
      if (hm->scanBtn)
        if (buttonAnim* b = hm->scanBtn->getComponent<buttonAnim>()) b->newPress();
    }
  }
  if (scanFuel <= 0.0f) {
    scanFuel = 0.0f;
    scanActive = false;
  }
  if (scanFuelFill) scanFuelFill->fillAmount = scanFuel / 5.0f;
  // The button fades with the energy but keeps an alpha of 0.2 so that it can still be seen when
  // empty.
  if (hm->scanBtn)
    if (CanvasGroup* g = hm->scanBtn->getComponent<CanvasGroup>())
      g->alpha = Mathf::clamp(scanFuel / 5.0f, 0.2f, 1.0f);
  // Refilling waits until the scan has ended. At 0.4 per second an empty tank takes 12.5 s to
  // fill.
  if (scanFuel < 5.0f && alive && !promptUp && !cycleOpen && !scanActive)
    scanFuel = std::min(5.0f, scanFuel + 0.4f * rdt);
  if (!alive) scanFuel = 0.0f;
  if (HSCAN) {
    // Hiding only takes the look away. `scanActive` stays set, so the scan comes back with its
    // remaining energy once the prompt, selector or reload is over.
    const bool hidden = promptUp || cycleOpen || hm->townview || reloading;
    HSCAN->setScan(scanActive && !hidden);
  }
}

void HuntingUIAdditional::JumpToScene(std::string_view scenename) {
  // The qualified name reaches the free function; unqualified, the lookup would stop at this
  // member, which takes no engine.
  drovan::JumpToScene(engine(), scenename);
}

// --- the "END HUNTING" prompt and the end of the hunt ---

void HuntingUIAdditional::gamePause() {
  // `prompting_` is cleared only on "n". After "y" it stays set, so no second prompt can open
  // while the hunt is ending.
  if (prompting_ || killed_) return;
  prompting_ = true;
  startSequence(promptSequence());
}

Sequence HuntingUIAdditional::promptSequence() {
  if (UIE.transitionTitle) UIE.transitionTitle->text = "END HUNTING";
  if (titleAnim) titleAnim->play("PROMPT", 0, 0.0f);
  if (UIE.otherCanvas) UIE.otherCanvas->alpha = 0.0f;
  if (UIE.promptButtons) UIE.promptButtons->alpha = 1.0f;
  pauseTime = 0.0f;
  // This must come before the wait, or the answer to an earlier prompt would end this one at once.
  decide.clear();
  co_await waitUntil([this] { return !decide.empty(); });
  cooldown = 3.0f;
  if (UIE.promptButtons) UIE.promptButtons->alpha = 0.0f;
  if (decide == "n") {
    playUI(1);
    if (titleAnim) titleAnim->play("PROMPT END", 0, 0.4f);
    co_await waitRealSeconds(0.6f);
    if (UIE.otherCanvas) UIE.otherCanvas->alpha = 1.0f;
    pauseTime = 1.0f;
    prompting_ = false;
    co_return;
  }
  // `pauseTime` is left at 0 here, so the hunt stays frozen through `leaveSequence`, whose waits
  // run on real time.
  showLeavingStats = true;
  playUI(0);
  if (titleAnim) titleAnim->play("PROMPT END", 0, 0.4f);
  co_await waitRealSeconds(0.4f);
  startSequence(leaveSequence());
}

// A share of 30 with 150 points gives 30: the points are cut to 100 first. Negative points count
// as 0.
int HuntingUIAdditional::townDamage(int sharedPercent, int points) {
  const float p = static_cast<float>(std::clamp(points, 0, 100));
  return Mathf::roundToInt(static_cast<float>(sharedPercent) * 0.01f * p);
}

Sequence HuntingUIAdditional::leaveSequence() {
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  if (hm && hm->townStatBG && UIE.otherCanvas) {
    // The panel stays open on top of everything while the towns pay.
    RectTransform* parent = UIE.otherCanvas->gameObject().getComponent<RectTransform>();
    // The prompt has set `otherCanvas` to alpha 0, so the panel moves to the level above it when
    // that level has a rectangle, and otherwise under `otherCanvas` itself.
    Transform* canvasRoot = &UIE.otherCanvas->transform();
    if (canvasRoot->parent()) canvasRoot = canvasRoot->parent();
    if (RectTransform* rootRect = canvasRoot->gameObject().getComponent<RectTransform>())
      parent = rootRect;
    if (parent) {
      hm->townStatBG->setParent(&parent->transform(), true);
      hm->townStatBG->transform().setSiblingIndex(0);
    }
  }
  if (hm) hm->townview = true;
  // Each finished hunt lowers the frequency by 0.2 but not below 0.1, so 0.25 becomes 0.1.
  if (gs) gs->huntingFrequency = Mathf::clamp(gs->huntingFrequency - 0.2f, 0.1f, 1.0f);
  bool any = false;
  if (gs && hm && hm->HR) {
    for (huntingRegion::cityHealthBars& row : hm->HR->cityBars) {
      const int damage = townDamage(row.sharedPercent, hm->pointsAccumulated);
      // A row whose `healthID` has no entry in the save is skipped without damage, flash or sound.
      if (row.healthID < 0 || row.healthID >= static_cast<int>(gs->cityHealth.size())) continue;
      float& health = gs->cityHealth[static_cast<size_t>(row.healthID)];
      // The `health` reference is used only before the first wait of the row, so it is not held
      // while the save could change.
      if (health > 0.0f) health -= static_cast<float>(damage);
      if (damage <= 0) continue;
      any = true;
      playUI(3);
      Image* bar = row.cityBar.get();
      const Color normal = bar ? bar->color : Color::white();
      for (int flash = 0; flash < 2; ++flash) {
        // The bar is tested again after every wait because it may be gone by then. Its normal
        // color was read before the first flash.
        if (row.cityBar) row.cityBar->color = Color::red();
        co_await waitRealSeconds(0.1f);
        if (row.cityBar) row.cityBar->color = normal;
        co_await waitRealSeconds(0.1f);
      }
      co_await waitRealSeconds(1.3f);
    }
  }
  // `any` is set when at least one valid row had damage above 0; otherwise a different sound plays
  // between two waits.
  if (any) {
    if (hm) hm->playMisc(15);
    co_await waitRealSeconds(1.0f);
  } else {
    co_await waitRealSeconds(1.0f);
    if (hm) hm->playMisc(16);
    co_await waitRealSeconds(1.0f);
  }
  // The check comes after all rows, so it sees the final health values, and before the save, so
  // the losses and the lower frequency are already in place when it is written.
  if (hm && hm->HR) hm->HR->checkIfCityWeak();
  if (gs) gs->saveData();
  co_await waitRealSeconds(1.5f);
  if (fadeAnim) fadeAnim->play("fade_out", 0, 0.0f);
  co_await waitRealSeconds(1.5f);
  // The save is looked up again because the earlier pointer has been held across several waits.
  gs = GlobalSave::GSinstance(engine());
  int sheriffs = 0;
  if (gs)
    for (const lootStorage& s : gs->UL_sheriff)
      sheriffs += s.amountStored;
  // In chapter 0 a total of 5 or more over all `UL_sheriff` records leads to the cutscene; entries
  // of 3 and 2 are enough.
  if (gs && gs->chapter == 0 && sheriffs > 4)
    JumpToScene("cut_cutscene2");
  else
    JumpToScene(scenes::Overworld);
}

// --- death ---

void HuntingUIAdditional::gameKilledHunting() {
  if (killed_) return;
  // Setting this also makes `gamePause` return at once, so no prompt can open over the death
  // sequence.
  killed_ = true;
  startSequence(deathSequence());
}

Sequence HuntingUIAdditional::deathSequence() {
  // Set before the first wait, this makes `update` refuse the pause and empty the scan energy from
  // its next run.
  if (hm) hm->dead = true;
  if (UIE.otherCanvas) UIE.otherCanvas->alpha = 0.0f;
  co_await waitRealSeconds(0.3f);
  if (UIE.transitionTitle) UIE.transitionTitle->text = "CAPTURED";
  if (titleAnim) titleAnim->play("CAPTURED", 0, 0.0f);
  if (GlobalSave* gs = GlobalSave::GSinstance(engine())) gs->loc = "DIED";
  co_await waitRealSeconds(3.5f);
  if (fadeAnim) fadeAnim->play("fade_out", 0, 0.0f);
  co_await waitRealSeconds(2.5f);
  // Without this component the sequence makes the jump itself, so the scene does not stay on the
  // faded screen.
  if (advertisementScript* as = advertisementScript::ASinstance(engine())) {
    as->adLoad(advertisementScript::NextPref::Hunted);
  } else {
    log().warning("no mission continuation in the scene; going to the game over directly");
    JumpToScene(scenes::Gameover);
  }
}

// --- notifications ---

void HuntingUIAdditional::notificationSquad(std::vector<std::string> n) {
  if (n.empty()) return;
  // The list is moved into the sequence, which takes it by value and so keeps its own strings
  // alive across the waits.
  startSequence(notifySequence(std::move(n)));
}

Sequence HuntingUIAdditional::notifySequence(std::vector<std::string> n) {
  for (const std::string& line : n) {
    notifCooldown = 6.0f;
    std::vector<GameObject*> shown = engine().findGameObjectsWithTag("notif");
    if (!shown.empty()) {
      // Eight steps of 10 move the older notifications down by 80 and make room at the top. They
      // are searched for again in each step because `update` may destroy them between steps.
      for (int step = 0; step < 8; ++step) {
        for (GameObject* o : engine().findGameObjectsWithTag("notif"))
          if (RectTransform* r = o->getComponent<RectTransform>()) r->anchoredPosition.y -= 10.0f;
        co_await nextFixedStep();
      }
    }
    Transform* parent = UIE.notifParent ? &UIE.notifParent->transform() : nullptr;
    if (!parent && UIE.otherCanvas) parent = &UIE.otherCanvas->transform();
    // With no template name nothing is created, but the sound and the short wait still follow for
    // each line.
    GameObject* made = UIE.notif.empty() ? nullptr
                                         : engine().instantiate(UIE.notif, Vector3::zero(),
                                                                Quaternion::identity(), parent);
    if (made) {
      // The tag is what the clearing in `update` and the shift above search for; without it the
      // notification would neither move nor go away.
      made->tag = "notif";
      made->setActive(true);
      if (RectTransform* r = made->getComponent<RectTransform>())
        r->anchoredPosition = {-337.0f, -152.0f};
      if (Text* t = made->getComponentInChildren<Text>(true)) t->text = line;
    }
    playUI(2);
    co_await waitRealSeconds(0.15f);
  }
}

}  // namespace drovan
