#pragma once
// A player at the keyboard sneaking along a route: the arrow keys steer Keld toward each point
// in turn, and at the points marked to wait he keeps still, watching the lawmen, until none of
// them faces the stretch ahead (in his cone, within his sight and with no wall between them);
// C crouches for the stretches marked so (behind a counter, in its cover).

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fixtures/InputDriver.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "stealth/lawmanStealth.h"
#include "stealth/stealthCC.h"
#include "stealth/stealthMovement.h"

namespace drovan::test {

struct RoutePoint {
  Vector3 at;
  /// Wait here until the stretch to the next waiting point is out of every lawman's sight.
  bool waitClear = false;
  /// Crouched on the way to this point (and while waiting at it).
  bool crouched = false;
  /// The way to this point runs through cover (crouched, he is hidden there whoever looks).
  bool covered = false;
};

/// Keld's keys at the keyboard: taps a key over two frames, and holds the arrow keys toward a
/// direction in world axes (the mission camera looks north), pressing and letting go only
/// the ones that change.
class ArrowKeys {
 public:
  ArrowKeys(Engine& e, InputDriver& in) : e_(e), in_(in) {}

  void tap(Key key) {
    in_.keyDown(key);
    e_.step();
    in_.keyUp(key);
    e_.step();
  }
  void hold(Vector3 d) {
    std::set<Key> want;
    if (d.magnitude() > 1e-3f) {
      const Vector3 n = d.normalized();
      if (n.z > 0.38f) want.insert(Key::UpArrow);
      if (n.z < -0.38f) want.insert(Key::DownArrow);
      if (n.x > 0.38f) want.insert(Key::RightArrow);
      if (n.x < -0.38f) want.insert(Key::LeftArrow);
    }
    for (Key key : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow}) {
      const bool on = held_.count(key) > 0, should = want.count(key) > 0;
      if (should && !on) in_.keyDown(key);
      if (!should && on) in_.keyUp(key);
    }
    held_ = want;
  }

 private:
  Engine& e_;
  InputDriver& in_;
  std::set<Key> held_;
};

class Sneak {
 public:
  Sneak(Engine& e, InputDriver& in) : e_(e), keys_(e, in) {}

  /// Whether any standing lawman could see a man at `p` (a little wider and further than he
  /// sees, to be safe).
  bool watched(Vector3 p, bool cautious = false) const {
    for (lawmanStealth* l : e_.findObjectsOfType<lawmanStealth>()) {
      if (l->ko) continue;
      const Vector3 me = l->transform().position();
      const Vector3 d = p - me;
      if (d.magnitude() > l->lookDist + 1.5f) continue;
      // One standing at a stop may turn any way next; a walking one looks ahead of him and
      // toward where he is going.
      const bool standing =
          cautious && d.magnitude() < 4.0f && l->anim && !l->anim->getBool("walk");
      const Vector3 toTarget = l->target - me;
      const bool ahead = l->transform().inverseTransformDirection(d).normalized().z > -0.25f;
      const bool towardTarget = cautious && toTarget.magnitude() > 0.5f &&
                                Vector3::dot(toTarget.normalized(), d.normalized()) > 0.0f;
      if (!standing && !ahead && !towardTarget) continue;
      if (e_.service<PhysicsWorld>().linecast(me + Vector3{0, 1, 0}, p + Vector3{0, 1, 0},
                                              l->wallLayer, QueryTriggerInteraction::Ignore))
        continue;
      return true;
    }
    return false;
  }
  bool stretchWatched(const std::vector<RoutePoint>& route, size_t from) const {
    for (size_t i = from; i + 1 < route.size(); ++i) {
      if (route[i + 1].covered) break;
      const Vector3 a = route[i].at, b = route[i + 1].at;
      for (float t = 0.0f; t <= 1.0f; t += 0.1f)
        if (watched(a + (b - a) * t, true)) return true;
      if (route[i + 1].waitClear) break;
    }
    return false;
  }

  /// Walks the route; false when Keld was caught or the frames ran out.
  bool walk(const std::vector<RoutePoint>& route, int maxFrames, bool run = true) {
    stealthMovement* k = e_.findObjectOfType<stealthMovement>();
    stealthCC* cc = e_.findObjectOfType<stealthCC>();
    if (!k || !cc) return false;
    if (run && !k->dashing) tapKey(Key::LeftShift);
    size_t next = 0;
    bool waiting = false;
    int clearFor = 0;
    for (int f = 0; f < maxFrames; ++f) {
      const Vector3 here = k->transform().position();
      if (cc->caught) {
        outcome = "caught by " + (cc->caughtBy ? cc->caughtBy->name : std::string("someone")) +
                  " with Keld at " + std::to_string(here.x) + "," + std::to_string(here.z) +
                  " heading for point " + std::to_string(next);
        if (cc->caughtBy)
          outcome += " from " + std::to_string(cc->caughtBy->transform().position().x) + "," +
                     std::to_string(cc->caughtBy->transform().position().z);
        return release(false);
      }
      if (cc->victory) return release(true);
      if (next >= route.size()) return release(true);
      if (k->crouch != route[next].crouched) {
        hold({});
        tapKey(Key::C);
        continue;
      }
      Vector3 d = route[next].at - here;
      d.y = 0.0f;
      if (d.magnitude() < 0.7f) {
        if (route[next].waitClear) {
          // Clear for a third of a second running, in case someone is about to turn.
          clearFor = stretchWatched(route, next) ? 0 : clearFor + 1;
          if (clearFor < 20) {
            waiting = true;
            hold({});
            e_.step();
            continue;
          }
        }
        clearFor = 0;
        waiting = false;
        ++next;
        continue;
      }
      // A step ahead comes into someone's sight: keep still until it is clear.
      const Vector3 ahead = here + d.normalized() * std::min(1.0f, d.magnitude());
      if (!route[next].covered && !watched(here) && watched(ahead)) {
        hold({});
        e_.step();
        continue;
      }
      (void)waiting;
      hold(d);
      e_.step();
    }
    outcome = "out of time before point " + std::to_string(next) + " with Keld at " +
              std::to_string(k->transform().position().x) + "," +
              std::to_string(k->transform().position().z) + (k->crouch ? " crouched" : "");
    return release(false);
  }

  /// Why the last walk stopped short.
  std::string outcome;

 private:
  void tapKey(Key key) { keys_.tap(key); }
  void hold(Vector3 d) { keys_.hold(d); }
  bool release(bool result) {
    hold({});
    e_.step();
    return result;
  }
  Engine& e_;
  ArrowKeys keys_;
};

}  // namespace drovan::test
