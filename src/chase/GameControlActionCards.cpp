// GameControlAction, cards: what each card does when played, and the enhancement effects.

#include <algorithm>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/VeskRider.h"
#include "chase/aimDynamics.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/controlCenter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

namespace {

void keepPlaying(ParticleEffect* fx, bool on) {
  if (!fx) return;
  if (on && !fx->isPlaying()) fx->play();
  if (!on && fx->isPlaying()) fx->stop();
}

}  // namespace

void GameControlAction::enhancementEffects() {
  keepPlaying(enhance.ps_magnet.get(), magnetCooldown > 0.0f);
  keepPlaying(enhance.ps_invincible.get(), invinceCooldown > 0.0f);
}

bool GameControlAction::tappedCardZone() {
  return cd && cd->cardTapZone && GetTapped(input(), *cd->cardTapZone);
}

void GameControlAction::activateEnhancement(int soundID) {
  if (cc) cc->playSound(soundID);
  if (cd && cd->currentCard) cd->currentCard->use();
  if (_RiderEffects.activateBurst) _RiderEffects.activateBurst->play();
}

void GameControlAction::turnToAim(Vector3 target) {
  Vector3 d = target - transform().position();
  d.y = 0.0f;
  if (d.sqrMagnitude() < 1e-6f) return;
  // Halfway toward the chaser, but a galloping horse never wheels more than kMaxAimTurn off its
  // line: a chaser straight behind would otherwise turn Keld side-on into the next wall, which
  // the slowed game leaves him no time to steer back from. He turns in the saddle for the rest.
  const float off = Vector3::angle(transform().forward(), d);
  const float weight = off > 0.0f ? std::min(0.5f, kMaxAimTurn / off) : 0.5f;
  QuickFace(target, weight);
}

bool GameControlAction::useCard(cardDetails& TheCard) {
  if (!cc || cc->pauseTime <= 0.0f) return false;
  const bool bonus = cc->skinBonus() == 3;
  const bool throwable = TheCard.card == cardType::Molotov || TheCard.card == cardType::Oil ||
                         TheCard.card == cardType::BearTrap;
  // One item in the hand at a time: the next throw waits for the toss.
  if (throwable && itemInHand) return false;
  switch (TheCard.card) {
    case cardType::SharpShooter: {
      if (readyToShoot) return false;
      if (aimDynamics* aim = rider_keld && rider_keld->RiderAnim
                                 ? rider_keld->RiderAnim->getComponent<aimDynamics>()
                                 : nullptr) {
        // No chaser in sight: nothing to aim at, and the card stays in the hand.
        if (!aim->NowAim()) return false;
        aim->usedCard = TheCard.anim;
        turnToAim(aim->sceneTarget->transform().position());
        return true;
      }
      VeskChaser* target = nullptr;
      cardDeck::closestChaserDistance(engine(), transform().position(), &target);
      // No chaser in the level: nothing to aim at, and the card stays in the hand.
      if (!target) return false;
      if (rider_keld && rider_keld->RiderAnim) rider_keld->RiderAnim->play(chaseanim::AIM, 0, 0.0f);
      turnToAim(target->transform().position());
      // The aiming (slow motion, the aim point, the shot) starts here and plays the card's
      // "USED" once the shot is fired.
      return true;
    }
    case cardType::Molotov:
      throwItem(3);
      break;
    case cardType::Oil:
      throwItem(4);
      break;
    case cardType::BearTrap:
      throwItem(6);
      break;
    case cardType::Invincible:
    case cardType::Invincible2:
    case cardType::Invincible3:
      invinceCooldown = 5.0f * static_cast<float>(static_cast<int>(TheCard.card) - 2);
      activateEnhancement(16);
      cc->notifyMe(cc->words.invincible);
      return true;
    case cardType::Magnet:
    case cardType::Magnet2:
    case cardType::Magnet3:
      magnetCooldown = 5.0f * static_cast<float>(static_cast<int>(TheCard.card) - 5);
      activateEnhancement(17);
      cc->notifyMe(cc->words.magnet);
      return true;
    case cardType::Loot:
    case cardType::Loot2:
    case cardType::Loot3: {
      cc->notifyMe(cc->words.loot);
      cc->playSound(7);
      static constexpr int plain[3][2] = {{3, 3}, {4, 5}, {8, 9}};
      static constexpr int rich[3][2] = {{6, 7}, {9, 11}, {14, 17}};
      const auto& r = (bonus ? rich : plain)[static_cast<int>(TheCard.card)];
      cc->wipeout.loot += random().range(r[0], r[1]);
      TheCard.use();
      if (_RiderEffects.activateBurst) _RiderEffects.activateBurst->play();
      if (enhance.ps_cash) enhance.ps_cash->play();
      return true;
    }
  }
  TheCard.use();
  return true;
}

}  // namespace drovan
