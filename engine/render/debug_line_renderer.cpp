/*
 * Turns coloured world-space segments into a single GL_LINES draw. The constructor records the
 * vertex layout once, and each Draw rebuilds the vertices on the CPU, uploads them whole and draws
 * them through the same program. Both need a current GL context, and the caller sets the
 * framebuffer and viewport beforehand, since Draw touches neither.
 */
#include "engine/render/debug_line_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_view.h"

namespace gloam {

namespace {

const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

struct LineVertex {
  Vec3 position;
  Vec4 color;
};

}  // namespace

DebugLineRenderer::DebugLineRenderer()
    : program_({{GL_VERTEX_SHADER, kLineVertex}, {GL_FRAGMENT_SHADER, kLineFragment}}, "debug lines") {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  // The pointers capture the buffer bound now, so Draw can refill vbo_ without describing the
  // layout again.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glBindVertexArray(0);
}

DebugLineRenderer::~DebugLineRenderer() {
  if (!GlDevice::Current()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

int DebugLineRenderer::Draw(const DebugLines& lines, const Camera& camera, int width, int height) {
  if (lines.empty()) return 0;
  std::vector<LineVertex> vertices;
  vertices.reserve(lines.size() * 2);
  for (const DebugLine& line : lines) {
    const Vec4 color{line.color.r, line.color.g, line.color.b, line.color.a};
    vertices.push_back({line.from, color});
    vertices.push_back({line.to, color});
  }
  // A height of zero would divide by zero, so the aspect falls back to 1.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip) *
      GlView(camera.transform());
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth is tested but not written: the scene hides lines behind it, while blended lines never
  // hide one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
  // taking effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return 1;
}

}  // namespace gloam
