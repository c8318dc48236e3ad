/*
 * Rides the horse over the overworld: player input becomes animator parameters, the animator's
 * root motion becomes rigidbody velocity, and a ray towards the ground settles height and falling.
 * Each frame update() takes one steering path, which sets the speed and Turn parameters directly
 * or through speedRule and turnRule. The physics step snaps the horse to the nav mesh, applies
 * grav and reports a blocked ride back to speedRule through heldByEdge_. Collision callbacks fill
 * walls_, which onAnimatorMove uses up, and passing_, which stepPassing works off. Touching
 * people, towns and triggers can also start a departure, a coroutine that ends by loading another
 * scene.
 */
#include "overworld/overworldControl.h"

#include <cmath>

#include "flow/SceneMap.h"
#include "frontend/fauxShadow.h"
#include "input/DpadControl.h"
#include "input/TouchRules.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldNPC.h"
#include "overworld/owCollectible.h"
#include "overworld/owMusicTrans.h"
#include "overworld/owWeather.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/AudioSource.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/Material.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Radius of the wide search. Beyond it there is no result, and the callers then leave the horse or
// arrow where it is.
constexpr float kWalkable = 100.0f;

// The nearest walkable point within 100 of `p`. Most calls find one close by; the wide search
// only runs when the near one finds nothing, and the nearest point is the same either way.
std::optional<Vector3> walkableNear(Engine& e, Vector3 p) {
  NavMeshService& nav = e.service<NavMeshService>();
  if (auto hit = nav.samplePosition(p, 3.0f)) return hit->position;
  if (auto hit = nav.samplePosition(p, kWalkable)) return hit->position;
  return std::nullopt;
}

}  // namespace

void overworldControl::awake() {
  // Looked up only when unset, so a component assigned beforehand is kept.
  if (!rg) rg = getComponent<Rigidbody>();
  if (!anim) anim = getComponent<Animator>();
  if (!shadow) shadow = getComponent<fauxShadow>();
}

void overworldControl::start() {
  ow_ = engine().findObjectOfType<overworld>();
  const Vector3 p = transform().position();
  // The camera is tied to these two helper objects and not to the horse. stepGround eases them
  // after it, so snaps and small lifts of the horse do not jerk the view.
  GameObject& follow = engine().createObject("follow");
  follow.transform().setPosition(p + rt.followOffset);
  GameObject& look = engine().createObject("look");
  look.transform().setPosition(p + rt.lookOffset);
  t_follow = follow;
  t_look = look;
  if (overworld* o = ow_.get())
    if (VirtualCamera* v = o->vcam.get()) {
      v->follow = follow;
      v->lookAt = look;
    }
  c = Color::gray();
}

// Looks at layer 0. Without a controller the answer is false, so stepGround treats the horse as
// not jumping and land() does nothing.
bool overworldControl::animTag(std::string_view tagName) const {
  const Animator* a = anim.get();
  if (!a || !a->hasController()) return false;
  // A state being faded into counts already: a jump begun must not be snapped back to the
  // ground while its cross-fade runs.
  return a->getCurrentAnimatorStateInfo(0).isTag(tagName) ||
         (a->isInTransition(0) && a->getNextAnimatorStateInfo(0).isTag(tagName));
}

// Unlike animTag, this ignores a state that is still being faded into.
bool overworldControl::animName(std::string_view name) const {
  const Animator* a = anim.get();
  return a && a->hasController() && a->getCurrentAnimatorStateInfo(0).isName(name);
}

bool overworldControl::whenToGallopSound() const {
  overworld* o = ow_.get();
  if (!o) return engine().time().timeScale >= 1.0f;
  return !o->TimesToPause() && engine().time().timeScale >= 1.0f && !o->leavingOverworld;
}

void overworldControl::takeBreedSpeed(float generalSpeed) {
  rt.speedMultiplier = generalSpeed * 1.4f;
}

// Turns at once and stays level. A point straight above or below gives no heading, so the rotation
// is left alone.
void overworldControl::QuickLookAt(Vector3 pos) {
  Vector3 d = pos - transform().position();
  d.y = 0.0f;
  if (d.sqrMagnitude() < 1e-8f) return;
  transform().setRotation(Quaternion::lookRotation(d.normalized()));
}

// --- frame ---

void overworldControl::update() {
  Time& t = time();
  const float dt = t.deltaTime();
  // Set by finalMission. It is applied before the hoof sound below reads the time scale.
  if (keepTS) t.timeScale = 1.0f;

  if (AudioSource* h = hooves.get()) {
    // The loop runs on at full time scale even when the horse stands; the volume is what silences
    // it. The gallop parameter is capped, so 0.9 plays at 0.6.
    if (t.timeScale < 1.0f) {
      if (h->isPlaying()) h->stop();
    } else if (!h->isPlaying()) {
      h->play();
    }
    const float g = anim ? anim->getFloat(owanim::gallop) : 0.0f;
    h->volume = whenToGallopSound() ? Mathf::clamp(g, 0.0f, 0.6f) : 0.0f;
  }

  jumpCooldown -= dt;

  GlobalSave* gs = GlobalSave::GSinstance(engine());
  const joystickStyle mode = gs ? gs->settings.joystickMode : joystickStyle::DpadLarge;
  // One path runs per frame. Off mobile the joystick setting is not consulted, and on mobile a
  // missing save means the D-pad.
  if (!input().isMobile())
    steerMouse(dt);
  else if (mode != joystickStyle::ScreenBased)
    steerDpad(dt);
  else if (input().touchCount() > 0)
    steerTouch(dt);
  else
    steerNone(dt);

  // The third person run over raises notoriety. Several can be added between two frames; the reset
  // drops any surplus and happens even without an overworld.
  if (peopleRunOver > 2) {
    if (overworld* o = ow_.get()) {
      o->gainNotoriety(1);
      o->createdWantedSignRandom(1, false);
    }
    peopleRunOver = 0;
  }

  if (Animator* a = anim.get())
    if (a->hasController())
      a->setFloat(owanim::nTime, a->getCurrentAnimatorStateInfo(0).normalizedTime);

  if (LineRenderer* line = lineToArrow.get()) {
    // Point 0 follows the horse here, while arrowActive sets the last point, so both need the two
    // entries to exist.
    if (line->positions.size() < 2) line->positions.resize(2);
    line->positions[0] = transform().position() + Vector3::up() * 0.3f;
    line->startColor = c;
    line->endColor = c;
    if (MaterialPtr m = line->material()) m->setColor("_TintColor", c);
    // Taken after the line has been coloured, so the line follows the arrow's alpha one frame late
    // and at half strength: 1.0 becomes 0.5.
    if (SpriteRenderer* s = arrowSprite.get()) c.a = s->color.a * 0.5f;
  }
}

// Eases speed towards 0 for a stop, 1 for a ride or 2 for a dash, with a longer damping time for
// stopping (0.4) than for setting off (0.1). The 1.2 threshold in collideWith lies between ride
// and dash, so a steady ride passes people and a full dash hits them.
void overworldControl::speedRule(bool active, float dt, bool gallop) {
  Animator* a = anim.get();
  if (!a) return;
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  const bool dash = gallop || (gs && gs->dashing);
  // Held by the edge: stopped until the player lets go or the horse has turned away.
  if (heldByEdge_) {
    Vector3 f = transform().forward();
    f.y = 0.0f;
    // The dot product of two unit headings is the cosine of the angle between them, and cos 20° is
    // about 0.94. Turned 10° away gives 0.98 and the horse stays held; 30° gives 0.87 and frees
    // it.
    const float turnedAway = std::cos(20.0f * Mathf::Deg2Rad);
    if (!active || f.sqrMagnitude() < 1e-8f ||
        Vector3::dot(f.normalized(), heldHeading_) < turnedAway)
      heldByEdge_ = false;
  }
  if (active && !heldByEdge_)
    a->setFloat(owanim::speed, dash ? 2.0f : 1.0f, 0.1f, dt);
  else
    a->setFloat(owanim::speed, 0.0f, 0.4f, dt);
}

// The angle is measured in the horse's own space: 0 is straight ahead and positive is to the
// right. It is doubled and clamped, so 0.25 rad gives half a turn and anything from 0.5 rad (about
// 29°) gives a full one. Without a target the horse aims at itself, the angle is 0 and Turn eases
// back to straight.
void overworldControl::turnRule(Vector3 target, bool hasTarget, float dt) {
  if (!hasTarget) target = transform().position();
  const Vector3 local = transform().inverseTransformDirection(target - transform().position());
  const float angle = (std::fabs(local.x) < 1e-6f && std::fabs(local.z) < 1e-6f)
                          ? 0.0f
                          : std::atan2(local.x, local.z);
  turn = Mathf::clamp(2.0f * angle, -1.0f, 1.0f);
  if (Animator* a = anim.get()) a->setFloat(owanim::Turn, turn, 0.2f, dt);
}

void overworldControl::steerNone(float dt) {
  steering = false;
  if (Animator* a = anim.get()) {
    a->setFloat(owanim::speed, 0.0f, 0.2f, dt);
    a->setFloat(owanim::Turn, 0.0f, 0.2f, dt);
  }
  arrowHidden(dt);
}

// A tap counts only once pausecooldown has run out and while the button is visible.
bool overworldControl::dashTapped() const {
  overworld* o = ow_.get();
  if (!o || o->pausecooldown > 0.0f) return false;
  RectTransform* btn = o->HUD.dashBtn.get();
  return btn && btn->gameObject().activeInHierarchy() && GetTapped(input(), *btn);
}

// The flag lives in the save, where speedRule reads it, so dashing is switched and need not be
// held.
void overworldControl::toggleDash() {
  if (GlobalSave* gs = GlobalSave::GSinstance(engine())) gs->dashing = !gs->dashing;
  if (overworld* o = ow_.get()) o->flashSpeedIcon();
}

// Keeps a pointer on the visible minimap from steering the horse or picking a character beneath
// it. A hidden minimap blocks nothing.
bool overworldControl::onMinimap(Vector2 screenPoint) const {
  overworld* o = ow_.get();
  RectTransform* mask = o ? o->HUD.minimapMask.get() : nullptr;
  return mask && mask->gameObject().activeInHierarchy() && containsScreenPoint(*mask, screenPoint);
}

void overworldControl::steerDpad(float dt) {
  // There is no pointed-at spot in this mode, so the arrow is cleared outright, before the pause
  // check can return.
  if (SpriteRenderer* s = arrowSprite.get()) s->color.a = 0.0f;
  overworld* o = ow_.get();
  if (o && (o->TimesToPause() || o->cutsceneRunning)) {
    steering = false;
    if (anim) anim->setFloat(owanim::speed, 0.0f, 0.4f, dt);
    return;
  }
  arrowHidden(dt);
  if (dashTapped()) toggleDash();
  if (o && o->focusedNPC) {
    RectTransform* chat = o->UIA.chatBtn.get();
    // The chat button takes a tap only at practically full scale.
    if (chat && chat->localScale().x >= 0.99f && GetTapped(input(), *chat))
      o->clickedNPC(*o->focusedNPC);
  }
  // A missing pad reads as no push, which brings the horse to a damped stop through the usual
  // path.
  DpadControl* pad = o ? o->dpad.get() : nullptr;
  steerByDirection(pad ? pad->horizontal : 0.0f, pad ? pad->vertical : 0.0f, false, dt);
}

// Returns true when the frame has been dealt with, and the caller must then stop. Speed eases to
// 0, while Turn keeps its last value.
bool overworldControl::pausedSteering(float dt) {
  overworld* o = ow_.get();
  if (!(o && (o->TimesToPause() || o->cutsceneRunning))) return false;
  if (SpriteRenderer* s = arrowSprite.get()) s->color.a = 0.0f;
  steering = false;
  if (anim) anim->setFloat(owanim::speed, 0.0f, 0.4f, dt);
  return true;
}

// While held, the pointer steers towards the ground under it; a press picks a character. The mouse
// has both on its first frame, but a touch that has just begun is not yet held, so it picks first
// and steers from its next phase.
void overworldControl::steerByPointer(Vector2 point, bool held, bool pressed, float dt) {
  overworld* o = ow_.get();
  bool hasTarget = false;
  // Means nothing unless hasTarget is set; turnRule replaces it otherwise.
  Vector3 target;
  Camera* cam = Camera::main(engine());
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const bool onMap = onMinimap(point);
  if (held && !onMap && cam) {
    const Ray ray = cam->screenPointToRay(point);
    if (auto hit = physics.raycast(ray.origin, ray.direction, Mathf::Infinity, groundLayer,
                                   QueryTriggerInteraction::Ignore)) {
      target = hit->point;
      hasTarget = true;
    }
  }
  if (hasTarget)
    arrowActive(target, dt);
  else
    arrowHidden(dt);
  if (!onMap && cam && pressed && o) {
    const Ray ray = cam->screenPointToRay(point);
    if (auto hit = physics.raycast(ray.origin, ray.direction, Mathf::Infinity, interactLayer))
      if (Collider* col = hit->collider.get())
        if (col->gameObject().compareTag(owtags::overworldNPC))
          if (overworldNPC* npc = col->gameObject().getComponentInParent<overworldNPC>())
            o->clickedNPC(*npc);
  }
  steering = hasTarget;
  speedRule(hasTarget, dt);
  turnRule(target, hasTarget, dt);
}

// Must be called with at least one touch present, as update() ensures. Only the first touch
// steers.
void overworldControl::steerTouch(float dt) {
  if (pausedSteering(dt)) return;
  if (dashTapped()) toggleDash();
  const Touch& first = input().getTouch(0);
  const bool held = first.phase == TouchPhase::Moved || first.phase == TouchPhase::Stationary;
  steerByPointer(first.position, held, first.phase == TouchPhase::Began, dt);
}

void overworldControl::steerMouse(float dt) {
  if (pausedSteering(dt)) return;
  overworld* o = ow_.get();
  if (!(o && o->pauseShown()) && (dashTapped() || input().getMouseButtonDown(1))) toggleDash();
  // The arrow keys and WASD ride as the D-pad does, relative to the camera, while the left
  // button is up; Shift held gallops.
  const Input& in = input();
  const Vector2 keys{in.getAxis("Horizontal"), in.getAxis("Vertical")};
  // The threshold matches the one in steerByDirection, so keys that get this far always count as
  // riding.
  if (!in.getMouseButton(0) && keys.magnitude() > 0.1f) {
    arrowHidden(dt);
    steerByDirection(keys.x, keys.y, in.getKey(Key::LeftShift) || in.getKey(Key::RightShift), dt);
    return;
  }
  steerByPointer(in.mousePosition(), in.getMouseButton(0), in.getMouseButtonDown(0), dt);
}

// Works relative to the camera, flattened to the ground. A camera looking straight down has no
// level forward, so the world's forward stands in.
void overworldControl::steerByDirection(float h, float v, bool gallop, float dt) {
  speedVec = {h, v, 0.0f};
  Camera* cam = Camera::main(engine());
  Vector3 f = cam ? cam->transform().forward() : Vector3::forward();
  f.y = 0.0f;
  f = f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::forward();
  // {f.z, 0, -f.x} is f turned a quarter to the right. With f = (0, 0, 1), a push of h = 1, v = 0
  // gives (1, 0, 0). The length does not matter, since turnRule uses only the angle and speedRule
  // only whether the push is active.
  const Vector3 desired = f * v + Vector3{f.z, 0.0f, -f.x} * h;
  const bool active = Vector2{h, v}.magnitude() > 0.1f;
  steering = active;
  speedRule(active, dt, gallop);
  turnRule(transform().position() + desired, true, dt);
}

void overworldControl::arrowActive(Vector3 p, float dt) {
  SpriteRenderer* s = arrowSprite.get();
  if (!s) return;
  // Counted in calls and not in seconds: arrowHidden sets 3.5, which takes 14 calls at 0.25 to use
  // up. A short press therefore ends before the arrow starts to brighten.
  if (arrowDelay > 0.0f) {
    arrowDelay -= 0.25f;
  } else {
    arrowDelay = 0.0f;
    s->color = Color::lerp(s->color, Color::white(), dt * 20.0f);
  }
  s->sprite = groundCheckSprites[0];
  NavMeshService& nav = engine().service<NavMeshService>();
  // Follows the mesh from the horse towards the point. If an edge lies between, the second sprite
  // is shown and the arrow stops at that edge. p is a copy, so steering still heads for the chosen
  // point.
  const NavMeshRayResult edge = nav.raycast(transform().position(), p);
  if (edge.hit) {
    s->sprite = groundCheckSprites[1];
    p = edge.position;
  }
  Transform& a = s->transform();
  // Glides towards a spot 0.8 above the mesh; a frame of 0.05 s or longer gets there in one step.
  if (auto near = walkableNear(engine(), p))
    a.setPosition(Vector3::lerp(a.position(), *near + Vector3::up() * 0.8f,
                                Mathf::clamp(dt * 20.0f, 0.0f, 1.0f)));
  if (LineRenderer* line = lineToArrow.get()) {
    if (line->positions.size() < 2) line->positions.resize(2);
    line->positions.back() = a.position();
  }
  Vector3 toHorse = transform().position() - a.position();
  if (toHorse.sqrMagnitude() > 1e-6f) {
    a.setRotation(Quaternion::lookRotation(toHorse.normalized()));
    a.rotate({-90.0f, 90.0f, 0.0f});
  }
}

// Sets the delay again on each call, so the next arrow has to wait its full count before it
// brightens.
void overworldControl::arrowHidden(float dt) {
  arrowDelay = 3.5f;
  if (SpriteRenderer* s = arrowSprite.get())
    s->color = Color::lerp(s->color, Color::clear(), dt * 10.0f);
}

// --- physics step ---

void overworldControl::fixedUpdate() {
  stepGround(time().deltaTime());
  stepPassing();
}

// The order matters: the snap comes first, so that the ground ray starts from the corrected
// position, and the vertical move comes after both.
void overworldControl::stepGround(float dt) {
  stampedeCooldown -= dt;
  // The water triggers set hideShadow, and this copies it once per step.
  if (fauxShadow* sh = shadow.get()) inWater = sh->hideShadow;
  Transform& me = transform();
  // The helpers close part of the gap each step: with dt = 0.02 it is a fifth.
  if (GameObject* look = t_look.get())
    look->transform().setPosition(
        Vector3::lerp(look->transform().position(), me.position() + rt.lookOffset, dt * 10.0f));
  if (GameObject* follow = t_follow.get())
    follow->transform().setPosition(
        Vector3::lerp(follow->transform().position(), me.position() + rt.followOffset, dt * 10.0f));

  Animator* a = anim.get();
  const float speed = a ? a->getFloat(owanim::speed) : 0.0f;
  const bool jumping = animTag(owanim::tagJump);
  // A jump must not be pulled back down to the mesh, and a nearly standing horse is left where it
  // is.
  if (!jumping && speed >= 0.1f) {
    const Vector3 before = me.position();
    if (auto p = walkableNear(engine(), before)) {
      me.setPosition(*p);
      noteEdge(before, *p);
    }
  } else {
    // A stop or jump breaks the run of blocked steps and makes the last ground point stale, so
    // noteEdge has to begin afresh.
    heldSteps_ = 0;
    groundKnown_ = false;
  }

  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  // Starting 0.4 up and reaching 0.7 down, the ray finds ground up to 0.3 below the horse's
  // position.
  const Vector3 origin = me.position() + Vector3::up() * 0.4f;
  bool grounded = false;
  if (auto hit = physics.raycast(origin, Vector3::down(), 0.7f, groundLayer,
                                 QueryTriggerInteraction::Ignore)) {
    grounded = true;
    const Vector3 up = Vector3::up();
    // The double cross product leaves the level part of the normal, reversed, which points uphill.
    // On a 30° climb facing +z the normal is (0, 0.87, -0.5) and the result 0.5; riding down gives
    // a negative value.
    slope = Vector3::dot(Vector3::cross(up, Vector3::cross(up, hit->normal)), me.forward());
    if (std::fabs(slope) <= 0.04f) slope = 0.0f;
    // onAnimatorMove sets a level velocity, so a climb gets a small lift each step. The threshold
    // of 0.05 is a slope of about 3°.
    if (slope >= 0.05f && speed >= 0.1f) me.translate({0.0f, 0.06f, 0.0f}, Space::World);
  } else {
    slope = 0.0f;
  }
  if (a) a->setBool(owanim::ground, grounded);

  // Above a collider tagged GameController the horse goes back to the mesh even when standing,
  // which the snap above leaves out. A jump may cross it.
  if (auto hit = physics.raycast(origin, Vector3::down(), Mathf::Infinity, LayerMask::kAllLayers,
                                 QueryTriggerInteraction::Ignore))
    if (Collider* col = hit->collider.get())
      if (col->gameObject().compareTag(owtags::GameController) && !jumping)
        if (auto p = walkableNear(engine(), me.position())) me.setPosition(*p);

  me.translate({0.0f, grav * dt, 0.0f}, Space::World);
  // On the ground only a downward speed is cleared. The 25 that a jump sets must survive the first
  // steps, while the ray still finds ground below. The loss in the air is a fixed amount per step
  // and is not scaled by dt.
  if (!grounded)
    grav -= gravityModifier / 10.0f;
  else if (grav < 0.0f)
    grav = 0.0f;

  // A horse that has fallen through the world is put back at height 15 over the same spot, with
  // its fall speed cleared.
  if (me.position().y <= -30.0f) {
    Vector3 p = me.position();
    p.y = 15.0f;
    me.setPosition(p);
    grav = 0.0f;
  }

  // Falling never gets faster than gravityModifier.
  grav = Mathf::clamp(grav, -gravityModifier, 50.0f);
  if (a) a->setFloat(owanim::vel, grav, 0.2f, dt);
}

// Compares the step ridden since the last snap with what the snap left of it, ignoring height. If
// 0.10 was ridden and 0.01 is left, that is under a fifth and counts as blocked; if 0.05 is left,
// the horse is sliding along the edge and the count restarts. Three blocked steps in a row stop
// the horse.
void overworldControl::noteEdge(Vector3 before, Vector3 after) {
  auto flat = [](Vector3 v) {
    v.y = 0.0f;
    return v;
  };
  const Vector3 from = lastGround_;
  const bool known = groundKnown_;
  lastGround_ = after;
  groundKnown_ = true;
  if (!known) return;
  const float tried = flat(before - from).magnitude();
  if (tried < 1e-3f) return;  // nothing ridden since (a stop, or a body in the way)
  // The snap took back most of the step: the edge is in the way, not beside it.
  const bool heldBack = flat(after - from).magnitude() < 0.2f * tried;
  heldSteps_ = heldBack ? heldSteps_ + 1 : 0;
  // While the horse is held, its heading is not recorded again, so speedRule measures the turn
  // away from the direction in which it was stopped.
  if (heldSteps_ < 3 || heldByEdge_) return;
  Vector3 heading = flat(transform().forward());
  if (heading.sqrMagnitude() < 1e-8f) return;
  heldByEdge_ = true;
  heldHeading_ = heading.normalized();
}

void overworldControl::onAnimatorMove() {
  Animator* a = anim.get();
  if (!a) return;
  const float dt = time().deltaTime();
  // With dt at 0 there is no speed to work out, and the division must not run.
  if (dt > 0.0f)
    if (Rigidbody* body = rg.get()) {
      // Turns the animated step into a speed: 0.1 units at a multiplier of 1.4 over 0.02 s is 7
      // units per second. The vertical part is dropped because stepGround handles height.
      Vector3 v = a->deltaPosition() * rt.speedMultiplier / dt;
      v.y = 0.0f;
      // Against a wall, a fence or a tree the horse slides along it instead of pressing on.
      for (const Vector3& n : walls_) {
        // Normals point away from the wall, so a negative value means riding into it. With v = (3,
        // 0, 4) and n = (0, 0, -1), into is -4 and v becomes (3, 0, 0).
        const float into = Vector3::dot(v, n);
        if (into < 0.0f) v = v - n * into;
      }
      body->setVelocity(v);
    }
  // Touching walls are reported again by the collision callbacks; an old entry would go on
  // blocking after the horse has left.
  walls_.clear();
  // turnRule only sets Turn; the heading it leads to arrives here, through the animation's root
  // rotation.
  transform().setRotation(a->rootRotation());
}

// --- what the horse touches ---

void overworldControl::onTriggerStay(Collider& other) {
  GameObject& go = other.gameObject();
  overworld* o = ow_.get();
  if (go.compareTag(owtags::owJump)) {
    if (jumpCooldown > 0.0f) return;
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    // Ground within 2 units ahead, just above the feet, rules the jump out.
    const Vector3 from = transform().position() + Vector3::up() * 0.1f;
    if (physics.raycast(from, transform().forward(), 2.0f, groundLayer,
                        QueryTriggerInteraction::Ignore))
      return;
    if (Animator* a = anim.get()) {
      a->crossFadeInFixedTime(owanim::JUMP, 0.15f);
      a->setFloat(owanim::vel, 30.0f);
    }
    grav = 25.0f;
    // The trigger goes on reporting while the horse is inside, and without the cooldown the jump
    // would start over each time.
    jumpCooldown = 1.5f;
  } else if (go.compareTag(owtags::snowTrigger)) {
    if (!o || o->leavingOverworld) return;
    // All of this runs again on each report while the horse is in the snow, so the timeout keeps
    // being renewed and the calls have to bear repeating.
    o->snowTimeout = 3.0f;
    if (owWeather* w = o->weather.get()) w->enterSnowArea();
    if (owMusicTrans* music = o->OMT.get()) music->snowEntered();
  } else if (go.compareTag(owtags::owCityTrigger)) {
    if (!o || o->cutsceneRunning) return;
    CityWaypoints* town = o->cityOfTrigger(other);
    if (!town) return;
    if (owMusicTrans* music = o->OMT.get())
      music->townEntered(cityName(town->cityID), o->pursuitCount > 0.0f);
    o->setLocationName(town->cityName);
    // chaseDeparture later picks its scene from this value.
    if (GlobalSave* gs = GlobalSave::GSinstance(engine()))
      gs->loc = std::string(cityName(town->cityID));
    // The town's title is shown only when the town differs from the last one shown. Riding out and
    // back into the same town does not repeat it.
    if (lastCity != town->cityName) {
      o->showCity(town->cityName, town->city_subtext);
      lastCity = town->cityName;
    }
  } else if (go.compareTag(owtags::GROUND_DIRT) || go.compareTag(owtags::GROUND_SNOW)) {
    land();
  }
}

void overworldControl::onTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  overworld* o = ow_.get();
  if (go.compareTag(owtags::GROUND_WATER)) {
    if (fauxShadow* sh = shadow.get()) sh->hideShadow = true;
  } else if (go.compareTag(owtags::enemyTrigger)) {
    // finalMission sets leavingOverworld, which keeps a later trigger from starting it again.
    if (o && !o->leavingOverworld) startSequence(finalMission());
  } else if (go.compareTag(owtags::oil)) {
    owCollectible* pickup = go.getComponentInParent<owCollectible>();
    if (pickup && pickup->available()) {
      pickup->collect(gameObject());
      if (o) {
        o->SoundFromSM(13);
        o->oil.oilPiece += 1;
      }
    }
  }
}

void overworldControl::onTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  if (go.compareTag(owtags::GROUND_WATER)) {
    if (fauxShadow* sh = shadow.get()) sh->hideShadow = false;
  } else if (go.compareTag(owtags::owCityTrigger)) {
    overworld* o = ow_.get();
    CityWaypoints* town = o ? o->cityOfTrigger(other) : nullptr;
    if (!town) return;
    o->setLocationName("Outskirts");
    if (GlobalSave* gs = GlobalSave::GSinstance(engine()))
      gs->loc = std::string(cityName(town->cityID)) + "Outskirts";
  }
}

void overworldControl::land() {
  // Above 4 the horse is still rising from a jump that began at 25, so touching the ground at
  // take-off does not end it. Only animator parameters change here; stepGround looks after grav.
  if (!animTag(owanim::tagJump) || grav > 4.0f) return;
  if (Animator* a = anim.get()) {
    a->setBool(owanim::ground, true);
    a->setFloat(owanim::vel, -10.0f);
  }
}

void overworldControl::onCollisionEnter(const Collision& collision) {
  noteWall(collision);
  if (GameObject* other = collision.gameObject.get())
    collideWith(*other, true, collision.collider.get());
}

void overworldControl::onCollisionStay(const Collision& collision) {
  // Needed on each stay as well, because onAnimatorMove empties the list every time.
  noteWall(collision);
  if (GameObject* other = collision.gameObject.get())
    collideWith(*other, false, collision.collider.get());
}

void overworldControl::noteWall(const Collision& collision) {
  const GameObject* other = collision.gameObject.get();
  if (!other || other->compareTag(owtags::GROUND_DIRT) || other->compareTag(owtags::GROUND_SNOW) ||
      other->getComponentInParent<overworldNPC>())
    return;
  for (const ContactPoint& c : collision.contacts) {
    // Without its vertical part a unit normal has the length of the sine of the slope: a 30° ramp
    // gives 0.5 and is ground, while a face steeper than about 44° passes 0.7 and is a wall.
    Vector3 n = c.normal;
    n.y = 0.0f;
    // Steep faces only: what the horse stands or climbs on is ground.
    if (n.magnitude() < 0.7f || walls_.size() >= 16) continue;
    walls_.push_back(n.normalized());
  }
}

// --- characters passing through ---

void overworldControl::passThrough(Collider* theirs) {
  // Switches off contact between the horse's solid colliders and this one, and lists it once so
  // that stepPassing can switch contact on again.
  if (!theirs || theirs->isTrigger) return;
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  for (Collider* mine : gameObject().getComponents<Collider>()) {
    if (mine->isTrigger || physics.isCollisionIgnored(*mine, *theirs)) continue;
    physics.ignoreCollision(*mine, *theirs, true);
  }
  for (const Ref<Collider>& g : passing_)
    if (g.get() == theirs) return;
  passing_.emplace_back(theirs);
}

void overworldControl::stepPassing() {
  if (passing_.empty()) return;
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const std::vector<Collider*> mine = gameObject().getComponents<Collider>();
  auto overlapping = [&mine](const Collider& theirs) {
    // The box is widened by 0.4 on each side, so contact returns only with some clearance and does
    // not push the two apart.
    Bounds b = theirs.bounds();
    b.extents = b.extents + Vector3::one() * 0.4f;
    for (const Collider* m : mine)
      if (!m->isTrigger && m->bounds().intersects(b)) return true;
    return false;
  };
  std::vector<Ref<Collider>> still;
  for (const Ref<Collider>& g : passing_) {
    Collider* theirs = g.get();
    // A collider that no longer exists simply drops off the list.
    if (!theirs) continue;
    overworldNPC* npc = theirs->gameObject().getComponentInParent<overworldNPC>();
    // Someone run over stays passable while down, even when the horse has moved away.
    const bool down = npc && npc->inState(owanim::RUN_OVER);
    if (overlapping(*theirs) || down) {
      // The call below hands over no collider: the pair is already ignored and listed, so
      // passThrough returns at once.
      still.push_back(g);
      // Still alongside: a lawman who takes up the pursuit meanwhile catches Keld.
      if (overlapping(*theirs)) collideWith(theirs->gameObject(), false, nullptr);
      continue;
    }
    for (Collider* m : mine)
      if (!m->isTrigger) physics.ignoreCollision(*m, *theirs, false);
  }
  passing_ = std::move(still);
}

void overworldControl::collideWith(GameObject& other, bool entering, Collider* theirs) {
  // entering is true only for a first contact. Later reports, including those from stepPassing,
  // can catch the horse or let someone through, but never run anyone over.
  if (other.compareTag(owtags::GROUND_DIRT) || other.compareTag(owtags::GROUND_SNOW)) {
    land();
    return;
  }
  overworldNPC* npc = other.getComponentInParent<overworldNPC>();
  overworld* o = ow_.get();
  if (!npc || !o) return;
  const bool lawman = npc->NPCstyle == overworldNPC::npcStyle::law;
  const bool citizen = npc->NPCstyle == overworldNPC::npcStyle::citizen;
  const bool pursuit = o->pursuitCount >= 0.5f;
  // Townsfolk and lawmen whose touch means nothing pass by (or under the hooves) instead of
  // shoving Keld along or stopping the horse dead.
  const bool walker = lawman || citizen;
  // Pursuit may begin while the two are already touching, when no new first contact would follow.
  if (!entering) {
    // Touching a pursuing lawman catches the horse at any pace, walking included.
    if (lawman && !npc->inState(owanim::ROB) && !o->leavingOverworld && pursuit) {
      o->SoundFromVocal(12);
      if (GlobalSave* gs = GlobalSave::GSinstance(engine())) gs->bossStage = false;
      goToChase();
    } else if (walker && !(lawman && npc->inState(owanim::ROB))) {
      passThrough(theirs);
    }
    return;
  }
  if (o->midBribe || o->TimesToPause()) return;
  if (lawman) {
    if (o->leavingOverworld) return;
    if (npc->inState(owanim::ROB)) {
      passThrough(theirs);
      return;
    }
    if (pursuit) {
      o->SoundFromVocal(12);
      if (GlobalSave* gs = GlobalSave::GSinstance(engine())) gs->bossStage = false;
      goToChase();
      return;
    }
    // Only a lawman who is neither pursuing nor in ROB gets this far. At a slow pace he is let
    // through; at 1.2 or more he is knocked into ROB, takes up the pursuit and the horse is
    // stunned. He stays solid then, until a new first contact finds him in ROB.
    if (!anim || anim->getFloat(owanim::speed) < 1.2f) {
      passThrough(theirs);
      return;
    }
    o->SoundFromSM(15);
    o->playParticles(transform().position(), 0);
    QuickLookAt(npc->transform().position());
    npc->playState(owanim::ROB);
    npc->inPursuit = true;
    if (Animator* a = anim.get()) a->play(owanim::STUN, 0, 0.0f);
    o->gainNotoriety(1);
    return;
  }
  if (citizen) {
    // A citizen is let through at either pace, so even running one over does not stop the horse.
    if (anim && anim->getFloat(owanim::speed) >= 1.2f) runOver(*npc);
    passThrough(theirs);
  }
}

void overworldControl::runOver(overworldNPC& citizen) {
  // The RUN_OVER check also keeps one person from being counted twice while down.
  if (citizen.inState(owanim::DEAL) || citizen.inState(owanim::STUN) ||
      citizen.inState(owanim::RUN_OVER))
    return;
  // Used without a check below; collideWith returns early when there is no overworld.
  overworld* o = ow_.get();
  if (!dangerTrigger.empty() && engine().hasTemplate(dangerTrigger))
    if (GameObject* fright = engine().instantiate(dangerTrigger, transform().position()))
      fright->name = "fright:" + citizen.gameObject().name;
  o->playParticles(citizen.transform().position() + Vector3::up(), 0);
  // Each person hit sets the cooldown again, so a string of hits less than 1.4 s apart sounds only
  // once.
  if (stampedeCooldown <= 0.0f) {
    o->SoundFromSM(14);
    o->SoundFromVocal(5, 7);
  }
  citizen.faceTowards(transform().position());
  citizen.playState(owanim::RUN_OVER);
  stampedeCooldown = 1.4f;
  peopleRunOver += 1;
}

// --- departures ---

void overworldControl::goToChase() {
  // Contact with a lawman can be reported many times during the fade, but only the first report
  // may start the departure.
  if (leavingForChase_) return;
  leavingForChase_ = true;
  startSequence(chaseDeparture());
}

Sequence overworldControl::chaseDeparture() {
  overworld* o = ow_.get();
  if (o) {
    if (Animator* f = o->fader.get()) f->play(owanim::fadeToWhite, 0, 0.0f);
    o->leavingOverworld = true;
    if (PostProcessVolume* ppv = o->PPV.get()) {
      ppv->weight = 0.0f;
      ppv->setEnabled(true);
    }
    o->SoundFromSM(11);
  }
  if (Animator* a = anim.get()) a->play(owanim::STUN, 0, 0.0f);
  // The waits use real seconds, so a lowered time scale does not stretch them. The location is
  // read after the first wait, so a town border crossed during it still counts.
  co_await waitRealSeconds(1.0f);
  GlobalSave* gs = GlobalSave::GSinstance(engine());
  chaseScene = chaseSceneFor(gs ? std::string_view(gs->loc) : std::string_view());
  co_await waitRealSeconds(1.0f);
  if (auto op = engine().scenes().loadSceneAsync(chaseScene)) op->allowSceneActivation = true;
}

Sequence overworldControl::finalMission() {
  // Lets update() hold the time scale at 1 until the scene changes. Setting leavingOverworld below
  // also keeps lawmen from starting a chase in the meantime.
  keepTS = true;
  overworld* o = ow_.get();
  if (o) {
    if (Animator* f = o->fader.get()) f->play(owanim::fade_out, 0, 0.0f);
    o->leavingOverworld = true;
  }
  co_await waitRealSeconds(1.5f);
  engine().scenes().loadScene("cut_cutscene4");
}

}  // namespace drovan
