#pragma once
// owMinimap: the overworld's map. A map camera looks down on Keld and draws into a texture that
// the interface shows: docked, a small top-down view in the lower-left corner that follows him,
// with the lawmen as blips; dragged out to the left, the big map, a fixed view over the whole
// country with landmark icons (filtered by category) on which a tap sets a waypoint. A set
// waypoint shows in the riding view as a marker with the distance (an edge arrow when off
// screen) and is removed when Keld rides within 4 units of it. The map also carries the speed
// indicator that flashes when the dash is toggled.
//
// States ("set", mirrored into the animator's integer of that name): 0 hidden, 1 docked, 2 big
// map. The hub sets 0 while paused and 1 afterwards.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

namespace drovan {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class overworld;
class overworldNPC;
class GlobalSave;

class owMinimap : public Component {
 public:
  /// Landmark filters, by opshunSet.
  enum class opshuns {
    AllLandmarks = 0,
    missions,
    Robbable,
    Hide,
    Hunt,
    wanted,
    sellStock,
    sellHorse,
    sellGun,
    buyhorse,
    buygun,
  };
  static constexpr int kFilterCount = 11;
  /// The filter's label ("All Landmarks", "SHERIFF", ...).
  static std::string_view filterLabel(int opshunSet);
  /// The icon name a filter shows ("" for all).
  static std::string_view filterIcon(int opshunSet);

  /// A place to mark on the big map: world point, icon template id 0..6, icon name ("mp_rob").
  struct Landmark {
    Vector3 position;
    int id = 0;
    std::string name;
  };
  /// The icon (template id and name) of an overworld character's style ("gunSales", "wealth",
  /// ...; "stable" for the four stables, "finalMission" for the final mission's trigger);
  /// {-1, ""} for a style without one.
  static Landmark landmarkForStyle(std::string_view style, Vector3 position);

  // --- state ---
  Ref<Animator> anim;
  int set = 1;
  bool mapActive = false;
  bool mapDocked = true;

  // --- map camera ---
  Ref<Camera> mapCam;
  /// Orthographic half-height when docked, world units.
  float minimapDist = 49.25f;
  /// Docked camera offset from the rider (608 is added to y).
  Vector3 playerOffset{0.0f, 0.0f, 0.0f};
  /// World x under the docked player icon.
  float mapCamScreenX = 0.0f;
  /// The big map's fixed pose and lens, fitted to the overworld's terrain by the scene.
  Vector3 bigMapPosition{-132.3f, 263.3f, -351.8f};
  Vector3 bigMapEuler{48.8f, 22.9f, 18.6f};
  float bigMapFov = 60.0f;
  /// Screen rectangles (fractions) of the docked and big map images.
  Rect dockedRect{0.01f, 0.02f, 0.24f, 0.30f};
  Rect bigRect{-0.06f, 0.08f, 1.07f, 0.79f};
  /// The texture the map camera draws into (the map images show it).
  std::string mapTexture = "ow_map";
  /// The big map's view is fixed: its picture is drawn when it opens and then once every this
  /// many frames (the docked map is drawn every frame, the hidden one never).
  int bigMapRefreshFrames = 30;

  // --- the rider and the icons ---
  Ref<GameObject> rider;
  /// Player icons on the big and the docked map, turned with the rider.
  Ref<RectTransform> player;
  Ref<RectTransform> playerMini;
  /// Lawman blip template ("" builds a plain red dot) and where the lawmen are.
  std::string lawBlip;
  std::function<std::vector<Vector3>()> lawmen;
  /// A pursuing lawman's own blip, drawn over his patrol blip ("" builds a larger badge that
  /// pulses) and where the pursuers are.
  std::string pursuitBlip;
  std::function<std::vector<Vector3>()> pursuers;

  // --- images ---
  /// The docked map's mask (touches inside it do not steer), the draggable docked map inside
  /// it, and the docked map image.
  Ref<RectTransform> maskRect;
  Ref<RectTransform> fakeMapRect;
  Ref<RectTransform> miniMAP;
  /// The big map image (takes the taps that set a waypoint where its alpha is 0.2 or more).
  Ref<RectTransform> bigMap;
  /// The canvas of the map, drawn at openSortOrder (above the rest of the interface) while the
  /// big map is open and at 0 otherwise.
  Ref<Canvas> mapCanvas;
  int openSortOrder = 9;
  bool startedMapTouch = false;
  Vector2 startPos;

  // --- waypoint ---
  /// Physics layers a waypoint ray may hit.
  uint32_t groundLayers = ~0u;
  Vector3 worldWaypoint;
  bool wayPointSet = false;
  bool waypointMarked = false;
  /// The waypoint's big-map icon and the tip beside the label.
  Ref<RectTransform> waypoint;
  Ref<Text> waypointTip;
  /// The riding-view marker, its distance text, the part that never turns, its sprites ([0] on
  /// screen, [1] edge arrow) and the clamps of its anchored position (± canvas units).
  Ref<RectTransform> wpMarker;
  Ref<Text> wpDist;
  Ref<RectTransform> wpDontRotate;
  std::vector<std::string> wpSprites{"icon:position-marker", "icon:plain-arrow"};
  float XLimit = 600.0f;
  float YLimit = 320.0f;
  float tAngle = 0.0f;

  // --- landmarks ---
  /// Icon template names by id 0..6 ("" builds a plain icon named after its sprite).
  std::vector<std::string> landmarkTemplates;
  Ref<RectTransform> mapParent;
  /// Where the landmarks are (the hub lists its characters, stables and triggers).
  std::function<std::vector<Landmark>()> landmarks;
  float untilLoad = 0.0f;
  int oldLMSet = 0;
  float cool = 0.0f;

  struct bigMRef {
    Ref<Text> showTex;
    Ref<Text> waypointTex;
    Ref<Image> waypointBG;
    Ref<RectTransform> arrow_R;
    Ref<RectTransform> arrow_L;
    Ref<RectTransform> backBtn;
    int opshunSet = 0;
    Ref<GameObject> landmarkOp;
    AudioClipPtr arrowSound;
    AudioClipPtr backSound;
    AudioClipPtr intoMapSound;
    AudioClipPtr waypointSound;
  };
  bigMRef BMRef;

  struct dashRef {
    Ref<Image> currentIcon;
    /// [0] slow, [1] fast.
    std::vector<std::string> alts{"icon:horse-head", "icon:sprint"};
    Ref<Text> speedShown;
    Ref<Image> radialBar;
  };
  dashRef _dashRef;

  /// Plays the map's sounds.
  Ref<AudioSource> sfx;
  /// True while the marker must hide: a menu, a bribe, a cutscene, the dialogue box, a store,
  /// leaving, or the rider hiding. Without one set, the hub answers.
  std::function<bool()> markerBlocked;
  /// The hub (found at start): "set" follows its minimapState (it hides the map while paused);
  /// unless set otherwise, the rider is its rider and the lawmen and landmarks are its
  /// characters and places.
  Ref<overworld> ow;

  void start() override;
  void update() override;

  /// Speed indicator flash (the dash was toggled).
  void flashForDash();
  /// The speed icon and text for the slow (false) or quick (true) gait.
  void showSpeed(bool fast);
  /// A tap or click on the map at a screen point: sets the waypoint while the big map is open.
  void OnPointerClick(Vector2 screenPoint);
  bool MARKERVISIBLE() const;
  GameObject* spawnInMapWorld(Vector3 worldPos, int id, std::string_view rename);
  Sequence FindAllWorldPieces();
  void ShowSpecificMapPieces();
  /// Destroys every object tagged "map piece".
  void DeleteExtraMapPieces();
  /// The docked map drag (opens the big map past -77).
  void UnDockMap();
  /// Sets the waypoint where the map ray through a screen point meets the ground.
  void Gotteem(Vector2 screenPoint);
  void removeWaypoint();

  /// Where a world point shows on a map image (screen pixels; mirrored when behind the camera).
  Vector2 mapToScreen(Vector3 world, const RectTransform& image) const;
  /// The map image's alpha at a screen point (0 outside it).
  float mapAlphaAt(Vector2 screenPoint) const;
  /// Places the map camera for the current state (docked or big).
  void placeMapCamera();
  /// The lawman blips placed on the docked map this frame.
  const std::vector<Ref<GameObject>>& blips() const { return blips_; }
  /// The pursuers' blips (shown only while a lawman pursues).
  const std::vector<Ref<GameObject>>& pursuitBlips() const { return pursuitBlips_; }
  /// The landmark icons placed on the big map (shown or filtered out).
  const std::vector<Ref<GameObject>>& pieces() const { return pieces_; }

 private:
  void setState(int s);
  void wireToHub();
  void showDockedFrame(bool shown);
  bool hubBlocksMarker() const;
  std::vector<Landmark> hubLandmarks() const;
  std::vector<Vector3> hubLawmen();
  void bigMapFrame();
  void ridingMarkerFrame();
  void placeBlips();
  void placeBlipPool(std::vector<Ref<GameObject>>& pool, const std::vector<Vector3>& at,
                     bool pursuit);
  GameObject* makeBlip(bool pursuit, Transform& parent);
  std::vector<Vector3> hubPursuers();
  bool tapped(const Ref<RectTransform>& element) const;
  void playSound(const AudioClipPtr& clip);
  Vector2 pointer() const;
  Sequence dashFlash();
  Sequence placeLandmarksLater();

  GlobalSave* gs_ = nullptr;
  bool dragging_ = false;
  int framesOpen_ = 0;
  std::vector<Ref<overworldNPC>> lawmenCache_;
  int lawmenAge_ = 0;
  bool waypointShown_ = false;
  Vector2 lastPointer_;
  std::vector<Ref<GameObject>> blips_;
  std::vector<Ref<GameObject>> pursuitBlips_;
  std::vector<Ref<GameObject>> pieces_;
};

}  // namespace drovan
