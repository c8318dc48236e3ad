#pragma once
// TextureCache: GL textures by texture id, made on first use from the sprite library's pixels
// (icons of the atlas, added sprites) or else from procedural patterns, and the colour textures
// of cameras that draw into a texture (their ids win over both). An "icon:" name the library
// lacks is plain white (a stand-in, never a pattern). Internal to the renderer.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/GlObjects.h"

namespace drovan {

class SpriteLibrary;

class TextureCache {
 public:
  /// `sprites` may be null (then only patterns and render targets).
  explicit TextureCache(SpriteLibrary* sprites = nullptr);
  /// The texture for an id ("" is plain white); made on first use.
  GLuint get(std::string_view id);
  GLuint white() const { return white_.id(); }
  /// A camera draws into `texture` under `id` from now on.
  void setRenderTarget(const std::string& id, GLuint texture) {
    targets_[id] = texture;
    ++generation_;
  }
  void clearRenderTarget(const std::string& id) {
    targets_.erase(id);
    ++generation_;
  }
  /// Grows whenever a texture handed out before may have gone or an id may mean another
  /// texture: handles kept by callers are good while it reads the same.
  uint64_t generation();
  /// A new frame: textures dropped during the last one are deleted now.
  void beginFrame() { retired_.clear(); }
  /// Textures made so far (plain ids share the white one).
  size_t size() const { return owned_.size(); }

 private:
  SpriteLibrary* sprites_;
  uint64_t spritesVersion_ = 0;
  gl::Texture white_;
  std::unordered_map<std::string, gl::Texture> owned_;
  std::unordered_map<std::string, bool> plain_;
  std::unordered_map<std::string, GLuint> targets_;
  // Textures dropped while a frame may still draw with them (ids handed out earlier in it):
  // deleted when the next frame begins.
  std::vector<gl::Texture> retired_;
  uint64_t generation_ = 1;
  void dropNamedTextures();
};

}  // namespace drovan
