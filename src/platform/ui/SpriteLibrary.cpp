// The atlas is a PNG; stb_image reads it (a private copy of its code, so tests that bring
// their own still link).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include "platform/ui/SpriteLibrary.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

#ifndef DROVAN_ICON_ATLAS
#define DROVAN_ICON_ATLAS ""
#endif

namespace drovan {

namespace {

// Accepts 1 to 64 characters from lower-case letters, digits and hyphens. Index lines with other
// names are skipped when the atlas is read.
bool legalIconName(std::string_view n) {
  if (n.empty() || n.size() > 64) return false;
  return std::all_of(n.begin(), n.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

}  // namespace

// Samples the single pixel under uv, without blending neighbours. A frame without pixels, or an
// index past the data, counts as opaque.
float SpriteFrame::alphaAt(Vector2 uv) const {
  if (!sheet || width <= 0 || height <= 0) return 1.0f;
  // The clamp matters at the far edge: u = 1 in a frame 32 wide gives 32, one past the last
  // column, and becomes 31.
  int px = std::clamp(static_cast<int>(std::floor(Mathf::clamp01(uv.x) * width)), 0, width - 1);
  // uv runs bottom up, rows top down.
  int py = std::clamp(static_cast<int>(std::floor((1.0f - Mathf::clamp01(uv.y)) * height)), 0,
                      height - 1);
  // Rows span the whole sheet, not the frame, with four bytes per pixel and alpha last. In a sheet
  // 64 wide, a frame at (32, 0) with px = 5 and py = 2 reads byte (2 * 64 + 37) * 4 + 3 = 663.
  size_t at = (static_cast<size_t>(y + py) * sheet->width + static_cast<size_t>(x + px)) * 4 + 3;
  return at < sheet->rgba.size() ? sheet->rgba[at] / 255.0f : 1.0f;
}

SpriteLibrary::SpriteLibrary(Engine& engine) : engine_(engine), atlasBase_(DROVAN_ICON_ATLAS) {}

// Forgets the old icons and notices but reads nothing yet; the next icon query loads the new
// atlas. Sprites from addSprite() stay. Pointers that find() returned for icons are dangling after
// this call.
void SpriteLibrary::setIconAtlas(std::string basePath) {
  atlasBase_ = std::move(basePath);
  atlasTried_ = false;
  atlasLoaded_ = false;
  icons_.clear();
  noticed_.clear();
  ++version_;
}

bool SpriteLibrary::iconsLoaded() {
  ensureAtlas();
  return atlasLoaded_;
}

void SpriteLibrary::noticeOnce(const std::string& name, const std::string& text) {
  if (noticed_.insert(name).second) engine_.log().info(text);
}

void SpriteLibrary::ensureAtlas() {
  if (atlasTried_) return;
  // Set before reading, so a failed load is not repeated on each lookup; setIconAtlas() is what
  // allows another attempt.
  atlasTried_ = true;
  atlasLoaded_ = readAtlas();
  ++version_;
}

bool SpriteLibrary::readAtlas() {
  const std::string missing =
      "ui: no icon atlas at " + atlasBase_ + ".png/.index (icons draw as plain stand-ins)";
  if (atlasBase_.empty()) {
    noticeOnce("", "ui: no icon atlas was built (icons draw as plain stand-ins)");
    return false;
  }
  std::ifstream index(atlasBase_ + ".index");
  std::string word;
  int aw = 0, ah = 0;
  // The index must open with the word "atlas" and the sheet's positive width and height.
  if (!index || !(index >> word >> aw >> ah) || word != "atlas" || aw <= 0 || ah <= 0) {
    noticeOnce("", missing);
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the PNG holds, which the size computation
  // below and alphaAt() depend on.
  stbi_uc* data = stbi_load((atlasBase_ + ".png").c_str(), &w, &h, &channels, 4);
  // The picture must have the size the index declares, as the icon rectangles were given for that
  // size.
  if (!data || w != aw || h != ah) {
    if (data) stbi_image_free(data);
    noticeOnce("", missing);
    return false;
  }
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->width = w;
  sheet->height = h;
  sheet->rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);

  std::string line;
  // Extraction with >> stopped before the end of the header line; this consumes the rest so that
  // the loop starts at the first icon.
  std::getline(index, line);
  while (std::getline(index, line)) {
    std::istringstream in(line);
    std::string name;
    SpriteFrame f;
    if (!(in >> name >> f.x >> f.y >> f.width >> f.height)) continue;
    // Rects outside the sheet would read past its pixels: such lines are left out.
    if (!legalIconName(name) || f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 ||
        f.x > w - f.width || f.y > h - f.height)
      continue;
    // The frames share ownership of one sheet, so a copied frame keeps its pixels alive after the
    // library drops its icons.
    f.sheet = sheet;
    // A name listed twice keeps its last rectangle.
    icons_[name] = f;
  }
  return true;
}

// Added sprites are looked up first, so one registered under a full prefixed icon name hides the
// atlas icon. Only prefixed names trigger loading the atlas; other unknown names return null
// without a notice.
const SpriteFrame* SpriteLibrary::find(std::string_view name) {
  if (auto it = added_.find(std::string(name)); it != added_.end()) return &it->second;
  if (name.substr(0, kIconPrefix.size()) == kIconPrefix) {
    ensureAtlas();
    std::string icon(name.substr(kIconPrefix.size()));
    if (auto it = icons_.find(icon); it != icons_.end()) return &it->second;
    // Without an atlas the failed load has already been logged, so a notice per icon is given only
    // when the atlas itself is there.
    if (atlasLoaded_)
      noticeOnce(std::string(name), "ui: no icon \"" + icon +
                                        "\" in the atlas (add it to src/content/icons.txt); "
                                        "drawn as a plain stand-in");
  }
  return nullptr;
}

bool SpriteLibrary::hasSprite(std::string_view name) {
  return find(name) != nullptr;
}

std::optional<Vector2> SpriteLibrary::spriteSize(std::string_view name) {
  const SpriteFrame* f = find(name);
  if (!f) return std::nullopt;
  return Vector2{static_cast<float>(f->width), static_cast<float>(f->height)};
}

std::vector<std::string> SpriteLibrary::iconNames() {
  ensureAtlas();
  std::vector<std::string> out;
  out.reserve(icons_.size());
  for (const auto& [name, frame] : icons_)
    out.push_back(name);
  // Sorting makes the result independent of the container's order.
  std::sort(out.begin(), out.end());
  return out;
}

bool SpriteLibrary::addSprite(const std::string& name, int width, int height,
                              std::vector<uint8_t> rgba) {
  // The sign tests come first, since a negative dimension would turn into a huge value in the
  // cast. A 2x3 sprite needs exactly 24 bytes; a refused call changes nothing.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
    return false;
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->width = width;
  sheet->height = height;
  sheet->rgba = std::move(rgba);
  // The sprite gets a sheet of its own with the frame covering all of it. An existing entry of the
  // same name is replaced.
  added_[name] = SpriteFrame{std::move(sheet), 0, 0, width, height};
  ++version_;
  return true;
}

}  // namespace drovan
