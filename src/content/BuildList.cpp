#include "content/BuildList.h"

#include "content/AnimalPreview.h"
#include "content/DemoScene.h"
#include "content/FlowScenes.h"
#include "content/GameAssets.h"
#include "content/HuntAnimals.h"
#include "content/OutfitScreenScene.h"
#include "content/SceneRegistry.h"
#include "content/SettingsScreenScene.h"
#include "content/StoreScreen.h"
#include "content/TitleScreenScene.h"
#include "flow/SceneMap.h"
#include "platform/core/Engine.h"

namespace drovan {

void registerBuildList(Engine& engine) {
  registerGameAssets(engine);
  SceneManager& sm = engine.scenes();
  // Every scene of the map starts as a stand-in; the areas that are built replace theirs below,
  // keeping the build-list order (a replaced builder keeps its index).
  for (const std::string& name : sceneNames()) {
    if (name == scenes::Splash) {
      sm.add(name, buildSplashScene);
    } else if (name == scenes::TitleScreen) {
      sm.add(name, buildTitleScreen);
    } else if (name == scenes::LoadingScreen) {
      sm.add(name, buildLoadingScene);
    } else {
      sm.add(name, [name](Engine& e) { buildStandInScene(e, name); });
    }
  }
  registerOverworldScenes(sm);
  registerChaseScenes(sm);
  registerCutsceneScenes(sm);
  registerHuntScenes(sm);
  // The hunting grounds' animals, which the region spawner creates by name.
  registerAnimalTemplates(engine);
  registerStealthScenes(sm);
  // Not part of the scene map: reachable with --scene.
  sm.add("SettingsScreen", buildSettingsScreen);
  // The outfit screen, reached from the title's main menu.
  sm.add(std::string(scenes::Outfits), buildOutfitScreen);
  sm.add("Demo", buildDemoScene);
  sm.add("StorePreview", buildStorePreview);
  sm.add("AnimalPreview", buildAnimalPreview);
}

}  // namespace drovan
