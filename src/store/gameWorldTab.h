#pragma once
// gameWorldTab: one world offer on the outfit screen's second tab. Every frame it shows itself
// by its style: on sale (its name and "$600 Loot"), bought ("PURCHASED", greyed) or not yet
// offered ("???", greyed).

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace drovan {

class Image;
class Text;

class gameWorldTab : public Component {
 public:
  enum class worldready : std::int32_t { available = 0, purchased = 1, unavailable = 2 };
  struct worldRef {
    Ref<Image> slider;
    Ref<Image> worldIcon;
    Ref<Text> title;
    Ref<Text> priceTitle;
    Color priceColor{0.95f, 0.78f, 0.20f, 1.0f};
  };
  /// Greyed parts of an offer that is bought or not on sale.
  static constexpr Color kGrey{0.45f, 0.45f, 0.45f, 1.0f};

  std::string WorldName = "Map4";
  /// Loot it costs.
  int WorldPrice = 600;
  /// The offer's number in the game state (kept for the scene; the save names worlds).
  int GlobalSaveID = 0;
  worldready _style = worldready::available;
  worldRef _references;

  void update() override;
};

}  // namespace drovan
