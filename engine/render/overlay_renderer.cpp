/*
 * Draws the overlay's quads as textured triangles from one vertex buffer that is refilled on each
 * drawn frame. Draw turns quads into vertices and batches, uploads them together, then issues one
 * call per batch. Textures come from the image cache, or from the caller's `white` for quads
 * without a usable image.
 */
#include "engine/render/overlay_renderer.h"

#include "engine/render/gl_device.h"
#include "engine/render/shader_sources.h"

#include <vector>

namespace gloam {

namespace {
// Interleaved layout of the vertex buffer; the attribute pointers in the constructor take their
// offsets and stride from it.
struct OverlayVertex {
  Vec2 position;
  Vec2 uv;
  Vec4 color;
};
}  // namespace

OverlayRenderer::OverlayRenderer()
    : program_({{GL_VERTEX_SHADER, shaders::kOverlayVertex}, {GL_FRAGMENT_SHADER, shaders::kOverlayFragment}},
               "overlay") {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute setup together with the buffer bound at that time, so
  // Draw needs only to bind it again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);
}

OverlayRenderer::~OverlayRenderer() {
  // GL calls need a current context, so without one the names are left alone.
  if (!GlDevice::Current()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

int OverlayRenderer::Draw(const Overlay& overlay, int width, int height, GLuint white) {
  // Comes before the early return so that textures are also released in frames without quads.
  images_.DropUnowned();
  if (overlay.quads.empty()) return 0;
  // Consecutive quads with the same texture go in one draw call; order is kept.
  std::vector<OverlayVertex> vertices;
  vertices.reserve(overlay.quads.size() * 6);
  std::vector<std::pair<GLuint, GLsizei>> batches;  // texture, vertex count
  for (const OverlayQuad& q : overlay.quads) {
    // A pixel array shorter than its stated size would make the upload read past its end, so such
    // an image counts as absent.
    const bool usable = q.image && q.image->width > 0 && q.image->height > 0 &&
                        q.image->rgba.size() >= static_cast<std::size_t>(q.image->width) * q.image->height * 4;
    const GLuint texture = usable ? images_.Get(q.image) : white;
    const Vec4 c{q.color.r, q.color.g, q.color.b, q.color.a};
    // uvMin belongs to the top-left corner, uvMax to the bottom-right one.
    const OverlayVertex topLeft{{q.min.x, q.max.y}, q.uvMin, c};
    const OverlayVertex topRight{{q.max.x, q.max.y}, {q.uvMax.x, q.uvMin.y}, c};
    const OverlayVertex bottomLeft{{q.min.x, q.min.y}, {q.uvMin.x, q.uvMax.y}, c};
    const OverlayVertex bottomRight{{q.max.x, q.min.y}, q.uvMax, c};
    vertices.insert(vertices.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    // Textures A, A, B, A give batches of 12, 6 and 6 vertices, starting at 0, 12 and 18: the last
    // A cannot join the first without being drawn before B.
    if (batches.empty() || batches.back().first != texture)
      batches.push_back({texture, 6});
    else
      batches.back().second += 6;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
               vertices.data(), GL_STREAM_DRAW);
  // With no depth test, drawing order alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one: half-transparent over opaque stays 0.5 + 1 * 0.5 = 1,
  // where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", Vec2{static_cast<float>(width), static_cast<float>(height)});
  program_.Set("uImage", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  GLint first = 0;
  for (const auto& [texture, count] : batches) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  return static_cast<int>(batches.size());
}

}  // namespace gloam
