#pragma once
// GameControlAction: Keld's controls in a chase. It reads the controls of the chosen style
// (mouse and keys on a desktop, screen swipes or a D-pad on a phone), steers the horse through
// its "Turn" parameter, jumps, plays the held item, applies pickups, swerves round walls with
// the steering assist, and decides when Keld trips, crashes, falls or is caught, reporting it
// to the level's controlCenter. It sits on Keld's horse beside VeskRider.

#include <string>
#include <vector>

#include "input/TouchRules.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class AudioSource;
class cardDeck;
class cardDetails;
class Collider;
class controlCenter;
class DpadControl;
class GameObject;
class Image;
class ParticleEffect;
class RectTransform;
class RunPathPoints;
class VeskRider;

/// Kinds of pickup (the level's coins, loot bags and deck pickups).
enum class pickupType { coin = 0, loot = 1, deckDraw2 = 2, deckDraw3 = 3, deckDraw4 = 4, none = 5 };

class GameControlAction : public Component {
 public:
  struct RiderEffects {
    /// Hand anchor of thrown items.
    Ref<GameObject> bottleThrower;
    /// Dust by ground kind (2 water) and skids by ground kind.
    std::vector<Ref<ParticleEffect>> debris, crashSkid;
    Ref<ParticleEffect> activateBurst;
    /// Current ground-kind index.
    int set = 0;
  };
  struct RiderAudio {
    Ref<AudioSource> gallopSFX, vocalSFX, grind;
  };
  /// Effects of the enhancements: invincibility, magnet, and the cash burst of loot.
  struct Enhancements {
    Ref<ParticleEffect> ps_invincible, ps_magnet, ps_cash;
  };

  Ref<VeskRider> rider_keld;
  Ref<controlCenter> cc;
  /// Up-swipe length of a jump, pixels.
  float swipeDistance = 46.0f;
  RiderEffects _RiderEffects;
  RiderAudio _RiderAudio;
  Enhancements enhance;
  /// The level's card deck (none: deck pickups hand out throwables instead).
  Ref<cardDeck> cd;
  float initVoiceVol = 1.0f;
  /// Horse animation speed.
  float anim_SpeedMultiplier = 1.0f;
  /// Card button and main (jump) button.
  Ref<RectTransform> cardBtn, jumpBtn;
  Ref<DpadControl> dpad;
  /// Main button faces: 0 jump, 1 shoot.
  Ref<Image> btnIMG0, btnIMG1;
  Ref<RunPathPoints> rpp;
  bool acknowledgeHeight = false;
  /// Seconds left of invincibility, magnet and the shot lock.
  float invinceCooldown = 0.0f, magnetCooldown = 0.0f, shootCooldown = 0.0f;
  bool readyToShoot = false;
  float tempTurn = 0.0f;
  /// The run-in path is being followed.
  bool preRunning = false;
  int stepInPreRun = 0;
  float fallDMG = 0.0f;
  int initEnvironmentSet = 0;
  float avoidanceWidth = 8.0f;
  float maxNormalToAvoid = 0.75f;
  float avoidanceLength = 45.0f;
  /// Assist yaw rate, degrees per second.
  float swerveSteering = 0.0f;
  SwipeState swipe;
  bool pingPong = false;
  /// Seconds left of the boundary sparks.
  float bord = 0.0f;
  /// Throwables handed out by deck pickups while the level has no card deck, as template slots
  /// of the controller (3 molotov, 4 oil, 6 bear trap); the last one plays next.
  std::vector<int> heldItems;
  /// The item in Keld's hand, waiting for the "Toss" event.
  Ref<GameObject> itemInHand;

  void start() override;
  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;
  void onAnimEvent(const AnimationEvent& evt) override;

  /// A pickup of kind `pt` was taken.
  void CollectibleEnhance(pickupType pt);
  /// An explosion reached Keld.
  void Explode(std::string_view triggerType);
  /// Makes template `n` of the controller's list in Keld's hand; it leaves at "Toss".
  void throwItem(int n);
  /// Plays the deck's current card when it is playable, else the next held item; false when
  /// nothing was played.
  bool playHeldItem();
  /// Applies a card; false when it had no effect and stays in the hand.
  bool useCard(cardDetails& TheCard);
  /// The sharpshooter's turn toward `target`: halfway, at most kMaxAimTurn degrees.
  void turnToAim(Vector3 target);
  static constexpr float kMaxAimTurn = 30.0f;
  /// Sound `soundID`, the current card "USED", the burst effect.
  void activateEnhancement(int soundID);
  /// Turns toward `pos` (at Keld's height) by `weight` of the way.
  void QuickFace(Vector3 pos, float weight = 1.0f);
  /// False while the camera director has more than 1.1 s of a blend left.
  bool canControl() const;
  /// Whether the main button is alone on screen (no card to play).
  bool mainButtonOnly();
  /// The in-hand item's toss (the "Toss" event).
  void tossHeld();
  /// Seconds the held hide flag of the shadow says Keld is in water.
  bool inWater() const { return inWater_; }

 private:
  void followRunPath();
  void steeringAssist();
  void desktopControls();
  void screenControls();
  void dpadControls();
  void layoutButtons();
  void enhancementEffects();
  /// A tap on the card deck's tap zone.
  bool tappedCardZone();
  void enemyContact(Collider& zone);
  void crash(Vector3 contact, GameObject* other);
  void playVoice(int slot);
  void stopSkids();
  void playSkid();
  void setTurn(float target, float smoothing, float dt);
  float turn() const;

  bool inWater_ = false;
};

}  // namespace drovan
