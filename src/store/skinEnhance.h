#pragma once
// skinEnhance: the outfits on a figure of Keld (the chase rider, and Keld wherever else he
// shows) and the class-wide outfit bonus number the chase reads. When it starts it dresses its
// figure in the outfit the game state says he wears (running that outfit's change actions) and
// makes that outfit's bonus the active one.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class Engine;
class GameControlAction;

class skinEnhance : public Component {
 public:
  struct fitSelection {
    std::string fitName;
    /// The chase's outfit bonus number it gives (3 more loot, 4 obstacles smashed, 6 obstacles
    /// ignored; 0 none).
    int bonusId = 0;
    /// Run when the outfit is put on (the scene binds them: they dress the figure).
    std::vector<std::function<void()>> fitChangeEvents;
  };

  /// The active outfit bonus number of `engine` (class-wide: one per running game, kept across
  /// scenes), 0 by default.
  static int& id(Engine& engine);

  /// The chase rider on the same object (set by the chase's content; none elsewhere).
  Ref<GameControlAction> GCA;
  std::vector<fitSelection> availableFits;

  /// Dresses the figure in the worn outfit and makes its bonus the active one.
  void start() override;
  /// Puts outfit `index` on (brought into the list); returns the index put on.
  int wear(int index);
};

}  // namespace drovan
