#pragma once
// A tiny world for the game-state tests: one engine, phone or desktop, with the game-state
// object after its first frame.

#include <filesystem>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "state/GlobalSave.h"

namespace drovan::test {

enum class Store { phone, desktop };

inline const char* storeName(Store s) {
  return s == Store::phone ? "phone" : "desktop";
}

inline EngineConfig configFor(Store store, const std::filesystem::path& dataDir = {}) {
  EngineConfig config;
  config.mobile = store == Store::phone;
  config.dataDir = dataDir.string();
  return config;
}

// An engine whose first scene holds the game-state object; the first frame has run.
struct GameState {
  explicit GameState(EngineConfig config) : engine(std::move(config)) {
    gs = &engine.createObject("GlobalSave").addComponent<GlobalSave>();
    engine.step();
  }
  GameState(Store store, const std::filesystem::path& dataDir = {})
      : GameState(configFor(store, dataDir)) {}

  GlobalSave* operator->() const { return gs; }
  GlobalSave& operator*() const { return *gs; }

  Engine engine;
  GlobalSave* gs = nullptr;
};

}  // namespace drovan::test
