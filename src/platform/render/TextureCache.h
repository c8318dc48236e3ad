#pragma once
// TextureCache: GL textures by texture id, made from procedural patterns on first use, and
// the colour textures of cameras that draw into a texture (their ids win over patterns).
// Internal to the renderer.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/GlObjects.h"

namespace drovan {

class TextureCache {
 public:
  TextureCache();
  /// The texture for an id ("" is plain white); made on first use.
  GLuint get(std::string_view id);
  GLuint white() const { return white_.id(); }
  /// A camera draws into `texture` under `id` from now on.
  void setRenderTarget(const std::string& id, GLuint texture) { targets_[id] = texture; }
  void clearRenderTarget(const std::string& id) { targets_.erase(id); }
  /// Textures made so far (plain ids share the white one).
  size_t size() const { return owned_.size(); }

 private:
  gl::Texture white_;
  std::unordered_map<std::string, gl::Texture> owned_;
  std::unordered_map<std::string, bool> plain_;
  std::unordered_map<std::string, GLuint> targets_;
};

}  // namespace drovan
