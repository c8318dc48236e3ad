#pragma once
// SpriteLibrary: the pictures that sprite names draw, with their pixels, for the renderer and
// for headless code alike (alpha hit tests read the same pixels the screen shows).
//
// Two kinds of names:
// - "icon:NAME" (for example "icon:horse-head"): an icon of the interface icon atlas, the
//   icons listed in src/content/icons.txt, rasterised at build time. The atlas is read on the
//   first icon lookup. A missing atlas or icon is logged once and draws as a plain stand-in
//   (the image's colour over its rect); nothing fails.
// - any name given to addSprite(): pixels made by code (tests, generated pictures); these win
//   over atlas icons of the same name.
// Other names (procedural patterns such as "circle") are not held here; see hasSprite().

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Vector2.h"

namespace drovan {

class Engine;

/// Pixels of a picture: rows from top to bottom, four bytes per pixel (straight alpha).
struct SpriteSheet {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// One sprite: a rectangle of a sheet (pixels, origin at the sheet's top left).
struct SpriteFrame {
  std::shared_ptr<const SpriteSheet> sheet;
  int x = 0, y = 0, width = 0, height = 0;
  /// Alpha 0..1 of the frame at `uv` (0,0 bottom left .. 1,1 top right; clamped).
  float alphaAt(Vector2 uv) const;
};

class SpriteLibrary : public EngineService {
 public:
  static constexpr std::string_view kIconPrefix = "icon:";

  explicit SpriteLibrary(Engine& engine);

  /// True when the name draws pixels held here: an icon of the atlas or an added sprite.
  bool hasSprite(std::string_view name);
  /// The sprite's size in pixels, nullopt when hasSprite() is false.
  std::optional<Vector2> spriteSize(std::string_view name);
  /// The sprite's pixels, nullptr when hasSprite() is false. Valid until the library changes.
  const SpriteFrame* find(std::string_view name);
  /// The icon names of the atlas ("horse-head", without the prefix), sorted.
  std::vector<std::string> iconNames();

  /// Adds (or replaces) a sprite; `rgba` holds width x height pixels, rows top to bottom.
  /// Returns false (and adds nothing) when the sizes do not match.
  bool addSprite(const std::string& name, int width, int height, std::vector<uint8_t> rgba);

  /// Where the atlas is read from: BASE.png and BASE.index. Set before the first icon lookup
  /// (the default is the build's own atlas); setting it again reads the new atlas on next use.
  void setIconAtlas(std::string basePath);
  const std::string& iconAtlas() const { return atlasBase_; }
  /// True once an atlas was read.
  bool iconsLoaded();

  /// Grows whenever sprites are added or the atlas is (re)read; the renderer drops its copies.
  uint64_t version() const { return version_; }

 private:
  void ensureAtlas();
  bool readAtlas();
  void noticeOnce(const std::string& name, const std::string& text);

  Engine& engine_;
  std::string atlasBase_;
  bool atlasTried_ = false;
  bool atlasLoaded_ = false;
  std::unordered_map<std::string, SpriteFrame> icons_;
  std::unordered_map<std::string, SpriteFrame> added_;
  std::set<std::string> noticed_;
  uint64_t version_ = 1;
};

}  // namespace drovan
