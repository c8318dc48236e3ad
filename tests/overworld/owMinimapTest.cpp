/*
 * Drives the overworld map with simulated mouse, touch and key input and checks what the player
 * would see. MapScene builds flat ground, a rider, a camera and the map, and fills the map's
 * landmarks hook with a lambda; single tests do the same for the lawmen and the marker block, so
 * no hub is needed. The map has two states: set is 1 while it is docked and 2 while the big map is
 * open, and a long enough drag leads from one to the other. The helpers step the engine after each
 * input because the map reacts during a frame.
 */
#include "OverworldFixture.h"
#include "content/OverworldMap.h"
#include "content/SceneKit.h"
#include "overworld/owMinimap.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"

namespace drovan::test {
namespace {

// Flat ground 2 km across, a rider at the origin, the riding camera behind him, and the map.
struct MapScene : OverworldFixture {
  // config is called before the base class exists, which is fine only because it is static and
  // touches no member.
  explicit MapScene(bool phone = false) : OverworldFixture(config(phone)) {
    GameObject& ground = engine.createObject("ground");
    // With a height of 1 this puts the top of the ground at y = 0, where the tests place the rider
    // and their waypoints.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {2000, 1, 2000};
    rider = &engine.createObject("rider");
    makeCamera(engine, {0, 8, -16}, {0, 0, 10}, Color::black());
    map = &buildOverworldMap(engine, *host, rider);
    // A big-map view straight down on the middle of the country.
    map->bigMapPosition = {0, 500, 0};
    map->bigMapEuler = {90, 0, 0};
    // One gun shop, two wealth places and one stable: the filter test counts on these numbers.
    map->landmarks = [] {
      return std::vector<owMinimap::Landmark>{
          owMinimap::landmarkForStyle("gunShop", {100, 0, 50}),
          owMinimap::landmarkForStyle("wealth", {-80, 0, 20}),
          owMinimap::landmarkForStyle("wealth", {-60, 0, -40}),
          owMinimap::landmarkForStyle("stable", {30, 0, -90}),
      };
    };
    engine.step();
  }
  static EngineConfig config(bool phone) {
    EngineConfig c;
    c.mobile = phone;
    return c;
  }
  Vector2 mapCentre() const { return map->miniMAP->screenPosition(); }
  /// Drags the docked map by `dx` pixels with the mouse (or a finger) and lets go.
  void dragMap(float dx) {
    Vector2 from = mapCentre();
    if (engine.config().mobile) {
      drive.touchDown(0, from);
      engine.step();
      // Ten equal moves with a frame after each, so the map sees a drag and not a jump; for -120
      // that is 12 pixels a frame.
      for (int i = 1; i <= 10; ++i) {
        drive.touchMove(0, from + Vector2{dx * static_cast<float>(i) / 10.0f, 0});
        engine.step();
      }
      drive.touchUp(0);
      engine.step();
    } else {
      drive.mouseMove(from);
      drive.mouseDown();
      engine.step();
      for (int i = 1; i <= 10; ++i) {
        drive.mouseMove(from + Vector2{dx * static_cast<float>(i) / 10.0f, 0});
        engine.step();
      }
      drive.mouseUp();
      // The release needs a frame of its own, in which the map either snaps back or opens.
      engine.step();
    }
  }
  void openBigMap() {
    // Must exceed 77 pixels, or the map stays docked.
    dragMap(-120.0f);
    seconds(1.2f);  // the landmarks arrive after a second
  }
  void press(Vector2 p) {
    if (engine.config().mobile)
      drive.tap(p);
    else
      drive.click(p);
    engine.step();
  }
  /// Where a world point shows on the big map.
  Vector2 onBigMap(Vector3 world) const { return map->mapToScreen(world, *map->bigMap); }
  // Entries can be empty once the map has been docked and its icons removed, hence the test of p
  // before use.
  int shownPieces() const {
    int n = 0;
    for (auto& p : map->pieces())
      if (p && p->activeSelf()) ++n;
    return n;
  }

  GameObject* rider = nullptr;
  owMinimap* map = nullptr;
};

TEST(owMinimapTest, DockedMapFollowsTheRiderFromAbove) {
  MapScene s;
  s.rider->transform().setPosition({40, 0, -25});
  s.rider->transform().setEulerAngles({0, 90, 0});
  s.engine.step();
  EXPECT_EQ(s.map->set, 1);
  EXPECT_TRUE(s.map->mapDocked);
  Camera& cam = *s.map->mapCam;
  EXPECT_TRUE(cam.orthographic);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 49.25f);
  EXPECT_NEAR(cam.transform().position().x, 40.0f, 0.01f);
  // The height stays the same wherever the rider goes; only x and z follow him.
  EXPECT_NEAR(cam.transform().position().y, 608.0f, 0.01f);
  EXPECT_NEAR(cam.transform().forward().y, -1.0f, 1e-4f);
  // The rider sits under the player icon, which points his way (east is a quarter turn right).
  Vector2 at = s.map->mapToScreen(s.rider->transform().position(), *s.map->miniMAP);
  EXPECT_NEAR(at.x, s.map->playerMini->screenPosition().x, 1.0f);
  EXPECT_NEAR(at.y, s.map->playerMini->screenPosition().y, 1.0f);
  // UI rotation runs counter-clockwise and the rider's turn clockwise, so 90 becomes -90, which
  // reads as 270.
  EXPECT_NEAR(s.map->playerMini->localRotationZ(), 270.0f, 0.1f);
}

TEST(owMinimapTest, ADragUnder77SnapsBackAndAFartherOneOpensTheBigMap) {
  // A fresh scene for each kind of input, since the second drag leaves the big map open.
  for (bool phone : {false, true}) {
    MapScene s(phone);
    s.dragMap(-60.0f);
    EXPECT_EQ(s.map->set, 1) << phone;
    EXPECT_FLOAT_EQ(s.map->fakeMapRect->anchoredPosition.x, 0.0f);
    s.dragMap(-120.0f);
    EXPECT_EQ(s.map->set, 2) << phone;
    // The dragged piece returns to its place in both cases; set alone tells which way the drag
    // ended.
    EXPECT_FLOAT_EQ(s.map->fakeMapRect->anchoredPosition.x, 0.0f);
    EXPECT_GE(s.map->sfx->oneShotCount(), 1);
    // set changes on release, but the camera and the two map views are checked after one more
    // frame.
    s.engine.step();
    EXPECT_TRUE(s.map->mapActive);
    EXPECT_FALSE(s.map->mapCam->orthographic);
    EXPECT_FLOAT_EQ(s.map->mapCam->fieldOfView, 60.0f);
    EXPECT_TRUE(s.map->bigMap->gameObject().activeInHierarchy());
    EXPECT_FALSE(s.map->miniMAP->gameObject().activeInHierarchy());
  }
}

TEST(owMinimapTest, LandmarksArriveAfterASecondAndFiltersWrap) {
  MapScene s;
  // openBigMap is not used here because it already waits until the landmarks have arrived.
  s.dragMap(-120.0f);
  s.seconds(0.5f);
  EXPECT_TRUE(s.map->pieces().empty());
  s.seconds(0.7f);
  ASSERT_EQ(s.map->pieces().size(), 4u);
  EXPECT_EQ(s.shownPieces(), 4);
  EXPECT_EQ(s.map->BMRef.showTex->text, "All Landmarks");
  for (auto& p : s.map->pieces())
    EXPECT_EQ(p->tag, "map piece");

  s.press(s.map->BMRef.arrow_L->screenPosition());
  // One step left from the first filter wraps round to the last, number 10.
  EXPECT_EQ(s.map->BMRef.opshunSet, 10);
  EXPECT_EQ(s.map->BMRef.showTex->text, "GUN SHOPS");
  EXPECT_EQ(s.shownPieces(), 1);
  // From 10 the first press wraps back to the start and the next two move on to the filter that
  // shows the two wealth places.
  s.press(s.map->BMRef.arrow_R->screenPosition());
  s.press(s.map->BMRef.arrow_R->screenPosition());
  s.press(s.map->BMRef.arrow_R->screenPosition());
  EXPECT_EQ(s.map->BMRef.showTex->text, "Places to Rob");
  EXPECT_EQ(s.shownPieces(), 2);
  // Back docks the map and clears the icons.
  s.press(s.map->BMRef.backBtn->screenPosition());
  EXPECT_EQ(s.map->set, 1);
  // The icons are removed with the next frame; only then do their references read as empty.
  s.engine.step();
  for (auto& p : s.map->pieces())
    EXPECT_FALSE(p);
  EXPECT_TRUE(s.map->miniMAP->gameObject().activeInHierarchy());
}

TEST(owMinimapTest, ATapSetsTheWaypointOnceAndASecondTapDoesNotMoveIt) {
  MapScene s;
  s.openBigMap();
  s.press(s.onBigMap({50, 0, 80}));
  ASSERT_TRUE(s.map->wayPointSet);
  // The world point went to the screen and came back through the map's ray, so a difference of up
  // to one unit is allowed.
  EXPECT_NEAR(s.map->worldWaypoint.x, 50.0f, 1.0f);
  EXPECT_NEAR(s.map->worldWaypoint.z, 80.0f, 1.0f);
  EXPECT_EQ(s.map->BMRef.waypointTex->text, "Remove Waypoint");
  EXPECT_FLOAT_EQ(s.map->BMRef.waypointBG->color.a, 1.0f);
  EXPECT_TRUE(s.map->waypoint->gameObject().activeInHierarchy());
  // Without this wait the next tap could be refused by the cool-down, and the test would not show
  // that a set waypoint blocks it.
  s.seconds(1.0f);  // past the cool-down
  s.press(s.onBigMap({-50, 0, -80}));
  EXPECT_NEAR(s.map->worldWaypoint.x, 50.0f, 1.0f);
  // Removing it first lets a new one be set.
  s.press(s.map->BMRef.waypointBG->getComponent<RectTransform>()->screenPosition());
  EXPECT_FALSE(s.map->wayPointSet);
  EXPECT_EQ(s.map->BMRef.waypointTex->text, "Touch map to set Waypoint");
  s.press(s.onBigMap({-50, 0, -80}));
  ASSERT_TRUE(s.map->wayPointSet);
  EXPECT_NEAR(s.map->worldWaypoint.x, -50.0f, 1.0f);
}

TEST(owMinimapTest, ATapWhereTheMapRayMeetsNothingSetsNoWaypoint) {
  MapScene s;
  // The camera stands at height 500 above ground that ends at y = 0, so a ray that climbs can
  // never meet it.
  s.map->bigMapEuler = {-30, 0, 0};  // looking up into the sky
  s.openBigMap();
  s.press(s.onBigMap({0, 0, 0}) + Vector2{0, 50});
  EXPECT_FALSE(s.map->wayPointSet);
}

TEST(owMinimapTest, AFadedMapTakesNoTaps) {
  MapScene s;
  s.openBigMap();
  s.map->bigMap->getComponent<Image>()->color.a = 0.15f;
  s.press(s.onBigMap({50, 0, 80}));
  EXPECT_FALSE(s.map->wayPointSet);
  // The same tap is refused at 0.15 and accepted at 0.2, so the limit for the picture's alpha lies
  // between them.
  s.map->bigMap->getComponent<Image>()->color.a = 0.2f;
  s.press(s.onBigMap({50, 0, 80}));
  EXPECT_TRUE(s.map->wayPointSet);
}

TEST(owMinimapTest, AShapedMapTakesTapsOnlyWhereItIsOpaque) {
  MapScene s;
  // A map picture whose left half is see-through.
  std::vector<uint8_t> px(8 * 4 * 4, 255);
  // Four bytes a pixel, eight pixels a row, with alpha last: x = 3, y = 1 gives byte (8 + 3) * 4 +
  // 3 = 47. An alpha of 20 out of 255 is about 0.08.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      px[static_cast<size_t>((y * 8 + x) * 4 + 3)] = 20;
  s.engine.service<SpriteLibrary>().addSprite("shapedMap", 8, 4, px);
  s.map->bigMap->getComponent<Image>()->sprite = "shapedMap";
  s.openBigMap();
  auto c = s.map->bigMap->getWorldCorners();
  float midY = (c[0].y + c[1].y) * 0.5f;
  // Corners 0 and 3 span the width. A fifth of the way across falls in pixel column 1 of 8, which
  // is see-through; four fifths falls in column 6, which is opaque.
  s.press({c[0].x + (c[3].x - c[0].x) * 0.2f, midY});
  EXPECT_FALSE(s.map->wayPointSet);
  s.press({c[0].x + (c[3].x - c[0].x) * 0.8f, midY});
  EXPECT_TRUE(s.map->wayPointSet);
}

TEST(owMinimapTest, RidingToWithinFourRemovesTheWaypointAndHidesTheMarker) {
  MapScene s;
  s.map->worldWaypoint = {0, 0, 60};
  // Set directly instead of by a tap, so the map stays docked throughout.
  s.map->wayPointSet = true;
  s.seconds(0.5f);
  EXPECT_TRUE(s.map->wpMarker->gameObject().activeSelf());
  EXPECT_EQ(s.map->wpDist->text, "12");  // 60 / 5
  s.rider->transform().setPosition({0, 0, 55});
  s.engine.step();
  // Five units away is still outside the limit of 4; the next position, 3.5 away, is inside it.
  EXPECT_TRUE(s.map->wayPointSet);
  EXPECT_EQ(s.map->wpDist->text, "1");
  s.rider->transform().setPosition({0, 0, 56.5f});
  s.engine.step();
  EXPECT_FALSE(s.map->wayPointSet);
  EXPECT_FALSE(s.map->wpMarker->gameObject().activeSelf());
}

TEST(owMinimapTest, MarkerHidesWhileTheHubSaysSoAndPointsToAWaypointBehind) {
  MapScene s;
  bool menu = true;
  s.map->markerBlocked = [&] { return menu; };
  // The camera stands at z = -16 and looks forward, so this point lies behind both it and the
  // rider.
  s.map->worldWaypoint = {0, 0, -200};
  s.map->wayPointSet = true;
  s.engine.step();
  EXPECT_FALSE(s.map->MARKERVISIBLE());
  EXPECT_FALSE(s.map->wpMarker->gameObject().activeSelf());
  menu = false;
  s.seconds(1.0f);
  ASSERT_TRUE(s.map->wpMarker->gameObject().activeSelf());
  EXPECT_EQ(s.map->wpMarker->getComponent<Image>()->sprite, s.map->wpSprites[1]);
  // Behind the camera the arrow points down the screen (towards the rider's back).
  float deg = s.map->tAngle * 57.29578f;
  // tAngle is in radians. Straight down may come out as 180 or -180, so the size of the angle is
  // compared without its sign.
  EXPECT_NEAR(std::abs(deg), 180.0f, 20.0f);
  EXPECT_LE(std::abs(s.map->wpMarker->anchoredPosition.y), s.map->YLimit);
  // Turned against the arrow so that this part stays upright: an angle of 170 needs -170, which
  // repeat brings to 190.
  EXPECT_NEAR(s.map->wpDontRotate->localRotationZ(), Mathf::repeat(-deg, 360.0f), 0.5f);
}

TEST(owMinimapTest, LawmenShowAsBlipsOnlyInsideTheDockedMap) {
  MapScene s;
  std::vector<Vector3> lawmen{{10, 0, 10}, {400, 0, 0}};
  // The lambda reads the vector by reference, so the pop_back below reaches the map in the next
  // frame.
  s.map->lawmen = [&] { return lawmen; };
  s.engine.step();
  // A lawman off the map still has a blip; it is only switched off.
  ASSERT_EQ(s.map->blips().size(), 2u);
  EXPECT_TRUE(s.map->blips()[0]->activeSelf());
  EXPECT_FALSE(s.map->blips()[1]->activeSelf());  // far off the map: clipped
  lawmen.pop_back();
  s.engine.step();
  // One lawman is left, but the second blip is kept and stays inactive, so its index is still
  // valid.
  EXPECT_FALSE(s.map->blips()[1]->activeSelf());
}

TEST(owMinimapTest, DashFlashFillsTheRadialBarForATenthOfASecond) {
  MapScene s;
  s.map->flashForDash();
  EXPECT_FLOAT_EQ(s.map->_dashRef.radialBar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(s.map->_dashRef.radialBar->color.a, 1.0f);
  // A little over the tenth of a second, so the bar must already be empty and faded to 0.3.
  s.seconds(0.15f);
  EXPECT_FLOAT_EQ(s.map->_dashRef.radialBar->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(s.map->_dashRef.radialBar->color.a, 0.3f);
  s.map->showSpeed(true);
  EXPECT_EQ(s.map->_dashRef.speedShown->text, "QUICK SPEED");
  EXPECT_EQ(s.map->_dashRef.currentIcon->sprite, s.map->_dashRef.alts[1]);
}

TEST(owMinimapTest, TheMapKeyClosesTheBigMap) {
  MapScene s;
  s.openBigMap();
  s.drive.keyDown(Key::Slash);
  s.engine.step();
  // Released after one frame so the press counts once; a second toggle would open the map again.
  s.drive.keyUp(Key::Slash);
  s.engine.step();
  EXPECT_EQ(s.map->set, 1);
}

}  // namespace
}  // namespace drovan::test
