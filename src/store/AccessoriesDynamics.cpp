/*
 * Runs the outfit and world shop on top of the shared GlobalSave. start() has to load before it
 * marks worlds as purchased and shows the worn outfit, since both read the loaded data. update()
 * turns taps into calls, with one cooldown shared by the checks made through tapped(). passValue()
 * hands the chosen index to outfitChanging, when there is one, and keeps the index that was really
 * put on, so locks, purchases and confirm all work on that one. leave() stores the result and ends
 * at the title screen.
 */
#include "store/AccessoriesDynamics.h"

#include <string>

#include "flow/SceneMap.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "state/OutfitNames.h"
#include "store/gameWorldTab.h"
#include "store/outfitChanging.h"
#include "store/skinEnhance.h"

namespace drovan {

// outfitChanging::TryChange puts this in front of the bonus text. A language other than Espanol
// gets the English form.
std::string_view AccessoriesDynamics::bonusPrefix(Lang language) {
  return language == Lang::Espanol ? "BONO: " : "BONUS: ";
}

void AccessoriesDynamics::start() {
  if (!GS) GS.reset(GlobalSave::GSinstance(engine()));
  if (!sfx) sfx.reset(getComponent<AudioSource>());
  if (GS) {
    // This screen saves: play time goes on from the save or from this launch, whichever is
    // further along, so confirming never stores less than was played.
    const float liveHours = GS->GamePlaytimeHours;
    // Both live values are copied before loadData, which may overwrite them. The totals are
    // compared in seconds: 2 hours and 100 s live (7300) beats 1 hour and 3500 s saved (7100), so
    // the live pair is put back.
    const float liveSeconds = GS->GamePlaytime;
    GS->loadHoursOnce = true;
    GS->loadData();
    GS->loadHoursOnce = false;
    if (double(liveHours) * 3600.0 + liveSeconds >
        double(GS->GamePlaytimeHours) * 3600.0 + GS->GamePlaytime) {
      GS->GamePlaytimeHours = liveHours;
      GS->GamePlaytime = liveSeconds;
    }
    // Set before passValue below, which puts this outfit on the model and corrects the index if
    // the list is shorter than the save expects.
    outfitChosen = GS->outfit_current;
    for (Ref<RectTransform>& offer : elements_select.mapElement) {
      gameWorldTab* world = offer ? offer->getComponent<gameWorldTab>() : nullptr;
      if (world && world->_style == gameWorldTab::worldready::available &&
          GS->owns(worldEntry(world->WorldName)))
        world->_style = gameWorldTab::worldready::purchased;
    }
  } else {
    log().error("AccessoriesDynamics: there is no game state to load or save");
  }
  passValue(1);
}

Lang AccessoriesDynamics::language() const {
  return GS ? GS->settings.language : Lang::English;
}

bool AccessoriesDynamics::tapped(const Ref<RectTransform>& element) const {
  return element && GetTappedWithCooldown(input(), *element, cooldown);
}

void AccessoriesDynamics::playSound(int slot) {
  if (!sfx || slot < 0 || slot >= static_cast<int>(sClips.size())) return;
  if (const AudioClipPtr& clip = sClips[static_cast<std::size_t>(slot)]) sfx->playOneShot(clip);
}

// TryChange comes first because it may return another index than it was given; showLock must judge
// the outfit really shown.
void AccessoriesDynamics::passValue(int checkForLocked) {
  if (OC) outfitChosen = OC->TryChange(outfitChosen);
  if (checkForLocked) showLock();
}

void AccessoriesDynamics::showLock() {
  const bool bought = GS && GS->ownsOutfit(outfitChosen);
  if (elements_select.lootLabel) elements_select.lootLabel->setActive(!bought);
  if (elements_select.locked) elements_select.locked->setActive(!bought);
  const auto& skins = elements_select.skinElement;
  for (std::size_t i = 0; i < skins.size(); ++i)
    if (Image* face = skins[i] ? skins[i]->getComponent<Image>() : nullptr)
      face->color = static_cast<int>(i) == outfitChosen ? elements_select.chosenColor
                                                        : elements_select.restColor;
  for (std::size_t i = 0; i < elements_select.ownedMarks.size(); ++i)
    if (const Ref<GameObject>& mark = elements_select.ownedMarks[i])
      mark->setActive(GS && GS->ownsOutfit(static_cast<int>(i)));
}

void AccessoriesDynamics::showTab(ReadySet tab, const char* state) {
  RS = tab;
  if (elements_select.anim) elements_select.anim->play(state, 0, 0.0f);
  cooldown = kTabCooldown;
  playSound(kSoundSelect);
}

// The loot text is refreshed even while leaving, but no tap is read once leaving_ is set. The
// cooldown falls per frame, not per second: 5 from a tab change lasts 20 frames, 4 from a purchase
// 16.
void AccessoriesDynamics::update() {
  if (cooldown > 0.0f) cooldown -= 0.25f;
  if (lootVisual && GS) lootVisual->text = "$" + std::to_string(GS->_loot);
  if (leaving_) return;

  if (tapped(elements_select.btnA)) {
    showTab(ReadySet::disguise, "A");
  } else if (tapped(elements_select.btnB)) {
    showTab(ReadySet::game, "B");
  }

  // Opening goes through tapped() and waits for the cooldown, while a tap outside closes the box
  // without that wait. The box then covers a share of the remaining way each frame: a fifth at
  // 0.02 s, all of it from 0.1 s up.
  if (detailBox) {
    if (tapped(detailBox)) {
      detailToggle = true;
      playSound(kSoundSelect);
    } else if (GetTappedOutside(input(), *detailBox)) {
      detailToggle = false;
    }
    const Vector2 target = detailsPos[detailToggle ? 1 : 0];
    const float t = Mathf::clamp01(10.0f * time().deltaTime());
    detailBox->anchoredPosition += (target - detailBox->anchoredPosition) * t;
  }

  if (tapped(btn_confirm)) {
    confirm();
    // Nothing else is handled in the frame of the confirm, so the same tap can't also pick or buy
    // something.
    return;
  }

  if (RS == ReadySet::disguise) {
    const auto& skins = elements_select.skinElement;
    for (std::size_t i = 0; i < skins.size(); ++i) {
      if (!tapped(skins[i])) continue;
      playSound(kSoundSelect);
      outfitChosen = static_cast<int>(i);
      passValue(1);
      break;
    }
    if (tapped(elements_select.buySkinBtn)) buyOutfit();
  } else {
    const auto& offers = elements_select.mapElement;
    for (std::size_t i = 0; i < offers.size(); ++i) {
      if (!tapped(offers[i])) continue;
      buyWorld(static_cast<int>(i));
      break;
    }
  }

  if (OC && OutfitDetails && !OC->availableFits.empty())
    OutfitDetails->text =
        OC->availableFits[static_cast<std::size_t>(OC->clampFit(outfitChosen))].fitDescription.in(
            language());
}

void AccessoriesDynamics::buyOutfit() {
  // Outfit 0 is his own and a bought outfit stays bought: neither is sold again.
  if (!GS || GS->ownsOutfit(outfitChosen)) return;
  // Exactly 250 loot is enough and leaves 0; 249 is refused, and the cooldown keeps the refusal
  // from repeating at once.
  if (GS->_loot < kOutfitPrice) {
    playSound(kSoundRefused);
    cooldown = kBuyCooldown;
    return;
  }
  const std::string_view name = outfitName(outfitChosen);
  // An index without a name could not be recorded as owned, so it ends here, before any loot is
  // taken.
  if (name.empty()) return;
  playSound(kSoundBought);
  GS->addLoot(-kOutfitPrice);
  GS->addOwned(std::string(name));
  // Reads ownership again, so it has to follow addOwned for the tag and lock to disappear.
  showLock();
  if (boughtParticles) boughtParticles->play();
  cooldown = kBuyCooldown;
}

void AccessoriesDynamics::buyWorld(int index) {
  // Set before the checks, so a refused tap waits as long as a successful one.
  cooldown = kBuyCooldown;
  const auto& offers = elements_select.mapElement;
  gameWorldTab* world = nullptr;
  if (index >= 0 && index < static_cast<int>(offers.size()))
    if (const Ref<RectTransform>& offer = offers[static_cast<std::size_t>(index)])
      world = offer->getComponent<gameWorldTab>();
  // A null offer is ruled out first, as the later conditions read through it. Ownership is checked
  // in the save as well as in the tab's style, so a stale style can't charge twice.
  if (!world || !GS || world->_style != gameWorldTab::worldready::available ||
      GS->owns(worldEntry(world->WorldName)) || GS->_loot < world->WorldPrice) {
    playSound(kSoundRefused);
    return;
  }
  playSound(kSoundBought);
  GS->addLoot(-static_cast<long long>(world->WorldPrice));
  GS->addOwned(worldEntry(world->WorldName));
  world->_style = gameWorldTab::worldready::purchased;
}

void AccessoriesDynamics::confirm() {
  // One confirmation only: a second tap during the fade would save and leave again.
  if (leaving_) return;
  leaving_ = true;
  startSequence(leave());
}

// Without a game state the outfit counts as not his: nothing is saved, but the screen still
// leaves. The title loads after 1.2 s, or after 1.0 + 1.2 = 2.2 s when the outfit was refused.
Sequence AccessoriesDynamics::leave() {
  const bool his = GS && GS->ownsOutfit(outfitChosen);
  if (!his) {
    // Not his yet: he keeps what he wore, and the model shows the starting outfit a moment.
    playSound(kSoundRefused);
    outfitChosen = 0;
    passValue(1);
  } else {
    playSound(kSoundConfirm);
    // The bonus number is set along with the worn index, because skinEnhance otherwise updates it
    // only when a figure is dressed.
    GS->outfit_current = outfitChosen;
    if (OC && !OC->availableFits.empty())
      skinEnhance::id(engine()) =
          OC->availableFits[static_cast<std::size_t>(OC->clampFit(outfitChosen))].bonusId;
  }
  // What was bought is stored at once, whatever the fade does.
  if (GS) GS->saveData();
  if (!his) co_await waitSeconds(kRefusedSeconds);
  if (fader) {
    fader->speed = kFadeSpeed;
    fader->play("fade_out");
  }
  co_await waitSeconds(kLeaveSeconds);
  engine().scenes().loadScene(scenes::TitleScreen);
}

}  // namespace drovan
