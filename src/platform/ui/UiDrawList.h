#pragma once
// The interface as the renderer draws it: a flat list of quads and texts in screen pixels, in
// draw order (canvases by sort order, then each canvas's tree depth first, a parent before its
// children, siblings in order; on one object its Images and Texts in component order). Colours
// carry the CanvasGroup alpha. Inactive objects (and their subtrees), disabled components,
// fully transparent items, empty fills and empty texts are left out, and so are items wholly
// outside the Masks above them; the others carry their clip rectangle. No renderer types:
// headless code and tests read the same list.
//
// A Mask by image shape adds two items around what is below it: MaskBegin (mark the shape in
// the stencil buffer, one level up) and MaskEnd (take the mark away again), both naming a quad
// of the mask's shape that is never drawn in colour. Every item carries the stencil level it
// is drawn at and its comparison.
//
// Pointers into the scene (`source`) are valid during the frame the list was collected in.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace drovan {

class Engine;
class GameObject;

/// Stencil comparisons as interface materials give them ("_StencilComp").
namespace StencilCompare {
inline constexpr int Disabled = 0;
inline constexpr int Never = 1;
inline constexpr int Less = 2;
inline constexpr int Equal = 3;
inline constexpr int LessEqual = 4;
inline constexpr int Greater = 5;
inline constexpr int NotEqual = 6;
inline constexpr int GreaterEqual = 7;
inline constexpr int Always = 8;
}  // namespace StencilCompare

/// How an item meets the shaped masks above it: drawn where `compare` of `level` against the
/// stencil buffer holds (Always: everywhere, the stencil untouched).
struct UiStencil {
  int level = 0;
  int compare = StencilCompare::Always;
  bool operator==(const UiStencil&) const = default;
};

struct UiQuad {
  /// Screen pixels: bottom-left, top-left, top-right, bottom-right of the element's rect.
  std::array<Vector2, 4> corners;
  /// Axis-aligned bounds of the corners, pixels.
  Rect bounds;
  /// Image colour, alpha multiplied by the effective CanvasGroup alpha.
  Color color;
  /// Texture id; empty: plain colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  /// 0..1 (clamped); 1 for Simple images.
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  /// Screen rectangle (pixels) the item is clipped to by Masks above it; none: unclipped.
  std::optional<Rect> clip;
  UiStencil stencil;
  const GameObject* source = nullptr;

  bool operator==(const UiQuad&) const = default;
};

struct UiText {
  /// Screen pixels: bottom-left, top-left, top-right, bottom-right of the element's rect.
  std::array<Vector2, 4> corners;
  /// Axis-aligned bounds of the corners, pixels.
  Rect bounds;
  std::string text;
  /// Line height in canvas units, as set on the Text.
  float fontSize = 14.0f;
  /// Line height in screen pixels (fontSize times the element's overall scale on screen).
  float fontPixelSize = 14.0f;
  /// Text colour, alpha multiplied by the effective CanvasGroup alpha.
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool outline = false;
  /// Outline colour, alpha multiplied by the effective CanvasGroup alpha.
  Color outlineColor;
  /// Outline offset in screen pixels (turned and scaled with the element).
  Vector2 outlineOffset;
  /// Screen rectangle (pixels) the item is clipped to by Masks above it; none: unclipped.
  std::optional<Rect> clip;
  UiStencil stencil;
  const GameObject* source = nullptr;

  bool operator==(const UiText&) const = default;
};

enum class UiDrawKind : uint8_t {
  Quad,
  Text,
  /// Raise the stencil to quads[index].stencil.level inside that quad's shape.
  MaskBegin,
  /// Lower it again inside the same shape.
  MaskEnd,
};

/// One entry of the draw order: an index into quads or texts.
struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Quad;
  uint32_t index = 0;

  bool operator==(const UiDrawItem&) const = default;
};

struct UiDrawList {
  /// Draw order, first at the back.
  std::vector<UiDrawItem> items;
  std::vector<UiQuad> quads;
  std::vector<UiText> texts;

  bool empty() const { return items.empty(); }
  /// The same picture: every item equal, in the same order.
  bool operator==(const UiDrawList&) const = default;
  void clear() {
    items.clear();
    quads.clear();
    texts.clear();
  }
};

/// Largest change of a colour channel (0..1) that `looksTheSame` lets pass: slow fades and
/// pulses move less than this in a few frames; a press's flash moves far more.
inline constexpr float kSlowColourStep = 0.05f;

/// True when `b` draws the same picture as `a` but for colours that moved by at most
/// `colourStep` on any channel: the same items in the same order, the same places, sprites,
/// fills and texts.
bool looksTheSame(const UiDrawList& a, const UiDrawList& b, float colourStep = kSlowColourStep);

/// The interface of every enabled root canvas, laid out for the current screen size.
UiDrawList collectUi(Engine& engine);
/// The same, into a list that keeps its storage between frames (cleared first).
void collectUi(Engine& engine, UiDrawList& out);

}  // namespace drovan
