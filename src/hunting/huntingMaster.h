#pragma once
// huntingMaster: the hub of a hunt. Keld stands at one hunting position for the whole hunt and
// turns, aims and shoots from it. The controller starts the hunt once the stand is confirmed
// (INITALL), turns the view by mouse, touch or D-pad drag, switches between the normal and the
// aiming view, decides when the player fires, resolves each shot by the aiming ray's tag into
// an impact on dirt, snow, water or an animal, spreads the scare, counts cartridges and starts
// the automatic reload, keeps the pack and flock registries the animals consult, sums the
// hunt's points and opens or closes the town-statistics panel.
//
// What the animals and birds read and call here: `dead`, `pointsAccumulated`, the hunter
// (`FirstPersonRef.arms`), `NoGuns()`, `GetPackAlpha`, `AnimalFamilies`, `bs`, `scanAllBirds()`,
// the effect slots `gunsmoke` (5 animal impact, 6 splash with its sound, 7 fall dust, 8 fall
// splash), `miscSounds`, `aSource`, the health-bar template `nimalBar` with its canvas
// `FirstPersonRef.UIBtns`, the interface `HUA` (pause, death sequence, notifications), the
// points of interest `GRI` and the region `HR`.
//
// Split by behaviour: huntingMaster.cpp (start, equipping, the per-frame step),
// huntingMasterAim.cpp (mouse, touch and D-pad turning, the zoom, fire requests),
// huntingMasterShot.cpp (firing, shot resolution, the scare, reload), huntingMasterPacks.cpp (pack
// and flock registries).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace drovan {

class Animator;
class AudioSource;
class CanvasGroup;
class DpadControl;
class GlobalSave;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
class VirtualCamera;
class animalAI;
class birdAI;
class getRegionInterests;
class huntingRegion;
class HuntingUIAdditional;
class HUNTWeaponChange;

class huntingMaster : public Component {
 public:
  /// One hunting gun (scene data, not saved).
  struct gunChosen {
    /// Matches an entry of GlobalSave::gunsOwned ("rumlow").
    std::string gunName;
    std::string displayName;
    /// "Revolver" and "Sawn-off Shotgun" pick those hold poses; anything else is a rifle.
    std::string displaySubtext;
    /// The first-person model (tagged "FPGun").
    Ref<GameObject> gunObject;
    /// Given to every renderer under gunObject (null keeps theirs).
    MaterialPtr gunMat;
    /// Muzzle point for the muzzle effect.
    Ref<GameObject> barrel;
    /// Cartridges in the gun now.
    int ammo = 6;
    /// Spare sets, one used per reload, 0..20.
    int ammoSets = 5;
    /// Slot of `gunsmoke` with this gun's muzzle effect.
    int gunsmokeID = 0;
    /// Units at which the shot has its base power.
    float range = 60.0f;
    /// Base damage.
    float power = 10.0f;
    /// 0..1; 1 sends the shot exactly along the view.
    float accuracy = 1.0f;
    Vector3 aimOffset;
    AudioClipPtr shotSound;
    /// Silhouette sprite for the on-screen gun image, and its tint (the gilded and the
    /// snow-white guns show in their finish).
    std::string gunSil;
    Color silTint = Color::white();
  };

  /// The first-person rig.
  struct FPRef {
    /// The arms' animation controller; its object is the hunter, turned to aim. States "down",
    /// "FIRE", "RELOAD", "DEFENSE"; floats "hold" (0 revolver, 1 rifle, 2 sawn-off) and "aim".
    Ref<Animator> arms;
    /// One record per first-person gun model in the scene.
    std::vector<gunChosen> guns;
    Ref<VirtualCamera> mainView, aimView;
    /// The hunting buttons' canvas group; the animals' health bars live under it.
    Ref<CanvasGroup> UIBtns;
    /// Where the aiming camera sits; placed by hold pose when a gun is equipped.
    Ref<GameObject> aimViewPos;
  };

  /// One pack of animals.
  struct familyPackSystem {
    std::string packName;
    /// The leading animal; may be empty or dead (GetPackAlpha replaces it).
    Ref<animalAI> Alpha;
    std::vector<Ref<animalAI>> allMembers;
  };

  /// The flock registry the birds fly by.
  struct birdSystem {
    std::vector<Ref<birdAI>> birds;
    /// The first live bird.
    Ref<birdAI> birdLeader;
    /// The two points the leader flies toward.
    std::array<Vector3, 2> birdTargets{};
    /// x = lowest, y = highest flight height.
    Vector2 heightLimits{40.0f, 70.0f};
    /// Radius of the circle flight targets are placed on.
    float distanceLimitations = 150.0f;
  };

  // --- references (scene data) ---
  Ref<GlobalSave> gs;
  Ref<RectTransform> cycleBtn, reloadBtn, fireBtn, scanBtn, townStatBtn, townStatBG, huntUI;
  /// The town-statistics panel is open.
  bool townview = false;
  Ref<Image> gunSillhouette;
  /// Layers the aiming ray and the shot ray test.
  LayerMask impactLayer{LayerMask::kDefaultRaycastLayers};
  /// Cartridges in the gun, and "/" + spare sets.
  Ref<Text> ammo, ammoSet;
  /// The reticle: red over a live animal, white otherwise; hidden while the town panel is open.
  Ref<Image> aimer;
  /// The aiming (zoomed) view is active.
  bool aimMode = false;
  Ref<AudioSource> aSource;
  /// 0 dry fire, 1 selector tick, 2 revolver emptied, 3 cartridge loaded, 4-6 footsteps of
  /// medium and large animals, 7-9 of small ones, 10 fall of a medium or large animal, 11 of a
  /// small one, 12 howl, 14 tutorial cue, 15 towns lost health, 16 no town lost health,
  /// 17 empty selector slot.
  std::vector<AudioClipPtr> miscSounds;
  /// The chosen gun's range and accuracy (copied every frame) and the power of the next shot.
  float gun_range = 60.0f;
  float gun_accuracy = 1.0f;
  float gun_power = 10.0f;
  /// Template name of the health bar each animal with a bar spot clones.
  std::string nimalBar;
  FPRef FirstPersonRef;
  /// Mouse turning, degrees per second per unit of mouse axis.
  float turnSpeed = 180.0f;
  /// Sensitivity from the settings.
  float turnMultiplier = 1.0f;
  /// Points of every animal killed in this hunt.
  int pointsAccumulated = 0;
  Ref<DpadControl> dpad;
  /// Every object tagged "FPGun".
  std::vector<Ref<GameObject>> allFPGuns;
  /// Effect slots: a gun's gunsmokeID its muzzle smoke; 3 dirt, 4 snow, 5 animal (and the
  /// point the struck animal flees from), 6 splash (with an audio source), 7 fall dust,
  /// 8 fall splash.
  std::vector<Ref<ParticleEffect>> gunsmoke;
  Ref<AudioSource> bulletSFX;
  Ref<getRegionInterests> GRI;
  Ref<huntingRegion> HR;
  Ref<HuntingUIAdditional> HUA;
  std::vector<familyPackSystem> AnimalFamilies;
  birdSystem bs;
  /// The weapon selector; its ChosenGun() is the gun in hand.
  Ref<HUNTWeaponChange> HWC;

  // --- state ---
  Quaternion _initialOrientation = Quaternion::identity();
  /// x = yaw, y = pitch, degrees.
  Vector2 _currentAngles;
  /// Keld has been killed by an animal.
  bool dead = false;
  /// The hunting position has been confirmed.
  bool SetLoc = false;
  bool ammoPing = false;
  /// Seconds before the next empty-gun reminder may start.
  float noAmmoNotifier = 0.0f;
  /// The aiming ray's result of the latest frame (no collider when it found nothing).
  RaycastHit hit;
  Quaternion look = Quaternion::identity();
  /// Touch positions when a two-finger gesture began.
  std::array<Vector2, 2> touchPoints{};
  bool inZoom = false;
  /// The gesture's verdict (-1 leave the aiming view, 1 enter it), applied on release.
  int zoomIn = 0;
  /// Input cooldown; falls by 0.25 a frame once the fade has played out.
  float cooldown = 0.0f;
  /// The weapon selector is open.
  bool inCycle = false;
  /// Gun record the latest reload started with (-1 before any): its load events fill it.
  int reloadGunID = -1;

  // --- hooks ---
  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;

  // --- calls ---
  /// Starts the hunt once the stand is confirmed; runs once (later calls are ignored).
  void INITALL();
  /// Equips HWC->ChosenGun().
  void setGunToCurrent();
  /// Rebuilds the pack registry from every "huntable" animal that moves in a pack.
  void SortPacks();
  /// Gives every family without an Alpha a random member as its alpha.
  void AssignPackAlpha();
  /// The live alpha of that pack (a new one is elected when it died or is gone); null when the
  /// pack has no member left.
  GameObject* GetPackAlpha(std::string_view packName);
  /// Rebuilds the flock registry from the "birdFinder" markers.
  void scanAllBirds();
  /// Every "huntable" animal but `toExclude` tests whether `testPos` lies in its awareness
  /// radius × `testSpread`.
  void sendScare(Vector3 testPos, float testSpread, GameObject* toExclude);
  /// Resolves the shot just fired.
  void testImpact();
  /// Hides every first-person gun model.
  void NoGuns();
  /// Whether the player asks to fire this frame.
  bool timeToFire();
  /// Whether the arms' current state (layer 0) has that name, or that tag.
  bool animName(std::string_view name) const;
  bool animTag(std::string_view tag) const;
  void zoomForAim(bool dpadMode);
  void PCaiming();
  void mobileAiming();
  void mobileAimingDPAD();
  /// The shared tap rule: a touch beginning inside `element`, or a left click inside it on a
  /// desktop.
  bool GetTapped(const RectTransform* element) const;

  /// The gun in hand, or null when the scene has no gun records.
  gunChosen* chosenGun() const;
  /// The gun the latest reload started with (the gun in hand before any reload).
  gunChosen* reloadingGun();
  /// The power factor of a shot at distance `d`: (2 × range − d) / range within 0.5..1.5; 1 for
  /// a range of 0 or less.
  static float powerFactor(float range, float d);
  /// Plays effect `slot` at `position` (facing `forward` when given); nothing for a missing
  /// slot. With `withSound`, its audio source plays at a pitch in [0.8, 1.2].
  void playEffect(int slot, Vector3 position, Vector3 forward = {}, bool withSound = false);
  /// Sound `slot` of miscSounds on the controller's source (nothing for a missing slot).
  void playMisc(int slot);
  /// Clip `slot` of a list, or null.
  static AudioClipPtr clipAt(const std::vector<AudioClipPtr>& list, int slot);
  /// The hunter: the arms' object (null without a rig).
  GameObject* hunter() const;

 private:
  void stepView();
  void stepTownPanel();
  void stepCameras();
  void stepCycleButton();
  void stepFiring();
  void stepReload();
  void stepCooldown();
  void stepAimRay();
  void turnArms(float fraction);
  void clampAndLook();
  Sequence tutorialCue();
  Sequence noAmmoReminder();
  Sequence openCycle();
  /// Whether the AnimalStats on `o` or above it is alive.
  bool animalAliveAt(const GameObject& o) const;
  /// Deals `dmg` to the animal of a struck collider: its own AnimalStats, or with `searchParents`
  /// the nearest one above it. The animal's object, or null when there is none.
  GameObject* damageAnimal(GameObject& struck, float dmg, bool headshot, bool searchParents);
  bool initialised_ = false;
  bool started_ = false;
  Vector2 lastMouse_;
};

}  // namespace drovan
