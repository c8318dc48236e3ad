#pragma once
// owBank: the towns' banks. A bank buries loot for the player in its town and digs it up again;
// buried loot is held per town in the game state's bank counters and is not part of the cash
// that robberies, bribes and the game over touch. The bank prompt offers bury / retrieve /
// nothing, then the dialogue box's amount slider picks how much; every change is saved at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "state/ProgressRange.h"

namespace drovan {

class GlobalSave;
class overworld;
class overworldNPC;

class owBank : public Component {
 public:
  /// The slider handle's travel in its parent's space.
  static constexpr float kSliderMin = -114.0f;
  static constexpr float kSliderMax = 120.0f;
  static constexpr std::int32_t kMaxLoot = drovan::kMaxLoot;

  Ref<overworld> ow;
  Ref<GlobalSave> gs;
  /// The bank counter in use ("Ines", ...), the amount chosen, the slider's fraction.
  std::string storageID;
  std::int32_t moneyToStore = 0;
  float lerpVal = 0.0f;
  Vector2 sliderPos;
  Vector2 lastMouse;

  void awake() override;
  void update() override;

  /// Loot buried under `ID`; 0 without such a counter.
  int lootStored(std::string_view ID) const;
  /// Buries `amountIn` under `ID`: the counter grows and the cash shrinks by the same amount.
  /// Without a counter of that name nothing moves.
  void storeLoot(std::string_view ID, int amountIn);
  /// Digs up `amountOut` from `ID`, never below 0; the cash grows by what was taken.
  void grabLoot(std::string_view ID, int amountOut);
  /// The bank prompt of `sign` (a character of the bank style).
  void MoneyStorage(overworldNPC& sign);
  /// The amount slider while the dialogue box shows it.
  void LootStorageScrolling();
  /// True while the bank's slider is up.
  bool sliderShown() const;

 private:
  Sequence bankPrompt(Ref<overworldNPC> sign);
  GlobalSave* state() const;
  bool busy_ = false;
};

}  // namespace drovan
