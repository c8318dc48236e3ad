#pragma once
// Canvas: the root of a screen-space interface overlay. Its object should be a scene root; the
// canvas places it over the whole screen (pivot at the screen's centre, scaled by
// scaleFactor()), so that below a canvas world space is screen pixels (origin bottom left, y up,
// as touches and the mouse report them) and local space is canvas units. The canvas's own
// RectTransform fields are ignored: its rectangle always covers the screen, size() canvas units.
// A Canvas below another Canvas is an ordinary element of the outer one (its sort order and
// scaling are not used). Disabled or inactive canvases are not drawn.

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace drovan {

enum class CanvasScaleMode {
  /// One canvas unit is constantScaleFactor pixels whatever the screen size.
  ConstantPixelSize,
  /// Canvas units follow the screen: referenceResolution fills the screen on the matched axis.
  ScaleWithScreenSize,
};

class Canvas : public Component {
 public:
  /// Draw order among canvases: higher draws later (on top). Ties keep the order in which the
  /// canvases were enabled.
  int sortOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// Design size of the layout in canvas units (ScaleWithScreenSize); both must be > 0, else the
  /// scale factor is 1.
  Vector2 referenceResolution{1280.0f, 720.0f};
  /// 0 matches the width, 1 the height; between them the scale is the logarithmic average
  /// 2^lerp(log2(W/refW), log2(H/refH), match). Clamped into 0..1.
  float matchWidthOrHeight = 0.5f;
  /// Pixels per canvas unit under ConstantPixelSize (> 0, else 1).
  float constantScaleFactor = 1.0f;

  /// Screen pixels per canvas unit at the engine's current screen size (always > 0).
  float scaleFactor() const;
  /// The screen size in pixels (the engine's input screen size).
  Vector2 screenSize() const;
  /// The canvas size in canvas units: screenSize() / scaleFactor().
  Vector2 size() const;
  /// The canvas rectangle in its own local space (centred on the pivot), canvas units.
  Rect rect() const;
  /// True when no parent object carries a Canvas (only root canvases place and draw).
  bool isRootCanvas() const;
  /// Writes the canvas object's Transform: centre of the screen, scale scaleFactor(), no turn.
  /// Called by every layout query; harmless to call again.
  void placeOnScreen() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace drovan
