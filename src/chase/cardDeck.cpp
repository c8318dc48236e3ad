/*
 * Deals the hand of cards, lays it out and picks the card that plays next. DrawCards clears the
 * old hand and starts a timed deal, which adds cards as children and flips them together at the
 * end. Meanwhile update runs each frame on whatever children exist, sliding them into place,
 * choosing currentCard when it is unset and switching the sharpshooter's "ready" flag with
 * sightKeeping.
 */
#include "chase/cardDeck.h"

#include <algorithm>
#include <string>

#include "chase/ChaseNames.h"
#include "chase/GameControlAction.h"
#include "chase/VeskChaser.h"
#include "chase/cardDetails.h"
#include "chase/controlCenter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace drovan {

void cardDeck::start() {
  if (!cc) cc = engine().findObjectOfType<controlCenter>();
}

Vector3 cardDeck::keldPosition() const {
  return cc && cc->drovanRider ? cc->drovanRider->transform().position() : Vector3::zero();
}

// The search starts at 200, so a chaser at 200 or beyond changes neither the result nor `who`,
// which then stays null.
float cardDeck::closestChaserDistance(Engine& engine, Vector3 from, VeskChaser** who) {
  float best = 200.0f;
  if (who) *who = nullptr;
  for (VeskChaser* c : engine.findObjectsOfType<VeskChaser>()) {
    const float d = Vector3::distance(c->transform().position(), from);
    if (d < best) {
      best = d;
      if (who) *who = c;
    }
  }
  return best;
}

std::vector<cardDetails*> cardDeck::cards() const {
  std::vector<cardDetails*> out;
  for (Transform* t : transform().children()) {
    if (t->gameObject().destroyed()) continue;
    if (cardDetails* c = t->gameObject().getComponent<cardDetails>()) out.push_back(c);
  }
  return out;
}

void cardDeck::killAllCards() {
  for (cardDetails* c : cards())
    engine().destroy(c->gameObject());
  currentCard = nullptr;
}

bool cardDeck::playable() const {
  return currentCard && currentCard->playable();
}

void cardDeck::DrawCards(int count) {
  // A deal already running goes on, and the flag stays set until it ends, so a third pickup
  // cannot slip a second deal in between.
  if (alreadyRunning) return;
  killAllCards();
  alreadyRunning = true;
  endPlacement = 4.0f;
  startSequence(deal(count));
}

Sequence cardDeck::deal(int count) {
  for (int i = 0; i < count; ++i) {
    // Tested again for each card, so a chaser who comes within 79 during the deal changes only the
    // cards still to come.
    const bool nearChaser =
        closestChaserDistance(engine(), keldPosition()) < kThrowablesOnlyDistance;
    const int kind = nearChaser ? random().range(9, 12) : random().range(0, totalCards - 1);
    GameObject* obj =
        engine().instantiate(cardTemplate, Vector3::zero(), Quaternion::identity(), &transform());
    if (obj) {
      // Upright and at the hand's own scale, whatever the canvas's placement.
      obj->transform().setLocalPosition(Vector3::zero());
      obj->transform().setLocalRotation(Quaternion::identity());
      obj->transform().setLocalScale(Vector3::one());
      // Cards start to the left, the first at -200 and the third at -300; update then slides them
      // to 35 units apart.
      if (RectTransform* rt = obj->getComponent<RectTransform>())
        rt->anchoredPosition = {-(200.0f + 50.0f * static_cast<float>(i)), 0.0f};
      if (cardDetails* c = obj->getComponent<cardDetails>()) {
        c->card = static_cast<cardType>(kind);
        if (c->anim) c->anim->setBool(chaseanim::ready, true);
      }
      obj->name = "CARD_" + std::string(cardTypeName(static_cast<cardType>(kind)));
    }
    if (cc) cc->playSound(14);
    co_await waitRealSeconds(0.25f);
  }
  co_await waitRealSeconds(0.3f);
  if (cc) cc->playSound(15);
  for (cardDetails* c : cards())
    if (c->anim) c->anim->play(chaseanim::FLIP, 0, 0.0f);
  // While dealing, update has already made an early card current. Clearing it makes the next
  // update choose again from the full hand.
  currentCard = nullptr;
  alreadyRunning = false;
}

void cardDeck::update() {
  const bool aiming = cc && cc->drovanRider && cc->drovanRider->readyToShoot;
  const bool sharpCurrent = currentCard && currentCard->card == cardType::SharpShooter;
  if (sightKeeping > 0.0f) {
    sightKeeping -= 0.2f;
    if (sharpCurrent && currentCard->anim) currentCard->anim->setBool(chaseanim::ready, true);
  } else if (sharpCurrent && !aiming && currentCard->anim) {
    currentCard->anim->setBool(chaseanim::ready, false);
  }

  const std::vector<cardDetails*> hand = cards();
  // Also guards the index below, where size() - 1 would wrap round on an empty hand.
  if (hand.empty()) return;
  const float rdt = time().unscaledDeltaTime();
  // The last card is taken, up to index 20: 3 cards give index 2, 25 cards give index 20.
  if (!currentCard) currentCard = hand[std::min<size_t>(hand.size() - 1, 20)];
  if (RectTransform* me = getComponent<RectTransform>())
    me->anchoredPosition =
        Vector2::lerp(me->anchoredPosition, {-20.0f * static_cast<float>(hand.size()), 0.0f},
                      Mathf::clamp01(10.0f * rdt));
  if (endPlacement > 0.0f) {
    const float k = Mathf::clamp01(20.0f * rdt);
    for (size_t i = 0; i < hand.size(); ++i) {
      if (RectTransform* rt = hand[i]->getComponent<RectTransform>())
        rt->anchoredPosition =
            Vector2::lerp(rt->anchoredPosition, {35.0f * static_cast<float>(i), -52.0f}, k);
      // The current card is left out so that a sharpshooter dimmed above is not lit again.
      if (hand[i] != currentCard.get() && hand[i]->anim)
        hand[i]->anim->setBool(chaseanim::ready, true);
    }
    endPlacement -= rdt;
  }
}

}  // namespace drovan
