#pragma once
// A tiny interface scene for the interface tests: an engine with a given screen size and one
// canvas, plus a helper that places elements in one line.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Ui.h"

namespace drovan::uitest {

inline EngineConfig screen(int w, int h) {
  EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
};

inline RectTransform& place(RectTransform& rt, const Placement& p) {
  rt.anchorMin = p.anchorMin;
  rt.anchorMax = p.anchorMax;
  rt.pivot = p.pivot;
  rt.anchoredPosition = p.anchoredPosition;
  rt.sizeDelta = p.sizeDelta;
  return rt;
}

struct UiScene {
  explicit UiScene(int w = 1280, int h = 720) : engine(screen(w, h)) {
    canvas = &createCanvas(engine, "Canvas");
  }
  GameObject& root() { return canvas->gameObject(); }
  RectTransform& add(GameObject& parent, const std::string& name, const Placement& p = {}) {
    return place(createElement(parent, name), p);
  }
  RectTransform& add(const std::string& name, const Placement& p = {}) {
    return add(root(), name, p);
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

inline void expectNear(Vector2 actual, Vector2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace drovan::uitest
