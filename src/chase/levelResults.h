#pragma once
// levelResults: the results panel of a won chase. Its animation's "confirmStats" event starts
// the count: the time bonus counts up, the earned stars light, Keld comments, the rank letter
// shows, the level's loot is paid into the game state, notoriety rises and the game is saved;
// a press then leaves through the loading scene.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class controlCenter;
class Image;
class Text;

class levelResults : public Component {
 public:
  Ref<Animator> anim;
  Ref<controlCenter> cc;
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

 private:
  Sequence results();
  bool started_ = false;
};

}  // namespace drovan
