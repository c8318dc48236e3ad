// The hunt's first-person rig: the hunter's arms holding one of the catalogue's guns, the
// normal and aiming cameras, the arms' animation sets (lowered, fire with recoil and muzzle
// flash, reload whose load events put the cartridges in, defence), and the effect slots the
// controller plays: muzzle smoke, impacts on dirt, snow and animals, splashes and falls.

#include <cmath>
#include <string>
#include <string_view>

#include "content/Catalogues.h"
#include "content/HuntContent.h"
#include "content/SceneKit.h"
#include "hunting/firstPersonDynamics.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

// The hunting figures of each catalogue gun: how it is held, and what it carries.
struct HuntGunRow {
  std::string_view id;
  /// "Revolver", "Rifle", "Shotgun" (a long double barrel) or "Sawn-off Shotgun".
  std::string_view subtext;
  int cartridges;
  int sets;
  Color metal;
};
constexpr Color kBlued{0.22f, 0.23f, 0.26f, 1};
constexpr Color kGold{0.85f, 0.68f, 0.25f, 1};
constexpr Color kSnow{0.92f, 0.93f, 0.95f, 1};
constexpr HuntGunRow kHuntGuns[] = {
    {"rumlow", "Revolver", 6, 5, kBlued},
    {"oldReliable", "Revolver", 6, 6, Color{0.35f, 0.33f, 0.30f, 1}},
    {"rumlowSnow", "Revolver", 6, 6, kSnow},
    {"goldilocks", "Revolver", 6, 7, kGold},
    {"mcgrudersRifle", "Rifle", 4, 6, kBlued},
    {"snowEagle", "Rifle", 4, 7, kSnow},
    {"holySmokes", "Revolver", 6, 8, Color{0.45f, 0.18f, 0.12f, 1}},
    {"coltonsShotgun", "Shotgun", 4, 6, kBlued},
    {"sawedOff", "Sawn-off Shotgun", 2, 10, kBlued},
    {"teresa", "Shotgun", 4, 8, kGold},
};

int holdOf(std::string_view subtext) {
  if (subtext == "Sawn-off Shotgun") return 2;
  if (subtext == "Revolver") return 0;
  return 1;
}

// Where the gun holder rests for each hold pose (local to the arms), and where its muzzle is.
constexpr Vector3 kHolderRest[3] = {
    {0.17f, -0.17f, 0.42f}, {0.13f, -0.16f, 0.34f}, {0.16f, -0.17f, 0.38f}};
constexpr float kMuzzle[3] = {0.24f, 0.78f, 0.30f};

// The arms' animation set of one hold pose. The reload puts in `loads` cartridges, one
// `loadEvent` each, and "done" uses up the set.
std::shared_ptr<const AnimatorController> armsSet(int hold, int loads, const char* loadEvent) {
  const Vector3 rest = kHolderRest[hold];
  const Vector3 kick = rest + Vector3{0.0f, 0.03f, -0.07f};
  const Vector3 low = rest + Vector3{0.05f, -0.22f, -0.08f};
  const Vector3 guard = rest + Vector3{-0.12f, 0.12f, -0.18f};
  const float reloadLength = 0.9f + 0.35f * static_cast<float>(loads);
  AnimatorControllerBuilder b(std::string("huntArms") + std::to_string(hold));
  b.floatParam("hold", static_cast<float>(hold))
      .floatParam("aim")
      .state("down")
      .length(1.6f)
      .loop()
      .localPosition("holder", {{0, rest}, {0.5f, rest + Vector3{0, 0.006f, 0}}, {1, rest}})
      .localEulerAngles("holder", {{0, {0, 0, 0}}})
      .active("holder/flash", {{0, false}})
      .state("FIRE")
      .length(0.38f)
      .localPosition("holder", {{0, rest}, {0.08f, kick}, {1, rest}})
      .localEulerAngles("holder", {{0, {0, 0, 0}}, {0.08f, {-14, 0, 2}}, {1, {0, 0, 0}}})
      .active("holder/flash", {{0, true}, {0.16f, false}})
      .localPosition("holder/flash", {{0, {0.0f, 0.02f, kMuzzle[hold] + 0.06f}}}, true)
      .state("RELOAD")
      .length(reloadLength)
      .localPosition("holder", {{0, rest}, {0.15f, low}, {0.85f, low}, {1, rest}})
      .localEulerAngles(
          "holder", {{0, {0, 0, 0}}, {0.15f, {38, 0, -25}}, {0.85f, {38, 0, -25}}, {1, {0, 0, 0}}})
      .active("holder/flash", {{0, false}});
  for (int i = 0; i < loads; ++i)
    b.event(0.2f + 0.6f * (static_cast<float>(i) + 0.5f) / static_cast<float>(loads), "onAnimEvent",
            loadEvent);
  b.event(0.95f, "onAnimEvent", "done")
      .state("DEFENSE")
      .length(0.6f)
      .localPosition("holder", {{0, rest}, {1, guard}})
      .localEulerAngles("holder", {{0, {0, 0, 0}}, {1, {-50, -30, 40}}})
      .active("holder/flash", {{0, false}})
      .defaultState("down")
      .transition("FIRE", "down")
      .exitTime(1.0f)
      .duration(0.0f)
      .transition("RELOAD", "down")
      .exitTime(1.0f)
      .duration(0.0f);
  return b.build();
}

MeshRenderer& part(Engine& e, GameObject& parent, const char* name, const char* mesh, Vector3 at,
                   Vector3 size, const MaterialPtr& mat, Vector3 euler = {}) {
  MeshRenderer& r = makeProp(e, name, mesh, at, size, mat, &parent.transform());
  r.transform().setLocalRotation(Quaternion::euler(euler));
  r.shadowCastingMode = ShadowCastingMode::Off;
  return r;
}

// One gun's model under the holder, muzzle along +z; returns the gun's object and its barrel.
GameObject& gunModel(Engine& e, GameObject& holder, const HuntGunRow& row, GameObject*& barrel) {
  GameObject& g = e.createObject(std::string("fp_") + std::string(row.id), &holder.transform());
  g.tag = "FPGun";
  const MaterialPtr metal = flatMaterial(std::string("gun_") + std::string(row.id), row.metal);
  const MaterialPtr wood = flatMaterial("gunwood", palette::leather);
  const int hold = holdOf(row.subtext);
  if (hold == 0) {
    part(e, g, "grip", "box", {0, -0.07f, -0.04f}, {0.035f, 0.1f, 0.05f}, wood, {-18, 0, 0});
    part(e, g, "frame", "box", {0, 0, 0.02f}, {0.04f, 0.05f, 0.11f}, metal);
    part(e, g, "cylinder", "cylinder", {0, 0.0f, 0.03f}, {0.05f, 0.028f, 0.05f}, metal, {90, 0, 0});
    part(e, g, "barrel", "cylinder", {0, 0.012f, 0.15f}, {0.02f, 0.08f, 0.02f}, metal, {90, 0, 0});
  } else if (hold == 1) {
    const bool doubleBarrel = row.subtext == "Shotgun";
    part(e, g, "stock", "box", {0, -0.04f, -0.16f}, {0.045f, 0.09f, 0.32f}, wood, {6, 0, 0});
    part(e, g, "receiver", "box", {0, 0, 0.06f}, {0.045f, 0.06f, 0.16f}, metal);
    part(e, g, "fore", "box", {0, -0.02f, 0.34f}, {0.04f, 0.04f, 0.36f}, wood);
    for (int i = 0; i < (doubleBarrel ? 2 : 1); ++i)
      part(e, g, "barrel", "cylinder", {doubleBarrel ? (i ? 0.012f : -0.012f) : 0.0f, 0.02f, 0.56f},
           {0.022f, doubleBarrel ? 0.21f : 0.23f, 0.022f}, metal, {90, 0, 0});
    if (!doubleBarrel)
      part(e, g, "lever", "box", {0, -0.06f, 0.02f}, {0.012f, 0.05f, 0.08f}, metal);
  } else {
    part(e, g, "grip", "box", {0, -0.06f, -0.08f}, {0.04f, 0.1f, 0.12f}, wood, {-25, 0, 0});
    part(e, g, "receiver", "box", {0, 0, 0.02f}, {0.05f, 0.055f, 0.12f}, metal);
    for (int i = 0; i < 2; ++i)
      part(e, g, "barrel", "cylinder", {i ? 0.013f : -0.013f, 0.01f, 0.2f}, {0.026f, 0.1f, 0.026f},
           metal, {90, 0, 0});
  }
  barrel = &e.createObject("barrel", &g.transform());
  barrel->transform().setLocalPosition({0, 0.02f, kMuzzle[hold]});
  return g;
}

ParticleEffect& effect(Engine& e, const std::string& name, Color from, Color to, int count,
                       float size, float speed, float life, float gravity = 0.0f,
                       const std::string& texture = "smoke") {
  GameObject& o = e.createObject(name);
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 0.2f;
  fx.rateOverTime = 0.0f;
  fx.bursts = {{0.0f, count}};
  fx.startColor = from;
  fx.endColor = to;
  fx.startSize = size;
  fx.startSpeed = speed;
  fx.startLifetime = life;
  fx.gravityModifier = gravity;
  fx.shapeAngle = 40.0f;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.texture = texture;
  return fx;
}

std::string shotSoundOf(std::string_view catalogueSound) {
  return catalogueSound == "shot_pistol" ? "gunshot" : "rifle";
}

}  // namespace

GameObject& buildHuntRig(Engine& engine, huntingMaster& hm, const HuntPlace& place) {
  GameObject& rig = engine.createObject("FPRig");
  rig.transform().setPosition(place.keldStart + Vector3{0, 1.5f, 0});
  const Vector3 toField = place.fieldCentre - place.keldStart;
  rig.transform().setRotation(
      Quaternion::euler(0, std::atan2(toField.x, toField.z) * Mathf::Rad2Deg, 0));
  Animator& arms = rig.addComponent<Animator>(armsSet(0, 6, "AB_pistol"));
  hm.FirstPersonRef.arms = arms;
  firstPersonDynamics& fpd = rig.addComponent<firstPersonDynamics>();
  fpd.HM = hm;
  fpd.holdSets = {armsSet(0, 6, "AB_pistol"), armsSet(1, 4, "AB_rifle"),
                  armsSet(2, 2, "AB_sawnoff")};

  // The cameras: the eye, and the aiming point the controller places by hold pose (in a space
  // a tenth the size, a little below and left of the eye).
  GameObject& eye = engine.createObject("mainView", &rig.transform());
  VirtualCamera& mainView = eye.addComponent<VirtualCamera>();
  mainView.priority = 10;
  mainView.fieldOfView = 60.0f;
  mainView.nearClipPlane = 0.05f;
  mainView.farClipPlane = 700.0f;
  mainView.followOffset = {};
  hm.FirstPersonRef.mainView = mainView;
  GameObject& aimSpace = engine.createObject("aimSpace", &rig.transform());
  aimSpace.transform().setLocalPosition({-0.2f, -0.7f, 0.0f});
  aimSpace.transform().setLocalScale({0.1f, 0.1f, 0.1f});
  GameObject& aimPos = engine.createObject("aimViewPos", &aimSpace.transform());
  hm.FirstPersonRef.aimViewPos = aimPos;
  GameObject& aimEye = engine.createObject("aimView", &aimPos.transform());
  VirtualCamera& aimView = aimEye.addComponent<VirtualCamera>();
  aimView.priority = 9;
  aimView.fieldOfView = 26.0f;
  aimView.nearClipPlane = 0.05f;
  aimView.farClipPlane = 700.0f;
  aimView.followOffset = {};
  hm.FirstPersonRef.aimView = aimView;

  // The arms: sleeves and hands on the gun holder, so they kick and dip with it.
  GameObject& holder = engine.createObject("holder", &rig.transform());
  holder.transform().setLocalPosition(kHolderRest[0]);
  const MaterialPtr sleeve = flatMaterial("sleeve", palette::leather);
  const MaterialPtr skin = flatMaterial("skin", Color{0.80f, 0.58f, 0.42f, 1});
  part(engine, holder, "sleeveR", "box", {0.04f, -0.12f, -0.24f}, {0.065f, 0.065f, 0.3f}, sleeve,
       {12, -8, 0});
  part(engine, holder, "handR", "box", {0, -0.065f, -0.05f}, {0.045f, 0.05f, 0.06f}, skin);
  part(engine, holder, "sleeveL", "box", {-0.16f, -0.15f, -0.12f}, {0.065f, 0.065f, 0.3f}, sleeve,
       {14, 24, 0});
  part(engine, holder, "handL", "box", {-0.045f, -0.06f, 0.06f}, {0.045f, 0.045f, 0.06f}, skin);
  GameObject& flash = engine.createObject("flash", &holder.transform());
  flash.transform().setLocalPosition({0, 0.02f, kMuzzle[0] + 0.06f});
  MeshRenderer& glow =
      makeProp(engine, "glow", "sphere", {}, {0.09f, 0.09f, 0.16f},
               flatMaterial("muzzleFlash", Color{1.0f, 0.82f, 0.35f, 1}), &flash.transform());
  glow.shadowCastingMode = ShadowCastingMode::Off;
  flash.setActive(false);

  // One record and model per catalogue gun.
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
    GameObject* barrel = nullptr;
    GameObject& model = gunModel(engine, holder, *row, barrel);
    g.gunObject = model;
    g.barrel = barrel;
    model.setActive(false);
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
