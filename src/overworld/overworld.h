#pragma once
// overworld: the controller of the overworld scene. When the scene starts it restores progress,
// places the player by how the overworld was entered (`loc`) and starts the clocks. Each frame
// it arbitrates pausing and slow motion, keeps track of the character nearest to the player
// and runs the action menu: a selected character or place offers up to three actions and the
// chosen one is carried out, including leaving for a hunt or a stealth mission and opening a
// store. Its prompts, its per-frame step and its departures live in separate sources.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "overworld/overworldNPC.h"
#include "overworld/owCities.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class cutsceneDialogue;
class helperCutscenes;
class AudioSource;
class Camera;
class CanvasGroup;
class Collider;
class DpadControl;
class GameObject;
class GlobalSave;
class Image;
class ParticleEffect;
class PostProcessVolume;
class RectTransform;
class Text;
class Transform;
class VirtualCamera;
class overworldControl;
class owMinimap;
class owMusicTrans;
class owWeather;

/// What the action menu offers; `x` is no choice yet, or an empty slot.
enum class actions : std::int32_t {
  bribe = 0,
  bury = 1,
  buy = 2,
  destroy = 3,
  hide = 4,
  nothing = 5,
  retrieve = 6,
  rob = 7,
  sell = 8,
  x = 9,
  hunt = 10,
  confront = 11,
};
inline constexpr int kActionCount = 12;

/// How an action shows in the menu.
struct actionChoices {
  std::string DisplayName;
  /// Icon sprite ("icon:NAME").
  std::string DisplaySprite;
};

/// One town.
struct CityWaypoints {
  /// Shown on the title card and in the pause menu.
  std::string cityName;
  owCities cityID = owCities::Ines;
  /// The collider marking the town's area (tagged "owCityTrigger").
  Ref<Collider> cityTrigger;
  /// Where a fresh game places the player; where the town's wanted sign stands.
  Ref<GameObject> spawnPoint;
  Ref<GameObject> signPoint;
  /// Loot range x..y of the town's citizens.
  Vector2 wealthRange{5.0f, 20.0f};
  /// The title card's upper line.
  std::string city_subtext = "WELCOME TO THE CITY OF";
  int maxCitizenCount = 4;
  int maxLawmanCount = 1;
  /// Chance of rain in the town, percent.
  int rainProbability = 0;
  /// Lawmen of the town, filled as they start.
  std::vector<Ref<overworldNPC>> cityLawmen;
  /// Walking targets inside the town; arrival points around it.
  std::vector<Ref<GameObject>> waypoints;
  std::vector<Ref<GameObject>> outskirt_waypoints;
  /// The town's music.
  AudioClipPtr theme;
  /// A wanted sign stands in the town.
  bool hasSign = false;
};

/// The title card of a town.
struct UIrefOverworld {
  Ref<Animator> cityLabel;
  Ref<Text> cityNameLabel;
  Ref<Text> citySubtextLabel;
};

/// A choice button of the action menu.
struct ActionButton {
  Ref<RectTransform> rect;
  Ref<Image> icon;
  Ref<Text> label;
  Ref<Animator> press;
  actions actionID = actions::x;
};

struct UIrefAction {
  ActionButton choice1;
  ActionButton choice2;
  ActionButton choice3;
  Ref<Text> header;
  Ref<Text> desc;
  /// One per action value, by value.
  std::vector<actionChoices> actionLabels;
  Ref<RectTransform> chatBtn;
};

struct UIrefDialogue {
  Ref<Text> header;
  Ref<Text> desc;
  Ref<RectTransform> btnY;
  Ref<RectTransform> btnN;
  Ref<RectTransform> btnOK;
  Ref<RectTransform> moneySlider;
  Ref<CanvasGroup> mSliderCG;
};

/// The oil power.
struct oilSpecial {
  Ref<RectTransform> oilBtn;
  Ref<Image> oilBar;
  Ref<RectTransform> oilNotif;
  Ref<Text> oilNotifLabel;
  Ref<RectTransform> fullNotice;
  int oilTubes = 0;
  int oilPiece = 0;
};

/// The rest of the heads-up display the overworld drives.
struct UIrefHud {
  Ref<RectTransform> pauseBtn;
  Ref<CanvasGroup> pauseBtnCG;
  Ref<CanvasGroup> lootCG;
  Ref<Text> lootLabel;
  Ref<RectTransform> dashBtn;
  Ref<Image> speedIcon;
  Ref<Text> speedLabel;
  /// The six notoriety stars shown while riding (index 0..5).
  std::vector<Ref<Image>> notorietyStars;
  Ref<RectTransform> focalArrow;
  Ref<Text> subtitle;
  Ref<CanvasGroup> subtitleCG;
  /// The minimap's mask rectangle: a touch inside neither steers nor selects.
  Ref<RectTransform> minimapMask;
  Ref<CanvasGroup> minimapCG;
  /// "Outskirts" or the town's name, shown in the pause menu.
  Ref<Text> locationName;
  /// Closes the pause menu (until the pause menu proper replaces it).
  Ref<RectTransform> resumeBtn;
};

class overworld : public Component {
 public:
  // --- configured ---
  /// One per town, indexed by owCities value.
  std::vector<CityWaypoints> CityWP;
  Ref<overworldControl> rider;
  /// The story's helper cutscenes and progression check, and the subtitle line of the vocal
  /// lines (both optional).
  Ref<helperCutscenes> HC;
  Ref<cutsceneDialogue> cutDia;
  Ref<Animator> fader;
  /// Dialogue box, action menu and pause menu animators (shown: the object active).
  Ref<GameObject> db;
  Ref<GameObject> _action;
  Ref<GameObject> _pause;
  /// Shows the "NOTORIETY", "DEAL" and "NO DEAL" banners.
  Ref<Animator> _pauseBanner;
  Ref<VirtualCamera> vcam;
  Ref<PostProcessVolume> PPV;
  /// Keld's lines; the source sounds at its volume at creation scaled by the voice volume
  /// setting.
  Ref<AudioSource> vocalSource;
  std::vector<AudioClipPtr> vocalClips;
  /// The shared interface clips, by slot (0 select, 1 refuse, 4 cash, 11 alarm, 12 oil thrown,
  /// 13 oil collected, 14 run over, 15 stopped, 18 sign destroyed).
  std::vector<AudioClipPtr> smClips;
  Ref<AudioSource> smSource;
  /// Lines of the dialogue script (line n is the n-th piece; piece 0 is before the first "*").
  std::vector<std::string> dialogueLines;
  std::vector<Ref<ParticleEffect>> owParticles;
  Ref<GameObject> NPCHolder;
  Ref<GameObject> undertaker;
  Ref<DpadControl> dpad;
  /// The map, the music and the weather (each optional).
  Ref<owMinimap> owMM;
  Ref<owMusicTrans> OMT;
  Ref<owWeather> weather;
  UIrefOverworld UIE;
  UIrefAction UIA;
  UIrefDialogue UID;
  UIrefHud HUD;
  oilSpecial oil;

  // --- state ---
  float slomo = 1.0f;
  float pausecooldown = 0.0f;
  float actionCooler = 0.0f;
  float storeCool = 0.0f;
  float FRESHRobbery = 0.0f;
  float pursuitCount = 0.0f;
  float pursuitSoundCooldown = 0.0f;
  float snitchCooldown = 0.0f;
  bool leavingOverworld = false;
  bool midBribe = false;
  /// A story cutscene is playing (set by the cutscene controller).
  bool cutsceneRunning = false;
  /// The store overlay is open (set by the store).
  bool storeOpen = false;
  /// Minimap state: 0 hidden, 1 small, 2 or more the big map (owned by the minimap).
  int minimapState = 1;
  Ref<overworldNPC> focusedNPC;
  Ref<overworldNPC> watchThisCitizen;
  actions act = actions::x;
  int lastID = 0;
  overworldNPC::npcStyle lastStoreRemembered = overworldNPC::npcStyle::horseStableCheap;
  std::string buttonClicked;
  float rainTimeout = 0.0f;
  float snowTimeout = 0.0f;
  float nowGo = 0.0f;
  /// The camera transposer's normal follow offset, taken at start.
  Vector3 normalOffset;
  /// Seconds the subtitle has left.
  float subtitleTime = 0.0f;
  /// The scene a departure is loading ("" before one).
  std::string departingTo;

  // --- seams for the parts that hang on the hub (notoriety, stores, cutscenes, bank) ---
  std::function<void(int)> onGainNotoriety;
  std::function<void(int)> onLoseNotoriety;
  std::function<void(int, bool)> onWantedSignRandom;
  std::function<void(owCities)> onWantedSign;
  std::function<void(overworldNPC::npcStyle)> onOpenStore;
  std::function<void(int)> onStoryCutscene;
  std::function<void(overworldNPC&)> onDestroySign;
  std::function<void(overworldNPC&)> onMoneyStorage;
  /// Recounts the labors (true: with a notice when one is newly done).
  std::function<void(bool)> onRecheckLabors;
  /// Runs the pause menu each paused frame; without one, the resume button closes it.
  std::function<void()> onPauseMenu;
  /// Templates of the spawned characters ("" spawns none).
  std::string citizenTemplate = "owCitizen";
  std::string lawmanTemplate = "owLawman";

  void awake() override;
  void start() override;
  void update() override;

  // --- interfaces ---
  /// Whether riding is suspended this frame; also sets `slomo`, the D-pad's hiding and the
  /// minimap state.
  bool TimesToPause();
  /// Opacity of the pause button and of the loot display.
  void DPNDT(float PauseBtnAlpha, float LootAlpha);
  /// Acts on a selected character or place (the chat button, a tap or a click).
  void clickedNPC(overworldNPC& npc);
  /// Fills and shows the action menu.
  void ActionReady(const std::string& header, const std::string& desc, actions choice1,
                   actions choice2, actions choice3);
  /// The dialogue box with an OK button only, or with Y and N.
  void dialogueSet(const std::string& Header, const std::string& warning);
  void dialogueSet(const std::string& Header, const std::string& warning, bool choice);
  /// The town title card.
  void showCity(const std::string& cityName, const std::string& subtext);
  /// Plays a shared interface clip by slot; out of range logs a warning.
  void SoundFromSM(int id);
  /// Plays vocal line `id` unless one is still playing, with its subtitle.
  void SoundFromVocal(int id);
  /// Plays the next vocal line of begin..end.
  void SoundFromVocal(int idRangeBegin, int idRangeEnd);
  /// Moves overworld particle effect `id` to `pos` and plays it.
  void playParticles(Vector3 pos, int id);
  /// The effects of any robbery.
  void universalRobbingProperties(overworldNPC& uniNPC, int notorietyBoost);
  /// Leaves for a town's stealth mission; a town without one refuses (clip 1, warning).
  void GoToStealth(owCities disTheOne);
  void gainNotoriety(int amount);
  void loseNotoriety(int amount);
  void createdWantedSignRandom(int count, bool onlyWithoutNotice);
  /// A wanted sign in town `c` (with its notice), unless it has one.
  void createWantedSign(owCities c);
  /// The rider's breed becomes the equipped horse's.
  void setProperHorse();
  /// Offers the last shop's prompt again (the store hands the player back to it).
  void reopenShop();
  /// Puts the player where `loc` says (the arrival).
  void startingSpawn();
  /// The action menu is shown.
  bool actionMenuShown() const;
  bool dialogueShown() const;
  bool pauseShown() const;
  /// The town of a CityWP index; nullptr when out of range.
  CityWaypoints* city(int index);
  /// The town whose trigger is `trigger`; nullptr for none.
  CityWaypoints* cityOfTrigger(const Collider& trigger);
  /// The location name the pause menu shows ("Outskirts" or a town's name).
  void setLocationName(const std::string& name);
  std::string locationName;
  /// Flashes the speed icon (dash toggled).
  void flashSpeedIcon();
  /// The dialogue line of a vocal id (-1 for none).
  static int dialogueLineForVocal(int id);

 private:
  friend class overworldControl;
  void updateOil(float unscaledDt);
  void updateFocus();
  void updateActionInput();
  void updateHudLabels();
  void hideMenu();
  void openPrompt(const std::string& header, const std::string& desc, actions a, actions b,
                  actions c);
  void placeRider(Vector3 pos);
  void spawnNPCS();
  void testBribe(overworldNPC& citizen);
  float flash_ = 0.0f;
  bool pursuitWas_ = false;
  /// The vocal source's volume at creation.
  float initVocalVol_ = 1.0f;
  void syncMapState(bool fromMap);
  bool pauseCase();
  void stopWeather();
  void throwOil();
  Sequence RobCitizenPrompt(Ref<overworldNPC> npc);
  Sequence RobWealthPrompt(Ref<overworldNPC> npc);
  Sequence HideInSpot(Ref<overworldNPC> npc);
  Sequence HuntingZone(Ref<overworldNPC> npc);
  Sequence SheriffZone(Ref<overworldNPC> npc);
  Sequence StablePrompt(overworldNPC::npcStyle storeType);
  Sequence showCitySeq(std::string cityName, std::string subtext);
  Sequence leaveTo(std::string scene);
  void determineScriptDisplay(int id);

  GlobalSave* gs() const;
};

}  // namespace drovan
