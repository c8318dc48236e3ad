/*
 * Builds an Autoplayer and pairs scene names with the brains that play them. Each pairing is a
 * predicate on the name plus a brain whose ownership passes to the bot. The predicate that accepts
 * every name is registered last, behind the specific ones, so a new pairing goes above it.
 */
#include "autoplay/GameBrains.h"

#include <string_view>

#include "autoplay/Autoplayer.h"
#include "autoplay/ChaseBrain.h"
#include "autoplay/CutsceneBrain.h"
#include "autoplay/HuntBrain.h"
#include "autoplay/OverworldBrain.h"
#include "autoplay/StandInBrain.h"
#include "autoplay/StealthBrain.h"
#include "autoplay/TitleBrain.h"

namespace drovan {

namespace {

/// Scenes that need no input: the splash and the loading screen lead on by themselves.
class IdleBrain final : public AutoplayBrain {
 public:
  void think(Autoplayer& bot) override { bot.wait(30); }
};

}  // namespace

void addGameBrains(Autoplayer& bot) {
  bot.addBrain([](std::string_view s) { return s == "TitleScreen"; },
               std::make_unique<TitleBrain>());
  // One brain instance serves both names, so whatever state it keeps is shared between them.
  bot.addBrain([](std::string_view s) { return s == "Overworld" || s == "OverworldLOAD"; },
               std::make_unique<OverworldBrain>());
  bot.addBrain([](std::string_view s) { return s.starts_with("chase_"); },
               std::make_unique<ChaseBrain>());
  bot.addBrain([](std::string_view s) { return s.starts_with("hunt_"); },
               std::make_unique<HuntBrain>());
  bot.addBrain([](std::string_view s) { return s.starts_with("cut_"); },
               std::make_unique<CutsceneBrain>());
  // No trailing underscore here, so the bare name "law_stealth" matches too, whereas "chase_"
  // needs the underscore.
  bot.addBrain([](std::string_view s) { return s.starts_with("law_stealth"); },
               std::make_unique<StealthBrain>());
  // Exact and case-sensitive: "GameOver" would match only the catch-all below.
  bot.addBrain([](std::string_view s) { return s == "Gameover"; },
               std::make_unique<ChaseEndBrain>());
  bot.addBrain([](std::string_view s) { return s == "Splash" || s == "LoadingScreen"; },
               std::make_unique<IdleBrain>());
  // Whatever else is on: a stand-in with a way on.
  bot.addBrain([](std::string_view) { return true; }, std::make_unique<StandInBrain>());
}

// The caller owns the returned bot, with its brains already installed.
std::unique_ptr<Autoplayer> makeGameAutoplayer(Engine& engine, uint64_t seed) {
  auto bot = std::make_unique<Autoplayer>(engine, seed);
  addGameBrains(*bot);
  return bot;
}

}  // namespace drovan
