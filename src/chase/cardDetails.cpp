/*
 * Runs one card from face down to its removal. The FLIP animation's event calls FLIPPED, which
 * fills in the face from the lists indexed by `card`; update then passes `flipped` to the
 * animator, greys the plate while "ready" is off, and destroys the card after USED.
 */
#include "chase/cardDetails.h"

#include "chase/ChaseNames.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace drovan {

std::string_view cardTypeName(cardType c) {
  static constexpr std::string_view names[] = {
      "Loot",    "Loot2",   "Loot3",   "Invincible", "Invincible2",  "Invincible3", "Magnet",
      "Magnet2", "Magnet3", "Molotov", "Oil",        "SharpShooter", "BearTrap"};
  const int i = static_cast<int>(c);
  return i >= 0 && i < 13 ? names[i] : std::string_view{"Unknown"};
}

void cardDetails::update() {
  if (!anim) return;
  anim->setBool(chaseanim::flipped, flipped);
  if (plate) {
    const bool lit = !flipped || anim->getBool(chaseanim::ready);
    // The first colour seen is kept as the base of the blend. Blending from the current colour
    // would drift further to grey every frame.
    if (!plateLit_) plateLit_ = plate->color;
    plate->color = lit ? *plateLit_ : Color::lerp(*plateLit_, Color::gray(), 0.7f);
  }
  // A normalised time of 1 means the state has played through once; the name test keeps other
  // finished states from removing the card.
  if (animName(chaseanim::USED) && nTime() >= 1.0f) engine().destroy(gameObject());
}

void cardDetails::onAnimEvent(const AnimationEvent& evt) {
  const std::string& e = evt.stringParameter.empty() ? evt.functionName : evt.stringParameter;
  if (e == "FLIPPED") FLIPPED();
}

void cardDetails::FLIPPED() {
  const size_t k = static_cast<size_t>(card);
  if (face) {
    if (k < frontOfCard.size()) face->sprite = frontOfCard[k];
    if (k < frontTints.size()) face->color = frontTints[k];
    face->gameObject().setActive(true);
  }
  if (title) {
    if (k < frontTitles.size()) title->text = frontTitles[k];
    title->gameObject().setActive(true);
  }
  if (back) back->setActive(false);
  flipped = true;
}

bool cardDetails::animName(std::string_view name) const {
  return anim && anim->getCurrentAnimatorStateInfo().isName(name);
}

float cardDetails::nTime() const {
  return anim ? anim->getCurrentAnimatorStateInfo().normalizedTime : 0.0f;
}

bool cardDetails::playable() const {
  return anim && anim->getBool(chaseanim::ready) && animName(chaseanim::USABLE) &&
         !anim->isInTransition();
}

// A repeated call must not restart USED, as that would put off the card's removal.
void cardDetails::use() {
  if (anim && !animName(chaseanim::USED)) anim->play(chaseanim::USED, 0, 0.0f);
}

}  // namespace drovan
