/*
 * Drives a button's scale and colours through short timed sequences, with update() easing the
 * scale in between. The sequences and update() meet in sD: a sequence sets it to the pressed size
 * at the start and back to one at the end, and the easing does the rest. Resting colours are
 * recorded in awake(), so the colour flash can restore them, while the black and inverted flashes
 * end on fixed colours.
 */
#include "frontend/buttonAnim.h"

#include "frontend/invertUIColor.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

namespace {

GameObject* firstChild(const GameObject& o) {
  const Transform& t = o.transform();
  return t.childCount() > 0 ? &t.getChild(0).gameObject() : nullptr;
}

}  // namespace

void buttonAnim::awake() {
  rt.reset(getComponent<RectTransform>());
  if (Image* own = image()) defColor = own->color;
  // Looks for an image first and a label second, the same order as colourFirstChild, so the
  // recorded colour belongs to the component that gets repainted.
  if (GameObject* child = firstChild(gameObject())) {
    if (auto* img = child->getComponent<Image>())
      defColorChild = img->color;
    else if (auto* label = child->getComponent<Text>())
      defColorChild = label->color;
  }
}

// Real frame time keeps the easing independent of the game's time scale. A frame of 0.02 s closes
// a fifth of the remaining gap; from 0.1 s on, the clamp makes the scale land exactly on sD
// instead of overshooting.
void buttonAnim::update() {
  Transform& t = transform();
  t.setLocalScale(
      Vector3::lerp(t.localScale(), sD, Mathf::clamp01(10.0f * time().unscaledDeltaTime())));
}

void buttonAnim::now() {
  startSequence(invertedVersion ? invertedFlash() : blackFlash());
}

void buttonAnim::newPress() {
  startSequence(inverterFlicker());
}

// Only creates the sequence; nothing here starts it. It is handed a Ref and not the bare pointer,
// because the component that runs it may outlive this button.
Sequence buttonAnim::pressBtn() {
  return colourFlash(Ref<buttonAnim>(this));
}

Image* buttonAnim::image() const {
  return getComponent<Image>();
}

Image* buttonAnim::childImage() const {
  GameObject* child = firstChild(gameObject());
  return child ? child->getComponent<Image>() : nullptr;
}

Text* buttonAnim::childLabel() const {
  for (Transform* child : transform().children())
    if (Text* label = child->gameObject().getComponentInChildren<Text>(true)) return label;
  return nullptr;
}

void buttonAnim::colourFirstChild(Color c) const {
  GameObject* child = firstChild(gameObject());
  if (!child) return;
  if (auto* img = child->getComponent<Image>())
    img->color = c;
  else if (auto* label = child->getComponent<Text>())
    label->color = c;
}

// Sets target and current scale together: the button snaps to the pressed size, and update() holds
// it there until the sequence resets sD.
void buttonAnim::pressTo(float scale) {
  sD = {scale, scale, scale};
  transform().setLocalScale(sD);
}

// Lasts four steps, 0.2 s in all, and leaves the image white whatever its resting colour was.
Sequence buttonAnim::blackFlash() {
  pressTo(0.8f);
  for (int i = 0; i < 2; ++i) {
    if (Image* img = image()) img->color = Color::black();
    co_await waitRealSeconds(kStepSeconds);
    if (Image* img = image()) img->color = Color::white();
    co_await waitRealSeconds(kStepSeconds);
  }
  sD = Vector3::one();
}

Sequence buttonAnim::invertedFlash() {
  pressTo(0.9f);
  // With childIsIMG set and no image on the first child, the child is left unpainted; the label is
  // not tried as a substitute.
  auto paint = [this](Color own, Color child) {
    if (Image* img = image()) img->color = own;
    if (childIsIMG) {
      if (Image* c = childImage()) c->color = child;
    } else if (Text* c = childLabel()) {
      c->color = child;
    }
  };
  paint(Color::white(), Color::black());
  co_await waitRealSeconds(kStepSeconds);
  paint(Color::black(), Color::white());
  co_await waitRealSeconds(kStepSeconds);
  sD = Vector3::one();
  // The inverted look is where the button stays.
  paint(Color::black(), Color::white());
}

// Each toggle flips an inverter's current state, so elements that start out different stay
// opposite to each other during the 0.25 s of flicker.
Sequence buttonAnim::inverterFlicker() {
  pressTo(0.8f);
  for (int i = 0; i < 5; ++i) {
    for (invertUIColor* inv : gameObject().getComponentsInChildren<invertUIColor>(true))
      inv->invert = !inv->invert;
    co_await waitRealSeconds(kStepSeconds);
  }
  // Five toggles are an odd number and would leave a normal element inverted, so the flag is
  // cleared explicitly at the end. An element that was inverted before the press also ends up
  // normal.
  for (invertUIColor* inv : gameObject().getComponentsInChildren<invertUIColor>(true))
    inv->invert = false;
  sD = Vector3::one();
}

// Static, so that no hidden this pointer is used after a wait; the button is reached through self,
// which has to be tested again after each wait.
Sequence buttonAnim::colourFlash(Ref<buttonAnim> self) {
  if (!self) co_return;
  self->pressTo(0.9f);
  auto paint = [&self](bool flashing) {
    if (!self) return;
    buttonAnim& b = *self;
    // The flash colour borrows the resting alpha, so a half-transparent button flashes
    // half-transparent.
    if (Image* img = b.image())
      img->color = flashing ? b.flashColor.withAlpha(b.defColor.a) : b.defColor;
    b.colourFirstChild(flashing ? b.childFlashColor.withAlpha(b.defColorChild.a) : b.defColorChild);
  };
  for (int i = 0; i < 2; ++i) {
    paint(true);
    co_await waitRealSeconds(kStepSeconds);
    paint(false);
    co_await waitRealSeconds(kStepSeconds);
  }
  if (!self) co_return;
  self->sD = Vector3::one();
  // Repaints the resting colours once more, in case an overlapping sequence changed them during
  // the last wait.
  paint(false);
}

}  // namespace drovan
