/*
 * Implements the longer math helpers: a spring-like easing towards a target, its angle form, and
 * 2D gradient noise. smoothDampAngle only restates its target and leaves the motion to smoothDamp,
 * whose velocity the caller must keep between calls. perlinNoise hashes the four corners of a grid
 * cell through a fixed table, so equal inputs give equal results with no state kept.
 */
#include "platform/math/Mathf.h"

#include <array>

namespace drovan::Mathf {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x, the decay over this step. From rest at 0 towards 10 with smoothTime 0.2,
  // deltaTime 0.02 and no speed limit reached, x is 0.2, exp about 0.819, velocity about 16.4 and
  // the output about 0.17.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  // A clamped change pulls the working target closer: with maxSpeed 5 and smoothTime 0.2, a goal
  // 10 away is treated as 1 away. originalTo keeps the real goal for the overshoot test.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

namespace {

// Ken Perlin's reference permutation, repeated.
constexpr std::array<unsigned char, 256> kPerm = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with flat ends, so neighbouring cells join without a visible
// crease.
float fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
float grad(int hash, float x, float y) {
  switch (hash & 3) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    default:
      return -x - y;
  }
}
// The mask wraps negatives too: -1 becomes 255. The noise therefore repeats every 256 units along
// each axis.
int perm(int i) {
  return kPerm[static_cast<size_t>(i & 255)];
}

}  // namespace

float perlinNoise(float x, float y) {
  const int xi = floorToInt(x);
  const int yi = floorToInt(y);
  const float xf = x - static_cast<float>(xi);
  const float yf = y - static_cast<float>(yi);
  const float u = fade(xf);
  const float v = fade(yf);
  // Neighbouring cells compute the same hash for a shared corner, which keeps the noise continuous
  // across the edge.
  const int aa = perm(perm(xi) + yi);
  const int ab = perm(perm(xi) + yi + 1);
  const int ba = perm(perm(xi + 1) + yi);
  const int bb = perm(perm(xi + 1) + yi + 1);
  const float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1.0f, yf), u);
  const float x2 = lerpUnclamped(grad(ab, xf, yf - 1.0f), grad(bb, xf - 1.0f, yf - 1.0f), u);
  // Shifts -1..1 to 0..1. At whole coordinates the blend is 0, so the result is 0.5.
  return clamp01((lerpUnclamped(x1, x2, v) + 1.0f) * 0.5f);
}

}  // namespace drovan::Mathf
