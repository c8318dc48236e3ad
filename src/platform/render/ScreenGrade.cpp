/*
 * Changes the colour saturation of a rectangle of the bound framebuffer by copying its pixels into
 * a texture and drawing them back over the same spot through a shader. The copy is needed because
 * a shader cannot reliably sample the surface it is drawing to. create() must succeed first, and
 * apply() then needs the GL context current and the target framebuffer bound.
 */
#include "platform/render/ScreenGrade.h"

#include <algorithm>
#include <cmath>

namespace drovan {

namespace {

// A full-viewport triangle pair from the vertex id; uv over the copied rectangle.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4) ? 1.0 : 0.0,
                (gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5) ? 1.0 : 0.0);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uScale;
uniform float uSaturation;
out vec4 fragColor;
void main() {
  vec3 c = texture(uPicture, vUv * uScale).rgb;
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(clamp(mix(vec3(grey), c, uSaturation), 0.0, 1.0), 1.0);
}
)";

}  // namespace

std::unique_ptr<ScreenGrade> ScreenGrade::create(std::string& error) {
  std::unique_ptr<ScreenGrade> g(new ScreenGrade());
  g->program_ = gl::buildProgram(kVertex, kFragment, error);
  if (!g->program_) return nullptr;
  // The core profile needs a vertex array bound to draw, even though the corners come from
  // gl_VertexID alone.
  g->vao_ = gl::VertexArray::create();
  return g;
}

void ScreenGrade::apply(const Rect& pixels, float saturation, int width, int height) {
  // Edges round outward to whole pixels, then clamp to the framebuffer: x from 10.4 to 20.2 covers
  // 10 up to 21, so w is 11.
  const int x0 = std::clamp(static_cast<int>(std::floor(pixels.x)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(pixels.y)), 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(pixels.xMax())), 0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(pixels.yMax())), 0, height);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  // The texture only grows, each side separately: 800x600 followed by 600x700 gives 800x700.
  if (!copy_ || w > copyWidth_ || h > copyHeight_) {
    copy_ = gl::Texture::create();
    copyWidth_ = std::max(w, copyWidth_);
    copyHeight_ = std::max(h, copyHeight_);
    glBindTexture(GL_TEXTURE_2D, copy_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copyWidth_, copyHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, copy_.id());
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x0, y0, w, h);

  // These states stay disabled on return, so later passes must set what they need.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(x0, y0, w, h);
  glUseProgram(program_.id());
  glUniform1i(glGetUniformLocation(program_.id(), "uPicture"), 0);
  // Limits sampling to the filled corner: a 400 pixel wide copy in an 800 wide texture gives 0.5.
  glUniform2f(glGetUniformLocation(program_.id(), "uScale"),
              static_cast<float>(w) / static_cast<float>(copyWidth_),
              static_cast<float>(h) / static_cast<float>(copyHeight_));
  glUniform1f(glGetUniformLocation(program_.id(), "uSaturation"),
              std::clamp(saturation, 0.0f, 2.0f));
  glBindVertexArray(vao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  glViewport(0, 0, width, height);
}

}  // namespace drovan
