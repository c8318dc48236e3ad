#pragma once
// AccessoriesDynamics: the outfit screen. Tab "A" lets the player try Keld's outfits on a model
// and buy them for loot (the first is his own and free); tab "B" sells further worlds. Confirm
// puts the chosen outfit on for good when it is his (else the starting one stays as it was),
// saves and goes back to the title screen.
//
// What was bought is kept per outfit and per world in the game state (GlobalSave::outfitsOwned,
// saved with the worn outfit), so a bought outfit is never charged again, the price tag and lock
// follow the outfit shown, a world is sold once, and both survive a restart. The screen's taps
// wait out its cooldown (falling 0.25 a frame) and ignore hidden elements; confirm takes one
// tap and holds every button until the title is up.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/media/AudioClip.h"
#include "state/SaveRecords.h"

namespace drovan {

class Animator;
class AudioSource;
class GlobalSave;
class ParticleEffect;
class RectTransform;
class Text;
class outfitChanging;

class AccessoriesDynamics : public Component {
 public:
  /// The tab shown: outfits (animation state "A") or worlds ("B").
  enum class ReadySet : std::int32_t { disguise = 0, game = 1 };

  struct SelectElements {
    /// The tab animator (states "A" and "B").
    Ref<Animator> anim;
    /// One button per outfit, by outfit index.
    std::vector<Ref<RectTransform>> skinElement;
    /// One button per world offer, each carrying a gameWorldTab.
    std::vector<Ref<RectTransform>> mapElement;
    Ref<RectTransform> btnA;
    Ref<RectTransform> btnB;
    Ref<RectTransform> buySkinBtn;
    /// The price tag and the lock over an outfit not yet bought.
    Ref<GameObject> lootLabel;
    Ref<GameObject> locked;
    /// Per outfit, by index: a mark shown on its button once it is Keld's (may be empty).
    std::vector<Ref<GameObject>> ownedMarks;
    /// The colours of the outfit buttons: the one shown on the model, and the others.
    Color chosenColor{0.64f, 0.29f, 0.16f, 1.0f};
    Color restColor{0.36f, 0.22f, 0.13f, 1.0f};
  };

  /// Sound slots of sClips.
  static constexpr int kSoundConfirm = 0;
  static constexpr int kSoundSelect = 1;
  static constexpr int kSoundBought = 2;
  static constexpr int kSoundRefused = 3;
  /// Loot an outfit costs.
  static constexpr int kOutfitPrice = 250;
  /// Cooldowns set by the tab buttons and by a purchase or refusal.
  static constexpr float kTabCooldown = 5.0f;
  static constexpr float kBuyCooldown = 4.0f;
  /// The fade out's speed, and the seconds from its start to the title.
  static constexpr float kFadeSpeed = 1.6f;
  static constexpr float kLeaveSeconds = 1.2f;
  /// Seconds the starting outfit shows when confirm refuses an outfit not bought.
  static constexpr float kRefusedSeconds = 1.0f;

  /// The bonus line's lead-in ("BONUS: "), in `language`.
  static std::string_view bonusPrefix(Lang language);

  Ref<GlobalSave> GS;
  Ref<Animator> fader;
  Ref<AudioSource> sfx;
  /// 0 confirm, 1 select, 2 bought, 3 refused.
  std::vector<AudioClipPtr> sClips;
  Ref<RectTransform> btn_confirm;
  /// The outfit shown.
  int outfitChosen = 0;
  Ref<Text> OutfitName;
  Ref<Text> OutfitBonus;
  Ref<Text> OutfitDetails;
  ReadySet RS = ReadySet::disguise;
  SelectElements elements_select;
  Ref<Text> lootVisual;
  Ref<ParticleEffect> boughtParticles;
  /// The detail box's hidden and shown anchored positions.
  std::array<Vector2, 2> detailsPos{};
  Ref<RectTransform> detailBox;
  bool detailToggle = false;
  /// Input cooldown: no tap counts while above 0; falls 0.25 a frame.
  float cooldown = 0.0f;
  Ref<outfitChanging> OC;

  /// Loads the game data, shows the worn outfit, takes the sound source and marks the worlds
  /// already bought.
  void start() override;
  void update() override;

  /// Puts the chosen outfit on the model (`checkForLocked`: the price tag and lock follow it).
  void passValue(int checkForLocked);
  /// Buys the outfit shown (the buy button).
  void buyOutfit();
  /// Buys world offer `index` of mapElement (a tap on it).
  void buyWorld(int index);
  /// Confirm: the leaving sequence starts once; later calls do nothing.
  void confirm();
  /// The leaving sequence has started.
  bool leaving() const { return leaving_; }

 private:
  bool tapped(const Ref<RectTransform>& element) const;
  void playSound(int slot);
  void showTab(ReadySet tab, const char* state);
  /// The tag and lock show while the outfit shown is not Keld's; its button is lit.
  void showLock();
  Lang language() const;
  Sequence leave();

  bool leaving_ = false;
};

}  // namespace drovan
