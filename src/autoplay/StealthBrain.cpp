#include "autoplay/StealthBrain.h"

#include <algorithm>
#include <cmath>

#include "frontend/standaloneTuts.h"
#include "input/DpadControl.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan {

namespace {

// Captures after which the bot gives a mission up for now.
constexpr int kCapturesBeforeGivingUp = 8;
// How far ahead a step is tested, metres.
constexpr float kStepAhead = 1.6f;
// How far along the way a crossing is tested, metres (a few seconds at a run).
constexpr float kLookAhead = 9.0f;

Vector3 flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

float flatDistance(Vector3 a, Vector3 b) {
  return flat(a - b).magnitude();
}

GameObject* exitOf(Engine& e) {
  for (GameObject* o : e.findGameObjectsWithTag("Respawn"))
    if (o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace

bool StealthBrain::inCone(Vector3 law, Vector3 facing, Vector3 p, float reach) {
  const Vector3 to = flat(p - law);
  const float d = to.magnitude();
  if (d > reach) return false;
  if (d < 1e-3f) return true;
  facing = flat(facing);
  if (facing.sqrMagnitude() < 1e-6f) return false;
  return Vector3::dot(to / d, facing.normalized()) > lawmanStealth::kConeForward;
}

void StealthBrain::enter(Autoplayer& bot) {
  Lessons& l = lessons_[bot.scene()];
  ++l.tries;
  captureSeen_ = resultSeen_ = askedToGiveUp_ = false;
  startFrame_ = bot.frame();
  waits_ = clearFor_ = slips_ = 0;
  haveSafe_ = false;
  takedownsBehind_ = takedownsSide_ = statsSeen_ = 0;
  detourReached_ = !l.detour;
  lastMoveFrame_ = bot.frame();
  if (l.tries > 1)
    bot.act("stealth-try", "tries " + bot.scene() + " again (try " + std::to_string(l.tries) +
                               "), keeping " + std::to_string(static_cast<int>(l.margin)) +
                               " m further from the lawmen" +
                               (l.detour ? " and going round another way" : ""));
  bot.wait(bot.random().range(60, 120));
}

bool StealthBrain::covered(Autoplayer& bot, Vector3 p) {
  for (GameObject* o : bot.engine().findGameObjectsWithTag("illusion"))
    if (const Collider* c = o->getComponent<Collider>(); c && o->activeInHierarchy()) {
      const Bounds b = c->bounds();
      if (std::fabs(p.x - b.center.x) < b.extents.x - 0.15f &&
          std::fabs(p.z - b.center.z) < b.extents.z - 0.15f)
        return true;
    }
  return false;
}

bool StealthBrain::threatened(Autoplayer& bot, Vector3 p, const Lessons& l) const {
  if (covered(bot, p)) return false;
  PhysicsWorld& physics = bot.engine().service<PhysicsWorld>();
  const Vector3 up{0, 1, 0};
  for (lawmanStealth* law : bot.engine().findObjectsOfType<lawmanStealth>()) {
    if (law->ko || !law->gameObject().activeInHierarchy()) continue;
    const Vector3 at = law->transform().position();
    const float reach = law->lookDist + l.margin;
    const bool now = inCone(at, law->transform().forward(), p, reach);
    // Where he walks he will soon face.
    const Vector3 walking = flat(law->target - at);
    const bool soon = walking.sqrMagnitude() > 0.25f && inCone(at, walking, p, reach);
    // Stopped at a point of his round, he turns to the next one, which may lie any way.
    const bool turning = law->metMark && !law->waypoints.empty();
    // Right by him, he may turn any way.
    const bool close = flatDistance(at, p) < 1.2f + l.margin * 0.5f;
    if (!now && !soon && !turning && !close) continue;
    if (!close &&
        physics.linecast(at + up, p + up, law->wallLayer, QueryTriggerInteraction::Ignore))
      continue;
    return true;
  }
  return false;
}

bool StealthBrain::exposed(Autoplayer& bot, Vector3 p, const Lessons& l) const {
  if (covered(bot, p)) return false;
  PhysicsWorld& physics = bot.engine().service<PhysicsWorld>();
  const Vector3 up{0, 1, 0};
  for (lawmanStealth* law : bot.engine().findObjectsOfType<lawmanStealth>()) {
    if (law->ko || !law->gameObject().activeInHierarchy()) continue;
    const Vector3 at = law->transform().position();
    if (flatDistance(at, p) > law->lookDist + l.margin) continue;
    if (!physics.linecast(at + up, p + up, law->wallLayer, QueryTriggerInteraction::Ignore))
      return true;
  }
  return false;
}

void StealthBrain::walk(Autoplayer& bot, stealthCC& cc, Vector3 direction, int frames) {
  direction = flat(direction);
  if (direction.sqrMagnitude() < 1e-6f) {
    bot.wait(frames);
    return;
  }
  // The controls push along the camera's flat forward (up) and right (sideways).
  Vector3 f = Vector3::forward();
  if (const Camera* cam = Camera::main(bot.engine())) f = flat(cam->transform().forward());
  f = f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::forward();
  const Vector3 right{f.z, 0.0f, -f.x};
  const Vector3 d = direction.normalized();
  const Vector2 push{Vector3::dot(d, right), Vector3::dot(d, f)};
  if (bot.engine().input().isMobile()) {
    DpadControl* pad = cc.dpad.get();
    RectTransform* bg = pad && pad->dpadBG ? pad->dpadBG->getComponent<RectTransform>() : nullptr;
    if (!bg || !bot.onScreen(*bg)) {
      bot.wait(frames);
      return;
    }
    const Vector2 c = Autoplayer::centreOf(*bg);
    bot.holdMoving(c, c + push.normalized() * 100.0f, frames);
    return;
  }
  std::vector<Key> keys;
  if (push.y > 0.38f) keys.push_back(Key::UpArrow);
  if (push.y < -0.38f) keys.push_back(Key::DownArrow);
  if (push.x > 0.38f) keys.push_back(Key::RightArrow);
  if (push.x < -0.38f) keys.push_back(Key::LeftArrow);
  if (keys.empty()) keys.push_back(push.y >= 0.0f ? Key::UpArrow : Key::DownArrow);
  bot.pressTogether(keys, frames);
}

bool StealthBrain::takedown(Autoplayer& bot, stealthCC& cc, Vector3 keld) {
  if (bot.frame() - lastTakedownFrame_ < 120) return false;
  for (lawmanStealth* law : bot.engine().findObjectsOfType<lawmanStealth>()) {
    if (law->ko || !law->gameObject().activeInHierarchy()) continue;
    const Vector3 at = law->transform().position();
    const Vector3 to = flat(keld - at);
    if (to.magnitude() > 1.3f) continue;
    // Behind or beside him, never in front.
    if (Vector3::dot(to.normalized(), flat(law->transform().forward()).normalized()) > 0.1f)
      continue;
    lastTakedownFrame_ = bot.frame();
    bot.act("stealth-takedown-try", "creeps up on a lawman for a takedown");
    if (bot.engine().input().isMobile() && cc.takedownBtn && bot.onScreen(*cc.takedownBtn))
      bot.tap(*cc.takedownBtn);
    else
      bot.press(Key::F);
    bot.wait(30);
    return true;
  }
  return false;
}

void StealthBrain::results(Autoplayer& bot, stealthCC* cc) {
  if (cc && !resultSeen_) {
    resultSeen_ = true;
    const int secs = (bot.frame() - startFrame_) / 60;
    bot.act("stealth-won", "reaches the way out of " + bot.scene() + " with " +
                               std::to_string(cc->starCount) + " stars in " + std::to_string(secs) +
                               " s; takedowns " + std::to_string(takedownsBehind_) +
                               " from behind, " + std::to_string(takedownsSide_) +
                               " from the side; captures " +
                               std::to_string(lessons_[bot.scene()].captures));
  }
  // The results poster (or a scene still loading): a press leads on.
  const Input& in = bot.engine().input();
  if (in.isMobile())
    bot.tap({static_cast<float>(in.screenWidth()) * 0.5f,
             static_cast<float>(in.screenHeight()) * 0.5f});
  else
    bot.press(Key::Return);
  bot.wait(60);
}

void StealthBrain::think(Autoplayer& bot) {
  Engine& e = bot.engine();
  stealthCC* cc = e.findObjectOfType<stealthCC>();
  if (!cc || cc->victory) {
    results(bot, cc && cc->victory ? cc : nullptr);
    return;
  }
  // The first mission's tutorial pages.
  for (standaloneTuts* tut : e.findObjectsOfType<standaloneTuts>())
    if (tut->nextBtn && bot.onScreen(*tut->nextBtn)) {
      bot.act("tutorial", "turns the tutorial page");
      bot.tap(*tut->nextBtn);
      bot.wait(60);
      return;
    }
  Lessons& l = lessons_[bot.scene()];
  const bool phone = e.input().isMobile();
  if (cc->caught) {
    if (!captureSeen_) {
      captureSeen_ = true;
      ++l.captures;
      // Learnt: further from the cones, more patience, and every other time another way.
      l.margin += 1.0f;
      l.patience += 20;
      l.detour = l.captures % 2 == 1;
      l.detourSide = e.random().value() < 0.5f ? -1.0f : 1.0f;
      bot.act("stealth-captured", "is caught in " + bot.scene() + " after " +
                                      std::to_string((bot.frame() - startFrame_) / 60) +
                                      " s (capture " + std::to_string(l.captures) + ")");
    }
    bot.wait(60);
    return;
  }
  // The "GIVE UP" prompt: yes once the bot means to give up, else no.
  if (cc->prompting()) {
    const bool yes = askedToGiveUp_;
    RectTransform* btn = yes ? cc->confirmBtn.get() : cc->cancelBtn.get();
    if (phone && btn && bot.onScreen(*btn))
      bot.tap(*btn);
    else
      bot.press(yes ? Key::Y : Key::N);
    bot.wait(120);
    return;
  }
  if (l.captures >= kCapturesBeforeGivingUp && !askedToGiveUp_) {
    askedToGiveUp_ = true;
    l = Lessons{};
    bot.act("give-up-stealth", "gives up the sheriff's mission in " + bot.scene() + " for now");
    if (phone && cc->pauseBtn && bot.onScreen(*cc->pauseBtn))
      bot.tap(*cc->pauseBtn);
    else
      bot.press(Key::P);
    bot.wait(45);
    return;
  }
  if (askedToGiveUp_) {
    bot.wait(30);
    return;
  }
  GameObject* keldObject = cc->keld.get();
  stealthMovement* sm = keldObject ? keldObject->getComponent<stealthMovement>() : nullptr;
  GameObject* exit = exitOf(e);
  if (!sm || !exit || cc->frozen()) {
    bot.wait(20);
    return;
  }
  // Crouched the whole way (sneaking, not running): behind a counter, a crate or a fence he
  // is hidden then, and may wait there for a lawman to pass.
  if (!sm->crouch) {
    bot.act("stealth-crouch", "crouches");
    if (phone && cc->crouchBtn && bot.onScreen(*cc->crouchBtn))
      bot.tap(*cc->crouchBtn);
    else
      bot.press(Key::C);
    bot.wait(10);
    return;
  }
  if (sm->dashing) {
    if (phone && cc->speedBtn && bot.onScreen(*cc->speedBtn))
      bot.tap(*cc->speedBtn);
    else
      bot.press(Key::LeftShift);
    bot.wait(10);
    return;
  }
  const Vector3 keld = keldObject->transform().position();
  // Takedowns seen by their points (more for one from behind).
  if (cc->stealthStats > statsSeen_) {
    const bool behind = cc->stealthStats - statsSeen_ >= stealthMovement::kBehindPoints;
    (behind ? takedownsBehind_ : takedownsSide_)++;
    bot.act("stealth-takedown",
            std::string("takes a lawman down from ") + (behind ? "behind" : "the side"));
    statsSeen_ = cc->stealthStats;
  }
  if (takedown(bot, *cc, keld)) return;
  // The way: to the detour point first when the lesson says so, then to the exit.
  const Vector3 exitAt = exit->transform().position();
  NavMeshService& nav = e.service<NavMeshService>();
  if (l.detour && !detourReached_) {
    if (detourPoint_.sqrMagnitude() == 0.0f || bot.framesInScene() < 200) {
      const Vector3 way = flat(exitAt - keld);
      const Vector3 side = Vector3{way.z, 0.0f, -way.x}.normalized() * l.detourSide;
      detourPoint_ = keld + way * 0.4f + side * std::min(6.0f, way.magnitude() * 0.3f);
    }
    if (flatDistance(keld, detourPoint_) < 1.5f || bot.framesInScene() > 2400)
      detourReached_ = true;
  }
  const Vector3 goal = l.detour && !detourReached_ ? detourPoint_ : exitAt;
  std::vector<Vector3> corners = nav.calculatePath(keld, goal).corners;
  Vector3 next = goal;
  for (size_t i = 1; i < corners.size(); ++i)
    if (flatDistance(keld, corners[i]) > 0.6f) {
      next = corners[i];
      break;
    }
  if (corners.size() < 2 && l.detour && !detourReached_) detourReached_ = true;
  Vector3 way = flat(next - keld);
  if (way.sqrMagnitude() < 1e-4f) way = flat(exitAt - keld);
  way = way.normalized();
  // Stuck against something: to one side for a moment.
  if (flatDistance(keld, lastPos_) > 0.4f) {
    lastPos_ = keld;
    lastMoveFrame_ = bot.frame();
  } else if (bot.frame() - lastMoveFrame_ > 240 && !threatened(bot, keld, l)) {
    lastMoveFrame_ = bot.frame();
    const float s = bot.random().value() < 0.5f ? -1.0f : 1.0f;
    walk(bot, *cc, Vector3{way.z * s, 0.0f, -way.x * s}, 30);
    return;
  }
  // Where no lawman could see him whichever way he turned (a wall between, or out of reach),
  // he may wait; elsewhere he only passes through.
  const bool exposedHere = exposed(bot, keld, l);
  if (!exposedHere) {
    lastSafe_ = keld;
    haveSafe_ = true;
  }
  const bool here = threatened(bot, keld, l);
  // The way ahead along the path, a metre at a time, up to the next place out of every
  // lawman's sight (or a stretch he crosses in a few seconds).
  bool ahead = false;
  {
    Vector3 from = keld;
    float walked = 0.0f;
    for (size_t i = 1; i < corners.size() && walked < kLookAhead && !ahead; ++i) {
      const Vector3 to = corners[i];
      const float leg = flatDistance(from, to);
      for (float t = 1.0f; t <= leg && walked + t < kLookAhead; t += 1.0f) {
        const Vector3 p = from + flat(to - from) * (t / leg);
        if (threatened(bot, p, l)) {
          ahead = true;
          break;
        }
        if (t > 2.0f && !exposed(bot, p, l)) {
          walked = kLookAhead;
          break;
        }
      }
      walked += leg;
      from = to;
    }
    if (corners.size() < 2) ahead = threatened(bot, keld + way * kStepAhead, l);
  }
  if (here || (ahead && exposedHere)) {
    // Seen any moment, or about to be where he stands: back to the last hidden spot, or out of
    // the cone the quickest way.
    clearFor_ = 0;
    Vector3 best =
        haveSafe_ && flatDistance(keld, lastSafe_) > 0.3f ? flat(lastSafe_ - keld) : Vector3{};
    bool found = best.sqrMagnitude() > 0.0f && !threatened(bot, keld + best.normalized() * 0.8f, l);
    for (int i = 0; i < 8 && !found; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      const Vector3 d{std::sin(a), 0.0f, std::cos(a)};
      if (!threatened(bot, keld + d * kStepAhead, l)) {
        best = d;
        found = true;
      }
    }
    if (++slips_ % 10 == 1) bot.act("stealth-slip", "slips back out of a lawman's sight");
    walk(bot, *cc, found ? best : way, 8);
    return;
  }
  if (ahead) {
    clearFor_ = 0;
    if (++waits_ % 20 == 1) bot.act("stealth-wait", "waits out of sight for a lawman to look away");
    bot.wait(8);
    return;
  }
  if (clearFor_ < l.patience) {
    clearFor_ += 4;
    bot.wait(4);
    return;
  }
  walk(bot, *cc, way, 8);
}

}  // namespace drovan
