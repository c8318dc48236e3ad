// HUNTWeaponChange: the chosen gun record and the selector wheel.

#include "hunting/HUNTWeaponChange.h"

#include <algorithm>

#include "hunting/HuntingUIAdditional.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// An unset or inactive rectangle counts as not tapped, so a scene may leave buttons out.
bool tapped(const Input& in, const RectTransform* r) {
  return r && r->gameObject().activeInHierarchy() && GetTapped(in, *r);
}

// The slot the wheel shows at a point of its turn.
int slotAt(float animPercent) {
  // The limits lie between the stops 0, 0.44 and 0.77 that `activeCycle` eases to. From 0.9 on,
  // slot 0 shows again, because a turn past slot 2 ends where the wheel begins.
  if (animPercent < 0.22f) return 0;
  if (animPercent < 0.6f) return 1;
  if (animPercent < 0.9f) return 2;
  return 0;
}

}  // namespace

void HUNTWeaponChange::start() {
  if (!gs) gs = GlobalSave::GSinstance(engine());
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  selectedGun = gs ? gs->gun_current : 0;
  pos = {-860.0f, 0.0f};
  // No slot is -1, so the first `update` with the selector open always fills in the gun's details.
  lastGun = -1;
}

// The pointer leads into the controller's `guns` vector. Fetch it again each time, since a change
// to that vector can leave an old one dangling.
huntingMaster::gunChosen* HUNTWeaponChange::ChosenGun() const {
  if (!hm || gunID < 0 || gunID >= static_cast<int>(hm->FirstPersonRef.guns.size())) return nullptr;
  return &hm->FirstPersonRef.guns[static_cast<size_t>(gunID)];
}

float HUNTWeaponChange::GetGunAccuracy() const {
  const huntingMaster::gunChosen* g = ChosenGun();
  return g ? g->accuracy : 1.0f;
}

float HUNTWeaponChange::GetGunRange() const {
  const huntingMaster::gunChosen* g = ChosenGun();
  return g ? g->range : 60.0f;
}

int HUNTWeaponChange::GetGunsmoke() const {
  const huntingMaster::gunChosen* g = ChosenGun();
  return g ? g->gunsmokeID : 0;
}

void HUNTWeaponChange::setGunDetails(std::string_view daGun) {
  if (!hm) hm = engine().findObjectOfType<huntingMaster>();
  int found = -1;
  if (hm && !daGun.empty()) {
    const auto& guns = hm->FirstPersonRef.guns;
    for (size_t i = 0; i < guns.size(); ++i)
      if (guns[i].gunName == daGun) {
        found = static_cast<int>(i);
        break;
      }
  }
  Image* sil = gunUI[0] ? gunUI[0]->gameObject().getComponentInChildren<Image>(true) : nullptr;
  // This path returns before `gunID` is written, which is how the gun in hand survives an empty
  // slot. The text "EMPTY" is also what `activeCycle` tests to refuse the choice.
  if (found < 0) {
    if (gunUI[0]) gunUI[0]->text = "EMPTY";
    if (gunUI[1]) gunUI[1]->text = "N/A";
    if (gunUI[2]) gunUI[2]->text = "";
    if (sil) sil->setEnabled(false);
    return;
  }
  gunID = found;
  const huntingMaster::gunChosen& g = hm->FirstPersonRef.guns[static_cast<size_t>(found)];
  if (gunUI[0]) gunUI[0]->text = g.displayName;
  if (gunUI[1]) gunUI[1]->text = g.displaySubtext;
  if (gunUI[2]) gunUI[2]->text = std::to_string(g.ammo) + "/" + std::to_string(g.ammoSets);
  if (sil) {
    sil->sprite = g.gunSil;
    sil->color = g.silTint;
    sil->setEnabled(true);
  }
}

void HUNTWeaponChange::changeGuntoUse(int id) {
  // With two guns owned, id 2 fails the test (2 < 3) and shows "EMPTY"; ids 0 and 1 pass.
  if (!gs || id < 0 || static_cast<int>(gs->gunsOwned.size()) < id + 1)
    setGunDetails("");
  else
    setGunDetails(gs->gunsOwned[static_cast<size_t>(id)]);
}

void HUNTWeaponChange::showSlots() {
  for (size_t i = 0; i < slotIcons.size(); ++i) {
    Image* icon = slotIcons[i].get();
    if (!icon) continue;
    const huntingMaster::gunChosen* g = nullptr;
    if (gs && hm && i < gs->gunsOwned.size())
      for (const huntingMaster::gunChosen& r : hm->FirstPersonRef.guns)
        if (r.gunName == gs->gunsOwned[i]) g = &r;
    if (g) {
      icon->sprite = g->gunSil;
      icon->color = g->silTint;
    } else {
      icon->sprite = "icon:cancel";
      icon->color = Color{1, 1, 1, 0.25f};
    }
  }
}

void HUNTWeaponChange::update() {
  // Real time keeps the panel moving at full speed while the selector slows the game. The cap at 1
  // stops a long frame from overshooting: at 0.05 s the factor is 0.5, and x goes from -860 to
  // -492.
  const float f = std::min(1.0f, 10.0f * time().unscaledDeltaTime());
  const bool open = hm && hm->inCycle;
  pos.x += ((open ? -124.0f : -860.0f) - pos.x) * f;
  if (selectorCG) selectorCG->alpha += (1.0f - selectorCG->alpha) * f;
  if (const huntingMaster::gunChosen* g = ChosenGun()) {
    cur_ammo = g->ammo;
    cur_AmmoSet = g->ammoSets;
  } else {
    cur_ammo = cur_AmmoSet = 0;
  }
  if (RectTransform* r = gameObject().getComponent<RectTransform>()) r->anchoredPosition = pos;
  if (open) showSlots();
  // `gunToUse` comes from `activeCycle`. Passing over an owned slot already changes `gunID`, so
  // the gun in hand follows the wheel before `gunSelect` is tapped.
  if (open && gunToUse != lastGun) {
    changeGuntoUse(gunToUse);
    lastGun = gunToUse;
  }
}

void HUNTWeaponChange::activeCycle() {
  const float udt = time().unscaledDeltaTime();
  const Input& in = input();
  // Stepping down from slot 2 gives 3: the wheel runs on from 0.77 past 1, about 0.26 s of real
  // time, and restarts at slot 0.
  if (selectedGun > 2) {
    animPercent += 0.9f * udt;
    if (animPercent > 1.0f) {
      animPercent = 0.0f;
      selectedGun = 0;
    }
  } else if (selectedGun < 0) {
    // Stepping up from slot 0 gives -1: the turn jumps to 1, which looks the same as 0 to
    // `slotAt`, and then eases back to slot 2 at 0.77.
    animPercent = 1.0f;
    selectedGun = 2;
  } else {
    static constexpr float kStops[3] = {0.0f, 0.44f, 0.77f};
    // The two branches above take every value outside 0..2, so the index stays within `kStops`.
    const float target = kStops[selectedGun];
    animPercent += (target - animPercent) * std::min(1.0f, 4.0f * udt);
  }
  if (selector) selector->play("CYCLE", 0, animPercent);
  gunToUse = slotAt(animPercent);
  if (tapped(in, upSelect.get())) {
    --selectedGun;
    if (hm) hm->playMisc(1);
  } else if (tapped(in, downSelect.get())) {
    ++selectedGun;
    if (hm) hm->playMisc(1);
  }
  if (tapped(in, gunSelect.get())) {
    // An empty slot plays its own sound and leaves the selector open, so the player has to pick a
    // slot that holds a gun.
    if (gunUI[0] && gunUI[0]->text == "EMPTY") {
      if (hm) hm->playMisc(17);
      return;
    }
    if (hm) {
      // Clearing `inCycle` also makes `update` slide the panel back to -860.
      hm->inCycle = false;
      hm->cooldown = 10.0f;
      hm->setGunToCurrent();
      if (hm->HUA) hm->HUA->playUI(1);
    }
  }
}

}  // namespace drovan
