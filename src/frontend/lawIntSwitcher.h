#pragma once
// lawIntSwitcher: the day and night look of an interior. Whenever `isNight` changes (and once at
// creation) it gives the materials below it the "_GI" lightmap of the hour (glows keep their own),
// and shows the objects that belong to that hour only (lit windows and lamp glows at night, sunny
// panes by day).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class lawIntSwitcher : public Component {
 public:
  /// Texture ids of the two lightmaps; without a night lightmap no "_GI" is set.
  std::string nightLightmap;
  std::string dayLightmap;
  /// Set by the mission controller from the game clock.
  bool isNight = false;
  /// The state last applied.
  bool stored = false;
  /// Shown only at night, or only by day.
  std::vector<Ref<GameObject>> nightOnly;
  std::vector<Ref<GameObject>> dayOnly;

  void start() override;
  void update() override;
  /// Applies `isNight` now.
  void apply();

 private:
  bool applied_ = false;
};

}  // namespace drovan
