/*
 * Fills one engine's asset services from code: figures go into the MeshCatalog, clips into the
 * AnimationClipLibrary, and sounds through the register calls at the end. A marker service on the
 * engine makes a repeated call return at once, as when registerAnimalTemplates calls in again. The
 * marker belongs to its engine, so a second engine in the same process registers a full set of its
 * own.
 */
#include "content/GameAssets.h"

#include "content/clips/GameClips.h"
#include "content/clips/HuntAnimalClips.h"
#include "content/clips/HuntBirdClips.h"
#include "content/figures/GameFigures.h"
#include "content/figures/GunFigures.h"
#include "content/figures/HuntAnimalFigures.h"
#include "content/figures/HuntBirdFigures.h"
#include "content/figures/HunterArms.h"
#include "content/sounds/GameSounds.h"
#include "content/sounds/HuntAnimalSounds.h"
#include "content/sounds/HuntGunSounds.h"
#include "platform/anim/AnimationClipLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {

namespace {

// Marks an engine that has the game's assets, so registering again changes nothing (a figure's
// skeleton stays the one its bones were built from).
class GameAssetsRegistered : public EngineService {
 public:
  // Holds no data: that the service exists is the whole message.
  explicit GameAssetsRegistered(Engine&) {}
};

}  // namespace

void registerGameAssets(Engine& engine) {
  if (engine.findService<GameAssetsRegistered>()) return;
  // Set before the work starts, so the marker also turns away a call made while registration is
  // still running.
  engine.service<GameAssetsRegistered>();
  MeshCatalog& catalog = engine.service<MeshCatalog>();
  // The parts and skeleton are handed over by move, so nothing may read them from f after this
  // call.
  for (CompositeFigure& f : gameFigures())
    catalog.defineFigure(f.id, std::move(f.parts), std::move(f.skeleton));
  for (GunFigure& g : gunFigures())
    catalog.defineFigure(g.figure.id, std::move(g.figure.parts), std::move(g.figure.skeleton),
                         std::move(g.blendShapes));
  for (CompositeFigure& f : huntAnimalFigures())
    catalog.defineFigure(f.id, std::move(f.parts), std::move(f.skeleton));
  for (CompositeFigure& f : huntBirdFigures())
    catalog.defineFigure(f.id, std::move(f.parts), std::move(f.skeleton));
  for (GunFigure& g : gunFigures())
    catalog.defineFigure(g.figure.id, std::move(g.figure.parts), std::move(g.figure.skeleton),
                         std::move(g.blendShapes));
  defineGameClips(engine.service<AnimationClipLibrary>());
  defineHuntAnimalClips(engine.service<AnimationClipLibrary>());
  defineHuntBirdClips(engine.service<AnimationClipLibrary>());
  defineHunterArmsMeshes(catalog);
  defineHunterArmsClips(engine.service<AnimationClipLibrary>());
  registerGameSounds(engine);
  registerHuntAnimalSounds(engine);
  registerHuntGunSounds(engine);
}

}  // namespace drovan
