/*
 * Flattens the live interface tree into a list of quads and texts in screen pixels, and tells
 * whether two such lists would look alike. collectUi walks the canvases through
 * uidetail::walkInDrawOrder; for each visited object a Placement maps its rect to the screen, and
 * addQuad and addText append what can be seen. An entry in items holds an index into quads or
 * texts, so the two pushes belong together. A shaped mask brackets its subtree with MaskBegin and
 * MaskEnd, paired through the stack `open`.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiLayout.h"

namespace drovan {
namespace {

// Holds references to the visited transforms, so it lives no longer than the visit it was made
// for.
struct Placement {
  const Transform& space;
  const Transform& top;
  Vector2 at(Vector2 local) const {
    Vector3 p = uidetail::localToScreen(space, &top, {local.x, local.y, 0.0f});
    return {p.x, p.y};
  }
  std::array<Vector2, 4> corners(const Rect& r) const {
    return {at({r.xMin(), r.yMin()}), at({r.xMin(), r.yMax()}), at({r.xMax(), r.yMax()}),
            at({r.xMax(), r.yMin()})};
  }
  /// A local offset as a screen offset (turned and scaled, not moved).
  Vector2 offset(Vector2 local) const { return at(local) - at(Vector2::zero()); }
};

// For a turned element this is larger than the element itself: a square of side 10 turned by 45
// degrees has bounds about 14.1 wide.
Rect boundsOf(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Below a shaped mask an item draws inside it unless its material says otherwise.
UiStencil stencilOf(const uidetail::Visit& v, const Material* material) {
  UiStencil s;
  s.level = v.stencil;
  // A material that sets the slot decides the comparison itself. The float is rounded and clamped
  // to 0..8, so 2.9 becomes Equal (3) and 12 becomes Always (8).
  if (material && material->slots().hasFloatAt(MaterialSlots::StencilComp)) {
    s.compare = std::clamp(Mathf::roundToInt(material->slots().floats[MaterialSlots::StencilComp]),
                           StencilCompare::Disabled, StencilCompare::Always);
    if (s.compare == StencilCompare::Disabled) s.compare = StencilCompare::Always;
  } else {
    // Level 0 means no shaped mask above, so there is no mark in the stencil to compare with.
    s.compare = v.stencil > 0 ? StencilCompare::Equal : StencilCompare::Always;
  }
  return s;
}

void addQuad(UiDrawList& out, const Image& image, const uidetail::Visit& v,
             const Placement& place) {
  Color color = image.color;
  color.a *= v.groups.alpha;
  // Written as a negated comparison so that a NaN alpha is dropped as well as zero and below.
  if (!(color.a > 0.0f)) return;
  UiQuad q;
  // Only Filled images look at fillAmount; another type with a leftover 0 there is still drawn
  // whole.
  q.fillAmount = image.type == ImageType::Filled ? Mathf::clamp01(image.fillAmount) : 1.0f;
  if (!(q.fillAmount > 0.0f)) return;
  q.corners = place.corners(v.rect);
  q.bounds = boundsOf(q.corners);
  // Tested on the bounds, so a turned element whose corners miss the clip may still be kept. An
  // item partly inside goes through and carries the clip for the renderer.
  if (v.clip && !v.clip->overlaps(q.bounds)) return;
  q.clip = v.clip;
  q.stencil = stencilOf(v, image.material.get());
  q.color = color;
  q.sprite = image.sprite;
  q.type = image.type;
  q.fillMethod = image.fillMethod;
  q.fillOrigin = image.fillOrigin;
  q.fillClockwise = image.fillClockwise;
  q.source = &v.object;
  // The index is the size before the push below, which is where this quad will land.
  out.items.push_back({UiDrawKind::Quad, static_cast<uint32_t>(out.quads.size())});
  out.quads.push_back(std::move(q));
}

void addText(UiDrawList& out, const Text& text, const uidetail::Visit& v, const Placement& place) {
  if (text.text.empty() || !(text.fontSize > 0.0f)) return;
  Color color = text.color;
  color.a *= v.groups.alpha;
  Color outlineColor = text.outlineColor;
  outlineColor.a *= v.groups.alpha;
  // Text with a transparent fill is still listed while its outline can be seen.
  bool outlineVisible = text.outline && outlineColor.a > 0.0f;
  if (!(color.a > 0.0f) && !outlineVisible) return;
  UiText t;
  t.corners = place.corners(v.rect);
  t.bounds = boundsOf(t.corners);
  if (v.clip && !v.clip->overlaps(t.bounds)) return;
  t.clip = v.clip;
  t.stencil = stencilOf(v, nullptr);
  t.text = text.text;
  t.fontSize = text.fontSize;
  Vector2 ex = place.offset({1.0f, 0.0f});
  Vector2 ey = place.offset({0.0f, 1.0f});
  // The determinant of the two axis offsets is the area scale, and its root one overall scale: at
  // scale 2 x 2 it is 4, so size 14 gives 28 pixels; at 2 x 0.5 it is 1 and the size stays 14. The
  // absolute value keeps mirrored elements positive.
  t.fontPixelSize = text.fontSize * std::sqrt(std::fabs(ex.x * ey.y - ex.y * ey.x));
  t.color = color;
  t.alignment = text.alignment;
  t.outline = text.outline;
  t.outlineColor = outlineColor;
  t.outlineOffset = place.offset(text.outlineDistance);
  t.source = &v.object;
  out.items.push_back({UiDrawKind::Text, static_cast<uint32_t>(out.texts.size())});
  out.texts.push_back(std::move(t));
}

// The shape a mask marks: its first enabled Image (sprite, fill and all) over its rect, or the
// plain rect. Pushed as MaskBegin; the matching MaskEnd names the same quad.
void beginShapeMask(UiDrawList& out, const uidetail::Visit& v, const Placement& place,
                    std::vector<uint32_t>& open) {
  UiQuad q;
  q.corners = place.corners(v.rect);
  q.bounds = boundsOf(q.corners);
  q.clip = v.clip;
  q.color = Color::white();
  // One level above the mask object's own: an outermost mask marks level 1, and its children,
  // visited with stencil 1, compare Equal against it.
  q.stencil = {v.stencil + 1, StencilCompare::Equal};
  q.source = &v.object;
  // The image's colour and alpha are not read, so a fully transparent image still gives its shape.
  // With no enabled Image the UiQuad defaults stand: the full rect with no sprite. The quad is
  // pushed even when clipped away or unfilled, which keeps every begin matched by an end.
  for (const auto& c : v.object.components()) {
    const auto* image = dynamic_cast<const Image*>(c.get());
    if (!image || c->destroyed() || !c->enabled()) continue;
    q.sprite = image->sprite;
    q.type = image->type;
    q.fillMethod = image->fillMethod;
    q.fillOrigin = image->fillOrigin;
    q.fillAmount = image->type == ImageType::Filled ? Mathf::clamp01(image->fillAmount) : 1.0f;
    q.fillClockwise = image->fillClockwise;
    break;
  }
  const auto index = static_cast<uint32_t>(out.quads.size());
  out.items.push_back({UiDrawKind::MaskBegin, index});
  out.quads.push_back(std::move(q));
  open.push_back(index);
}

}  // namespace

void collectUi(Engine& engine, UiDrawList& out) {
  out.clear();
  std::vector<uint32_t> open;
  uidetail::walkInDrawOrder(
      engine,
      [&](const uidetail::Visit& v) {
        Placement place{v.object.transform(), v.top};
        const Mask* mask = v.object.getComponent<Mask>();
        // Hides the Images of the mask's own object for either mask shape; its Texts and its
        // children are still drawn.
        const bool hideImages = mask && mask->enabled() && !mask->showMaskGraphic;
        for (const auto& c : v.object.components()) {
          if (c->destroyed() || !c->enabled()) continue;
          if (const auto* image = dynamic_cast<const Image*>(c.get()); image && !hideImages)
            addQuad(out, *image, v, place);
          else if (const auto* text = dynamic_cast<const Text*>(c.get()))
            addText(out, *text, v, place);
        }
        // Comes after the object's own graphics, so those are drawn at the outer level and only
        // the children fall inside the shape.
        if (uidetail::shapeMaskOn(v.object)) beginShapeMask(out, v, place, open);
      },
      [&](const uidetail::Visit& v) {
        // Repeats the test made on the way in. Subtrees close in the reverse order of opening, so
        // the last open index belongs to this object.
        if (!uidetail::shapeMaskOn(v.object) || open.empty()) return;
        out.items.push_back({UiDrawKind::MaskEnd, open.back()});
        open.pop_back();
      });
}

namespace {

// A NaN channel fails the comparison and so counts as a difference.
bool near(const Color& a, const Color& b, float step) {
  return std::fabs(a.r - b.r) <= step && std::fabs(a.g - b.g) <= step &&
         std::fabs(a.b - b.b) <= step && std::fabs(a.a - b.a) <= step;
}

}  // namespace

bool looksTheSame(const UiDrawList& a, const UiDrawList& b, float colourStep) {
  if (a.items != b.items || a.quads.size() != b.quads.size() || a.texts.size() != b.texts.size())
    return false;
  for (size_t i = 0; i < a.quads.size(); ++i) {
    UiQuad q = b.quads[i];
    if (!near(a.quads[i].color, q.color, colourStep)) return false;
    // With the colour made equal, the whole-struct comparison covers the other fields, including
    // any added to UiQuad later. With a step of 0.05 a red of 0.50 against 0.53 passes and 0.50
    // against 0.60 does not.
    q.color = a.quads[i].color;
    if (!(q == a.quads[i])) return false;
  }
  for (size_t i = 0; i < a.texts.size(); ++i) {
    const UiText& x = a.texts[i];
    const UiText& y = b.texts[i];
    if (!near(x.color, y.color, colourStep) || !near(x.outlineColor, y.outlineColor, colourStep))
      return false;
    if (x.corners != y.corners || x.text != y.text || x.fontPixelSize != y.fontPixelSize ||
        x.alignment != y.alignment || x.outline != y.outline ||
        !(x.outlineOffset == y.outlineOffset))
      return false;
  }
  return true;
}

UiDrawList collectUi(Engine& engine) {
  UiDrawList out;
  collectUi(engine, out);
  return out;
}

}  // namespace drovan
