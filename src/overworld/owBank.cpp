/*
 * Moves loot between the player's cash and the counter of one town, through a prompt, an amount
 * slider and a final save. bankPrompt runs as a sequence that waits for the menu choice and then
 * for OK, while update() lets the slider rewrite `moneyToStore` on each frame it is shown. The two
 * share `storageID`, `moneyToStore` and the dialogue's header text, which tells the slider whether
 * it is burying or retrieving. `busy_` keeps a second prompt from starting while one is using that
 * state.
 */
#include "overworld/owBank.h"

#include <algorithm>

#include "overworld/overworld.h"
#include "overworld/overworldNPC.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// These headers are also the slider's mode: LootStorageScrolling compares the dialogue's header
// with them. The box must be opened with these same constants, or the amount stays at 0.
constexpr const char* kBuryHeader = "Bury Loot";
constexpr const char* kRetrieveHeader = "Retrieve Loot";

// Takes a long long so that a sum of two 32-bit amounts can be cut to the limit before it is
// narrowed.
std::int32_t clampLoot(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, 0, owBank::kMaxLoot));
}

}  // namespace

// A reference set beforehand is kept. The hub is looked for on this object first, then in the
// whole scene.
void owBank::awake() {
  if (!ow) ow.reset(getComponent<overworld>());
  if (!ow) ow.reset(engine().findObjectOfType<overworld>());
  if (!gs) gs.reset(GlobalSave::GSinstance(engine()));
}

GlobalSave* owBank::state() const {
  if (gs) return gs.get();
  return GlobalSave::GSinstance(const_cast<owBank*>(this)->engine());
}

// A town without a counter gives the same 0 as an empty one, so both get the prompt without a
// retrieve button.
int owBank::lootStored(std::string_view ID) const {
  if (const GlobalSave* g = state())
    for (const lootStorage& s : g->UL_lootStorage)
      if (s.name == ID) return s.amountStored;
  return 0;
}

// Moves what fits and charges the cash for exactly that: with 10 of room left, burying 30 moves 10
// and leaves 20 in the purse. `amountIn` should not exceed the cash in hand; the slider sees to
// that by ending at `_loot`.
void owBank::storeLoot(std::string_view ID, int amountIn) {
  GlobalSave* g = state();
  if (!g || amountIn == 0) return;
  bool found = false;
  long long moved = 0;  // what the bank took: a full bank keeps the rest in Keld's pocket
  for (lootStorage& s : g->UL_lootStorage) {
    if (s.name != ID) continue;
    const std::int32_t before = s.amountStored;
    s.amountStored = clampLoot(static_cast<long long>(s.amountStored) + amountIn);
    moved += static_cast<long long>(s.amountStored) - before;
    found = true;
  }
  if (!found) {
    log().warning("bank: no bank counter named " + std::string(ID) + "; nothing buried");
    return;
  }
  g->addLoot(-moved);
}

// Takes the smallest of the request, the counter and the room in the purse: asking 80 from a
// counter of 50 gives 50 if the purse has space.
void owBank::grabLoot(std::string_view ID, int amountOut) {
  GlobalSave* g = state();
  if (!g || amountOut == 0) return;
  long long taken = 0;
  for (lootStorage& s : g->UL_lootStorage) {
    if (s.name != ID) continue;
    // Never more than the purse has room for: what does not fit stays buried.
    const long long room = static_cast<long long>(kMaxLoot) - g->_loot - taken;
    const long long take =
        std::clamp<long long>(amountOut, 0, std::min<long long>(std::max(0, s.amountStored), room));
    s.amountStored -= static_cast<std::int32_t>(take);
    taken += take;
  }
  g->addLoot(taken);
}

// The alpha alone won't do, since it stays at 1 for a second after OK has closed the box. The
// dialogue alone won't do either, as other messages use the same box.
bool owBank::sliderShown() const {
  const overworld* o = ow.get();
  return o && o->dialogueShown() && o->UID.mSliderCG && o->UID.mSliderCG->alpha > 0.0f;
}

void owBank::MoneyStorage(overworldNPC& sign) {
  if (busy_) return;
  startSequence(bankPrompt(Ref<overworldNPC>(&sign)));
}

// Runs one visit to the bank from menu to save. After each wait the hub is checked and fetched
// again, because it may have been destroyed meanwhile.
Sequence owBank::bankPrompt(Ref<overworldNPC> sign) {
  overworld* o = ow.get();
  if (!o || !sign) co_return;
  busy_ = true;
  o->SoundFromSM(0);
  o->act = actions::x;
  o->buttonClicked.clear();
  storageID = std::string(cityName(sign->Hometown));
  const int stored = lootStored(storageID);
  // With nothing buried, "nothing" moves up to the second button and the third is hidden.
  o->ActionReady("Loot Storage", sign->ActionDesc, actions::bury,
                 stored > 0 ? actions::retrieve : actions::nothing,
                 stored > 0 ? actions::nothing : actions::x);
  co_await waitUntil([this] { return !ow || ow->act != actions::x; });
  if (!ow) co_return;
  o = ow.get();
  const actions chosen = o->act;
  // Captures `o` by reference, so it works on the pointer fetched after the latest wait.
  auto finish = [&] {
    if (o->UID.mSliderCG) o->UID.mSliderCG->alpha = 0.0f;
    if (GameObject* menu = o->_action.get()) menu->setActive(false);
    o->act = actions::x;
    busy_ = false;
  };
  if (chosen != actions::bury && chosen != actions::retrieve) {
    o->SoundFromSM(0);
    finish();
    co_return;
  }
  const bool bury = chosen == actions::bury;
  o->dialogueSet(bury ? kBuryHeader : kRetrieveHeader,
                 bury ? "Amount to bury: " : "Amount to retrieve: ");
  if (GameObject* menu = o->_action.get()) menu->setActive(false);
  // The amount and the handle start together at the left end, so OK without a drag moves nothing
  // and plays the refusal sound.
  moneyToStore = 0;
  if (o->UID.moneySlider) o->UID.moneySlider->anchoredPosition = {kSliderMin, 0.0f};
  if (o->UID.mSliderCG) o->UID.mSliderCG->alpha = 1.0f;
  // While this waits, update() runs the slider and keeps `moneyToStore` current.
  co_await waitUntil([this] { return !ow || ow->buttonClicked == "OK"; });
  if (!ow) co_return;
  o = ow.get();
  o->buttonClicked.clear();
  const Vector3 at = sign->transform().position();
  if (bury) {
    if (moneyToStore != 0) {
      o->playParticles(at, 1);
      o->SoundFromSM(0);
    } else {
      o->SoundFromSM(1);
    }
    storeLoot(storageID, moneyToStore);
  } else {
    if (moneyToStore > 0) {
      o->playParticles(at, 2);
      o->SoundFromSM(4);
    } else {
      o->SoundFromSM(1);
    }
    grabLoot(storageID, moneyToStore);
  }
  if (GameObject* box = o->db.get()) box->setActive(false);
  co_await waitSeconds(1.0f);
  if (!ow) co_return;
  o = ow.get();
  if (o->UID.mSliderCG) o->UID.mSliderCG->alpha = 0.0f;
  // Saved after the transfer, so the counter and the cash are written as a matching pair.
  if (GlobalSave* g = state()) g->saveData();
  finish();
}

void owBank::update() {
  if (sliderShown()) LootStorageScrolling();
}

void owBank::LootStorageScrolling() {
  overworld* o = ow.get();
  GlobalSave* g = state();
  RectTransform* handle = o ? o->UID.moneySlider.get() : nullptr;
  if (!o || !g || !handle) return;
  const RectTransform* parent =
      handle->transform().parent()
          ? handle->transform().parent()->gameObject().getComponent<RectTransform>()
          : nullptr;
  Vector2 target = handle->anchoredPosition;
  auto toParent = [&](Vector2 screen) {
    // The handle's parent space, centred on the parent's pivot, in canvas units.
    if (!parent) return screen;
    // Pixels are measured from the parent's pivot and divided by pixels per unit. A parent 400
    // units wide covering 800 pixels gives 2, so 100 pixels right of the pivot becomes 50 units. A
    // zero size or scale counts as 1 to avoid dividing by zero.
    const Vector2 origin = parent->screenPosition();
    const auto c = parent->getWorldCorners();
    const Vector2 size = parent->size();
    const float sx = size.x != 0.0f ? (c[2].x - c[0].x) / size.x : 1.0f;
    const float sy = size.y != 0.0f ? (c[2].y - c[0].y) / size.y : 1.0f;
    return Vector2((screen.x - origin.x) / (sx != 0.0f ? sx : 1.0f),
                   (screen.y - origin.y) / (sy != 0.0f ? sy : 1.0f));
  };
  const Input& in = input();
  bool moved = false;
  if (in.isMobile()) {
    // A finger that rests without moving leaves the handle where it is; on the desktop a held
    // button keeps setting it.
    if (in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Moved) {
      target = toParent(in.getTouch(0).position);
      moved = true;
    }
  } else {
    if (in.getMouseButtonDown(0)) lastMouse = in.mousePosition();
    if (in.getMouseButton(0)) {
      target = toParent(in.mousePosition());
      moved = true;
    }
  }
  // The travel is 234 units, from -114 to 120, so a handle at 3 gives 117 / 234 = 0.5. The
  // position is the one from before this frame's drag, which is applied at the end.
  lerpVal = Mathf::inverseLerp(kSliderMin, kSliderMax, handle->anchoredPosition.x);
  const std::string header = o->UID.header ? o->UID.header->text : std::string();
  if (header == kBuryHeader) {
    // The cast drops the fraction: half of 75 is shown and buried as 37.
    moneyToStore = static_cast<std::int32_t>(
        Mathf::lerp(0.0f, static_cast<float>(g->_loot), Mathf::clamp01(lerpVal)));
    if (o->UID.desc) o->UID.desc->text = "Amount to bury: $" + std::to_string(moneyToStore);
  } else if (header == kRetrieveHeader) {
    moneyToStore = static_cast<std::int32_t>(
        Mathf::lerp(0.0f, static_cast<float>(lootStored(storageID)), Mathf::clamp01(lerpVal)));
    if (o->UID.desc) o->UID.desc->text = "Amount to retrieve: $" + std::to_string(moneyToStore);
  }
  if (moved) {
    // Only x follows the pointer, held within the travel; y stays at 0 so the handle keeps to its
    // track.
    sliderPos = {std::clamp(target.x, kSliderMin, kSliderMax), 0.0f};
    handle->anchoredPosition = sliderPos;
  }
}

}  // namespace drovan
