#pragma once
// owNotoriety: the law's view of Keld on the overworld. It shows each change of notoriety with
// the star banner and pops the stars one point at a time, posts wanted signs in the towns (at
// most one a town) and offers to tear them down, and counts the labors left from the sheriffs'
// progress for the pause menu. It hangs on the hub's seams (gainNotoriety, loseNotoriety,
// createdWantedSignRandom, the sign's prompt and the labors recount).

#include <array>
#include <string>
#include <vector>

#include "overworld/owCities.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "state/LocalText.h"

namespace drovan {

class GameObject;
class Image;
class Text;
class overworld;
class overworldNPC;
class owPopup;

class owNotoriety : public Component {
 public:
  Ref<overworld> hub;
  /// The six stars, index 0..5 (taken from the pause menu when left empty).
  std::vector<Ref<Image>> notorietyStars;
  /// Strike-through marks over the labor list (five or more).
  std::vector<Ref<GameObject>> scribbles;
  Ref<Text> laborInstruction;
  /// The six stars on the heads-up display while riding (index 0..5): lit up to the count the
  /// banner has reached, so they fill one at a time, and popped with the pause menu's.
  std::vector<Ref<Image>> hudStars;
  Color hudStarLit{1.0f, 0.82f, 0.3f, 1.0f};
  Color hudStarDark{0.9f, 0.85f, 0.75f, 0.28f};
  /// The two notices: a sign went up; the labors changed.
  Ref<owPopup> signNotif;
  Ref<owPopup> laborNotif;
  /// Instruction by chapter 0..3, in the language of the settings.
  std::array<LocalText, 4> labors{
      LocalText{"Weaken the five towns of the law.", "Debilita los cinco pueblos de la ley."},
      LocalText{"Beat the five sheriffs.", "Vence a los cinco sheriffs."},
      LocalText{"Outride Valentino.", "Deja atrás a Valentino."},
      LocalText{"The west is yours.", "El oeste es tuyo."}};
  int laborsLeft = 0;
  /// The template of a wanted sign ("" posts none).
  std::string signTemplate = "owWantedSign";
  /// Draws of a signed town before posting gives up.
  int missLimit = 20;
  /// Objects tagged so count as posted signs.
  static constexpr std::string_view kSignTag = "actualSigns";

  void awake() override;
  void start() override;
  void update() override;

  /// Pops the star for notoriety `value`.
  void changeStarSize(int value);
  /// Eases every star back to scale 1 and colours stars 0..notoriety-1 white, the rest black.
  void updateNotorietyStars();
  /// Posts a sign in town `c` unless it has one; true when one was posted.
  bool createWantedSign(owCities c, bool withNotice = true);
  /// Posts `howMany` signs in random towns; gives up after `missLimit` draws of signed towns.
  void createdWantedSignRandom(int howMany, bool startingOff);
  /// Recounts the labors (with the notice when `possibleNotif`).
  void RecheckLaborNumber(bool possibleNotif);
  /// The number of posted signs.
  int signCount() const;
  /// The notoriety the stars show now (it reaches the held value one point at a time).
  int shownNotoriety() const { return shown_; }
  /// Number of times a star was popped (for the display and its checks).
  int starPops = 0;
  int lastPoppedStar = -1;
  /// Notices raised (the pop-ups' counts): a sign went up; the labors changed.
  int signNotices = 0;
  int laborNotices = 0;

 private:
  void wire();
  void updateHudStars();
  Sequence banner(int amount, int direction);
  Sequence DestroySign(Ref<overworldNPC> sign);
  int shown_ = 0;
  int running_ = 0;
};

}  // namespace drovan
