#include "platform/render/TextureCache.h"

#include "platform/render/ProceduralTexture.h"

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

}  // namespace

TextureCache::TextureCache() : white_(upload(TextureImage{})) {}

GLuint TextureCache::get(std::string_view id) {
  if (id.empty()) return white_.id();
  std::string key(id);
  if (auto t = targets_.find(key); t != targets_.end()) return t->second;
  auto it = owned_.find(key);
  if (it != owned_.end()) return it->second.id();
  if (plain_.count(key)) return white_.id();
  TextureImage img = makeTexture(id);
  if (img.width == 1 && img.height == 1) {
    plain_[key] = true;
    return white_.id();
  }
  return owned_.emplace(key, upload(img)).first->second.id();
}

}  // namespace drovan
