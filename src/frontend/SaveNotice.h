#pragma once
// SaveNotice: a notice low on every screen while the game cannot save ("Could not
// save: disk full"), in the player's language, gone as soon as a save succeeds. It sits on the
// game-state object, so it follows the player through every scene, and draws above the fader,
// so it is still read while a screen fades out (the title's quit).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/GlobalSave.h"

namespace drovan {

class Text;
class GameObject;

class SaveNotice : public Component {
 public:
  /// Sort order of the notice's canvas: above every scene's canvases and the fader (100).
  static constexpr int kSortOrder = 500;

  /// The notice for `trouble` in `language` (two lines: what failed, what it means for the
  /// player); "" when everything is saved.
  static std::string noticeText(GlobalSave::StorageTrouble trouble, Lang language);

  /// Builds the notice (hidden) when this object holds the game state that survives scenes.
  void start() override;
  /// Shows the notice while the game state reports trouble; hides it otherwise.
  void update() override;
  void onDestroy() override;

  /// The notice's label (nullptr before start or on a duplicate game-state object).
  Text* label() const { return label_.get(); }
  /// True while the notice is on screen.
  bool shown() const;

 private:
  Ref<Text> label_;
  Ref<GameObject> canvas_;
};

}  // namespace drovan
