#include "autoplay/ChaseBrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/aimDynamics.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/controlCenter.h"
#include "chase/pickup.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

namespace {

bool throwable(cardType c) {
  return c == cardType::Molotov || c == cardType::Oil || c == cardType::BearTrap;
}

bool invincibility(cardType c) {
  return c == cardType::Invincible || c == cardType::Invincible2 || c == cardType::Invincible3;
}

}  // namespace

void ChaseBrain::enter(Autoplayer& bot) {
  chase_.reset();
  attempts_ = 0;
  bot.wait(30);
}

VeskChaser* ChaseBrain::nearestChaser(Autoplayer& bot, const GameControlAction& rider,
                                      float* distance, bool* behind) const {
  VeskChaser* best = nullptr;
  float bestD = 1e9f;
  const Transform& t = rider.transform();
  for (VeskChaser* ch : bot.engine().findObjectsOfType<VeskChaser>()) {
    if (!ch->canCatch()) continue;
    const float d = Vector3::distance(ch->transform().position(), t.position());
    if (d < bestD) {
      bestD = d;
      best = ch;
    }
  }
  if (distance) *distance = bestD;
  if (behind && best) *behind = t.inverseTransformPoint(best->transform().position()).z < 0.0f;
  return best;
}

void ChaseBrain::pressCard(Autoplayer& bot, GameControlAction& rider) {
  if (bot.engine().input().isMobile()) {
    RectTransform* button = rider.cardBtn.get();
    RectTransform* zone = rider.cd ? rider.cd->cardTapZone.get() : nullptr;
    if (button && bot.onScreen(*button) && button->localScale().x > 0.5f)
      bot.tap(*button);
    else if (zone && bot.onScreen(*zone))
      bot.tap(*zone);
    return;
  }
  if (bot.random().value() < 0.5f)
    bot.press(Key::E, 2);
  else
    bot.pressRight();
}

void ChaseBrain::pressMain(Autoplayer& bot, GameControlAction& rider, int frames) {
  const Input& in = bot.engine().input();
  if (in.isMobile()) {
    if (RectTransform* b = rider.jumpBtn.get(); b && bot.onScreen(*b)) bot.tap(*b);
    return;
  }
  // Space or the left button, as a player alternates them.
  if (bot.random().value() < 0.5f) {
    bot.press(Key::Space, frames);
  } else {
    const Vector2 mid{static_cast<float>(in.screenWidth()) * 0.5f,
                      static_cast<float>(in.screenHeight()) * 0.55f};
    bot.hold(mid, frames);
  }
}

bool ChaseBrain::aim(Autoplayer& bot, GameControlAction& rider) {
  aimDynamics* aim = rider.rider_keld && rider.rider_keld->RiderAnim
                         ? rider.rider_keld->RiderAnim->getComponent<aimDynamics>()
                         : nullptr;
  if (!aim || !aim->Aiming) {
    aimingReported_ = false;
    return false;
  }
  if (aim->shooting() || !rider.readyToShoot) {
    bot.wait(2);
    return true;
  }
  if (!aimingReported_) {
    aimingReported_ = true;
    bot.act("chase-aim", "aims at a chaser");
  }
  // The point swings up and down the reticle; the shot lands where it stands, so fire while
  // it is near the head (the press arrives a frame later).
  if (aim->shotLoc() >= 0.72f) {
    bot.act("chase-shoot", "shoots at a chaser");
    pressMain(bot, rider, 2);
    bot.wait(10);
    return true;
  }
  bot.wait(1);
  return true;
}

bool ChaseBrain::playCard(Autoplayer& bot, controlCenter& cc, GameControlAction& rider) {
  float near = 1e9f;
  bool behind = false;
  nearestChaser(bot, rider, &near, &behind);
  cardDeck* deck = rider.cd.get();
  if (!deck) {
    // A level without a deck: throwables from its pickups, and Q aims on a desktop.
    if (!rider.heldItems.empty() && behind && near < 35.0f) {
      bot.act("chase-drop", "drops an item in a chaser's way");
      pressCard(bot, rider);
      bot.wait(10);
      return true;
    }
    return false;
  }
  if (deck->cards().empty()) {
    cardSince_ = -1;
    return false;
  }
  if (cardSince_ < 0) cardSince_ = bot.frame();
  if (!deck->playable()) return false;
  const cardType kind = deck->currentCard->card;
  const bool waitedLong = bot.frame() - cardSince_ > 600;
  bool play = false;
  if (kind == cardType::SharpShooter)
    play = true;  // playable only while a chaser is in sight
  else if (throwable(kind))
    play = (behind && near < 35.0f) || waitedLong;
  else if (invincibility(kind))
    play = near < 18.0f || waitedLong;
  else
    play = true;  // loot and magnets pay at once
  (void)cc;
  if (!play) return false;
  cardSince_ = bot.frame();
  bot.act("chase-card", "plays the " + std::string(cardTypeName(kind)) + " card");
  pressCard(bot, rider);
  bot.wait(12);
  return true;
}

bool ChaseBrain::answerPrompt(Autoplayer& bot, controlCenter& cc) {
  if (!cc.UIE.promptButtons || cc.UIE.promptButtons->alpha < 1.0f || cc.cooldown > 0.0f)
    return false;
  const bool retry = bot.random().value() < 0.8f;
  bot.act("chase-prompt", retry ? "answers yes" : "answers no");
  const Ref<RectTransform>& button = retry ? cc.UIE.btn_YES : cc.UIE.btn_NO;
  if (bot.engine().input().isMobile() || (button && bot.random().value() < 0.5f)) {
    if (button && bot.onScreen(*button)) bot.tap(*button);
  } else {
    bot.press(retry ? Key::Y : Key::N);
  }
  bot.wait(60);
  return true;
}

void ChaseBrain::steer(Autoplayer& bot, GameControlAction& rider) {
  Engine& e = bot.engine();
  const Transform& t = rider.transform();
  const Vector3 here = t.position() + Vector3{0, 1.0f, 0};
  const Vector3 fwd = t.forward();
  PhysicsWorld& physics = e.service<PhysicsWorld>();
  // Look ahead at five bearings for walls, rails, boulders and dropped obstacles (triggers
  // included: the drops are); turn towards the clearest.
  auto clearance = [&](float degrees, float length) {
    const Vector3 dir = Quaternion::euler(0, degrees, 0) * fwd;
    float best = length;
    for (const RaycastHit& hit :
         physics.raycastAll(here, dir, length, ~0u, QueryTriggerInteraction::Collide)) {
      if (!hit.collider) continue;
      const GameObject& o = hit.collider->gameObject();
      if (o.transform().isChildOf(t)) continue;
      const std::string& tag = o.tag;
      const bool blocks = tag == "ground" || tag == "impactDetection" || tag == "obstacle" ||
                          tag == "riderObstacle" || (!hit.collider->isTrigger && tag.empty());
      if (blocks && hit.normal.y < 0.75f) best = std::min(best, hit.distance);
    }
    return best;
  };
  const float ahead = clearance(0.0f, 45.0f);
  const float left = std::min(clearance(-25.0f, 40.0f), clearance(-50.0f, 20.0f) * 2.0f);
  const float right = std::min(clearance(25.0f, 40.0f), clearance(50.0f, 20.0f) * 2.0f);

  float near = 1e9f;
  bool behind = false;
  nearestChaser(bot, rider, &near, &behind);
  const bool midair = rider.rider_keld && rider.rider_keld->animTag("midair");
  // Jump what is right ahead and cannot be ridden round, or a chaser about to catch Keld (a
  // horse in the air passes over them).
  if (!midair && ((ahead < 7.0f && std::max(left, right) < 16.0f) || near < 4.5f)) {
    bot.act("chase-jump", near < 4.5f ? "jumps clear of a chaser" : "jumps an obstacle");
    pressMain(bot, rider, 2);
    bot.wait(8);
    return;
  }
  // Towards a pickup ahead when the way is open; away from what blocks it otherwise.
  float steer = 0.0f;
  if (ahead > 25.0f)
    for (pickup* p : e.findObjectsOfType<pickup>()) {
      const Vector3 local = t.inverseTransformPoint(p->transform().position());
      if (local.z > 5.0f && local.z < 45.0f && std::fabs(local.x) < 15.0f) {
        if (std::fabs(local.x) > 1.5f) steer = local.x > 0 ? 1.0f : -1.0f;
        break;
      }
    }
  if (ahead < 30.0f || std::fabs(left - right) > 12.0f) steer = left > right ? -1.0f : 1.0f;
  const int frames = bot.random().range(5, 12);
  if (steer == 0.0f) {
    bot.wait(frames);
    return;
  }
  if (e.input().isMobile()) {
    // A finger on the D-pad pushed to one side, kept moving a little so the pad reads it.
    DpadControl* pad = rider.dpad.get();
    RectTransform* bg = pad && pad->dpadBG ? pad->dpadBG->getComponent<RectTransform>() : nullptr;
    if (bg && bot.onScreen(*bg)) {
      const Vector2 c = Autoplayer::centreOf(*bg);
      bot.holdMoving(c, c + Vector2{steer * 90.0f, 0.0f}, frames);
    } else {
      bot.wait(frames);
    }
    return;
  }
  bot.press(steer > 0.0f ? Key::RightArrow : Key::LeftArrow, frames);
}

void ChaseBrain::think(Autoplayer& bot) {
  Engine& e = bot.engine();
  controlCenter* cc = e.findObjectOfType<controlCenter>();
  if (!cc) {
    bot.wait(30);
    return;
  }
  // A retry reloads the scene: a new referee is a new try at the chase.
  if (chase_.get() != cc) {
    chase_ = cc;
    reported_ = aimingReported_ = false;
    cardSince_ = -1;
    bot.act("chase", ++attempts_ == 1 ? "is caught: a chase begins in " + bot.scene()
                                      : "rides the chase again in " + bot.scene());
  }
  // A caught Keld's horse leaves play, so the end and its prompts come before the rider.
  // The last chaser is out, but a trip in the moment before the results still loses it.
  if (cc->victory && cc->victoryPending() && !cc->chaseOver) {
    bot.wait(10);
    return;
  }
  if (cc->victory || cc->chaseOver) {
    const bool won = cc->victory && !cc->chaseOver;
    if (!reported_) {
      reported_ = true;
      bot.journal().chaseFinished(bot.frame(), won);
    }
    if (won) {
      // The results poster counts up, then takes any key (or a touch).
      if (e.input().isMobile()) {
        bot.tap({static_cast<float>(e.input().screenWidth()) * 0.5f,
                 static_cast<float>(e.input().screenHeight()) * 0.5f});
      } else {
        bot.press(Key::Return);
      }
      bot.wait(bot.random().range(40, 80));
      return;
    }
    if (!answerPrompt(bot, *cc)) bot.wait(10);
    return;
  }
  GameControlAction* rider = cc->drovanRider.get();
  if (!rider || !rider->gameObject().activeInHierarchy() || !cc->hudShown()) {
    if (!answerPrompt(bot, *cc)) bot.wait(10);
    return;
  }
  if (aim(bot, *rider)) return;
  if (playCard(bot, *cc, *rider)) return;
  steer(bot, *rider);
}

void ChaseEndBrain::think(Autoplayer& bot) {
  bot.press(Key::Return);
  bot.wait(bot.random().range(40, 80));
}

}  // namespace drovan
