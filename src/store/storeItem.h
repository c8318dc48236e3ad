#pragma once
// storeItem: one row of the store's list: an icon, a name, a price or worth, and a highlight
// bar that slides in while the row is selected.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Image;
class RectTransform;
class Text;

class storeItem : public Component {
 public:
  Ref<RectTransform> stroke;
  Ref<Text> _name;
  Ref<Text> amount;
  Ref<Image> img;
  std::string desc;
  std::string displayname;
  /// The item id; empty for an id without a catalogue entry.
  std::string matchID;
  /// A stock row, sold by amount.
  bool AmountBased = false;
  /// Units on offer; 0 on buy rows.
  int count = 0;
  bool clicked = false;
  /// A buy row whose price is more than the loot at hand (its price shows greyed).
  bool unaffordable = false;

  void update() override;
};

}  // namespace drovan
