#pragma once
// RAII owners of OpenGL objects (buffers, vertex arrays, textures, framebuffers,
// renderbuffers, programs) and the debug-build error check. Internal to the renderer: GL
// types appear here. Every owner must die while its context is current.

#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace drovan::gl {

template <class Traits>
class Handle {
 public:
  Handle() = default;
  /// Creates the object now (a context must be current).
  static Handle create() {
    Handle h;
    h.id_ = Traits::create();
    return h;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  ~Handle() { reset(); }
  void reset() {
    if (id_) Traits::destroy(id_);
    id_ = 0;
  }
  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  GLuint id_ = 0;
};

struct BufferTraits {
  static GLuint create() {
    GLuint i = 0;
    glGenBuffers(1, &i);
    return i;
  }
  static void destroy(GLuint i) { glDeleteBuffers(1, &i); }
};
struct VertexArrayTraits {
  static GLuint create() {
    GLuint i = 0;
    glGenVertexArrays(1, &i);
    return i;
  }
  static void destroy(GLuint i) { glDeleteVertexArrays(1, &i); }
};
struct TextureTraits {
  static GLuint create() {
    GLuint i = 0;
    glGenTextures(1, &i);
    return i;
  }
  static void destroy(GLuint i) { glDeleteTextures(1, &i); }
};
struct FramebufferTraits {
  static GLuint create() {
    GLuint i = 0;
    glGenFramebuffers(1, &i);
    return i;
  }
  static void destroy(GLuint i) { glDeleteFramebuffers(1, &i); }
};
struct RenderbufferTraits {
  static GLuint create() {
    GLuint i = 0;
    glGenRenderbuffers(1, &i);
    return i;
  }
  static void destroy(GLuint i) { glDeleteRenderbuffers(1, &i); }
};
struct ProgramTraits {
  static GLuint create() { return glCreateProgram(); }
  static void destroy(GLuint i) { glDeleteProgram(i); }
};

using Buffer = Handle<BufferTraits>;
using VertexArray = Handle<VertexArrayTraits>;
using Texture = Handle<TextureTraits>;
using Framebuffer = Handle<FramebufferTraits>;
using Renderbuffer = Handle<RenderbufferTraits>;
using Program = Handle<ProgramTraits>;

/// Compiles and links a vertex and fragment shader; an empty Program with `error` set on
/// failure (the compiler's log).
Program buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

/// The first pending GL error as text ("" when none); clears the error flags.
std::string takeError();

}  // namespace drovan::gl
