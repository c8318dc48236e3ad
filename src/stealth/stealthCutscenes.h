#pragma once
// stealthCutscenes: a takedown, on the object made from the mission controller's takedown
// template at Keld's position. beginCutscene takes the two real figures and the style; the
// lawman ends up knocked out in the style's lying pose with his injured look.
//
// Until the staged sequences exist this takedown is immediate: the lawman drops where he stands
// and the object removes itself the same frame.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class stealthCC;

class stealthCutscenes : public Component {
 public:
  enum class stealthStyle { FromBack = 0, FromBackAlt = 1, FromLeft = 2, FromRight = 3 };

  Ref<stealthCC> scc;
  /// The real figures.
  Ref<GameObject> frozenKeld, frozenLaw;
  /// The style index, used as the lawman's lying pose.
  int savedDP = 0;
  bool sceneFinished = false;

  void awake() override;
  void beginCutscene(GameObject& realKeld, GameObject& realLaw, stealthStyle style);
  /// The lawman's first renderer's material gets "_injSet" = 1.
  static void toInjuredTex(GameObject& law);
};

}  // namespace drovan
