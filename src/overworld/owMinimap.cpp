/*
 * Runs the hub's map in three states held in `set`: 0 hidden, 1 docked in a corner and following
 * the rider, 2 the big map. One camera serves both views, and update() places it, handles the
 * change between them, and then draws the player, blips and waypoint through mapToScreen, so the
 * camera has to be placed first. Dragging the docked map far enough opens the big one, whose
 * landmark icons are spawned a second later and destroyed on closing. A press on the big map casts
 * a ray to the ground to set a waypoint, and a marker then guides the rider until he arrives.
 * Lawmen, landmarks and blocking conditions come through replaceable callbacks, which default to
 * the hub.
 */
#include "overworld/owMinimap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "input/TouchRules.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycast.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// `icon` is matched against the names of the spawned pieces, so it must equal a name from
// landmarkForStyle. An empty one matches them all.
struct Filter {
  const char* label;
  const char* icon;
};
// `opshunSet` indexes this list, and the arrows step through it in this order. The show-all row
// has to stay first, because opening the map resets the filter to 0.
constexpr std::array<Filter, owMinimap::kFilterCount> kFilters{{
    {"All Landmarks", ""},
    {"SHERIFF", "mp_sher"},
    {"Places to Rob", "mp_rob"},
    {"Places to Hide", "mp_hide"},
    {"Places to Hunt", "mp_hunt"},
    {"Wanted Signs", "mp_want"},
    {"Stock/Goods Trading", "mp_sSell"},
    {"Horse Sales", "mp_hSell"},
    {"Gun Sales", "mp_gSell"},
    {"HORSE SHOPS", "mp_hShop"},
    {"GUN SHOPS", "mp_gShop"},
}};

// What each landmark icon looks like when the scene gives no template for it.
std::string_view iconSprite(std::string_view name) {
  if (name == "mp_sher") return "icon:law-star";
  if (name == "mp_rob") return "icon:money-stack";
  if (name == "mp_hide") return "icon:hidden";
  if (name == "mp_hunt") return "icon:stag-head";
  if (name == "mp_want") return "icon:wanted-reward";
  if (name == "mp_sSell") return "icon:swap-bag";
  if (name == "mp_hSell") return "icon:horseshoe";
  if (name == "mp_gSell") return "icon:revolver";
  if (name == "mp_hShop") return "icon:barn";
  if (name == "mp_gShop") return "icon:pistol-gun";
  // A name without a picture of its own still gets a visible pin.
  return "icon:position-marker";
}

// How far left the docked map must be dragged, in canvas units, before the big map opens.
constexpr float kOpenDrag = -77.0f;
// The distance in world units at which a waypoint counts as reached and is removed.
constexpr float kArrival = 4.0f;

}  // namespace

// Out-of-range numbers are clamped: -1 gives the first row, and a number past the end gives the
// last.
std::string_view owMinimap::filterLabel(int opshunSet) {
  return kFilters[static_cast<size_t>(Mathf::clamp(opshunSet, 0, kFilterCount - 1))].label;
}

std::string_view owMinimap::filterIcon(int opshunSet) {
  return kFilters[static_cast<size_t>(Mathf::clamp(opshunSet, 0, kFilterCount - 1))].icon;
}

// `id` picks the template to spawn, and `name` is what the filters match. The trading kinds and
// the gun shop share id 3 but differ in name, so they can still be filtered apart. An unknown
// style gets id -1, which FindAllWorldPieces skips.
owMinimap::Landmark owMinimap::landmarkForStyle(std::string_view style, Vector3 position) {
  struct Row {
    const char* style;
    int id;
    const char* name;
  };
  static constexpr std::array<Row, 11> kRows{{
      {"finalMission", 2, "mp_sher"},
      {"gunSales", 3, "mp_gSell"},
      {"gunShop", 3, "mp_gShop"},
      {"horseSales", 3, "mp_hSell"},
      {"market", 3, "mp_sSell"},
      {"Hidezone", 0, "mp_hide"},
      {"huntingZone", 1, "mp_hunt"},
      {"sheriff", 2, "mp_sher"},
      {"stable", 4, "mp_hShop"},
      {"wantedSign", 5, "mp_want"},
      {"wealth", 6, "mp_rob"},
  }};
  for (const Row& r : kRows)
    if (style == r.style) return {position, r.id, r.name};
  return {position, -1, ""};
}

void owMinimap::start() {
  // Set first, because placeMapCamera below chooses the docked or the big view by it.
  set = 1;
  wireToHub();
  // Only the opaque parts of the big map take taps.
  if (bigMap)
    if (auto* img = bigMap->getComponent<Image>()) img->alphaHitTestMinimumThreshold = 0.2f;
  // The big map only takes taps where its image is at least this opaque.
  if (!sfx) sfx = getComponent<AudioSource>();
  if (mapCam) {
    mapCam->targetTexture = mapTexture;
    mapCam->farClipPlane = std::max(mapCam->farClipPlane, 2000.0f);
  }
  placeMapCamera();
}

// Keeps three copies of the state equal: `set`, the animator's and the hub's. Without the write to
// the hub, the next update() would see a difference and put the old state back.
void owMinimap::setState(int s) {
  set = s;
  if (anim) anim->setInteger("set", s);
  if (overworld* hub = ow.get()) hub->minimapState = s;
}

void owMinimap::showDockedFrame(bool shown) {
  if (!maskRect) return;
  // The frame around the mask (or the mask itself) goes with the docked map.
  RectTransform* frame = maskRect->parentRectTransform();
  GameObject& o = frame ? frame->gameObject() : maskRect->gameObject();
  if (o.activeSelf() != shown) o.setActive(shown);
}

void owMinimap::wireToHub() {
  gs_ = GlobalSave::GSinstance(engine());
  if (!ow) ow = engine().findObjectOfType<overworld>();
  overworld* hub = ow.get();
  if (!hub) return;
  // Here and below only what is still unset gets filled in, so a rider or callback assigned
  // beforehand is kept.
  if (!rider && hub->rider) rider = &hub->rider->gameObject();
  if (!markerBlocked) markerBlocked = [this] { return hubBlocksMarker(); };
  if (!landmarks) landmarks = [this] { return hubLandmarks(); };
  if (!lawmen) lawmen = [this] { return hubLawmen(); };
  if (!pursuers) pursuers = [this] { return hubPursuers(); };
  // The heads-up display keeps a frame for the docked map: the map takes its place (the
  // frame's own backdrop steps aside) and its mask becomes the one touches are tested against,
  // so touches on the docked map neither steer nor select.
  RectTransform* frame = hub->HUD.minimapMask.get();
  if (frame && frame != maskRect.get() && maskRect) {
    // The frame's corners become fractions of the screen: one from 200 to 500 pixels on a
    // 1000-pixel screen gives x 0.2 and width 0.3. placeMapCamera sizes its picture from the same
    // rectangle.
    auto c = frame->getWorldCorners();
    const float sw = static_cast<float>(std::max(1, input().screenWidth()));
    const float sh = static_cast<float>(std::max(1, input().screenHeight()));
    dockedRect = Rect{c[0].x / sw, c[0].y / sh, (c[2].x - c[0].x) / sw, (c[2].y - c[0].y) / sh};
    RectTransform* placed =
        maskRect->parentRectTransform() ? maskRect->parentRectTransform() : maskRect.get();
    placed->anchorMin = {dockedRect.x, dockedRect.y};
    placed->anchorMax = {dockedRect.x + dockedRect.width, dockedRect.y + dockedRect.height};
    if (auto* img = frame->getComponent<Image>()) img->setEnabled(false);
    // The open map has to draw above the heads-up display, so its sort order is raised to at least
    // one more.
    if (Canvas* hud = frame->canvas()) openSortOrder = std::max(openSortOrder, hud->sortOrder + 1);
  }
  if (maskRect) hub->HUD.minimapMask = maskRect;
  // The heads-up display shows the speed itself: the flash rings its icon instead.
  if (Image* hubIcon = hub->HUD.speedIcon.get(); hubIcon && _dashRef.radialBar) {
    RectTransform* ring = _dashRef.radialBar->getComponent<RectTransform>();
    // Read before setParent, after which the parent would be the speed icon and the old group
    // could no longer be found.
    Transform* group = ring ? ring->transform().parent() : nullptr;
    if (ring) {
      ring->transform().setParent(&hubIcon->transform(), false);
      ring->anchorMin = ring->anchorMax = {0.5f, 0.5f};
      ring->anchoredPosition = {0, 0};
      ring->sizeDelta = {56, 56};
    }
    // The group the ring came from is hidden, unless the ring was already sitting on the icon.
    if (group && group != &hubIcon->transform()) group->gameObject().setActive(false);
  }
}

bool owMinimap::hubBlocksMarker() const {
  const overworld* hub = ow.get();
  if (!hub) return false;
  const bool hiding = hub->rider && hub->rider->animTag(owanim::tagHiding);
  return hub->pauseShown() || hub->actionMenuShown() || hub->midBribe || hub->cutsceneRunning ||
         hub->dialogueShown() || hub->storeOpen || hub->leavingOverworld || hiding;
}

// Collects the characters that get an icon. The four stable styles become one "stable"; styles
// without a case, such as citizens, lawmen and banks, are skipped.
std::vector<owMinimap::Landmark> owMinimap::hubLandmarks() const {
  using S = overworldNPC::npcStyle;
  std::vector<Landmark> out;
  for (overworldNPC* npc : engine().findObjectsOfType<overworldNPC>()) {
    std::string_view style;
    switch (npc->NPCstyle) {
      case S::gunSales:
        style = "gunSales";
        break;
      case S::gunShop:
        style = "gunShop";
        break;
      case S::horseSales:
        style = "horseSales";
        break;
      case S::market:
        style = "market";
        break;
      case S::Hidezone:
        style = "Hidezone";
        break;
      case S::huntingZone:
        style = "huntingZone";
        break;
      case S::sheriff:
        style = "sheriff";
        break;
      case S::horseStableCheap:
      case S::horseStableFair:
      case S::horseStableRare:
      case S::horseStableFarm:
        style = "stable";
        break;
      case S::wantedSign:
        style = "wantedSign";
        break;
      case S::wealth:
        style = "wealth";
        break;
      default:
        continue;
    }
    out.push_back(landmarkForStyle(style, npc->transform().position()));
  }
  // The final mission's trigger, while it is active.
  if (GameObject* gate = engine().findWithTag(owtags::enemyTrigger))
    out.push_back(landmarkForStyle("finalMission", gate->transform().position()));
  return out;
}

std::vector<Vector3> owMinimap::hubLawmen() {
  // Looking the lawmen up walks the whole scene: done every two seconds, their places every
  // frame.
  if (lawmenAge_ <= 0) {
    lawmenCache_.clear();
    // Inactive lawmen may be in the list too; whether one is active is asked anew on every call
    // below.
    for (overworldNPC* npc : engine().findObjectsOfType<overworldNPC>())
      if (npc->NPCstyle == overworldNPC::npcStyle::law) lawmenCache_.emplace_back(npc);
    // Counted in calls, one per frame while the map is docked: 120 calls are two seconds at 60
    // frames a second.
    lawmenAge_ = 120;
  }
  --lawmenAge_;
  std::vector<Vector3> out;
  out.reserve(lawmenCache_.size());
  for (const Ref<overworldNPC>& npc : lawmenCache_)
    if (npc && npc->gameObject().activeInHierarchy()) out.push_back(npc->transform().position());
  return out;
}

std::vector<Vector3> owMinimap::hubPursuers() {
  // The lawmen list is refreshed by hubLawmen, called just before.
  std::vector<Vector3> out;
  // `inPursuit` is read live, so a listed lawman shows up as a pursuer at once although the list
  // itself may be 120 calls old.
  for (const Ref<overworldNPC>& npc : lawmenCache_)
    if (npc && npc->inPursuit && npc->gameObject().activeInHierarchy())
      out.push_back(npc->transform().position());
  return out;
}

bool owMinimap::tapped(const Ref<RectTransform>& element) const {
  return element && element->gameObject().activeInHierarchy() && GetTapped(input(), *element);
}

void owMinimap::playSound(const AudioClipPtr& clip) {
  if (sfx && clip) sfx->playOneShot(clip);
}

Vector2 owMinimap::pointer() const {
  const Input& in = input();
  // With no finger down there is no position to read, so the last one stored is returned.
  if (in.isMobile()) return in.touches().empty() ? lastPointer_ : in.touches().front().position;
  return in.mousePosition();
}

// Turns a world position into a point on the image that shows the camera's picture. The viewport
// fractions are laid along the image's own edges, so 0.5, 0.5 is its centre. Nothing is clamped: a
// position outside the view lands outside the image, and the caller must deal with it.
Vector2 owMinimap::mapToScreen(Vector3 world, const RectTransform& image) const {
  if (!mapCam) return {};
  Vector3 vp = mapCam->worldToViewportPoint(world);
  auto c = image.getWorldCorners();
  Vector2 right = c[3] - c[0];
  Vector2 up = c[1] - c[0];
  return c[0] + right * vp.x + up * vp.y;
}

float owMinimap::mapAlphaAt(Vector2 p) const {
  if (!bigMap || !bigMap->gameObject().activeInHierarchy()) return 0.0f;
  if (!containsScreenPoint(*bigMap, p)) return 0.0f;
  const Image* img = bigMap->getComponent<Image>();
  float a = img ? img->color.a : 1.0f;
  // A picture with pixels of its own (a shaped map) answers for itself; the camera's texture is
  // opaque everywhere.
  if (img && !img->sprite.empty())
    if (const SpriteFrame* f = engine().service<SpriteLibrary>().find(img->sprite)) {
      auto c = bigMap->getWorldCorners();
      Vector2 uv{(p.x - c[0].x) / std::max(1.0f, c[3].x - c[0].x),
                 (p.y - c[0].y) / std::max(1.0f, c[1].y - c[0].y)};
      a *= f->alphaAt(uv);
    }
  return a * effectiveAlpha(bigMap->gameObject());
}

void owMinimap::placeMapCamera() {
  if (!mapCam) return;
  Camera& cam = *mapCam;
  const int sw = std::max(1, input().screenWidth());
  const int sh = std::max(1, input().screenHeight());
  const Rect& r = set < 2 ? dockedRect : bigRect;
  // The picture is as large as its place on the screen, at least 16 pixels a side: a width of 0.25
  // on a 1920-pixel screen gives 480.
  cam.targetWidth = std::max(16, static_cast<int>(r.width * static_cast<float>(sw)));
  cam.targetHeight = std::max(16, static_cast<int>(r.height * static_cast<float>(sh)));
  cam.rect = Rect{0, 0, 1, 1};
  if (set < 2) {
    // The docked view looks straight down and follows the rider in x and z. Its height comes from
    // the offset alone, so hills under the rider don't change it.
    Vector3 at = rider ? rider->transform().position() : Vector3::zero();
    cam.orthographic = true;
    cam.orthographicSize = minimapDist;
    cam.transform().setPositionAndRotation(
        Vector3{at.x + playerOffset.x, playerOffset.y + 608.0f, at.z + playerOffset.z},
        Quaternion::euler(90.0f, 0.0f, 0.0f));
  } else {
    // The big view is fixed and in perspective. Because it doesn't move, landmark icons can be
    // placed once when they are spawned.
    cam.orthographic = false;
    cam.fieldOfView = bigMapFov;
    cam.transform().setPositionAndRotation(bigMapPosition, Quaternion::euler(bigMapEuler));
  }
}

void owMinimap::update() {
  const float dt = time().unscaledDeltaTime();
  if (overworld* hub = ow.get()) {
    // The hub hides the map while paused and brings the docked map back afterwards.
    if (hub->minimapState != set) {
      if (hub->minimapState < 2 && set >= 2) DeleteExtraMapPieces();
      set = std::min(hub->minimapState, 2);
      if (anim) anim->setInteger("set", set);
    }
  }

  Vector3 riderPos = rider ? rider->transform().position() : Vector3::zero();

  // The waypoint label.
  if (BMRef.waypointBG) BMRef.waypointBG->color = Color{1, 1, 1, wayPointSet ? 1.0f : 0.15f};
  if (BMRef.waypointTex)
    BMRef.waypointTex->text = wayPointSet ? "Remove Waypoint" : "Touch map to set Waypoint";
  // A pause after an action, counted in frames: it drops by 0.2 each frame, so 3 lasts about 15
  // frames and 6 about 30.
  cool = std::max(0.0f, cool - 0.2f);

  // Desktop: the "?" key (Shift with Slash) puts an open big map back.
  if (!input().isMobile() && cool <= 0.0f && set >= 2 && input().getKeyDown(Key::Slash)) {
    DeleteExtraMapPieces();
    setState(1);
    cool = 3.0f;
  }

  if (set < 2) {
    // Docked (or hidden).
    mapDocked = true;
    mapActive = false;
    if (miniMAP) miniMAP->gameObject().setActive(set == 1);
    showDockedFrame(set == 1);
    if (bigMap) bigMap->gameObject().setActive(false);
    if (set == 1) UnDockMap();
    placeMapCamera();
    if (mapCam && playerMini && miniMAP) {
      // The world x under the player icon.
      auto c = miniMAP->getWorldCorners();
      Vector2 p = playerMini->screenPosition();
      float u = (p.x - c[0].x) / std::max(1.0f, c[3].x - c[0].x);
      float v = (p.y - c[0].y) / std::max(1.0f, c[1].y - c[0].y);
      // The depth of 608 is the camera's height above its offset in placeMapCamera; the two
      // numbers have to change together.
      mapCamScreenX = mapCam->viewportToWorldPoint(Vector3{u, v, 608.0f}).x;
    } else {
      mapCamScreenX = riderPos.x;
    }
    // Keep the rider under the docked player icon.
    if (std::abs(mapCamScreenX - riderPos.x) > 2.0f) {
      // If the icon sits over world x 130 while the rider is at 100, the offset drops by 30 and
      // the camera moves left by as much. Differences up to 2 are left alone.
      playerOffset.x -= mapCamScreenX - riderPos.x;
      placeMapCamera();
    }
    if (fakeMapRect && fakeMapRect->anchoredPosition.x <= kOpenDrag) {
      // The drag is undone as the map opens. Otherwise the docked map would come back still past
      // the threshold and open again at once.
      fakeMapRect->anchoredPosition = {0, 0};
      dragging_ = false;
      startedMapTouch = false;
      setState(2);
      startSequence(FindAllWorldPieces());
      untilLoad = 0.0f;
      // Equal values keep ShowSpecificMapPieces idle until the icons have been spawned or the
      // player picks another filter.
      BMRef.opshunSet = 0;
      oldLMSet = 0;
      playSound(BMRef.intoMapSound);
      // Placed again because `set` has just become 2 and the call above used the docked view.
      placeMapCamera();
    }
    untilLoad = Mathf::clamp(untilLoad - 0.2f, 0.0f, 3.0f);
  } else {
    // The big map.
    mapDocked = false;
    // While the opening animation runs, the buttons are not read and `mapActive` stays false, so
    // no waypoint can be set yet.
    bool transition = anim && anim->isInTransition();
    mapActive = !transition;
    if (miniMAP) miniMAP->gameObject().setActive(false);
    showDockedFrame(false);
    if (bigMap) bigMap->gameObject().setActive(true);
    placeMapCamera();
    if (!transition) {
      if (tapped(BMRef.backBtn)) {
        DeleteExtraMapPieces();
        // Back docks the map again (left hidden, the minimap would not return until a pause).
        setState(1);
        playSound(BMRef.backSound);
      } else if (tapped(BMRef.arrow_L)) {
        // Both arrows wrap around: left from the first filter goes to the last, and right from the
        // last to the first.
        BMRef.opshunSet = BMRef.opshunSet <= 0 ? kFilterCount - 1 : BMRef.opshunSet - 1;
        playSound(BMRef.arrowSound);
      } else if (tapped(BMRef.arrow_R)) {
        BMRef.opshunSet = BMRef.opshunSet >= kFilterCount - 1 ? 0 : BMRef.opshunSet + 1;
        playSound(BMRef.arrowSound);
      }
      if (BMRef.showTex) BMRef.showTex->text = std::string(filterLabel(BMRef.opshunSet));
      ShowSpecificMapPieces();
    }
  }

  // Player icons turn with the rider (the big map's view is turned by its camera's yaw).
  if (rider) {
    float yaw = rider->transform().eulerAngles().y;
    if (playerMini) {
      playerMini->setLocalRotationZ(-yaw);
    }
    if (player && bigMap && set >= 2) {
      player->setScreenPosition(mapToScreen(riderPos, *bigMap));
      // The camera's yaw is taken off the rider's: facing 90 on a map turned by 30, the icon is
      // rotated by -60.
      player->setLocalRotationZ(-(yaw - bigMapEuler.y));
    }
  }
  placeBlips();

  if (mapActive) {
    bigMapFrame();
  } else {
    // Riding.
    if (mapCanvas) mapCanvas->sortOrder = 0;
    if (waypoint) waypoint->gameObject().setActive(false);
    waypointShown_ = false;
    ridingMarkerFrame();
  }

  // Clicks and taps on the big map.
  if (mapActive && cool <= 0.0f && bigMap) {
    const Input& in = input();
    bool began = false;
    Vector2 at;
    if (in.isMobile()) {
      for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) {
          began = true;
          at = t.position;
          break;
        }
    } else if (in.getMouseButtonDown(0)) {
      began = true;
      at = in.mousePosition();
    }
    // Only a press that lands on the map itself, not on its buttons, counts.
    if (began && raycastUi(engine(), at) == &bigMap->gameObject()) OnPointerClick(at);
  }
  if (!input().touches().empty()) lastPointer_ = input().touches().front().position;
  (void)dt;

  // The map camera draws only when its picture can change.
  if (mapCam) {
    // Counts the frames since the big map opened. The first two are drawn, then one in every
    // `bigMapRefreshFrames`: with 10, frames 1, 2, 10, 20 and so on. A setting of 1 or less draws
    // each frame and never reaches the division. The docked map draws every frame, a hidden one
    // not at all.
    framesOpen_ = set >= 2 ? framesOpen_ + 1 : 0;
    const bool draw = set == 1 || (set >= 2 && (framesOpen_ <= 2 || bigMapRefreshFrames <= 1 ||
                                                framesOpen_ % bigMapRefreshFrames == 0));
    if (mapCam->enabled() != draw) mapCam->setEnabled(draw);
  }
}

// The waypoint part of the big map: the pin follows `worldWaypoint`, and a tap on the label
// removes it. The marker used while riding is switched off, as the two are never shown together.
void owMinimap::bigMapFrame() {
  // The big map is open.
  if (mapCanvas) mapCanvas->sortOrder = openSortOrder;
  if (wpMarker) wpMarker->gameObject().setActive(false);
  if (wayPointSet) {
    if (waypointTip) waypointTip->text.clear();
    if (waypoint && bigMap) {
      waypoint->gameObject().setActive(true);
      // The spawn animation plays once per showing. `waypointShown_` is cleared whenever the pin
      // is hidden, so it plays again when the map is next opened.
      if (!waypointShown_) {
        if (auto* a = waypoint->getComponent<Animator>()) a->play("spawnWP", 0, 0.0f);
        waypointShown_ = true;
      }
      waypoint->setScreenPosition(mapToScreen(worldWaypoint, *bigMap));
    }
    if (tapped(Ref<RectTransform>(BMRef.waypointBG ? BMRef.waypointBG->getComponent<RectTransform>()
                                                   : nullptr))) {
      removeWaypoint();
      playSound(BMRef.backSound);
    }
  } else {
    if (waypoint) waypoint->gameObject().setActive(false);
    waypointShown_ = false;
  }
}

// Points the rider to the waypoint. On screen the marker sits over the spot; off screen it changes
// to the second sprite and is turned towards it. The arrival test at the end runs even while a
// menu hides the marker.
void owMinimap::ridingMarkerFrame() {
  if (!wpMarker) return;
  const bool visible = MARKERVISIBLE();
  wpMarker->gameObject().setActive(visible);
  if (!wayPointSet) return;
  Camera* cam = Camera::main(engine());
  Vector3 riderPos = rider ? rider->transform().position() : Vector3::zero();
  if (cam && visible) {
    const float sw = static_cast<float>(input().screenWidth());
    const float sh = static_cast<float>(input().screenHeight());
    Vector3 vp = cam->worldToViewportPoint(worldWaypoint);
    Vector3 sp = cam->worldToScreenPoint(worldWaypoint);
    auto* img = wpMarker->getComponent<Image>();
    Vector2 target;
    // Counts as in view only inside the middle 80 percent of the screen and in front of the
    // camera, so the marker changes before the spot reaches the edge.
    if (vp.x > 0.1f && vp.x < 0.9f && vp.y > 0.1f && vp.y < 0.9f && vp.z > 0.0f) {
      if (img && !wpSprites.empty()) img->sprite = wpSprites[0];
      target = {sp.x, sp.y};
      tAngle = 0.0f;
    } else {
      if (img && wpSprites.size() > 1) img->sprite = wpSprites[1];
      // Behind the camera the projection comes out mirrored: turn it back about the centre.
      if (sp.z < 0.0f) sp = Vector3{sw - sp.x, sh - sp.y, -sp.z};
      target = {sp.x, sp.y};
      // The angle from the screen's centre, less a quarter turn because the unrotated marker
      // points up. A spot straight above gives 90 - 90 = 0, one to the right 0 - 90 = -90 degrees.
      tAngle = std::atan2(sp.y - sh / 2.0f, sp.x - sw / 2.0f) - Mathf::PI / 2.0f;
    }
    Vector2 now = wpMarker->screenPosition();
    // Covers a share of the remaining way each frame, about a sixth at 60 frames a second. The
    // clamp stops a frame longer than 0.1 seconds from overshooting.
    float k = Mathf::clamp(time().unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
    wpMarker->setScreenPosition(now + (target - now) * k);
    Vector2& ap = wpMarker->anchoredPosition;
    // Holds the marker inside the limits around its anchor. A far-off target leaves it at the
    // edge, still turned towards the spot.
    ap.x = Mathf::clamp(ap.x, -XLimit, XLimit);
    ap.y = Mathf::clamp(ap.y, -YLimit, YLimit);
    float deg = tAngle * Mathf::Rad2Deg;
    wpMarker->setLocalRotationZ(deg);
    // Turned back by the same angle, so this part and the distance text stay upright while the
    // marker rotates.
    if (wpDontRotate) wpDontRotate->setLocalRotationZ(-deg);
    if (wpDist) {
      if (auto* rt = wpDist->getComponent<RectTransform>()) rt->setLocalRotationZ(-deg);
      // Five world units count as one on the label: 500 units away reads 100.
      float d = (worldWaypoint - riderPos).magnitude() / 5.0f;
      wpDist->text = std::to_string(Mathf::roundToInt(d));
    }
  }
  if ((worldWaypoint - riderPos).magnitude() < kArrival) {
    removeWaypoint();
    wpMarker->gameObject().setActive(false);
  }
}

void owMinimap::placeBlips() {
  const bool docked = set == 1;
  // Away from the docked map both lists are empty, which makes placeBlipPool hide every blip it
  // holds. The lawmen go first because hubPursuers reads the list that hubLawmen refreshes.
  placeBlipPool(blips_, lawmen && docked ? lawmen() : std::vector<Vector3>{}, false);
  placeBlipPool(pursuitBlips_, pursuers && docked ? pursuers() : std::vector<Vector3>{}, true);
}

// Uses the named prefab if there is one and it can be made; otherwise it builds a plain icon,
// larger and brighter for a pursuer. The built icon ignores raycasts, so it doesn't catch touches
// meant for the map.
GameObject* owMinimap::makeBlip(bool pursuit, Transform& parent) {
  const std::string& name = pursuit ? pursuitBlip : lawBlip;
  if (!name.empty())
    if (GameObject* b = engine().instantiate(name, {}, {}, &parent)) return b;
  GameObject& b = engine().createObject(pursuit ? "pursuitBlip" : "lawBlip", &parent);
  auto& rt = b.addComponent<RectTransform>();
  rt.sizeDelta = pursuit ? Vector2{22, 22} : Vector2{12, 12};
  auto& img = b.addComponent<Image>();
  img.sprite = pursuit ? "icon:law-star" : "icon:police-badge";
  img.color = pursuit ? Color{1.0f, 0.2f, 0.12f, 1} : Color{0.85f, 0.12f, 0.1f, 1};
  img.raycastTarget = false;
  return &b;
}

// Shows one blip per position. The pool grows to the largest number needed so far and doesn't
// shrink; blips beyond the current list are hidden and used again later.
void owMinimap::placeBlipPool(std::vector<Ref<GameObject>>& pool, const std::vector<Vector3>& at,
                              bool pursuit) {
  Transform* parent =
      maskRect ? &maskRect->transform() : (miniMAP ? &miniMAP->transform() : nullptr);
  // Made as they are first needed, the pursuers' blips come after the patrol blips and so are
  // drawn over them.
  while (pool.size() < at.size() && parent)
    if (GameObject* b = makeBlip(pursuit, *parent)) {
      pool.emplace_back(b);
    } else {
      // Without this a blip that can't be made would keep the loop running forever, since the pool
      // would never grow.
      break;
    }
  // A pursuer's blip beats twice a second, so the one after Keld stands out at a glance.
  const float pulse = 1.0f + 0.25f * std::sin(time().unscaledTime() * 4.0f * Mathf::PI);
  for (size_t i = 0; i < pool.size(); ++i) {
    GameObject* b = pool[i].get();
    if (!b) continue;
    bool show = i < at.size() && miniMAP;
    if (show) {
      auto* rt = b->getComponent<RectTransform>();
      Vector2 p = mapToScreen(at[i], *miniMAP);
      // The mask clips the blips to the docked map.
      show = rt && (!maskRect || containsScreenPoint(*maskRect, p));
      if (rt) {
        rt->setScreenPosition(p);
        if (pursuit) rt->setLocalScale(Vector3{pulse, pulse, 1.0f});
      }
    }
    // Compared first, so an unchanged blip is not switched again every frame.
    if (b->activeSelf() != show) b->setActive(show);
  }
}

bool owMinimap::MARKERVISIBLE() const {
  if (!wayPointSet) return false;
  return !(markerBlocked && markerBlocked());
}

void owMinimap::OnPointerClick(Vector2 screenPoint) {
  if (!mapActive) return;
  if (mapAlphaAt(screenPoint) < 0.2f) return;
  Gotteem(screenPoint);
}

// Sets a waypoint where the ray through the pressed point meets the ground. There is one at a
// time: while it is set, further presses do nothing until it has been removed.
void owMinimap::Gotteem(Vector2 screenPoint) {
  if (wayPointSet || !mapCam || !bigMap) return;
  auto c = bigMap->getWorldCorners();
  // The reverse of mapToScreen: the press as a fraction of the image's width and height, which is
  // what the camera takes as a viewport point.
  float u = (screenPoint.x - c[0].x) / std::max(1.0f, c[3].x - c[0].x);
  float v = (screenPoint.y - c[0].y) / std::max(1.0f, c[1].y - c[0].y);
  Ray ray = mapCam->viewportPointToRay(Vector3{u, v, 0.0f});
  auto hit = engine().service<PhysicsWorld>().raycast(ray.origin, ray.direction, Mathf::Infinity,
                                                      groundLayers);
  // A ray into nothing (past the map's edge) sets no waypoint rather than one at the origin.
  if (!hit) return;
  worldWaypoint = hit->point;
  playSound(BMRef.waypointSound);
  wayPointSet = true;
  // Blocks further map presses for about 30 frames.
  cool = 6.0f;
  auto& nav = engine().service<NavMeshService>();
  // The spot is moved to the nearest place on the navigation mesh within 100 units. With no mesh
  // or nothing near enough, the ground point stays.
  if (nav.hasMesh())
    if (auto onNav = nav.samplePosition(worldWaypoint, 100.0f)) worldWaypoint = onNav->position;
}

void owMinimap::removeWaypoint() {
  wayPointSet = false;
  waypointMarked = false;
  if (waypoint) waypoint->gameObject().setActive(false);
  waypointShown_ = false;
}

// Lets the player drag the docked map. It only moves `fakeMapRect`; update() compares its x with
// kOpenDrag and opens the big map. Letting go sooner puts it back to zero.
void owMinimap::UnDockMap() {
  if (!fakeMapRect) return;
  const Input& in = input();
  RectTransform& r = *fakeMapRect;
  Canvas* canvas = r.canvas();
  // Pointer movement is in pixels and the rect in canvas units, hence the division: at a scale of
  // 2, the 77 units that open the map take a drag of 154 pixels.
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (in.isMobile()) {
    if (!startedMapTouch) {
      // A drag has to begin on the map itself; a finger that slides onto it from elsewhere doesn't
      // start one.
      for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began && containsScreenPoint(r, t.position)) {
          startedMapTouch = true;
          startPos = t.position;
          break;
        }
    } else if (std::none_of(in.touches().begin(), in.touches().end(), [](const Touch& t) {
                 return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
               })) {
      startedMapTouch = false;
      r.anchoredPosition = {0, 0};
    } else {
      const Touch& t = in.touches().front();
      if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary)
        r.anchoredPosition = r.anchoredPosition + t.deltaPosition / scale;
    }
  } else {
    Vector2 m = in.mousePosition();
    if (!dragging_) {
      if (in.getMouseButtonDown(0) && containsScreenPoint(r, m)) {
        dragging_ = true;
        startedMapTouch = true;
        startPos = m;
      }
    } else if (in.getMouseButton(0)) {
      // Adds the movement since the last frame. `lastPointer_` is stored at the end of every
      // desktop call, the one with the press included, so the first step doesn't jump.
      r.anchoredPosition = r.anchoredPosition + (m - lastPointer_) / scale;
    } else {
      dragging_ = false;
      startedMapTouch = false;
      r.anchoredPosition = {0, 0};
    }
    lastPointer_ = m;
  }
}

// Makes one landmark icon, from the template for `id` if that works, otherwise as a plain tinted
// image chosen by name. The caller passes ids of 0 or more; an id without a template is fine.
GameObject* owMinimap::spawnInMapWorld(Vector3 worldPos, int id, std::string_view rename) {
  if (!mapParent || !bigMap) return nullptr;
  Transform* parent = &mapParent->transform();
  GameObject* icon = nullptr;
  if (id >= 0 && static_cast<size_t>(id) < landmarkTemplates.size() &&
      !landmarkTemplates[static_cast<size_t>(id)].empty())
    icon = engine().instantiate(landmarkTemplates[static_cast<size_t>(id)], {}, {}, parent);
  if (!icon) {
    icon = &engine().createObject(std::string(rename), parent);
    auto& rt = icon->addComponent<RectTransform>();
    rt.sizeDelta = {30, 30};
    auto& img = icon->addComponent<Image>();
    img.sprite = std::string(iconSprite(rename));
    img.color = Color{0.30f, 0.16f, 0.08f, 1.0f};  // ink on the sunlit map
    img.raycastTarget = false;
  }
  // The name is what the filters compare, so it replaces whatever the template was called. The tag
  // is how DeleteExtraMapPieces finds the icon.
  icon->name = std::string(rename);
  icon->tag = "map piece";
  pieces_.emplace_back(icon);
  if (auto* a = icon->getComponent<Animator>()) a->play("spawnMP", 0, 0.0f);
  if (auto* rt = icon->getComponent<RectTransform>())
    rt->setScreenPosition(mapToScreen(worldPos, *bigMap));
  return icon;
}

Sequence owMinimap::FindAllWorldPieces() {
  co_await waitRealSeconds(1.0f);
  // The map may have been closed during the wait; icons made now would be left over on a map that
  // is gone.
  if (set < 2) co_return;
  if (landmarks)
    for (const Landmark& l : landmarks())
      if (l.id >= 0) spawnInMapWorld(l.position, l.id, l.name);
  // The player and the waypoint stay in front of the landmarks.
  if (player) player->transform().setSiblingIndex(1 << 20);
  if (waypoint) waypoint->transform().setSiblingIndex(1 << 20);
  // -1 matches no filter, so the next call is sure to run. It applies whatever the player chose
  // during the wait to the new icons.
  oldLMSet = -1;
  ShowSpecificMapPieces();
}

void owMinimap::ShowSpecificMapPieces() {
  // Called every frame while the map is open, so it works only when the filter has changed;
  // otherwise the spawn animation would restart constantly.
  if (BMRef.opshunSet == oldLMSet) return;
  std::string_view want = filterIcon(BMRef.opshunSet);
  for (auto& ref : pieces_) {
    GameObject* o = ref.get();
    if (!o) continue;
    if (auto* a = o->getComponent<Animator>()) a->play("spawnMP", 0, 0.0f);
    o->setActive(want.empty() || o->name == want);
  }
  oldLMSet = BMRef.opshunSet;
}

// Clears by tag and then by the list, so icons that a filter has made inactive go whether or not
// the tag search returns them.
void owMinimap::DeleteExtraMapPieces() {
  for (GameObject* o : engine().findGameObjectsWithTag("map piece"))
    engine().destroy(*o);
  for (auto& ref : pieces_)
    if (GameObject* o = ref.get()) engine().destroy(*o);
  pieces_.clear();
}

void owMinimap::flashForDash() {
  if (sfx && BMRef.arrowSound) sfx->playOneShot(BMRef.arrowSound);
  startSequence(dashFlash());
}

Sequence owMinimap::dashFlash() {
  if (_dashRef.radialBar) {
    _dashRef.radialBar->fillAmount = 1.0f;
    _dashRef.radialBar->color = Color::white();
  }
  co_await waitRealSeconds(0.1f);
  // Tested again, because the bar may have been destroyed during the wait. The real-time wait
  // keeps the flash at a tenth of a second even when the game is slowed.
  if (_dashRef.radialBar) {
    _dashRef.radialBar->fillAmount = 0.0f;
    _dashRef.radialBar->color = Color{1, 1, 1, 0.3f};
  }
}

void owMinimap::showSpeed(bool fast) {
  // Needs both sprites, slow at 0 and quick at 1; with fewer the icon stays as it is and just the
  // text changes.
  if (_dashRef.currentIcon && _dashRef.alts.size() > 1)
    _dashRef.currentIcon->sprite = _dashRef.alts[fast ? 1 : 0];
  if (_dashRef.speedShown) _dashRef.speedShown->text = fast ? "QUICK SPEED" : "SLOW SPEED";
}

}  // namespace drovan
