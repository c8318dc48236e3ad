// The hunting grounds' spawner finds the nine animals by name in every run of the game.

#include <gtest/gtest.h>

#include <string>

#include "content/BuildList.h"
#include "platform/core/Engine.h"

namespace drovan {
namespace {

TEST(AnimalTemplates, TheGameKnowsTheNineAnimalsByName) {
  Engine engine;
  registerBuildList(engine);
  for (const char* kind :
       {"bear", "bison", "deer", "frog", "lamb", "moose", "rabbit", "turkey", "wolf"})
    EXPECT_TRUE(engine.hasTemplate(std::string("animal_") + kind)) << kind;
}

}  // namespace
}  // namespace drovan
