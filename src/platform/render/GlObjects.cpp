/*
 * Compiles and links shader source into GL programs and turns pending GL errors into text.
 * buildProgram runs both stages through compile, links them and returns an owning Program, or an
 * empty one with the driver's log in error. All of it needs a current GL context.
 */
#include "platform/render/GlObjects.h"

#include <vector>

namespace drovan::gl {

namespace {

GLuint compile(GLenum type, const char* source, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing null and is 0 when there is no log, so one zeroed
    // byte still gives an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

Program buildProgram(const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return {};
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    // A raw shader id has no owner, so the vertex shader must be freed by hand here.
    glDeleteShader(v);
    return {};
  }
  Program p = Program::create();
  glAttachShader(p.id(), v);
  glAttachShader(p.id(), f);
  glLinkProgram(p.id());
  // GL keeps an attached shader until its program goes, so both can be released whether or not the
  // link worked.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p.id(), GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p.id(), GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p.id(), len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    return {};
  }
  return p;
}

// Each glGetError call returns and clears one flag; the cap of 16 ends the drain even if errors
// keep coming.
std::string takeError() {
  GLenum first = glGetError();
  if (first == GL_NO_ERROR) return {};
  // Drain the rest so the next check starts clean.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  switch (first) {
    case GL_INVALID_ENUM:
      return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
      return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
      return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
      return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY:
      return "GL_OUT_OF_MEMORY";
    default:
      return "GL error " + std::to_string(first);
  }
}

}  // namespace drovan::gl
