/*
 * Turns a requested outfit index into a valid one, runs that outfit's actions and fills the
 * screen's labels. AccessoriesDynamics keeps the returned index as its choice.
 */
#include "store/outfitChanging.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/AccessoriesDynamics.h"

namespace drovan {

int outfitChanging::clampFit(int id) const {
  // An empty list also gives 0, which is no valid position then, so callers test for emptiness
  // before indexing.
  if (availableFits.empty()) return 0;
  return std::clamp(id, 0, static_cast<int>(availableFits.size()) - 1);
}

int outfitChanging::TryChange(int id) {
  if (availableFits.empty()) return 0;
  const int index = clampFit(id);
  // With 4 outfits, id 9 becomes 3 and a negative id becomes 0; the warning tells of it.
  if (index != id)
    log().warning("outfitChanging: no outfit " + std::to_string(id) + "; putting on " +
                  std::to_string(index));
  const fitSelection& fit = availableFits[static_cast<std::size_t>(index)];
  for (const std::function<void()>& change : fit.fitChangeEvents)
    if (change) change();
  if (anim) anim->play("CHANGE", 0, 0.0f);
  if (AD) {
    const GlobalSave* gs = GlobalSave::GSinstance(engine());
    const Lang language = gs ? gs->settings.language : Lang::English;
    if (AD->OutfitName) AD->OutfitName->text = fit.fitName.in(language);
    if (AD->OutfitBonus)
      AD->OutfitBonus->text =
          std::string(AccessoriesDynamics::bonusPrefix(language)) + fit.fitBonus.in(language);
  }
  return index;
}

}  // namespace drovan
