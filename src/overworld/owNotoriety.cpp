/*
 * Connects the hub's callbacks to the star banner, the wanted signs and the labor list. wire()
 * runs in awake() when the hub is already known there, otherwise in start(). Star changes run as
 * banner() sequences that write notoriety and shown_ together, while update() repaints the stars,
 * copies notoriety into shown_ when no banner runs and starts a labor recount when the sheriffs'
 * total changes. A town's hasSign flag joins posting and tearing down: createWantedSign sets it
 * and DestroySign clears it.
 */
#include "overworld/owNotoriety.h"

#include <algorithm>

#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "overworld/overworldNPC.h"
#include "overworld/owPauseMenu.h"
#include "overworld/owPopup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/media/ParticleEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {
constexpr float kStarPop = 1.7f;
}

void owNotoriety::awake() {
  if (!hub) hub = getComponent<overworld>();
  // Before the hub starts: it posts the starting signs through these.
  if (hub) wire();
}

void owNotoriety::start() {
  if (!hub) {
    hub = engine().findObjectOfType<overworld>();
    if (hub) wire();
  }
  if (!hub) log().warning("owNotoriety: no overworld to serve");
  if (notorietyStars.empty())
    if (const owPauseMenu* pm = engine().findObjectOfType<owPauseMenu>())
      notorietyStars = pm->UIP.notorietyStars;
  if (hudStars.empty() && hub) hudStars = hub->HUD.notorietyStars;
  if (const GlobalSave* g = GlobalSave::GSinstance(engine())) shown_ = g->notoriety;
}

void owNotoriety::wire() {
  overworld* o = hub.get();
  // The callbacks hold a Ref and test it on each call, so a hub that outlives this component does
  // nothing through them.
  Ref<owNotoriety> self(*this);
  o->onGainNotoriety = [self](int n) {
    if (owNotoriety* b = self.get()) b->startSequence(b->banner(n, +1));
  };
  o->onLoseNotoriety = [self](int n) {
    if (owNotoriety* b = self.get()) b->startSequence(b->banner(n, -1));
  };
  o->onWantedSignRandom = [self](int n, bool startingOff) {
    if (owNotoriety* b = self.get()) b->createdWantedSignRandom(n, startingOff);
  };
  o->onWantedSign = [self](owCities c) {
    if (owNotoriety* b = self.get()) b->createWantedSign(c, true);
  };
  o->onDestroySign = [self](overworldNPC& sign) {
    if (owNotoriety* b = self.get()) b->startSequence(b->DestroySign(Ref<overworldNPC>(sign)));
  };
  o->onRecheckLabors = [self](bool notice) {
    if (owNotoriety* b = self.get()) b->RecheckLaborNumber(notice);
  };
}

void owNotoriety::update() {
  overworld* o = hub.get();
  GlobalSave* g = GlobalSave::GSinstance(engine());
  if (!o || !g) return;
  // Someone else set notoriety outright (a chase's outcome, the tutorial): follow it.
  if (running_ == 0) shown_ = g->notoriety;
  const Animator* b = o->_pauseBanner.get();
  if ((b && b->getCurrentAnimatorStateInfo(0).isName(owanim::NOTORIETY)) || o->pauseShown())
    updateNotorietyStars();
  updateHudStars();
  // The labors: a change in the sheriffs' progress recounts them with the notice.
  if (!g->UL_sheriff.empty()) {
    // Only the first five sheriffs count. The total is compared with the one kept on the game
    // state, and storing it after the recount keeps the notice to one per change instead of one
    // per frame.
    int sum = 0;
    for (size_t k = 0; k < g->UL_sheriff.size() && k < 5; ++k)
      sum += g->UL_sheriff[k].amountStored;
    if (sum != g->lastLaborCount) {
      RecheckLaborNumber(true);
      g->lastLaborCount = sum;
    }
  }
}

// --- the stars ---

Sequence owNotoriety::banner(int amount, int direction) {
  // running_ counts overlapping banners; while it is above 0, update() leaves shown_ to them. Each
  // point is added to the current notoriety rather than aimed at a fixed total, so two banners
  // running together both count.
  ++running_;
  const Ref<overworld> o = hub;
  // One point of the change, on the game state and on the stars.
  auto point = [this, direction] {
    GlobalSave* g = GlobalSave::GSinstance(engine());
    if (g) g->notoriety = std::clamp(g->notoriety + direction, 0, 6);
    shown_ = g ? g->notoriety : std::clamp(shown_ + direction, 0, 6);
  };
  // Leaving meanwhile (a chase, a mission), the change is made at once so no crime is lost.
  auto leaving = [o] { return !o || o->leavingOverworld; };
  // The banner waits for the action menu to close. A change of 3 then takes 0.4 + 0.2 + 3 * 0.15 =
  // 1.05 real seconds. Leaving skips the waits not yet begun, and the loop makes the remaining
  // points in a row.
  co_await waitUntil([o, leaving] { return leaving() || !o->actionMenuShown(); });
  if (!leaving()) co_await waitRealSeconds(0.4f);
  if (overworld* h = o.get(); h && !leaving())
    if (Animator* b = h->_pauseBanner.get()) b->play(owanim::NOTORIETY, 0, 0.0f);
  if (!leaving()) co_await waitRealSeconds(0.2f);
  for (int i = 0; i < amount; ++i) {
    point();
    changeStarSize(shown_);
    if (!leaving()) co_await waitRealSeconds(0.15f);
  }
  --running_;
}

void owNotoriety::changeStarSize(int value) {
  // Value 3 pops star index 2, the last one lit; 1 and 0 both pop index 0, so losing the last
  // point still shows on a star.
  const int star = value <= 1 ? 0 : value - 1;
  ++starPops;
  lastPoppedStar = star;
  if (star < static_cast<int>(hudStars.size()))
    if (Image* s = hudStars[static_cast<size_t>(star)].get())
      s->transform().setLocalScale(Vector3::one() * kStarPop);
  if (star < 0 || star >= static_cast<int>(notorietyStars.size())) {
    if (!notorietyStars.empty()) log().warning("owNotoriety: no star " + std::to_string(star));
    return;
  }
  if (Image* s = notorietyStars[static_cast<size_t>(star)].get())
    s->transform().setLocalScale(Vector3::one() * kStarPop);
}

void owNotoriety::updateHudStars() {
  if (hudStars.empty()) return;
  // At 60 frames a second k is about 0.17, so a star popped to 1.7 drops to about 1.58 in one
  // step; the clamp stops a long frame from overshooting 1.
  const float k = Mathf::clamp(time().unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  for (size_t i = 0; i < hudStars.size(); ++i) {
    Image* s = hudStars[i].get();
    if (!s) continue;
    Transform& t = s->transform();
    t.setLocalScale(Vector3::lerp(t.localScale(), Vector3::one(), k));
    s->color = static_cast<int>(i) < shown_ ? hudStarLit : hudStarDark;
  }
}

void owNotoriety::updateNotorietyStars() {
  const GlobalSave* g = GlobalSave::GSinstance(engine());
  const int held = g ? g->notoriety : 0;
  const float k = Mathf::clamp(time().unscaledDeltaTime() * 10.0f, 0.0f, 1.0f);
  for (size_t i = 0; i < notorietyStars.size(); ++i) {
    Image* s = notorietyStars[i].get();
    if (!s) continue;
    Transform& t = s->transform();
    t.setLocalScale(Vector3::lerp(t.localScale(), Vector3::one(), k));
    s->color = static_cast<int>(i) < held ? Color::white() : Color::black();
  }
}

// --- wanted signs ---

int owNotoriety::signCount() const {
  return static_cast<int>(engine().findGameObjectsWithTag(kSignTag).size());
}

// The checks on town, template and sign point come before instantiate(), so a refusal leaves
// nothing in the scene, and hasSign is set only once a sign stands.
bool owNotoriety::createWantedSign(owCities c, bool withNotice) {
  overworld* o = hub.get();
  CityWaypoints* town = o ? o->city(static_cast<int>(c)) : nullptr;
  if (!town) {
    log().warning("owNotoriety: no town " + std::to_string(static_cast<int>(c)) + " to sign");
    return false;
  }
  if (town->hasSign) return false;
  if (signTemplate.empty() || !engine().hasTemplate(signTemplate)) {
    log().warning("owNotoriety: no wanted sign template \"" + signTemplate + "\"");
    return false;
  }
  const GameObject* at = town->signPoint.get();
  if (!at) {
    log().warning("owNotoriety: " + town->cityName + " has no sign point");
    return false;
  }
  Transform* holder = o->NPCHolder ? &o->NPCHolder->transform() : nullptr;
  GameObject* sign = engine().instantiate(signTemplate, at->transform().position(),
                                          at->transform().rotation(), holder);
  if (!sign) return false;
  // DestroySign uses this id to find the town whose hasSign it must clear.
  if (overworldNPC* npc = sign->getComponentInChildren<overworldNPC>(true)) npc->cityIDSign = c;
  if (withNotice) {
    ++signNotices;
    if (owPopup* p = signNotif.get()) p->SHOW();
  }
  // Onto the ground below.
  const overworldControl* r = o->rider.get();
  const uint32_t ground = r ? r->groundLayer : 0u;
  // The ray starts 20 above the sign and runs 60 down, so it finds ground from 20 above to 40
  // below the sign point. With no rider, no ground layer or no hit the sign stays at the sign
  // point's height.
  if (ground != 0u)
    if (auto hit = engine().service<PhysicsWorld>().raycast(
            sign->transform().position() + Vector3::up() * 20.0f, Vector3::down(), 60.0f, ground,
            QueryTriggerInteraction::Ignore))
      sign->transform().setPosition(hit->point);
  town->hasSign = true;
  return true;
}

void owNotoriety::createdWantedSignRandom(int howMany, bool startingOff) {
  overworld* o = hub.get();
  if (!o || o->CityWP.empty()) {
    if (howMany > 0) log().warning("owNotoriety: no towns to post signs in");
    return;
  }
  // misses adds up over the whole call and is not reset by a success, which bounds the loop: with
  // five free towns and six signs asked for, at most five are posted and the draws end at the 20th
  // miss (the default missLimit).
  int misses = 0;
  while (howMany > 0) {
    const int i = random().range(0, static_cast<int>(o->CityWP.size()) - 1);
    CityWaypoints& town = o->CityWP[static_cast<size_t>(i)];
    if (town.hasSign) {
      ++misses;
    } else if (createWantedSign(town.cityID, !startingOff)) {
      --howMany;
    } else {
      ++misses;  // a town that cannot take a sign counts as signed
    }
    if (misses >= missLimit) {
      log().info("all cities have a sign, aborting mission");
      return;
    }
  }
}

Sequence owNotoriety::DestroySign(Ref<overworldNPC> sign) {
  overworld* o = hub.get();
  if (!o || !sign) co_return;
  // Here actions::x means no answer yet. It is set before the prompt so that an old answer cannot
  // end the wait below at once.
  o->act = actions::x;
  o->SoundFromSM(0);
  o->ActionReady(sign->ActionHeader, sign->ActionDesc, actions::destroy, actions::nothing,
                 actions::x);
  const Ref<overworld> h = hub;
  co_await waitUntil([h] { return !h || h->act != actions::x; });
  // The hub and the sign are looked up again after the wait, as either may be gone by then.
  overworld* ow = h.get();
  if (!ow) co_return;
  if (ow->act == actions::destroy) {
    if (overworldNPC* s = sign.get()) {
      if (CityWaypoints* town = ow->city(static_cast<int>(s->cityIDSign))) town->hasSign = false;
      ow->SoundFromSM(18);
      if (ParticleEffect* fx = s->gameObject().getComponentInChildren<ParticleEffect>(true)) {
        // The effect is taken off the sign so that it outlives it, and is removed on its own after
        // 3 seconds.
        fx->transform().setParent(nullptr, true);
        fx->play();
        engine().destroy(fx->gameObject(), 3.0f);
      }
      GameObject* gone = s->parentToDestroy ? s->parentToDestroy.get() : &s->gameObject();
      engine().destroy(*gone);
    }
    ow->loseNotoriety(1);
    ow->SoundFromSM(0);
  } else if (ow->act == actions::nothing) {
    ow->SoundFromSM(1);
  }
  if (GameObject* menu = ow->_action.get()) menu->setActive(false);
  ow->act = actions::x;
}

// --- labors ---

void owNotoriety::RecheckLaborNumber(bool possibleNotif) {
  const GlobalSave* g = GlobalSave::GSinstance(engine());
  if (!g) return;
  auto mark = [this](size_t k, bool on) {
    if (k < scribbles.size())
      if (GameObject* s = scribbles[k].get()) s->setActive(on);
  };
  // Marks are cleared first because a sheriff counted in chapter 0 may fall short of the higher
  // threshold of chapter 1: an amountStored of 1 is enough in the first but not in the second.
  for (size_t k = 0; k < scribbles.size(); ++k)
    mark(k, false);
  const int chapter = std::clamp(g->chapter, 0, 3);
  if (Text* t = laborInstruction.get())
    t->text = labors[static_cast<size_t>(chapter)].in(g->settings.language);
  if (chapter <= 1) {
    const int threshold = chapter == 0 ? 1 : 2;
    laborsLeft = 5;
    for (size_t k = 0; k < 5; ++k)
      if (k < g->UL_sheriff.size() && g->UL_sheriff[k].amountStored >= threshold) {
        // With two sheriffs done the notice text is set to 5, then to 4, and laborsLeft ends at 3.
        // With none done the text is left as it was.
        mark(k, true);
        // The notice counts down from the number before.
        if (owPopup* p = laborNotif.get())
          if (Text* t = p->notifNumber.get()) t->text = std::to_string(laborsLeft);
        --laborsLeft;
      }
  } else {
    for (size_t k = 0; k < scribbles.size(); ++k)
      mark(k, true);
    // In chapter 2 one labor remains until valentino is set; chapter 3 has none.
    laborsLeft = chapter == 2 && !g->valentino ? 1 : 0;
  }
  if (possibleNotif) {
    ++laborNotices;
    if (owPopup* p = laborNotif.get()) p->SHOW();
  }
}

}  // namespace drovan
