#pragma once
// minimapRender (development tool, debug builds only): on the key "k", or after TakeHiResShot(),
// writes a screenshot of the window to "Minimaps/<scene>mapTemplate.png" under the data folder
// (the picture a scene's minimap is painted from) and logs "Took screenshot to: <path>".

#include <string>

#include "platform/core/Component.h"

namespace drovan {

class minimapRender : public Component {
 public:
  /// The picture's intended size, pixels (the window's own size is what is written).
  int resWidth = 300;
  int resHeight = 300;

  void update() override;
  /// Takes the screenshot at the next frame.
  void TakeHiResShot() { takeHiResShot_ = true; }
  /// Where the screenshot of the active scene goes.
  std::string shotPath() const;

 private:
  bool takeHiResShot_ = false;
};

}  // namespace drovan
