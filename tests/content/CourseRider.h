#pragma once
// A rider for whole-course tests who plays through the keyboard as a player would: he keeps to a
// line along the course, picks the side of each boulder, trip log, wagon or platform ahead that
// leaves room (a deputy riding at his flank walls off that side), jumps what he cannot ride round
// and a lawman drawing level, plays his cards at the
// lawmen behind him and, aiming, fires as the swinging point passes over the head.

#include <algorithm>
#include <cmath>
#include <vector>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/aimDynamics.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/chaserControl.h"
#include "chase/controlCenter.h"
#include "content/CourseSpine.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

namespace drovan::testing {

class CourseRider final : public InputSource {
 public:
  CourseRider(Engine& engine, CourseSpine spine) : engine_(engine), spine_(std::move(spine)) {}

  /// Jumps made, cards played, shots fired.
  int jumps = 0, cardsPlayed = 0, shots = 0;

  void poll(int frame, std::vector<InputEvent>& out) override {
    controlCenter* cc = engine_.findObjectOfType<controlCenter>();
    GameControlAction* keld = cc ? cc->drovanRider.get() : nullptr;
    if (cc && cc->victory) {
      // Won: a key now and then moves the results on.
      release(out);
      out.push_back(
          key(frame % 20 == 0 ? InputEventType::KeyDown : InputEventType::KeyUp, Key::Return));
      return;
    }
    if (!keld || !keld->gameObject().activeInHierarchy()) return release(out);
    if (mouseHeld_) {
      out.push_back(mouse(InputEventType::MouseUp));
      mouseHeld_ = false;
    }
    if (frame % 10 == 0) collectHazards();
    collectFlankers(*keld);
    const Vector3 p = keld->transform().position();
    const Vector3 here = spine_.local(p);
    const float lane = chooseLane(here);

    // Steer for a point on the chosen lane a little ahead.
    const float lookAhead = 16.0f;
    const Vector3 aim = spine_.at(here.z + lookAhead, lane);
    const Vector3 to = keld->transform().inverseTransformPoint(aim);
    const float angle = std::atan2(to.x, to.z) * 57.2958f;
    Key want = Key::None;
    if (angle > 3.0f) want = Key::D;
    if (angle < -3.0f) want = Key::A;
    if (want != held_) {
      if (held_ != Key::None) out.push_back(key(InputEventType::KeyUp, held_));
      if (want != Key::None) out.push_back(key(InputEventType::KeyDown, want));
      held_ = want;
    }

    if (keld->readyToShoot) {
      // Aiming: fire as the swinging point passes high over the target, for the head.
      aimDynamics* gun = engine_.findObjectOfType<aimDynamics>();
      if (gun && gun->aimPoint && gun->aimPoint->anchoredPosition.y >= 0.84f * 90.0f &&
          frame - lastShot_ > 20) {
        out.push_back(mouse(InputEventType::MouseDown));
        mouseHeld_ = true;
        lastShot_ = frame;
        ++shots;
      }
      return;
    }
    // Jump what lies dead ahead, or a lawman about to draw level.
    if (jumpHeld_) {
      out.push_back(key(InputEventType::KeyUp, Key::Space));
      jumpHeld_ = false;
    } else if (frame - lastJump_ > 40 && keld->rider_keld && keld->rider_keld->grounded &&
               keld->rider_keld->animName("MOTION") && (blockedAhead(here) || lawmanLevel(*keld))) {
      out.push_back(key(InputEventType::KeyDown, Key::Space));
      jumpHeld_ = true;
      lastJump_ = frame;
      ++jumps;
    }

    // Play the top card: the sharpshooter whenever it can aim, a throwable when a lawman rides
    // close behind, anything else at once.
    if (cardHeld_) {
      out.push_back(key(InputEventType::KeyUp, Key::E));
      cardHeld_ = false;
    } else if (frame - lastCard_ > 45 && keld->cd && keld->cd->currentCard &&
               worthPlaying(keld->cd->currentCard->card, closestBehind(*keld))) {
      out.push_back(key(InputEventType::KeyDown, Key::E));
      cardHeld_ = true;
      lastCard_ = frame;
      ++cardsPlayed;
    }
  }

 private:
  struct Hazard {
    float s0, s1;  // course distance it covers
    float x0, x1;  // across
    bool jumpable;
  };

  static InputEvent key(InputEventType type, Key k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    e.hasPosition = false;
    return e;
  }

  /// The left button where the pointer is.
  static InputEvent mouse(InputEventType type) {
    InputEvent e;
    e.type = type;
    e.id = 0;
    e.hasPosition = false;
    return e;
  }

  void release(std::vector<InputEvent>& out) {
    if (held_ != Key::None) out.push_back(key(InputEventType::KeyUp, held_));
    held_ = Key::None;
  }

  void collectHazards() {
    hazards_.clear();
    auto add = [&](const char* tag, bool jumpable, float pad) {
      for (GameObject* o : engine_.findGameObjectsWithTag(tag))
        for (Collider* c : o->getComponentsInChildren<Collider>()) {
          if (!c->enabled()) continue;
          const Bounds b = c->bounds();
          if (b.extents.x > 150.0f || b.extents.z > 150.0f) continue;  // the land itself
          const Vector3 mid = spine_.local(b.center);
          const float h = spine_.heading(mid.z) * 0.0174533f;
          const float cs = std::fabs(std::cos(h)), sn = std::fabs(std::sin(h));
          const float across = b.extents.x * cs + b.extents.z * sn;
          const float along = b.extents.x * sn + b.extents.z * cs;
          hazards_.push_back({mid.z - along - pad, mid.z + along + pad, mid.x - across - pad,
                              mid.x + across + pad, jumpable && b.max().y < 1.6f});
        }
    };
    add("riderObstacle", false, 1.6f);
    add("obstacle", true, 1.4f);
    add("fauxGround", false, 1.6f);
    add("ground", false, 2.0f);
  }

  // A deputy galloping at Keld's flank (or closing on it) is a wall on that side: Keld cannot steer
  // through his horse, so every lane beyond it is shut while he rides there.
  void collectFlankers(GameControlAction& keld) {
    flankers_.clear();
    const Vector3 here = spine_.local(keld.transform().position());
    for (chaserControl* c : engine_.findObjectsOfType<chaserControl>()) {
      if (c->outOfPlay() || !c->gameObject().activeInHierarchy()) continue;
      const Vector3 d = spine_.local(c->transform().position());
      if (d.z < here.z - 8.0f || d.z > here.z + 3.0f || std::fabs(d.x - here.x) > 5.0f) continue;
      flankers_.push_back(d.x);
    }
  }

  // The lane nearest the middle (and the lane held) that no hazard in the next stretch blocks;
  // a low one (that can be jumped) only where nothing else is free.
  float chooseLane(Vector3 here) {
    float best = lane_, bestCost = 1e9f;
    for (float x = -16.0f; x <= 16.0f; x += 1.0f) {
      float cost = std::fabs(x) * 0.15f + std::fabs(x - lane_) * 0.1f;
      for (float d : flankers_)
        if (d < here.x ? x < d + 2.0f : x > d - 2.0f) cost += 100.0f;
      for (const Hazard& h : hazards_) {
        if (h.s1 > here.z + 1.0f && h.s0 < here.z + 48.0f && x > h.x0 - 1.2f && x < h.x1 + 1.2f)
          cost += h.jumpable ? 20.0f : 100.0f;  // a low one can be jumped at a pinch
        // A lane beyond a boulder close ahead is out of reach: the way across runs into it.
        if (!h.jumpable && h.s1 > here.z + 1.0f && h.s0 < here.z + 25.0f &&
            std::min(x, here.x) < h.x1 + 1.2f && std::max(x, here.x) > h.x0 - 1.2f)
          cost += 100.0f;
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = x;
      }
    }
    lane_ = best;
    return best;
  }

  // A low hazard dead ahead, close enough to jump.
  bool blockedAhead(Vector3 here) const {
    for (const Hazard& h : hazards_)
      if (h.jumpable && h.s0 < here.z + 9.0f && h.s1 > here.z + 4.0f && here.x > h.x0 &&
          here.x < h.x1)
        return true;
    return false;
  }

  bool lawmanLevel(GameControlAction& keld) const {
    for (VeskChaser* c : engine_.findObjectsOfType<VeskChaser>()) {
      if (c->readyToDie || !c->gameObject().activeInHierarchy()) continue;
      const Vector3 l = keld.transform().inverseTransformPoint(c->transform().position());
      if (l.z > -7.0f && l.z < 2.0f && std::fabs(l.x) < 3.5f) return true;
    }
    return false;
  }

  // A throwable lands behind Keld: worth it on a lawman close behind, and thrown away when none
  // is near enough for it to matter, so the cards under it come up. Oil is only thrown away:
  // a lawman slipping in it spins back out of reach of everything else.
  static bool worthPlaying(cardType card, float behind) {
    switch (card) {
      case cardType::SharpShooter:
        return behind < 400.0f;
      case cardType::Molotov:  // its fire burns 2 s where it lands
        return behind < 30.0f || behind > 90.0f;
      case cardType::BearTrap:  // it lies open 10 s
        return behind < 80.0f || behind > 150.0f;
      case cardType::Oil:
        return behind > 90.0f;
      default:
        return true;
    }
  }

  float closestBehind(GameControlAction& keld) const {
    float d = 1e9f;
    for (VeskChaser* c : engine_.findObjectsOfType<VeskChaser>()) {
      if (c->readyToDie || !c->gameObject().activeInHierarchy()) continue;
      const Vector3 l = keld.transform().inverseTransformPoint(c->transform().position());
      if (l.z < 0.0f) d = std::min(d, l.magnitude());
    }
    return d;
  }

  Engine& engine_;
  CourseSpine spine_;
  std::vector<Hazard> hazards_;
  std::vector<float> flankers_;  // across the course, deputies at Keld's flank
  float lane_ = 0.0f;
  Key held_ = Key::None;
  bool jumpHeld_ = false, cardHeld_ = false, mouseHeld_ = false;
  int lastJump_ = -100, lastCard_ = -100, lastShot_ = -100;
};

}  // namespace drovan::testing
