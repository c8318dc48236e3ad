/*
 * Rebuilds the whole look from _style each frame, so a style changed by AccessoriesDynamics shows
 * without any call. The locals start with the on-sale colours and each case overrides what
 * differs.
 */
#include "store/gameWorldTab.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace drovan {

void gameWorldTab::update() {
  worldRef& r = _references;
  Color art = Color::white();
  Color titleColor = Color::white();
  Color priceColor = r.priceColor;
  std::string title = WorldName;
  std::string price;
  switch (_style) {
    case worldready::available:
      price = "$" + std::to_string(WorldPrice) + " Loot";
      break;
    case worldready::purchased:
      price = "PURCHASED";
      art = kGrey;
      titleColor = kGrey;
      break;
    // The price stays an empty string here, which also wipes any price drawn earlier.
    case worldready::unavailable:
      title = "???";
      art = kGrey;
      priceColor = kGrey;
      break;
  }
  if (r.slider) r.slider->color = art;
  if (r.worldIcon) r.worldIcon->color = art;
  if (r.title) {
    r.title->text = title;
    r.title->color = titleColor;
  }
  if (r.priceTitle) {
    r.priceTitle->text = price;
    r.priceTitle->color = priceColor;
  }
}

}  // namespace drovan
