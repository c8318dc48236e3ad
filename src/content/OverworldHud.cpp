#include "content/OverworldHud.h"

#include "content/SceneKit.h"
#include "overworld/overworld.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerBuilder.h"
#include "platform/core/Core.h"

namespace drovan {

std::shared_ptr<const AnimatorController> cityLabelController() {
  static const auto controller = AnimatorControllerBuilder("cityLabel")
                                     .state("owCityClear")
                                     .canvasAlpha("", {{0, 0}}, true)
                                     .state("owCityIn")
                                     .length(4.0f)
                                     .canvasAlpha("", {{0, 0}, {0.1f, 1}, {0.8f, 1}, {1, 0}})
                                     .defaultState("owCityClear")
                                     .transition("owCityIn", "owCityClear")
                                     .exitTime(1.0f)
                                     .build();
  return controller;
}

void buildOverworldHud(Engine&, overworld&) {}

}  // namespace drovan
