#include "platform/render/TextureCache.h"

#include <algorithm>

#include "platform/scene/ProceduralTexture.h"
#include "platform/ui/SpriteLibrary.h"

namespace drovan {

namespace {

gl::Texture upload(const TextureImage& img) {
  gl::Texture t = gl::Texture::create();
  glBindTexture(GL_TEXTURE_2D, t.id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               img.rgba.data());
  GLint wrap = img.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (img.width > 1) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per lookup: half the cost of trilinear filtering on a software rasteriser.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
  return t;
}

/// The frame's pixels as a texture image (rows bottom up).
TextureImage imageOf(const SpriteFrame& f) {
  TextureImage img;
  img.width = f.width;
  img.height = f.height;
  img.repeat = false;
  img.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
  const size_t row = static_cast<size_t>(f.width) * 4;
  for (int y = 0; y < f.height; ++y) {
    const uint8_t* src =
        f.sheet->rgba.data() + (static_cast<size_t>(f.y + y) * f.sheet->width + f.x) * 4;
    std::copy(src, src + row, img.rgba.data() + static_cast<size_t>(f.height - 1 - y) * row);
  }
  return img;
}

}  // namespace

void TextureCache::dropNamedTextures() {
  // Sprites changed: forget every texture made from names (patterns are remade cheaply). The
  // frame under way may already hold some of them (the icon atlas arrives with the first icon
  // drawn, after the frame's other textures were handed out), so they live until the next.
  for (auto& [id, texture] : owned_)
    retired_.push_back(std::move(texture));
  owned_.clear();
  plain_.clear();
  spritesVersion_ = sprites_->version();
  ++generation_;
}

uint64_t TextureCache::generation() {
  if (sprites_ && sprites_->version() != spritesVersion_) dropNamedTextures();
  return generation_;
}

TextureCache::TextureCache(SpriteLibrary* sprites)
    : sprites_(sprites), white_(upload(TextureImage{})) {}

GLuint TextureCache::get(std::string_view id) {
  if (id.empty()) return white_.id();
  std::string key(id);
  if (auto t = targets_.find(key); t != targets_.end()) return t->second;
  const bool icon = id.substr(0, SpriteLibrary::kIconPrefix.size()) == SpriteLibrary::kIconPrefix;
  // The atlas is read before the version is compared, so reading it never drops textures
  // the frame already uses.
  if (sprites_ && icon) sprites_->iconsLoaded();
  if (sprites_ && sprites_->version() != spritesVersion_) dropNamedTextures();
  auto it = owned_.find(key);
  if (it != owned_.end()) return it->second.id();
  if (plain_.count(key)) return white_.id();
  const SpriteFrame* frame = sprites_ ? sprites_->find(id) : nullptr;
  if (!frame && icon) {
    plain_[key] = true;
    return white_.id();
  }
  TextureImage img = frame ? imageOf(*frame) : makeTexture(id);
  if (img.width == 1 && img.height == 1) {
    plain_[key] = true;
    return white_.id();
  }
  return owned_.emplace(key, upload(img)).first->second.id();
}

}  // namespace drovan
