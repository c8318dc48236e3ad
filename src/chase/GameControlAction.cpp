/*
 * Drives Keld through the chase: each frame it turns input into steering and jumps on the horse's
 * animator, nudges the horse away from walls and runs the timers for effects, magnet,
 * invincibility and long falls. The animator is the shared state: steering is stored in its Turn
 * parameter, and the names and tags of its current states decide whether a jump, a swerve or a
 * capture may happen. Pickups fill either the card deck or, without one, a list of throwables; a
 * throw starts here and is let go when the rider's animation sends its event back. Triggers and
 * collisions arrive outside the frame update, and the harmful ones end in a trip, a crash or a
 * capture reported to the control centre, whose chaseOver flag then shuts out most further
 * contacts.
 */
#include "chase/GameControlAction.h"

#include <algorithm>
#include <cmath>

#include "chase/ChaseNames.h"
#include "chase/RunPathPoints.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/cardDeck.h"
#include "chase/chaseLayers.h"
#include "chase/controlCenter.h"
#include "chase/crashSoundCustom.h"
#include "chase/obstacle.h"
#include "chase/pickup.h"
#include "chase/tossedBottle.h"
#include "frontend/buttonAnim.h"
#include "frontend/fauxShadow.h"
#include "input/DpadControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraDirector.h"
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

// Template slots of the throwables a deck pickup may hand out.
constexpr int kThrowables[] = {3, 4, 6};

// Null until a rider with an animator is known, so callers test the result before they play or
// read anything.
Animator* horseOf(const GameControlAction& g) {
  return g.rider_keld ? g.rider_keld->anim.get() : nullptr;
}

}  // namespace

// Looks up only the references that are still unset, so links made beforehand win. The voice
// volume and ground effect set found here are kept as baselines that update() goes back to.
void GameControlAction::start() {
  if (!rider_keld) rider_keld = getComponent<VeskRider>();
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
  if (!rpp) rpp = engine().findObjectOfType<RunPathPoints>();
  if (!cd) cd = engine().findObjectOfType<cardDeck>();
  if (_RiderAudio.vocalSFX) initVoiceVol = _RiderAudio.vocalSFX->volume;
  initEnvironmentSet = _RiderEffects.set;
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>())
    if (MaterialPtr m = r->material()) m->setFloat("_rimEffects", 1.0f);
  swipe.swipeDistance = swipeDistance;
}

// Reads the steering back from the animator, since no separate copy is kept here; without a horse
// it counts as straight ahead.
float GameControlAction::turn() const {
  Animator* a = horseOf(*this);
  return a ? a->getFloat(chaseanim::Turn) : 0.0f;
}

void GameControlAction::setTurn(float target, float smoothing, float dt) {
  if (Animator* a = horseOf(*this)) a->setFloat(chaseanim::Turn, target, smoothing, dt);
}

// The order matters: the path follower writes the steering first, the wall assist reads it, and
// the player's controls write it last. The assist therefore judges the player's steering from the
// frame before.
void GameControlAction::update() {
  Time& t = time();
  const float dt = t.deltaTime();
  Animator* horse = horseOf(*this);
  GlobalSave* gs = cc ? cc->gs.get() : nullptr;

  // Writes the same Turn value as the controls further down, so those override it in any frame in
  // which they run too.
  if (preRunning) followRunPath();

  // A touch on a rail sets bord to 1 and each further contact renews it, so the effect runs on for
  // about a second after the last touch instead of flickering between contacts.
  if (bord > 0.0f) {
    if (cc && cc->borda && !cc->borda->isPlaying()) cc->borda->play();
    bord -= dt;
  } else if (cc && cc->borda && cc->borda->isPlaying()) {
    cc->borda->stop();
  }

  if (cc && cc->chaseOver) stopSkids();
  steeringAssist();

  // Scaled from the volume stored at the start, not from the current one; otherwise the setting
  // would be multiplied in again every frame and the voice would fade away.
  if (_RiderAudio.vocalSFX && gs)
    _RiderAudio.vocalSFX->volume = initVoiceVol * gs->settings.voiceVol;
  // Written every frame, so a lasting change of pace has to go through anim_SpeedMultiplier; a
  // speed set straight on the animator is overwritten here.
  if (horse) horse->speed = anim_SpeedMultiplier;

  layoutButtons();

  // Water borrows effect slot 2 for as long as the flag from the trigger callbacks holds; leaving
  // it restores the set remembered at the start. The turning dust and the skid below both pick
  // their effect by this number.
  if (inWater_) {
    _RiderEffects.set = 2;
    if (_RiderEffects.debris.size() > 2 && _RiderEffects.debris[2] &&
        !_RiderEffects.debris[2]->isPlaying())
      _RiderEffects.debris[2]->play();
  } else {
    _RiderEffects.set = initEnvironmentSet;
    if (_RiderEffects.debris.size() > 2 && _RiderEffects.debris[2]) _RiderEffects.debris[2]->stop();
  }

  // Both flags are taken before the timers are reduced, so the frame in which a timer runs out
  // still gets its colour and pull. With both running, the magnet's cyan wins over the white of
  // invincibility.
  const bool magnet = magnetCooldown > 0.0f, invincible = invinceCooldown > 0.0f;
  if (magnet) magnetCooldown -= dt;
  if (invincible) invinceCooldown -= dt;
  enhancementEffects();
  const Color rim = magnet ? Color{0, 1, 1, 1} : invincible ? Color::white() : Color::black();
  for (Renderer* r : gameObject().getComponentsInChildren<Renderer>())
    if (MaterialPtr m = r->sharedMaterial()) m->setColor("_rimC", rim);
  if (magnet && cc) {
    const Vector3 keld = transform().position();
    for (GameObject* o : engine().findGameObjectsWithTag("pickup")) {
      pickup* p = o->getComponentInChildren<pickup>();
      if (!p || !p->magnetAttraction) continue;
      const float d = Vector3::distance(o->transform().position(), keld);
      // The pull grows as the pickup nears: at distance 30 the speed heads for 60, which moves it
      // 90 units a second after the factor of 1.5. Beyond 80 the target is 0, so a pickup left
      // behind eases to a stop.
      p->magneticSpeed = Mathf::lerp(p->magneticSpeed, d <= 80.0f ? 90.0f - d : 0.0f, 10.0f * dt);
      o->transform().setPosition(Vector3::moveTowards(
          o->transform().position(), keld + Vector3{0, 2.4f, 0}, p->magneticSpeed * 1.5f * dt));
      p->enforceGround();
    }
  }

  if (shootCooldown > 0.0f) shootCooldown -= dt;

  // Time is counted only once the drop below has been recognised as bottomless. After four seconds
  // the fader is held on the first frame of its cut to black and the chase ends; chaseOver keeps
  // that from being started on a chase already finished.
  if (acknowledgeHeight) {
    fallDMG += dt;
    if (fallDMG >= 4.0f && cc && !cc->chaseOver) {
      if (cc->fadeAnim) {
        cc->fadeAnim->play(chaseanim::fade_cutBlack, 0, 0.0f);
        cc->fadeAnim->speed = 0.0f;
      }
      cc->Gameover();
    }
  } else {
    fallDMG = 0.0f;
  }

  // Adds an extra sink of 6 units a second while the falling state plays. The ray starts 3 above
  // Keld, so ground level with his feet is still found. No ground within 100 means a deadly drop:
  // he cries out once, and the flag stops a repeat until he gallops again.
  if (rider_keld && rider_keld->animName(chaseanim::FALLING)) {
    transform().setPosition(transform().position() + Vector3{0, -6.0f * dt, 0});
    auto hit = engine().service<PhysicsWorld>().raycast(
        transform().position() + Vector3{0, 3, 0}, Vector3::down(), Mathf::Infinity,
        rider_keld->groundLayer, QueryTriggerInteraction::Ignore);
    if ((!hit || hit->distance >= 100.0f) && !acknowledgeHeight) {
      playVoice(9);
      acknowledgeHeight = true;
    }
  }

  // Input counts only with the HUD shown and the camera settled. While it is ignored nothing here
  // recentres the steering, so Turn keeps its last value unless the path follower writes it.
  if (cc && cc->hudShown() && canControl()) {
    if (!input().isMobile())
      desktopControls();
    else if (gs && gs->settings.joystickMode == joystickStyle::ScreenBased)
      screenControls();
    else
      dpadControls();
  }

  // Dust flies only in a firm turn at a gallop. The other branch stops just slots 0 and 1, because
  // slot 2 belongs to the water code above.
  const bool galloping = rider_keld && rider_keld->animName(chaseanim::MOTION);
  if (std::fabs(turn()) >= 0.4f && galloping) {
    const size_t k = static_cast<size_t>(_RiderEffects.set);
    if (k < _RiderEffects.debris.size() && _RiderEffects.debris[k] &&
        !_RiderEffects.debris[k]->isPlaying())
      _RiderEffects.debris[k]->play();
  } else {
    for (size_t k = 0; k < 2 && k < _RiderEffects.debris.size(); ++k)
      if (_RiderEffects.debris[k]) _RiderEffects.debris[k]->stop();
  }

  // The test of the time scale silences the hooves in a pause, when the animator still reports the
  // gallop. Galloping also proves there is ground again, so it calls off the fall countdown.
  if (galloping && t.timeScale > 0.0f) {
    if (_RiderAudio.gallopSFX && !_RiderAudio.gallopSFX->isPlaying()) _RiderAudio.gallopSFX->play();
    acknowledgeHeight = false;
  } else if (_RiderAudio.gallopSFX && _RiderAudio.gallopSFX->isPlaying()) {
    _RiderAudio.gallopSFX->stop();
  }

  if (_RiderAudio.grind && horse)
    _RiderAudio.grind->volume =
        cc && (cc->chaseOver || cc->victory) ? 0.0f : horse->getFloat(chaseanim::grind);
}

// Steers at the current point by its angle in Keld's own space, in radians cut to -1..1: a point
// at 45 degrees to the right gives about 0.79, and anything past roughly 57 degrees gives full
// lock. Within 9 units, measured flat, it moves on to the next point; the last one stays the
// target.
void GameControlAction::followRunPath() {
  if (!rpp || rpp->points.empty()) return;
  // The index may have been set from elsewhere or outlive a shorter path, so it is brought into
  // range before it is used.
  stepInPreRun = std::clamp(stepInPreRun, 0, static_cast<int>(rpp->points.size()) - 1);
  const Vector3 point = rpp->points[static_cast<size_t>(stepInPreRun)];
  const Vector3 local = transform().inverseTransformPoint(point);
  tempTurn = std::clamp(std::atan2(local.x, local.z), -1.0f, 1.0f);
  setTurn(tempTurn, 0.1f, time().deltaTime());
  Vector3 flat = point - transform().position();
  flat.y = 0.0f;
  if (flat.magnitude() < 9.0f && stepInPreRun < static_cast<int>(rpp->points.size()) - 1)
    ++stepInPreRun;
}

// Control comes back for the last 1.1 seconds of a camera blend, so the player can steer just
// before the view has settled. Without a camera brain there is nothing to wait for.
bool GameControlAction::canControl() const {
  auto* brain = cc && cc->vcams.vcBrain ? cc->vcams.vcBrain.get() : nullptr;
  return !brain || !brain->isBlending() || brain->blendTimeRemaining() <= 1.1f;
}

// More than a query: it also swaps the two button faces to suit readyToShoot. It returns true when
// the card button has no use, either because the main button is for shooting or because there is
// nothing to play.
bool GameControlAction::mainButtonOnly() {
  // A face is its image and its caption together.
  if (btnIMG0) btnIMG0->gameObject().setActive(!readyToShoot);
  if (btnIMG1) btnIMG1->gameObject().setActive(readyToShoot);
  return readyToShoot || (cd ? cd->cards().empty() : heldItems.empty());
}

// Eases in unscaled time, so the buttons keep moving while the game is slowed or stopped. The
// clamp keeps a long frame from overshooting: at 60 frames a second k is about 0.17, and from a
// tenth of a second upwards the buttons land at once.
void GameControlAction::layoutButtons() {
  if (!cardBtn && !jumpBtn) return;
  const bool alone = mainButtonOnly();
  const float k = Mathf::clamp01(10.0f * time().unscaledDeltaTime());
  if (cardBtn) {
    const float s = Mathf::lerp(cardBtn->localScale().x, alone ? 0.0f : 1.0f, k);
    cardBtn->setLocalScale({s, s, 1});
  }
  if (jumpBtn)
    jumpBtn->anchoredPosition =
        Vector2::lerp(jumpBtn->anchoredPosition, alone ? Vector2{-48, 0} : Vector2{-117, -49}, k);
}

// No new jump starts in the air, and none while a shot is ready, as the same press then serves for
// shooting. Steering is smoothed in unscaled time so that slow motion does not dull the controls.
void GameControlAction::desktopControls() {
  const Input& in = input();
  const float rdt = time().unscaledDeltaTime();
  const float sens = cc && cc->gs ? cc->gs->settings.turnSens : 1.0f;
  const bool midair = rider_keld && rider_keld->animTag(chaseanim::tagMidair);
  if (!midair && !readyToShoot &&
      (in.getMouseButtonDown(0) || in.getButtonDown("Fire1") || in.getButtonDown("Jump"))) {
    if (Animator* a = horseOf(*this)) a->play(chaseanim::JUMP, 0, 0.0f);
  }
  if (in.getMouseButtonDown(1) || in.getKeyDown(Key::E)) playHeldItem();
  setTurn(in.getAxis("Horizontal"), 0.2f * sens, rdt);
}

void GameControlAction::screenControls() {
  const Input& in = input();
  const float rdt = time().unscaledDeltaTime();
  const float sens = cc && cc->gs ? cc->gs->settings.turnSens : 1.0f;
  const bool midair = rider_keld && rider_keld->animTag(chaseanim::tagMidair);
  if (GetSwipe(in, swipe, "up", SwipeRule::CentralBandUp, time().deltaTime()) && !midair)
    if (Animator* a = horseOf(*this)) a->play(chaseanim::JUMP, 0, 0.0f);
  if ((cardBtn && GetTapped(in, *cardBtn)) || tappedCardZone()) playHeldItem();
  if (in.touchCount() > 0) {
    const Touch& t0 = in.getTouch(0);
    const int h = in.screenHeight() / 2;
    // Height measured from the middle of the screen, -1 at the bottom to 1 at the top. On a screen
    // 1080 high, touches up to 729 steer; those above are left for other uses.
    const float v = (t0.position.y - static_cast<float>(h)) / static_cast<float>(h);
    if ((t0.phase == TouchPhase::Moved || t0.phase == TouchPhase::Stationary) && v <= 0.35f) {
      // Full lock lies 450 pixels from the centre: on a screen 1920 wide, a finger at 1185 is 225
      // to the right and gives 0.5.
      const float x = (t0.position.x - static_cast<float>(in.screenWidth()) * 0.5f) / 450.0f;
      setTurn(std::clamp(x, -1.0f, 1.0f), 0.2f * sens, rdt);
      return;
    }
  }
  // Reached with no finger down, one too high on the screen, or one in a phase other than moved or
  // stationary: the steering eases back to straight.
  setTurn(0.0f, 0.2f, rdt);
}

void GameControlAction::dpadControls() {
  const Input& in = input();
  const float rdt = time().unscaledDeltaTime();
  const float sens = cc && cc->gs ? cc->gs->settings.turnSens : 1.0f;
  const bool midair = rider_keld && rider_keld->animTag(chaseanim::tagMidair);
  if (jumpBtn && GetTapped(in, *jumpBtn) && !midair && !readyToShoot) {
    if (buttonAnim* fb = jumpBtn->getComponent<buttonAnim>()) fb->now();
    if (Animator* a = horseOf(*this)) a->play(chaseanim::JUMP, 0, 0.0f);
  }
  if ((cardBtn && GetTapped(in, *cardBtn)) || tappedCardZone()) {
    if (buttonAnim* fb = cardBtn->getComponent<buttonAnim>()) fb->now();
    playHeldItem();
  }
  if (in.touchCount() == 0) {
    setTurn(0.0f, 0.2f * sens, rdt);
    return;
  }
  const Touch& t0 = in.getTouch(0);
  const float h =
      dpad && t0.phase == TouchPhase::Moved ? std::clamp(dpad->horizontal, -1.0f, 1.0f) : 0.0f;
  setTurn(h, 0.2f * sens, rdt);
}

// Feels for walls with three rays, one ahead and one slanting to each side, then turns the horse
// away from those at its sides. It works only at a gallop or in the air, so a trip or crash is not
// steered.
void GameControlAction::steeringAssist() {
  if (!rider_keld ||
      !(rider_keld->animName(chaseanim::MOTION) || rider_keld->animTag(chaseanim::tagMidair)))
    return;
  PhysicsWorld& physics = engine().service<PhysicsWorld>();
  const Vector3 o = transform().position() + Vector3::up();
  const Vector3 fwd = transform().forward();
  const Vector3 right = transform().right();
  auto wallDistance = [&](Vector3 dir, float length, bool rails) {
    auto hit = physics.raycast(o, dir, length, chaseLayers::groundMask | LayerMask::bit(0),
                               QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) return 0.0f;
    const std::string& tag = hit->collider->gameObject().tag;
    const bool counts = tag == "ground" || (rails && tag == "impactDetection");
    // Zero stands for no wall, so a hit at distance 0 is raised to 0.001 to stay a hit. The limit
    // on the normal leaves out slopes gentle enough to ride up, and rails count only for the side
    // rays.
    return counts && hit->normal.y < maxNormalToAvoid ? std::max(hit->distance, 1e-3f) : 0.0f;
  };
  const float dC = wallDistance(fwd, 1.5f * avoidanceLength, false);
  const float dL = wallDistance((fwd - right * avoidanceWidth).normalized(), avoidanceLength, true);
  const float dR = wallDistance((fwd + right * avoidanceWidth).normalized(), avoidanceLength, true);
  // Drops the swerve of the frame before unless all three rays hit; the branches below then set it
  // afresh from the side walls, so with neither side near there is none.
  if (dC == 0.0f || dL == 0.0f || dR == 0.0f) swerveSteering = 0.0f;

  const float turnNow = turn();
  // A wall close ahead while the player hardly steers sets off the evasive move by itself. A
  // firmer turn is taken as the player already dealing with it, and a move under way is not
  // restarted.
  if (dC > 0.0f && dC < 15.0f && !rider_keld->animName(chaseanim::SHIFT) && rider_keld->grounded &&
      std::fabs(turnNow) <= 0.3f) {
    if (Animator* a = horseOf(*this)) a->play(chaseanim::SHIFT, 0, 0.0f);
    playSkid();
  }
  const float L = avoidanceLength;
  // The nearer wall wins and Keld turns from it, harder the closer it is. Halfway along the ray
  // the rate is 65 degrees a second with walls on both sides and 50 with one; negative turns left.
  // At equal distances he goes right.
  if (dL > 0.0f && dR > 0.0f) {
    swerveSteering =
        dR < dL ? Mathf::lerp(-120.0f, -10.0f, dR / L) : Mathf::lerp(120.0f, 10.0f, dL / L);
  } else if (dR > 0.0f) {
    swerveSteering = Mathf::lerp(-90.0f, -10.0f, dR / L);
  } else if (dL > 0.0f) {
    swerveSteering = Mathf::lerp(90.0f, 10.0f, dL / L);
  }
  const float dt = time().deltaTime();
  // The assist gives way to the player: above 0.2 of steering, either way, it is switched off for
  // the frame.
  if (std::fabs(turnNow) <= 0.2f) {
    transform().rotate({0, swerveSteering * dt, 0}, Space::World);
    swerveSteering = Mathf::smoothStep(swerveSteering, 0.0f, 7.0f * dt);
  } else {
    swerveSteering = 0.0f;
  }
}

void GameControlAction::playVoice(int slot) {
  if (!cc || !_RiderAudio.vocalSFX) return;
  if (AudioClipPtr clip = controlCenter::clipAt(cc->soundFX.vocals, slot))
    _RiderAudio.vocalSFX->playOneShot(clip);
}

void GameControlAction::stopSkids() {
  for (Ref<ParticleEffect>& s : _RiderEffects.crashSkid)
    if (s) s->stop();
}

// The skid follows the current ground set, so in water it is slot 2; a set without such an effect
// plays nothing.
void GameControlAction::playSkid() {
  const size_t k = static_cast<size_t>(_RiderEffects.set);
  if (k < _RiderEffects.crashSkid.size() && _RiderEffects.crashSkid[k])
    _RiderEffects.crashSkid[k]->play();
}

// --- pickups, items and explosions ---

void GameControlAction::CollectibleEnhance(pickupType pt) {
  if (!cc) return;
  const bool bonus = cc->skinBonus() == 3;
  switch (pt) {
    case pickupType::coin:
      cc->wipeout.score += 10;
      cc->wipeout.coins += 1;
      cc->sessionTime -= 1.0f;
      break;
    case pickupType::loot:
      cc->wipeout.loot += bonus ? random().range(12, 22) : random().range(5, 11);
      break;
    case pickupType::deckDraw2:
    case pickupType::deckDraw3:
    case pickupType::deckDraw4: {
      // The enum value itself is the number of cards, so renumbering the pickup types would change
      // how many are drawn.
      const int count = static_cast<int>(pt);
      if (cd) {
        cd->DrawCards(count);
        break;
      }
      // A level without a card deck hands Keld throwables, one per card.
      heldItems.clear();
      for (int i = 0; i < count; ++i)
        heldItems.push_back(kThrowables[random().range(0, 2)]);
      break;
    }
    case pickupType::none:
      break;
  }
}

// Returns whether something was played. With a deck, playable() is asked before the current card
// is used. Without one, the item added last goes first, and nothing is thrown while another is
// still in the hand or time stands still.
bool GameControlAction::playHeldItem() {
  if (cd) return cd->playable() && useCard(*cd->currentCard);
  if (heldItems.empty() || itemInHand || time().timeScale <= 0.0f) return false;
  const int slot = heldItems.back();
  heldItems.pop_back();
  throwItem(slot);
  return true;
}

// Creates the item as a child of the hand, so it follows the arm through the throwing animation.
// It is released later, when that animation's "Toss" event reaches tossHeld().
void GameControlAction::throwItem(int n) {
  if (!cc) return;
  const std::string name = cc->templateAt(n);
  Transform* hand =
      _RiderEffects.bottleThrower ? &_RiderEffects.bottleThrower->transform() : &transform();
  GameObject* item = engine().instantiate(name, hand->position(), hand->rotation(), hand);
  if (!item) return;
  itemInHand = item;
  if (rider_keld) {
    rider_keld->holdingItem = true;
    if (rider_keld->RiderAnim) rider_keld->RiderAnim->play(chaseanim::THROW, 0, 0.0f);
  }
  // Without a rider figure to send "Toss", the item leaves the hand at once.
  if (!rider_keld || !rider_keld->RiderAnim) tossHeld();
}

void GameControlAction::tossHeld() {
  if (rider_keld) rider_keld->holdingItem = false;
  // The event can come with nothing in the hand. Clearing the reference after the toss is what
  // lets playHeldItem() throw again.
  if (!itemInHand) return;
  if (tossedBottle* b = itemInHand->getComponent<tossedBottle>()) b->TossIt();
  itemInHand = nullptr;
}

// Turns Keld about the upright axis only, by the given share of the way: 1 faces the point at
// once, 0.5 goes half way. A point straight above or below has no direction on the ground and is
// ignored.
void GameControlAction::QuickFace(Vector3 pos, float weight) {
  Vector3 d = pos - transform().position();
  d.y = 0.0f;
  if (d.sqrMagnitude() < 1e-6f) return;
  const Quaternion want = Quaternion::lookRotation(d.normalized());
  transform().setRotation(Quaternion::slerp(transform().rotation(), want, weight));
}

// A blast does nothing during a trip, under invincibility or once the chase is over, so several at
// once cost Keld only one fall. The skid needs ground under him.
void GameControlAction::Explode(std::string_view) {
  if (!rider_keld || rider_keld->animName(chaseanim::TRIP) || invinceCooldown > 0.0f) return;
  if (cc && cc->chaseOver) return;
  if (Animator* a = horseOf(*this)) a->play(chaseanim::TRIP, 0, 0.0f);
  if (rider_keld->grounded) playSkid();
  if (cc) cc->Gameover();
}

void GameControlAction::onAnimEvent(const AnimationEvent& evt) {
  // The event's text names the action, and the function name stands in when the text is empty, so
  // clips may use either form. Jumps and cries of pain share one toggle to alternate their two
  // voices.
  const std::string& e = evt.stringParameter.empty() ? evt.functionName : evt.stringParameter;
  if (e == "sfx_jump") {
    playVoice(pingPong ? 3 : 4);
    pingPong = !pingPong;
  } else if (e == "sfx_hurt") {
    playVoice(pingPong ? 0 : 1);
    pingPong = !pingPong;
  } else if (e == "stopSkid") {
    stopSkids();
  } else if (e == "Toss") {
    tossHeld();
  } else if (e == "kinematic") {
    if (rider_keld && rider_keld->rg) rider_keld->rg->simulated = false;
  }
}

// --- contacts ---

void GameControlAction::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  // Handled before the chaseOver test, so the water flag and the hidden shadow stay right even
  // after the chase has ended.
  if (o.tag == "GROUND_WATER") {
    if (cc) {
      const Vector3 p = other.closestPoint(transform().position());
      cc->playEffect(6, p + Vector3::up());
      cc->playSound(6, random().range(0.8f, 1.2f));
    }
    inWater_ = true;
    if (fauxShadow* s = gameObject().getComponentInChildren<fauxShadow>()) s->hideShadow = true;
    return;
  }
  if (cc && cc->chaseOver) return;
  if (o.tag == "enemyTrigger") {
    enemyContact(other);
    return;
  }
  // Trigger obstacles are cleared by jumping, since they count only on the ground. Skin bonus 6
  // passes through, bonus 4 smashes the obstacle together with its parent, and otherwise Keld
  // trips and the chase is lost.
  if (o.tag == "obstacle" && invinceCooldown <= 0.0f && rider_keld && rider_keld->grounded) {
    obstacle* ob = o.getComponent<obstacle>();
    if (!ob) return;
    if (cc && cc->skinBonus() == 6) return;
    if (cc && cc->skinBonus() == 4) {
      cc->playSound(12);
      engine().destroy(o.transform().parent() ? o.transform().parent()->gameObject() : o);
      return;
    }
    if (cc) cc->playSound(9);
    if (Animator* a = horseOf(*this)) a->play(chaseanim::TRIP, 0, 0.0f);
    playSkid();
    if (cc) cc->Gameover();
  }
}

// Asked again for as long as the two overlap: a capture refused on entry, for instance because
// Keld was jumping, can still happen when he lands inside the zone.
void GameControlAction::onTriggerStay(Collider& other) {
  if (cc && cc->chaseOver) return;
  if (other.gameObject().tag == "enemyTrigger") enemyContact(other);
}

void GameControlAction::onTriggerExit(Collider& other) {
  if (other.gameObject().tag != "GROUND_WATER") return;
  inWater_ = false;
  if (fauxShadow* s = gameObject().getComponentInChildren<fauxShadow>()) s->hideShadow = false;
}

// Invincibility is tested first, so the chaser is thrown back even when Keld is in a state that
// would have spared him. Swerving, injured, jumping, falling or off the ground, he cannot be
// caught.
void GameControlAction::enemyContact(Collider& zone) {
  VeskChaser* chaser = zone.gameObject().getComponentInParent<VeskChaser>();
  if (!chaser || !chaser->canCatch() || !rider_keld) return;
  if (invinceCooldown > 0.0f) {
    chaser->bounceOffInvincible();
    return;
  }
  if (rider_keld->animName(chaseanim::SHIFT) || rider_keld->animName(chaseanim::INJURED)) return;
  if (rider_keld->animName(chaseanim::JUMP) || rider_keld->animName(chaseanim::FALLING) ||
      !rider_keld->grounded)
    return;
  // Measured in the zone's own space, where z points forward: at -0.5 Keld is behind it and goes
  // free, at 0 he is caught.
  const Vector3 local = zone.transform().inverseTransformPoint(transform().position());
  if (local.z <= -0.4f) return;
  if (cc) {
    cc->playSound(10);
    cc->GameoverCaught(*chaser, 0);
  }
}

// The first touch follows the same rules as a lasting one, so a crash does not wait for the next
// physics step.
void GameControlAction::onCollisionEnter(const Collision& collision) {
  onCollisionStay(collision);
}

void GameControlAction::onCollisionStay(const Collision& collision) {
  if (!cc || cc->victory) return;
  GameObject* other = collision.collider ? &collision.collider->gameObject() : nullptr;
  if (!other) return;
  const std::string& tag = other->tag;
  // Rails never crash him; they only place the scraping effect, facing out from the rail, and
  // renew its timer. This comes before the chaseOver test, so it still works after the chase.
  if (tag == "impactDetection") {
    if (!collision.contacts.empty() && cc->borda) {
      cc->borda->transform().setForward(collision.contacts.front().normal);
      cc->borda->transform().setPosition(transform().position() + Vector3{0, 4, 0});
    }
    bord = 1.0f;
    return;
  }
  if (cc->chaseOver) return;
  if (tag == "obstacle" || tag == "riderObstacle") {
    // Touching dynamite sets its fuse to the bump value and is not a crash in itself; the harm
    // comes through Explode().
    if (obstacle* ob = other->getComponent<obstacle>();
        ob && ob->ObstacleType == ObType::Dynamite) {
      ob->t = obstacle::kBumpFuse;
      return;
    }
    const Vector3 contact = collision.contacts.empty() ? other->transform().position()
                                                       : collision.contacts.front().point;
    // Only a hit on the front counts: a contact more than 0.3 ahead in Keld's own space crashes
    // him, while one beside him at 0 lets him scrape past.
    if (transform().inverseTransformPoint(contact).z > 0.3f) crash(contact, other);
    return;
  }
  if (tag == "ground") {
    // Level with the horizon: the rule is for walls, not for the ground under a pitching horse.
    Vector3 ahead = transform().forward();
    ahead.y = 0.0f;
    if (ahead.sqrMagnitude() < 1e-6f) return;
    // Cast from 2 above his position so that it passes over low bumps; the ground he touches
    // counts as a wall only if ground also stands within 6 units straight ahead.
    auto hit = engine().service<PhysicsWorld>().raycast(
        transform().position() + Vector3{0, 2, 0}, ahead.normalized(), 6.0f,
        chaseLayers::groundMask, QueryTriggerInteraction::Ignore);
    if (hit && hit->collider && hit->collider->gameObject().tag == "ground") {
      // Set before the crash, so the contact reports that follow while he is still against the
      // wall stop at the test above and do not crash him again.
      cc->chaseOver = true;
      crash(hit->point, other);
    }
  }
}

void GameControlAction::crash(Vector3 contact, GameObject* other) {
  log().info("Keld crashed into " + (other ? other->name : std::string("something")));
  if (Animator* a = horseOf(*this)) a->play(chaseanim::CRASH, 0, 0.0f);
  if (cc) {
    cc->playEffect(0, contact + Vector3{0, 2, 0}, -transform().forward());
    cc->camShake = 8.0f;
  }
  // The object hit, or a parent of it, may bring its own crash sound; otherwise the general sound
  // 0 is used. It plays through the voice source and so follows the voice volume setting.
  AudioClipPtr clip;
  if (other)
    if (crashSoundCustom* c = other->getComponentInParent<crashSoundCustom>()) clip = c->CrashSound;
  if (!clip && cc) clip = controlCenter::clipAt(cc->soundFX.sounds, 0);
  if (clip && _RiderAudio.vocalSFX) _RiderAudio.vocalSFX->playOneShot(clip);
  if (cc) cc->Gameover();
}

}  // namespace drovan
