/*
 * Plays a takedown with stripped copies of both figures while the real ones are switched off.
 * beginCutscene() places the stage and the copies, clears the camera shots, binds the timeline's
 * tracks and starts it. update() watches the timeline's clock, and finish() carries the copies'
 * last places over to the real figures, knocks the lawman out and destroys the rig. begun_ and
 * sceneFinished let each of these ends of the takedown run once. awake() has to come first, since
 * it finds the director and the camera blend used later.
 */
#include "stealth/stealthCutscenes.h"

#include <cmath>
#include <optional>
#include <vector>

#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/PlayableDirector.h"
#include "platform/media/Renderer.h"
#include "platform/media/Skeleton.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"
#include "stealth/stealthSwapInjured.h"

namespace drovan {

namespace {

// Turned as `t` is, about the vertical only.
Quaternion headingOf(const Transform& t) {
  // The angle is counted from +z, so a forward of (1, 0, 0) gives 90 degrees. Looking straight up
  // or down leaves no heading, and the result is then no turn at all.
  const Vector3 f = t.forward();
  if (std::abs(f.x) + std::abs(f.z) < 1e-5f) return Quaternion::identity();
  return Quaternion::euler(0, std::atan2(f.x, f.z) * Mathf::Rad2Deg, 0);
}

void collect(Transform& t, std::vector<GameObject*>& out) {
  out.push_back(&t.gameObject());
  for (int i = 0; i < t.childCount(); ++i)
    collect(t.getChild(i), out);
}

// Searches depth first and leaves out `t` itself. The first match wins, so a name used twice below
// the stage finds only one of its objects.
GameObject* findBelow(Transform& t, std::string_view name) {
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& c = t.getChild(i);
    if (c.gameObject().name == name) return &c.gameObject();
    if (GameObject* g = findBelow(c, name)) return g;
  }
  return nullptr;
}

}  // namespace

const char* stealthCutscenes::styleName(stealthStyle style) {
  switch (style) {
    case stealthStyle::FromBack:
      return "FromBack";
    case stealthStyle::FromBackAlt:
      return "FromBackAlt";
    case stealthStyle::FromLeft:
      return "FromLeft";
    case stealthStyle::FromRight:
      return "FromRight";
  }
  return "FromBack";
}

void stealthCutscenes::awake() {
  if (!scc) scc = engine().findObjectOfType<stealthCC>();
  if (!director) director = getComponent<PlayableDirector>();
  if (!cb)
    if (Camera* cam = Camera::main(engine())) cb = cam->gameObject().getComponent<CameraDirector>();
  // Camera changes during the takedown are cuts.
  if (cb) cb->defaultBlendTime = 0.0f;
}

void stealthCutscenes::ClearComponents(GameObject& disOb) {
  std::vector<GameObject*> all;
  collect(disOb.transform(), all);
  for (GameObject* o : all) {
    // The components are gathered first and destroyed afterwards, so the list is not changed while
    // it is being walked. What stays is what places, draws and animates the figure; the behaviours
    // go, so a copied lawman neither patrols nor looks for Keld.
    std::vector<Component*> strip;
    for (const std::unique_ptr<Component>& c : o->components()) {
      Component* p = c.get();
      if (dynamic_cast<Transform*>(p) || dynamic_cast<Animator*>(p) || dynamic_cast<Renderer*>(p) ||
          dynamic_cast<Skeleton*>(p))
        continue;
      strip.push_back(p);
    }
    for (Component* c : strip)
      disOb.engine().destroy(*c);
  }
}

bool stealthCutscenes::ReplaceTrackByName(std::string_view trackName, PlayableDirector& scene,
                                          GameObject& rplacement) {
  return scene.setBinding(trackName, &rplacement);
}

void stealthCutscenes::toInjuredTex(GameObject& figure) {
  // Marks one material of the first renderer found, not every material as the darkness pass in
  // update() does.
  if (Renderer* r = figure.getComponentInChildren<Renderer>())
    if (MaterialPtr m = r->material()) m->setInt("_injSet", 1);
}

void stealthCutscenes::toInjuredTex() {
  // The figure bound to the lawman's track comes first, and his copy stands in when the track has
  // no binding.
  GameObject* law = director ? director->binding(kLawTrack) : nullptr;
  if (!law) law = LawActorPos.get();
  if (law) toInjuredTex(*law);
}

void stealthCutscenes::beginCutscene(GameObject& realKeld, GameObject& realLaw,
                                     stealthStyle style) {
  if (begun_) return;
  begun_ = true;
  // Used twice: as the index into StealthAttacks and, in finish(), as the death pose, so the lying
  // pose goes with the attack.
  savedDP = static_cast<int>(style);
  frozenKeld = realKeld;
  frozenLaw = realLaw;
  sceneFinished = false;
  // From now on the man taken down neither walks nor looks, and Keld takes no orders.
  if (lawmanStealth* l = realLaw.getComponent<lawmanStealth>()) l->holdForTakedown();
  if (stealthMovement* sm = realKeld.getComponent<stealthMovement>()) sm->hidden = true;
  if (scc) scc->inTakedown = true;

  // The stage on the lawman's spot, turned as he is; Keld's copy where the style starts him.
  Transform& stage = transform().childCount() > 0 ? transform().getChild(0) : transform();
  const Quaternion lawHeading = headingOf(realLaw.transform());
  stage.setPosition(realLaw.transform().position());
  stage.setRotation(lawHeading);
  Vector3 keldAt = realKeld.transform().position();
  Quaternion keldTurn = headingOf(realKeld.transform());
  // Looked up only after the stage has been placed, so the mark's world position fits this lawman.
  // For FromLeft the name is "FromLeft keld"; without such a mark Keld's copy starts where he
  // stands.
  if (GameObject* mark = findBelow(stage, std::string(styleName(style)) + " keld")) {
    keldAt = mark->transform().position();
    // The mark gives the place across the ground, while the height stays Keld's own.
    keldAt.y = realKeld.transform().position().y;
    keldTurn = mark->transform().rotation();
  }
  GameObject& keldCopy = engine().instantiate(realKeld, keldAt, keldTurn, &stage);
  ClearComponents(keldCopy);
  keldCopy.name = kKeldCopy;
  GameObject& lawCopy =
      engine().instantiate(realLaw, realLaw.transform().position(), lawHeading, &stage);
  ClearComponents(lawCopy);
  lawCopy.name = kLawCopy;
  if (KeldActorObj) engine().destroy(*KeldActorObj);
  if (LawActorObj) engine().destroy(*LawActorObj);
  KeldActorPos = keldCopy;
  LawActorPos = lawCopy;

  // From here until finish() only the copies are in the picture, and the real figures are out of
  // the way of the camera test below.
  realKeld.setActive(false);
  realLaw.setActive(false);
  keepCamerasClear(stage, keldCopy.layer, lawCopy.layer);

  const TimelineAssetPtr& sequence = StealthAttacks[static_cast<size_t>(savedDP)];
  PlayableDirector* d = director.get();
  if (!d || !sequence) {
    // Nothing to play: the lawman drops at once.
    finish();
    // finish() has already asked for the rig to be destroyed, so nothing more may be set up.
    return;
  }
  d->playableAsset = sequence;
  ReplaceTrackByName(kKeldTrack, *d, keldCopy);
  ReplaceTrackByName(kLawTrack, *d, lawCopy);
  // The other tracks (the cameras' cuts, the blow) drive the stage's objects of their names.
  for (size_t i = 0; i < sequence->tracks.size(); ++i) {
    const std::string& name = sequence->tracks[i].name;
    if (name == kKeldTrack || name == kLawTrack) continue;
    // A track without an object of its name on the stage keeps the binding it has.
    if (GameObject* o = findBelow(stage, name)) d->setBinding(static_cast<int>(i), o);
  }
  d->onSignal = [](std::string_view signal, GameObject* bound) {
    if (signal != "NOWCHANGE" || !bound) return;
    if (stealthSwapInjured* s = bound->getComponent<stealthSwapInjured>()) s->NOWCHANGE();
  };
  d->play();
}

void stealthCutscenes::keepCamerasClear(Transform& stage, int keldLayer, int lawLayer) {
  // What stands between a camera and what it looks at, but the two figures.
  uint32_t mask = ~0u;
  // Layers 3 and 8, for example, leave every bit set but those two. A layer outside 0..31 is
  // passed over, because shifting a 32-bit value that far is undefined.
  for (int layer : {keldLayer, lawLayer})
    if (layer >= 0 && layer < 32) mask &= ~(1u << static_cast<unsigned>(layer));
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  // The stage and the copies were moved in this same call, so physics has to take over their new
  // places before the rays are cast.
  physics.syncTransforms();
  for (VirtualCamera* cam : stage.gameObject().getComponentsInChildren<VirtualCamera>(true)) {
    if (!cam->lookAt) continue;
    const Vector3 look = cam->lookAt->transform().position();
    // Casts from the point looked at towards the camera, so the hit distance is measured from that
    // point, as the fallback below needs. Closer than 0.001 there is no direction to cast in, and
    // the view counts as clear.
    auto blocked = [&](Vector3 at) {
      const Vector3 away = at - look;
      const float reach = away.magnitude();
      if (reach < 1e-3f) return std::optional<RaycastHit>{};
      return physics.raycast(look, away / reach, reach, mask, QueryTriggerInteraction::Ignore);
    };
    const Vector3 at = cam->transform().position();
    const auto hit = blocked(at);
    if (!hit) continue;
    // The same moment seen from the other side, from higher, or both; failing those, from in
    // front of what is in the way.
    const Vector3 local = stage.inverseTransformPoint(at);
    // The lawman's spot is the origin here. A camera at (2, 1.5, -3) tries (-2, 1.5, -3), (2, 2.7,
    // -3), (-2, 2.7, -3) and (1.2, 3.5, -1.8), and takes the first with a clear view.
    const Vector3 others[] = {{-local.x, local.y, local.z},
                              {local.x, local.y + 1.2f, local.z},
                              {-local.x, local.y + 1.2f, local.z},
                              {local.x * 0.6f, local.y + 2.0f, local.z * 0.6f}};
    bool moved = false;
    for (const Vector3& o : others) {
      const Vector3 w = stage.transformPoint(o);
      if (blocked(w)) continue;
      cam->transform().setPosition(w);
      moved = true;
      break;
    }
    if (!moved) {
      const Vector3 dir = (at - look).normalized();
      // An obstacle 3 units from the point looked at puts the camera at 2.75, just in front of it.
      // kNearestShot is the least distance, however close the obstacle is.
      cam->transform().setPosition(look + dir * std::max(kNearestShot, hit->distance - 0.25f));
    }
  }
}

void stealthCutscenes::update() {
  if (!begun_ || sceneFinished) return;
  PlayableDirector* d = director.get();
  const double length = d ? d->duration() : 0.0;
  // Without a director both times are 0, so nothing is left to play and the takedown ends in this
  // frame.
  const double now = d ? d->time() : length;
  TimeLeft = static_cast<float>(std::abs(now - length));
  if (scc && scc->dpad) scc->dpad->hide = 6.0f;
  const float dark = scc ? scc->darkness : 0.0f;
  // The copies have lost the behaviour that shades a lawman, so the scene's darkness is applied to
  // them here.
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>())
    for (const MaterialPtr& m : r->materials())
      if (m) m->setFloat("_dark", dark);
  // Past the end window in any way (a long frame, a stop, a rewind or a loop back to the
  // start): the takedown ends.
  const bool stopped = !d || d->state() == PlayState::Stopped;
  // The 0.0001 margin keeps a rounding difference from passing for a rewind. The comparison needs
  // the previous frame's time, so lastTime_ is renewed after it.
  const bool rewound = now + 1e-4 < lastTime_;
  lastTime_ = now;
  if (TimeLeft <= kEndBefore || stopped || rewound || now >= length - kEndBefore) finish();
}

void stealthCutscenes::finish() {
  if (sceneFinished) return;
  // Set before the rest, so a further call returns at once and the figures are put back only once.
  sceneFinished = true;
  if (cb) cb->defaultBlendTime = kBlendAfter;
  if (GameObject* keld = frozenKeld.get()) {
    if (GameObject* copy = KeldActorPos.get()) {
      // Keld is placed while still inactive, so he reappears where his copy ended. Clearing his
      // velocity afterwards keeps him from sliding on with the speed he had before the takedown.
      keld->transform().setPosition(copy->transform().position());
      keld->transform().setRotation(headingOf(copy->transform()));
    }
    keld->setActive(true);
    if (Rigidbody* body = keld->getComponent<Rigidbody>()) body->setVelocity(Vector3::zero());
    if (stealthMovement* sm = keld->getComponent<stealthMovement>()) sm->hidden = false;
  }
  if (GameObject* law = frozenLaw.get()) {
    if (GameObject* copy = LawActorPos.get()) {
      law->transform().setPosition(copy->transform().position());
      law->transform().setRotation(headingOf(copy->transform()));
    }
    // Where his copy fell, not where the walking ground is nearest.
    if (NavMeshAgent* a = law->getComponent<NavMeshAgent>()) a->setEnabled(false);
    law->setActive(true);
    toInjuredTex(*law);
    if (lawmanStealth* l = law->getComponent<lawmanStealth>()) l->STEALTHED(savedDP);
  }
  // Brings the mission's controls back at the controller's next update().
  if (scc) scc->inTakedown = false;
  if (director) director->stop();
  // The copies hang under the stage, which is the rig or its first child, so they go with it.
  engine().destroy(gameObject());
}

}  // namespace drovan
