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
#include "content/sounds/HuntGunSounds.h"
#include "hunting/HUNTSCAN.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/firstPersonDynamics.h"
#include "hunting/huntingMaster.h"
#include "platform/anim/Animator.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "store/storeMaster.h"

namespace drovan {

namespace {

// Each catalogue gun as the hunt shows it: how it is held, how much it loads (a reload's load
// events: six for a revolver, five for a rifle, two for a double barrel), its spare sets, its
// look in the hand, its silhouette and tint, and the smoke of its muzzle (count, size, speed,
// life).
struct Smoke {
  int count;
  float size, speed, life;
};
struct HuntGunRow {
  std::string_view id;
  /// "Revolver", "Rifle", "Shotgun" (a long double barrel) or "Sawn-off Shotgun".
  std::string_view subtext;
  int cartridges;
  int sets;
  HunterGunLook look;
  const char* silhouette;
  Color tint;
  Smoke smoke;
};
constexpr Color kSteel{0.22f, 0.23f, 0.25f, 1};
constexpr Color kBlued{0.12f, 0.13f, 0.16f, 1};
constexpr Color kWalnut{0.45f, 0.25f, 0.10f, 1};
constexpr Color kDarkWood{0.28f, 0.15f, 0.07f, 1};
constexpr Color kBrass{0.85f, 0.68f, 0.25f, 1};
constexpr Color kGold{0.95f, 0.75f, 0.25f, 1};
constexpr Color kIvory{0.93f, 0.9f, 0.8f, 1};
constexpr Color kSnow{0.94f, 0.95f, 0.97f, 1};
constexpr Color kNickel{0.72f, 0.74f, 0.78f, 1};
constexpr Color kIce{0.7f, 0.82f, 0.92f, 1};
constexpr Color kRust{0.55f, 0.2f, 0.12f, 1};
constexpr Color kPlain{0.92f, 0.88f, 0.78f, 1};

HunterGunLook lookOf(std::string_view id, int hold, float barrel, Color metal, Color barrelColor,
                     Color wood, Color trim, bool lever = false, bool breakOpen = false) {
  HunterGunLook l;
  l.name = "fp_" + std::string(id);
  l.hold = hold;
  l.barrel = barrel;
  l.metal = metal;
  l.barrelColor = barrelColor;
  l.wood = wood;
  l.trim = trim;
  l.lever = lever;
  l.breakOpen = breakOpen;
  return l;
}

const std::vector<HuntGunRow>& huntGuns() {
  static const std::vector<HuntGunRow> rows{
      {"rumlow",
       "Revolver",
       6,
       5,
       lookOf("rumlow", 0, 0.18f, kSteel, kBlued, kWalnut, kBrass),
       "icon:revolver",
       kPlain,
       {12, 0.25f, 1.5f, 0.8f}},
      // The old one: a stubby barrel, dark iron and a black grip.
      {"oldReliable",
       "Revolver",
       6,
       6,
       lookOf("oldReliable", 0, 0.09f, Color{0.3f, 0.27f, 0.24f, 1}, Color{0.2f, 0.18f, 0.16f, 1},
              Color{0.1f, 0.08f, 0.07f, 1}, kSteel),
       "icon:pistol-gun",
       kPlain,
       {10, 0.22f, 1.2f, 0.7f}},
      {"rumlowSnow",
       "Revolver",
       6,
       6,
       lookOf("rumlowSnow", 0, 0.18f, kSnow, kNickel, kSnow, kIce),
       "icon:revolver",
       kSnow,
       {12, 0.25f, 1.5f, 0.8f}},
      {"goldilocks",
       "Revolver",
       6,
       7,
       lookOf("goldilocks", 0, 0.2f, kGold, kGold, kIvory, kBrass),
       "icon:revolver",
       kGold,
       {12, 0.25f, 1.5f, 0.8f}},
      {"mcgrudersRifle",
       "Rifle",
       5,
       6,
       lookOf("mcgrudersRifle", 1, 0.66f, kSteel, kBlued, kWalnut, kBrass, true),
       "icon:winchester-rifle",
       kPlain,
       {16, 0.3f, 2.0f, 1.0f}},
      // The snow-white rifle: a longer barrel, nickel metal, a white stock, no lever.
      {"snowEagle",
       "Rifle",
       5,
       7,
       lookOf("snowEagle", 1, 0.78f, kNickel, kNickel, kSnow, kIce),
       "icon:winchester-rifle",
       kSnow,
       {16, 0.3f, 2.2f, 1.0f}},
      // The big one: a long barrel, a rust-red grip, and smoke to match its name.
      {"holySmokes",
       "Revolver",
       6,
       8,
       lookOf("holySmokes", 0, 0.32f, kBlued, kBlued, kRust, kBrass),
       "icon:revolver",
       Color{0.85f, 0.45f, 0.35f, 1},
       {40, 0.5f, 1.8f, 1.6f}},
      {"coltonsShotgun",
       "Shotgun",
       2,
       14,
       lookOf("coltonsShotgun", 1, 0.62f, kSteel, kBlued, kWalnut, kSteel, false, true),
       "icon:musket",
       kPlain,
       {26, 0.4f, 2.5f, 1.0f}},
      {"sawedOff",
       "Sawn-off Shotgun",
       2,
       12,
       lookOf("sawedOff", 2, 0.28f, kSteel, kBlued, kWalnut, kBrass, false, true),
       "icon:sawed-off-shotgun",
       kPlain,
       {30, 0.45f, 2.8f, 0.9f}},
      // The gilded double barrel: gold metal over dark wood.
      {"teresa",
       "Shotgun",
       2,
       16,
       lookOf("teresa", 1, 0.62f, kGold, kGold, kDarkWood, kBrass, false, true),
       "icon:musket",
       kGold,
       {26, 0.4f, 2.5f, 1.0f}},
  };
  return rows;
}

// The hunt's bursts spread a little narrower than the chase's.
template <class... Args>
ParticleEffect& effect(Engine& e, Args&&... args) {
  ParticleEffect& fx = makeBurstEffect(e, std::forward<Args>(args)...);
  fx.shapeAngle = 40.0f;
  return fx;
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

  // One record per catalogue gun, each with a model of its own in the hand; the hold poses'
  // pattern guns of the arms give way to them.
  for (const HunterGun& pattern : arms.guns)
    if (pattern.object) engine.destroy(*pattern.object);
  for (const GunSpecifics::GunAvailability& c : gunCatalogue()) {
    const HuntGunRow* row = nullptr;
    for (const HuntGunRow& r : huntGuns())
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
    g.shotSound = soundClip(engine, huntShotSound(c.gunName));
    g.gunSil = row->silhouette;
    g.silTint = row->tint;
    const HunterGun model = buildHunterGun(engine, arms, row->look);
    if (!model.object) continue;
    g.gunObject = *model.object;
    if (model.barrel) g.barrel = model.barrel->gameObject();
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
  // From slot 9 on, each gun's own muzzle smoke.
  for (size_t i = 0; i < hm.FirstPersonRef.guns.size(); ++i) {
    huntingMaster::gunChosen& g = hm.FirstPersonRef.guns[i];
    const HuntGunRow* row = nullptr;
    for (const HuntGunRow& r : huntGuns())
      if (r.id == g.gunName) row = &r;
    const Smoke sm = row ? row->smoke : Smoke{12, 0.25f, 1.5f, 0.8f};
    g.gunsmokeID = static_cast<int>(hm.gunsmoke.size());
    hm.gunsmoke.push_back(effect(engine, "smoke_" + g.gunName, smoke, smoke.withAlpha(0), sm.count,
                                 sm.size, sm.speed, sm.life, -0.05f));
  }
  // The muzzle effects flash as they smoke: a quick bright burst under each.
  for (size_t slot = 0; slot < hm.gunsmoke.size(); ++slot) {
    if (slot >= 3 && slot < 9) continue;
    ParticleEffect& flash = effect(engine, "muzzleFlash", Color{1.0f, 0.85f, 0.4f, 1},
                                   Color{1.0f, 0.5f, 0.1f, 0}, 6, 0.18f, 0.6f, 0.07f, 0.0f, "glow");
    flash.transform().setParent(&hm.gunsmoke[slot]->transform(), false);
    flash.shapeAngle = 10.0f;
  }
  AudioSource& splash = hm.gunsmoke[6]->gameObject().addComponent<AudioSource>();
  splash.playOnAwake = false;
  splash.clip = soundClip(engine, "whoosh");
  // The scan's look: it rides the main camera once the scene starts; its volume washes the
  // picture in a cold light, greys the land and darkens the edges, and the animals glow by it.
  GameObject& scanObj = engine.createObject("HUNTSCAN");
  PostProcessVolume& scanLook = scanObj.addComponent<PostProcessVolume>();
  scanLook.weight = 0.0f;
  scanLook.priority = 5.0f;
  scanLook.profile = "huntScan";
  scanLook.look.wash = Color{0.25f, 0.55f, 0.5f, 0.22f};
  scanLook.look.vignette = 0.55f;
  scanLook.look.saturation = 0.45f;
  HUNTSCAN& scan = scanObj.addComponent<HUNTSCAN>();
  scan.volume = scanLook;
  if (hm.HUA) {
    scan.HUA = hm.HUA;
    hm.HUA->HSCAN = scan;
  }

  // The guns' handling sounds: 0 dry fire, 1 the selector's tick, 2 a cylinder emptied, 3 a
  // cartridge loaded, 17 an empty selector slot.
  const std::pair<size_t, const char*> handling[] = {
      {0, "gun_dry"}, {1, "gun_tick"}, {2, "gun_wheel"}, {3, "gun_load"}, {17, "gun_nothing"}};
  for (const auto& [slot, name] : handling) {
    if (hm.miscSounds.size() <= slot) hm.miscSounds.resize(slot + 1);
    hm.miscSounds[slot] = soundClip(engine, name);
  }

  AudioSource& shot = rig.addComponent<AudioSource>();
  shot.playOnAwake = false;
  hm.bulletSFX = shot;
  rig.setActive(false);
  return rig;
}

}  // namespace drovan
