#pragma once
// outfitChanging: the outfits on the outfit screen and the model that wears them. Putting one on
// runs its change actions (the scene binds them: they dress the model), plays "CHANGE" on the
// model's animator and writes the outfit's name and bonus line into the screen's labels.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/LocalText.h"

namespace drovan {

class AccessoriesDynamics;
class Animator;

class outfitChanging : public Component {
 public:
  /// One outfit. Index 0 of the list is the one Keld starts in.
  struct fitSelection {
    LocalText fitName;
    /// What it does in a chase, as the player reads it (after "BONUS: ").
    LocalText fitBonus;
    LocalText fitDescription;
    /// The chase's outfit bonus number it gives (3 more loot, 4 obstacles smashed, 6 obstacles
    /// ignored; 0 none).
    int bonusId = 0;
    /// Run when the outfit is put on.
    std::vector<std::function<void()>> fitChangeEvents;
  };

  /// The model's animator (plays "CHANGE").
  Ref<Animator> anim;
  /// The screen whose labels show the outfit.
  Ref<AccessoriesDynamics> AD;
  std::vector<fitSelection> availableFits;

  /// Puts outfit `id` on, brought into the list first (nothing happens without outfits).
  /// Returns the index put on.
  int TryChange(int id);
  /// `id` brought into 0..last outfit.
  int clampFit(int id) const;
};

}  // namespace drovan
