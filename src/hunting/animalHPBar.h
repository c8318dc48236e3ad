#pragma once
// animalHPBar: the floating health bar of one animal. It hangs over the animal's bar spot on
// screen, shows the animal's name with "(HURT)" below half health and "(DEAD)" at none, rises a
// little with distance, and is visible only while the scan shows and the spot is in view. It
// removes itself when its animal is gone.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace drovan {

class AnimalStats;
class CanvasGroup;
class GameObject;
class HuntingUIAdditional;
class Image;
class Text;

class animalHPBar : public Component {
 public:
  /// The fill image.
  Ref<Image> bar;
  /// The name text.
  Ref<Text> nem;
  /// Full health (at least 1).
  int maxHP = 1;
  Ref<AnimalStats> linked;
  /// The bar spot over the animal.
  Ref<GameObject> linkedPos;
  Ref<CanvasGroup> cg;
  Ref<HuntingUIAdditional> HUA;
  /// 1 the "(HURT)" colour, 2 the "(DEAD)" colour (0 unused).
  std::array<Color, 3> statusColors{Color::white(), Color{1.0f, 0.75f, 0.2f, 1},
                                    Color{0.9f, 0.2f, 0.15f, 1}};

  /// Ties the bar to its animal: full health is the animal's health now, rounded, at least 1.
  void link(AnimalStats& animal, GameObject& spot);

  void start() override;
  void lateUpdate() override;

  /// Whether the bar shows: the scan is on and the spot is in front of the camera and strictly
  /// inside the view.
  bool SHOWIT() const;
  /// The fill for the animal's health: health ÷ full health (full health taken as at least 1).
  static float fillFor(float hp, int maxHP);

 private:
  Color nameColor_ = Color::white();
  bool nameColorKept_ = false;
};

}  // namespace drovan
