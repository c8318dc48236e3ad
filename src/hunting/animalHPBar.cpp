// animalHPBar: an animal's health bar over its bar spot.

#include "hunting/animalHPBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hunting/AnimalStats.h"
#include "hunting/HUNTSCAN.h"
#include "hunting/HuntingUIAdditional.h"
#include "hunting/huntingMaster.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace drovan {

// The floor of 1 prevents a division by zero. The result is not clamped: 30 of 120 gives 0.25, and
// health under zero gives a negative fill.
float animalHPBar::fillFor(float hp, int maxHP) {
  return hp / static_cast<float>(std::max(1, maxHP));
}

// The health at this moment becomes the full bar, so link before the animal is hurt. It is
// rounded, and at least 1.
void animalHPBar::link(AnimalStats& animal, GameObject& spot) {
  linked = animal;
  linkedPos = spot;
  maxHP = std::max(1, static_cast<int>(std::lround(animal.HP)));
}

void animalHPBar::start() {
  if (!HUA) HUA = engine().findObjectOfType<HuntingUIAdditional>();
  if (!cg) cg = getComponent<CanvasGroup>();
  if (cg) cg->alpha = 0.0f;
  // The bars hang behind the buttons they share the canvas with.
  transform().setSiblingIndex(0);
}

// The depth test is needed because a point behind the camera can still project into the 0 to 1
// range.
bool animalHPBar::SHOWIT() const {
  const HUNTSCAN* scan = HUA ? HUA->HSCAN.get() : nullptr;
  if (!scan || !scan->scanOn || !linkedPos) return false;
  const Camera* cam = Camera::main(engine());
  if (!cam) return false;
  const Vector3 v = cam->worldToViewportPoint(linkedPos->transform().position());
  return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

void animalHPBar::lateUpdate() {
  // A bar has to be linked before its first lateUpdate(), or it removes itself here.
  if (!linked || !linkedPos) {
    engine().destroy(gameObject());
    return;
  }
  const AnimalStats& animal = *linked;
  const float fill = fillFor(animal.HP, maxHP);
  if (bar) bar->fillAmount = Mathf::clamp01(fill);
  if (nem) {
    // The label's own colour is saved before the first status colour can overwrite it.
    if (!nameColorKept_) {
      nameColor_ = nem->color;
      nameColorKept_ = true;
    }
    // Exactly half counts as hurt: of 120, 61 shows the plain name, 60 shows HURT and 0 shows
    // DEAD.
    if (fill > 0.5f) {
      nem->text = animal._name;
      nem->color = nameColor_;
    } else if (fill > 0.0f) {
      nem->text = animal._name + " (HURT)";
      nem->color = statusColors[1];
    } else {
      nem->text = animal._name + " (DEAD)";
      nem->color = statusColors[2];
    }
  }
  const Camera* cam = Camera::main(engine());
  RectTransform* rt = getComponent<RectTransform>();
  if (cam && rt) {
    const Vector3 spot = linkedPos->transform().position();
    // Stays 0, the near look, when no hunter is known. At 197 units it is 0.5, which lifts the bar
    // 5 pixels and scales it to 0.8.
    float t = 0.0f;
    const huntingMaster* hm = HUA ? HUA->hm.get() : nullptr;
    if (const GameObject* hunter = hm ? hm->hunter() : nullptr)
      t = Mathf::inverseLerp(4.0f, 390.0f, Vector3::distance(spot, hunter->transform().position()));
    Vector3 p = cam->worldToScreenPoint(spot);
    // Points behind the camera project mirrored, so both axes are flipped back.
    if (p.z < 0.0f) {
      p.x = static_cast<float>(cam->pixelWidth()) - p.x;
      p.y = static_cast<float>(cam->pixelHeight()) - p.y;
    }
    rt->setScreenPosition({p.x, p.y + 10.0f * t});
    // Far bars are drawn a little smaller, so a herd on the horizon does not hide behind them.
    const float s = Mathf::lerp(1.0f, 0.6f, t);
    rt->setLocalScale({s, s, 1.0f});
  }
  // Hiding by alpha leaves the object active, so this method keeps running and still notices when
  // the animal is gone.
  if (cg) cg->alpha = SHOWIT() ? 1.0f : 0.0f;
}

}  // namespace drovan
