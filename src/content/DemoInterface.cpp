/*
 * Lays a masked strip on the canvas and fills a row inside it with evenly spaced, tinted icons,
 * then tells the row's IconScroller how long the row is.
 */
#include "content/DemoInterface.h"

#include <iterator>
#include <string>

#include "content/SceneKit.h"
#include "content/demo/IconScroller.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void buildDemoInterface(GameObject& canvas) {
  // A saddle-leather strip along the bottom left: the rider's kit rides through it as icons,
  // clipped at the strip's edges by its Mask.
  Image& strip = makePanel(canvas, "iconStrip", {{-380, -300}, {480, 84}}, palette::darkWood);
  strip.color.a = 0.85f;
  strip.gameObject().addComponent<Mask>();
  GameObject& row = makeElement(strip.gameObject(), "iconRow", {{0, 0}, {480, 84}}).gameObject();
  IconScroller& scroll = row.addComponent<IconScroller>();
  const char* icons[] = {"horse-head", "western-hat", "revolver",    "dynamite",
                         "molotov",    "wolf-trap",   "money-stack", "law-star"};
  const Color tints[] = {palette::dust, palette::sand,      palette::paper, palette::paleRust,
                         palette::sky,  palette::paperDark, palette::sage,  palette::sand};
  constexpr float pitch = 76.0f;
  // Eight icons at a pitch of 76 make a span of 608, longer than the 480 strip, so the Mask has
  // something to clip.
  scroll.span = pitch * static_cast<float>(std::size(icons));
  // Centres the row on its parent: x starts at -304 + 38 = -266 and the last icon lands at 266.
  float x = -scroll.span * 0.5f + pitch * 0.5f;
  int i = 0;
  // Icons and tints are matched by index, so a new icon needs a tint as well.
  for (const char* name : icons) {
    Image& icon = makePanel(row, std::string("icon_") + name, {{x, 0}, {60, 60}}, tints[i++]);
    icon.sprite = std::string("icon:") + name;
    icon.alphaHitTestMinimumThreshold = 0.5f;
    x += pitch;
  }
}

}  // namespace drovan
