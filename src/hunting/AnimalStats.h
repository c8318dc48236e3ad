#pragma once
// AnimalStats: what a hunted animal is worth and how it dies. It holds the animal's name,
// health, diet, predators, rewards and sounds; takes the damage of a shot (huntingMaster's shot
// resolution), decides between a quick and a slow death, leaves its pack when it dies and pays
// its rewards into the stock inventory (GlobalSave::UL_inventory) by the rewards' names.
// Birds use it too, for health and rewards.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hunting/animalAI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class AudioSource;
class PostProcessVolume;
class GameObject;
class huntingMaster;
class HuntingUIAdditional;

class AnimalStats : public Component {
 public:
  enum class btype : std::int32_t { small = 0, average = 1, large = 2 };
  enum class FoodInterests : std::int32_t { herbivore = 0, carnivore = 1, omnivore = 2 };
  enum class rewardDataList : std::int32_t {
    bearhide = 0,
    rabbithide = 1,
    deerhide = 2,
    rabbitfoot = 3,
    beartooth = 4,
    rabbitmeat = 5,
    deermeat = 6,
    turkeymeat = 7,
    wholequail = 8,
    wholepigeon = 9,
    deerantlers = 10,
    bisonhide = 11,
    bisonmeat = 12,
    lambmeat = 13,
    wool = 14,
    froglegs = 15,
    wolfhide = 16,
    moosehide = 17,
    antlers = 18,
  };
  /// The member's name ("bearhide", ...): the name of its stock record.
  static std::string_view rewardName(rewardDataList r);
  /// The notification line of one reward of an animal called `name` ("Stock: Deer Hide").
  static std::string rewardLine(rewardDataList r, std::string_view name);

  struct AnAudio {
    AudioClipPtr bulletImpact;
    std::vector<AudioClipPtr> animalDeathCry, animalBattleCry, animalRestGrunts;
  };
  struct FamilyDynamics {
    bool moveInPack = false;
    std::string packName;
  };

  /// Display name ("Killed " + name, the health bar's label).
  std::string _name;
  /// Body size: the quick-death threshold, footsteps and falls.
  btype buildType = btype::average;
  /// Health (written _HP in the game's data); never below 0.
  float HP = 10.0f;
  /// Added to the hunt's points on a kill.
  int pointsWorth = 0;
  /// The animal's own sound source.
  Ref<AudioSource> aSource;
  Ref<animalAI> ai;
  FoodInterests _interests = FoodInterests::herbivore;
  /// Kinds of animal it flees from.
  std::vector<animalAI::predatorTypes> predators;
  /// The lines shown on a kill (built at start).
  std::vector<std::string> _huntRewards;
  /// Stock paid out on a kill, one entry per item.
  std::vector<rewardDataList> _huntRewardsData;
  Ref<HuntingUIAdditional> hua;
  bool dead = false;
  AnAudio AnimalAudio;
  FamilyDynamics Family;
  Ref<huntingMaster> hm;
  /// Where the health bar hangs; no bar when unset.
  Ref<GameObject> barSpot;
  /// A head hit that does not kill plays "HEADSHOT".
  bool headshotAnim = false;
  /// Charges and regrouping at "threatened" 0.7 instead of 1.
  bool BrainDamage = false;
  /// A quick death only while fleeing at full speed.
  bool OnlyDieFastOnRun = false;
  /// The headshot notification was shown.
  bool gotBonus = false;

  void start() override;
  void update() override;

  /// A shot's damage; `headshot` for a hit on the head collider.
  void takeDMG(float dmg, bool headshot);
  /// Whether a kill by a hit of `forceImpact` is a quick death.
  bool dieQuick(float forceImpact);
  /// Joins (or founds) the family of `Family.packName` in the controller's registry.
  void AddToPack();
  /// Pays each reward into the stock records of its name, then shows the reward lines.
  void AddRewards();
  /// Builds `_huntRewards`: "Killed " + name, then one line per reward.
  void makeRewardsList();

 private:
  huntingMaster* master();
  void playOn(const AudioClipPtr& clip, float pitch, float spatialBlend);
  /// The health bar made from the controller's template, when there is one.
  Ref<GameObject> healthBar_;
  // The scan's volume under the main camera, when to look for it again, and the weight given.
  Ref<PostProcessVolume> scanVolume_;
  float scanSearch_ = 0.0f;
  float scanWeight_ = -1.0f;

 public:
  /// The health bar made at start (null without a bar spot or a template).
  GameObject* healthBar() const { return healthBar_.get(); }
};

}  // namespace drovan
