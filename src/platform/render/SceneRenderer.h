#pragma once
// SceneRenderer: the world pass. For each enabled camera in depth order (cameras drawing into
// textures first) it clears as the camera asks, draws the sky, then every visible mesh,
// skinned mesh, sprite, line and particle effect on the camera's layers, lit by the sun and
// the ambient term and darkened by "_dark". Opaque meshes are batched by mesh and texture and
// drawn instanced; transparent things are drawn back to front. Internal to the renderer.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/media/Material.h"
#include "platform/render/GlObjects.h"
#include "platform/render/OverlayLine.h"
#include "platform/render/RenderStats.h"

namespace drovan {

class Engine;
class Camera;
class Renderer;
class MeshCatalog;
class LineRenderer;
class SpriteRenderer;
class SkinnedMeshRenderer;
struct MeshData;
struct MeshVertex;
class Skeleton;
class Transform;
struct Bounds;
struct Frustum;
class TextureCache;

/// A screen effect to lay over a camera's pixels after the world (post-process volumes).
struct ScreenOverlay {
  Rect pixels;
  /// Vignette darkness and a colour wash, 0..1 each.
  float vignette = 0.0f;
  Color wash = Color::clear();
  /// 1 as drawn, 0 grey, above 1 richer (ScreenGrade).
  float saturation = 1.0f;
};

class SceneRenderer {
 public:
  /// Compiles the programs; nullptr with `error` set when a shader fails.
  static std::unique_ptr<SceneRenderer> create(Engine& engine, TextureCache& textures,
                                               std::string& error);
  ~SceneRenderer();

  /// Draws every camera; screen cameras draw into `screenFbo` of `width` x `height` pixels.
  /// Without any camera the screen gets the sky gradient. `overlayLines` are drawn by every
  /// screen camera when not empty.
  void draw(GLuint screenFbo, int width, int height, const std::vector<OverlayLine>& overlayLines,
            RenderStats& stats, std::vector<ScreenOverlay>& overlays);

 private:
  struct GpuMesh;
  struct Instance;
  struct Batch;
  struct RenderTarget;
  struct LineVertex;
  struct CameraView;
  struct Blended;

  SceneRenderer(Engine& engine, TextureCache& textures);
  /// The uploaded mesh of an id at a level of detail; `articulated`: the bone-by-bone mesh of
  /// an articulated figure.
  GpuMesh* mesh(const std::string& id, int detail, bool articulated = false);
  /// Uploads `data`'s indices and `vertices` (its own, or blended) into fresh buffers of `m`.
  void upload(GpuMesh& m, const MeshData& data, const std::vector<MeshVertex>& vertices,
              GLenum usage);
  /// `base` with the renderer's blend-shape weights applied (`base` itself when all are 0).
  GpuMesh* blendedMesh(const SkinnedMeshRenderer& r, GpuMesh& base);
  void drawCamera(Camera& cam, const std::vector<OverlayLine>* overlayLines, RenderStats& stats);
  /// Binds the camera's framebuffer, viewport and scissor and fills `v`; false when the
  /// camera covers no pixel.
  bool beginCamera(Camera& cam, CameraView& v);
  void clearCamera(const Camera& cam);
  /// Fills batches_, lineVertices_ and boneMatrices_ with what the camera sees.
  void gatherRenderers(Camera& cam, const CameraView& v, RenderStats& stats);
  void gatherLine(const LineRenderer& line, const Material* mat, const CameraView& v,
                  RenderStats& stats);
  void gatherDrawable(Camera& cam, Renderer& r, const Material* mat, const CameraView& v,
                      RenderStats& stats);
  /// 0 (full) .. 2 (coarsest) by how tall `b` stands on the camera's screen.
  int detailLevel(const Camera& cam, const Bounds& b, const CameraView& v) const;
  /// A sprite's colour, unlit and (unless its material darkens it) undarkened.
  static void applySprite(const SpriteRenderer& s, const Material* mat, Instance& inst);
  void pushFigure(Batch& batch, const Transform& root, const Skeleton& skeleton);
  void pushChunks(Batch& batch, const Matrix4x4& model, const CameraView& v);
  /// Opaque by mesh and texture, then transparent far to near; fills instances_.
  void sortBatches();
  /// Lighting and view uniforms; uploads the bone matrices and the instances.
  void beginMeshPass(const CameraView& v);
  void drawBatches(Camera& cam, const CameraView& v, RenderStats& stats);
  void drawLinesAndParticles(Camera& cam, const CameraView& v,
                             const std::vector<OverlayLine>* overlayLines, RenderStats& stats);
  /// Queues the post-process volumes' vignette and wash over a screen camera's pixels.
  void addScreenOverlay(const Camera& cam, const CameraView& v);
  /// Behind everything drawn so far (depth test against the far plane) or the whole screen.
  void drawSky(const Matrix4x4& invViewProj, bool screenSpace);
  struct MaterialTextures {
    uint64_t stamp = 0;
    uint64_t generation = 0;
    GLuint main = 0;
    GLuint lightmap = 0;
  };
  /// The global shader values of the drawn slots, read once a camera pass.
  void resolveGlobals();
  /// A material's main texture and lightmap, resolved once per change of its textures.
  MaterialTextures& texturesOf(const Material& m);
  /// The per-instance values of a material (null: the globals) at `model`.
  Instance instanceFor(const Material* m, const Matrix4x4& model, bool& transparent,
                       GLuint& texture, GLuint& lightmap);
  /// Draws instances [first, first + count) of instances_ with the index run of `m`.
  void drawInstances(GpuMesh& m, uint32_t firstIndex, uint32_t indexCount, GLuint texture,
                     GLuint lightmap, size_t first, size_t count, RenderStats& stats);
  void drawParticles(Camera& cam, RenderStats& stats);
  void drawLines(const std::vector<LineVertex>& vertices, GLenum mode, RenderStats& stats);
  RenderTarget& target(const std::string& id, int width, int height);

  Engine& engine_;
  TextureCache& textures_;
  MeshCatalog& catalog_;
  gl::Program meshProgram_, lightmapProgram_, particleProgram_, lineProgram_, skyProgram_;
  // The two mesh programs (0 plain, 1 lightmapped) and their per-batch uniforms.
  struct MeshPass {
    GLuint program = 0;
    GLint opaque = -1;
    GLint textured = -1;
  };
  MeshPass meshPass_[2];
  int usedPass_ = 0;
  gl::VertexArray skyVao_, particleVao_, lineVao_;
  gl::Buffer instanceBuffer_, particleCorners_, particleInstances_, lineBuffer_;
  // The bone matrices of the articulated figures a camera draws (see the mesh shader).
  gl::Buffer boneBuffer_;
  gl::Texture boneTexture_;
  std::vector<float> boneMatrices_;
  std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
  std::string meshKey_;
  std::unordered_map<std::string, bool> unknownMeshes_;
  std::unordered_map<std::string, std::unique_ptr<RenderTarget>> targets_;
  // Per-frame scratch kept between frames for its storage.
  std::vector<Batch> batches_;
  std::vector<Instance> instances_;
  std::vector<float> particleData_;
  std::vector<LineVertex> lineVertices_;
  int screenWidth_ = 1;
  int screenHeight_ = 1;
  GLuint screenFbo_ = 0;
  GLuint boundLightmap_ = 0;
  float globalFloats_[MaterialSlots::FloatCount] = {};
  Color globalRim_;
  Color globalTintColor_;
  std::unordered_map<const Material*, MaterialTextures> materialTextures_;
  std::unordered_map<const Renderer*, Blended> blended_;
  std::vector<MeshVertex> blendScratch_;
  uint64_t frame_ = 0;
  std::vector<ScreenOverlay>* overlays_ = nullptr;
};

}  // namespace drovan
