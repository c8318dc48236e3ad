#pragma once
// levelResults: the results panel of a won chase, or in its stealth form of a won stealth
// mission. Its animation's "confirmStats" event starts the count: the time bonus (the takedown
// points in the stealth form) counts up, the earned stars light, Keld comments (chases), the rank
// letter shows, the rewards go into the game state (a chase's loot and one star of notoriety; a
// stealth mission's three stars and its town's sheriff marked beaten) and the game is saved; a
// press then leaves through the loading scene, to the story's next cutscene once the fifth
// sheriff is beaten.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class controlCenter;
class GlobalSave;
class stealthCC;
class Image;
class Text;

class levelResults : public Component {
 public:
  Ref<Animator> anim;
  Ref<controlCenter> cc;
  /// The stealth form's mission controller.
  Ref<stealthCC> scc;
  /// The stealth form: index of the town's sheriff record (UL_sheriff).
  int stealthCityID = 0;
  bool stealthVersion = false;
  Ref<Text> rankLetter;
  Ref<Text> timeBonus;
  /// The counting sound.
  Ref<AudioSource> countSource;
  std::vector<Ref<Image>> stars;
  Ref<AudioSource> aSource;
  /// 0 finish chime, 1 star.
  std::vector<AudioClipPtr> aClips;
  /// 0 not yet, 1 waiting for a press, 2 pressed.
  int waitInput = 0;
  bool building = false;
  int currentTimeBonus = 0;
  int totalTimeBonus = 0;
  bool confirmedStats = false;

  void onEnable() override;
  void update() override;
  void onAnimEvent(const AnimationEvent& evt) override;

  /// clamp(round(1000 / seconds), 1, 30) x 100; a zero or negative time counts as the fastest.
  static int chaseTimeBonus(float realSessionTime);
  /// "S" "A" "B" when fast (60 s or less), "C" "D" "F" otherwise, by 3, 2, 0..1 stars; "X".
  static std::string chaseRank(int stars, float realSessionTime);
  /// "A" for 3 stars, "C" for 2, "F" for 0..1, "X" otherwise.
  static std::string stealthRank(int stars);
  /// The sheriff records add up to more than 9: every sheriff has been beaten.
  static bool allSheriffsBeaten(const GlobalSave& gs);

 private:
  Sequence results();
  bool started_ = false;
};

}  // namespace drovan
