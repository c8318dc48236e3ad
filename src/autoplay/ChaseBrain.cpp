#include "autoplay/ChaseBrain.h"

#include <cmath>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/controlCenter.h"
#include "chase/pickup.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"
#include "state/GlobalSave.h"

namespace drovan {

void ChaseBrain::enter(Autoplayer& bot) {
  reported_ = false;
  drops_ = 0;
  bot.act("chase", "is caught: a chase begins in " + bot.scene());
  bot.wait(60);
}

void ChaseBrain::think(Autoplayer& bot) {
  Engine& e = bot.engine();
  controlCenter* cc = e.findObjectOfType<controlCenter>();
  GameControlAction* rider = e.findObjectOfType<GameControlAction>();
  if (!cc || !rider) {
    bot.wait(30);
    return;
  }
  // A retry reloads the same scene: a chase that is on again after its end is a new one.
  if (reported_ && !cc->chaseOver) {
    bot.act("chase", "rides the chase again");
    reported_ = false;
  }
  if (cc->chaseOver) {
    if (!reported_) {
      reported_ = true;
      bot.journal().chaseFinished(bot.frame(), cc->victory);
    }
    // Results and prompts take a key.
    bot.press(bot.random().value() < 0.7f ? Key::Y : Key::Return);
    bot.wait(40);
    return;
  }
  if (cc->UIE.promptButtons && cc->UIE.promptButtons->alpha >= 1.0f) {
    const bool retry = bot.random().value() < 0.6f;
    bot.act("chase-prompt", retry ? "answers yes" : "answers no");
    bot.press(retry ? Key::Y : Key::N);
    bot.wait(40);
    return;
  }
  const Transform& t = rider->transform();
  const Vector3 here = t.position() + Vector3{0, 1.0f, 0};
  const Vector3 fwd = t.forward();
  PhysicsWorld& physics = e.service<PhysicsWorld>();
  // Look ahead at three angles; turn towards the clearest.
  auto clearance = [&](float degrees) {
    const Vector3 dir = Quaternion::euler(0, degrees, 0) * fwd;
    auto hit = physics.raycast(here, dir, 40.0f, ~0u, QueryTriggerInteraction::Ignore);
    return hit ? hit->distance : 40.0f;
  };
  const float left = clearance(-30.0f), ahead = clearance(0.0f), right = clearance(30.0f);
  // A chaser close behind and an item in hand: drop it.
  if (!rider->heldItems.empty()) {
    for (VeskChaser* ch : e.findObjectsOfType<VeskChaser>()) {
      if (ch->wipedOut()) continue;
      const Vector3 d = ch->transform().position() - t.position();
      if (d.magnitude() < 25.0f && Vector3::dot(d, fwd) < 0.0f) {
        ++drops_;
        bot.act("chase-drop", "drops an item in a chaser's way");
        bot.press(Key::E, 2);
        bot.wait(10);
        return;
      }
    }
  }
  if (ahead < 9.0f && std::fabs(left - right) < 4.0f) {
    bot.act("chase-jump", "jumps");
    bot.press(Key::Space, 2);
    bot.wait(12);
    return;
  }
  // Towards a pickup ahead when one is near; else away from the nearer wall.
  float steer = 0.0f;
  for (pickup* p : e.findObjectsOfType<pickup>()) {
    const Vector3 local = t.inverseTransformPoint(p->transform().position());
    if (local.z > 5.0f && local.z < 50.0f && std::fabs(local.x) < 20.0f) {
      steer = local.x > 0 ? 1.0f : -1.0f;
      break;
    }
  }
  if (ahead < 25.0f || std::fabs(left - right) > 10.0f) steer = left > right ? -1.0f : 1.0f;
  const int frames = bot.random().range(6, 16);
  if (steer > 0.0f) {
    bot.press(Key::RightArrow, frames);
  } else if (steer < 0.0f) {
    bot.press(Key::LeftArrow, frames);
  } else {
    bot.wait(frames);
  }
}

void ChaseEndBrain::think(Autoplayer& bot) {
  bot.press(Key::Return);
  bot.wait(bot.random().range(40, 80));
}

}  // namespace drovan
