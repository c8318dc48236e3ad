#include "content/OverworldRig.h"

#include "chase/RiderAlignment.h"
#include "content/Catalogues.h"
#include "content/GameAssets.h"
#include "content/HelperCutscenes.h"
#include "content/KeldOutfits.h"
#include "content/OverworldCharacters.h"
#include "content/OverworldHud.h"
#include "content/OverworldPause.h"
#include "content/SceneKit.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/VoiceLines.h"
#include "frontend/cutsceneDialogue.h"
#include "frontend/fauxShadow.h"
#include "overworld/OverworldNames.h"
#include "overworld/helperCutscenes.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/owMusicTrans.h"
#include "overworld/owViewClear.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"
#include "store/HorseBreed.h"

namespace drovan {

namespace {

// The script line Keld says when a lawman catches him.
constexpr int kCaughtLine = 18;

// Gaits, metres per second of root motion before the breed's factor: "speed" 1 walks, 2
// gallops; in between the pace rises smoothly.
float gaitSpeed(float speed) {
  // Both branches give 4 at speed 1, so the pace has no jump there. Speed 0.5 gives 2, 1.5 gives 4
  // + 8 * 0.5 = 8, and 2 or more gives 12; negative input gives 0.
  if (speed <= 1.0f) return 4.0f * Mathf::clamp01(speed);
  return 4.0f + 8.0f * Mathf::clamp01(speed - 1.0f);
}

// IDLE, WALK and GALLOP all use this one expression, so the pace follows the parameter and not the
// state, and a blend between two of them does not change it.
ParamExpr forwardBySpeed() {
  return ParamExpr([](const AnimatorParams& p) { return gaitSpeed(p.getFloat("speed")); });
}

// The faster the horse, the wider it turns: full "Turn" gives 140 at a stand, 120 at a walk and
// 100 at a gallop. Speed is clamped to 0..2 so the factor stays within that range, and the sign of
// "Turn" gives the side.
ParamExpr turnByTurn() {
  return ParamExpr([](const AnimatorParams& p) {
    return p.getFloat("Turn") * (140.0f - 20.0f * Mathf::clamp(p.getFloat("speed"), 0.0f, 2.0f));
  });
}

// Sets up a one-shot effect that waits to be played. Callers that need other timing change the
// returned effect afterwards, as the oil bottle does.
ParticleEffect& burst(GameObject& o, Color color, int count) {
  ParticleEffect& fx = o.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.looping = false;
  fx.duration = 0.3f;
  // The rate is chosen so that the whole burst emits about `count` particles: 24 becomes 80 a
  // second, for 0.3 seconds.
  fx.rateOverTime = static_cast<float>(count) / 0.3f;
  fx.startLifetime = 0.9f;
  fx.startSpeed = 3.0f;
  fx.startSize = 0.4f;
  fx.gravityModifier = 0.6f;
  fx.startColor = color;
  fx.endColor = color.withAlpha(0.0f);
  // World space leaves the particles where they were thrown when their object, such as the horse,
  // rides on.
  fx.simulationSpace = ParticleSimulationSpace::World;
  return fx;
}

}  // namespace

// May be called repeatedly: a name that is already registered is left alone. Both makeOverworldNPC
// and buildOverworldRig call it, so either can come first.
void nameOverworldLayers(Engine& engine) {
  LayerNames& names = engine.service<PhysicsWorld>().layers();
  if (names.nameToLayer(owlayers::Ground) < 0)
    names.setName(owlayers::kGround, std::string(owlayers::Ground));
  if (names.nameToLayer(owlayers::Interact) < 0)
    names.setName(owlayers::kInteract, std::string(owlayers::Interact));
  if (names.nameToLayer(owlayers::Law) < 0)
    names.setName(owlayers::kLaw, std::string(owlayers::Law));
}

// Built on the first call and shared by every later caller, so it is const and holds no state of a
// single rider. No transition leads into JUMP, STUN, INTRO, ROB, BRIBE or HIDE; game code has to
// play those by name, and the graph only brings the horse back out of them.
std::shared_ptr<const AnimatorController> overworldRiderController() {
  // Calls after .state() shape that state, and calls after .transition() shape that transition, so
  // their order carries meaning. Every state sets the "gallop" curve, zero where the horse does
  // not run, so no value lingers from the state before. A jump can end only after 0.6 of its
  // length and on the ground; the landing into GALLOP comes before the one without a speed test,
  // so a rider at speed 1.8 lands galloping and one at 1.0 lands walking. HIDE has no exit time
  // and lasts until "speed" passes 0.5.
  static const auto controller = AnimatorControllerBuilder("overworldRider")
                                     .floatParam("speed")
                                     .floatParam("Turn")
                                     .floatParam("vel")
                                     .floatParam("nTime")
                                     .floatParam("gallop")
                                     .boolParam("ground", true)
                                     .state("IDLE")
                                     .tag("motion")
                                     .loop()
                                     .length(2.0f)
                                     .forward(forwardBySpeed())
                                     .turnRate(turnByTurn())
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("WALK")
                                     .tag("motion")
                                     .loop()
                                     .length(1.0f)
                                     .forward(forwardBySpeed())
                                     .turnRate(turnByTurn())
                                     .parameterCurve("gallop", {{0, 0.25f}}, true)
                                     .state("GALLOP")
                                     .tag("motion")
                                     .loop()
                                     .length(0.6f)
                                     .forward(forwardBySpeed())
                                     .turnRate(turnByTurn())
                                     .parameterCurve("gallop", {{0, 0.6f}}, true)
                                     .event(0.1f, "hoof")
                                     .event(0.55f, "hoof")
                                     .state("JUMP")
                                     .tag("jump")
                                     .length(1.0f)
                                     .forward(10.0f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("STUN")
                                     .length(1.4f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("INTRO")
                                     .length(1.0f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("ROB")
                                     .length(1.5f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("BRIBE")
                                     .length(5.0f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .state("HIDE")
                                     .tag("hiding")
                                     .loop()
                                     .length(2.0f)
                                     .parameterCurve("gallop", {{0, 0}}, true)
                                     .defaultState("IDLE")
                                     .transition("IDLE", "WALK")
                                     .greater("speed", 0.1f)
                                     .fixedDuration(0.2f)
                                     .transition("WALK", "IDLE")
                                     .less("speed", 0.1f)
                                     .fixedDuration(0.3f)
                                     .transition("WALK", "GALLOP")
                                     .greater("speed", 1.5f)
                                     .fixedDuration(0.2f)
                                     .transition("GALLOP", "WALK")
                                     .less("speed", 1.5f)
                                     .fixedDuration(0.3f)
                                     .transition("JUMP", "GALLOP")
                                     .exitTime(0.6f)
                                     .ifTrue("ground")
                                     .greater("speed", 1.5f)
                                     .fixedDuration(0.15f)
                                     .transition("JUMP", "WALK")
                                     .exitTime(0.6f)
                                     .ifTrue("ground")
                                     .fixedDuration(0.15f)
                                     .transition("STUN", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .transition("INTRO", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .transition("ROB", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .transition("BRIBE", "IDLE")
                                     .exitTime(1.0f)
                                     .fixedDuration(0.2f)
                                     .transition("HIDE", "WALK")
                                     .greater("speed", 0.5f)
                                     .fixedDuration(0.3f)
                                     .build();
  return controller;
}

overworldNPC& makeOverworldNPC(Engine& engine, const NpcPlacement& p) {
  nameOverworldLayers(engine);
  GameObject& o = engine.createObject("npc", p.parent);
  o.tag = std::string(owtags::overworldNPC);
  o.layer = owlayers::kInteract;
  o.transform().setPosition(p.position);
  o.transform().setRotation(Quaternion::euler(0, p.yawDegrees, 0));
  overworldNPC& npc = o.addComponent<overworldNPC>();
  npc.NPCstyle = p.style;
  npc.Hometown = p.hometown;
  npc.ActionHeader = p.header;
  npc.ActionDesc = p.desc;
  npc.wealthRange = p.wealthRange;
  GameObject& arrow = engine.createObject("arrowPos", &o.transform());
  if (!p.figure.empty()) {
    o.name = p.figure.substr(p.figure.find(':') + 1);
    // The figure is the character's own object, so its animator poses the bones and the
    // character takes the animator's root motion.
    MeshRenderer& body = o.addComponent<MeshRenderer>();
    body.mesh = p.figure;
    body.setSharedMaterial(flatMaterial(o.name, p.tint));
    registerGameAssets(engine);
    Skeleton::articulate(o, p.figure);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    CapsuleCollider& cap = o.addComponent<CapsuleCollider>();
    cap.radius = 0.45f;
    cap.height = 1.9f;
    cap.center = {0, 0.95f, 0};
    Animator& anim =
        o.addComponent<Animator>(p.controller ? p.controller : overworldNPCController());
    // Only the drawing reads a character's bones: far from the camera they stay unposed.
    anim.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    npc.anim = anim;
    arrow.transform().setLocalPosition({0, 2.6f, 0});
    // A blob shadow on the ground under him (and under a lawman's horse).
    fauxShadow& shadow = o.addComponent<fauxShadow>();
    shadow.ground = LayerMask::bit(owlayers::kGround);
    shadow.size = p.style == overworldNPC::npcStyle::law ? 3.0f : 1.3f;
  } else {
    o.name = "place";
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = p.boxSize;
    box.center = {0, p.boxSize.y * 0.5f, 0};
    arrow.transform().setLocalPosition({0, p.boxSize.y + 1.0f, 0});
  }
  npc.arrowPos = arrow;
  return npc;
}

namespace {

struct RigCameras {
  Camera* main = nullptr;
  VirtualCamera* saddle = nullptr;
  PostProcessVolume* whiteout = nullptr;
};

// The main camera under the director, the saddle view over the rider, and the whiteout volume
// that rises as the rider leaves.
RigCameras buildRigCameras(Engine& engine, Vector3 riderStart) {
  Camera& cam = makeCamera(engine, riderStart + Vector3{0, 20, -16}, riderStart, palette::sky);
  cam.farClipPlane = 900.0f;
  cam.gameObject().addComponent<CameraDirector>().defaultBlendTime = 1.0f;
  GameObject& vcamObj = engine.createObject("owVcam");
  VirtualCamera& vcam = vcamObj.addComponent<VirtualCamera>();
  vcam.priority = 10;
  // Close enough behind and above Keld to read him and his horse, high enough to see the
  // street ahead.
  vcam.followOffset = {0.0f, 9.0f, -12.0f};
  vcam.followSpace = FollowSpace::World;
  vcam.fieldOfView = 50.0f;
  vcam.farClipPlane = 900.0f;
  GameObject& ppvObj = engine.createObject("PPV");
  PostProcessVolume& ppv = ppvObj.addComponent<PostProcessVolume>();
  ppv.profile = "whiteout";
  ppv.look.vignette = 0.55f;
  ppv.weight = 0.0f;

  return {&cam, &vcam, &ppv};
}

// The horse and rider with their controls, the target marker and its guide line.
overworldControl& buildRider(Engine& engine, Vector3 riderStart) {
  const uint32_t groundMask = LayerMask::bit(owlayers::kGround);
  const uint32_t interactMask = LayerMask::bit(owlayers::kInteract);
  GameObject& horse = engine.createObject("Keld");
  horse.tag = std::string(owtags::Player);
  horse.transform().setPosition(riderStart);
  MeshRenderer& horseBody =
      makeProp(engine, "horseBody", "figure:horse", {}, Vector3::one(), palette::leather);
  horseBody.transform().setParent(&horse.transform(), false);
  MeshRenderer& keld =
      makeProp(engine, "keldBody", "figure:rider", {}, Vector3::one(), palette::rust);
  keld.transform().setParent(&horse.transform(), false);
  dressAsKeld(keld);
  Rigidbody& rb = horse.addComponent<Rigidbody>();
  rb.useGravity = false;
  rb.mass = 400.0f;
  rb.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                   RigidbodyConstraints::FreezeRotationZ;
  CapsuleCollider& cap = horse.addComponent<CapsuleCollider>();
  cap.direction = 2;
  cap.radius = 0.6f;
  cap.height = 2.6f;
  cap.center = {0, 1.3f, 0};
  Animator& anim = horse.addComponent<Animator>(overworldRiderController());
  AudioSource& hooves = horse.addComponent<AudioSource>();
  hooves.clip = soundClip(engine, "hoof", 0.5f);
  hooves.loop = true;
  hooves.playOnAwake = false;
  hooves.volume = 0.0f;
  HorseBreed& breed = horse.addComponent<HorseBreed>();
  breed.HorseBreeds = horseCatalogue();
  breed.body = horseBody;
  fauxShadow& shadow = horse.addComponent<fauxShadow>();
  shadow.ground = groundMask;
  shadow.size = 3.2f;
  overworldControl& ctl = horse.addComponent<overworldControl>();
  ctl.anim = anim;
  ctl.rg = rb;
  ctl.hooves = hooves;
  ctl.shadow = shadow;
  ctl.groundLayer = groundMask;
  ctl.interactLayer = interactMask;
  ctl.gravityModifier = 15.0f;
  ctl.rt.followOffset = Vector3::zero();
  ctl.rt.lookOffset = {0.0f, 1.8f, 0.0f};
  GameObject& cash = engine.createObject("cashParticles", &horse.transform());
  cash.transform().setLocalPosition({0, 2.2f, 0});
  ctl.rt.cashParticles = burst(cash, Color{0.45f, 0.75f, 0.3f, 1}, 24);

  // The target marker and its guide line.
  GameObject& arrow = engine.createObject("owArrow");
  SpriteRenderer& arrowSprite = arrow.addComponent<SpriteRenderer>();
  arrowSprite.sprite = ctl.groundCheckSprites[0];
  arrowSprite.size = {1.4f, 1.4f};
  arrowSprite.color = Color::white().withAlpha(0.0f);
  arrowSprite.shadowCastingMode = ShadowCastingMode::Off;
  ctl.arrowSprite = arrowSprite;
  GameObject& line = engine.createObject("owGuideLine");
  LineRenderer& lr = line.addComponent<LineRenderer>();
  lr.positions = {riderStart, riderStart};
  lr.startWidth = 0.12f;
  lr.endWidth = 0.05f;
  lr.setMaterial(flatMaterial("guideLine", Color::white(), {}, "Unlit"));
  ctl.lineToArrow = lr;

  return ctl;
}

// The hub: its fader, sound sources and clips, Keld's lines, particles, the undertaker and the
// towns' records.
overworld& buildHub(Engine& engine, overworldControl& ctl, const RigCameras& cams,
                    Vector3 riderStart) {
  VirtualCamera& vcam = *cams.saddle;
  PostProcessVolume& ppv = *cams.whiteout;
  GameObject& hubObj = engine.createObject("overworld");
  overworld& hub = hubObj.addComponent<overworld>();
  hub.rider = ctl;
  hub.vcam = vcam;
  // Buildings, trees and the other solids stand on the default layer; those between the
  // camera and Keld fade out.
  owViewClear& clear = hubObj.addComponent<owViewClear>();
  clear.rider = ctl;
  clear.blockers = LayerMask::bit(0);
  hub.PPV = ppv;
  hub.fader = makeFader(engine, 1.0f);
  // Fades run in real time: leaving slows the game to a tenth.
  hub.fader->updateMode = AnimatorUpdateMode::UnscaledTime;
  hub.NPCHolder = engine.createObject("NPCHolder");
  AudioSource& ui = hubObj.addComponent<AudioSource>();
  ui.playOnAwake = false;
  hub.smSource = ui;
  AudioSource& vocal = hubObj.addComponent<AudioSource>();
  vocal.playOnAwake = false;
  vocal.category = AudioCategory::Voice;
  hub.vocalSource = vocal;
  // Keld's lines: the spoken voice of each line where the run has it, else a silent stand-in
  // of a line's length (the subtitle shows either way).
  const GlobalSave* g = GlobalSave::GSinstance(engine);
  const Lang lang = g ? g->settings.language : Lang::English;
  for (int id = 0; id <= 12; ++id) {
    // Id 12, caught by the law, speaks a line that has no subtitle.
    const int piece = id == 12 ? kCaughtLine : overworld::dialogueLineForVocal(id);
    AudioClipPtr clip = piece >= 0 ? voiceClip(engine, lang, piece) : nullptr;
    hub.vocalClips.push_back(clip ? clip : soundClip(engine, "vocal_standin", 1.5f));
  }
  // The shared interface clips by slot.
  const char* slotClips[19] = {"click", "slam",  "coin",  "click", "coin",     "click",  "click",
                               "click", "click", "click", "click", "alarm",    "whoosh", "chime",
                               "slam",  "slam",  "click", "click", "explosion"};
  for (const char* name : slotClips)
    hub.smClips.push_back(soundClip(engine, name, 0.5f));
  // Particles: 0 the dust of a hit, 1 cash buried, 2 gold dug up (it sparkles up out of the
  // vault).
  GameObject& fx0 = engine.createObject("owParticle0");
  hub.owParticles.push_back(burst(fx0, palette::sand.withAlpha(0.8f), 30));
  GameObject& fx1 = engine.createObject("owParticle1");
  hub.owParticles.push_back(burst(fx1, Color{0.45f, 0.75f, 0.3f, 1}, 20));
  GameObject& fx2 = engine.createObject("owParticle2");
  ParticleEffect& gold = burst(fx2, Color{1.0f, 0.82f, 0.3f, 1}, 24);
  gold.gravityModifier = -0.2f;
  gold.startSpeed = 2.2f;
  hub.owParticles.push_back(gold);
  GameObject& undertaker = engine.createObject("undertaker");
  undertaker.transform().setPosition(riderStart);
  hub.undertaker = undertaker;
  hub.CityWP.resize(kOwCityCount);
  for (int i = 0; i < kOwCityCount; ++i) {
    hub.CityWP[static_cast<size_t>(i)].cityID = static_cast<owCities>(i);
    hub.CityWP[static_cast<size_t>(i)].cityName = std::string(cityName(static_cast<owCities>(i)));
  }
  return hub;
}

// The oil power's bottle and the stain it leaves, as templates the rider drops.
void addOilTemplates(Engine& engine, overworldControl& ctl) {
  // The oil power's bottle: dropped behind the horse, it breaks on the ground in a dark splash.
  engine.addTemplate("owOilBottle", [](Engine& e) -> GameObject& {
    MeshRenderer& glass =
        makeProp(e, "owOilBottle", "cylinder", {}, {0.18f, 0.35f, 0.18f}, palette::darkWood);
    GameObject& b = glass.gameObject();
    b.addComponent<SphereCollider>().radius = 0.2f;
    b.addComponent<Rigidbody>().mass = 0.5f;
    ParticleEffect& splash = burst(b, Color{0.12f, 0.1f, 0.08f, 0.9f}, 60);
    splash.playOnAwake = true;
    splash.startDelay = 0.4f;
    // The splash falls back and stains the dirt (and lawmen) where it lands.
    splash.startLifetime = 1.6f;
    // It lands on the ground and on the lawmen's bodies.
    splash.collisionLayers = LayerMask::bit(owlayers::kGround) | LayerMask::bit(owlayers::kLaw);
    RiderAlignment& stains = b.addComponent<RiderAlignment>();
    stains.forBottleParticle = true;
    stains.ground = LayerMask::bit(owlayers::kGround);
    stains.particleSplash = "owOilSplash";
    stains.uulerControl = {-90.0f, 0.0f, 0.0f};
    e.destroy(b, 4.0f);
    return b;
  });
  // An oil stain: a thin dark pool facing along its z, so that -90 degrees about x lays it flat.
  engine.addTemplate("owOilSplash", [](Engine& e) -> GameObject& {
    GameObject& stain = e.createObject("owOilSplash");
    MeshRenderer& pool =
        makeProp(e, "pool", "cylinder", {}, {1.3f, 0.02f, 1.3f},
                 flatMaterial("owOilStain", Color{0.07f, 0.06f, 0.05f, 0.85f}), &stain.transform());
    pool.transform().setLocalRotation(Quaternion::euler(90.0f, 0.0f, 0.0f));
    e.destroy(stain, 30.0f);
    return stain;
  });
  ctl.bottle = "owOilBottle";
}

// The story: helper cutscenes with Franny beside the start, the progression check, and the
// vocal lines' subtitles from the dialogue script.
void buildStory(Engine& engine, overworld& hub, GameObject& horse, Vector3 riderStart) {
  helperCutscenes& hc = buildHelperCutscenes(engine, riderStart + Vector3{3.0f, 0.0f, 4.0f});
  hc.ow = hub;
  hub.HC = hc;
  hc.fader = *hub.fader;
  hc.rider = horse;
  Engine* e = &engine;
  // The overworld's music stops and Franny's tune (sound 17 of the interface list) comes in.
  hc.startHelperMusic = [e, hubRef = Ref<overworld>(&hub)] {
    owMusicTrans* music = e->findObjectOfType<owMusicTrans>();
    if (!music) return;
    if (music->aSource) music->aSource->stop();
    const overworld* h = hubRef.get();
    if (h && h->smClips.size() > 17 && h->smClips[17])
      music->swapMu(h->smClips[17]);
    else
      music->fadeOutMu();
  };
  hc.setHometown = [](GameObject& character, int town) {
    if (overworldNPC* npc = character.getComponentInChildren<overworldNPC>(true))
      npc->Hometown = static_cast<owCities>(std::clamp(town, 0, kOwCityCount - 1));
  };
  hub.onStoryCutscene = [ref = Ref<helperCutscenes>(&hc)](int id) {
    if (helperCutscenes* h = ref.get()) h->startHelpCutscene(id);
  };
  if (Text* subLine = hub.HUD.subtitle.get()) {
    cutsceneDialogue& dia = subLine->gameObject().addComponent<cutsceneDialogue>();
    dia.dialogueLine = *subLine;
    dia.languageScripts = engine.service<DialogueLibrary>().scripts();
    hub.cutDia = dia;
  }
}

}  // namespace

OverworldRig buildOverworldRig(Engine& engine, Vector3 riderStart) {
  nameOverworldLayers(engine);
  const RigCameras cams = buildRigCameras(engine, riderStart);
  overworldControl& ctl = buildRider(engine, riderStart);
  overworld& hub = buildHub(engine, ctl, cams, riderStart);
  addOilTemplates(engine, ctl);

  // The walking townsfolk and lawmen the hub spawns at the towns' waypoints, and the notoriety
  // board with its wanted signs.
  addOverworldCharacterTemplates(engine);
  addOverworldNotoriety(engine, hub);
  buildOverworldHud(engine, hub);
  addOverworldNotices(engine, hub);

  // The map, the music and the weather come with the ambience builder (they follow the hub).
  buildStory(engine, hub, ctl.gameObject(), riderStart);
  // The pause menu, the banks and the shops hang on the finished display.
  buildOverworldPause(engine, hub);
  return {&hub, &ctl, cams.main};
}

}  // namespace drovan
