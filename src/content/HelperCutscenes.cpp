/*
 * Builds the helper cutscenes in two halves: the timelines as plain data, and the scene objects
 * that play them. One PlayableDirector on the host object drives a timeline, and the
 * SubtitleTrackMixer beside it turns the subtitle clips into text and voice. The helperCutscenes
 * component and the mixer share the same director, dialogue label and audio source. Everything
 * starts idle: Franny and the skip label are inactive, the label is transparent and neither
 * director nor voice plays on its own.
 */
#include "content/HelperCutscenes.h"

#include "content/SceneKit.h"
#include "content/TutorialOverlay.h"
#include "frontend/DialogueLibrary.h"
#include "frontend/SubtitleTrackMixer.h"
#include "overworld/helperCutscenes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Core.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/PlayableDirector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// A helper timeline: Franny talks through her lines, 4.2 seconds each.
TimelineAssetPtr helperTimeline(const std::string& name, std::initializer_list<int> lines) {
  // Spacing from the start of one line to the start of the next, not the length of a subtitle.
  constexpr double kLineSeconds = 4.2;
  auto t = TimelineAsset::create(name);
  // Adding a track may move the others: take each track only once both exist.
  t->addTrack("Franny", TrackKind::Animation);
  t->addTrack("Subtitles", TrackKind::Subtitle);
  TimelineTrack& subs = t->tracks[1];
  // Half a second of quiet before the first line, matched by another after the last.
  double at = 0.5;
  for (int line : lines) {
    // Each subtitle lasts 3.9 seconds, which leaves a gap of 0.3 before the next, so their fades
    // never overlap.
    TimelineClip& c = subs.addClip(at, kLineSeconds - 0.3);
    c.scriptLine = line;
    c.easeInDuration = 0.25;
    c.easeOutDuration = 0.25;
    at += kLineSeconds;
  }
  // Here at has reached the end of the last line's slot, so the idle covers the talk from time 0.
  // Three lines give 0.5 + 3 * 4.2 = 13.1 seconds of idle and a timeline of 13.6.
  t->tracks[0].addClip(0.0, at).animationState = "idle";
  t->fixedDuration = at + 0.5;
  return t;
}

// Built once and shared. The "idle" state must keep its name, because the timelines' animation
// clips ask for it by that string.
std::shared_ptr<const AnimatorController> frannyController() {
  static const auto controller = AnimatorControllerBuilder("franny")
                                     .state("idle")
                                     .length(2)
                                     .loop()
                                     .state("walk")
                                     .length(1.0f)
                                     .loop()
                                     .build();
  return controller;
}

}  // namespace

std::vector<TimelineAssetPtr> helperCutsceneTimelines() {
  // The position in the list is the helper's id, so a new timeline belongs at the end. The numbers
  // are script lines in speaking order and need not be consecutive, as 10 between 60 and 61 shows.
  return {
      helperTimeline("helper0_introduction", {57, 58, 59, 60, 10, 61, 62}),
      helperTimeline("helper1_hunting", {63, 64, 65}),
      helperTimeline("helper2_sheriffs", {66, 67, 11, 68}),
      helperTimeline("helper3_marshal", {69, 70, 71}),
      helperTimeline("helper4_chapter1", {72, 73, 74}),
      helperTimeline("helper5_chapter2", {75, 76, 77}),
  };
}

helperCutscenes& buildHelperCutscenes(Engine& engine, Vector3 frannyAt) {
  registerTutorialTemplates(engine);
  GameObject& host = engine.createObject("HelperCutscenes");
  PlayableDirector& director = host.addComponent<PlayableDirector>();
  director.playOnAwake = false;
  director.extrapolationMode = DirectorWrapMode::None;

  // Franny is the figure itself, so the animator on her poses its bones.
  GameObject& franny =
      makeProp(engine, "Franny", "figure:townsfolk", frannyAt, Vector3::one(), palette::sage)
          .gameObject();
  // Her clips may pose her but not carry her away from frannyAt, which both cameras are aimed at.
  franny.addComponent<Animator>(frannyController()).applyRootMotion = false;
  franny.setActive(false);

  GameObject& aim = engine.createObject("helperCamAim");
  aim.transform().setPosition(frannyAt + Vector3{1.2f, 2.2f, 3.5f});
  aim.transform().lookAt(frannyAt + Vector3{0, 1.7f, 0});
  VirtualCamera& aimCam = aim.addComponent<VirtualCamera>();
  aimCam.priority = 0;
  GameObject& free = engine.createObject("helperCamFree");
  free.transform().setPosition(frannyAt + Vector3{-4, 4, 7});
  free.transform().lookAt(frannyAt + Vector3{0, 1.2f, 0});
  VirtualCamera& freeCam = free.addComponent<VirtualCamera>();
  freeCam.priority = 0;

  Canvas& canvas = createCanvas(engine, "HelperDialogueCanvas", 20);
  // The alpha of 0 keeps the label invisible until its colour is changed.
  Text& line = makeLabel(canvas.gameObject(), "cutDialogue", "", 28, {0, -200}, {1040, 90},
                         Color{1, 1, 1, 0});
  line.outline = true;
  // The skip label and its bar, at the top right as in the story's cutscenes.
  Text& skip = makeLabel(canvas.gameObject(), "skip", "Hold to skip", 22, {500, 300}, {260, 36},
                         palette::dust, TextAnchor::MiddleRight);
  skip.outline = true;
  RectTransform& skipBar = makeElement(skip.gameObject(), "skipBar", {{0, -24}, {240, 10}});
  makePanel(skipBar.gameObject(), "back", {{0, 0}, {240, 10}}, palette::night);
  // Two units smaller than the back on each side, so the back shows as a frame.
  Image& fill = makePanel(skipBar.gameObject(), "fill", {{0, 0}, {236, 6}}, palette::sand);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  // The bar is a child of the label but is switched off by itself too, so showing the label does
  // not bring up the bar.
  skipBar.gameObject().setActive(false);
  skip.gameObject().setActive(false);

  helperCutscenes& hc = host.addComponent<helperCutscenes>();
  hc.skipLabel = skip;
  hc.skipFill = fill;
  hc.director = director;
  hc.cutscenes = helperCutsceneTimelines();
  hc.franny = franny;
  hc.helperCamAim = aimCam;
  hc.helperCamFree = freeCam;
  hc.tutorialCanvas = std::string(kOverworldTutorial);
  hc.cutDialogue = line;
  AudioSource& voice = host.addComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.category = AudioCategory::Voice;
  hc.aSource = voice;

  SubtitleTrackMixer& mixer = host.addComponent<SubtitleTrackMixer>();
  mixer.director = director;
  mixer.label = line;
  // The timelines carry line numbers alone; the words come from these scripts.
  mixer.languageScripts = engine.service<DialogueLibrary>().scripts();
  mixer.voice = voice;
  return hc;
}

}  // namespace drovan
