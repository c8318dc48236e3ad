#pragma once
// cardDetails: one card of the hand on screen. Dealt face down, it turns face up at its "FLIP"
// animation's "FLIPPED" event, waits in "USABLE" (greyed while its "ready" flag is off) and
// removes itself once its "USED" animation has run out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace drovan {

class Animator;
class GameObject;
class Image;
class Text;

/// The kinds of card, numbered as the deck deals them.
enum class cardType {
  Loot = 0,
  Loot2 = 1,
  Loot3 = 2,
  Invincible = 3,
  Invincible2 = 4,
  Invincible3 = 5,
  Magnet = 6,
  Magnet2 = 7,
  Magnet3 = 8,
  Molotov = 9,
  Oil = 10,
  SharpShooter = 11,
  BearTrap = 12
};

/// The kind's own name ("Loot", "SharpShooter"...).
std::string_view cardTypeName(cardType c);

class cardDetails : public Component {
 public:
  cardType card = cardType::Loot;
  /// One face sprite per kind, indexed by `card`.
  std::vector<std::string> frontOfCard;
  /// One face caption per kind, indexed by `card`.
  std::vector<std::string> frontTitles;
  /// One face tint per kind, indexed by `card`.
  std::vector<Color> frontTints;
  /// States "FLIP", "USABLE", "USED"; bools "ready", "flipped".
  Ref<Animator> anim;
  bool flipped = false;
  /// The face picture and caption (shown once flipped), the back, and the plate greyed when
  /// the card cannot be played.
  Ref<Image> face, plate;
  Ref<Text> title;
  Ref<GameObject> back;

  void update() override;
  void onAnimEvent(const AnimationEvent& evt) override;

  /// Shows the face of kind `card` and sets `flipped`.
  void FLIPPED();
  /// Whether the current state is `name`.
  bool animName(std::string_view name) const;
  /// Normalised time of the current state.
  float nTime() const;
  /// "ready" on, in "USABLE" and not mid-transition.
  bool playable() const;
  /// Plays "USED" (the card then removes itself).
  void use();

 private:
  std::optional<Color> plateLit_;
};

}  // namespace drovan
