#pragma once
// PropertyCurve: a keyed curve in a state that sets one channel of a property of an object
// under the animator, by the state's normalized time (0..1 across one pass). This is how the
// same state machine drives interface panels, banners and faders.

#include <string>
#include <vector>

namespace drovan {

/// What a curve writes. Vector and colour properties are written one channel at a time.
enum class AnimProperty {
  /// CanvasGroup alpha (channel 0), 0..1.
  CanvasGroupAlpha,
  /// RectTransform anchoredPosition, channels x, y (interface units).
  AnchoredPosition,
  /// RectTransform sizeDelta, channels x, y (interface units).
  SizeDelta,
  /// Transform localPosition, channels x, y, z.
  LocalPosition,
  /// Transform localScale, channels x, y, z.
  LocalScale,
  /// Transform local rotation as Euler degrees, channels x, y, z.
  LocalEulerAngles,
  /// Image colour, channels r, g, b, a (0..1).
  ImageColor,
  /// Image fillAmount (channel 0), 0..1.
  ImageFill,
  /// Text colour, channels r, g, b, a (0..1).
  TextColor,
  /// GameObject active flag (channel 0): active when the value is 0.5 or more.
  GameObjectActive,
  /// A float parameter of the animator itself (channel 0), named by `parameter`.
  Parameter,
  /// A float any code registered by name with AnimationService::registerSetter (channel 0),
  /// named by `parameter`, on the object at `path` (a post-process weight, a material float,
  /// a game value such as a chosen gun).
  Setter,
};

enum class CurveInterpolation {
  /// Straight lines between keys.
  Linear,
  /// Each key's value holds until the next key.
  Constant,
};

struct CurveKey {
  /// Normalized time of the state, 0..1.
  float time = 0.0f;
  float value = 0.0f;
};

struct PropertyCurve {
  /// Object under the animator by "child/grandchild" names; "" is the animator's own object.
  std::string path;
  AnimProperty property = AnimProperty::CanvasGroupAlpha;
  /// 0..3: x, y, z or r, g, b, a.
  int channel = 0;
  /// For AnimProperty::Parameter: the float parameter written; for AnimProperty::Setter: the
  /// registered setter's name.
  std::string parameter;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  /// Sorted by time when the controller is made; before the first key the first value holds,
  /// after the last key the last value holds.
  std::vector<CurveKey> keys;

  /// The curve's value at normalized time t (0 without keys).
  float evaluate(float t) const;
};

/// How many channels a property has (1 for scalars).
int channelCount(AnimProperty property);

}  // namespace drovan
