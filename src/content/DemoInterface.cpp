#include "content/DemoInterface.h"

#include <string>

#include "content/SceneKit.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace drovan {

void buildDemoInterface(GameObject& canvas) {
  // A saddle-leather strip along the bottom left with the rider's kit as icons.
  Image& strip = makePanel(canvas, "iconStrip", {{-380, -300}, {480, 84}}, palette::darkWood);
  strip.color.a = 0.85f;
  const char* icons[] = {"horse-head", "western-hat", "revolver",   "dynamite",
                         "molotov",    "wolf-trap",   "money-stack"};
  const Color tints[] = {palette::dust, palette::sand,      palette::paper, palette::paleRust,
                         palette::sky,  palette::paperDark, palette::sage};
  float x = -204;
  int i = 0;
  for (const char* name : icons) {
    Image& icon =
        makePanel(strip.gameObject(), std::string("icon_") + name, {{x, 0}, {56, 56}}, tints[i++]);
    icon.sprite = std::string("icon:") + name;
    x += 68;
  }
}

}  // namespace drovan
