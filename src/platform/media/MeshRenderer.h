#pragma once
// MeshRenderer: draws a mesh named by id (no separate filter component: the id lives here).
// The id names a mesh the renderer provides: a primitive ("box", "sphere", "capsule",
// "cylinder", "plane", "quad"), a terrain ("terrain:<id>") or a composite figure defined by
// content (see MeshLibrary).

#include <string>

#include "platform/media/Renderer.h"

namespace drovan {

class MeshRenderer : public Renderer {
 public:
  /// Mesh id; "" draws nothing.
  std::string mesh = "box";

  RendererKind kind() const override { return RendererKind::Mesh; }
  std::unique_ptr<Component> copy() const override { return copyRenderer(*this); }

 protected:
  Bounds defaultLocalBounds() const override;

 private:
  // The mesh's bounds as last looked up: for that id, while the library defined nothing new.
  mutable std::string boundsMesh_;
  mutable uint64_t boundsDefinitions_ = ~uint64_t{0};
  mutable Bounds boundsLocal_;
};

}  // namespace drovan
