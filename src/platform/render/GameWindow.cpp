#include "platform/render/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapRelease.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlObjects.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderService.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenGrade.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlInputSource.h"
#include "platform/render/SoundOutput.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiDrawList.h"

namespace drovan {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// SDL's video subsystem for the window's lifetime.
struct SdlVideo {
  // Remembers whether the init succeeded, so that the destructor gives back only what was taken.
  bool ok = false;
  SdlVideo() { ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // A copy's destructor would release the subsystem a second time.
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// Collider outlines and the navigation mesh, when those services run, in the overlay's terms.
void addServiceLines(Engine& engine, std::vector<OverlayLine>& out) {
  if (const PhysicsWorld* physics = engine.findService<PhysicsWorld>()) {
    std::vector<DebugLine> lines;
    physics->debugLines(lines);
    for (const DebugLine& l : lines)
      out.push_back({l.from, l.to, l.color});
  }
  if (const NavMeshService* nav = engine.findService<NavMeshService>()) {
    std::vector<NavDebugLine> lines;
    nav->debugLines(lines);
    // The edges are lifted by 0.05 so that they do not coincide with ground at the same height and
    // flicker against it.
    for (const NavDebugLine& l : lines)
      out.push_back({l.a + Vector3{0, 0.05f, 0}, l.b + Vector3{0, 0.05f, 0}, l.color});
  }
}

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

struct GlContext {
  SDL_GLContext context = nullptr;
  // Creation can fail and leave `context` null; open() checks for that, and the destructor then
  // has nothing to delete.
  explicit GlContext(SDL_Window* w) : context(SDL_GL_CreateContext(w)) {}
  ~GlContext() {
    if (context) SDL_GL_DeleteContext(context);
  }
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;
};

// The world drawn multisampled, resolved into the window's own buffer before the interface.
struct FrameBuffers {
  gl::Framebuffer fbo;
  gl::Renderbuffer color;
  gl::Renderbuffer depth;
  int width = 0;
  int height = 0;
  int samples = 0;

  // Reuses the buffers while size and sample count stay the same; a change in one of them rebuilds
  // all three, because GL wants every attachment to have the same sample count. A rebuild leaves
  // the new framebuffer bound and a reuse does not, so callers bind the target they need
  // themselves.
  bool ensure(int w, int h, int s) {
    if (fbo && w == width && h == height && s == samples) return true;
    fbo = gl::Framebuffer::create();
    color = gl::Renderbuffer::create();
    depth = gl::Renderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, color.id());
    // With `s` = 0 this is ordinary single-sampled storage, which is what glReadPixels needs for a
    // screenshot.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth.id());
    width = w;
    height = h;
    samples = s;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Dropping `fbo` is enough to make the next ensure() rebuild, whatever size it asks for.
  void release() {
    fbo.reset();
    color.reset();
    depth.reset();
    width = height = 0;
  }
};

}  // namespace

struct GameWindow::Impl final : RenderBackend {
  Impl(Engine& e, const WindowOptions& o) : engine(e), options(o) {}
  // Detaches first, so the service keeps no pointer to a dying backend. The context is then made
  // current because the members destroyed after this body delete their GL objects in whichever
  // context is current.
  ~Impl() override {
    if (service) service->detach(this);
    if (window && gl) SDL_GL_MakeCurrent(window.get(), gl->context);
  }

  void drawFrame() override;
  /// The world and the interface as they stand, into `target` (0: the window).
  RenderStats drawPicture(GLuint target, int w, int h);
  /// Draws the picture once more into a buffer of its own and writes it as a PNG file.
  bool capturePng(const std::string& path, std::string& error);
  void serviceGone() override { service = nullptr; }
  bool hiddenOrMinimised() const {
    Uint32 f = SDL_GetWindowFlags(window.get());
    return (f & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  }
  void applyDisplayRequests();
  void applyCursor();
  void checkGl(const char* where);

  Engine& engine;
  WindowOptions options;
  // Declaration order is teardown order reversed: GL objects go before the context, the
  // context before the window, the window before SDL's video subsystem.
  SdlVideo video;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<GlContext> gl;
  std::unique_ptr<SdlInputSource> input;
  std::unique_ptr<GlyphAtlas> font;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<ScreenGrade> grade;
  FrameBuffers frame;        // single-sampled: what is presented and read back
  FrameBuffers multisample;  // the world when antialiasing is on
  FrameBuffers capture;      // a screenshot's picture
  std::unique_ptr<SoundOutput> sound;
  DebugOverlay overlay;
  FramePacer pacer;
  RenderService* service = nullptr;
  UiDrawList uiList;     // the interface as last drawn
  UiDrawList idleCheck;  // this frame's, compared with it while idle frames may be skipped
  int framesSinceDrawn = 0;
  std::vector<OverlayLine> lines;
  std::vector<ScreenOverlay> screenOverlays;
  std::unordered_set<std::string> glErrorsSeen;
  double lastFrameSeconds = 1.0 / 60.0;
  int maxSamples = 0;
  bool presented = false;
  // The size of the last picture shown: a different drawable size forces a redraw, and a
  // screenshot is made at this size.
  int presentedWidth = 0;
  int presentedHeight = 0;
  // These start at SDL's own defaults, so applyCursor() makes no SDL call until the game asks for
  // something else.
  CursorLockMode appliedLock = CursorLockMode::None;
  bool appliedCursorVisible = true;
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowOptions& o,
                                             std::string& error) {
  if (engine.config().headless) {
    error = "the engine was made headless (EngineConfig::headless), so it never draws";
    return nullptr;
  }
  // The window makes its own touches from the mouse in phone mode; SDL's synthetic ones would
  // double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The draw loop frees and takes large blocks every frame: keep their pages.
  keepHeapBetweenFrames();
  auto impl = std::make_unique<Impl>(engine, o);
  if (!impl->video.ok) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  int w = std::max(64, o.width), h = std::max(64, o.height);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!impl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->gl = std::make_unique<GlContext>(impl->window.get());
  if (!impl->gl->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window.get(), impl->gl->context);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 or later is needed (have " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  glGetIntegerv(GL_MAX_SAMPLES, &impl->maxSamples);

  SDL_GL_GetDrawableSize(impl->window.get(), &w, &h);
  impl->input = std::make_unique<SdlInputSource>(w, h, o.phone);

  std::string fontError;
  impl->font = GlyphAtlas::load(kFontPath, fontError);
  if (!impl->font)
    engine.log().error("render: no interface font (" + fontError + "); texts are not drawn");
  impl->textures = std::make_unique<TextureCache>(&engine.service<SpriteLibrary>());
  impl->scene = SceneRenderer::create(engine, *impl->textures, error);
  if (!impl->scene) return nullptr;
  impl->ui = UiRenderer::create(*impl->textures, impl->font.get(), error);
  if (!impl->ui) return nullptr;
  impl->grade = ScreenGrade::create(error);
  if (!impl->grade) return nullptr;

  // The engine learns the real size at its first frame; the display its native size now.
  // A phone played in a window has the window for its screen (--phone --width W --height H).
  SDL_DisplayMode mode;
  if (o.phone && !o.fullscreen)
    engine.display().setNativeResolution({w, h, false});
  else if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    engine.display().setNativeResolution({mode.w, mode.h, false});
  engine.display().setActual(w, h, o.fullscreen);
  InputEvent resize;
  resize.type = InputEventType::Resize;
  resize.position = {static_cast<float>(w), static_cast<float>(h)};
  engine.queueInput(resize);

  if (o.sound) {
    std::string soundError;
    impl->sound = SoundOutput::open(engine, soundError);
    if (!impl->sound)
      engine.log().info("sound: no audio device (" + soundError + "); playing silently");
  }

  impl->service = &engine.service<RenderService>();
  impl->service->attach(impl.get());
  impl->checkGl("opening the window");
  return std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
}

InputSource& GameWindow::input() {
  return *impl_->input;
}

int GameWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window.get(), &w, &h);
  return w;
}

int GameWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window.get(), &w, &h);
  return h;
}

SoundOutput* GameWindow::sound() {
  return impl_->sound.get();
}

// Sleeps until the pacer says a frame is due, then returns the seconds since the previous frame.
// The first call returns one period, 1/60 s at the default rate, for want of an earlier frame.
float GameWindow::waitNextFrame() {
  using Clock = std::chrono::steady_clock;
  auto seconds = [] {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  };
  // Read once, so that both pacer calls below work with the same rate even if the window is hidden
  // during the sleep.
  bool hidden = impl_->hiddenOrMinimised();
  double sleep = impl_->pacer.sleepFor(seconds(), hidden);
  if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  // The clock is read again after sleeping, so the returned time includes any oversleep: a 16 ms
  // wait that took 18 ms counts as 18.
  double dt = impl_->pacer.frameStarted(seconds(), hidden);
  impl_->lastFrameSeconds = dt;
  return static_cast<float>(dt);
}

void GameWindow::Impl::checkGl(const char* where) {
#ifndef NDEBUG
  std::string e = gl::takeError();
  // The error text and the place together form the key, so an error that recurs every frame is
  // logged once for each place. Builds with NDEBUG do no checking at all.
  if (!e.empty() && glErrorsSeen.insert(e + where).second)
    engine.log().error(std::string("render: ") + e + " while " + where);
#else
  (void)where;
#endif
}

void GameWindow::Impl::applyDisplayRequests() {
  Display& display = engine.display();
  auto req = display.takeRequest();
  if (!req) return;
  SDL_Window* win = window.get();
  if (req->fullScreen) {
    SDL_DisplayMode mode;
    // On a 1920 x 1080 desktop a full-screen request for 1920 x 1080 takes this branch; one for
    // 1280 x 720 becomes a window of that size.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w == req->width && mode.h == req->height) {
      SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // A size other than the desktop's: a window of that size, since changing the monitor's
      // mode under the player is worse than a border.
      SDL_SetWindowFullscreen(win, 0);
      SDL_SetWindowSize(win, req->width, req->height);
    }
  } else {
    // Full screen is left before resizing, since SDL_SetWindowSize does not resize a full-screen
    // window.
    SDL_SetWindowFullscreen(win, 0);
    SDL_SetWindowSize(win, req->width, req->height);
  }
  // The window manager may grant another size than the one requested, so the result is read back,
  // and the display, the input source and the engine are all told the same real size.
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(win, &w, &h);
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test covers desktop full screen too.
  bool fs = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) != 0;
  display.setActual(w, h, fs);
  input->setSize(w, h);
  InputEvent resize;
  resize.type = InputEventType::Resize;
  resize.position = {static_cast<float>(w), static_cast<float>(h)};
  engine.queueInput(resize);
}

// Calls SDL only when the game's wish differs from what was last applied. Locked gives relative
// motion and a grab, None gives neither, and a mode that is neither of them only keeps the pointer
// in the window.
void GameWindow::Impl::applyCursor() {
  const Input& in = engine.input();
  if (in.cursorLock != appliedLock) {
    SDL_SetRelativeMouseMode(in.cursorLock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window.get(), in.cursorLock == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
    input->setRelativeMouse(in.cursorLock == CursorLockMode::Locked);
    appliedLock = in.cursorLock;
  }
  if (in.cursorVisible != appliedCursorVisible) {
    SDL_ShowCursor(in.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    appliedCursorVisible = in.cursorVisible;
  }
}

void GameWindow::Impl::drawFrame() {
  if (sound) sound->update(static_cast<float>(lastFrameSeconds));
  applyDisplayRequests();
  applyCursor();
  if (!service) return;
  if (engine.input().getKeyDown(Key::F3)) {
    service->debugOverlay = !service->debugOverlay;
    engine.setProfiling(service->debugOverlay);  // the panel names the costliest components
  }
  overlay.frame(static_cast<float>(lastFrameSeconds));
  if (hiddenOrMinimised()) return;

  SDL_GL_MakeCurrent(window.get(), gl->context);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window.get(), &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
  // A menu that shows what it showed last time (slow pulses and fades aside) is drawn only every
  // n-th frame: under a software rasteriser each full-screen interface layer costs as much as
  // the whole world. A press, a menu change or a flash draws at once.
  const int interval = std::max(1, engine.display().idleDrawInterval);
  if (interval > 1 && presented && !service->debugOverlay && w == presentedWidth &&
      h == presentedHeight) {
    collectUi(engine, idleCheck);
    if (looksTheSame(uiList, idleCheck) && ++framesSinceDrawn < interval) return;
  }
  framesSinceDrawn = 0;
  // Straight into the window's back buffer: a software rasteriser pays dearly for every extra
  // full-screen copy.
  RenderStats stats = drawPicture(0, w, h);
  SDL_GL_SwapWindow(window.get());
  checkGl("presenting");
  presented = true;
  presentedWidth = w;
  presentedHeight = h;
  service->setLastStats(stats);
  if (const std::string shot = engine.display().takeScreenshotRequest(); !shot.empty()) {
    std::string error;
    if (!capturePng(shot, error))
      engine.log().warning("render: could not write the screenshot " + shot + ": " + error);
  }
}

RenderStats GameWindow::Impl::drawPicture(GLuint target, int w, int h) {
  textures->beginFrame();
  int samples = engine.display().antiAliasing;
  Camera* mainCam = engine.service<CameraService>().main();
  if (mainCam && !mainCam->allowMSAA) samples = 0;
  samples = std::min(samples, maxSamples);
  GLuint worldFbo = target;
  if (samples > 1 && multisample.ensure(w, h, samples)) {
    worldFbo = multisample.fbo.id();
  } else if (multisample.fbo) {
    multisample.release();
  }

  RenderStats stats;
  lines.clear();
  if (service && service->debugOverlay) {
    service->collectOverlayLines(lines);
    addServiceLines(engine, lines);
  }
  screenOverlays.clear();
  scene->draw(worldFbo, w, h, lines, stats, screenOverlays);
  checkGl("drawing the world");
  if (worldFbo != target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, w, h);
  // Saturation before the washes and the interface: it grades the world alone.
  for (const ScreenOverlay& o : screenOverlays)
    if (o.saturation != 1.0f) grade->apply(o.pixels, o.saturation, w, h);
  float sw = static_cast<float>(engine.input().screenWidth());
  float sh = static_cast<float>(engine.input().screenHeight());
  ui->begin(sw, sh);
  for (const ScreenOverlay& o : screenOverlays)
    ui->addOverlay(o);
  collectUi(engine, uiList);
  ui->add(uiList);
  if (service && service->debugOverlay)
    overlay.draw(
        *ui, overlay.lines(engine, service->lastStats(), sound ? sound->activeVoices() : 0), sh);
  ui->end(stats);
  checkGl("drawing the interface");
  return stats;
}

bool GameWindow::saveScreenshot(const std::string& path, std::string& error) {
  return impl_->capturePng(path, error);
}

bool GameWindow::Impl::capturePng(const std::string& path, std::string& error) {
  Impl& im = *this;
  if (!im.presented) {
    error = "nothing has been drawn yet";
    return false;
  }
  // What a window's buffers hold after presenting is up to the driver, so the picture is
  // drawn once more, from the same state, into a buffer of its own.
  SDL_GL_MakeCurrent(im.window.get(), im.gl->context);
  int w = im.presentedWidth, h = im.presentedHeight;
  if (!im.capture.ensure(w, h, 0)) {
    error = "cannot make an offscreen picture of " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  im.drawPicture(im.capture.fbo.id(), w, h);
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, im.capture.fbo.id());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  im.capture.release();
  im.checkGl("reading the screenshot");
  // The picture is opaque whatever alpha the drawing left behind.
  for (size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 255;
  return writePng(path, w, h, pixels, error);
}

}  // namespace drovan
