/*
 * Dresses a figure from the saved outfit index and keeps the bonus number in an engine service, so
 * it outlives the component that set it. start() passes the index to wear(), which clamps it, runs
 * the actions and stores the bonus.
 */
#include "store/skinEnhance.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Where a running game keeps the active outfit bonus number.
struct OutfitBonusSlot : EngineService {
  explicit OutfitBonusSlot(Engine&) {}
  int id = 0;
};

}  // namespace

int& skinEnhance::id(Engine& engine) {
  return engine.service<OutfitBonusSlot>().id;
}

void skinEnhance::start() {
  const GlobalSave* gs = GlobalSave::GSinstance(engine());
  wear(gs ? gs->outfit_current : 0);
}

int skinEnhance::wear(int index) {
  // With no outfits the active bonus keeps its earlier value.
  if (availableFits.empty()) return 0;
  const int fit = std::clamp(index, 0, static_cast<int>(availableFits.size()) - 1);
  for (const std::function<void()>& change :
       availableFits[static_cast<std::size_t>(fit)].fitChangeEvents)
    if (change) change();
  id(engine()) = availableFits[static_cast<std::size_t>(fit)].bonusId;
  return fit;
}

}  // namespace drovan
