#pragma once
// LightService: the register of enabled lights, so the renderer finds the sun without walking
// the scene. Works headless too (nothing reads it there).

#include <vector>

#include "platform/core/EngineService.h"

namespace drovan {

class Engine;
class Light;

class LightService : public EngineService {
 public:
  explicit LightService(Engine&) {}

  /// The first enabled light on an active object (enable order), or nullptr.
  Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }
  const std::vector<Light*>& lights() const { return lights_; }

  void add(Light& l) { lights_.push_back(&l); }
  void remove(Light& l) { std::erase(lights_, &l); }

 private:
  std::vector<Light*> lights_;
};

}  // namespace drovan
