#pragma once
// Image: a coloured quad over its element's rect, optionally textured by a sprite and partly
// filled (gauges, cooldown rings, faders).

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/media/Material.h"

namespace drovan {

enum class ImageType {
  /// The whole rect.
  Simple,
  /// The part fillAmount of the rect, by fillMethod from fillOrigin.
  Filled,
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Values of Image::fillOrigin, per fill method.
namespace FillOrigin {
inline constexpr int Left = 0;    // Horizontal
inline constexpr int Right = 1;   // Horizontal
inline constexpr int Bottom = 0;  // Vertical, Radial360
inline constexpr int Top = 1;     // Vertical
inline constexpr int RadialBottom = 0;
inline constexpr int RadialRight = 1;
inline constexpr int RadialTop = 2;
inline constexpr int RadialLeft = 3;
}  // namespace FillOrigin

class Image : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// Tint (plain colour without a sprite); its alpha is multiplied by the CanvasGroups above.
  Color color = Color::white();
  /// Texture id for the renderer; empty draws the plain colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Where the fill starts (see FillOrigin); out-of-range values read as 0.
  int fillOrigin = 0;
  /// Visible part of a Filled image, 0..1 (clamped when drawn).
  float fillAmount = 1.0f;
  /// Radial fills sweep clockwise on screen (else counter-clockwise).
  bool fillClockwise = true;
  /// Found by raycastUi (taps on overlapping interface).
  bool raycastTarget = true;
  /// Above 0, a point catches the image only where its sprite's alpha is at least this much
  /// (0..1), so the transparent parts of an icon let taps through. Sprites without pixels of
  /// their own (plain colour, procedural patterns, a missing icon) count as opaque.
  float alphaHitTestMinimumThreshold = 0.0f;
  /// The material it draws with (null: the plain interface material). Its "_StencilComp"
  /// says how it meets the shaped Masks above it (see Mask.h).
  MaterialPtr material;
};

}  // namespace drovan
