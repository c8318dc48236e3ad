/*
 * Turns one cutscene definition into a running scene. It lays out the desert set with optional
 * snow and street, then creates the cast and one camera per shot, and adds timeline tracks for
 * both as it goes. Each new track's number is noted beside the object it drives, and those pairs
 * are handed to the director once the timeline is complete. The path followers, the skip
 * controller and the subtitle mixer all hold that same director, so they share one clock. Playback
 * starts last, when everything it refers to exists.
 */
#include "content/CutsceneStaging.h"

#include <cmath>

#include "content/KeldOutfits.h"
#include "content/SceneKit.h"
#include "frontend/CutsceneDynamics.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/SubtitleTrackMixer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

constexpr Color kSnow{0.93f, 0.95f, 0.98f, 1.0f};

// A colour darkened by `k`, still opaque.
constexpr Color shade(Color c, float k) {
  // `k` is the share of brightness kept, so a smaller number is darker: 0.8 leaves 80% of each
  // channel. Alpha is passed through unscaled.
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// The states a cast member's animation track plays; the figures' clips go by these names.
std::shared_ptr<const AnimatorController> actorController() {
  // Built on the first call and shared by every figure afterwards. A state named in a cast
  // member's plays has to be one of these four.
  static const auto controller = AnimatorControllerBuilder("cutsceneActor")
                                     .state("idle")
                                     .length(2.0f)
                                     .loop()
                                     .state("walk")
                                     .length(1.0f)
                                     .loop()
                                     .state("gallop")
                                     .length(0.5f)
                                     .loop()
                                     .state("lie")
                                     .length(2.0f)
                                     .loop()
                                     .build();
  return controller;
}

// A false-front street: two rows of plank buildings facing each other across the road.
void makeStreet(Engine& engine, int seed) {
  // The seed must not be negative: a negative remainder cast to `size_t` would index far outside
  // this array.
  const Color woods[] = {palette::darkWood, palette::leather, shade(palette::rust, 0.8f),
                         shade(palette::paperDark, 0.7f)};
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 5; ++i) {
      // Five buildings run from z = -12 to 14. They are 5.5 deep at a spacing of 6.5, which leaves
      // a gap of one unit between neighbours.
      const float z = -12.0f + static_cast<float>(i) * 6.5f;
      const float h = 3.5f + static_cast<float>((seed + i * 3 + side) % 3);
      // The right-hand row is shifted by two woods so that facing buildings differ. With seed 11
      // and `i` = 0, the left takes 11 % 4 = 3 and the right 13 % 4 = 1.
      const Color wood = woods[static_cast<size_t>((seed + i + (side > 0 ? 2 : 0)) % 4)];
      // The walls facing the road stand at 9.5 - 2.5 = 7 from the middle. Subtracting `side` times
      // an offset below moves a piece towards the road on either side, so the posts end up at 5.5.
      const float x = static_cast<float>(side) * 9.5f;
      makeProp(engine, "building", "box", {x, h * 0.5f, z}, {5, h, 5.5f}, wood);
      // The false front rising above the roof, and a porch roof over the boardwalk.
      makeProp(engine, "front", "box", {x - static_cast<float>(side) * 2.55f, h + 0.6f, z},
               {0.2f, 1.2f, 5.5f}, shade(wood, 0.9f));
      makeProp(engine, "porch", "box", {x - static_cast<float>(side) * 3.3f, 2.6f, z},
               {1.6f, 0.12f, 5.2f}, palette::darkWood);
      makeProp(engine, "sign", "box", {x - static_cast<float>(side) * 2.7f, h - 0.6f, z},
               {0.1f, 0.8f, 3.2f}, palette::paper);
      for (float dz : {-2.4f, 2.4f})
        makeProp(engine, "post", "box", {x - static_cast<float>(side) * 4.0f, 1.3f, z + dz},
                 {0.15f, 2.6f, 0.15f}, palette::darkWood);
    }
  }
  makeProp(engine, "trough", "box", {-6.5f, 0.35f, 6}, {1, 0.7f, 2.4f}, palette::darkWood);
  makeProp(engine, "well", "cylinder", {0, 0.5f, 16}, {1.6f, 1.0f, 1.6f}, palette::rust);
}

// A figure of the cast under `root` (a rider sits on a horse); returns its articulated parts,
// each posed by its own animator.
std::vector<GameObject*> dressFigure(Engine& engine, Transform& root, Figure figure) {
  std::vector<GameObject*> parts;
  // Adds one mesh with its own animator and records it in `parts`. Root motion is off because the
  // keyed path moves the root; a clip that also moved its part would pull it away from the rest of
  // the figure.
  auto part = [&](const char* name, const char* mesh, Color color, Vector3 local = {}) {
    MeshRenderer& r = makeProp(engine, name, mesh, {}, Vector3::one(), color);
    r.transform().setParent(&root, false);
    r.transform().setLocalPosition(local);
    r.gameObject().addComponent<Animator>(actorController()).applyRootMotion = false;
    parts.push_back(&r.gameObject());
    return &r;
  };
  switch (figure) {
    case Figure::Keld:
      part("horse", "figure:horse", shade(palette::rust, 0.9f));
      dressAsKeld(*part("rider", "figure:rider", palette::rust));
      break;
    case Figure::Marshal:
      part("horse", "figure:horse", palette::night);
      part("rider", "figure:lawrider", palette::night);
      break;
    case Figure::LawRider:
      part("horse", "figure:horse", palette::leather);
      part("rider", "figure:lawrider", palette::darkWood);
      break;
    case Figure::Lawman:
      part("body", "figure:lawman", palette::darkWood);
      break;
    case Figure::Townsfolk:
      part("body", "figure:townsfolk", palette::paperDark);
      break;
    case Figure::Franny:
      part("body", "figure:townsfolk", palette::sage);
      break;
    case Figure::Fallen: {
      // The name "body" matters: the staging below looks for it on this figure to pick the lying
      // state. The horse is offset so that the two don't overlap.
      part("body", "figure:lawman", palette::night);
      part("horse", "figure:horse", palette::night, {-2.5f, 0, 1.5f});
      break;
    }
  }
  return parts;
}

}  // namespace

// The order of the steps matters. The snow and town passes pick out set pieces by object name, so
// they run before the cast, cameras and interface are created.
void buildCutsceneScene(Engine& engine, const CutsceneDef& def) {
  // A scene started on its own still has a game state; the one from the splash wins.
  makeGameState(engine);

  // The camera starts where the first shot stands and looks; a definition without shots gets a
  // plain view of the origin.
  Camera& cam = makeCamera(engine, def.shots.empty() ? Vector3{0, 5, -15} : def.shots[0].position,
                           def.shots.empty() ? Vector3::zero() : def.shots[0].lookAt, def.sky);
  cam.gameObject().addComponent<CameraDirector>();

  // The set.
  makeScatteredDesert(engine, def.seed, 40.0f);
  if (def.snow) {
    for (GameObject* o : engine.allObjects()) {
      // Only these names are repainted, so a new kind of desert prop keeps its desert colour in
      // the snow unless it is added here.
      if (o->name != "ground" && o->name != "cactus" && o->name != "cactusArm" && o->name != "rock")
        continue;
      if (auto* r = o->getComponent<MeshRenderer>())
        r->setMaterial(flatMaterial(o->name == "ground" ? "snow" : "snowy " + o->name,
                                    o->name == "ground" ? kSnow : shade(kSnow, 0.82f)));
    }
    for (int i = 0; i < 6; ++i) {
      const float x = -30.0f + static_cast<float>(i) * 12.0f;
      // The weights 0.6 and 0.4 blend sage with snow. Since `shade` leaves alpha alone, the sum
      // could exceed 1, so alpha is set back to 1. Heights cycle through 12, 16 and 20.
      makeProp(engine, "peak", "sphere", {x, 2, 40}, {14, 12 + static_cast<float>(i % 3) * 4, 8},
               (shade(palette::sage, 0.6f) + shade(kSnow, 0.4f)).withAlpha(1.0f));
      makeProp(engine, "pine", "cylinder", {x + 4, 2.5f, 22}, {1.2f, 5, 1.2f},
               shade(palette::sage, 0.55f));
    }
    GameObject& snowfall = engine.createObject("snowfall");
    snowfall.transform().setPosition({0, 14, 0});
    snowfall.transform().setRotation(Quaternion::euler(90, 0, 0));
    ParticleEffect& flakes = snowfall.addComponent<ParticleEffect>();
    flakes.startColor = Color::white();
    flakes.endColor = Color::white().withAlpha(0.6f);
    flakes.startSize = 0.12f;
    flakes.startSpeed = 2.5f;
    // At 2.5 units a second a flake covers 15 units in its life, just over the 14 from emitter to
    // ground when it falls straight. At 120 a second, about 720 are in the air at once.
    flakes.startLifetime = 6.0f;
    flakes.rateOverTime = 120.0f;
    flakes.shapeAngle = 60.0f;
    flakes.shapeRadius = 30.0f;
    flakes.simulationSpace = ParticleSimulationSpace::World;
  }
  if (def.town) {
    // The road runs through the desert: nothing of it grows in the street.
    for (GameObject* o : engine.allObjects())
      if ((o->name == "cactus" || o->name == "cactusArm" || o->name == "rock") &&
          std::abs(o->transform().position().x) < 13.0f && o->transform().position().z < 24.0f)
        engine.destroy(*o);
    // The strip cleared above is 13 wide on each side, just past the buildings' outer walls at 9.5
    // + 2.5 = 12.
    makeStreet(engine, def.seed);
  }

  // The timeline and its director.
  auto timeline = TimelineAsset::create(def.sceneName);
  timeline->fixedDuration = def.duration;
  GameObject& directorObject = engine.createObject("Director");
  PlayableDirector& director = directorObject.addComponent<PlayableDirector>();
  // Playback is started by hand at the end, after the tracks are bound.
  director.playOnAwake = false;
  director.extrapolationMode = DirectorWrapMode::Hold;

  // Tracks are remembered by index, which stays valid while later tracks are appended.
  struct Binding {
    int track;
    GameObject* object;
  };
  std::vector<Binding> bindings;

  // The cast: each member walks its keyed path; its animation track plays its states.
  std::vector<std::pair<std::string, GameObject*>> cast;
  for (const CutsceneDef::Actor& a : def.cast) {
    GameObject& root = engine.createObject(a.name);
    const std::vector<GameObject*> parts = dressFigure(engine, root.transform(), a.figure);
    cutsceneActorPath& path = root.addComponent<cutsceneActorPath>();
    path.director = director;
    path.keys = a.path;
    // Placing the root on its first key puts the figure in position before the path first runs.
    // With no keys, `front()` would be invalid and the root stays where it was created.
    if (!a.path.empty()) {
      root.transform().setPosition(a.path.front().position);
      root.transform().setRotation(Quaternion::euler(0, a.path.front().yaw, 0));
    }
    // One animation track per part ("Keld/horse", "Keld/rider"); the fallen man lies still.
    for (GameObject* part : parts) {
      TimelineTrack& track = timeline->addTrack(a.name + "/" + part->name, TrackKind::Animation);
      // The plays list is shared by all parts of a figure, so the lying state replaces it for this
      // body only; the horse beside him still plays the listed states.
      const bool lying = a.figure == Figure::Fallen && part->name == "body";
      for (const CutsceneDef::Play& p : a.plays)
        track.addClip(p.start, p.end - p.start).animationState = lying ? "lie" : p.state;
      // The index is that of the track just added, so no other track may be added between
      // `addTrack` and this line.
      bindings.push_back({static_cast<int>(timeline->tracks.size()) - 1, part});
    }
    cast.emplace_back(a.name, &root);
  }
  // Finds a cast member by name; the first match wins, and an unknown name gives null, which
  // leaves a shot without a target.
  auto member = [&cast](const std::string& name) -> GameObject* {
    for (auto& [n, o] : cast)
      if (n == name) return o;
    return nullptr;
  };

  // The shots: one virtual camera each, live only while its activation clip covers the time.
  for (size_t i = 0; i < def.shots.size(); ++i) {
    const CutsceneDef::Shot& s = def.shots[i];
    GameObject& shot = engine.createObject("shot" + std::to_string(i + 1));
    shot.transform().setPosition(s.position);
    shot.transform().lookAt(s.lookAt);
    VirtualCamera& vcam = shot.addComponent<VirtualCamera>();
    vcam.fieldOfView = 50.0f;
    // A shot without an actor keeps its fixed aim. One with an actor turns to watch it from where
    // it stands, and a following shot also travels with it at the given offset.
    if (GameObject* target = s.lookAtActor.empty() ? nullptr : member(s.lookAtActor)) {
      vcam.lookAt = *target;
      // The aim is raised from the actor's root, which is at ground level, towards the body.
      vcam.lookAtOffset = {0, 1.6f, 0};
      if (s.follows()) {
        vcam.follow = *target;
        vcam.followOffset = s.followOffset;
      }
    }
    TimelineTrack& track = timeline->addTrack(shot.name, TrackKind::Activation);
    track.addClip(s.start, s.end - s.start);
    bindings.push_back({static_cast<int>(timeline->tracks.size()) - 1, &shot});
    // Only the first shot starts active, so two cameras don't compete before the timeline takes
    // over.
    shot.setActive(i == 0);
  }

  // The interface: letterbox bars, the subtitle line, the skip label with its bar.
  Canvas& canvas = createCanvas(engine, "CutsceneCanvas", 10);
  // Positions are measured from the middle of a 1280 by 720 layout: this bar spans y 280 to 360
  // and the lower one -360 to -260, which leaves room for the 96-high subtitle.
  makePanel(canvas.gameObject(), "barTop", {{0, 320}, {1280, 80}}, Color::black());
  makePanel(canvas.gameObject(), "barBottom", {{0, -310}, {1280, 100}}, Color::black());
  Text& subtitle =
      makeLabel(canvas.gameObject(), "subtitle", "", 30, {0, -310}, {1200, 96}, Color{1, 1, 1, 0});
  subtitle.outline = true;
  Text& skip = makeLabel(canvas.gameObject(), "skip", "", 22, {500, 326}, {260, 36}, palette::dust,
                         TextAnchor::MiddleRight);
  RectTransform& skipBar = makeElement(skip.gameObject(), "skipBar", {{0, -24}, {240, 10}});
  makePanel(skipBar.gameObject(), "back", {{0, 0}, {240, 10}}, palette::night);
  Image& fill = makePanel(skipBar.gameObject(), "fill", {{0, 0}, {236, 6}}, palette::sand);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  skipBar.gameObject().setActive(false);

  // The controller sits on the subtitle line, which its subtitle track is bound to.
  GameObject& line = subtitle.gameObject();
  TimelineTrack& subs = timeline->addTrack("Subtitles", TrackKind::Subtitle);
  for (const CutsceneDef::Line& l : def.lines) {
    // Clips take a start and a length, while lines are written as start and end: 0.5 to 5 becomes
    // a clip of 4.5 seconds. With 0.3 of easing at each end, it is at full strength from 0.8 to
    // 4.7.
    TimelineClip& clip = subs.addClip(l.start, l.end - l.start);
    clip.scriptLine = l.scriptLine;
    clip.easeInDuration = 0.3;
    clip.easeOutDuration = 0.3;
  }
  bindings.push_back({static_cast<int>(timeline->tracks.size()) - 1, &line});

  director.playableAsset = timeline;
  // Bindings wait until the asset is set because their numbers refer to its tracks.
  for (const Binding& b : bindings)
    director.setBinding(b.track, b.object);

  CutsceneDynamics& cd = line.addComponent<CutsceneDynamics>();
  cd.currentCutscene = def.number;
  cd.LanguageScripts = engine.service<DialogueLibrary>().scripts();
  cd.director = director;
  cd.sceneJump = def.sceneJump;
  // A time on the timeline in seconds; the story cutscenes each set it one second before their
  // duration.
  cd.posToSkipTo = def.posToSkipTo;
  cd.skippa = skip;
  cd.barFilla = fill;
  SubtitleTrackMixer& mixer = line.addComponent<SubtitleTrackMixer>();
  mixer.director = director;
  AudioSource& voice = line.addComponent<AudioSource>();
  // Keeps the voice source from sounding by itself when the scene starts; the mixer is given it
  // below.
  voice.playOnAwake = false;
  voice.category = AudioCategory::Voice;
  mixer.voice = voice;

  makeFader(engine);
  director.play();
}

}  // namespace drovan
