/*
 * Renders one frame of the scene with OpenGL, camera by camera. For each camera the enabled
 * renderers it sees become batches, which are sorted so that equal neighbours share one instanced
 * draw; then come opaque meshes, the sky, transparent meshes, lines and particles, in that order.
 * The batch, instance, bone and line lists are scratch shared by these steps and refilled for each
 * camera, so the steps have to run in the order drawCamera() gives them. Meshes, render targets,
 * material textures and blended copies are cached across frames and remade when a revision, size,
 * stamp or weight changes. A current GL context is needed throughout, from create() on.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/core/Engine.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/MediaService.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Skeleton.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/FigureMesh.h"
#include "platform/scene/Light.h"
#include "platform/scene/LightService.h"
#include "platform/scene/MeshCatalog.h"

namespace drovan {

namespace {

// Serves twice: as the fallback of the global "_rimC", and as the colour given to instances whose
// rim effect is off.
constexpr Color kDefaultRim{1.0f, 0.3f, 0.1f, 1.0f};
// These three sky colours apply while the matching "_Sky..." global is not set; the horizon is
// also the fallback fog colour.
constexpr Color kZenith{0.30f, 0.50f, 0.82f, 1.0f};
constexpr Color kHorizon{0.86f, 0.80f, 0.68f, 1.0f};
constexpr Color kGround{0.42f, 0.36f, 0.30f, 1.0f};
constexpr float kFogDensity = 0.0025f;

// Determinant of the upper left 3x3, so translation plays no part. A negative sign means the
// matrix mirrors, and the size is the factor by which volume grows: scaling by (2, 2, -2) gives
// -8, a mirrored matrix whose uniform scale is the cube root of 8, which is 2.
float det3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Sends the colour without its alpha, multiplied by k. glUniform writes to the program in use, so
// the caller has to select it first.
void setColor3(GLint loc, Color c, float k = 1.0f) {
  glUniform3f(loc, c.r * k, c.g * k, c.b * k);
}

// Searching backwards from position 0 can match at index 0 alone, so a miss does not scan the rest
// of the string.
bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

struct SceneRenderer::GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vbo;
  gl::Buffer ebo;
  GLsizei indexCount = 0;
  // The catalog revision it was built from; mesh() rebuilds when the catalog reports another one.
  uint64_t revision = 0;
  // Index ranges with their bounds. When empty, the whole index buffer goes out as one batch.
  std::vector<MeshChunk> chunks;
  /// Levelled meshes (MeshData::levelPixels): one level of each block is drawn.
  std::vector<float> levelPixels;
  // Size of the mesh's detail in its own units; pushChunks() turns it into pixels to choose a
  // level.
  float detailSize = 1.0f;
  /// Kept for meshes with blend shapes, to blend on the CPU.
  std::shared_ptr<const MeshData> cpu;
};

// A skinned mesh's own copy of its mesh with its blend-shape weights applied, remade when the
// weights change.
struct SceneRenderer::Blended {
  // Null while the weights are all zero, when the shared mesh is drawn instead.
  std::unique_ptr<GpuMesh> mesh;
  // With the revision below, tells whether the copy still belongs to the base mesh; the address is
  // compared, not the contents.
  const GpuMesh* from = nullptr;
  uint64_t revision = 0;
  std::vector<float> weights;
  // The last frame that asked for this copy; draw() drops entries left alone for more than 120
  // frames.
  uint64_t frame = 0;
};

// Copied to the vertex buffer byte for byte: 40 floats, or ten vec4s in 160 bytes. drawInstances()
// steps 16 bytes per attribute, so a new member must be a group of four floats and needs its
// attribute number at the same place in kInstanceAttributes. That list skips 11 and 12, which
// upload() uses for the bone and the second uv.
struct SceneRenderer::Instance {
  float model[16];
  float tint[4];
  float rim[4];
  float params[4];  // dark, tinted, unlit, first bone matrix (-1: none)
  float looks[4];   // injured, highlight, 0, 0
  float tintColor[4];
  float lightmapST[4];  // the renderer's tile of its lightmap: scale xy, offset zw
};
// The instance values, one vec4 attribute each, in the order of Instance's members.
constexpr GLuint kInstanceAttributes[] = {4, 5, 6, 7, 8, 9, 10, 13, 14, 15};

// One thing to draw: which mesh with which texture and face culling, where it sorts, and its
// per-instance values.
struct SceneRenderer::Batch {
  // Not owned: points to an entry of meshes_ or blended_.
  GpuMesh* mesh;
  // Counted in indices, not bytes; drawInstances() converts it.
  uint32_t firstIndex;
  uint32_t indexCount;
  GLuint texture;
  GLuint lightmap;  // 0: none
  int cull;         // 0 none, 1 counter-clockwise fronts, 2 clockwise fronts
  bool transparent;
  // For transparent batches the squared distance from the eye. sortBatches() compares it between
  // transparent batches and not between opaque ones.
  float depth;
  Instance instance;
};

// The framebuffer of a camera that draws into a texture. The colour texture is registered with the
// texture cache under the target's id, so materials can sample it by name.
struct SceneRenderer::RenderTarget {
  gl::Framebuffer fbo;
  gl::Texture color;
  gl::Renderbuffer depth;
  int width = 0;
  int height = 0;
};

// create() records this layout in the line vertex array through sizeof and offsetof.
struct SceneRenderer::LineVertex {
  float pos[3];
  float color[4];
};

SceneRenderer::SceneRenderer(Engine& engine, TextureCache& textures)
    : engine_(engine), textures_(textures), catalog_(engine.service<MeshCatalog>()) {}

// Defined here because the nested types held by unique_ptr are complete only in this file, and
// destroying them needs the complete type.
SceneRenderer::~SceneRenderer() = default;

// Compiles the programs and sets up the state that stays fixed afterwards. On failure it returns
// null, with `error` naming the program that did not build; what was already made goes with the
// local unique_ptr.
std::unique_ptr<SceneRenderer> SceneRenderer::create(Engine& engine, TextureCache& textures,
                                                     std::string& error) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer(engine, textures));
  struct {
    gl::Program* out;
    const char* vs;
    const char* fs;
    const char* name;
  } programs[] = {
      {&r->meshProgram_, shaders::kMeshVertex, shaders::kMeshFragment, "mesh"},
      {&r->particleProgram_, shaders::kParticleVertex, shaders::kParticleFragment, "particle"},
      {&r->lineProgram_, shaders::kLineVertex, shaders::kLineFragment, "line"},
      {&r->skyProgram_, shaders::kSkyVertex, shaders::kSkyFragment, "sky"},
  };
  for (auto& p : programs) {
    std::string e;
    *p.out = gl::buildProgram(p.vs, p.fs, e);
    if (!*p.out) {
      error = std::string(p.name) + " program: " + e;
      return nullptr;
    }
  }
  {
    // The lightmapped variant: the define goes right after the version line.
    auto withLightmap = [](const char* src) {
      std::string s(src);
      // GLSL wants #version ahead of other code, so text put before it would not compile. find()
      // gives the newline's index, and one past it is the start of the second line.
      s.insert(s.find('\n') + 1, shaders::kLightmapDefine);
      return s;
    };
    const std::string vs = withLightmap(shaders::kMeshVertex);
    const std::string fs = withLightmap(shaders::kMeshFragment);
    std::string e;
    r->lightmapProgram_ = gl::buildProgram(vs.c_str(), fs.c_str(), e);
    if (!r->lightmapProgram_) {
      error = "lightmapped mesh program: " + e;
      return nullptr;
    }
  }
  // The sky has no vertex data, but a core profile still wants a vertex array bound when drawing.
  r->skyVao_ = gl::VertexArray::create();
  r->instanceBuffer_ = gl::Buffer::create();

  // Particles: a unit quad (two triangles as a strip) plus per-particle values.
  r->particleVao_ = gl::VertexArray::create();
  r->particleCorners_ = gl::Buffer::create();
  r->particleInstances_ = gl::Buffer::create();
  glBindVertexArray(r->particleVao_.id());
  // In strip order the four corners make the triangles 0-1-2 and 2-1-3. The quad is centred on the
  // origin, so size and rotation can work around the particle's middle.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, r->particleCorners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  // The divisor advances these once per particle, not per corner. Their pointers are left to
  // drawParticles(), which shifts them for each texture range.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }

  r->lineVao_ = gl::VertexArray::create();
  r->lineBuffer_ = gl::Buffer::create();
  glBindVertexArray(r->lineVao_.id());
  // glVertexAttribPointer remembers the buffer bound at the time of the call, so drawLines() can
  // refill this buffer without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, r->lineBuffer_.id());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glBindVertexArray(0);

  // Sampler units are stored in the program, so setting them once here is enough. Unit 0 holds the
  // colour texture.
  for (gl::Program* p : {&r->meshProgram_, &r->lightmapProgram_, &r->particleProgram_}) {
    glUseProgram(p->id());
    glUniform1i(glGetUniformLocation(p->id(), "uTex"), 0);
  }
  // The bone buffer texture and the lightmap get units of their own: GL refuses a draw in which
  // samplers of different types share a unit.
  for (gl::Program* p : {&r->meshProgram_, &r->lightmapProgram_}) {
    glUseProgram(p->id());
    glUniform1i(glGetUniformLocation(p->id(), "uBones"), 1);
    glUniform1i(glGetUniformLocation(p->id(), "uLightmap"), 2);
  }
  // Index 0 is the plain program and 1 the lightmapped one; drawInstances() picks by whether the
  // batch has a lightmap.
  r->meshPass_[0].program = r->meshProgram_.id();
  r->meshPass_[1].program = r->lightmapProgram_.id();
  for (MeshPass& m : r->meshPass_) {
    m.opaque = glGetUniformLocation(m.program, "uOpaque");
    m.textured = glGetUniformLocation(m.program, "uTextured");
  }
  // A buffer texture: filling it each frame is a plain copy, with no texture layout to convert.
  r->boneBuffer_ = gl::Buffer::create();
  r->boneTexture_ = gl::Texture::create();
  // Three rows of four floats, the same form pushFigure() writes, so the buffer has storage before
  // the first figure is drawn.
  const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  glBindBuffer(GL_TEXTURE_BUFFER, r->boneBuffer_.id());
  glBufferData(GL_TEXTURE_BUFFER, sizeof(identity), identity, GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, r->boneTexture_.id());
  // The texture refers to the buffer object and holds no copy, so refilling the buffer in
  // beginMeshPass() needs no second glTexBuffer call.
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, r->boneBuffer_.id());
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  glUseProgram(0);
  return r;
}

// Makes new GL objects for the mesh and describes the vertex layout. The vertices come separately
// from `data` so that blendedMesh() can pass blended ones along with the unchanged indices and
// chunks. Setting `revision` and `cpu` is left to the caller.
void SceneRenderer::upload(GpuMesh& m, const MeshData& data,
                           const std::vector<MeshVertex>& vertices, GLenum usage) {
  m.vao = gl::VertexArray::create();
  m.vbo = gl::Buffer::create();
  m.ebo = gl::Buffer::create();
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  m.chunks = data.chunks;
  m.levelPixels = data.levelPixels;
  m.detailSize = data.detailSize;
  glBindVertexArray(m.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), usage);
  // The element buffer binding belongs to the vertex array, so it has to be made while that array
  // is bound; drawInstances() relies on it and binds the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, bone)));
  glEnableVertexAttribArray(12);
  glVertexAttribPointer(12, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv2)));
  // Enabled here to advance once per instance; the pointers are set at each draw, because they
  // depend on where the run starts in the instance buffer.
  for (GLuint a : kInstanceAttributes) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

// Returns the mesh to draw for a renderer with blend shapes: the shared base when the weights are
// all zero, otherwise a copy kept for this renderer. `base.cpu` must be set, which
// gatherDrawable() checks. An unchanged copy is reused, changed weights rewrite its vertices, and
// a changed base remakes it entirely.
SceneRenderer::GpuMesh* SceneRenderer::blendedMesh(const SkinnedMeshRenderer& r, GpuMesh& base) {
  const std::vector<float>& weights = r.blendShapeWeights();
  Blended& b = blended_[&r];
  // Marked before the early returns, so an entry in use survives draw()'s clean-up whichever way
  // this call ends.
  b.frame = frame_;
  const bool any = std::any_of(weights.begin(), weights.end(), [](float w) { return w != 0.0f; });
  if (!any) {
    // Frees the copy; with no mesh left, the next nonzero weight goes through the full upload
    // below.
    b.mesh.reset();
    return &base;
  }
  // Several cameras drawing the same renderer in one frame blend it once: the later calls find
  // equal weights and stop here.
  if (b.mesh && b.from == &base && b.revision == base.revision && b.weights == weights)
    return b.mesh.get();
  base.cpu->blended(weights, blendScratch_);
  // glBufferSubData cannot resize a buffer, so the old one is overwritten only while base and
  // revision are the same as when it was made.
  if (!b.mesh || b.from != &base || b.revision != base.revision) {
    b.mesh = std::make_unique<GpuMesh>();
    b.mesh->revision = base.revision;
    upload(*b.mesh, *base.cpu, blendScratch_, GL_DYNAMIC_DRAW);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, b.mesh->vbo.id());
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(blendScratch_.size() * sizeof(MeshVertex)),
                    blendScratch_.data());
  }
  b.from = &base;
  b.revision = base.revision;
  b.weights = weights;
  return b.mesh.get();
}

// Finds the GPU mesh of an id at a level of detail, building it on first use or when the catalog's
// revision has moved on. Returns null when the catalog cannot build it or it has no indices. The
// pointer holds until the same key is rebuilt, so it should not be kept beyond the frame.
SceneRenderer::GpuMesh* SceneRenderer::mesh(const std::string& id, int detail, bool articulated) {
  uint64_t revision = catalog_.revision(id);
  // The plain mesh is found by its id itself; only the other levels and the posable meshes
  // make a key (kept in a scratch string, so no frame allocates for it).
  const bool plain = detail == 0 && !articulated;
  if (!plain) {
    // For an id "tree", level 2 with bones gives "tree#2@bones", and level 0 with bones gives
    // "tree@bones". The clamp keeps the level to one digit.
    meshKey_.assign(id);
    if (detail != 0) {
      meshKey_ += '#';
      meshKey_ += static_cast<char>('0' + std::clamp(detail, 0, 9));
    }
    if (articulated) meshKey_ += "@bones";
  }
  const std::string& key = plain ? id : meshKey_;
  auto it = meshes_.find(key);
  if (it != meshes_.end() && it->second->revision == revision) return it->second.get();
  // An id that failed before is passed over quietly while its revision is 0, which keeps the
  // warning below from repeating each frame. A nonzero revision lets it be tried again.
  if (unknownMeshes_.count(id) && revision == 0) return nullptr;

  MeshData data;
  const bool built =
      articulated ? catalog_.buildArticulated(id, data, detail) : catalog_.build(id, data, detail);
  if (!built || data.indices.empty()) {
    unknownMeshes_[id] = true;
    engine_.log().warning("render: no mesh for id '" + id + "'");
    return nullptr;
  }
  auto m = std::make_unique<GpuMesh>();
  m->revision = revision;
  upload(*m, data, data.vertices, GL_STATIC_DRAW);
  // Has to follow the upload, since the move empties `data`. Meshes without blend shapes keep no
  // copy in main memory.
  if (!data.blendShapes.empty()) m->cpu = std::make_shared<const MeshData>(std::move(data));
  unknownMeshes_.erase(id);
  // Taken before the move below, which leaves `m` null.
  GpuMesh* raw = m.get();
  meshes_[key] = std::move(m);
  return raw;
}

// Returns the framebuffer for a target id, with each side held between 1 and 4096. It is remade
// when the size differs from last time, so a camera that changes its target size each frame pays
// for new textures each frame.
SceneRenderer::RenderTarget& SceneRenderer::target(const std::string& id, int width, int height) {
  width = std::clamp(width, 1, 4096);
  height = std::clamp(height, 1, 4096);
  auto& slot = targets_[id];
  if (!slot || slot->width != width || slot->height != height) {
    slot = std::make_unique<RenderTarget>();
    slot->width = width;
    slot->height = height;
    slot->fbo = gl::Framebuffer::create();
    slot->color = gl::Texture::create();
    slot->depth = gl::Renderbuffer::create();
    glBindTexture(GL_TEXTURE_2D, slot->color.id());
    // Null data reserves storage with undefined contents; the camera's clear or sky fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and GL's default minifying filter expects them, which would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, slot->depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color.id(),
                           0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              slot->depth.id());
    // A resize makes a new colour texture, so the cache must be given its name again or it would
    // go on handing out the previous one.
    textures_.setRenderTarget(id, slot->color.id());
  }
  return *slot;
}

// Draws the cameras, with `screenFbo` standing for the window. `stats` is added to, not reset, and
// screen-wide looks are appended to `overlays` for the caller to apply.
void SceneRenderer::draw(GLuint screenFbo, int width, int height,
                         const std::vector<OverlayLine>& overlayLines, RenderStats& stats,
                         std::vector<ScreenOverlay>& overlays) {
  screenFbo_ = screenFbo;
  // A minimized window can report zero; one pixel keeps later divisions by the height defined.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
  overlays_ = &overlays;
  ++frame_;
  // Blended copies of skinned meshes no camera drew for a while go (their renderers may be gone).
  std::erase_if(blended_, [&](const auto& kv) { return kv.second.frame + 120 < frame_; });
  // A copy of the list, so reordering it leaves the service's own order alone. The partition is
  // stable: main, mirror, hud with mirror drawing to a texture becomes mirror, main, hud.
  std::vector<Camera*> cams = engine_.service<CameraService>().cameras();
  // Cameras that draw into textures go first, so screen cameras and the interface see this
  // frame's pictures.
  std::stable_partition(cams.begin(), cams.end(),
                        [](const Camera* c) { return !c->targetTexture.empty(); });
  bool anyScreen = false;
  for (Camera* c : cams)
    anyScreen = anyScreen || c->targetTexture.empty();

  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, screenWidth_, screenHeight_);
  // glClear obeys the scissor rectangle, so one left on would clear just part of the window.
  glDisable(GL_SCISSOR_TEST);
  if (!anyScreen) {
    // With no screen camera the sky fills the window. Depth is not cleared here, and need not be,
    // as this mode draws with the depth test off.
    drawSky(Matrix4x4::identity(), true);
  } else {
    // What no camera's rectangle covers stays black, as on any engine.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cams) {
    ++stats.cameras;
    // Debug lines go to screen cameras alone; render targets receive null.
    drawCamera(*c, c->targetTexture.empty() && !overlayLines.empty() ? &overlayLines : nullptr,
               stats);
  }
  // Each camera leaves its own framebuffer, viewport and scissor behind; this gives the whole
  // window back to whatever draws next.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
  glViewport(0, 0, screenWidth_, screenHeight_);
  // The pointer refers to the caller's vector, so it is dropped when the call ends.
  overlays_ = nullptr;
}

// Draws the sky as one triangle. It changes the program and the depth, culling and blending state,
// and leaves depth writes on, so a caller in the middle of a pass has to set its own state again.
void SceneRenderer::drawSky(const Matrix4x4& invViewProj, bool screenSpace) {
  float dark = Mathf::clamp01(engine_.globalFloat("_dark"));
  MediaService& media = engine_.service<MediaService>();
  // Full darkness leaves 15% of the sky's brightness, and `dark` at 0.5 leaves 57.5%.
  float k = 1.0f - 0.85f * dark;
  // Drawn after the opaque world at the far plane, the sky only costs the pixels it shows.
  if (screenSpace) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    // A sky at the far plane has depth 1, the same as the cleared buffer; GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
  }
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram_.id());
  GLuint p = skyProgram_.id();
  glUniformMatrix4fv(glGetUniformLocation(p, "uInvViewProj"), 1, GL_FALSE, invViewProj.m.data());
  glUniform1f(glGetUniformLocation(p, "uScreenSpace"), screenSpace ? 1.0f : 0.0f);
  setColor3(glGetUniformLocation(p, "uZenith"), media.globalColor("_SkyZenith", kZenith), k);
  setColor3(glGetUniformLocation(p, "uHorizon"), media.globalColor("_SkyHorizon", kHorizon), k);
  setColor3(glGetUniformLocation(p, "uGround"), media.globalColor("_SkyGround", kGround), k);
  // The sun and the moon where the day puts them ("_SunDirection", "_MoonDirection": towards
  // them, w how bright); stars come out with the dark.
  Vector4 sun = media.globalVector("_SunDirection", Vector4{0, 0, 0, 0});
  Vector4 moon = media.globalVector("_MoonDirection", Vector4{0, 0, 0, 0});
  glUniform4f(glGetUniformLocation(p, "uSun"), sun.x, sun.y, sun.z, Mathf::clamp01(sun.w));
  glUniform4f(glGetUniformLocation(p, "uMoon"), moon.x, moon.y, moon.z, Mathf::clamp01(moon.w));
  // No stars up to a darkness of 0.35, all of them from 0.6; at 0.5 the value is 0.6.
  glUniform1f(glGetUniformLocation(p, "uStars"), Mathf::clamp01((dark - 0.35f) * 4.0f));
  glBindVertexArray(skyVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Reads the global material values once per camera rather than once per renderer. Must run before
// instanceFor(), which starts from them and lets the material override.
void SceneRenderer::resolveGlobals() {
  for (int i = 0; i < MaterialSlots::FloatCount; ++i)
    globalFloats_[i] = engine_.globalFloat(MaterialSlots::kFloatNames[i]);
  MediaService& media = engine_.service<MediaService>();
  globalRim_ = media.globalColor("_rimC", kDefaultRim);
  globalTintColor_ = media.globalColor("_TintColor", Color::white());
}

// Looks up a material's textures once and keeps them, by the material's address, until its texture
// stamp or the cache's generation changes.
SceneRenderer::MaterialTextures& SceneRenderer::texturesOf(const Material& m) {
  const uint64_t generation = textures_.generation();
  // Bounds the cache by starting over. This has to come before the reference below is taken, since
  // clearing would leave it dangling.
  if (materialTextures_.size() > 4096) materialTextures_.clear();
  MaterialTextures& t = materialTextures_[&m];
  if (t.stamp != m.textureStamp() || t.generation != generation) {
    t.stamp = m.textureStamp();
    t.generation = generation;
    t.main = textures_.get(m.slotTexture(MaterialSlots::MainTex));
    const std::string& gi = m.slotTexture(MaterialSlots::GI);
    // 0 means no lightmap, and that value is what sends the batch to the plain program.
    t.lightmap = gi.empty() ? 0 : textures_.get(gi);
  }
  return t;
}

// Fills the per-instance values from the globals and then the material, and reports texture,
// lightmap and transparency through the out parameters. A null material gives a white, lit
// instance with the globals. `lightmapST` is not set here; gatherDrawable() copies it from the
// renderer.
SceneRenderer::Instance SceneRenderer::instanceFor(const Material* m, const Matrix4x4& model,
                                                   bool& transparent, GLuint& texture,
                                                   GLuint& lightmap) {
  Instance inst;
  std::copy(model.m.begin(), model.m.end(), inst.model);
  Color tint = Color::white();
  bool hasTint = false;
  bool unlit = false;
  Color rim = globalRim_;
  Color tintColor = globalTintColor_;
  float values[MaterialSlots::FloatCount];
  std::copy(std::begin(globalFloats_), std::end(globalFloats_), values);
  transparent = false;
  texture = textures_.white();
  lightmap = 0;
  if (m) {
    const MaterialSlots& slots = m->slots();
    // The test is whether the slot was set, not its value, so a material's explicit 0 still
    // overrides a nonzero global.
    for (int i = 0; i < MaterialSlots::FloatCount; ++i)
      if (slots.hasFloatAt(static_cast<MaterialSlots::Float>(i))) values[i] = slots.floats[i];
    if (slots.hasColorAt(MaterialSlots::MainColor)) {
      tint = slots.colors[MaterialSlots::MainColor];
      hasTint = true;
    }
    if (slots.hasColorAt(MaterialSlots::RimC)) rim = slots.colors[MaterialSlots::RimC];
    if (slots.hasColorAt(MaterialSlots::TintColor))
      tintColor = slots.colors[MaterialSlots::TintColor];
    const MaterialTextures& t = texturesOf(*m);
    texture = t.main;
    lightmap = t.lightmap;
    // A late queue or a combined alpha below 0.995 makes it transparent: 0.9 times 1 does, while
    // 0.998 still counts as opaque and is not blended.
    transparent = m->renderQueue >= 3000 || tint.a * tintColor.a < 0.995f;
    unlit = startsWith(m->shader, "Unlit") || startsWith(m->shader, "Sprite") ||
            startsWith(m->shader, "UI");
  } else {
    transparent = tintColor.a < 0.995f;
  }
  const bool rimOn = values[MaterialSlots::RimEffects] >= 0.5f;
  if (!rimOn) rim = kDefaultRim;
  inst.tint[0] = tint.r;
  inst.tint[1] = tint.g;
  inst.tint[2] = tint.b;
  inst.tint[3] = tint.a;
  inst.rim[0] = rim.r;
  inst.rim[1] = rim.g;
  inst.rim[2] = rim.b;
  // The fourth value is the on/off switch of the effect, not the colour's alpha.
  inst.rim[3] = rimOn ? 1.0f : 0.0f;
  inst.params[0] = values[MaterialSlots::Dark];
  inst.params[1] = hasTint ? 1.0f : 0.0f;
  inst.params[2] = unlit ? 1.0f : 0.0f;
  // -1 marks a mesh without bones; pushFigure() replaces it with the place of the figure's first
  // matrix.
  inst.params[3] = -1.0f;
  inst.looks[0] = values[MaterialSlots::InjSet] >= 0.5f ? 1.0f : 0.0f;
  inst.looks[1] = Mathf::clamp01(values[MaterialSlots::StealthM]);
  inst.looks[2] = 0.0f;
  inst.looks[3] = 0.0f;
  inst.tintColor[0] = tintColor.r;
  inst.tintColor[1] = tintColor.g;
  inst.tintColor[2] = tintColor.b;
  inst.tintColor[3] = tintColor.a;
  return inst;
}

// What one camera's pass needs to know about its view, worked out once when it starts.
struct SceneRenderer::CameraView {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the pixel rectangle in its framebuffer
  Matrix4x4 view;
  Matrix4x4 viewProj;
  Frustum frustum;
  Vector3 eye;
  float viewportH = 1.0f;
  // Pixels per unit at one unit's distance (perspective cameras).
  float focal = 1.0f;
  // A map's camera: levelled meshes are drawn whole (their colours are the map).
  bool orthographic = false;
  // The view matrix mirrors the engine's left-handed space into GL's, so front faces wind the
  // other way round on screen.
  bool viewMirrors = false;
};

// Runs one camera's pass. sortBatches() builds the instance list that beginMeshPass() uploads, and
// drawBatches() finds instances by batch index, so the batches must not change between sorting and
// drawing.
void SceneRenderer::drawCamera(Camera& cam, const std::vector<OverlayLine>* overlayLines,
                               RenderStats& stats) {
  CameraView v;
  if (!beginCamera(cam, v)) return;
  clearCamera(cam);
  gatherRenderers(cam, v, stats);
  sortBatches();
  beginMeshPass(v);
  drawBatches(cam, v, stats);
  drawLinesAndParticles(cam, v, overlayLines, stats);
  addScreenOverlay(cam, v);
}

// Binds the camera's framebuffer, restricts drawing to its rectangle and fills `v`. Returns false
// when nothing of the rectangle lies inside the framebuffer, and the camera is then skipped.
bool SceneRenderer::beginCamera(Camera& cam, CameraView& v) {
  GLuint fbo = screenFbo_;
  int fbW = screenWidth_, fbH = screenHeight_;
  if (!cam.targetTexture.empty()) {
    RenderTarget& t = target(cam.targetTexture, cam.targetWidth, cam.targetHeight);
    fbo = t.fbo.id();
    fbW = t.width;
    fbH = t.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  Rect px = cam.pixelRect();
  // Rounded outwards to whole pixels: an x of 10.4 with a width of 20.2 covers pixels 10 to 31.
  // Clamping keeps the rectangle inside the framebuffer.
  v.x0 = std::clamp(static_cast<int>(std::floor(px.x)), 0, fbW);
  v.y0 = std::clamp(static_cast<int>(std::floor(px.y)), 0, fbH);
  v.x1 = std::clamp(static_cast<int>(std::ceil(px.xMax())), 0, fbW);
  v.y1 = std::clamp(static_cast<int>(std::ceil(px.yMax())), 0, fbH);
  if (v.x1 <= v.x0 || v.y1 <= v.y0) return false;
  glViewport(v.x0, v.y0, v.x1 - v.x0, v.y1 - v.y0);
  // The viewport does not limit glClear; the scissor does, so that one camera's clear leaves its
  // neighbours' pixels alone.
  glEnable(GL_SCISSOR_TEST);
  glScissor(v.x0, v.y0, v.x1 - v.x0, v.y1 - v.y0);

  v.view = cam.worldToCameraMatrix();
  v.viewProj = cam.projectionMatrix() * v.view;
  v.frustum = Frustum::fromMatrix(v.viewProj);
  v.eye = cam.transform().position();
  v.viewportH = static_cast<float>(v.y1 - v.y0);
  // For 1080 pixels and 60 degrees this is about 935, so something 2 units across at a distance of
  // 10 covers about 187 pixels. The clamp avoids dividing by zero at 0 degrees and the tangent's
  // pole at 90.
  v.focal = v.viewportH /
            (2.0f * std::tan(Mathf::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad));
  // Read from the matrix itself, so a camera whose own transform mirrors is covered as well.
  v.viewMirrors = det3(v.view) < 0.0f;
  v.orthographic = cam.orthographic;
  return true;
}

void SceneRenderer::clearCamera(const Camera& cam) {
  switch (cam.clearFlags) {
    case CameraClearFlags::Skybox:
      // Colour needs no clearing: the sky later covers the pixels where nothing opaque was drawn.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor: {
      Color bg = cam.backgroundColor;
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      // Keeps the colours below, so this camera's objects appear over the earlier picture whatever
      // their distance.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    // Depth stays too, so this camera's objects are hidden by nearer ones that earlier cameras
    // drew.
    case CameraClearFlags::Nothing:
      break;
  }
}

// Sorts the visible renderers into two lists: line renderers become triangles in lineVertices_,
// the others become batches. The lists are emptied first because the previous camera's contents
// are still in them.
void SceneRenderer::gatherRenderers(Camera& cam, const CameraView& v, RenderStats& stats) {
  resolveGlobals();
  batches_.clear();
  lineVertices_.clear();
  boneMatrices_.clear();
  for (Renderer* r : engine_.service<MediaService>().renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    // Without real-time shadows, a renderer that only casts them draws nothing.
    if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    if (!cam.seesLayer(r->gameObject().layer)) continue;
    const auto& mats = r->sharedMaterials();
    // The first material stands for the whole renderer.
    const Material* mat = mats.empty() ? nullptr : mats.front().get();
    if (r->kind() == RendererKind::Line) {
      gatherLine(*static_cast<LineRenderer*>(r), mat, v, stats);
    } else {
      gatherDrawable(cam, *r, mat, v, stats);
    }
  }
}

// Turns each segment into a flat quad in world space, turned towards the eye, with width and
// colour running from start to end.
void SceneRenderer::gatherLine(const LineRenderer& line, const Material* mat, const CameraView& v,
                               RenderStats& stats) {
  size_t n = line.positions.size();
  if (n < 2 || !v.frustum.intersects(line.bounds())) return;
  const Matrix4x4& l2w = line.gameObject().transform().localToWorldMatrix();
  Color tint = Color::white();
  if (mat) {
    const MaterialSlots& slots = mat->slots();
    if (slots.hasColorAt(MaterialSlots::MainColor)) tint = slots.colors[MaterialSlots::MainColor];
    if (slots.hasColorAt(MaterialSlots::TintColor))
      tint = tint * slots.colors[MaterialSlots::TintColor];
  }
  // Four points make three segments, or four when looped; the modulo below joins the last point to
  // the first.
  size_t segs = line.loop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    Vector3 a = line.positions[i], b = line.positions[(i + 1) % n];
    if (!line.useWorldSpace) {
      a = l2w.multiplyPoint3x4(a);
      b = l2w.multiplyPoint3x4(b);
    }
    // Position along the line goes by segment count, not length. With 4 segments and a width from
    // 2 to 1, the second segment starts at 0.25, so it is 1.75 wide there and wa is 0.875.
    float ta = static_cast<float>(i) / static_cast<float>(segs);
    float tb = static_cast<float>(i + 1) / static_cast<float>(segs);
    float wa = Mathf::lerp(line.startWidth, line.endWidth, ta) * 0.5f;
    float wb = Mathf::lerp(line.startWidth, line.endWidth, tb) * 0.5f;
    Color ca = Color::lerp(line.startColor, line.endColor, ta) * tint;
    Color cb = Color::lerp(line.startColor, line.endColor, tb) * tint;
    // Perpendicular both to the segment and to the direction of the eye, which shows the quad's
    // full width to the camera.
    Vector3 side = Vector3::cross(b - a, v.eye - a).normalized();
    Vector3 p[4] = {a - side * wa, a + side * wa, b + side * wb, b - side * wb};
    Color c[4] = {ca, ca, cb, cb};
    // Two triangles over the corners, 0-1-2 and 0-2-3.
    for (int k : {0, 1, 2, 0, 2, 3})
      lineVertices_.push_back({{p[k].x, p[k].y, p[k].z}, {c[k].r, c[k].g, c[k].b, c[k].a}});
  }
  ++stats.instances;
}

int SceneRenderer::detailLevel(const Camera& cam, const Bounds& b, const CameraView& v) const {
  // How tall the figure stands on screen picks its level of detail.
  float across = 2.0f * b.extents.magnitude();
  // An orthographic size is half the visible height, hence the factor 2, and distance plays no
  // part. The lower limits avoid dividing by zero when the eye is at the centre.
  float onScreen = cam.orthographic
                       ? across * v.viewportH / (2.0f * std::max(cam.orthographicSize, 1e-3f))
                       : across * v.focal / std::max((b.center - v.eye).magnitude(), 0.1f);
  // With a focal length of 935, a figure 2 units across is about 187 pixels at distance 10 (level
  // 0), 94 at 20 (level 1) and 31 at 60 (level 2).
  return onScreen >= 140.0f ? 0 : (onScreen >= 35.0f ? 1 : 2);
}

// Turns one renderer into batches: none when it is out of view or has no mesh, one for a plain
// mesh or a posed figure, and one per visible block for a chunked mesh.
void SceneRenderer::gatherDrawable(Camera& cam, Renderer& r, const Material* mat,
                                   const CameraView& v, RenderStats& stats) {
  Bounds b = r.bounds();
  if (!v.frustum.intersects(b)) {
    ++stats.culled;
    return;
  }
  GameObject& go = r.gameObject();
  const RendererKind kind = r.kind();
  const std::string* meshId = nullptr;
  Matrix4x4 model = go.transform().localToWorldMatrix();
  const SpriteRenderer* sprite = nullptr;
  if (kind == RendererKind::Mesh) {
    meshId = &static_cast<MeshRenderer&>(r).mesh;
  } else if (kind == RendererKind::SkinnedMesh) {
    meshId = &static_cast<SkinnedMeshRenderer&>(r).mesh;
  } else if (kind == RendererKind::Sprite) {
    sprite = &static_cast<SpriteRenderer&>(r);
    if (sprite->sprite.empty()) return;
    // Static, so that the pointer stays valid and no string is built per sprite.
    static const std::string kQuad = "quad";
    meshId = &kQuad;
    // The quad faces -z; a sprite is seen from the camera's side, so it is drawn two-sided.
    model = model * Matrix4x4::scale({sprite->size.x * (sprite->flipX ? -1.0f : 1.0f),
                                      sprite->size.y * (sprite->flipY ? -1.0f : 1.0f), 1.0f});
  }
  // Kinds not handled above leave the pointer null and end here.
  if (!meshId || meshId->empty()) return;
  int detail = 0;
  const bool figure = catalog_.hasDetailLevels(*meshId);
  // A wide figure (a stretch of plants and rocks) picks a level for each of its blocks.
  if (figure && !catalog_.isLevelled(*meshId)) {
    detail = detailLevel(cam, b, v);
    ++stats.figureDetail[detail];
  }
  // A figure with its skeleton is drawn bone by bone, each part with its bone's matrix.
  const Skeleton* skeleton = nullptr;
  // The skeleton counts only if its definition is the catalog's own for this mesh; otherwise its
  // bone numbers could not be relied on to fit the mesh's vertices, and the figure is drawn
  // unposed.
  if (kind == RendererKind::Mesh && figure)
    if (const Skeleton* sk = go.getComponent<Skeleton>())
      if (sk->definition() && sk->sharedDefinition() == catalog_.skeleton(*meshId)) skeleton = sk;
  GpuMesh* gm = mesh(*meshId, detail, skeleton != nullptr);
  if (!gm) return;
  // `cpu` is set only for meshes with blend shapes, so other skinned meshes use the shared copy
  // directly.
  if (gm->cpu && kind == RendererKind::SkinnedMesh)
    gm = blendedMesh(static_cast<const SkinnedMeshRenderer&>(r), *gm);

  bool transparent = false;
  Batch batch;
  batch.instance = instanceFor(mat, model, transparent, batch.texture, batch.lightmap);
  const Vector4& st = r.lightmapScaleOffset;
  batch.instance.lightmapST[0] = st.x;
  batch.instance.lightmapST[1] = st.y;
  batch.instance.lightmapST[2] = st.z;
  batch.instance.lightmapST[3] = st.w;
  if (sprite) {
    // Must follow instanceFor(), whose tint and tinted flag it reads. The sprite's picture then
    // replaces the material's texture.
    applySprite(*sprite, mat, batch.instance);
    batch.texture = textures_.get(sprite->sprite);
    batch.lightmap = 0;
    transparent = true;
  }
  batch.mesh = gm;
  batch.transparent = transparent;
  bool mirrored = det3(model) < 0.0f;
  // Two mirrorings cancel out. A mirroring view with an ordinary model gives clockwise fronts (2);
  // with a mirrored model as well, counter-clockwise (1). Transparent things show both sides.
  batch.cull = (sprite || transparent) ? 0 : ((v.viewMirrors != mirrored) ? 2 : 1);
  // The squared distance sorts the same as the distance and saves a square root.
  batch.depth =
      transparent ? (b.center - v.eye).sqrMagnitude() : static_cast<float>(r.sortingOrder);
  batch.firstIndex = 0;
  batch.indexCount = static_cast<uint32_t>(gm->indexCount);
  // A posed figure is sent whole even though its mesh has chunks, since the bones and not the
  // chunk bounds decide where its parts are.
  if (gm->chunks.empty()) {
    batches_.push_back(batch);
  } else if (skeleton) {
    pushFigure(batch, go.transform(), *skeleton);
  } else {
    pushChunks(batch, model, v);
  }
}

// Multiplies the sprite's colour by the material's main colour if one was set, and marks the
// instance as tinted and unlit. The global darkness is dropped unless the material sets its own.
void SceneRenderer::applySprite(const SpriteRenderer& s, const Material* mat, Instance& inst) {
  Color c = s.color;
  if (inst.params[1] > 0.5f) c = c * Color{inst.tint[0], inst.tint[1], inst.tint[2], inst.tint[3]};
  inst.tint[0] = c.r;
  inst.tint[1] = c.g;
  inst.tint[2] = c.b;
  inst.tint[3] = c.a;
  inst.params[1] = 1.0f;
  inst.params[2] = 1.0f;  // sprites are not lit
  // Signs and sprites darken themselves where the game wants it.
  if (!(mat && mat->slots().hasFloatAt(MaterialSlots::Dark))) inst.params[0] = 0.0f;
}

// The index is taken before the matrices are added, at 12 floats each: after one figure of 20
// bones the list holds 240 floats, so the next figure starts at matrix 20.
void SceneRenderer::pushFigure(Batch& batch, const Transform& root, const Skeleton& skeleton) {
  // One instance for the whole figure: the shader places each vertex by its bone's matrix.
  batch.instance.params[3] = static_cast<float>(boneMatrices_.size() / 12);
  for (int k = 0; k < skeleton.boneCount(); ++k) {
    // Row 0 takes elements 0, 4, 8 and 12. The bottom row is left out, and each remaining row
    // fills one RGBA texel, so matrix k starts at texel 3k.
    const Matrix4x4& m = figureBoneMatrix(root, skeleton, k);
    // The top three rows (the matrix is stored by columns).
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        boneMatrices_.push_back(m.m[static_cast<size_t>(col * 4 + row)]);
  }
  batches_.push_back(batch);
}

// `batch` is a template: the blocks share its mesh, texture and instance values, and only the
// index range changes before each push.
void SceneRenderer::pushChunks(Batch& batch, const Matrix4x4& model, const CameraView& v) {
  // A chunked mesh (terrain) sends only the blocks the camera sees; a levelled one each at the
  // level its distance asks for.
  const std::vector<MeshChunk>& chunks = batch.mesh->chunks;
  const std::vector<float>& levels = batch.mesh->levelPixels;
  // Metres of the mesh's detail at one metre's distance, in pixels (the model's scale in).
  const float scale = std::cbrt(std::fabs(det3(model)));
  // Detail of 0.5 units at scale 2 with a focal length of 900 is 900 pixels at distance 1, and so
  // 30 pixels at distance 30.
  const float detailPixels = batch.mesh->detailSize * scale * v.focal;
  for (size_t i = 0; i < chunks.size();) {
    size_t end = i + 1;
    // In a levelled mesh a block is a level 0 chunk followed by its coarser versions: levels 0, 1,
    // 2, 0, 1 form the groups 0 to 2 and 3 to 4. Without levels each chunk is a group of its own.
    while (!levels.empty() && end < chunks.size() && chunks[end].level != 0)
      ++end;
    const MeshChunk& c = chunks[i];
    const size_t first = i;
    // Moved on before the tests below, so that their `continue` goes to the next block and does
    // not repeat this one.
    i = end;
    Bounds wb;
    // The three bits of k choose min or max on each axis. The world box around the eight moved
    // corners is at least as large as the block, so a visible block is not lost when the model is
    // rotated.
    for (int k = 0; k < 8; ++k) {
      Vector3 corner{(k & 1) ? c.bounds.max().x : c.bounds.min().x,
                     (k & 2) ? c.bounds.max().y : c.bounds.min().y,
                     (k & 4) ? c.bounds.max().z : c.bounds.min().z};
      Vector3 w = model.multiplyPoint3x4(corner);
      if (k == 0) {
        wb = Bounds(w, Vector3::zero());
      } else {
        wb.encapsulate(w);
      }
    }
    if (!v.frustum.intersects(wb)) continue;
    size_t pick = first;
    if (end - first > 1 && !v.orthographic) {
      // The eye clamped into the box is the box's nearest point. With the eye inside, the distance
      // is 0, and the 0.5 below stands in for it.
      const Vector3 nearest = Vector3::max(wb.min(), Vector3::min(v.eye, wb.max()));
      const float onScreen = detailPixels / std::max((nearest - v.eye).magnitude(), 0.5f);
      size_t level = 0;
      // Stops at the first threshold that is met, so they are expected to fall. With thresholds 40
      // and 15, a size of 30 is below 40 but not below 15 and gives level 1.
      while (level < levels.size() && onScreen < levels[level])
        ++level;
      // A block with fewer levels than thresholds uses its coarsest one.
      pick = first + std::min(level, end - first - 1);
    }
    // A level may have no triangles, in which case the block disappears at that distance.
    if (chunks[pick].indexCount == 0) continue;
    batch.firstIndex = chunks[pick].firstIndex;
    batch.indexCount = chunks[pick].indexCount;
    batches_.push_back(batch);
  }
}

void SceneRenderer::sortBatches() {
  // Opaque first, grouped by mesh and texture; then transparent, far to near (sorting order
  // first, as sprites expect).
  std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (!a.transparent) {
      // The order of addresses means nothing in itself; it brings equal meshes together, which is
      // what drawBatches() needs to merge them.
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex;
      if (a.texture != b.texture) return a.texture < b.texture;
      if (a.lightmap != b.lightmap) return a.lightmap < b.lightmap;
      return a.cull < b.cull;
    }
    // Transparent batches compare by distance alone; the sort is stable, so equal ones keep the
    // order they were gathered in.
    return a.depth > b.depth;
  });
  // Built after sorting so that instances_[i] belongs to batches_[i], and a run of batches is a
  // run in the buffer.
  instances_.clear();
  instances_.reserve(batches_.size());
  for (const Batch& bt : batches_)
    instances_.push_back(bt.instance);
}

// Works out the light and fog, sets the depth state for opaque drawing, gives both mesh programs
// the camera's uniforms and uploads this camera's bones and instances.
void SceneRenderer::beginMeshPass(const CameraView& v) {
  MediaService& media = engine_.service<MediaService>();
  Vector3 sunDir = Vector3{-0.3f, -0.8f, 0.5f}.normalized();
  // Without a sun object the scene's global light colours (set by a sky) stand in.
  Color sunColor = media.globalColor("_SunColor", {1.0f, 0.96f, 0.88f, 1.0f});
  Color ambient = media.globalColor("_AmbientColor", {0.36f, 0.38f, 0.44f, 1.0f});
  // A sun object replaces the direction and both colours together, so the two globals above then
  // have no effect.
  if (Light* sun = engine_.service<LightService>().sun()) {
    sunDir = sun->transform().forward().normalized();
    sunColor = sun->color * sun->intensity;
    ambient = sun->ambientColor;
  }
  // The sky of the hour (or of a mission's sky set) tints the light from everywhere.
  ambient = ambient * media.globalColor("_AmbientTint", Color::white());
  // The same global as the sky's horizon, so that fog and sky agree in colour.
  Color fog = media.globalColor("_SkyHorizon", kHorizon);
  float fogDensity = engine_.globalFloat("_FogDensity", kFogDensity);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Uniforms belong to a program, so both need the full set, even if one of them ends up drawing
  // nothing.
  for (int k = 1; k >= 0; --k) {
    const GLuint p = meshPass_[k].program;
    glUseProgram(p);
    glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, v.viewProj.m.data());
    glUniform3f(glGetUniformLocation(p, "uSunDir"), sunDir.x, sunDir.y, sunDir.z);
    setColor3(glGetUniformLocation(p, "uSunColor"), sunColor);
    setColor3(glGetUniformLocation(p, "uAmbient"), ambient);
    glUniform3f(glGetUniformLocation(p, "uCameraPos"), v.eye.x, v.eye.y, v.eye.z);
    glUniform4f(glGetUniformLocation(p, "uFog"), fog.r, fog.g, fog.b, fogDensity);
    glUniform1f(meshPass_[k].opaque, 1.0f);
  }
  // The plain program is in use (the loop ends with it).
  usedPass_ = 0;
  // Forgetting the last lightmap makes the first lightmapped draw bind it again, whatever was done
  // to the unit since the previous camera.
  boundLightmap_ = 0;

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_BUFFER, boneTexture_.id());
  // Without figures the old contents can stay: no instance then has a bone index other than -1.
  if (!boneMatrices_.empty()) {
    glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_.id());
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(boneMatrices_.size() * sizeof(float)),
                 boneMatrices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
  }
  // Back to unit 0, because drawInstances() binds colour textures without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
  }
}

// Walks the sorted batches and draws each run of equal neighbours in one call: keys A A B B B make
// two draws, one of 2 instances from index 0 and one of 3 from index 2.
void SceneRenderer::drawBatches(Camera& cam, const CameraView& v, RenderStats& stats) {
  // The sky goes in after the opaque world and before anything that blends over it.
  bool blending = false, skyDrawn = false;
  for (size_t i = 0; i < batches_.size();) {
    const Batch& first = batches_[i];
    size_t j = i + 1;
    while (j < batches_.size() && batches_[j].mesh == first.mesh &&
           batches_[j].firstIndex == first.firstIndex && batches_[j].texture == first.texture &&
           batches_[j].lightmap == first.lightmap && batches_[j].cull == first.cull &&
           batches_[j].transparent == first.transparent)
      ++j;
    // Sorting puts the transparent batches last, so this switch happens at most once and needs no
    // way back to opaque.
    if (first.transparent && !blending) {
      if (cam.clearFlags == CameraClearFlags::Skybox) {
        drawSky(v.viewProj.inverse(), false);
        // drawSky() selected its own program; the one that usedPass_ names must be current again,
        // or drawInstances() would skip the change.
        glUseProgram(meshPass_[usedPass_].program);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        skyDrawn = true;
      }
      blending = true;
      glEnable(GL_BLEND);
      // The separate alpha factors add up coverage, so a render target's alpha is not reduced by
      // drawing something half transparent over it.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Transparent surfaces are still hidden by opaque ones, but without depth writes they do not
      // cut holes into each other.
      glDepthMask(GL_FALSE);
      // Both programs have to hear of the change, since lightmapped and plain batches can
      // alternate from here on.
      for (const MeshPass& m : meshPass_) {
        glUseProgram(m.program);
        glUniform1f(m.opaque, 0.0f);
      }
      glUseProgram(meshPass_[usedPass_].program);
    }
    if (first.cull == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // Back faces are culled in both cases; a mirrored triangle is handled by swapping which
      // winding counts as the front.
      glFrontFace(first.cull == 1 ? GL_CCW : GL_CW);
    }
    drawInstances(*first.mesh, first.firstIndex, first.indexCount, first.texture, first.lightmap, i,
                  j - i, stats);
    i = j;
  }
  glDisable(GL_CULL_FACE);
  // Reached when no transparent batch set off the sky in the loop, which includes a view with
  // nothing in it.
  if (!skyDrawn && cam.clearFlags == CameraClearFlags::Skybox) drawSky(v.viewProj.inverse(), false);
}

// Draws what blends over the finished meshes: line renderers, then particles, then the debug
// lines. They are tested against the world's depth but write none.
void SceneRenderer::drawLinesAndParticles(Camera& cam, const CameraView& v,
                                          const std::vector<OverlayLine>* overlayLines,
                                          RenderStats& stats) {
  // Set again in full, because drawBatches() leaves a different state depending on whether it met
  // transparent batches and when it drew the sky.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!lineVertices_.empty()) {
    glUseProgram(lineProgram_.id());
    glUniformMatrix4fv(glGetUniformLocation(lineProgram_.id(), "uViewProj"), 1, GL_FALSE,
                       v.viewProj.m.data());
    drawLines(lineVertices_, GL_TRIANGLES, stats);
  }
  drawParticles(cam, stats);
  if (overlayLines) {
    // Reuses the list of the line renderers, which were drawn above and are not needed again for
    // this camera.
    lineVertices_.clear();
    for (const OverlayLine& l : *overlayLines) {
      lineVertices_.push_back(
          {{l.from.x, l.from.y, l.from.z}, {l.color.r, l.color.g, l.color.b, l.color.a}});
      lineVertices_.push_back(
          {{l.to.x, l.to.y, l.to.z}, {l.color.r, l.color.g, l.color.b, l.color.a}});
    }
    glUseProgram(lineProgram_.id());
    glUniformMatrix4fv(glGetUniformLocation(lineProgram_.id(), "uViewProj"), 1, GL_FALSE,
                       v.viewProj.m.data());
    drawLines(lineVertices_, GL_LINES, stats);
  }
  // glClear on depth does nothing while depth writes are off, so the next camera's clear depends
  // on this.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void SceneRenderer::addScreenOverlay(const Camera& cam, const CameraView& v) {
  // The post-process volumes' look at this camera, laid over its pixels after the world.
  if (!cam.renderPostProcessing || !cam.targetTexture.empty() || !overlays_) return;
  const PostProcessLook look = engine_.service<CameraService>().postProcessLookAt(v.eye);
  if (look.isNeutral()) return;
  // Limited to the camera's clamped pixel rectangle, so in a split screen each view gets the look
  // of its own position.
  overlays_->push_back({Rect(static_cast<float>(v.x0), static_cast<float>(v.y0),
                             static_cast<float>(v.x1 - v.x0), static_cast<float>(v.y1 - v.y0)),
                        look.vignette, look.wash, look.saturation});
}

// Draws `count` instances starting at `first` in the uploaded instance buffer, and changes program
// or lightmap only when they differ from the last draw.
void SceneRenderer::drawInstances(GpuMesh& m, uint32_t firstIndex, uint32_t indexCount,
                                  GLuint texture, GLuint lightmap, size_t first, size_t count,
                                  RenderStats& stats) {
  glBindVertexArray(m.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  const GLsizei stride = sizeof(Instance);
  // The start of the run goes into the attribute pointers: first = 3 gives 480 bytes, so attribute
  // 4 reads from 480, attribute 5 from 496, and so on in steps of 16.
  size_t base = first * sizeof(Instance);
  size_t k = 0;
  for (GLuint a : kInstanceAttributes)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 16 * k++));
  const int pass = lightmap ? 1 : 0;
  if (pass != usedPass_) {
    glUseProgram(meshPass_[pass].program);
    usedPass_ = pass;
  }
  // A plain draw in between leaves the lightmap bound on its unit, so coming back to the same one
  // costs no new bind.
  if (lightmap && lightmap != boundLightmap_) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, lightmap);
    glActiveTexture(GL_TEXTURE0);
    boundLightmap_ = lightmap;
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  // The cache's white texture stands for having none, and the shader is told so.
  glUniform1f(meshPass_[pass].textured, texture == textures_.white() ? 0.0f : 1.0f);
  glDrawElementsInstanced(
      GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)),
      static_cast<GLsizei>(count));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(count);
  // Widened before multiplying, so large meshes with many instances do not overflow 32 bits.
  stats.triangles += static_cast<long long>(indexCount / 3) * static_cast<long long>(count);
}

// Collects the particles of the visible effects into one buffer, uploads it once and draws it
// range by range, one range per run of effects with the same texture.
void SceneRenderer::drawParticles(Camera& cam, RenderStats& stats) {
  MediaService& media = engine_.service<MediaService>();
  const auto& effects = media.particleEffects();
  if (effects.empty()) return;
  struct Range {
    GLuint texture;
    size_t first;
    size_t count;
  };
  std::vector<Range> ranges;
  particleData_.clear();
  for (ParticleEffect* fx : effects) {
    if (!fx->isActiveAndEnabled() || fx->particles().empty()) continue;
    if (!cam.seesLayer(fx->gameObject().layer)) continue;
    // Counted in particles of 9 floats: position, size, four of colour and the rotation in
    // radians.
    size_t first = particleData_.size() / 9;
    for (const Particle& pt : fx->particles()) {
      Vector3 w = fx->worldPosition(pt);
      // The effect's end colour comes in as a multiplier that starts at white, so a new particle
      // shows its own colour unchanged.
      Color c = pt.color * Color::lerp(Color::white(), fx->endColor, pt.age01());
      particleData_.insert(particleData_.end(), {w.x, w.y, w.z, pt.size, c.r, c.g, c.b, c.a,
                                                 pt.rotation.z * Mathf::Deg2Rad});
    }
    size_t count = particleData_.size() / 9 - first;
    GLuint tex = textures_.get(fx->texture.empty() ? std::string_view("dot") : fx->texture);
    // Neighbouring effects with the same texture join into one draw: 10 particles followed by 5
    // more become a range of 15.
    if (!ranges.empty() && ranges.back().texture == tex &&
        ranges.back().first + ranges.back().count == first) {
      ranges.back().count += count;
    } else {
      ranges.push_back({tex, first, count});
    }
  }
  if (ranges.empty()) return;
  // The camera's own axes span the quads, which makes the particles face it.
  Vector3 right = cam.transform().right(), up = cam.transform().up();
  glUseProgram(particleProgram_.id());
  GLuint p = particleProgram_.id();
  Matrix4x4 vp = cam.viewProjectionMatrix();
  glUniformMatrix4fv(glGetUniformLocation(p, "uViewProj"), 1, GL_FALSE, vp.m.data());
  glUniform3f(glGetUniformLocation(p, "uRight"), right.x, right.y, right.z);
  glUniform3f(glGetUniformLocation(p, "uUp"), up.x, up.y, up.z);
  glUniform1f(glGetUniformLocation(p, "uDark"), Mathf::clamp01(engine_.globalFloat("_dark")));
  glBindVertexArray(particleVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  const GLsizei stride = 9 * sizeof(float);
  for (const Range& r : ranges) {
    size_t base = r.first * 9 * sizeof(float);
    // Byte offsets within the 36 bytes of a particle: position and size at 0, colour at 16,
    // rotation at 32. The range's start is added here, as in drawInstances().
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 32));
    glBindTexture(GL_TEXTURE_2D, r.texture);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(r.count));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(r.count);
  }
}

// Uploads the vertices and draws them as `mode` says, in threes for triangles or pairs for lines.
// The caller must have the line program in use with its matrix set; an empty list draws nothing.
void SceneRenderer::drawLines(const std::vector<LineVertex>& vertices, GLenum mode,
                              RenderStats& stats) {
  if (vertices.empty()) return;
  glBindVertexArray(lineVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
  ++stats.drawCalls;
}

}  // namespace drovan
