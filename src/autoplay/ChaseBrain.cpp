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
#include "chase/obstacle.h"
#include "chase/pickup.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

bool throwable(cardType c) {
  return c == cardType::Molotov || c == cardType::Oil || c == cardType::BearTrap;
}

bool invincibility(cardType c) {
  return c == cardType::Invincible || c == cardType::Invincible2 || c == cardType::Invincible3;
}

// A phone set to steer by the screen itself: a finger low on the screen steers by how far it
// lies from the middle, an upward swipe jumps, and the D-pad and its buttons are put away.
bool screenScheme(Engine& e, const GameControlAction& rider) {
  return e.input().isMobile() && rider.cc && rider.cc->gs &&
         rider.cc->gs->settings.joystickMode == joystickStyle::ScreenBased;
}

// Where a finger rests to steer or swipe on the screen scheme: in the middle band, low enough
// to steer, clear of the hand of cards and the corner buttons.
Vector2 screenMiddle(const Input& in) {
  return {static_cast<float>(in.screenWidth()) * 0.5f,
          static_cast<float>(in.screenHeight()) * 0.45f};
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
    // While Keld aims any new touch fires; otherwise the jump button on the D-pad schemes, an
    // upward swipe through the middle on the screen scheme.
    const Vector2 mid = screenMiddle(in);
    if (screenScheme(bot.engine(), rider)) {
      if (rider.readyToShoot)
        bot.tap(mid);
      else
        bot.drag(mid, mid + Vector2{0.0f, 140.0f}, 6);
    } else if (RectTransform* b = rider.jumpBtn.get(); b && bot.onScreen(*b)) {
      bot.tap(*b);
    } else if (rider.readyToShoot) {
      bot.tap(mid);
    }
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

std::vector<ChaseBrain::Hazard> ChaseBrain::hazardsAhead(Autoplayer& bot,
                                                         const Transform& t) const {
  Engine& e = bot.engine();
  std::vector<Hazard> out;
  const Vector3 here = t.position();
  auto add = [&](const Collider& c, float grow, bool low) {
    const Bounds b = c.bounds();
    if (Vector3::distance(b.center, here) > kLookAhead + b.extents.magnitude()) return;
    Hazard h{1e9f, -1e9f, 1e9f, -1e9f, low};
    for (float x : {b.min().x, b.max().x})
      for (float z : {b.min().z, b.max().z}) {
        const Vector3 local = t.inverseTransformPoint({x, here.y, z});
        h.x0 = std::min(h.x0, local.x - grow);
        h.x1 = std::max(h.x1, local.x + grow);
        h.z0 = std::min(h.z0, local.z - grow);
        h.z1 = std::max(h.z1, local.z + grow);
      }
    // A log lying slantwise across the line: where Keld's line crosses it, not the corners of
    // its bounds, decides when it is jumped.
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c); box && low) {
      const Transform& lt = box->transform();
      const Vector3 n = lt.forward();
      const float facing = Vector3::dot(t.forward(), n);
      if (std::fabs(facing) > 0.3f) {
        const Vector3 mid = lt.transformPoint(box->center);
        const float cross = Vector3::dot(mid - here, n) / facing;
        const float half = box->size.z * 0.5f / std::fabs(facing);
        h.z0 = std::max(h.z0, cross - half);
        h.z1 = std::min(h.z1, cross + half);
      }
    }
    if (h.z1 > -2.0f && h.z0 < kLookAhead) out.push_back(h);
  };
  // What trips the horse (logs, ledges, spikes, lit dynamite with its blast round it) and what
  // it crashes into (boulders, troughs, wagons).
  for (obstacle* ob : e.findObjectsOfType<obstacle>()) {
    if (ob->exploded || !ob->gameObject().activeInHierarchy()) continue;
    const Collider* c = ob->getComponent<Collider>();
    if (!c) continue;
    const bool dynamite = ob->ObstacleType == ObType::Dynamite;
    add(*c, dynamite ? 5.0f : 0.0f, !dynamite);
  }
  for (GameObject* o : e.findGameObjectsWithTag("riderObstacle"))
    if (const Collider* c = o->getComponent<Collider>(); c && o->activeInHierarchy())
      add(*c, 0.0f, false);
  return out;
}

void ChaseBrain::steer(Autoplayer& bot, GameControlAction& rider) {
  Engine& e = bot.engine();
  const Transform& t = rider.transform();
  const Vector3 here = t.position() + Vector3{0, 1.0f, 0};
  const Vector3 fwd = t.forward();
  PhysicsWorld& physics = e.service<PhysicsWorld>();
  // Walls, rails, boulders and dropped obstacles along a bearing (triggers included: the drops
  // are).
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
  const float yaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
  auto yawGap = [](float a, float b) { return std::remainder(a - b, 360.0f); };

  float near = 1e9f;
  bool behind = false;
  nearestChaser(bot, rider, &near, &behind);
  const bool midair = rider.rider_keld && rider.rider_keld->animTag("midair");

  // The nearest hazard across Keld's line, widened by those lying alongside it (a gap between
  // them too narrow for the horse counts as blocked).
  std::vector<Hazard> hazards = hazardsAhead(bot, t);
  std::sort(hazards.begin(), hazards.end(),
            [](const Hazard& a, const Hazard& b) { return a.z0 < b.z0; });
  // The line widens with distance: the horse does not hold its heading exactly, and what lies
  // near the line far off is best passed wide.
  const float lane = kHalfWidth + kMargin;
  const Hazard* first = nullptr;
  for (const Hazard& h : hazards) {
    const float wide = lane + kSpread * std::max(h.z0, 0.0f);
    if (h.x0 < wide && h.x1 > -wide) {
      first = &h;
      break;
    }
  }
  Hazard block{};
  if (first) {
    block = *first;
    for (bool grew = true; grew;) {
      grew = false;
      for (const Hazard& h : hazards) {
        const bool alongside = h.z0 < block.z1 + 4.0f && h.z1 > block.z0 - 4.0f;
        const bool touching = h.x0 < block.x1 + 2.0f * lane && h.x1 > block.x0 - 2.0f * lane;
        const bool inside =
            h.x0 >= block.x0 && h.x1 <= block.x1 && h.z0 >= block.z0 && h.z1 <= block.z1;
        if (!alongside || !touching || inside) continue;
        block.x0 = std::min(block.x0, h.x0);
        block.x1 = std::max(block.x1, h.x1);
        block.z0 = std::min(block.z0, h.z0);
        block.z1 = std::max(block.z1, h.z1);
        block.low = block.low && h.low;
        grew = true;
      }
    }
  }

  // Jump what still lies across the line when it is too near to ride round, and a chaser about
  // to catch Keld (a horse in the air passes over them). The horse is over a log's height a
  // couple of units after the press and comes down some fifteen on: a low log is cleared from a
  // few lengths off; a boulder is too tall for it, so only a last chance.
  const bool onLine = first && block.x0 < kHalfWidth + 0.4f && block.x1 > -kHalfWidth - 0.4f;
  const float jumpFrom = block.low ? kJumpLow : kJumpTall;
  // Too near to ride round a boulder any more: a jump is the only chance left.
  const bool jumpNow = onLine && ((block.z0 >= jumpFrom && block.z0 <= kJumpReach) ||
                                  (!block.low && block.z0 > 1.5f && block.z0 < jumpFrom));
  // A chaser is jumped clear of, unless the leap would come down on a log ahead: that one is
  // jumped in a moment instead.
  const bool logUnderLanding =
      onLine && block.low && block.z0 > kJumpReach && block.z0 < kJumpReach + 8.0f;
  if (!midair && (jumpNow || (near < kChaserJump && !logUnderLanding) ||
                  (!first && ahead < 7.0f && std::max(left, right) < 16.0f))) {
    bot.act("chase-jump", near < kChaserJump ? "jumps clear of a chaser" : "jumps an obstacle");
    pressMain(bot, rider, 2);
    bot.wait(8);
    return;
  }

  float steer = 0.0f;
  int frames = bot.random().range(5, 12);
  if (!dodging_) courseYaw_ = yaw;
  // In the air only what the leap cannot clear is steered round.
  const bool dodgeNow = first && (!midair || !block.low);
  if (dodgeNow) {
    // Round the side nearer Keld's line that the walls leave open: aim at a point beside its
    // end, and turn no further than it takes.
    const float zAt = std::max(block.z0, 4.0f);
    const float xs[2] = {block.x0 - lane - 0.5f, block.x1 + lane + 0.5f};
    float bestCost = 1e9f, bearing = 0.0f;
    int side = 0;
    for (int i = 0; i < 2; ++i) {
      const float x = xs[i];
      const float deg = std::atan2(x, zAt) * Mathf::Rad2Deg;
      const float reach = std::sqrt(x * x + zAt * zAt);
      const float room = clearance(deg, reach + 3.0f);
      const float off = std::fabs(yawGap(yaw + deg, courseYaw_));
      // Keep to the side chosen before unless the other is clearly better.
      const int thisSide = i == 0 ? -1 : 1;
      const float cost = std::fabs(x) + (room < reach ? 1000.0f : 0.0f) +
                         (off > 60.0f ? 500.0f : 0.0f) +
                         (dodging_ && dodgeSide_ != 0 && thisSide != dodgeSide_ ? 4.0f : 0.0f);
      if (cost < bestCost) {
        bestCost = cost;
        bearing = deg;
        side = thisSide;
      }
    }
    dodgeSide_ = side;
    dodging_ = true;
    // Short presses as it nears, so that the jump is not missed between two looks.
    const int most = block.z0 < 2.0f * kJumpBy ? 5 : 10;
    if (std::fabs(bearing) > 2.0f) {
      steer = bearing > 0.0f ? 1.0f : -1.0f;
      frames = std::clamp(static_cast<int>(std::fabs(bearing) * 0.8f), 3, most);
    } else {
      frames = 3;
    }
    if (!reportedDodge_) {
      reportedDodge_ = true;
      bot.act("chase-dodge",
              block.low ? "rides round a log across the way" : "rides round an obstacle");
    }
  } else {
    if (!first) {
      reportedDodge_ = false;
      dodgeSide_ = 0;
    }
    // Back on the line the course runs along once past what was dodged; the line follows the
    // heading held while nothing was in the way.
    if (dodging_ && !midair) {
      const float back = yawGap(courseYaw_, yaw);
      if (std::fabs(back) > 4.0f) {
        steer = back > 0.0f ? 1.0f : -1.0f;
        frames = std::clamp(static_cast<int>(std::fabs(back) * 0.8f), 2, 10);
      } else {
        dodging_ = false;
      }
    }
    if (!dodging_) {
      // Towards a pickup ahead when the way is open; away from what blocks it otherwise.
      if (ahead > 25.0f)
        for (pickup* p : e.findObjectsOfType<pickup>()) {
          const Vector3 local = t.inverseTransformPoint(p->transform().position());
          if (local.z > 5.0f && local.z < 45.0f && std::fabs(local.x) < 15.0f) {
            if (std::fabs(local.x) > 1.5f) steer = local.x > 0 ? 1.0f : -1.0f;
            break;
          }
        }
    }
    if (ahead < 30.0f || std::fabs(left - right) > 12.0f) steer = left > right ? -1.0f : 1.0f;
  }
  // A horse in the air turns three times as fast as on the ground: it is held straight until it
  // lands (or it comes down along the log it leapt), unless a boulder lies ahead.
  if (midair && !dodgeNow) steer = 0.0f;
  // A chaser closing in is watched closely, so the jump comes before its reach.
  if (near < kChaserWatch) frames = std::min(frames, 3);
  if (steer == 0.0f) {
    bot.wait(frames);
    return;
  }
  if (screenScheme(e, rider)) {
    // A finger low on the screen, off to the side to turn that way.
    const Vector2 c = screenMiddle(e.input());
    const float reach = std::min(450.0f, c.x - 20.0f);
    bot.holdMoving(c, c + Vector2{steer * reach, 0.0f}, frames);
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
    reported_ = aimingReported_ = reportedDodge_ = dodging_ = false;
    cardSince_ = -1;
    bot.act("chase", ++attempts_ == 1 ? "is caught: a chase begins in " + bot.scene()
                                      : "rides the chase again in " + bot.scene());
  }
  // A caught Keld's horse leaves play, so the end and its prompts come before the rider.
  // The last chaser is out, but a trip in the moment before the results still loses it.
  if (cc->victory && cc->victoryPending() && !cc->chaseOver) {
    // So the bot keeps riding clear of what lies ahead until the results take over.
    GameControlAction* rider = cc->drovanRider.get();
    if (rider && rider->gameObject().activeInHierarchy())
      steer(bot, *rider);
    else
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
