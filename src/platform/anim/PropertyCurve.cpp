/*
 * Samples keyed curves at a normalized time and measures how far a motion curve moves between two
 * times. Both samplers rely on keys sorted by time: the ends are clamped first, then a scan finds
 * the segment around t. MotionCurve::delta is built on at() and adds whole passes when looping.
 */
#include "platform/anim/PropertyCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorState.h"

namespace drovan {

float PropertyCurve::evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Curves have a handful of keys; a linear scan beats a search here.
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    // Skipping on equality lets the later of two keys at the same time win, which makes a step
    // inside the curve.
    if (t >= b.time) continue;
    const CurveKey& a = keys[i - 1];
    if (interpolation == CurveInterpolation::Constant || b.time <= a.time) return a.value;
    // Keys (0.2, 1) and (0.6, 5) at t = 0.5 give u = 0.75 and the value 4.
    float u = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
  }
  return keys.back().value;
}

float MotionCurve::at(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const CurveKey& b = keys[i];
    if (t >= b.time) continue;
    const CurveKey& a = keys[i - 1];
    if (b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * ((t - a.time) / (b.time - a.time));
  }
  return keys.back().value;
}

float MotionCurve::delta(float t0, float t1, bool loop) const {
  if (keys.empty() || t0 == t1) return 0.0f;
  if (!loop) return at(std::clamp(t1, 0.0f, 1.0f)) - at(std::clamp(t0, 0.0f, 1.0f));
  const float w0 = std::floor(t0), w1 = std::floor(t1);
  // On a straight line from 0 to 2, going from 0.9 to 1.2 gives 0.4 - 1.8 + 2 = 0.6: the last term
  // makes up for the wrap.
  return at(t1 - w1) - at(t0 - w0) + (w1 - w0) * (at(1.0f) - at(0.0f));
}

int channelCount(AnimProperty property) {
  switch (property) {
    case AnimProperty::AnchoredPosition:
    case AnimProperty::SizeDelta:
      return 2;
    case AnimProperty::LocalPosition:
    case AnimProperty::LocalScale:
    case AnimProperty::LocalEulerAngles:
      return 3;
    case AnimProperty::ImageColor:
    case AnimProperty::TextColor:
      return 4;
    case AnimProperty::CanvasGroupAlpha:
    case AnimProperty::ImageFill:
    case AnimProperty::GameObjectActive:
    case AnimProperty::Parameter:
    case AnimProperty::Setter:
      return 1;
  }
  return 1;
}

}  // namespace drovan
