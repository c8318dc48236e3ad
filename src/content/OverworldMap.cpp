/*
 * Lays out the map interface once and hands every piece to one owMinimap through its fields; the
 * moving and redrawing of those pieces is not done here. A single camera renders into the map's
 * texture, and the docked map and the big map both show that texture, so one render feeds the two
 * views. The docked view starts active, while the big map, its waypoint icon and the riding-view
 * marker start inactive. The owMinimap must be added first, because its own defaults supply the
 * texture, the rectangles and the first sprites used by the rest.
 */
#include "content/OverworldMap.h"

#include "content/SceneKit.h"
#include "overworld/owMinimap.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// Anchors the element to its parent's corners, so sizeDelta is a difference from the parent's
// size. An inset of 4 gives -8 on each axis, which is 4 units off each side; an inset of 0 fills
// the parent exactly.
RectTransform& stretch(GameObject& parent, const std::string& name, float inset = 0.0f) {
  RectTransform& rt = createElement(parent, name);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {-2.0f * inset, -2.0f * inset};
  return rt;
}

// The rectangle is in fractions of the parent, not in units: x 0.7 with width 0.3 ends at anchor
// 1.0, the parent's right edge. With sizeDelta at zero the element follows any resize of the
// parent.
RectTransform& anchoredTo(GameObject& parent, const std::string& name, const Rect& r) {
  RectTransform& rt = createElement(parent, name);
  rt.anchorMin = {r.x, r.y};
  rt.anchorMax = {r.x + r.width, r.y + r.height};
  rt.sizeDelta = {0, 0};
  return rt;
}

// Icons made here are not raycast targets, so a press or drag goes through them to whatever lies
// beneath.
Image& icon(GameObject& parent, const std::string& name, const std::string& sprite,
            const CanvasBox& box, Color color = Color::white()) {
  Image& img = makeElement(parent, name, box).gameObject().addComponent<Image>();
  img.sprite = sprite;
  img.color = color;
  img.raycastTarget = false;
  return img;
}

}  // namespace

owMinimap& buildOverworldMap(Engine& engine, GameObject& host, GameObject* rider) {
  owMinimap& map = host.addComponent<owMinimap>();
  map.rider = rider;

  GameObject& camObj = engine.createObject("MapCamera");
  Camera& cam = camObj.addComponent<Camera>();
  cam.clearFlags = CameraClearFlags::SolidColor;
  cam.backgroundColor = palette::paperDark;
  cam.depth = -10.0f;
  cam.farClipPlane = 2000.0f;
  // The texture belongs to the map component; the camera draws into it, and miniImg and bigImg
  // below name the same one as their sprite.
  cam.targetTexture = map.mapTexture;
  map.mapCam = &cam;

  Canvas& canvas = createCanvas(engine, "MapCanvas", 0);
  map.mapCanvas = &canvas;
  GameObject& root = canvas.gameObject();

  // Docked: a wooden frame, the mask inside it, the draggable map inside the mask.
  // The frame is placed by the docked rectangle; the mask fills it inside a wooden border.
  RectTransform& border = anchoredTo(root, "MapFrame", map.dockedRect);
  Image& wood = border.gameObject().addComponent<Image>();
  wood.color = palette::darkWood;
  wood.raycastTarget = false;
  RectTransform& mask = stretch(border.gameObject(), "maskRect", 4.0f);
  mask.gameObject().addComponent<Image>().color = palette::paperDark;
  mask.gameObject().addComponent<Mask>();
  map.maskRect = &mask;
  // This layer starts the same size as the mask. The map image and the player icon hang under it,
  // so moving or scaling it carries both, and the mask cuts off what leaves the frame.
  RectTransform& fake = stretch(mask.gameObject(), "fakeMapRect");
  map.fakeMapRect = &fake;
  RectTransform& mini = stretch(fake.gameObject(), "miniMAP");
  Image& miniImg = mini.gameObject().addComponent<Image>();
  miniImg.sprite = map.mapTexture;
  map.miniMAP = &mini;
  map.playerMini =
      icon(mini.gameObject(), "playerMini", "icon:plain-arrow", {{0, 0}, {24, 24}}, palette::rust)
          .getComponent<RectTransform>();

  // The speed indicator beside the docked map's lower-left corner.
  RectTransform& dash = createElement(border.gameObject(), "dash");
  // Both anchors sit on the frame's lower-left corner, so the position is counted from there: 44
  // to the left and 34 up. As a child of the frame and not of the mask, the indicator is not
  // clipped although it stands outside.
  dash.anchorMin = {0, 0};
  dash.anchorMax = {0, 0};
  dash.anchoredPosition = {-44, 34};
  dash.sizeDelta = {64, 64};
  GameObject& d = dash.gameObject();
  icon(d, "dashBack", "", {{0, 0}, {52, 52}}, Color{0.27f, 0.17f, 0.10f, 0.85f});
  Image& radial = icon(d, "radialBar", "", {{0, 0}, {64, 64}}, Color{1, 1, 1, 0.3f});
  radial.type = ImageType::Filled;
  radial.fillMethod = FillMethod::Radial360;
  // The ring starts empty and fills around the circle as fillAmount goes from 0 to 1.
  radial.fillAmount = 0.0f;
  map._dashRef.radialBar = &radial;
  // The first alternative icon goes with the "SLOW SPEED" label below; the two are set separately,
  // so a change of the starting speed must touch both.
  map._dashRef.currentIcon = &icon(d, "currentIcon", map._dashRef.alts[0], {{0, 0}, {44, 44}});
  map._dashRef.speedShown = &makeLabel(d, "speedShown", "SLOW SPEED", 18.0f, {0, -44}, {160, 24});
  map._dashRef.speedShown->outline = true;

  // The big map: the map texture over most of the screen, its icons, its bar.
  RectTransform& big = anchoredTo(root, "bigMap", map.bigRect);
  Image& bigImg = big.gameObject().addComponent<Image>();
  bigImg.sprite = map.mapTexture;
  map.bigMap = &big;
  // The icons' parent covers the big map exactly, so positions inside it are positions on the
  // drawn map.
  RectTransform& pieces = stretch(big.gameObject(), "mapParent");
  map.mapParent = &pieces;
  map.player =
      icon(pieces.gameObject(), "player", "icon:plain-arrow", {{0, 0}, {34, 34}}, palette::rust)
          .getComponent<RectTransform>();
  Image& wp = icon(pieces.gameObject(), "waypoint", "icon:position-marker", {{0, 0}, {40, 40}},
                   Color{0.95f, 0.85f, 0.2f, 1});
  map.waypoint = wp.getComponent<RectTransform>();
  wp.gameObject().setActive(false);

  // The bar spans the whole big map rather than a strip, so its children are placed from the map's
  // centre: 262 up for the filter row, 262 down for the waypoint label. It is created after the
  // icons' layer, so it stays apart from them when that layer moves.
  RectTransform& bar = createElement(big.gameObject(), "bigMapBar");
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 1};
  bar.sizeDelta = {0, 0};
  Image& strip = makePanel(bar.gameObject(), "filterStrip", {{0, 262}, {520, 56}},
                           Color{0.27f, 0.17f, 0.10f, 0.85f});
  strip.raycastTarget = false;
  map.BMRef.arrow_L = &makeButton(bar.gameObject(), "arrow_L", "<", {{-230, 262}, {56, 48}});
  map.BMRef.arrow_R = &makeButton(bar.gameObject(), "arrow_R", ">", {{230, 262}, {56, 48}});
  map.BMRef.showTex =
      &makeLabel(bar.gameObject(), "showTex", "All Landmarks", 26.0f, {0, 262}, {380, 44});
  map.BMRef.showTex->outline = true;
  map.BMRef.backBtn = &makeButton(bar.gameObject(), "backBtn", "BACK", {{-520, 262}, {150, 52}});
  Image& wpBg =
      makePanel(bar.gameObject(), "waypointBG", {{0, -262}, {380, 50}}, Color{1, 1, 1, 0.15f});
  map.BMRef.waypointBG = &wpBg;
  map.BMRef.waypointTex = &makeLabel(wpBg.gameObject(), "waypointTex", "Touch map to set Waypoint",
                                     22.0f, {0, 0}, {380, 50}, palette::darkWood);
  map.waypointTip = &makeLabel(bar.gameObject(), "waypointTip", "", 18.0f, {0, -300}, {500, 24});
  // Switching off the parent hides the icons and the bar with it, so opening the big map takes one
  // call. The waypoint icon has its own switch and stays hidden even then.
  big.gameObject().setActive(false);

  // The riding-view marker.
  RectTransform& marker = createElement(root, "wpMarker");
  marker.sizeDelta = {44, 44};
  Image& markerImg = marker.gameObject().addComponent<Image>();
  markerImg.sprite = map.wpSprites[0];
  markerImg.color = Color{0.95f, 0.85f, 0.2f, 1};
  markerImg.raycastTarget = false;
  map.wpMarker = &marker;
  // The distance text hangs on an element of its own, 34 below the marker's centre, so it can be
  // given a different rotation from the marker that carries it.
  RectTransform& upright = createElement(marker.gameObject(), "wpDontRotate");
  upright.sizeDelta = {80, 24};
  upright.anchoredPosition = {0, -34};
  map.wpDontRotate = &upright;
  map.wpDist = &makeLabel(upright.gameObject(), "wpDist", "", 20.0f, {0, 0}, {80, 24});
  map.wpDist->outline = true;
  marker.gameObject().setActive(false);

  map.BMRef.arrowSound = soundClip(engine, "click", 0.08f);
  map.BMRef.backSound = soundClip(engine, "whoosh", 0.4f);
  map.BMRef.intoMapSound = soundClip(engine, "whoosh", 0.4f);
  map.BMRef.waypointSound = soundClip(engine, "chime", 0.6f);
  // The sound source sits on the host beside the map component, outside the canvas, so hiding map
  // pieces does not switch it off.
  AudioSource& sfx = host.addComponent<AudioSource>();
  sfx.playOnAwake = false;
  map.sfx = &sfx;
  return map;
}

}  // namespace drovan
