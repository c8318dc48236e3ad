// The five story cutscenes as data: each is a set (a town street, a hill, a snow pass), a cast of
// figures with their keyed paths and the animator states their animation tracks play, a list of
// camera shots, and the subtitle lines of the dialogue script, all laid on one timeline.

#include <string>
#include <vector>

#include "content/CutsceneStaging.h"
#include "content/SceneKit.h"
#include "content/SceneRegistry.h"
#include "content/TutorialOverlay.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

using Shot = CutsceneDef::Shot;

Shot fixedShot(double start, double end, Vector3 position, Vector3 lookAt) {
  return Shot{start, end, position, lookAt, {}, {}};
}
Shot watchShot(double start, double end, Vector3 position, std::string actor) {
  return Shot{start, end, position, {}, std::move(actor), {}};
}
Shot followShot(double start, double end, std::string actor, Vector3 offset) {
  return Shot{start, end, {}, {}, std::move(actor), offset};
}

// Cutscene 0, "cut_cutscene1": the opening. Ines at dusk; the Marshal has Keld cornered, Keld
// breaks away and the posse gives chase into the desert.
CutsceneDef opening() {
  CutsceneDef c;
  c.sceneName = "cut_cutscene1";
  c.number = 0;
  c.sceneJump = "Overworld";  // the opening always goes through the loading scene instead
  c.seed = 11;
  c.sky = {0.86f, 0.46f, 0.30f, 1};
  c.town = true;
  c.duration = 40.0;
  c.posToSkipTo = 39.0f;
  c.cast = {
      {"Keld",
       Figure::Keld,
       {{0, {0, 0, -2}, 0},
        {19.5, {0, 0, -2}, 0},
        {20.5, {0, 0, -2}, 90},
        {30, {38, 0, 6}, 80},
        {40, {70, 0, 12}, 80}},
       {{0, 19.5, "idle"}, {19.5, 40, "gallop"}}},
      {"Valentino",
       Figure::Marshal,
       {{0, {0, 0, 9}, 180}, {40, {0, 0, 9}, 180}},
       {{0, 40, "idle"}}},
      {"Lawman1",
       Figure::LawRider,
       {{0, {-3, 0, 7}, 160},
        {21, {-3, 0, 7}, 160},
        {22, {-2, 0, 6}, 90},
        {34, {34, 0, 9}, 80},
        {40, {52, 0, 12}, 80}},
       {{0, 21, "idle"}, {21, 40, "gallop"}}},
      {"Lawman2",
       Figure::LawRider,
       {{0, {3, 0, 7}, 200},
        {21.5, {3, 0, 7}, 200},
        {22.5, {3, 0, 5}, 90},
        {35, {33, 0, 4}, 80},
        {40, {48, 0, 7}, 80}},
       {{0, 21.5, "idle"}, {21.5, 40, "gallop"}}},
      {"Lawman3", Figure::Lawman, {{0, {5, 0, 2}, 250}, {40, {5, 0, 2}, 250}}, {{0, 40, "idle"}}},
      {"Townsman",
       Figure::Townsfolk,
       {{0, {-6.5f, 0, 1}, 90}, {40, {-6.5f, 0, 1}, 90}},
       {{0, 40, "idle"}}},
      {"Townswoman",
       Figure::Townsfolk,
       {{0, {6.5f, 0, -4}, 270},
        {12, {6.5f, 0, -4}, 270},
        {18, {6.5f, 0, 4}, 0},
        {40, {6.5f, 0, 4}, 0}},
       {{0, 12, "idle"}, {12, 18, "walk"}, {18, 40, "idle"}}},
  };
  c.shots = {
      fixedShot(0, 10, {-2, 8, -30}, {0, 1, 4}),
      fixedShot(10, 15, {1.2f, 2.6f, -5}, {0, 2.2f, 9}),
      fixedShot(15, 19.5, {0.4f, 2.6f, 4}, {0, 2.3f, -2}),
      followShot(19.5, 30, "Keld", {-2, 3.5f, -9}),
      watchShot(30, 40, {62, 4, -6}, "Keld"),
  };
  c.lines = {{0.5, 5, 20},     {5.5, 10, 21}, {10.5, 14.8, 22}, {15.2, 19.4, 23},
             {19.8, 23.5, 24}, {24, 29, 25},  {29.5, 34, 26},   {34.5, 39, 27}};
  return c;
}

// Cutscene 2, "cut_cutscene2": the sheriff towns go hungry. Daylight in a sheriff's town; a
// deputy complains, the sheriff doubles the watch, and Keld looks on from the edge of town.
CutsceneDef hunger() {
  CutsceneDef c;
  c.sceneName = "cut_cutscene2";
  c.number = 2;
  c.seed = 23;
  c.sky = {0.93f, 0.70f, 0.45f, 1};
  c.town = true;
  c.duration = 32.0;
  c.posToSkipTo = 31.0f;
  c.cast = {
      {"Sheriff", Figure::Lawman, {{0, {-1, 0, 5}, 170}, {32, {-1, 0, 5}, 170}}, {{0, 32, "idle"}}},
      {"Deputy",
       Figure::Lawman,
       {{0, {6, 0, -6}, 330}, {6, {0.5f, 0, 3}, 340}, {32, {0.5f, 0, 3}, 340}},
       {{0, 6, "walk"}, {6, 32, "idle"}}},
      {"Townsman",
       Figure::Townsfolk,
       {{0, {-6.5f, 0, -3}, 90}, {32, {-6.5f, 0, -3}, 90}},
       {{0, 32, "idle"}}},
      {"Keld",
       Figure::Keld,
       {{0, {14, 0, -14}, 315}, {26, {14, 0, -14}, 315}, {32, {24, 0, -20}, 120}},
       {{0, 26, "idle"}, {26, 32, "walk"}}},
  };
  c.shots = {
      fixedShot(0, 6, {-2, 7, -24}, {0, 1, 2}),
      fixedShot(6, 16, {4.5f, 2.2f, 4.5f}, {-0.3f, 1.8f, 4}),
      fixedShot(16, 24, {-3, 2.4f, 8}, {0.5f, 2, 3}),
      fixedShot(24, 32, {8, 2.8f, -8}, {14, 2.2f, -14}),
  };
  c.lines = {{0.5, 5.8, 28}, {6.2, 10.5, 29},  {10.8, 15.5, 30}, {16, 20, 31},
             {20.3, 24, 32}, {24.5, 28.5, 33}, {28.8, 31.5, 6}};
  return c;
}

// Cutscene 3, "cut_cutscene3": the sheriffs are beaten. Townsfolk crowd the square at dusk,
// the Marshal rides in and swears to take Keld himself; Franny tells Keld where.
CutsceneDef marshalRides() {
  CutsceneDef c;
  c.sceneName = "cut_cutscene3";
  c.number = 3;
  c.seed = 37;
  c.sky = {0.62f, 0.40f, 0.42f, 1};
  c.town = true;
  c.duration = 38.0;
  c.posToSkipTo = 37.0f;
  c.cast = {
      {"Townswoman",
       Figure::Townsfolk,
       {{0, {-2, 0, 2}, 20}, {38, {-2, 0, 2}, 20}},
       {{0, 38, "idle"}}},
      {"Townsman",
       Figure::Townsfolk,
       {{0, {2, 0, 2.5f}, 340}, {38, {2, 0, 2.5f}, 340}},
       {{0, 38, "idle"}}},
      {"Valentino",
       Figure::Marshal,
       {{0, {0, 0, 30}, 180}, {15, {0, 0, 30}, 180}, {21, {0, 0, 8}, 180}, {38, {0, 0, 8}, 180}},
       {{0, 15, "idle"}, {15, 21, "walk"}, {21, 38, "idle"}}},
      {"Lawman1",
       Figure::LawRider,
       {{0, {-3, 0, 32}, 180},
        {15.5, {-3, 0, 32}, 180},
        {21.5, {-3, 0, 10}, 180},
        {38, {-3, 0, 10}, 180}},
       {{0, 15.5, "idle"}, {15.5, 21.5, "walk"}, {21.5, 38, "idle"}}},
      {"Keld", Figure::Keld, {{0, {-12, 0, -6}, 45}, {38, {-12, 0, -6}, 45}}, {{0, 38, "idle"}}},
      {"Franny",
       Figure::Franny,
       {{0, {-16, 0, -9}, 45}, {27, {-13.5f, 0, -7.5f}, 60}, {38, {-13.5f, 0, -7.5f}, 60}},
       {{0, 27, "walk"}, {27, 38, "idle"}}},
  };
  c.shots = {
      fixedShot(0, 10, {-3, 8, -25}, {0, 1, 3}),
      fixedShot(10, 15, {0, 2, -2}, {0, 1.6f, 3}),
      watchShot(15, 25, {4, 3, 0}, "Valentino"),
      fixedShot(25, 38, {-9, 2.6f, -11}, {-12.5f, 1.8f, -6}),
  };
  c.lines = {{0.5, 5, 34},     {5.3, 10, 35}, {10.3, 13.5, 36}, {13.8, 16.5, 37},
             {16.8, 21.5, 38}, {25, 29, 39},  {29.3, 34, 40},   {34.3, 37.5, 5}};
  return c;
}

// Cutscene 4, "cut_cutscene4": the snow pass above Cadena. The Marshal and his riders block the
// road, words are traded, and the boss chase begins.
CutsceneDef snowPass() {
  CutsceneDef c;
  c.sceneName = "cut_cutscene4";
  c.number = 4;
  c.sceneJump = "chase_cadena";
  c.seed = 41;
  c.sky = {0.62f, 0.68f, 0.78f, 1};
  c.snow = true;
  c.duration = 34.0;
  c.posToSkipTo = 33.0f;
  c.cast = {
      {"Keld",
       Figure::Keld,
       {{0, {0, 0, -16}, 0},
        {6, {0, 0, -4}, 0},
        {27, {0, 0, -4}, 0},
        {28, {0, 0, -4}, 300},
        {34, {-22, 0, 6}, 300}},
       {{0, 6, "walk"}, {6, 27, "idle"}, {27, 34, "gallop"}}},
      {"Valentino",
       Figure::Marshal,
       {{0, {0, 0, 8}, 180}, {28, {0, 0, 8}, 180}, {34, {-16, 0, 8}, 290}},
       {{0, 28, "idle"}, {28, 34, "gallop"}}},
      {"Lawman1",
       Figure::LawRider,
       {{0, {-3, 0, 10}, 180}, {28.5, {-3, 0, 10}, 180}, {34, {-18, 0, 12}, 290}},
       {{0, 28.5, "idle"}, {28.5, 34, "gallop"}}},
      {"Lawman2",
       Figure::LawRider,
       {{0, {3, 0, 10}, 180}, {28.5, {3, 0, 10}, 180}, {34, {-12, 0, 13}, 290}},
       {{0, 28.5, "idle"}, {28.5, 34, "gallop"}}},
      {"Lawman3",
       Figure::LawRider,
       {{0, {0, 0, 13}, 180}, {29, {0, 0, 13}, 180}, {34, {-14, 0, 15}, 290}},
       {{0, 29, "idle"}, {29, 34, "gallop"}}},
  };
  c.shots = {
      fixedShot(0, 8, {10, 6, -20}, {0, 1, 0}),
      fixedShot(8, 15, {1.2f, 2.6f, -7}, {0, 2.2f, 8}),
      fixedShot(15, 20, {0.5f, 2.6f, 5}, {0, 2.2f, -4}),
      fixedShot(20, 27, {-8, 3, 2}, {0, 1.5f, 6}),
      followShot(27, 34, "Keld", {3, 3.5f, -8}),
  };
  c.lines = {{0.5, 7.5, 41}, {8, 12.5, 42},    {15, 19, 43},    {20, 24, 44},
             {24.3, 27, 45}, {27.5, 30.5, 46}, {30.8, 33.5, 47}};
  return c;
}

// Cutscene 5, "cut_cutscene5": the end. The Marshal down in the snow; then Ines at sunset, the
// towns given their due, Franny's offer and Keld riding on.
CutsceneDef ending() {
  CutsceneDef c;
  c.sceneName = "cut_cutscene5";
  c.number = 5;
  c.seed = 53;
  c.sky = {0.92f, 0.56f, 0.36f, 1};
  c.town = true;
  c.duration = 44.0;
  c.posToSkipTo = 43.0f;
  c.cast = {
      {"Keld",
       Figure::Keld,
       {{0, {2, 0, -1}, 270}, {34, {2, 0, -1}, 270}, {36, {2, 0, -1}, 90}, {44, {30, 0, 8}, 75}},
       {{0, 34, "idle"}, {34, 44, "walk"}}},
      {"Valentino",
       Figure::Fallen,
       {{0, {-1.5f, 0.3f, -1}, 90}, {44, {-1.5f, 0.3f, -1}, 90}},
       {{0, 44, "idle"}}},
      {"Franny", Figure::Franny, {{0, {4, 0, 3}, 200}, {44, {4, 0, 3}, 200}}, {{0, 44, "idle"}}},
      {"Townswoman",
       Figure::Townsfolk,
       {{0, {-5, 0, 4}, 120}, {44, {-5, 0, 4}, 120}},
       {{0, 44, "idle"}}},
      {"Townsman",
       Figure::Townsfolk,
       {{0, {-6, 0, 0}, 90}, {14, {-6, 0, 0}, 90}, {20, {-2, 0, 2}, 60}, {44, {-2, 0, 2}, 60}},
       {{0, 14, "idle"}, {14, 20, "walk"}, {20, 44, "idle"}}},
  };
  c.shots = {
      fixedShot(0, 12, {3, 2.5f, -7}, {-1, 0.6f, -1}),
      fixedShot(12, 22, {0, 6, -26}, {0, 1, 3}),
      fixedShot(22, 34, {1, 2.4f, -3}, {3, 2, 1}),
      followShot(34, 44, "Keld", {-3, 4, -10}),
  };
  c.lines = {{0.5, 4.5, 48}, {4.8, 8.5, 49}, {8.8, 12, 50}, {12.5, 17.5, 51}, {18, 22, 52},
             {22.5, 27, 53}, {27.5, 32, 54}, {33, 38, 55},  {38.5, 43.5, 56}};
  return c;
}

}  // namespace

const std::vector<CutsceneDef>& storyCutscenes() {
  static const std::vector<CutsceneDef> all = {opening(), hunger(), marshalRides(), snowPass(),
                                               ending()};
  return all;
}

// The overworld tutorial on a desert street, outside the scene map (--scene TutorialPreview).
void buildTutorialPreview(Engine& engine) {
  makeGameState(engine);
  makeCamera(engine, {-10, 7, -16}, {0, 1, 3}, palette::sky);
  makeScatteredDesert(engine, 5, 40.0f);
  makeProp(engine, "horse", "figure:horse", {0, 0, 0}, Vector3::one(), palette::rust, 30);
  makeProp(engine, "rider", "figure:rider", {0, 0, 0}, Vector3::one(), palette::rust, 30);
  registerTutorialTemplates(engine);
  if (GameObject* tut = engine.instantiate(kOverworldTutorial))
    tut->transform().getChild(0).gameObject().setActive(true);
}

void registerCutsceneScenes(SceneManager& sm) {
  for (const CutsceneDef& def : storyCutscenes())
    sm.add(def.sceneName, [&def](Engine& e) { buildCutsceneScene(e, def); });
  sm.add("TutorialPreview", buildTutorialPreview);
}

}  // namespace drovan
