/*
 * Assembles the common pieces of a scene in code: save state, camera, props, screen overlays,
 * controls, sky and one-shot effects. Each builder creates objects through the engine or under a
 * given parent, adds components, sets their fields and returns a reference for the caller to
 * adjust further. The interface builders stack up: a button is a panel plus a label, both of which
 * go through makeElement, while the fader, d-pad and panel group start from makeFullScreen. What
 * outlives a call on purpose is shared: sound clips are reused by name, and so is the fader
 * controller of the usual length.
 */
#include "content/SceneKit.h"

#include "content/GameAssets.h"
#include "frontend/SaveNotice.h"
#include "frontend/skydomeSystem.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/media/ClipLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "state/GlobalSave.h"

namespace drovan {

GlobalSave& makeGameState(Engine& engine) {
  GameObject& object = engine.createObject("GlobalSave");
  GlobalSave& gs = object.addComponent<GlobalSave>();
  object.addComponent<SaveNotice>();
  return gs;
}

// The name alone decides a match. If a clip is already in the library, lengthSeconds is ignored,
// so the first caller to add a name fixes its length for later ones.
AudioClipPtr soundClip(Engine& engine, const std::string& name, float lengthSeconds) {
  ClipLibrary& clips = engine.service<MediaService>().clips();
  if (AudioClipPtr c = clips.find(name)) return c;
  return clips.add(name, lengthSeconds);
}

Camera& makeCamera(Engine& engine, Vector3 position, Vector3 target, Color background) {
  GameObject& o = engine.createObject("Main Camera");
  o.tag = "MainCamera";
  o.transform().setPosition(position);
  // Aiming comes after placing because the direction to the target depends on where the camera
  // stands.
  o.transform().lookAt(target);
  Camera& cam = o.addComponent<Camera>();
  cam.isMain = true;
  cam.backgroundColor = background;
  cam.clearFlags = CameraClearFlags::SolidColor;
  return cam;
}

// Each call creates a new material, so recolouring one result leaves the others alone. An empty
// texture name skips the texture call altogether.
MaterialPtr flatMaterial(const std::string& name, Color color, const std::string& texture,
                         const std::string& shader) {
  MaterialPtr m = Material::create(name, shader);
  m->setColor(color);
  if (!texture.empty()) m->setMainTexture(texture);
  return m;
}

// The position is relative to the parent; with a null parent it is a scene position. The material
// is assigned as shared, so props given the same pointer change together when that material is
// edited.
MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 localPosition, Vector3 scale, MaterialPtr material,
                       Transform* parent, float yawDegrees) {
  GameObject& o = engine.createObject(name, parent);
  o.transform().setLocalPosition(localPosition);
  o.transform().setLocalRotation(Quaternion::euler(0, yawDegrees, 0));
  o.transform().setLocalScale(scale);
  MeshRenderer& r = o.addComponent<MeshRenderer>();
  r.mesh = mesh;
  r.setSharedMaterial(std::move(material));
  // Figures come with their bones, which an Animator on the object poses (the game's figures
  // and clips are registered with the engine the first time one is spawned).
  if (mesh.rfind("figure:", 0) == 0) {
    // Registration has to come before articulate, which needs the figure known by its mesh name.
    registerGameAssets(engine);
    Skeleton::articulate(o, mesh);
  }
  return r;
}

// Shorthand for an unparented prop in one plain colour. It creates a separate material for each
// prop, named after it, so many props in the same colour do not share one.
MeshRenderer& makeProp(Engine& engine, const std::string& name, const std::string& mesh,
                       Vector3 position, Vector3 scale, Color color, float yawDegrees) {
  return makeProp(engine, name, mesh, position, scale, flatMaterial(name, color), nullptr,
                  yawDegrees);
}

// Cacti and rocks spread over the full width in x but only over positive z, from 4 for cacti and 2
// for rocks, which leaves the area around the origin and behind it empty.
void makeScatteredDesert(Engine& engine, int seed, float radius) {
  makeProp(engine, "ground", "plane", {0, 0, 0}, {radius * 0.4f, 1, radius * 0.4f}, palette::sand);
  // A fixed little generator, so a scene looks the same every run whatever the game's draws.
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
  // Unsigned overflow wraps by definition, which keeps the sequence the same on each platform. The
  // low 8 bits are dropped and the remaining 24 fit a float exactly, giving a fraction from 0 up
  // to just under 1. If they come to half of 2^24, next(1.2, 3.0) yields 2.1.
  auto next = [&state](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 14; ++i) {
    // Braces matter here: they guarantee that x is drawn before z, whereas arguments in
    // parentheses may be evaluated in either order and could give another layout.
    Vector3 p{next(-radius, radius), 0, next(4.0f, radius)};
    float h = next(1.2f, 3.0f);
    makeProp(engine, "cactus", "cylinder", p + Vector3{0, h * 0.5f, 0}, {0.35f, h, 0.35f},
             palette::sage);
    makeProp(engine, "cactusArm", "cylinder", p + Vector3{0.35f, h * 0.6f, 0},
             {0.2f, h * 0.35f, 0.2f}, palette::sage);
  }
  // Rocks continue the sequence the cacti left off, so changing the number of cacti or adding a
  // draw above moves the rocks too.
  for (int i = 0; i < 8; ++i) {
    Vector3 p{next(-radius, radius), 0.2f, next(2.0f, radius)};
    float s = next(0.4f, 1.2f);
    makeProp(engine, "rock", "sphere", p, {s * 1.4f, s, s},
             palette::rust * 0.8f + palette::sand * 0.2f);
  }
}

namespace {

// Only fade_in takes its length from the argument; fade_out and fadeToWhite stay at one second and
// slowest at three. Alpha 1 covers the screen and 0 reveals it. As fade_in is the default state, a
// new fader starts covered and clears without being told to.
std::shared_ptr<const AnimatorController> buildFaderController(float fadeInSeconds) {
  return AnimatorControllerBuilder("fader")
      .state("fade_in")
      .length(fadeInSeconds)
      .canvasAlpha("", {{0, 1}, {1, 0}})
      .imageColor("", {{0, Color::black()}}, true)
      .state("fade_out")
      .length(1.0f)
      .canvasAlpha("", {{0, 0}, {1, 1}})
      .imageColor("", {{0, Color::black()}}, true)
      .state("fadeToWhite")
      .length(1.0f)
      .canvasAlpha("", {{0, 0}, {1, 1}})
      .imageColor("", {{0, Color::white()}}, true)
      .state("clear")
      .canvasAlpha("", {{0, 0}}, true)
      .state("slowest")
      .length(3.0f)
      .canvasAlpha("", {{0, 1}, {0.04f, 1}, {1, 0}})
      .imageColor("", {{0, Color::black()}}, true)
      .defaultState("fade_in")
      .build();
}

}  // namespace

std::shared_ptr<const AnimatorController> faderController(float fadeInSeconds) {
  // Controllers are immutable, so every fader of the usual length shares one.
  static const auto usual = buildFaderController(1.0f);
  // The comparison is exact, which suits a literal 1.0f. Any other length builds a new controller
  // on each call.
  return fadeInSeconds == 1.0f ? usual : buildFaderController(fadeInSeconds);
}

Animator& makeFader(Engine& engine, float fadeInSeconds) {
  Canvas& canvas = createCanvas(engine, "FaderCanvas", 100);
  RectTransform& screen = makeFullScreen(canvas.gameObject(), "fader");
  Image& img = screen.gameObject().addComponent<Image>();
  img.color = Color::black();
  // The overlay spans the whole screen even when it is transparent, so both the image and its
  // group must let clicks through, or the interface beneath would stop responding.
  img.raycastTarget = false;
  screen.gameObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  return screen.gameObject().addComponent<Animator>(faderController(fadeInSeconds));
}

// Anchors at opposite corners with a zero size delta make the element follow its parent's size,
// whatever the resolution.
RectTransform& makeFullScreen(GameObject& parent, const std::string& name) {
  RectTransform& rt = createElement(parent, name);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  return rt;
}

DpadControl& makeDpad(GameObject& parent) {
  RectTransform& padRoot = makeFullScreen(parent, "dpad");
  CanvasGroup& padGroup = padRoot.gameObject().addComponent<CanvasGroup>();
  RectTransform& bg = createElement(padRoot.gameObject(), "dpadBG");
  bg.anchorMin = bg.anchorMax = {0, 0};
  // Measured from the bottom-left corner. With a size of 284 the disc reaches 142 either side of
  // its centre, so it spans 58 to 342 on both axes.
  bg.anchoredPosition = {200, 200};
  bg.sizeDelta = {284, 284};
  Image& bgImg = bg.gameObject().addComponent<Image>();
  bgImg.sprite = "circle";
  bgImg.color = palette::night.withAlpha(0.35f);
  RectTransform& knob = createElement(bg.gameObject(), "dpadKnob");
  knob.sizeDelta = {110, 110};
  Image& knobImg = knob.gameObject().addComponent<Image>();
  knobImg.sprite = "circle";
  knobImg.color = palette::dust.withAlpha(0.8f);
  knobImg.raycastTarget = false;
  // Has no image, so it is never drawn; it only gives the control a second position to work with.
  RectTransform& fake = createElement(bg.gameObject(), "fakeKnob");
  fake.sizeDelta = {10, 10};
  DpadControl& pad = padRoot.gameObject().addComponent<DpadControl>();
  // The parts are handed over after addComponent returns, so the control cannot rely on them while
  // it is being added.
  pad.dpadBG = bgImg;
  pad.dpadKnob = knob;
  pad.fakeKnob = fake;
  pad.group = padGroup;
  return pad;
}

RectTransform& makePanelGroup(GameObject& parent, const std::string& name) {
  RectTransform& rt = makeFullScreen(parent, name);
  rt.gameObject().addComponent<CanvasGroup>();
  return rt;
}

// The anchors are left as createElement sets them, and box.center is an offset from there.
RectTransform& makeElement(GameObject& parent, const std::string& name, const CanvasBox& box) {
  RectTransform& rt = createElement(parent, name);
  rt.anchoredPosition = box.center;
  rt.sizeDelta = box.size;
  return rt;
}

Text& makeLabel(GameObject& parent, const std::string& name, const std::string& text,
                float fontSize, Vector2 center, Vector2 size, Color color, TextAnchor alignment) {
  Text& t = makeElement(parent, name, {center, size}).gameObject().addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = alignment;
  // Keeps text from catching presses meant for what lies behind it, such as the face of a button.
  t.raycastTarget = false;
  return t;
}

Image& makePanel(GameObject& parent, const std::string& name, const CanvasBox& box, Color color) {
  Image& img = makeElement(parent, name, box).gameObject().addComponent<Image>();
  img.color = color;
  return img;
}

// The face carries the image and the tag, with the label and lip as its children, so moving or
// hiding the returned transform takes the whole button along. No click handler is attached here.
RectTransform& makeButton(GameObject& parent, const std::string& name, const std::string& label,
                          const CanvasBox& box, Color color, float fontSize) {
  Image& face = makePanel(parent, name, box, color);
  GameObject& button = face.gameObject();
  button.tag = "Finish";
  Text& text = makeLabel(button, "Label", label, fontSize, {0.0f, 0.0f}, box.size, palette::dust);
  text.outline = true;
  text.outlineColor = palette::night.withAlpha(0.6f);
  // A darker lip along the bottom edge gives the button some weight.
  makePanel(button, "Lip", {{0.0f, -box.size.y * 0.5f + 3.0f}, {box.size.x, 6.0f}},
            palette::night.withAlpha(0.35f));
  // The dereference holds because makeElement made this object with a RectTransform.
  return *button.getComponent<RectTransform>();
}

skydomeSystem& makeSkydome(Engine& e, GameObject& follow) {
  GameObject& o = e.createObject("Sky");
  skydomeSystem& sky = o.addComponent<skydomeSystem>();
  sky.followPoint = follow;
  struct Look {
    const char* name;
    Color zenith, horizon, ground, ambient;
    float fog;
    bool night;
    int trail;
  };
  // Order matters: the weather links at the end address these rows by index, 2 and 3 for storm, 4
  // and 5 for snow. Insert new skies after the last row or update those indices.
  const Look looks[] = {
      {"GeneralDay",
       {0.36f, 0.58f, 0.86f, 1},
       {0.96f, 0.80f, 0.58f, 1},
       {0.80f, 0.66f, 0.48f, 1},
       {0.42f, 0.38f, 0.36f, 1},
       0.0025f,
       false,
       0},
      {"GeneralNight",
       {0.04f, 0.05f, 0.14f, 1},
       {0.22f, 0.20f, 0.34f, 1},
       {0.10f, 0.09f, 0.12f, 1},
       {0.18f, 0.20f, 0.30f, 1},
       0.004f,
       true,
       0},
      {"StormDay",
       {0.40f, 0.44f, 0.50f, 1},
       {0.66f, 0.66f, 0.64f, 1},
       {0.45f, 0.43f, 0.40f, 1},
       {0.40f, 0.40f, 0.42f, 1},
       0.008f,
       false,
       1},
      {"StormNight",
       {0.06f, 0.07f, 0.10f, 1},
       {0.20f, 0.22f, 0.26f, 1},
       {0.08f, 0.08f, 0.10f, 1},
       {0.15f, 0.16f, 0.22f, 1},
       0.01f,
       true,
       1},
      {"SnowDay",
       {0.62f, 0.72f, 0.86f, 1},
       {0.92f, 0.94f, 0.98f, 1},
       {0.85f, 0.86f, 0.90f, 1},
       {0.50f, 0.52f, 0.58f, 1},
       0.006f,
       false,
       1},
      {"SnowNight",
       {0.08f, 0.10f, 0.18f, 1},
       {0.36f, 0.40f, 0.52f, 1},
       {0.30f, 0.32f, 0.38f, 1},
       {0.20f, 0.22f, 0.32f, 1},
       0.008f,
       true,
       1},
  };
  for (const Look& l : looks) {
    MaterialPtr m = Material::create(std::string("sky") + l.name, "Sky");
    m->setColor("_SkyZenith", l.zenith);
    m->setColor("_SkyHorizon", l.horizon);
    m->setColor("_SkyGround", l.ground);
    m->setColor("_AmbientTint", l.ambient);
    m->setFloat("_FogDensity", l.fog);
    skydomeSystem::skyset set;
    set.name = l.name;
    set.skyMat = m;
    set.night = l.night;
    set.initTrailSet = l.trail;
    sky.skydomeSets.push_back(set);
  }
  // Rain and snow: a sheet of streaks ahead of the rider, one per weather sky.
  GameObject& tracker = e.createObject("weather");
  sky.weatherTracker = tracker;
  sky.masterSKY = tracker;
  sky.offset = {0.0f, 10.0f, 8.0f};
  // Both effects hang under the tracker and move with it, while particles already emitted stay put
  // in world space, so they do not slide along with the rider. At 160 a second living 1.6 seconds,
  // about 256 are alive at once.
  auto weather = [&](const char* name, Color c, float speed, float size) -> ParticleEffect& {
    GameObject& w = e.createObject(name, &tracker.transform());
    ParticleEffect& fx = w.addComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.startColor = c;
    fx.endColor = c.withAlpha(0.0f);
    fx.startSize = size;
    fx.startSpeed = speed;
    fx.startLifetime = 1.6f;
    fx.rateOverTime = 160.0f;
    fx.shapeRadius = 25.0f;
    fx.shapeAngle = 5.0f;
    fx.simulationSpace = ParticleSimulationSpace::World;
    fx.texture = "spark";
    w.transform().setLocalRotation(Quaternion::euler(90, 0, 0));
    return fx;
  };
  ParticleEffect& rain = weather("rain", Color{0.7f, 0.75f, 0.85f, 0.6f}, 28.0f, 0.25f);
  ParticleEffect& snow = weather("snow", Color{1, 1, 1, 0.9f}, 4.0f, 0.35f);
  // Linked only now, once the list is complete and the effects exist. The two general skies get no
  // effect.
  sky.ps_rain = rain;
  sky.skydomeSets[2].linkedPS = rain;
  sky.skydomeSets[3].linkedPS = rain;
  sky.skydomeSets[4].linkedPS = snow;
  sky.skydomeSets[5].linkedPS = snow;
  return sky;
}

// With a zero rate and no looping, the whole effect is a single burst of count particles at time
// 0. It stays idle until something plays it, and particles may outlive the 0.2 second duration,
// since life sets how long they last.
ParticleEffect& makeBurstEffect(Engine& engine, const std::string& name, Color from, Color to,
                                int count, float size, float speed, float life, float gravity,
                                const std::string& texture) {
  GameObject& o = engine.createObject(name);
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
  fx.shapeAngle = 60.0f;
  fx.simulationSpace = ParticleSimulationSpace::World;
  fx.texture = texture;
  return fx;
}

}  // namespace drovan
