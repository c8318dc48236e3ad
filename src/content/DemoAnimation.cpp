#include "content/DemoAnimation.h"

#include "content/SceneKit.h"
#include "content/figures/HunterArms.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FirstPersonCamera.h"
#include "platform/core/Core.h"
#include "platform/media/Material.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/ui/UiBuild.h"

namespace drovan {

namespace {

// A stroll round a circle four metres across, by root motion.
std::shared_ptr<const AnimatorController> circleWalk() {
  static const auto controller = AnimatorControllerBuilder("circleWalk")
                                     .state("WALK")
                                     .length(1.0f)
                                     .loop()
                                     .forward(1.35f)
                                     .turnRate(-30.0f)
                                     .build();
  return controller;
}

// Copies its source once, `after` seconds in, `offset` to the side, in a coat of its own.
struct FigureCopier : Component {
  Ref<GameObject> source;
  float after = 1.5f;
  Vector3 offset{2.5f, 0, 0};
  Color coat{0.25f, 0.4f, 0.7f, 1};
  float elapsed = 0.0f;
  bool done = false;
  void update() override {
    elapsed += time().deltaTime();
    if (done || elapsed < after || !source) return;
    done = true;
    const Transform& t = source->transform();
    GameObject& copy = engine().instantiate(*source, t.position() + offset, t.rotation());
    copy.name = "townsman copy";
    if (auto* r = copy.getComponent<MeshRenderer>())
      if (MaterialPtr m = r->material()) m->setColor(coat);
  }
};

// Plays the hunter's arms through their clips: shots, a reload when the gun is empty, then
// the next gun; the spent shells fall when the reload empties the gun.
struct DemoGunner : Component {
  HunterArms arms;
  int hold = 0;
  int shots = 0;
  float wait = 1.2f;
  float gateOpen = 0.0f;  // 0..100, easing shut after each "hatch"
  void onAnimEvent(const AnimationEvent& e) override {
    const HunterGun& gun = arms.guns[static_cast<size_t>(hold)];
    if (e.stringParameter == "hatch") gateOpen = 100.0f;
    if (e.stringParameter == "emptyRevolver" || e.stringParameter == "emptyShotgun")
      if (gun.shells) gun.shells->play();
  }
  void update() override {
    gateOpen += (0.0f - gateOpen) * Mathf::clamp01(1.5f * time().deltaTime());
    if (SkinnedMeshRenderer* gate = arms.guns[0].gate) gate->setBlendShapeWeight(0, gateOpen);
    Animator* a = arms.animator;
    if (!a) return;
    wait -= time().deltaTime();
    if (wait > 0.0f) return;
    const std::string_view state = a->currentStateName();
    if (state != "IDLE" && state != "AIM") return;
    if (shots < 2) {
      a->setFloat("aim", shots == 1 ? 1.0f : 0.0f);
      a->play("FIRE");
      ++shots;
      wait = 0.9f;
    } else if (shots == 2) {
      a->setFloat("aim", 0.0f);
      a->play("RELOAD");
      ++shots;
      wait = 0.5f;
    } else {
      hold = (hold + 1) % 3;
      for (size_t i = 0; i < arms.guns.size(); ++i)
        arms.guns[i].object->setActive(static_cast<int>(i) == hold);
      a->setFloat("hold", static_cast<float>(hold));
      a->play("down");
      shots = 0;
      wait = 1.0f;
    }
  }
};

}  // namespace

void buildDemoAnimation(Engine& engine, GameObject& canvas) {
  // The walker and his copy, near the middle of the yard.
  MeshRenderer& walker = makeProp(engine, "circle walker", "figure:townsfolk", {4, 0, -6},
                                  Vector3::one(), palette::sage, 90);
  walker.gameObject().addComponent<Animator>(circleWalk());
  engine.createObject("copier").addComponent<FigureCopier>().source = walker.gameObject();

  // The hunter's view: a window in the lower right looking at a plank wall a step ahead.
  GameObject& shed = engine.createObject("shed wall");
  shed.transform().setPosition({16, 0, 14});
  for (int i = 0; i < 7; ++i)
    makeProp(engine, "plank", "box", {-1.05f + 0.35f * static_cast<float>(i), 1.5f, 0},
             {0.32f, 3.0f, 0.06f},
             flatMaterial("plank", i % 2 ? palette::darkWood : palette::leather),
             &shed.transform());
  GameObject& eye = engine.createObject("hunter's eye");
  eye.transform().setPosition({16, 1.6f, 14 - 0.42f});
  Camera& view = eye.addComponent<Camera>();
  view.rect = {0.66f, 0.04f, 0.32f, 0.36f};
  view.depth = 5.0f;
  view.clearFlags = CameraClearFlags::SolidColor;
  view.backgroundColor = palette::sky;
  view.nearClipPlane = 0.05f;
  FirstPersonCamera& fp = FirstPersonCamera::create(view);
  HunterArms arms = buildHunterArms(engine, &eye.transform());
  DemoGunner& gunner = arms.root->addComponent<DemoGunner>();  // beside the arms' animator
  gunner.arms = arms;
  fp.adopt(*gunner.arms.root);

  makeLabel(canvas, "copy caption",
            "the townsman in blue is a copy made mid-stride: he walks on from the same pose", 18,
            {0, 292}, {900, 30}, palette::night);
  makeLabel(canvas, "first person caption", "first person: the gun stays over the wall", 18,
            {410, -55}, {420, 30}, palette::night);
}

}  // namespace drovan
