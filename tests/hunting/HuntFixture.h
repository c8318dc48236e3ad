#pragma once
// A small hunt in code: a camera on a rig looking north over a dirt ground, the controller with
// its interface, selector, region spawner and points of interest, one revolver record, a fader,
// the prompt buttons and a stand chooser with three stands. Each misc and interface sound is a
// clip of its own ("misc<n>", "ui<n>") so a test can tell which one played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/InputDriver.h"
#include "flow/advertisementScript.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/firstPersonDynamics.h"
#include "hunting/getRegionInterests.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "hunting/huntingRegion.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan::test {

// Passed by value and kept as HuntScene::opts, so changing the caller's copy after construction
// has no effect.
struct HuntOptions {
  bool mobile = false;
  /// Stands in the scene (0 for none).
  int stands = 3;
  /// Confirm the stand and start the hunt before the test begins.
  bool started = true;
  // These two counts go into both weapon records, because the rifle's is copied from the
  // revolver's.
  int cartridges = 6;
  int sets = 2;
};

// FIRE and RELOAD return to "down" by themselves when they have played through, with no blend.
// DEFENSE has no way out here, so it holds until something plays another state. RELOAD raises its
// events in a fixed order: "AB_pistol" twice, then "done".
inline std::shared_ptr<const AnimatorController> fixtureArms() {
  return AnimatorControllerBuilder("fixtureArms")
      .floatParam("hold")
      .floatParam("aim")
      .state("down")
      .loop()
      .state("FIRE")
      .length(0.05f)
      .state("RELOAD")
      .length(0.5f)
      .event(0.3f, "onAnimEvent", "AB_pistol")
      .event(0.6f, "onAnimEvent", "AB_pistol")
      .event(0.9f, "onAnimEvent", "done")
      .state("DEFENSE")
      .defaultState("down")
      .transition("FIRE", "down")
      .exitTime(1.0f)
      .duration(0.0f)
      .transition("RELOAD", "down")
      .exitTime(1.0f)
      .duration(0.0f)
      .build();
}

// No transitions join these states, so a fade stays on its last state until code plays another.
// "slow" lasts twenty times as long as the other two, which leaves a test many frames in which the
// fade is still running.
inline std::shared_ptr<const AnimatorController> fixtureFader() {
  return AnimatorControllerBuilder("fixtureFader")
      .state("fade_in")
      .length(0.1f)
      .state("fade_out")
      .length(0.1f)
      .state("slow")
      .length(2.0f)
      .defaultState("fade_in")
      .build();
}

// Only PROMPT END moves on by itself, back to CLEAR. PROMPT and CAPTURED stay until something
// plays another state, so a test can look at them long after their 0.2 seconds are over.
inline std::shared_ptr<const AnimatorController> fixtureBanner() {
  return AnimatorControllerBuilder("fixtureBanner")
      .state("CLEAR")
      .state("PROMPT")
      .length(0.2f)
      .state("PROMPT END")
      .length(0.2f)
      .state("CAPTURED")
      .length(0.2f)
      .defaultState("CLEAR")
      .transition("PROMPT END", "CLEAR")
      .exitTime(1.0f)
      .duration(0.0f)
      .build();
}

// The scene's builder holds this object's address, so a HuntScene has to stay where it was
// constructed for as long as its engine may load "hunt".
struct HuntScene {
  explicit HuntScene(HuntOptions o = {}) : engine(config(o)), drive(engine), opts(o) {
    engine.scenes().add("hunt", [this](Engine& e) { build(e); });
    engine.start(engine.scenes().indexOf("hunt"));
    // The lines below rely on build having run: it creates the GlobalSave object that GSinstance
    // looks up, and the chooser and controller that startHunt uses.
    engine.step();
    gs = GlobalSave::GSinstance(engine);
    if (o.started) startHunt();
  }

  // Static and given the options as an argument because it runs in the initialiser list to create
  // engine, before opts has been initialised.
  static EngineConfig config(const HuntOptions& o) {
    EngineConfig c;
    c.mobile = o.mobile;
    return c;
  }

  // The name given here is the one that playing() compares, so it has to be unique among the clips
  // a test wants to tell apart.
  AudioClipPtr clip(const std::string& name) {
    return engine.service<MediaService>().clips().add(name, 0.2f);
  }

  void build(Engine& e) {
    e.createObject("GlobalSave").addComponent<GlobalSave>();
    e.createObject("advertisementScript").addComponent<advertisementScript>();
    GameObject& ground = e.createObject("ground");
    ground.tag = "GROUND_DIRT";
    // The box is one unit thick and centred half a unit down, which puts its top at y = 0. It
    // reaches 200 units from the origin along x and z.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {400, 1, 400};
    Camera& cam = e.createObject("camera").addComponent<Camera>();
    cam.gameObject().addComponent<CameraDirector>();

    GameObject& hmObj = e.createObject("huntingMaster");
    // Created before the rest because the interface, weapon selector, first-person rig and chooser
    // are all handed a reference to it further down.
    hm = &hmObj.addComponent<huntingMaster>();
    hm->aSource = hmObj.addComponent<AudioSource>();
    // The number in the name is the index in the list: miscSounds[7] is "misc7".
    for (int i = 0; i < 18; ++i)
      hm->miscSounds.push_back(clip("misc" + std::to_string(i)));
    hr = &hmObj.addComponent<huntingRegion>();
    hm->HR = *hr;
    gri = &hmObj.addComponent<getRegionInterests>();
    hm->GRI = *gri;
    hua = &hmObj.addComponent<HuntingUIAdditional>();
    hua->hm = *hm;
    hm->HUA = *hua;
    // A second source on the same object, apart from the controller's, so a test can tell which of
    // the two played a sound by the source it passes to playing().
    hua->aSource = hmObj.addComponent<AudioSource>();
    for (int i = 0; i < 6; ++i)
      hua->UIsounds.push_back(clip("ui" + std::to_string(i)));

    // The rig: the arms at eye height looking north, the eye camera on them.
    rig = &e.createObject("rig");
    rig->transform().setPosition({0, 1.5f, 0});
    arms = &rig->addComponent<Animator>(fixtureArms());
    hm->FirstPersonRef.arms = *arms;
    fpd = &rig->addComponent<firstPersonDynamics>();
    fpd->HM = *hm;
    GameObject& eye = e.createObject("eye", &rig->transform());
    VirtualCamera& main = eye.addComponent<VirtualCamera>();
    main.followOffset = {};
    hm->FirstPersonRef.mainView = main;
    GameObject& aimEye = e.createObject("aimEye", &rig->transform());
    VirtualCamera& aim = aimEye.addComponent<VirtualCamera>();
    aim.followOffset = {};
    aim.priority = 9;
    hm->FirstPersonRef.aimView = aim;
    GameObject& aimPos = e.createObject("aimViewPos", &rig->transform());
    hm->FirstPersonRef.aimViewPos = aimPos;
    GameObject& model = e.createObject("revolverModel", &rig->transform());
    model.tag = "FPGun";
    huntingMaster::gunChosen g;
    g.gunName = "rumlow";
    g.displayName = "Rumlow";
    g.displaySubtext = "Revolver";
    g.gunObject = model;
    g.ammo = opts.cartridges;
    g.ammoSets = opts.sets;
    g.range = 50.0f;
    g.power = 5.0f;
    g.gunsmokeID = 0;
    hm->FirstPersonRef.guns.push_back(g);
    // Copied once the revolver's record is complete, so it takes over the ammunition, range, power
    // and smoke values; only the names and the model differ. The list then holds two records,
    // "rumlow" at index 0 and "mcgrudersRifle" at index 1, the second without a model.
    huntingMaster::gunChosen rifle = g;
    rifle.gunName = "mcgrudersRifle";
    rifle.displayName = "McGruders Rifle";
    rifle.displaySubtext = "Rifle";
    rifle.gunObject = nullptr;
    hm->FirstPersonRef.guns.push_back(rifle);

    // The interface.
    Canvas& canvas = createCanvas(e, "canvas");
    GameObject& ui = canvas.gameObject();
    RectTransform& other = createElement(ui, "other");
    other.sizeDelta = {1280, 720};
    hua->UIE.otherCanvas = other.gameObject().addComponent<CanvasGroup>();
    RectTransform& buttons = createElement(other.gameObject(), "buttons");
    hm->FirstPersonRef.UIBtns = buttons.gameObject().addComponent<CanvasGroup>();
    hm->fireBtn = box(other.gameObject(), "fire", {500, -250});
    hm->cycleBtn = box(other.gameObject(), "cycle", {500, -100});
    hm->reloadBtn = box(other.gameObject(), "reload", {350, -250});
    hm->townStatBtn = box(other.gameObject(), "towns", {0, -11});
    // Moves the anchor and pivot to the middle of the parent's top edge, so the -11 given above
    // now means that the button's top lies 11 units below that edge.
    hm->townStatBtn->anchorMin = hm->townStatBtn->anchorMax = hm->townStatBtn->pivot = {0.5f, 1};
    hm->scanBtn = box(other.gameObject(), "scan", {350, -100});
    RectTransform& panel = box(other.gameObject(), "townPanel", {0, 0});
    panel.sizeDelta = {600, 400};
    // The panel starts closed: fully transparent and scaled to nothing in x and y.
    panel.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
    panel.setLocalScale({0, 0, 1});
    hm->townStatBG = panel;
    for (size_t i = 0; i < hr->cityBars.size(); ++i) {
      RectTransform& row = createElement(panel.gameObject(), "row" + std::to_string(i));
      hr->cityBars[i].cityLabel = row.gameObject().addComponent<Text>();
      RectTransform& barRect = createElement(panel.gameObject(), "bar" + std::to_string(i));
      hr->cityBars[i].cityBar = barRect.gameObject().addComponent<Image>();
      // Only the first row gets a child named "most".
      if (i == 0) {
        RectTransform& most = createElement(row.gameObject(), "most");
        most.gameObject().addComponent<Text>();
      }
    }
    RectTransform& prompt = createElement(ui, "prompt");
    hua->UIE.promptButtons = prompt.gameObject().addComponent<CanvasGroup>();
    hua->UIE.btn_YES = box(prompt.gameObject(), "yes", {-150, -100});
    hua->UIE.btn_NO = box(prompt.gameObject(), "no", {150, -100});
    hua->UIE.btn_PAUSE = box(ui, "pause", {560, 300});
    RectTransform& title = createElement(ui, "title");
    hua->UIE.transitionTitle = title.gameObject().addComponent<Text>();
    hua->titleAnim = title.gameObject().addComponent<Animator>(fixtureBanner());
    // Unscaled time keeps the banner moving while the game's time scale is zero, as the fader
    // below does too.
    hua->titleAnim->updateMode = AnimatorUpdateMode::UnscaledTime;
    RectTransform& fade = createElement(ui, "fade");
    fader = &fade.gameObject().addComponent<Animator>(fixtureFader());
    fader->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The chooser is given this same animator further down, so a state played by either one
    // replaces whatever the other was showing.
    hua->fadeAnim = *fader;
    RectTransform& notifs = createElement(ui, "notifs");
    hua->UIE.notifParent = notifs;
    hua->UIE.notif = "fixtureNotif";
    // Templates belong to the engine, not the scene, so a second load of "hunt" would find this
    // one already there. The lambda captures nothing and uses the engine passed to it, so it
    // doesn't depend on the build that registered it.
    if (!e.hasTemplate("fixtureNotif"))
      e.addTemplate("fixtureNotif", [](Engine& en) -> GameObject& {
        GameObject& n = en.createObject("notif");
        n.addComponent<RectTransform>();
        GameObject& t = en.createObject("text", &n.transform());
        t.addComponent<RectTransform>();
        t.addComponent<Text>();
        return n;
      });
    RectTransform& wheel = createElement(other.gameObject(), "selector");
    hwc = &wheel.gameObject().addComponent<HUNTWeaponChange>();
    hwc->selectorCG = wheel.gameObject().addComponent<CanvasGroup>();
    hwc->hm = *hm;
    for (size_t i = 0; i < 3; ++i) {
      RectTransform& t = createElement(wheel.gameObject(), "gunUI" + std::to_string(i));
      hwc->gunUI[i] = t.gameObject().addComponent<Text>();
    }
    hwc->upSelect = box(wheel.gameObject(), "up", {-400, 200});
    hwc->downSelect = box(wheel.gameObject(), "down", {-400, 0});
    hwc->gunSelect = box(wheel.gameObject(), "take", {-400, -200});
    // Set only now because the selector is made with the interface, after the rig and the
    // controller.
    fpd->HWC = *hwc;
    hm->HWC = *hwc;

    // The chooser with its figure and stands north of the rig.
    keld = &e.createObject("keld");
    GameObject& chooserObj = e.createObject("chooser");
    chooser = &chooserObj.addComponent<huntPos>();
    chooser->FPD = *rig;
    chooser->keldAvatar = *keld;
    chooser->hm = *hm;
    chooser->fadeAnim = *fader;
    chooser->nextArro = box(ui, "next", {400, -300});
    chooser->backArro = box(ui, "back", {-400, -300});
    chooser->confirmBtn = box(ui, "confirm", {0, -300});
    chooser->posDetailHEADER = createElement(ui, "header").gameObject().addComponent<Text>();
    // The stands lie in a row along x, with the default three at x = 0, 10 and 20, and each takes
    // its own index as its advantage type, so no two offer the same. With opts.stands at 0 the
    // loop makes none.
    for (int i = 0; i < opts.stands; ++i) {
      GameObject& s = e.createObject("stand" + std::to_string(i));
      s.tag = "huntingPosition";
      s.transform().setPosition({static_cast<float>(i) * 10.0f, 0, 0});
      s.addComponent<huntPosDetail>().aType = static_cast<huntPosDetail::advantageType>(i);
    }
    // All five headings are filled however many stands there are.
    for (int i = 0; i < 5; ++i)
      chooser->positionDetailRef[static_cast<size_t>(i)].h1 = "type" + std::to_string(i);
  }

  RectTransform& box(GameObject& parent, const std::string& name, Vector2 at) {
    RectTransform& r = createElement(parent, name);
    // The position counts from the element's anchor. Fire at x = 500 covers 440 to 560 and reload
    // at x = 350 covers 290 to 410, which leaves 30 units between them. Some boxes elsewhere
    // overlap at their edges, so a moved or added one must keep clear of the others' centres,
    // where tap() aims.
    r.anchoredPosition = at;
    r.sizeDelta = {120, 80};
    r.gameObject().addComponent<Image>();
    return r;
  }

  /// The screen point of an element's centre.
  Vector2 at(const RectTransform& r) const { return r.screenPosition(); }

  /// Confirms the stand through the chooser's button and waits for the hunt to start.
  void startHunt() {
    // Goes through the real button, so it needs the chooser's confirm element on screen. It
    // returns as soon as the controller reports the location set, after 200 frames at most, and
    // two more frames let the hunt's first updates run.
    tap(*chooser->confirmBtn);
    until([this] { return hm->SetLoc; }, 200);
    frames(2);
  }

  void tap(const RectTransform& r) {
    // The same flag configured the engine, so the kind of input sent matches the platform the game
    // believes it is on.
    if (opts.mobile)
      drive.tap(at(r));
    else
      drive.click(at(r));
  }
  void frames(int n) { engine.run(n); }
  // The condition is tested before each step, so one that already holds costs no frame, and once
  // more after the last step. A limit of 200 therefore means at most 200 steps and 201 tests; a
  // limit of 0 tests once without stepping.
  template <class F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }
  /// Whether `source` has a one-shot of the clip named `name` under way.
  static bool playing(const AudioSource* source, const std::string& name) {
    if (!source) return false;
    // Looks through one-shots only, so a clip set on the source itself and played from there
    // doesn't count.
    for (const AudioSource::OneShot& s : source->oneShots())
      if (s.clip && s.clip->name == name) return true;
    return false;
  }
  std::string scene() { return engine.scenes().activeScene().name; }

  // Declared before drive, which is constructed from it, and so destroyed after it. Swapping the
  // two would hand the driver an engine that doesn't exist yet.
  Engine engine;
  InputDriver drive;
  HuntOptions opts;
  // The constructor fills this one after the first frame; the pointers below are filled by build.
  // The engine owns what they point to, and nothing here clears them when the scene is left, so
  // don't follow them after a scene change.
  GlobalSave* gs = nullptr;
  huntingMaster* hm = nullptr;
  huntingRegion* hr = nullptr;
  getRegionInterests* gri = nullptr;
  HuntingUIAdditional* hua = nullptr;
  HUNTWeaponChange* hwc = nullptr;
  firstPersonDynamics* fpd = nullptr;
  huntPos* chooser = nullptr;
  GameObject* rig = nullptr;
  GameObject* keld = nullptr;
  Animator* arms = nullptr;
  Animator* fader = nullptr;
};

}  // namespace drovan::test
