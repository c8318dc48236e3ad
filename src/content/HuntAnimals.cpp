/*
 * Turns two tables, one of ground animals and one of birds, into engine templates and animator
 * controllers. Registering stores a small builder for each row; the objects are made later, when a
 * template is used, by buildAnimal or buildBird. Both builders fetch a controller that is built
 * once for its kind and then shared, and both end by linking the stats and AI components to each
 * other's parts. Movement comes from the controllers' root motion, so the speeds in the tables
 * must be read together with the playback pace of the gait clips.
 */
#include "content/HuntAnimals.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "content/SceneKit.h"
#include "content/clips/HuntAnimalClips.h"
#include "content/clips/HuntBirdClips.h"
#include "hunting/AnimalStats.h"
#include "hunting/animalAI.h"
#include "hunting/birdAI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace drovan {

namespace {

using Reward = AnimalStats::rewardDataList;
using Predator = animalAI::predatorTypes;
using Diet = AnimalStats::FoodInterests;
using Size = AnimalStats::btype;

// One kind's template data.
struct Kind {
  // The key that other names are made from: "bear" gives the template "animal_bear", the figure
  // "figure:animal_bear" and the sounds "bear_cry" and "bear_grunt". The table fills this struct
  // by position, so a field added in the middle shifts the values of each row after it.
  const char* kind;
  const char* name;
  Size size;
  float health;
  int points;
  Diet diet;
  std::vector<Predator> predators;
  std::vector<Reward> rewards;
  // What the animal itself counts as to others, while predators above lists what it has to fear.
  // Prey keeps none.
  Predator isPredator = Predator::none;
  float awareness = 100.0f;
  float runDistance = 0.0f;
  float fearCooldown = 6.0f;
  // Name of the pack it moves with. buildAnimal reads the first character, so this may be empty,
  // meaning no pack, but must not be null.
  const char* pack = "";
  // Gaits: metres per second at a walk, a trot and a run, and degrees a second of turning.
  float walk = 1.2f, trot = 3.5f, run = 9.0f;
  // Turning at a walk; buildController raises it by 1.3 at a trot and 1.6 at a run.
  float turnRate = 110.0f;
  // The body's box (centre, size) and the head's sphere on the Head bone, metres.
  Vector3 bodyCentre, bodySize;
  // Measured from the Head bone, not from the animal's origin.
  Vector3 headCentre;
  float headRadius = 0.15f;
  // Height above the animal's origin of the "barSpot" object.
  float barHeight = 1.5f;
  bool headshotAnim = true;
  bool brainDamage = false;
  bool onlyDieFastOnRun = false;
  // Its own voice: death cry, battle cry (predators), rest grunt.
  bool battleCry = false;
  // Adds howl events to the three resting states.
  bool howls = false;
};

// Built on first use and never changed afterwards, so the pointers that findKind returns and the
// templates keep stay valid.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"bear",
       "Bear",
       Size::large,
       60,
       120,
       Diet::omnivore,
       {},
       {Reward::bearhide, Reward::beartooth, Reward::beartooth},
       Predator::bear,
       60,
       0,
       6,
       "",
       1.1f,
       3.2f,
       10.0f,
       100,
       {0, 0.85f, 0},
       {0.8f, 0.85f, 1.5f},
       {0, 0, 0.16f},
       0.26f,
       1.9f,
       true,
       false,
       false,
       true,
       false},
      {"bison",
       "Bison",
       Size::large,
       50,
       100,
       Diet::herbivore,
       {Predator::wolf},
       {Reward::bisonhide, Reward::bisonmeat, Reward::bisonmeat},
       Predator::none,
       90,
       120,
       8,
       "bison",
       1.2f,
       4.0f,
       11.0f,
       90,
       {0, 1.1f, 0},
       {0.95f, 1.2f, 1.9f},
       {0, -0.1f, 0.2f},
       0.3f,
       2.3f,
       false,
       false,
       false,
       false,
       false},
      {"deer",
       "Deer",
       Size::average,
       20,
       50,
       Diet::herbivore,
       {Predator::bear, Predator::wolf},
       {Reward::deerhide, Reward::deermeat, Reward::deerantlers},
       Predator::none,
       110,
       140,
       7,
       "",
       1.4f,
       4.5f,
       13.0f,
       130,
       {0, 0.95f, 0},
       {0.38f, 0.44f, 1.1f},
       {0, -0.02f, 0.08f},
       0.13f,
       2.2f,
       true,
       false,
       false,
       false,
       false},
      {"frog",
       "Frog",
       Size::small,
       3,
       10,
       Diet::carnivore,
       {},
       {Reward::froglegs, Reward::froglegs},
       Predator::none,
       25,
       20,
       3,
       "",
       0.5f,
       1.2f,
       2.4f,
       90,
       {0, 0.1f, -0.02f},
       {0.3f, 0.16f, 0.3f},
       {0, 0.0f, 0.03f},
       0.08f,
       0.5f,
       false,
       false,
       false,
       false,
       false},
      {"lamb",
       "Lamb",
       Size::average,
       12,
       30,
       Diet::herbivore,
       {Predator::wolf},
       {Reward::lambmeat, Reward::wool},
       Predator::none,
       70,
       60,
       6,
       "lamb",
       0.9f,
       2.6f,
       6.0f,
       120,
       {0, 0.48f, 0},
       {0.4f, 0.4f, 0.8f},
       {0, -0.02f, 0.06f},
       0.1f,
       1.1f,
       false,
       false,
       false,
       false,
       false},
      {"moose",
       "Moose",
       Size::large,
       70,
       110,
       Diet::herbivore,
       {Predator::wolf, Predator::bear},
       {Reward::moosehide, Reward::antlers},
       Predator::none,
       80,
       100,
       6,
       "",
       1.4f,
       4.2f,
       10.0f,
       80,
       {0, 1.45f, 0},
       {0.75f, 0.85f, 1.8f},
       {0, -0.1f, 0.2f},
       0.26f,
       3.0f,
       true,
       false,
       false,
       false,
       false},
      {"rabbit",
       "Rabbit",
       Size::small,
       4,
       15,
       Diet::herbivore,
       {Predator::wolf},
       {Reward::rabbithide, Reward::rabbitfoot, Reward::rabbitmeat},
       Predator::none,
       50,
       60,
       5,
       "",
       0.8f,
       3.0f,
       8.0f,
       160,
       {0, 0.15f, -0.02f},
       {0.2f, 0.22f, 0.36f},
       {0, 0.0f, 0.04f},
       0.07f,
       0.6f,
       false,
       false,
       true,
       false,
       false},
      {"turkey",
       "Turkey",
       Size::small,
       6,
       20,
       Diet::omnivore,
       {Predator::wolf},
       {Reward::turkeymeat, Reward::turkeymeat},
       Predator::none,
       70,
       70,
       5,
       "turkey",
       0.8f,
       2.4f,
       5.5f,
       130,
       {0, 0.62f, 0},
       {0.44f, 0.5f, 0.6f},
       {0, 0.04f, 0.02f},
       0.08f,
       1.4f,
       false,
       false,
       false,
       false,
       false},
      {"wolf",
       "Wolf",
       Size::average,
       25,
       70,
       Diet::carnivore,
       {},
       {Reward::wolfhide},
       Predator::wolf,
       70,
       0,
       6,
       "wolf",
       1.3f,
       4.0f,
       11.0f,
       140,
       {0, 0.65f, 0},
       {0.32f, 0.4f, 0.95f},
       {0, 0, 0.1f},
       0.12f,
       1.2f,
       true,
       false,
       false,
       true,
       true},
  };
  return k;
}

// Searches the ground animals alone; a bird's kind or an unknown one gives null.
const Kind* findKind(std::string_view kind) {
  for (const Kind& k : kinds())
    if (kind == k.kind) return &k;
  return nullptr;
}

// Gait speed and stride pace along "threatened": walk at 0, trot at 0.5, run at 1.
constexpr float kTrotPace = 1.5f;
// These paces are used twice, as the playback speed of the gait clips and as the divisor in the
// root motion. Both uses must keep the same number, or the ground speed drifts from the table.
constexpr float kRunPace = 2.2f;

// Two straight pieces that meet at b when th is 0.5, with th held to 0..1. For the deer's speeds
// 1.4, 4.5 and 13, th 0.25 gives 1.4 + 3.1 * 0.5 = 2.95 and th 0.75 gives 4.5 + 8.5 * 0.5 = 8.75.
float along(float th, float a, float b, float c) {
  th = std::clamp(th, 0.0f, 1.0f);
  return th < 0.5f ? a + (b - a) * th * 2.0f : b + (c - b) * (th - 0.5f) * 2.0f;
}

// The animal's own voice: the bullet striking it, its death cry, its battle cry when it charges
// (predators), its rest grunts.
AnimalStats::AnAudio animalAudio(Engine& e, const Kind& k) {
  const std::string kind = k.kind;
  AnimalStats::AnAudio a;
  a.bulletImpact = soundClip(e, "animal_hit");
  a.animalDeathCry = {soundClip(e, kind + "_cry")};
  // For a kind without a battle cry the list stays as AnAudio starts it, and no "_call" sound is
  // looked up.
  if (k.battleCry) a.animalBattleCry = {soundClip(e, kind + "_call")};
  a.animalRestGrunts = {soundClip(e, kind + "_grunt")};
  return a;
}

std::shared_ptr<const AnimatorController> buildController(const Kind& k) {
  const HuntAnimalTimes times = huntAnimalTimes(k.kind);
  // Copied into locals because the expressions below capture them by value and live on in the
  // controller.
  const float walk = k.walk, trot = k.trot, run = k.run, turnRate = k.turnRate;
  // Root motion rates count state time, which the gaits' pace speeds up: divide it out.
  // A sharp turn slows the animal down, so that it wheels round rather than circling wide.
  const ParamExpr forward([walk, trot, run](const AnimatorParams& p) {
    const float th = p.getFloat("threatened");
    const float wheel = 1.0f - 0.5f * std::min(1.0f, std::abs(p.getFloat("turn")));
    // A deer at full run gets 13 / 2.2 = 5.9 metres per second of state time, and the state plays
    // 2.2 times as fast, which makes 13 real metres per second. A full turn either way halves that
    // to 6.5.
    return wheel * along(th, walk, trot, run) / along(th, 1.0f, kTrotPace, kRunPace);
  });
  const ParamExpr turning([turnRate](const AnimatorParams& p) {
    const float th = p.getFloat("threatened");
    // The same division for turning: a running deer gets 130 * 1.6 / 2.2 = 94.5 degrees per second
    // of state time, which is 208 in real time.
    return p.getFloat("turn") * turnRate * along(th, 1.0f, 1.3f, 1.6f) /
           along(th, 1.0f, kTrotPace, kRunPace);
  });
  AnimatorControllerBuilder b(std::string("animal_") + k.kind);
  b.floatParam("threatened")
      .floatParam("turn")
      .floatParam("fear")
      .floatParam("distTo")
      .floatParam("idleTemp")
      .boolParam("dest")
      .boolParam("grounded", true)
      .trigger("alert");
  b.state("IDLE").tag("rest").length(times.rest).clip("idle").event(0.3f, "onAnimEvent", "restM");
  // An event called on the builder belongs to the state opened last, here IDLE, so this line has
  // to come before the next state.
  if (k.howls) b.event(0.6f, "onAnimEvent", "howl");
  b.state("GRAZE")
      .tag("rest")
      .length(times.rest)
      .clip("graze")
      .event(0.2f, "onAnimEvent", "rest")
      .event(0.65f, "onAnimEvent", "restM");
  // A wolf lifts its head to howl where it rests.
  if (k.howls) b.event(0.9f, "onAnimEvent", "howl");
  b.state("DRINK").tag("rest").length(times.rest).clip("drink").event(0.5f, "onAnimEvent", "restM");
  if (k.howls) b.event(0.9f, "onAnimEvent", "howl");
  b.state("MOTION")
      .loop()
      .length(times.stride)
      .clipBy("threatened")
      .variant(0.0f, "walk")
      .variant(0.5f, "trot", kTrotPace)
      .variant(1.0f, "run", kRunPace)
      .forward(forward)
      .turnRate(turning);
  // A footfall for each foot of the stride.
  // A frog lands once a hop, a rabbit's bound and a turkey's stride twice.
  const std::string_view kindName = k.kind;
  // The kind is held as a string_view so that == compares the text and not two pointers.
  const int feet = kindName == "frog" ? 1 : (kindName == "turkey" || kindName == "rabbit") ? 2 : 4;
  // Spreads the footfalls evenly over the stride, as fractions of it: four feet land at 0.05,
  // 0.30, 0.55 and 0.80, two at 0.05 and 0.55.
  for (int f = 0; f < feet; ++f)
    b.event(static_cast<float>(f) / static_cast<float>(feet) + 0.05f, "onAnimEvent", "foot");
  b.state("ALERT").length(1.4f).clip("alert").event(0.1f, "onAnimEvent", "restM");
  // No transition below leads into or out of ATTACK, so the code that starts it must also move the
  // animal on. Event times are fractions of the state: "charge" comes 0.08 seconds in and
  // "attacked" at 1.44, after the forward curve has done most of its climb at 0.88.
  b.state("ATTACK")
      .length(1.6f)
      .clip("attack")
      .forwardCurve({{0.0f, 0.0f}, {0.55f, 15.0f}, {1.0f, 16.0f}})
      .event(0.05f, "onAnimEvent", "charge")
      .event(0.9f, "onAnimEvent", "attacked");
  // The "dead" tag marks both dying states, and neither has a transition out, so the animal stays
  // down. The crash and the dust share one moment, which has to match the clip: 0.5 seconds in
  // here, 2.55 in DIE SLOW.
  b.state("DIE FAST")
      .tag("dead")
      .length(1.0f)
      .clip("die fast")
      .event(0.5f, "onAnimEvent", "crash")
      .event(0.5f, "onAnimEvent", "particlesChild");
  b.state("DIE SLOW")
      .tag("dead")
      .length(3.0f)
      .clip("die slow")
      .rootMotionFromClip()
      .event(0.85f, "onAnimEvent", "crash")
      .event(0.85f, "onAnimEvent", "particlesChild");
  // Not tagged "dead": this is a hit the animal survives, and it runs on into MOTION when the 0.9
  // seconds are over.
  b.state("HEADSHOT").length(0.9f).clip("headshot");
  b.defaultState("IDLE");
  // Leaving a rest: a goal far off, or fear.
  for (const char* rest : {"IDLE", "GRAZE", "DRINK"}) {
    // Leaving takes a goal more than 7 away, while arriving takes one nearer than 4. In between
    // the animal keeps the state it is in, so a small change of distance cannot flip it back and
    // forth.
    b.transition(rest, "MOTION").greater("distTo", 7.0f).fixedDuration(0.4f);
    // Fear works at any distance and blends faster than a calm departure.
    b.transition(rest, "MOTION").greater("threatened", 0.2f).fixedDuration(0.25f);
    b.transition(rest, "ALERT").ifTrue("alert").fixedDuration(0.2f);
  }
  // Arriving: grazing or drinking by what it came for.
  b.transition("MOTION", "GRAZE")
      .less("distTo", 4.0f)
      .less("threatened", 0.2f)
      .less("idleTemp", 0.5f)
      .fixedDuration(0.5f);
  // idleTemp picks the arrival: below 0.5 the animal grazes, above it drinks.
  b.transition("MOTION", "DRINK")
      .less("distTo", 4.0f)
      .less("threatened", 0.2f)
      .greater("idleTemp", 0.5f)
      .fixedDuration(0.5f);
  b.transition("MOTION", "ALERT").ifTrue("alert").fixedDuration(0.3f);
  // Even an animal alerted at rest goes through MOTION afterwards. If its goal is near and
  // threatened is low, it settles from there to graze or drink.
  b.transition("ALERT", "MOTION").exitTime(1.0f).fixedDuration(0.3f);
  b.transition("HEADSHOT", "MOTION").exitTime(1.0f).fixedDuration(0.2f);
  return b.build();
}

// Assembles one ground animal: figure, animator, body box, navigation agent, head sphere, dust,
// stats and AI. The stats and AI come last because they take pointers to the parts made before
// them.
GameObject& buildAnimal(Engine& e, const Kind& k) {
  const std::string kind = k.kind;
  MeshRenderer& body =
      makeProp(e, "animal_" + kind, "figure:animal_" + kind, {}, Vector3::one(), Color::white());
  GameObject& o = body.gameObject();
  o.tag = "huntable";
  Animator& animator = o.addComponent<Animator>(animalController(kind));
  Rigidbody& rb = o.addComponent<Rigidbody>();
  // Physics neither pushes nor drops the animal; its place is set by animation and code.
  rb.isKinematic = true;
  rb.useGravity = false;
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.center = k.bodyCentre;
  box.size = k.bodySize;
  NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
  agent.speed = k.run;
  agent.acceleration = k.run * 2.0f;
  // The floor of 0.2 matters for thin bodies: a rabbit's 0.2 * 0.6 would be 0.12, while a bison
  // gets 0.57.
  agent.radius = std::max(0.2f, k.bodySize.x * 0.6f);
  agent.height = k.bodySize.y + k.bodyCentre.y;
  agent.stoppingDistance = 1.0f;
  // The agent finds the way but does not move or turn the object. With these on, it would compete
  // with the controller's root motion.
  agent.updatePosition = false;
  agent.updateRotation = false;
  AudioSource& voice = o.addComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.spatialBlend = 1.0f;

  // The head's collider rides the Head bone.
  Skeleton* sk = o.getComponent<Skeleton>();
  // Without a skeleton or a Head bone the sphere hangs from the animal itself, at the same small
  // offset, and so near its origin.
  Transform* headBone = sk ? sk->bone("Head") : nullptr;
  GameObject& head = e.createObject("headHit", headBone ? headBone : &o.transform());
  // A tag of its own lets a hit on the head be told from one on the body, which is "huntable".
  head.tag = "huntableHead";
  head.transform().setLocalPosition(k.headCentre);
  head.addComponent<SphereCollider>().radius = k.headRadius;

  GameObject& bar = e.createObject("barSpot", &o.transform());
  bar.transform().setLocalPosition({0, k.barHeight, 0});

  // A puff of dust where it falls.
  GameObject& dust = e.createObject("fallDust", &o.transform());
  ParticleEffect& puff = dust.addComponent<ParticleEffect>();
  puff.playOnAwake = false;
  puff.looping = false;
  // In world space the dust stays where it rose, even if the body still slides.
  puff.simulationSpace = ParticleSimulationSpace::World;
  puff.duration = 0.3f;
  puff.startColor = palette::sand.withAlpha(0.7f);
  puff.endColor = palette::sand.withAlpha(0.0f);
  puff.startSize = std::max(0.2f, k.bodySize.x);
  puff.startSpeed = 1.2f;
  puff.startLifetime = 1.2f;
  // Over the 0.3 seconds of the effect this rate gives about 12 particles.
  puff.rateOverTime = 40.0f;

  AnimalStats& stats = o.addComponent<AnimalStats>();
  stats._name = k.name;
  stats.buildType = k.size;
  stats.HP = k.health;
  stats.pointsWorth = k.points;
  // The stats and AI hold plain pointers to parts of this same object and its children, so none of
  // those may be removed on its own.
  stats.aSource = &voice;
  stats._interests = k.diet;
  stats.predators = k.predators;
  stats._huntRewardsData = k.rewards;
  stats.barSpot = &bar;
  stats.headshotAnim = k.headshotAnim;
  stats.BrainDamage = k.brainDamage;
  stats.OnlyDieFastOnRun = k.onlyDieFastOnRun;
  stats.Family.moveInPack = k.pack[0] != '\0';
  stats.Family.packName = k.pack;
  stats.AnimalAudio = animalAudio(e, k);

  animalAI& ai = o.addComponent<animalAI>();
  ai.anim = &animator;
  ai.agent = &agent;
  ai.rg = &rb;
  ai.ThisPredator = k.isPredator;
  ai.spatialAwareness = k.awareness;
  ai.runDistance = k.runDistance;
  ai.fearCooldown = k.fearCooldown;
  // Bone 0 serves as the root; a figure without a skeleton leaves ai.skeleton as it was.
  if (sk)
    if (Transform* root = sk->bone(0)) ai.skeleton = &root->gameObject();
  // The link runs both ways, so it can be set only now that both components exist.
  stats.ai = &ai;
  ai.astats = &stats;
  return o;
}

// One bird kind's template data.
struct Bird {
  // Also the key for names, with one difference from the animals: the figure is
  // "figure:bird_pigeon" although the template is "animal_pigeon".
  const char* kind;
  const char* name;
  float health;
  int points;
  Reward reward;
  // Metres per second its flight clips move it at a glide, and its turning.
  float glide;
  // Degrees a second at full turn, the same at any flight speed.
  float turnRate;
  // Its body box: wings spread.
  Vector3 bodySize;
  Color feather;
};

const std::vector<Bird>& birds() {
  static const std::vector<Bird> b = {
      {"pigeon",
       "Pigeon",
       3,
       12,
       Reward::wholepigeon,
       6.0f,
       70.0f,
       {1.5f, 0.35f, 0.8f},
       {0.70f, 0.72f, 0.78f, 1}},
      {"quail",
       "Quail",
       3,
       14,
       Reward::wholequail,
       5.2f,
       80.0f,
       {1.2f, 0.4f, 0.7f},
       {0.55f, 0.45f, 0.32f, 1}},
  };
  return b;
}

// A bird's animator: flight blended by "speed" (a glide with a run of beats at 0, beating all
// the way from 1), the hit, the fall and lying where it fell.
std::shared_ptr<const AnimatorController> buildBirdController(const Bird& k) {
  const float pass = huntBirdFlightPass(k.kind);
  const float glide = k.glide, turnRate = k.turnRate;
  // Must follow the FLY variants: pace 1 up to speed 1, then rising to 1.3 at speed 2, where
  // "flap" plays at 1.3. Beyond 2 it stays there.
  auto pace = [](float speed) { return 1.0f + 0.3f * std::clamp(speed - 1.0f, 0.0f, 1.0f); };
  const ParamExpr forward([glide, pace](const AnimatorParams& p) {
    const float speed = std::max(0.0f, p.getFloat("speed"));
    // A pigeon at speed 2 gets 6 * 1.7 / 1.3 = 7.8 metres per second of state time, which the
    // faster playback turns into 10.2 real ones. At speed 0 it moves at its glide of 6.
    return glide * (1.0f + 0.35f * speed) / pace(speed);
  });
  const ParamExpr turning([turnRate, pace](const AnimatorParams& p) {
    return p.getFloat("turn") * turnRate / pace(std::max(0.0f, p.getFloat("speed")));
  });
  AnimatorControllerBuilder b(std::string("bird_") + k.kind);
  b.floatParam("turn").floatParam("speed").boolParam("grounded");
  b.state("FLY")
      .loop()
      .length(pass)
      .clipBy("speed")
      .variant(0.0f, "fly")
      .variant(1.0f, "flap")
      .variant(2.0f, "flap", 1.3f)
      .forward(forward)
      .turnRate(turning);
  // Nothing leads from FLY to SHOT here, so the hit has to be played from code.
  b.state("SHOT").length(0.35f).clip("shot");
  b.state("FALLING").loop().length(0.7f).clip("falling");
  b.state("DOWN").length(0.5f).clip("down");
  b.defaultState("FLY");
  b.transition("SHOT", "FALLING").exitTime(1.0f).fixedDuration(0.1f);
  // A bird shot close to the ground can land before the 0.35 seconds of SHOT are over, and then
  // skips the fall.
  b.transition("SHOT", "DOWN").ifTrue("grounded").fixedDuration(0.1f);
  b.transition("FALLING", "DOWN").ifTrue("grounded").fixedDuration(0.15f);
  return b.build();
}

// Keeps one controller for each kind, looked up by text. The caller gets its own shared_ptr, so
// later growth of the list does not disturb it.
std::shared_ptr<const AnimatorController> birdController(const Bird& k) {
  static std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> built;
  for (const auto& [name, c] : built)
    if (name == k.kind) return c;
  built.emplace_back(k.kind, buildBirdController(k));
  return built.back().second;
}

// Unlike a ground animal, a bird has no navigation agent and no separate head sphere, and its body
// is left non-kinematic so that it can fall.
GameObject& buildBird(Engine& e, const Bird& k) {
  const std::string kind = k.kind;
  MeshRenderer& body =
      makeProp(e, "animal_" + kind, "figure:bird_" + kind, {}, Vector3::one(), Color::white());
  GameObject& o = body.gameObject();
  o.tag = "huntable";
  Animator& animator = o.addComponent<Animator>(birdController(k));
  Rigidbody& rb = o.addComponent<Rigidbody>();
  // Off while it flies; a fall needs it switched on.
  rb.useGravity = false;
  rb.mass = 0.5f;
  // The air holds a falling bird back a little, so it drops as a bird does, not a stone.
  rb.drag = 0.4f;
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.size = k.bodySize;
  AudioSource& voice = o.addComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.spatialBlend = 1.0f;

  GameObject& finder = e.createObject("birdFinder", &o.transform());
  finder.tag = "birdFinder";
  GameObject& bar = e.createObject("barSpot", &o.transform());
  bar.transform().setLocalPosition({0, 0.8f, 0});

  // The feathers that burst from a bird hit, and when it strikes the ground.
  GameObject& puff = e.createObject("feathers", &o.transform());
  ParticleEffect& fx = puff.addComponent<ParticleEffect>();
  fx.playOnAwake = false;
  fx.looping = false;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.duration = 0.2f;
  fx.rateOverTime = 0.0f;
  // With a rate of 0, this one burst of 18 at the start is all that each play gives.
  fx.bursts.push_back({0.0f, 18});
  fx.startColor = k.feather;
  fx.endColor = k.feather.withAlpha(0.0f);
  fx.startSize = 0.18f;
  fx.startSpeed = 2.5f;
  fx.startLifetime = 2.0f;
  fx.gravityModifier = 0.15f;
  fx.shapeAngle = 90.0f;

  AnimalStats& stats = o.addComponent<AnimalStats>();
  stats._name = k.name;
  stats.buildType = Size::small;
  stats.HP = k.health;
  stats.pointsWorth = k.points;
  stats.aSource = &voice;
  stats._huntRewardsData = {k.reward};
  stats.barSpot = &bar;
  stats.AnimalAudio.bulletImpact = soundClip(e, "animal_hit");
  stats.AnimalAudio.animalDeathCry = {soundClip(e, kind + "_cry")};
  stats.AnimalAudio.animalRestGrunts = {soundClip(e, kind + "_grunt")};

  birdAI& ai = o.addComponent<birdAI>();
  ai.anim = &animator;
  ai.rg = &rb;
  ai.astats = &stats;
  ai.feathers = &fx;
  ai.currentRenderer = &body;
  // The name of a second figure for the bird on the ground. It is put together here, so the
  // figures must use the same "_fallen" ending.
  ai.fallenBirdMesh = "figure:bird_" + kind + "_fallen";
  return o;
}

}  // namespace

// Looks among the birds first, then the ground animals, and returns null for a kind in neither
// table. Ground animals have a cache of their own here, filled on first request, so all animals of
// a kind share one controller.
std::shared_ptr<const AnimatorController> animalController(std::string_view kind) {
  for (const Bird& b : birds())
    if (kind == b.kind) return birdController(b);
  const Kind* k = findKind(kind);
  if (!k) return nullptr;
  static std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> built;
  for (const auto& [name, c] : built)
    if (name == kind) return c;
  built.emplace_back(std::string(kind), buildController(*k));
  return built.back().second;
}

void registerAnimalTemplates(Engine& engine) {
  // The figures, clips and sounds must be there before a template is used, since the builders ask
  // for them by name.
  registerGameAssets(engine);
  for (const Kind& k : kinds()) {
    // The builder runs long after this loop, so it captures a pointer to the table's row, which
    // outlives it.
    const Kind* kind = &k;
    engine.addTemplate(std::string("animal_") + k.kind,
                       [kind](Engine& e) -> GameObject& { return buildAnimal(e, *kind); });
  }
  for (const Bird& b : birds()) {
    const Bird* bird = &b;
    engine.addTemplate(std::string("animal_") + b.kind,
                       [bird](Engine& e) -> GameObject& { return buildBird(e, *bird); });
  }
}

}  // namespace drovan
