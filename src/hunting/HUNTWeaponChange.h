#pragma once
// HUNTWeaponChange: the weapon selector. It keeps the chosen gun record (the gun in hand) and
// its cartridges and sets for the interface; the wheel of three slots opens from the cycle
// button.

#include <array>
#include <string>
#include <string_view>

#include "hunting/huntingMaster.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace drovan {

class Animator;
class CanvasGroup;
class GlobalSave;
class Image;
class RectTransform;
class Text;

class HUNTWeaponChange : public Component {
 public:
  /// Slot the wheel turns to (0..2; briefly -1 or 3 while wrapping).
  int selectedGun = 0;
  /// The wheel ("CYCLE") and its canvas group.
  Ref<Animator> selector;
  Ref<CanvasGroup> selectorCG;
  /// Name (its child image shows the silhouette), subtext, cartridges "/" sets.
  std::array<Ref<Text>, 3> gunUI;
  Ref<RectTransform> upSelect, downSelect, gunSelect;
  /// The chosen gun's cartridges and sets, copied each frame.
  int cur_ammo = 0;
  int cur_AmmoSet = 0;
  float animPercent = 0.0f;
  Ref<huntingMaster> hm;
  Ref<GlobalSave> gs;
  /// The wheel's anchored position (x -860 hidden, -124 shown).
  Vector2 pos{-860.0f, 0.0f};
  int lastGun = -1;
  int gunToUse = 0;
  /// Index into the controller's gun records of the chosen gun (-1 before any).
  int gunID = -1;
  /// The wheel's three slots (optional): each shows the silhouette of the owned gun it holds,
  /// dimmed when the slot is empty.
  std::array<Ref<Image>, 3> slotIcons;

  void start() override;
  void update() override;

  /// Runs each frame while the selector is open.
  void activeCycle();
  /// Makes the first record named `daGun` the chosen gun and shows it; "" or an unknown name
  /// shows "EMPTY" and keeps the gun in hand.
  void setGunDetails(std::string_view daGun);
  /// Shows owned gun `id`, or "EMPTY" past the owned list.
  void changeGuntoUse(int id);
  /// The chosen gun record, or null when none was ever chosen.
  huntingMaster::gunChosen* ChosenGun() const;
  /// Shows the first three owned guns in the wheel's slots.
  void showSlots();
  float GetGunAccuracy() const;
  float GetGunRange() const;
  int GetGunsmoke() const;
};

}  // namespace drovan
