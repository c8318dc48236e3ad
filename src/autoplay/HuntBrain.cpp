#include "autoplay/HuntBrain.h"

#include <algorithm>
#include <cmath>

#include "hunting/AnimalStats.h"
#include "hunting/HUNTWeaponChange.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/animalAI.h"
#include "hunting/huntPos.h"
#include "hunting/huntingMaster.h"
#include "input/DpadControl.h"
#include "overworld/owCities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

constexpr float kRadToDeg = 57.29578f;
// The longest a hunt goes on (frames), and the points after which the towns feel the most of it.
constexpr int kHuntFrames = 5400;
constexpr int kEnoughPoints = 100;
// Beyond this the bot goes to the aiming view; beyond the second it does not shoot.
constexpr float kAimViewDistance = 30.0f;
constexpr float kFarthest = 110.0f;
// Frames from a look at the quarry to the view standing where it was asked to.
constexpr float kLeadFrames = 16.0f;
// Frames with no game in sight after which the bot goes home.
constexpr int kNothingInSight = 1200;

float wrapDegrees(float a) {
  while (a > 180.0f)
    a -= 360.0f;
  while (a < -180.0f)
    a += 360.0f;
  return a;
}

// The collider of the animal's head, when it has one.
const Collider* headOf(const AnimalStats& a) {
  for (Collider* c : a.gameObject().getComponentsInChildren<Collider>())
    if (c->gameObject().compareTag("huntableHead")) return c;
  return nullptr;
}

const Collider* bodyOf(const AnimalStats& a) {
  for (Collider* c : a.gameObject().getComponents<Collider>())
    if (!c->isTrigger) return c;
  return nullptr;
}

bool isPredatorCharging(const AnimalStats& a) {
  const animalAI* ai = a.ai.get();
  return ai && ai->attackMode && ai->ThisPredator != animalAI::predatorTypes::none;
}

}  // namespace

Vector2 HuntBrain::anglesToward(Vector3 direction, const Quaternion& rest) {
  const Vector3 local = Quaternion::inverse(rest) * direction.normalized();
  const float flat = std::sqrt(local.x * local.x + local.z * local.z);
  return {std::atan2(local.x, local.z) * kRadToDeg, std::atan2(local.y, flat) * kRadToDeg};
}

void HuntBrain::enter(Autoplayer& bot) {
  looked_ = shots_ = points_ = aimFrames_ = 0;
  wantStand_ = -1;
  confirmed_ = asked_ = answered_ = reported_ = deathSeen_ = false;
  quarry_.reset();
  lastQuarryFrame_ = -1;
  givenUp_.clear();
  viewOffset_ = lastView_ = Vector2{};
  kills_.clear();
  seenDead_.clear();
  healthBefore_.clear();
  if (const GlobalSave* gs = GlobalSave::GSinstance(bot.engine())) healthBefore_ = gs->cityHealth;
  startFrame_ = lastSightFrame_ = bot.frame();
  bot.wait(bot.random().range(40, 80));
}

AnimalStats* HuntBrain::pickQuarry(Autoplayer& bot, huntingMaster& hm, Vector3 eye) {
  AnimalStats* best = nullptr;
  float bestScore = 0.0f;
  PhysicsWorld& physics = bot.engine().service<PhysicsWorld>();
  for (AnimalStats* a : bot.engine().findObjectsOfType<AnimalStats>()) {
    if (a->dead || a->HP <= 0.0f) continue;
    if (auto it = givenUp_.find(a); it != givenUp_.end() && bot.frame() - it->second < 900)
      continue;
    const Collider* body = bodyOf(*a);
    const Vector3 at = body ? body->bounds().center : a->transform().position();
    const Vector3 to = at - eye;
    const float d = to.magnitude();
    if (d > kFarthest || d < 0.5f) continue;
    // In sight: the first thing a ray to it meets is the animal.
    auto seen = physics.raycast(eye, to / d, d + 2.0f, hm.impactLayer);
    if (!seen || !seen->collider ||
        seen->collider->gameObject().getComponentInParent<AnimalStats>() != a)
      continue;
    // Out of this gun's reach (more shots than a frightened animal waits for): let it come
    // nearer. A charging predator is shot whatever it takes.
    if (const huntingMaster::gunChosen* gun = hm.chosenGun(); gun && !isPredatorCharging(*a)) {
      const float perShot =
          gun->power * huntingMaster::powerFactor(gun->range, d) * (headOf(*a) ? 1.5f : 1.0f);
      // A predator is left alone unless one shot drops it: wounded, it charges.
      const float shotsAllowed =
          a->ai && a->ai->ThisPredator != animalAI::predatorTypes::none ? 1.0f : 3.0f;
      if (perShot <= 0.0f || a->HP / perShot > shotsAllowed) continue;
    }
    // A charging predator comes first; otherwise points for the distance (a shot loses power
    // with it, and a near animal is easier to hit).
    float score = static_cast<float>(std::max(1, a->pointsWorth)) / std::pow(5.0f + d, 1.5f);
    if (isPredatorCharging(*a)) score += 1000.0f / (1.0f + d);
    if (a == quarry_.get()) score *= 1.5f;  // keep on one animal
    if (score > bestScore) {
      bestScore = score;
      best = a;
    }
  }
  return best;
}

Vector3 HuntBrain::aimPoint(Autoplayer& bot, AnimalStats& quarry, Vector3 eye) {
  const Collider* head = headOf(quarry);
  const Collider* body = bodyOf(quarry);
  const Vector3 centre = body ? body->bounds().center : quarry.transform().position();
  // Its pace, from where it stood a few frames ago.
  const Vector3 pos = quarry.transform().position();
  if (lastQuarryFrame_ >= 0 && quarry_.get() == &quarry && bot.frame() > lastQuarryFrame_) {
    const float dt = static_cast<float>(bot.frame() - lastQuarryFrame_);
    quarryVelocity_ = (pos - lastQuarryPos_) / dt;
  } else {
    quarryVelocity_ = Vector3::zero();
  }
  lastQuarryPos_ = pos;
  lastQuarryFrame_ = bot.frame();
  // Standing still, the head when it shows (a ray to it is not stopped by the body first);
  // moving, the body, led by the frames a turn of the view takes.
  const bool still = quarryVelocity_.magnitude() < 0.01f;
  Vector3 at = centre;
  if (head && still) {
    const Vector3 h = head->bounds().center;
    const Vector3 to = h - eye;
    auto seen =
        bot.engine().service<PhysicsWorld>().raycast(eye, to.normalized(), to.magnitude() + 1.0f);
    if (seen && seen->collider == head) at = h;
  }
  return at + quarryVelocity_ * kLeadFrames;
}

void HuntBrain::turn(Autoplayer& bot, huntingMaster& hm, Vector2 delta) {
  Engine& e = bot.engine();
  const Input& in = e.input();
  const float w = static_cast<float>(in.screenWidth()), h = static_cast<float>(in.screenHeight());
  const float udt = std::max(1e-4f, e.time().unscaledDeltaTime());
  // Degrees a pixel of motion turns the view each frame, as the control style reads it.
  const int frames =
      std::clamp(static_cast<int>(std::fabs(delta.x) + std::fabs(delta.y)) / 6 + 2, 2, 10);
  if (!in.isMobile()) {
    const float perPixel = 0.1f * std::max(1.0f, hm.turnSpeed) * udt;
    Vector2 px = delta / perPixel;
    const float cap = w * 0.4f;
    if (px.magnitude() > cap) px = px.normalized() * cap;
    const Vector2 from{w * 0.5f - px.x * 0.5f, h * 0.5f - px.y * 0.5f};
    // The arms follow the view only while the button is down: held a moment after the move.
    bot.dragRight(from, from + px, frames, 10);
    return;
  }
  const float perPixel = 13.0f * udt;
  Vector2 px = delta / perPixel;
  const float cap = h * 0.35f;
  if (px.magnitude() > cap) px = px.normalized() * cap;
  // With the pad style, a drag that begins on the pad; else one over the open view, left of the
  // buttons.
  Vector2 from{w * 0.4f, h * 0.5f};
  if (const GlobalSave* gs = GlobalSave::GSinstance(e);
      gs && gs->settings.joystickMode != joystickStyle::ScreenBased && hm.dpad && hm.dpad->dpadBG)
    if (const RectTransform* bg = hm.dpad->dpadBG->getComponent<RectTransform>();
        bg && bot.onScreen(*bg))
      from = Autoplayer::centreOf(*bg);
  bot.drag(from, from + px, frames);
}

bool HuntBrain::endHunt(Autoplayer& bot, const char* why) {
  Engine& e = bot.engine();
  HuntingUIAdditional* hua = e.findObjectOfType<HuntingUIAdditional>();
  if (!hua) return false;
  // A pause asked for that brought no prompt (the gun was mid-shot): ask again.
  if (asked_ && bot.frame() - askFrame_ < 240) {
    bot.wait(30);
    return true;
  }
  asked_ = true;
  askFrame_ = bot.frame();
  bot.act("hunt-end", std::string("asks to end the hunt: ") + why);
  if (e.input().isMobile() && hua->UIE.btn_PAUSE)
    bot.tap(*hua->UIE.btn_PAUSE);
  else
    bot.press(Key::P);
  bot.wait(60);
  return true;
}

void HuntBrain::report(Autoplayer& bot) {
  if (reported_) return;
  reported_ = true;
  std::string kills;
  for (const auto& [kind, n] : kills_)
    kills += (kills.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
  bot.act("hunt-kills", "killed " + (kills.empty() ? std::string("nothing") : kills) + " for " +
                            std::to_string(points_) + " points in " + std::to_string(shots_) +
                            " shots");
}

void HuntBrain::think(Autoplayer& bot) {
  Engine& e = bot.engine();
  const bool phone = e.input().isMobile();
  huntingMaster* hm = e.findObjectOfType<huntingMaster>();
  HuntingUIAdditional* hua = e.findObjectOfType<HuntingUIAdditional>();
  if (!hm || !hua) {
    bot.wait(30);
    return;
  }
  // Choosing the stand: the one nearest where the game comes out (the spawning grounds),
  // stepped to with the chooser's arrows, then the confirm button.
  if (huntPos* chooser = e.findObjectOfType<huntPos>(); chooser && !confirmed_) {
    const int stands = static_cast<int>(chooser->mountingPos.size());
    if (wantStand_ < 0) {
      wantStand_ = 0;
      float best = 1e9f;
      const std::vector<GameObject*> grounds = e.findGameObjectsWithTag("interest");
      for (int i = 0; i < stands; ++i) {
        const GameObject* stand = chooser->mountingPos[static_cast<size_t>(i)].get();
        if (!stand) continue;
        float sum = 0.0f;
        for (const GameObject* g : grounds)
          if (g->name == "interest_spawn")
            sum += (g->transform().position() - stand->transform().position()).magnitude();
        if (sum < best) {
          best = sum;
          wantStand_ = i;
        }
      }
    }
    if (stands > 0 && chooser->setPos != wantStand_ && looked_ < stands) {
      // The arrows show once the chooser has faded in.
      if (chooser->nextArro && bot.onScreen(*chooser->nextArro) && chooser->hea &&
          chooser->hea->alpha >= 1.0f) {
        ++looked_;
        bot.tap(*chooser->nextArro);
        bot.wait(bot.random().range(30, 60));
      } else {
        bot.wait(10);
      }
      return;
    }
    if (chooser->confirmBtn && bot.onScreen(*chooser->confirmBtn)) {
      confirmed_ = true;
      const std::string stand = chooser->posDetailHEADER ? chooser->posDetailHEADER->text : "";
      bot.act("hunt-stand", "hunts from stand " + std::to_string(chooser->setPos + 1) + " of " +
                                std::to_string(stands) + (stand.empty() ? "" : " (" + stand + ")") +
                                ", nearest the game");
      bot.tap(*chooser->confirmBtn);
      bot.wait(150);
      return;
    }
    bot.wait(30);
    return;
  }
  // The fallen, counted once each.
  for (AnimalStats* a : e.findObjectsOfType<AnimalStats>())
    if (a->dead &&
        std::find(seenDead_.begin(), seenDead_.end(), Ref<AnimalStats>(a)) == seenDead_.end()) {
      seenDead_.emplace_back(a);
      kills_[a->_name]++;
      bot.act("hunt-kill",
              "kills a " + a->_name + " (" + std::to_string(a->pointsWorth) + " points)");
    }
  points_ = hm->pointsAccumulated;
  if (hm->dead) {
    if (!deathSeen_) {
      deathSeen_ = true;
      report(bot);
      bot.act("hunt-death", "is killed by an animal; the hunt is lost");
    }
    bot.wait(60);
    return;
  }
  if (!hm->SetLoc) {
    bot.wait(30);
    return;
  }
  // The prompt is up: answer yes.
  if (hua->UIE.promptButtons && hua->UIE.promptButtons->alpha >= 1.0f) {
    if (answered_) {
      bot.wait(60);
      return;
    }
    answered_ = true;
    report(bot);
    bot.act("hunt-end", "ends the hunt");
    if (phone && hua->UIE.btn_YES)
      bot.tap(*hua->UIE.btn_YES);
    else
      bot.press(Key::Y);
    bot.wait(60);
    return;
  }
  if (hua->showLeavingStats) {
    // The towns' bars: journalled as they fall, town by town.
    if (const GlobalSave* gs = GlobalSave::GSinstance(e); gs && hm->townview)
      for (size_t i = 0; i < gs->cityHealth.size() && i < healthBefore_.size(); ++i)
        if (gs->cityHealth[i] < healthBefore_[i]) {
          bot.act("hunt-town", "the hunt costs " + std::string(cityName(static_cast<owCities>(i))) +
                                   " health, " +
                                   std::to_string(static_cast<int>(healthBefore_[i])) + " -> " +
                                   std::to_string(static_cast<int>(gs->cityHealth[i])));
          healthBefore_[i] = gs->cityHealth[i];
        }
    bot.wait(60);
    return;
  }
  if (asked_ && bot.frame() - askFrame_ < 240) {
    bot.wait(30);
    return;
  }
  asked_ = false;
  // Done: enough points, no cartridges, or the time spent.
  huntingMaster::gunChosen* gun = hm->chosenGun();
  const int ammo = gun ? gun->ammo : 0, sets = gun ? gun->ammoSets : 0;
  if (points_ >= kEnoughPoints) {
    endHunt(bot, "the towns will feel this bag");
    return;
  }
  if (ammo <= 0 && sets <= 0) {
    endHunt(bot, "no cartridges left");
    return;
  }
  if (bot.frame() - startFrame_ > kHuntFrames) {
    endHunt(bot, "the day is spent");
    return;
  }
  // Reloading by itself: wait for it.
  if (ammo <= 0 || hm->animName("RELOAD")) {
    bot.wait(20);
    return;
  }
  Camera* cam = Camera::main(e);
  if (!cam) {
    bot.wait(20);
    return;
  }
  const Vector3 eye = cam->transform().position();
  AnimalStats* quarry = pickQuarry(bot, *hm, eye);
  if (!quarry) {
    // Nothing in sight: look about, a quarter turn at a time; for long, home.
    quarry_.reset();
    if (bot.frame() - lastSightFrame_ > kNothingInSight) {
      endHunt(bot, e.findObjectsOfType<AnimalStats>().size() == seenDead_.size()
                       ? "nothing left to shoot"
                       : "no game in sight");
      return;
    }
    bot.act("hunt-look", "looks about for game");
    turn(bot, *hm, {bot.random().range(60.0f, 100.0f), -hm->_currentAngles.y * 0.5f});
    bot.wait(bot.random().range(20, 50));
    return;
  }
  lastSightFrame_ = bot.frame();
  if (quarry != quarry_.get()) {
    quarry_ = quarry;
    aimFrames_ = 0;
    lastQuarryFrame_ = -1;
    bot.act("hunt-aim", std::string("aims at a ") + quarry->_name +
                            (isPredatorCharging(*quarry) ? " charging at him" : ""));
  }
  const Vector3 at = aimPoint(bot, *quarry, eye);
  const float distance = (at - eye).magnitude();
  // The aiming view for far game, the plain view near (the wheel, or a pinch).
  const bool wantAim = distance > kAimViewDistance && !isPredatorCharging(*quarry);
  if (wantAim != hm->aimMode) {
    const Input& in = e.input();
    if (phone)
      bot.pinch({static_cast<float>(in.screenWidth()) * 0.45f,
                 static_cast<float>(in.screenHeight()) * 0.6f},
                wantAim ? 260.0f : 120.0f, wantAim ? 120.0f : 260.0f, 8);
    else
      bot.scroll(wantAim ? 1.0f : -1.0f);
    bot.wait(20);
    return;
  }
  // The turn asked of the view; the camera sits a little off the arms' pivot, so where it
  // looks is measured once it has caught up with the last turn, and the difference kept.
  const Vector2 want = anglesToward(at - eye, hm->_initialOrientation);
  const Vector2 seen = anglesToward(cam->transform().forward(), hm->_initialOrientation);
  const int gap = std::max(1, bot.frame() - lastViewFrame_);
  const Vector2 moved{wrapDegrees(seen.x - lastView_.x), seen.y - lastView_.y};
  lastView_ = seen;
  lastViewFrame_ = bot.frame();
  const Vector2 offset{wrapDegrees(seen.x - hm->_currentAngles.x), seen.y - hm->_currentAngles.y};
  if (moved.magnitude() / static_cast<float>(gap) < 0.02f && offset.magnitude() < 5.0f)
    viewOffset_ = offset;
  const Vector2 delta{wrapDegrees(want.x - hm->_currentAngles.x - viewOffset_.x),
                      want.y - hm->_currentAngles.y - viewOffset_.y};
  const Vector2 behind{wrapDegrees(want.x - seen.x), want.y - seen.y};
  // Aimed: the reticle stands on the animal and the view has caught up; fire.
  const Collider* onIt = hm->hit.collider.get();
  const bool onQuarry = onIt && onIt->gameObject().getComponentInParent<AnimalStats>() == quarry;
  if (onQuarry && behind.magnitude() < 4.0f) {
    ++shots_;
    bot.act("hunt-shot",
            std::string("fires at the ") + quarry->_name + " " +
                std::to_string(static_cast<int>(distance)) + " m off" +
                (onIt->gameObject().compareTag("huntableHead") ? ", at the head" : ""));
    if (phone && hm->fireBtn && bot.onScreen(*hm->fireBtn)) {
      bot.tap(*hm->fireBtn);
    } else {
      const Input& in = e.input();
      const Vector2 middle{static_cast<float>(in.screenWidth()) * 0.5f,
                           static_cast<float>(in.screenHeight()) * 0.5f};
      bot.tap(middle);
    }
    aimFrames_ = 0;
    bot.wait(bot.random().range(22, 34));
    return;
  }
  if (++aimFrames_ > 90) {
    // The view could not be brought onto it (behind cover, out of the view's reach).
    givenUp_[quarry] = bot.frame();
    quarry_.reset();
    bot.wait(5);
    return;
  }
  if (delta.magnitude() > 0.3f) turn(bot, *hm, delta);
  // The view follows the turn in a few frames.
  bot.wait(std::clamp(static_cast<int>(behind.magnitude() * 0.3f), 2, 10));
}

}  // namespace drovan
