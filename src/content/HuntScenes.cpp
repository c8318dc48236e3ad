// The hunting grounds: each region's scene on its own landscape, with its controller, chooser,
// spawner, interface, first-person rig, sky and sound of the place.

#include <string>

#include "content/HuntAnimals.h"
#include "content/HuntContent.h"
#include "content/SceneKit.h"
#include "content/SceneRegistry.h"
#include "content/sounds/HuntAmbience.h"
#include "content/sounds/HuntAnimalSounds.h"
#include "flow/advertisementScript.h"
#include "frontend/skydomeSystem.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/FirstPersonCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// One controller, built on the first call and shared by every later caller. It rests in "idle";
// "kn" plays the crouch clip once and blends back to "idle" over 0.2 when it ends. No transition
// here leads into "kn", so it is reached only when code plays that state directly.
std::shared_ptr<const AnimatorController> keldStanding() {
  static const auto c = AnimatorControllerBuilder("keldStanding")
                            .state("idle")
                            .clip("idle")
                            .loop()
                            .state("kn")
                            .clip("crouch")
                            .length(0.7f)
                            .defaultState("idle")
                            .transition("kn", "idle")
                            .exitTime(1.0f)
                            .fixedDuration(0.2f)
                            .build();
  return c;
}

}  // namespace

// registerHuntScenes keeps references to these rows inside its scene builders, so the table has to
// stay static and unchanged after the first call; returning a copy would leave those references
// dangling.
const std::vector<HuntGroundDef>& huntGrounds() {
  static const std::vector<HuntGroundDef> grounds{
      {"hunt_plains", hRegions::plains, HuntLook::Prairie},
      {"hunt_desert", hRegions::desert, HuntLook::Desert},
      {"hunt_grasslands", hRegions::grasslands, HuntLook::Meadow},
      {"hunt_forest", hRegions::forest, HuntLook::Woods},
      {"hunt_swamp", hRegions::swampforest, HuntLook::Swamp},
      {"hunt_coastal", hRegions::coastal, HuntLook::Coast},
      {"hunt_river", hRegions::river, HuntLook::River},
      {"hunt_mountain", hRegions::mountain, HuntLook::Mountain},
      {"hunt_snowcap", hRegions::snowcap, HuntLook::Snowfield},
      {"hunt_snowpeak", hRegions::snowpeak, HuntLook::Peaks},
      {"hunt_cave", hRegions::caves, HuntLook::Cave},
  };
  return grounds;
}

// Wiring order matters here: the controller's sounds and interface links are in place before
// buildHuntRig reads them, and the HUD comes after the region and chooser it is handed.
void buildHuntScene(Engine& engine, const HuntGroundDef& def) {
  // A hunt started on its own (--scene) still has a game state; the one handed over wins. A
  // ground entered without a hand-over hunts its own region.
  registerAnimalTemplates(engine);
  makeGameState(engine);
  engine.createObject("advertisementScript").addComponent<advertisementScript>();
  // The "HUNT_" prefix on the saved location is what marks a hand-over. With it, huntRegion is
  // left as saved; without it, opening hunt_cave sets hRegions::caves. This has to follow
  // makeGameState, which provides the state for a scene started on its own.
  if (GlobalSave* gs = GlobalSave::GSinstance(engine); gs && !gs->loc.starts_with("HUNT_"))
    gs->huntRegion = def.region;

  registerHuntAmbience(engine);
  const HuntPlace place = layHuntPlace(engine, def.look);
  Camera& cam =
      makeCamera(engine, place.keldStart + Vector3{0, 6, -12}, place.keldStart, palette::sky);
  cam.clearFlags = CameraClearFlags::Skybox;
  // Same far plane as the rig's two virtual cameras and the orbit camera, so the view distance
  // doesn't change when the view passes between them.
  cam.farClipPlane = 700.0f;
  cam.gameObject().addComponent<CameraDirector>().defaultBlendTime = 0.8f;

  GameObject& hmObj = engine.createObject("huntingMaster");
  huntingMaster& hm = hmObj.addComponent<huntingMaster>();
  hm.impactLayer = LayerMask::kDefaultRaycastLayers;
  AudioSource& fx = hmObj.addComponent<AudioSource>();
  fx.playOnAwake = false;
  hm.aSource = fx;
  // An empty name gives a null clip instead of a lookup, which lets a list keep a slot's position
  // without a sound.
  auto clip = [&](const char* n) { return *n ? soundClip(engine, n) : nullptr; };
  // Slots 0 to 3 are filled so that the animal sounds start at 4. buildHuntRig later replaces
  // these four with the guns' handling sounds, so this assignment must come first: run afterwards,
  // it would discard them.
  hm.miscSounds = {clip("click"), clip("click"), clip("click"), clip("click")};
  // 4-12: the animals' footsteps by size, their falls and the howl.
  for (std::string_view n : huntAnimalMiscSounds())
    hm.miscSounds.push_back(soundClip(engine, std::string(n)));
  // Position is the slot number: after the animal sounds at 4-12 these take 13 to 17, so "notice"
  // is 14, "slam" 15 and "chime" 16. Slot 17 gets "click" here and is overwritten by buildHuntRig
  // with "gun_nothing".
  for (const char* n : {"", "notice", "slam", "chime", "click"})
    hm.miscSounds.push_back(clip(n));
  AudioSource& music = hmObj.addComponent<AudioSource>();
  music.clip = soundClip(engine, "theme_hunt");
  music.loop = true;
  music.category = AudioCategory::Music;
  music.volume = 0.5f;
  music.playOnAwake = true;
  if (!place.ambience.empty()) {
    AudioSource& air = hmObj.addComponent<AudioSource>();
    air.clip = soundClip(engine, place.ambience);
    air.loop = true;
    air.volume = 0.7f;
    air.playOnAwake = true;
  }

  huntingRegion& hr = hmObj.addComponent<huntingRegion>();
  hr.hm = hm;
  GameObject& animals = engine.createObject("animals");
  hr.animalParent = animals;
  hm.HR = hr;
  // The marker is optional; a ground without one leaves skyLevl unset.
  if (place.skyMarker) {
    GameObject& mark = engine.createObject("skyLevel");
    mark.transform().setPosition(*place.skyMarker);
    hr.skyLevl = mark;
  }
  hm.bs.distanceLimitations = place.flockRadius;
  hm.bs.heightLimits = place.flockHeights;
  getRegionInterests& gri = hmObj.addComponent<getRegionInterests>();
  hm.GRI = gri;
  HuntingUIAdditional& hua = hmObj.addComponent<HuntingUIAdditional>();
  hua.hm = hm;
  // Must be set before buildHuntRig, which joins the scan to the interface only if hm.HUA is
  // already there.
  hm.HUA = hua;

  // The rig comes back inactive, so the hunt opens on the stand chooser; the chooser receives the
  // rig as its FPD below.
  GameObject& rig = buildHuntRig(engine, hm, place);
  FirstPersonCamera::create(cam).adopt(rig);

  // Keld at the stand while it is chosen, and the view circling him.
  MeshRenderer& keld = makeProp(engine, "keldAvatar", "figure:townsfolk", place.keldStart,
                                Vector3::one(), palette::rust);
  keld.gameObject().addComponent<Animator>(keldStanding());
  GameObject& pivot = engine.createObject("pivotRot");
  pivot.transform().setPosition(place.keldStart);
  GameObject& orbit = engine.createObject("orbitCam", &pivot.transform());
  // The camera hangs 7.5 behind and 3.2 above a pivot placed on Keld, so turning the pivot alone
  // carries it round him in a circle. The look-at offset below aims 1.2 above his origin instead
  // of at his feet.
  orbit.transform().setLocalPosition({0, 3.2f, -7.5f});
  VirtualCamera& orbitCam = orbit.addComponent<VirtualCamera>();
  // Lower than the rig's cameras, which have 10 for the normal view and 9 for aiming.
  orbitCam.priority = 5;
  orbitCam.followOffset = {};
  orbitCam.lookAt = keld.gameObject();
  orbitCam.lookAtOffset = {0, 1.2f, 0};
  orbitCam.farClipPlane = 700.0f;

  GameObject& chooserObj = engine.createObject("huntPos");
  huntPos& chooser = chooserObj.addComponent<huntPos>();
  chooser.FPD = rig;
  chooser.keldAvatar = keld.gameObject();
  // The place stores a layer number, while the chooser wants a mask, hence the conversion to a
  // single bit.
  chooser.groundLayer = LayerMask::bit(place.groundLayer);
  chooser.hm = hm;
  chooser.pivotRot = pivot;
  AudioSource& step = chooserObj.addComponent<AudioSource>();
  step.playOnAwake = false;
  chooser.asource = step;
  chooser.ight = {soundClip(engine, "click"), soundClip(engine, "chime")};

  HUNTWeaponChange& hwc = buildHuntHud(engine, hm, hua, hr, chooser);
  hwc.hm = hm;
  hm.HWC = hwc;

  skydomeSystem& sky = makeSkydome(engine, keld.gameObject());
  sky.forceSnow = place.forceSnow;
  chooser.SDS = sky;
}

// Nothing is built here; each scene's builder runs when the scene manager calls it. The capture by
// reference is sound because def refers to a row of the static table, not to a loop-local copy.
void registerHuntScenes(SceneManager& sm) {
  for (const HuntGroundDef& def : huntGrounds())
    sm.add(def.scene, [&def](Engine& e) { buildHuntScene(e, def); });
}

}  // namespace drovan
