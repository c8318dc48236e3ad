// The hunt's first-person rig: the hunter's arms (their own figure, clips and controller, drawn
// over the world on the first-person layer) holding one of the catalogue's guns, the normal and
// aiming cameras on the eye, one gun record per catalogue gun, and the effect slots the
// controller plays: muzzle flash and smoke, impacts on dirt, snow and animals, splashes and
// falls.

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "content/Catalogues.h"
#include "content/HuntContent.h"
#include "content/SceneKit.h"
#include "content/figures/HunterArms.h"
#include "hunting/firstPersonDynamics.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

// The hunting figures of each catalogue gun: how it is held, what it carries, and its finish
// (alpha 0 keeps the model's own).
struct HuntGunRow {
  std::string_view id;
  /// "Revolver", "Rifle", "Shotgun" (a long double barrel) or "Sawn-off Shotgun".
  std::string_view subtext;
  int cartridges;
  int sets;
  Color finish;
};
constexpr Color kOwn{0, 0, 0, 0};
constexpr Color kGold{0.85f, 0.68f, 0.25f, 1};
constexpr Color kSnow{0.92f, 0.93f, 0.95f, 1};
// A reload puts in six revolver cartridges, five in the long guns and two in the sawn-off (the
// arms' reload events).
constexpr HuntGunRow kHuntGuns[] = {
    {"rumlow", "Revolver", 6, 5, kOwn},
    {"oldReliable", "Revolver", 6, 6, kOwn},
    {"rumlowSnow", "Revolver", 6, 6, kSnow},
    {"goldilocks", "Revolver", 6, 7, kGold},
    {"mcgrudersRifle", "Rifle", 5, 6, kOwn},
    {"snowEagle", "Rifle", 5, 7, kSnow},
    {"holySmokes", "Revolver", 6, 8, Color{0.45f, 0.18f, 0.12f, 1}},
    {"coltonsShotgun", "Shotgun", 5, 6, kOwn},
    {"sawedOff", "Sawn-off Shotgun", 2, 10, kOwn},
    {"teresa", "Shotgun", 5, 8, kGold},
};

int holdOf(std::string_view subtext) {
  if (subtext == "Sawn-off Shotgun") return 2;
  if (subtext == "Revolver") return 0;
  return 1;
}

// The hunt's bursts spread a little narrower than the chase's.
template <class... Args>
ParticleEffect& effect(Engine& e, Args&&... args) {
  ParticleEffect& fx = makeBurstEffect(e, std::forward<Args>(args)...);
  fx.shapeAngle = 40.0f;
  return fx;
}

std::string shotSoundOf(std::string_view catalogueSound) {
  return catalogueSound == "shot_pistol" ? "gunshot" : "rifle";
}

}  // namespace

GameObject& buildHuntRig(Engine& engine, huntingMaster& hm, const HuntPlace& place) {
  // The hunter's arms: their root is the eye and the hunter, turned to aim; the cameras ride on
  // it and the first-person layer draws the arms and gun over the world.
  HunterArms arms = buildHunterArms(engine);
  GameObject& rig = *arms.root;
  rig.transform().setPosition(place.keldStart + Vector3{0, 1.5f, 0});
  const Vector3 toField = place.fieldCentre - place.keldStart;
  rig.transform().setRotation(
      Quaternion::euler(0, std::atan2(toField.x, toField.z) * Mathf::Rad2Deg, 0));
  hm.FirstPersonRef.arms = arms.animator;
  firstPersonDynamics& fpd = rig.addComponent<firstPersonDynamics>();
  fpd.HM = hm;
  if (arms.guns[0].wheel) fpd.revolverWheel = arms.guns[0].wheel->gameObject();
  if (arms.guns[0].shells) fpd.revolverBullets = *arms.guns[0].shells;
  if (arms.guns[2].shells) fpd.shotgunBullets = *arms.guns[2].shells;

  // The cameras: the eye, and the aiming point the controller places by hold pose (in a space a
  // fiftieth the size, so every placement lands within a few centimetres of the eye, where the
  // aiming pose lifts the sights); the aiming camera looks along the arms, down the sights.
  GameObject& eye = engine.createObject("mainView", &rig.transform());
  VirtualCamera& mainView = eye.addComponent<VirtualCamera>();
  mainView.priority = 10;
  mainView.fieldOfView = 60.0f;
  mainView.nearClipPlane = 0.1f;
  mainView.farClipPlane = 700.0f;
  mainView.followOffset = {};
  hm.FirstPersonRef.mainView = mainView;
  GameObject& aimSpace = engine.createObject("aimSpace", &rig.transform());
  aimSpace.transform().setLocalPosition({-0.0402f, -0.1434f, -0.0088f});
  aimSpace.transform().setLocalScale({0.02f, 0.02f, 0.02f});
  GameObject& aimPos = engine.createObject("aimViewPos", &aimSpace.transform());
  hm.FirstPersonRef.aimViewPos = aimPos;
  GameObject& aimEye = engine.createObject("aimView", &aimPos.transform());
  GameObject& downRange = engine.createObject("downRange", &rig.transform());
  downRange.transform().setLocalPosition({0, 0, 200});
  VirtualCamera& aimView = aimEye.addComponent<VirtualCamera>();
  aimView.priority = 9;
  aimView.fieldOfView = 26.0f;
  aimView.nearClipPlane = 0.1f;
  aimView.farClipPlane = 700.0f;
  aimView.followOffset = {};
  aimView.lookAt = downRange;
  hm.FirstPersonRef.aimView = aimView;

  // One record per catalogue gun, each with its own model of its hold pose (the gilded and the
  // snow-white ones in their own finish).
  std::array<bool, 3> patternUsed{};
  for (const GunSpecifics::GunAvailability& c : gunCatalogue()) {
    const HuntGunRow* row = nullptr;
    for (const HuntGunRow& r : kHuntGuns)
      if (r.id == c.gunName) row = &r;
    if (!row) continue;
    huntingMaster::gunChosen g;
    g.gunName = c.gunName;
    g.displayName = std::string(gunDisplayName(c.gunName));
    g.displaySubtext = std::string(row->subtext);
    if (const storeMaster::GunStat* s = storeMaster::gunStatOf(g.displayName)) {
      g.power = s->power;
      g.accuracy = s->accuracy;
      g.range = s->range / 4.0f;
    }
    g.ammo = row->cartridges;
    g.ammoSets = row->sets;
    const int hold = holdOf(row->subtext);
    g.gunsmokeID = hold;
    g.shotSound = soundClip(engine, shotSoundOf(c.gunSound));
    g.gunSil = hold == 0 ? "icon:revolver" : hold == 1 ? "icon:rifle" : "icon:shotgun";
    // The first gun of each hold pose takes the pattern model, the others a copy of it.
    const HunterGun& model = arms.guns[static_cast<size_t>(hold)];
    if (!model.object) continue;
    GameObject* gunObj = model.object;
    Transform* barrel = model.barrel;
    if (patternUsed[static_cast<size_t>(hold)]) {
      const Transform& src = model.object->transform();
      GameObject& copy =
          engine.instantiate(*model.object, src.position(), src.rotation(), src.parent());
      gunObj = &copy;
      barrel = model.barrel ? copy.transform().findDeep(model.barrel->gameObject().name) : nullptr;
    }
    patternUsed[static_cast<size_t>(hold)] = true;
    gunObj->name = std::string("fp_") + c.gunName;
    gunObj->tag = "FPGun";
    gunObj->setActive(false);
    g.gunObject = *gunObj;
    if (barrel) g.barrel = barrel->gameObject();
    if (row->finish.a > 0.0f) g.gunMat = flatMaterial(std::string("gun_") + c.gunName, row->finish);
    hm.FirstPersonRef.guns.push_back(std::move(g));
  }

  // Effect slots: muzzle smoke of each hold pose, then dirt, snow, animal, splash (with its
  // sound), fall dust, fall splash.
  const Color smoke{0.85f, 0.85f, 0.82f, 0.8f};
  hm.gunsmoke = {
      effect(engine, "smokeRevolver", smoke, smoke.withAlpha(0), 12, 0.25f, 1.5f, 0.8f, -0.05f),
      effect(engine, "smokeRifle", smoke, smoke.withAlpha(0), 16, 0.3f, 2.0f, 1.0f, -0.05f),
      effect(engine, "smokeShotgun", smoke, smoke.withAlpha(0), 26, 0.4f, 2.5f, 1.0f, -0.05f),
      effect(engine, "fxDirt", palette::sand, palette::sand.withAlpha(0), 18, 0.6f, 4.0f, 0.7f,
             1.0f),
      effect(engine, "fxSnow", Color::white(), Color::white().withAlpha(0), 18, 0.6f, 4.0f, 0.8f,
             0.8f),
      effect(engine, "fxAnimal", Color{0.6f, 0.08f, 0.06f, 1}, Color{0.4f, 0.05f, 0.05f, 0}, 14,
             0.35f, 3.0f, 0.5f, 1.2f),
      effect(engine, "fxSplash", Color{0.85f, 0.93f, 1.0f, 0.9f}, Color{0.85f, 0.93f, 1.0f, 0}, 30,
             0.5f, 6.0f, 0.8f, 1.5f),
      effect(engine, "fxFallDust", palette::sand, palette::sand.withAlpha(0), 30, 1.2f, 3.0f, 1.2f,
             0.2f),
      effect(engine, "fxFallSplash", Color{0.85f, 0.93f, 1.0f, 0.9f}, Color{0.85f, 0.93f, 1.0f, 0},
             40, 0.8f, 6.0f, 1.0f, 1.5f),
  };
  // The muzzle effects flash as they smoke: a quick bright burst under each.
  for (int slot = 0; slot < 3; ++slot) {
    ParticleEffect& flash = effect(engine, "muzzleFlash", Color{1.0f, 0.85f, 0.4f, 1},
                                   Color{1.0f, 0.5f, 0.1f, 0}, 6, 0.18f, 0.6f, 0.07f, 0.0f, "glow");
    flash.transform().setParent(&hm.gunsmoke[static_cast<size_t>(slot)]->transform(), false);
    flash.shapeAngle = 10.0f;
  }
  AudioSource& splash = hm.gunsmoke[6]->gameObject().addComponent<AudioSource>();
  splash.playOnAwake = false;
  splash.clip = soundClip(engine, "whoosh");
  AudioSource& shot = rig.addComponent<AudioSource>();
  shot.playOnAwake = false;
  hm.bulletSFX = shot;
  rig.setActive(false);
  return rig;
}

}  // namespace drovan
