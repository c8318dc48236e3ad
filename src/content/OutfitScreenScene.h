#pragma once
// The outfit screen ("Outfits"), reached from the title's main menu: Keld on a sandy rise under
// the evening sky wearing the outfit tried on, the outfits tab (one button per outfit, the price
// tag, the lock and the buy button) and the worlds tab (three offers), the loot carried, a
// detail box that slides up from the bottom, and confirm. The layout is a 1280 x 720 canvas;
// every button's place is in outfitLayout, so tests, input scripts and the bot can find them.

#include "content/SceneKit.h"

namespace drovan {

class Engine;

/// Builds the outfit screen into the engine. A game state persisting from an earlier scene
/// wins over the one the scene brings.
void buildOutfitScreen(Engine& engine);

namespace outfitLayout {

using Box = CanvasBox;

inline constexpr Box lootBox{{-520.0f, 305.0f}, {210.0f, 56.0f}};
inline constexpr Box btnA{{230.0f, 305.0f}, {230.0f, 56.0f}};
inline constexpr Box btnB{{480.0f, 305.0f}, {230.0f, 56.0f}};
/// The outfit buttons, top to bottom, by outfit index.
constexpr Box skinElement(int i) {
  return {{355.0f, 210.0f - 82.0f * static_cast<float>(i)}, {480.0f, 70.0f}};
}
/// The round medallion behind an outfit button's icon (in the button), and its plate's colour.
inline constexpr Box kMedal{{-205.0f, 0.0f}, {60.0f, 60.0f}};
inline constexpr Color kMedalColor{0.64f, 0.29f, 0.16f, 1.0f};
inline constexpr Box buySkinBtn{{355.0f, -215.0f}, {480.0f, 64.0f}};
/// The world offers, top to bottom.
constexpr Box mapElement(int i) {
  return {{355.0f, 185.0f - 150.0f * static_cast<float>(i)}, {480.0f, 130.0f}};
}
inline constexpr Box btn_confirm{{480.0f, -305.0f}, {260.0f, 60.0f}};
/// The detail box: its size, and its hidden and shown centres (only its tab shows when hidden).
inline constexpr Vector2 kDetailSize{520.0f, 210.0f};
inline constexpr Vector2 kDetailHidden{-330.0f, -420.0f};
inline constexpr Vector2 kDetailShown{-330.0f, -250.0f};
/// Where a tap opens the hidden detail box (its tab), in screen pixels on 1280 x 720.
inline constexpr Vector2 detailTab() {
  return kDetailHidden + Vector2{640.0f, 360.0f + kDetailSize.y * 0.5f - 22.0f};
}

}  // namespace outfitLayout

}  // namespace drovan
