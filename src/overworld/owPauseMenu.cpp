/*
 * Runs the pause menu as three pages: the main list, the labors and the equipment. The hub drives
 * it through onPauseMenu, which calls step(); the first step of an opening resets the pages in
 * opened(), and later ones handle taps and ease the pages toward the places pauseSubMenu asks for.
 * Below 2 it means the main list, 2 the labors and 3 the equipment. Taps count only while the
 * hub's pausecooldown is at or below 0. A chosen gun or horse is written straight into the game
 * state.
 */
#include "overworld/owPauseMenu.h"

#include <algorithm>

#include "input/TouchRules.h"
#include "overworld/overworld.h"
#include "overworld/owWeather.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

constexpr float kPauseCool = 3.0f;
constexpr float kSubmenuCool = 9.0f;

// The second image of a slot (the first is its frame) shows what it holds.
Image* slotIcon(RectTransform& slot) {
  auto images = slot.gameObject().getComponentsInChildren<Image>(true);
  return images.size() >= 2 ? images[1] : nullptr;
}

Text* labelOf(RectTransform& rt) {
  return rt.gameObject().getComponentInChildren<Text>(true);
}

// A page away from the screen is hidden (a wide page would still show an edge at x 900).
void easeX(const Ref<RectTransform>& page, float x, float t) {
  if (!page) return;
  // Visibility follows the target, not the position, so a page sent away vanishes at once instead
  // of sliding out. The exact comparison works because callers pass kAwayX itself.
  if (auto* group = page->gameObject().getComponent<CanvasGroup>()) {
    group->alpha = x == owPauseMenu::kAwayX ? 0.0f : 1.0f;
    group->blocksRaycasts = x != owPauseMenu::kAwayX;
  }
  Vector2 p = page->anchoredPosition;
  // From x 400 toward 0 with t 0.25 the page goes to 300. A t of 1 lands on the target, and 0 only
  // updates the visibility, which is how setX uses it.
  p.x += (x - p.x) * t;
  p.y += (0.0f - p.y) * t;
  page->anchoredPosition = p;
}

void setX(const Ref<RectTransform>& page, float x) {
  if (!page) return;
  page->anchoredPosition = {x, 0.0f};
  easeX(page, x, 0.0f);
}

}  // namespace

GlobalSave* owPauseMenu::state() const {
  return gs ? gs.get() : GlobalSave::GSinstance(const_cast<owPauseMenu*>(this)->engine());
}

void owPauseMenu::awake() {
  if (!ow) ow.reset(getComponent<overworld>());
  if (!ow) ow.reset(engine().findObjectOfType<overworld>());
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
}

void owPauseMenu::start() {
  if (!store) store.reset(engine().findObjectOfType<storeMaster>());
  // The callback holds a Ref, so a call from the hub after this menu is gone does nothing.
  if (overworld* o = ow.get())
    o->onPauseMenu = [self = Ref<owPauseMenu>(this)] {
      if (self) self->step();
    };
  bindWeather();
}

// Runs at start and on each opening, so a weather component the hub gets later still receives its
// labels; labels it already has are kept.
void owPauseMenu::bindWeather() {
  overworld* o = ow.get();
  owWeather* w = o ? o->weather.get() : nullptr;
  if (!w) return;
  if (!w->weatherLabel) w->weatherLabel = UIP.weatherLabel;
  if (!w->TimeOfDayText) w->TimeOfDayText = UIP.TimeOfDayText;
}

void owPauseMenu::update() {
  // A panel hidden without close() also ends the opening, so the next step() begins again with
  // opened().
  if (open_ && !(ow && ow->pauseShown())) open_ = false;
}

void owPauseMenu::opened() {
  open_ = true;
  shownFrames_ = 0;
  bindWeather();
  pauseSubMenu = 0;
  setX(UIP.pp_menu, kMenuX);
  setX(UIP.pp_labors, kAwayX);
  setX(UIP.pp_equipment, kAwayX);
  if (GlobalSave* g = state()) {
    for (size_t i = 0; i < UIP.notorietyStars.size(); ++i)
      if (Image* star = UIP.notorietyStars[i].get())
        star->color = static_cast<int>(i) < g->notoriety ? Color(1.0f, 0.82f, 0.3f, 1.0f)
                                                         : Color(0.2f, 0.15f, 0.1f, 0.6f);
  }
  LoadItemsForPause();
}

void owPauseMenu::close() {
  if (overworld* o = ow.get())
    if (GameObject* p = o->_pause.get()) p->setActive(false);
  open_ = false;
  if (overworld* o = ow.get()) o->DPNDT(1.0f, 1.0f);
}

void owPauseMenu::step() {
  overworld* o = ow.get();
  if (!o) return;
  if (!open_) opened();
  const float t = Mathf::clamp01(time().unscaledDeltaTime() * 10.0f);
  // Once the menu has come up, the buttons it covers fade out.
  if (++shownFrames_ == 12) o->DPNDT(0.0f, 0.0f);

  const bool ready = o->pausecooldown <= 0.0f;
  if (ready && UIP.unpauseBtn && GetTapped(input(), *UIP.unpauseBtn)) {
    o->SoundFromSM(1);
    o->pausecooldown = kPauseCool;
    // The button goes back one level: from a submenu to the main list, and from the list out of
    // the menu.
    if (pauseSubMenu < 2) {
      close();
      return;
    }
    pauseSubMenu = 1;
  }

  stepSlots(UIP.gunChoices, true, t);
  stepSlots(UIP.horseChoices, false, t);

  switch (pauseSubMenu) {
    case 2:
      easeX(UIP.pp_menu, kAwayX, t);
      easeX(UIP.pp_labors, kLaborsX, t);
      easeX(UIP.pp_equipment, kAwayX, t);
      break;
    case 3:
      easeX(UIP.pp_menu, kAwayX, t);
      easeX(UIP.pp_labors, kAwayX, t);
      easeX(UIP.pp_equipment, kEquipmentX, t);
      break;
    default:
      easeX(UIP.pp_menu, kMenuX, t);
      easeX(UIP.pp_labors, kAwayX, t);
      easeX(UIP.pp_equipment, kAwayX, t);
      // The cooldown is read again here, not taken from ready: if the button above has just led
      // back from a submenu it is now 3, and the same tap cannot also choose an entry.
      if (o->pausecooldown <= 0.0f)
        for (Ref<RectTransform>& entry : UIP.mainMenu)
          if (entry && GetTapped(input(), *entry)) {
            o->SoundFromSM(0);
            chooseNewSubmenu(*entry);
            break;
          }
      break;
  }
}

void owPauseMenu::stepSlots(std::vector<Ref<RectTransform>>& slots, bool guns, float ease) {
  GlobalSave* g = state();
  overworld* o = ow.get();
  if (!g || !o) return;
  // A reference into the game state, so the assignment below changes the held gun or horse itself.
  int& current = guns ? g->gun_current : g->horse_current;
  const std::vector<std::string>& owned = guns ? g->gunsOwned : g->HorsesOwned;
  for (size_t i = 0; i < slots.size(); ++i) {
    RectTransform* slot = slots[i].get();
    if (!slot) continue;
    if (auto* group = slot->gameObject().getComponent<CanvasGroup>())
      group->alpha = static_cast<int>(i) == current ? 1.0f : 0.5f;
    const Vector3 s = slot->localScale();
    // Slots rest mirrored, at x scale -1, so the tapped size below is -0.8 in x as well; with ease
    // 0.25 it goes from -0.8 to -0.85.
    slot->setLocalScale(s + (Vector3(-1.0f, 1.0f, 1.0f) - s) * ease);
    if (o->pausecooldown > 0.0f || pauseSubMenu != 3 || !GetTapped(input(), *slot)) continue;
    Image* icon = slotIcon(*slot);
    // Only a slot with an owned item can be chosen: with two items, index 2 and up are refused.
    // Without a store LoadItemsForPause leaves the icons blank, so taps are refused then too.
    if (!icon || icon->sprite == UIP.blankIconSprite || i >= owned.size()) {
      o->SoundFromSM(1);
      continue;
    }
    o->SoundFromSM(0);
    current = static_cast<int>(i);
    slot->setLocalScale({-0.8f, 0.8f, 0.8f});
    placeChosenLabel(guns ? UIP.chosenGunT : UIP.chosenHorseT, slots[i], owned[i]);
    if (!guns) o->setProperHorse();
  }
}

void owPauseMenu::placeChosenLabel(const Ref<RectTransform>& label, const Ref<RectTransform>& slot,
                                   const std::string& id) {
  if (!label || !slot) return;
  label->anchoredPosition.x = slot->anchoredPosition.x;
  if (Text* text = labelOf(*label)) text->text = store ? store->GetDisplayName(id) : id;
}

void owPauseMenu::LoadItemsForPause() {
  GlobalSave* g = state();
  if (!g) return;
  auto fill = [&](std::vector<Ref<RectTransform>>& slots, const std::vector<std::string>& owned) {
    for (size_t k = 0; k < slots.size(); ++k) {
      if (!slots[k]) continue;
      Image* icon = slotIcon(*slots[k]);
      if (!icon) continue;
      icon->sprite = UIP.blankIconSprite;
      if (k < owned.size())
        icon->sprite = store ? store->GetDisplaySprite(owned[k]) : UIP.blankIconSprite;
    }
  };
  fill(UIP.gunChoices, g->gunsOwned);
  fill(UIP.horseChoices, g->HorsesOwned);
  auto chosen = [&](const Ref<RectTransform>& label, std::vector<Ref<RectTransform>>& slots,
                    int current, const std::vector<std::string>& owned) {
    // An index outside the owned items or the slots, such as -1, leaves the label as it was.
    if (current < 0 || current >= static_cast<int>(owned.size()) ||
        current >= static_cast<int>(slots.size()))
      return;
    placeChosenLabel(label, slots[static_cast<size_t>(current)],
                     owned[static_cast<size_t>(current)]);
  };
  chosen(UIP.chosenGunT, UIP.gunChoices, g->gun_current, g->gunsOwned);
  chosen(UIP.chosenHorseT, UIP.horseChoices, g->horse_current, g->HorsesOwned);
}

void owPauseMenu::chooseNewSubmenu(RectTransform& chosen) {
  startSequence(submenu(Ref<RectTransform>(&chosen)));
}

Sequence owPauseMenu::submenu(Ref<RectTransform> chosen) {
  if (!ow || !chosen) co_return;
  // Set before the blinking, which lasts 2 * (0.05 + 0.05) = 0.2 real seconds, so the entries stop
  // taking taps as soon as one is chosen.
  ow->pausecooldown = kSubmenuCool;
  chosen->setLocalScale({0.8f, 0.8f, 0.8f});
  Image* img = chosen->gameObject().getComponent<Image>();
  for (int blink = 0; blink < 2; ++blink) {
    if (img) img->color = Color(1.0f, 0.9f, 0.2f, img->color.a);
    co_await waitRealSeconds(0.05f);
    if (img) img->color = Color::white().withAlpha(img->color.a);
    co_await waitRealSeconds(0.05f);
  }
  for (Ref<RectTransform>& entry : UIP.mainMenu) {
    if (!entry) continue;
    entry->setLocalScale(Vector3::one());
    if (Image* i = entry->gameObject().getComponent<Image>())
      i->color = Color::white().withAlpha(i->color.a);
  }
  if (!chosen) co_return;
  const Text* label = labelOf(*chosen);
  const std::string what = label ? label->text : std::string();
  // The page is picked by the entry's visible text, so these words must match the labels exactly;
  // an entry with other text only blinks.
  if (what == "LABORS") {
    pauseSubMenu = 2;
    // Asks for a recount without the notice, so the list is current when its page appears.
    if (ow && ow->onRecheckLabors) ow->onRecheckLabors(false);
  } else if (what == "EQUIPMENT") {
    pauseSubMenu = 3;
  } else if (what == "QUIT") {
    startSequence(quitGame());
  }
}

Sequence owPauseMenu::quitGame() {
  overworld* o = ow.get();
  if (!o) co_return;
  // Cleared before asking, so an earlier Y or N cannot answer this question.
  o->buttonClicked.clear();
  o->dialogueSet("QUIT GAME?", quitLines, true);
  if (o->UID.mSliderCG) o->UID.mSliderCG->alpha = 0.0f;
  if (GameObject* p = o->_pause.get()) p->setActive(false);
  co_await waitUntil(
      [this] { return !ow || ow->buttonClicked == "Y" || ow->buttonClicked == "N"; });
  if (!ow) co_return;
  o = ow.get();
  const bool leave = o->buttonClicked == "Y";
  o->buttonClicked.clear();
  if (GameObject* box = o->db.get()) box->setActive(false);
  if (!leave) {
    if (GameObject* p = o->_pause.get()) p->setActive(true);
    co_return;
  }
  if (GlobalSave* g = state()) g->saveData();
  // owMusicTrans and owNotoriety read this flag: the music dies away and pending banners stop
  // waiting. The 1.4 seconds below leave time for this before the scene changes.
  o->leavingOverworld = true;
  if (Animator* f = o->fader.get()) f->play("fade_out");
  co_await waitRealSeconds(1.4f);
  engine().scenes().loadScene("TitleScreen");
}

}  // namespace drovan
