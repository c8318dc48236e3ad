// animalHPBar: an animal's health bar over its bar spot.

#include "hunting/animalHPBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

float animalHPBar::fillFor(float hp, int maxHP) {
  return hp / static_cast<float>(std::max(1, maxHP));
}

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

bool animalHPBar::SHOWIT() const {
  const HUNTSCAN* scan = HUA ? HUA->HSCAN.get() : nullptr;
  if (!scan || !scan->scanOn || !linkedPos) return false;
  const Camera* cam = Camera::main(engine());
  if (!cam) return false;
  const Vector3 v = cam->worldToViewportPoint(linkedPos->transform().position());
  return v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

void animalHPBar::lateUpdate() {
  if (!linked || !linkedPos) {
    engine().destroy(gameObject());
    return;
  }
  const AnimalStats& animal = *linked;
  const float fill = fillFor(animal.HP, maxHP);
  if (bar) bar->fillAmount = Mathf::clamp01(fill);
  if (nem) {
    if (!nameColorKept_) {
      nameColor_ = nem->color;
      nameColorKept_ = true;
    }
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
  // The first live bar lays out the whole herd, once a frame.
  for (animalHPBar* b : engine().findObjectsOfType<animalHPBar>()) {
    if (!b->enabled() || !b->linked || !b->linkedPos) continue;
    if (b == this) arrangeAll();
    break;
  }
}

float animalHPBar::place() {
  const Camera* cam = Camera::main(engine());
  RectTransform* rt = getComponent<RectTransform>();
  if (!cam || !rt || !linkedPos) return 0.0f;
  const Vector3 spot = linkedPos->transform().position();
  float d = 0.0f, t = 0.0f;
  const huntingMaster* hm = HUA ? HUA->hm.get() : nullptr;
  if (const GameObject* hunter = hm ? hm->hunter() : nullptr) {
    d = Vector3::distance(spot, hunter->transform().position());
    t = Mathf::inverseLerp(4.0f, 390.0f, d);
  } else {
    d = Vector3::distance(spot, cam->transform().position());
  }
  Vector3 p = cam->worldToScreenPoint(spot);
  if (p.z < 0.0f) {
    p.x = static_cast<float>(cam->pixelWidth()) - p.x;
    p.y = static_cast<float>(cam->pixelHeight()) - p.y;
  }
  rt->setScreenPosition({p.x, p.y + 10.0f * t});
  // Far bars are drawn a little smaller, so a herd on the horizon does not hide behind them.
  const float s = Mathf::lerp(1.0f, 0.6f, t);
  rt->setLocalScale({s, s, 1.0f});
  return d;
}

std::vector<std::optional<float>> animalHPBar::stack(const std::vector<Placing>& bars) {
  std::vector<size_t> order(bars.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bars[a].distance < bars[b].distance; });
  std::vector<std::optional<float>> lift(bars.size());
  std::vector<Rect> taken;
  for (size_t i : order) {
    if (!bars[i].shown) continue;
    Rect r = bars[i].footprint;
    for (int k = 0; k <= kMaxLift; ++k) {
      // Up onto the tallest nearer bar in the way.
      float top = -std::numeric_limits<float>::infinity();
      for (const Rect& o : taken)
        if (o.overlaps(r)) top = std::max(top, o.yMax());
      if (std::isinf(top)) {
        lift[i] = r.y - bars[i].footprint.y;
        taken.push_back(r);
        break;
      }
      r.y = top;
    }
  }
  return lift;
}

void animalHPBar::arrangeAll() {
  std::vector<animalHPBar*> bars;
  for (animalHPBar* b : engine().findObjectsOfType<animalHPBar>())
    if (b->enabled() && b->linked && b->linkedPos) bars.push_back(b);
  std::vector<Placing> placing(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    animalHPBar& b = *bars[i];
    placing[i].distance = b.place();
    placing[i].shown = b.SHOWIT();
    if (const RectTransform* rt = b.getComponent<RectTransform>()) {
      const std::array<Vector2, 4> c = rt->getWorldCorners();
      const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
      const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
      const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
      const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
      placing[i].footprint = Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  const std::vector<std::optional<float>> lift = stack(placing);
  for (size_t i = 0; i < bars.size(); ++i) {
    animalHPBar& b = *bars[i];
    if (lift[i] && *lift[i] > 0.0f) {
      if (RectTransform* rt = b.getComponent<RectTransform>())
        rt->setScreenPosition(rt->screenPosition() + Vector2{0.0f, *lift[i]});
    }
    if (b.cg) b.cg->alpha = lift[i] ? 1.0f : 0.0f;
  }
  // Nearer bars draw later, so on top; together they stay at the front of their parent,
  // behind the buttons.
  std::vector<size_t> order(bars.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return placing[a].distance > placing[b].distance; });
  bool sorted = true;
  for (size_t k = 0; k < order.size(); ++k)
    if (bars[order[k]]->transform().siblingIndex() != static_cast<int>(k)) sorted = false;
  if (!sorted)
    for (size_t k = order.size(); k-- > 0;)
      bars[order[k]]->transform().setSiblingIndex(0);
}

}  // namespace drovan
