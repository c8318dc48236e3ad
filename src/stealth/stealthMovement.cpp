/*
 * Turns input into animator parameters and lets the resulting root motion drive the physics body.
 * fixedUpdate reads movement and steers, update handles the buttons and runs down the timers, and
 * the trigger callbacks start peeks and takedowns from the zone he stands in. Since taps are read
 * per frame but zones are reported per physics step, peekTap_ and takedownTap_ carry a tap from
 * one to the other. The zones refill peekReady, tkdownAlpha and foundCover, and update drains
 * them, so each lapses soon after he leaves.
 */
#include "stealth/stealthMovement.h"

#include <algorithm>
#include <cmath>

#include "frontend/buttonAnim.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/Material.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"
#include "stealth/peekAroundCut.h"
#include "stealth/peekSpot.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthLAF.h"

namespace drovan {

namespace {

void setAlpha(RectTransform* button, float alpha) {
  if (!button) return;
  if (CanvasGroup* g = button->getComponent<CanvasGroup>()) g->alpha = alpha;
}

// A button without a CanvasGroup counts as fully visible; a missing button counts as invisible.
float alphaOf(RectTransform* button) {
  if (!button) return 0.0f;
  const CanvasGroup* g = button->getComponent<CanvasGroup>();
  return g ? g->alpha : 1.0f;
}

}  // namespace

void stealthMovement::awake() {
  if (!anim) anim = getComponent<Animator>();
  if (!rg) rg = getComponent<Rigidbody>();
  if (!scc) scc = engine().findObjectOfType<stealthCC>();
}

bool stealthMovement::movementSuspended() const {
  const stealthCC* cc = scc.get();
  return hidden || (cc && (cc->caught || cc->victory));
}

Vector2 stealthMovement::readInput() const {
  if (movementSuspended()) return {};
  const Input& in = input();
  if (in.isMobile()) {
    const DpadControl* pad = scc ? scc->dpad.get() : nullptr;
    return pad ? Vector2{pad->horizontal, pad->vertical} : Vector2{};
  }
  return {in.getAxis("Horizontal"), in.getAxis("Vertical")};
}

void stealthMovement::fixedUpdate() {
  // Counts physics steps since the last tap. A tap sets it to 0, the next step makes it 1, and the
  // update after that drops the tap; while a frame has no step it stays 0 and the tap survives.
  ++stepsSinceTap_;
  const float dt = time().deltaTime();
  speedVec = readInput();
  Transform& t = transform();

  // Snowy stairs: he keeps to their surface rather than sliding down them.
  // (His own layer is left out: the ray starts inside his body.)
  const Vector3 from = t.position() + Vector3{0, 0.15f, 0};
  // On layer 8 the mask is every bit but bit 8. Layer 0 keeps the full mask.
  const uint32_t others =
      gameObject().layer > 0 ? ~(1u << static_cast<unsigned>(gameObject().layer)) : ~0u;
  if (auto hit = engine().service<PhysicsWorld>().raycast(from, Vector3::down(), 5.0f, others,
                                                          QueryTriggerInteraction::Ignore)) {
    testStairs = *hit;
    if (hit->collider && hit->collider->gameObject().compareTag("GROUND_SNOW")) {
      const Vector3 p = t.position();
      // The tolerance avoids rewriting the position, and logging, on steps where he already stands
      // 0.1 above the surface.
      if (std::abs(p.y - (hit->point.y + 0.1f)) > 1e-4f) {
        t.setPosition({p.x, hit->point.y + 0.1f, p.z});
        log().info("down de stairs");
      }
    }
  }

  Animator* a = anim.get();
  // Set before the animator check, so the slider is blocked during a peek even without an
  // animator.
  if (stealthLAF* s = SLAF.get()) s->CANTDO = aiming;
  if (!a) return;
  const float turnRequest = SLAF ? SLAF->DIR : 0.0f;
  a->setFloat("vec", speedVec.magnitude(), 0.2f, dt);
  a->setFloat("rotDir", movementSuspended() ? 0.0f : turnRequest, 0.2f, dt);
  if (!aiming) {
    a->setFloat("YMov", 0.0f, 0.2f, dt);
    Vector3 f = Vector3::forward();
    if (Camera* cam = Camera::main(engine())) f = cam->transform().forward();
    f = f.normalized();
    // Input y runs along the camera's forward and input x along its right, (f.z, -f.x). A tilted
    // camera only shortens this vector, without changing its direction, and the normalising below
    // removes the difference.
    const Vector3 wanted{speedVec.y * f.x + speedVec.x * f.z, 0.0f,
                         speedVec.y * f.z - speedVec.x * f.x};
    const Vector3 local = t.inverseTransformDirection(wanted).normalized();
    const float sens = scc && scc->gs ? scc->gs->settings.turnSens : 1.0f;
    // The angle between his facing and the wanted direction, in radians: 30 degrees gives 0.52,
    // while 90 degrees gives 1.57 and is cut to 1. Sensitivity is applied after the cut, so it
    // scales the full turn too.
    const float steer = std::clamp(std::atan2(local.x, local.z), -1.0f, 1.0f) * sens;
    a->setFloat("XMov", speedVec.magnitude() > 0.01f ? steer : 0.0f, 0.2f, dt);
    a->setFloat("dashMov", dashing ? speedVec.magnitude() : 0.0f, 0.2f, dt);
  } else if (peekAroundCut* rig = peekID.get()) {
    // While he peeks, sideways input goes to the rig instead of steering him: full input adds 60 a
    // second.
    rig->Ymov += speedVec.x * 60.0f * dt;
  }
  a->setFloat("crouch", crouch ? -1.0f : 0.0f, 0.1f, dt);
  if (a->getCurrentAnimatorStateInfo(0).isTag("peeking")) foundCover = 1.0f;
}

void stealthMovement::onAnimatorMove() {
  Animator* a = anim.get();
  if (!a) return;
  const float dt = time().deltaTime();
  // Displacement becomes velocity, so the body still collides: 0.03 in a 0.02 s step, times the
  // stride 1.2, gives 1.8 a second. A zero dt would divide by zero, and a kinematic body is left
  // alone.
  if (dt > 0.0f && rg && !rg->isKinematic) {
    const Vector3 d = a->deltaPosition();
    rg->setVelocity(Vector3{d.x * kStride, 0.0f, d.z * kStride} / dt);
  }
  // Rotation comes from the animation even when the body is kinematic, so turning depends on
  // "XMov" and "rotDir" rather than on physics.
  transform().setRotation(a->rootRotation());
}

void stealthMovement::onAnimatorIK(int) {
  Animator* a = anim.get();
  if (!a) return;
  if (aiming && peekID && peekID->lookP) {
    a->setLookAtWeight(1.0f, 0.0f, 0.9f, 1.0f, 0.2f);
    a->setLookAtPosition(peekID->lookP->transform().position());
  } else {
    // Outside a peek he looks at a point 1 ahead of him and 0.75 above his origin.
    a->setLookAtWeight(1.0f, 0.2f, 0.7f, 1.0f, 0.2f);
    a->setLookAtPosition(transform().position() + transform().forward() + Vector3{0, 0.75f, 0});
  }
}

void stealthMovement::showToggle(const Ref<RectTransform>& button, bool on) const {
  if (!button) return;
  if (Transform* outline = button->transform().find("outline")) outline->gameObject().setActive(on);
}

void stealthMovement::update() {
  stealthCC* cc = scc.get();
  const float dark = cc ? cc->darkness : 0.0f;
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>())
    for (const MaterialPtr& m : r->materials())
      if (m) m->setFloat("_dark", dark);

  Animator* a = anim.get();
  const bool peekingState = a && a->getCurrentAnimatorStateInfo(0).isTag("peeking");
  if (Camera* cam = Camera::main(engine()))
    if (Animator* ca = cam->gameObject().getComponent<Animator>())
      ca->setBool("st", !(cc && cc->caught) && peekingState);

  // A tap is held for the next physics step (a frame may have none).
  if (stepsSinceTap_ > 0) peekTap_ = takedownTap_ = false;
  const Input& in = input();
  const bool live = cc && !cc->frozen() && !movementSuspended();
  if (cc && live) {
    if (cc->GetTapped(cc->crouchBtn) || in.getKeyDown(Key::C)) {
      crouch = !crouch;
      if (cc->crouchBtn)
        if (buttonAnim* b = cc->crouchBtn->getComponent<buttonAnim>()) b->now();
      cc->playSfx(0);
    }
    if (cc->GetTapped(cc->speedBtn) || in.getKeyDown(Key::LeftShift)) {
      dashing = !dashing;
      if (cc->speedBtn)
        if (buttonAnim* b = cc->speedBtn->getComponent<buttonAnim>()) b->now();
      cc->playSfx(0);
    }
    const bool peekTapped = cc->GetTapped(cc->aimBtn) || in.getKeyDown(Key::E);
    if (peekTapped) {
      peekTap_ = true;
      stepsSinceTap_ = 0;
    }
    if (takeDownInEffect()) {
      takedownTap_ = true;
      stepsSinceTap_ = 0;
    }
    // Leaving a peek.
    if (aiming && peekTapped && a && a->getCurrentAnimatorStateInfo(0).normalizedTime >= 0.4f &&
        peekCool <= 0.0f) {
      peekTap_ = false;
      endPeek(false);
    }
  }

  // Falls by 1 a second, so the button fades from 1 to 0.3 about 0.7 s after he leaves the zone.
  if (tkdownAlpha > 0.3f) tkdownAlpha -= time().deltaTime();
  if (cc) setAlpha(cc->takedownBtn.get(), std::clamp(tkdownAlpha, 0.3f, 1.0f));
  if (peekCool > 0.0f) peekCool -= 0.25f;
  // From 4 this takes 15 frames to reach 0.25. The button's target alpha is capped at 1, so it
  // starts to drop only after the first 12.
  peekReady = peekReady > 0.25f ? peekReady - 0.25f : 0.25f;
  if (foundCover > 0.0f) foundCover -= 0.25f;
  if (cc) {
    showToggle(cc->crouchBtn, crouch);
    showToggle(cc->speedBtn, dashing);
    showToggle(cc->aimBtn, aiming);
  }
  // onAnimatorMove gives a kinematic body no velocity, so he could not walk again unless it were
  // released once he is back in one of these states.
  if (a && rg && rg->isKinematic) {
    const AnimatorStateInfo s = a->getCurrentAnimatorStateInfo(0);
    if (s.isName("IDLE") || s.isName("back up")) rg->isKinematic = false;
  }
  if (cc && cc->aimBtn) {
    RectTransform* b = cc->aimBtn.get();
    const float now = alphaOf(b);
    // Closes a share of the gap each frame, 20% at 0.02 s; the clamp stops a long frame from
    // overshooting.
    setAlpha(
        b, Mathf::lerp(now, std::min(peekReady, 1.0f), Mathf::clamp01(10.0f * time().deltaTime())));
  }
}

bool stealthMovement::takeDownInEffect() const {
  const Input& in = input();
  if (in.getMouseButtonDown(1) || in.getKeyDown(Key::F)) return true;
  if (in.isMobile() && scc && scc->takedownBtn) return scc->GetTapped(scc->takedownBtn);
  return false;
}

void stealthMovement::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Respawn")) {
    if (scc) scc->reachExit();
    return;
  }
  // The step he steps in counts as a step spent inside (cover holds from the first one).
  onTriggerStay(other);
}

// The collider's tag decides what a zone does: "notif" offers a peek, "illusion" is cover while he
// crouches, and "chaser" allows a takedown. The "chaser" object itself is passed on as the lawman,
// so its transform must have his position and facing.
void stealthMovement::onTriggerStay(Collider& other) {
  GameObject& o = other.gameObject();
  stealthCC* cc = scc.get();
  if (o.compareTag("notif")) {
    peekReady = 4.0f;
    if (!aiming && peekTap_ && peekCool <= 0.0f && cc && !cc->ended()) {
      peekTap_ = false;
      startPeek(o);
    }
  } else if (o.compareTag("illusion")) {
    if (crouch) foundCover = 1.0f;
  } else if (o.compareTag("chaser") && !aiming) {
    tkdownAlpha = 1.0f;
    if (takedownTap_ && cc && !cc->ended() && !hidden && !cc->inTakedown) {
      // Using up the tap keeps a second overlapping zone from starting another takedown in the
      // same step.
      takedownTap_ = false;
      startTakedown(o);
    }
  }
  if (anim && anim->getCurrentAnimatorStateInfo(0).isTag("peeking")) foundCover = 1.0f;
}

// On snow, fixedUpdate sets his height from the ray, so gravity is switched off for as long as he
// touches it.
void stealthMovement::onCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("GROUND_SNOW") && rg)
    rg->useGravity = false;
}

void stealthMovement::onCollisionExit(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("GROUND_SNOW") && rg)
    rg->useGravity = true;
}

void stealthMovement::startPeek(GameObject& spot) {
  stealthCC* cc = scc.get();
  if (!cc || cc->peekCutscene.empty()) return;
  peekCool = 5.0f;
  cc->playSfx(0);
  if (cc->aimBtn)
    if (buttonAnim* b = cc->aimBtn->getComponent<buttonAnim>()) b->now();
  Transform& st = spot.transform();
  // The rig is placed on the spot's first child, or on the spot itself when it has none.
  Transform& mark = st.childCount() > 0 ? st.getChild(0) : st;
  GameObject* rigObj = engine().instantiate(cc->peekCutscene, mark.position(), mark.rotation());
  peekAroundCut* rig = rigObj ? rigObj->getComponent<peekAroundCut>() : nullptr;
  if (!rig) {
    if (rigObj) engine().destroy(*rigObj);
    log().warning("stealth: the peek rig template has no peekAroundCut");
    return;
  }
  // Set only once the rig is known to be usable; a bad template returns above and leaves him
  // walking.
  aiming = true;
  rig->ogKeld = gameObject();
  const peekSpot* ps = spot.getComponent<peekSpot>();
  const bool right = ps && ps->whichSide == peekSpot::sidey::right;
  if (anim) anim->setFloat("PeekSide", right ? 1.0f : -1.0f);
  if (right) {
    // A negative x scale mirrors the pivot for the right-hand side.
    if (rig->pivot) rig->pivot->transform().setLocalScale({-0.25f, 0.25f, 0.25f});
    if (rigObj->transform().childCount() > 0)
      rigObj->transform().getChild(0).setLocalPosition({-0.287f, -0.71f, 0.3f});
    rig->Ylimit.y = 200.0f;
  }
  peekID = *rig;
  if (anim) anim->play("PEEK", 0, 0.0f);
}

// With destroyRig the rig goes at once, with no sound, cooldown or animation. Otherwise its camera
// drops to priority 0 and peekID is kept, so a capture after he has backed out can still remove
// the rig.
void stealthMovement::endPeek(bool destroyRig) {
  if (!aiming && !peekID) return;
  stealthCC* cc = scc.get();
  if (rg) rg->isKinematic = false;
  aiming = false;
  if (destroyRig) {
    if (peekID) engine().destroy(peekID->gameObject());
    peekID = nullptr;
    return;
  }
  if (cc) {
    if (cc->aimBtn)
      if (buttonAnim* b = cc->aimBtn->getComponent<buttonAnim>()) b->now();
    cc->playSfx(1);
  }
  peekCool = 5.0f;
  if (anim) anim->crossFadeInFixedTime("back up", 0.06f);
  if (peekID && peekID->cam) peekID->cam->priority = 0;
}

stealthCutscenes::stealthStyle stealthMovement::chooseStyle(const Transform& law, Vector3 keldPos,
                                                            int& points) {
  using Style = stealthCutscenes::stealthStyle;
  // Keld's direction in the lawman's own axes. From 1 behind and 0.5 to the right, z is -0.89:
  // from behind, 500 points. From 1 behind and 0.8 to the right, z is -0.78: FromRight, 250
  // points. A position in front also counts as a side, chosen by the sign of x.
  const Vector3 d = law.inverseTransformPoint(keldPos).normalized();
  if (d.z <= kBehindForward) {
    points = kBehindPoints;
    const Style s = pingBack ? Style::FromBackAlt : Style::FromBack;
    pingBack = !pingBack;
    return s;
  }
  points = kSidePoints;
  return d.x < 0.0f ? Style::FromLeft : Style::FromRight;
}

void stealthMovement::startTakedown(GameObject& lawman) {
  stealthCC* cc = scc.get();
  if (!cc) return;
  cc->playSfx(0);
  Transform& t = transform();
  GameObject* cut = cc->stealthCutscene.empty()
                        ? nullptr
                        : engine().instantiate(cc->stealthCutscene, t.position(), t.rotation());
  // Without a usable template a bare object takes its place, and the component is added below if
  // it is lacking, so beginCutscene is still called.
  if (!cut) {
    cut = &engine().createObject("takedown");
    cut->transform().setPosition(t.position());
    cut->transform().setRotation(t.rotation());
  }
  stealthCutscenes* sc = cut->getComponent<stealthCutscenes>();
  if (!sc) sc = &cut->addComponent<stealthCutscenes>();
  int points = 0;
  const stealthCutscenes::stealthStyle style =
      chooseStyle(lawman.transform(), t.position(), points);
  cc->stealthStats += points;
  sc->beginCutscene(gameObject(), lawman, style);
}

void stealthMovement::QuickLookAt(Vector3 pos) {
  Vector3 d = pos - transform().position();
  // Dropping the height keeps him upright when the target is above or below him.
  d.y = 0.0f;
  if (d.magnitude() < 1e-4f) return;
  transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

}  // namespace drovan
