/*
 * Assembles the whole demo yard in one pass: ground, props, moving figures, a looping timeline,
 * two camera views and a canvas. Building only wires things together; afterwards the movement
 * comes from components such as navigation agents, animators and the timeline director. Objects
 * are made before whatever refers to them, so the timeline is bound once its figures exist and the
 * riding camera is aimed once the horse exists. The canvas comes near the end and is passed on to
 * the interface, animation and looks corners, which hang their own pieces on it. The controllers
 * are built once and shared, while each figure has an Animator of its own.
 */
#include "content/DemoScene.h"

#include "content/DemoAnimation.h"
#include "content/DemoInterface.h"
#include "content/DemoLooks.h"
#include "content/SceneKit.h"
#include "content/demo/DemoProps.h"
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
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

std::shared_ptr<const AnimatorController> gallopController() {
  // The static is built on the first call and then handed out again, so horse and rider share one
  // immutable controller, as do figures in the functions below.
  static const auto controller = AnimatorControllerBuilder("gallop")
                                     .state("gallop")
                                     .length(0.5f)
                                     .loop()
                                     .event(0.1f, "onAnimEvent", "hoof")
                                     .event(0.6f, "onAnimEvent", "hoof")
                                     .build();
  return controller;
}

// Townsfolk: standing, strolling, and the two parts of a hold-up.
std::shared_ptr<const AnimatorController> townsfolkController() {
  static const auto controller = AnimatorControllerBuilder("townsfolk")
                                     .state("WALK")
                                     .length(1.0f)
                                     .loop()
                                     .state("IDLE")
                                     .length(3.0f)
                                     .loop()
                                     .state("HANDS UP")
                                     .length(1.2f)
                                     .loop()
                                     .build();
  return controller;
}

// A deer grazes a while, then bolts round half a circle, and grazes again.
std::shared_ptr<const AnimatorController> deerController() {
  // Exit times count loops of the state, not seconds. RUN lasts 6 loops of 0.5 seconds, so 3
  // seconds at 60 degrees a second turns the deer 180 degrees, the half circle; changing the
  // length, the exit time or the turn rate alone alters that arc.
  static const auto controller = AnimatorControllerBuilder("deer")
                                     .state("GRAZE")
                                     .length(2.4f)
                                     .loop()
                                     .state("RUN")
                                     .length(0.5f)
                                     .loop()
                                     .forward(6.0f)
                                     .turnRate(60.0f)
                                     .transition("GRAZE", "RUN")
                                     .exitTime(2.0f)
                                     .fixedDuration(0.3f)
                                     .transition("RUN", "GRAZE")
                                     .exitTime(6.0f)
                                     .fixedDuration(0.4f)
                                     .build();
  return controller;
}

// Horse and rider of the hold-up: standing, and robbing.
std::shared_ptr<const AnimatorController> robberController() {
  static const auto controller = AnimatorControllerBuilder("robber")
                                     .state("IDLE")
                                     .length(3.0f)
                                     .loop()
                                     .state("ROB")
                                     .length(1.5f)
                                     .build();
  return controller;
}

// The hold-up, looping: the robber draws on the townsman, who puts his hands up.
TimelineAssetPtr holdUpTimeline() {
  auto asset = TimelineAsset::create("hold-up");
  // Fixes the loop at six seconds, longer than the clips need, so the figures return to their own
  // idle states for a while before the hold-up repeats.
  asset->fixedDuration = 6.0;
  // Horse and robber get the same clip on separate tracks, since each has its own Animator. The
  // track names are the keys used by setBinding in buildDemoScene and must match it exactly.
  for (const char* track : {"Horse", "Robber"}) {
    TimelineClip& rob = asset->addTrack(track, TrackKind::Animation).addClip(0.8, 3.8);
    rob.animationState = "ROB";
    rob.easeInDuration = 0.4;
    rob.easeOutDuration = 0.5;
  }
  // Starts at 1.3, half a second after the robber's 0.8, so the victim is seen to react to the
  // draw.
  TimelineClip& hands = asset->addTrack("Victim", TrackKind::Animation).addClip(1.3, 3.6);
  hands.animationState = "HANDS UP";
  hands.easeInDuration = 0.3;
  hands.easeOutDuration = 0.6;
  return asset;
}

}  // namespace

void buildDemoScene(Engine& engine) {
  Camera& cam = makeCamera(engine, {0, 12, -22}, {0, 0, 0}, palette::sky);
  cam.gameObject().addComponent<CameraDirector>();

  makeScatteredDesert(engine, 3, 28.0f);
  GameObject& floor = engine.createObject("floor");
  // The floor box is one unit thick and centred at -0.5, which puts its top at y = 0 where the
  // figures stand. The navigation plane is raised by 0.5 to lie on that same surface.
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().size = {80, 1, 80};
  floor.addComponent<NavMeshSource>().addPlane({0, 0.5f, 0}, {60, 60});

  // A windmill turning on its tower.
  makeProp(engine, "tower", "box", {-8, 3, 8}, {1.2f, 6, 1.2f}, palette::leather);
  MeshRenderer& sails =
      makeProp(engine, "sails", "box", {-8, 6, 7.3f}, {6, 0.4f, 0.2f}, palette::dust);
  Spinner& spin = sails.gameObject().addComponent<Spinner>();
  // A quarter turn a second, so the sails come round every four seconds, about the axis that
  // points out from the tower.
  spin.degreesPerSecond = 90.0f;
  spin.axis = Vector3::forward();

  // Crates fall from the sky and tumble on the ground.
  engine.addTemplate("crate", [](Engine& e) -> GameObject& {
    MeshRenderer& r = makeProp(e, "crate", "box", {}, Vector3::one(), palette::rust);
    GameObject& crate = r.gameObject();
    crate.tag = "Crate";
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>().mass = 2.0f;
    return crate;
  });
  engine.createObject("dropper").addComponent<CrateDropper>();

  // A rider walks a square on the navigation mesh, hooves drumming, dust behind.
  MeshRenderer& horse =
      makeProp(engine, "horse", "figure:horse", {10, 0, -10}, Vector3::one(), palette::leather);
  // `rider` is the horse's object, which carries the agent, sound and dust; the human figure is
  // `man`, its child.
  GameObject& rider = horse.gameObject();
  MeshRenderer& man = makeProp(engine, "rider", "figure:rider", {}, Vector3::one(), palette::rust);
  // Passing false keeps the local position of zero, so the man takes the horse's place. Keeping
  // his world position would leave him behind at the origin.
  man.transform().setParent(&rider.transform(), false);
  // Horse and rider play the same controller: the rider's gallop rides the horse's stride.
  man.gameObject().addComponent<Animator>(gallopController()).applyRootMotion = false;
  rider.addComponent<NavMeshAgent>().speed = 5.0f;
  // The horse starts on the last of these corners, so its first leg runs to (10, 0, 10). Each side
  // is 20 long, about four seconds at a speed of 5.
  rider.addComponent<Wanderer>().waypoints = {
      {10, 0, 10}, {-10, 0, 10}, {-10, 0, -10}, {10, 0, -10}};
  rider.addComponent<Animator>(gallopController());
  AudioSource& hooves = rider.addComponent<AudioSource>();
  hooves.playOnAwake = false;
  soundClip(engine, "hoof");
  rider.addComponent<HoofBeats>().source = hooves;
  ParticleEffect& dust = rider.addComponent<ParticleEffect>();
  dust.startColor = palette::sand.withAlpha(0.6f);
  dust.endColor = palette::sand.withAlpha(0.0f);
  dust.startSize = 0.5f;
  dust.startSpeed = 1.0f;
  dust.startLifetime = 1.2f;
  dust.rateOverTime = 12.0f;
  // In world space the dust stays where it was kicked up and trails behind; in local space the
  // cloud would travel along with the horse.
  dust.simulationSpace = ParticleSimulationSpace::World;

  // A townsman strolls back and forth across the yard.
  MeshRenderer& walker = makeProp(engine, "townsman", "figure:townsfolk", {-7, 0, -5},
                                  Vector3::one(), palette::paleRust);
  NavMeshAgent& stroll = walker.gameObject().addComponent<NavMeshAgent>();
  stroll.speed = 1.35f;  // the walk's stride: 1.5 hip heights a second
  // The two ends are 12 apart, so a crossing takes about nine seconds at 1.35.
  walker.gameObject().addComponent<Wanderer>().waypoints = {{5, 0, -5}, {-7, 0, -5}};
  walker.gameObject().addComponent<Animator>(townsfolkController());

  // A deer grazes, bolts, grazes again.
  MeshRenderer& deer =
      makeProp(engine, "deer", "figure:deer", {2, 0, 2}, Vector3::one(), palette::leather, -90);
  deer.gameObject().addComponent<Animator>(deerController());

  // A hold-up: a second rider draws on a townsman, on a loop of the timeline.
  MeshRenderer& robHorse = makeProp(engine, "robberHorse", "figure:horse", {-6.5f, 0, -10},
                                    Vector3::one(), palette::darkWood, 90);
  MeshRenderer& robber = makeProp(engine, "robber", "figure:rider", {}, Vector3::one(),
                                  flatMaterial("robber", palette::paper), &robHorse.transform());
  MeshRenderer& victim = makeProp(engine, "victim", "figure:townsfolk", {-3.6f, 0, -9.4f},
                                  Vector3::one(), palette::sage, -100);
  // Both are given the same controller, so the timeline can ask either one for "ROB" by name.
  for (MeshRenderer* r : {&robHorse, &robber})
    r->gameObject().addComponent<Animator>(robberController());
  // The controller is the stroller's as well, and he is left in its opening state; the victim has
  // to be put into IDLE explicitly to stand still between hold-ups.
  victim.gameObject().addComponent<Animator>(townsfolkController()).play("IDLE");
  PlayableDirector& holdUp = engine.createObject("holdUp").addComponent<PlayableDirector>();
  holdUp.extrapolationMode = DirectorWrapMode::Loop;
  // Automatic start is off because play() is called by hand below, after the asset and all three
  // bindings are in place.
  holdUp.playOnAwake = false;
  holdUp.playableAsset = holdUpTimeline();
  holdUp.setBinding("Horse", &robHorse.gameObject());
  holdUp.setBinding("Robber", &robber.gameObject());
  holdUp.setBinding("Victim", &victim.gameObject());
  holdUp.play();

  // Two views: the whole yard, and one riding along.
  GameObject& wide = engine.createObject("wideView");
  wide.transform().setPosition({0, 9, -21});
  wide.transform().lookAt({0, 0, -3});
  VirtualCamera& wideCam = wide.addComponent<VirtualCamera>();
  // The yard view outranks the riding view, 20 against 10, until the switcher, which holds both,
  // changes that.
  wideCam.priority = 20;
  GameObject& chase = engine.createObject("rideAlong");
  // This object is given no position of its own: the view's place comes from the followed horse
  // plus the offset, three up and eight back.
  VirtualCamera& chaseCam = chase.addComponent<VirtualCamera>();
  chaseCam.priority = 10;
  chaseCam.follow = rider;
  chaseCam.lookAt = rider;
  chaseCam.followOffset = {0, 3, -8};
  CameraSwitcher& switcher = engine.createObject("switcher").addComponent<CameraSwitcher>();
  switcher.a = wideCam;
  switcher.b = chaseCam;

  // One canvas carries the caption and the overlays of the three builders called below.
  Canvas& canvas = createCanvas(engine, "DemoCanvas");
  makeLabel(canvas.gameObject(), "caption",
            "engine demo: physics, navigation, animation, cameras, sound", 24, {0, 320}, {1200, 40},
            palette::night);
  buildDemoInterface(canvas.gameObject());
  buildDemoAnimation(engine, canvas.gameObject());
  buildDemoLooks(engine, canvas.gameObject());
}

}  // namespace drovan
