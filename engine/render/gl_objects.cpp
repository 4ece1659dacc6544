/*
 * Creates, fills and deletes the GL objects that the renderer draws with. A mesh keeps its vertex
 * and index layout in a vertex array, and Draw adds the per-instance attributes from a separate
 * buffer that must have been uploaded first. Uploads and draws change the global GL bindings and
 * mostly leave them changed, so callers should bind what they need themselves.
 */
#include "engine/render/gl_objects.h"

#include <stdexcept>
#include <string>

#include "engine/render/gl_device.h"

namespace gloam {

GlTexture::~GlTexture() {
  if (GlDevice::Current()) glDeleteTextures(1, &id_);
}

void GlTexture::Upload(const Image& image, bool repeat) {
  Upload(image.width, image.height, image.rgba.data(), repeat);
}

void GlTexture::Upload(int width, int height, const std::uint8_t* rgba, bool repeat) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A null `rgba` is allowed by GL and allocates the texture with undefined contents.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (repeat) {
    // The smaller levels are computed from level 0, so this must follow glTexImage2D. Without them
    // the mipmapped filter below would make the texture incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per sample: llvmpipe pays for every texel fetched, and trilinear doubles them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    // GL's default minifying filter expects mipmaps; with only level 0 present, it has to be
    // replaced for the texture to be usable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

// Leaves the vertex array and vbo_ bound on purpose: the public constructors delegate here, then
// describe their own vertex format and unbind.
GlMesh::GlMesh(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices)
    : count_(static_cast<GLsizei>(indices.size())) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so it is made while vao_ is bound.
  // Draw depends on it and binds no index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

namespace {
// Describes a float attribute of the buffer now bound to GL_ARRAY_BUFFER. `offset` counts bytes
// into that buffer; the cast to a pointer is only what the GL signature asks for.
void FloatAttribute(GLuint index, GLint size, std::size_t stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}
}  // namespace

GlMesh::GlMesh(const MeshData& data)
    : GlMesh(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), data.indices) {
  FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
  FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
  FloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
  glBindVertexArray(0);
}

GlMesh::GlMesh(const ModelPrimitive& p)
    : GlMesh(p.vertices.data(), p.vertices.size() * sizeof(ModelVertex), p.indices) {
  constexpr std::size_t stride = sizeof(ModelVertex);
  FloatAttribute(0, 3, stride, offsetof(ModelVertex, position));
  FloatAttribute(1, 3, stride, offsetof(ModelVertex, normal));
  FloatAttribute(2, 2, stride, offsetof(ModelVertex, uv0));
  FloatAttribute(3, 2, stride, offsetof(ModelVertex, uv1));
  FloatAttribute(4, 4, stride, offsetof(ModelVertex, color));
  // Unskinned primitives leave attributes 5 and 6 disabled.
  if (p.skinned) {
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 4, GL_UNSIGNED_SHORT, static_cast<GLsizei>(stride),
                           reinterpret_cast<void*>(offsetof(ModelVertex, joints)));
    FloatAttribute(6, 4, stride, offsetof(ModelVertex, weights));
  }
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  if (!GlDevice::Current()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
}

// Starts at instance `first` by shifting the attribute offsets, because OpenGL ES 3.0 has no draw
// call with a base instance: first = 3 begins three MeshInstances into the buffer. The pointers
// are therefore set anew on each call. The vertex array stays bound afterwards, so binding an
// element buffer before another vertex array would replace this mesh's indices.
void GlMesh::Draw(const GlInstanceBuffer& instances, std::size_t first, std::size_t count) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances.id());
  constexpr std::size_t stride = sizeof(MeshInstance);
  const std::size_t base = first * stride;
  const auto instanced = [&](GLuint index, GLint size, std::size_t offset) {
    FloatAttribute(index, size, stride, base + offset);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(index, 1);
  };
  // A matrix attribute takes one location per column, so column 2 goes to attribute 9, two Vec4s
  // into `model`.
  for (GLuint column = 0; column < 4; ++column)
    instanced(7 + column, 4, offsetof(MeshInstance, model) + column * sizeof(Vec4));
  instanced(11, 4, offsetof(MeshInstance, color));
  instanced(12, 3, offsetof(MeshInstance, emission));
  instanced(13, 2, offsetof(MeshInstance, tiling));
  instanced(14, 4, offsetof(MeshInstance, lightmapChart));
  glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

GlInstanceBuffer::~GlInstanceBuffer() {
  if (GlDevice::Current()) glDeleteBuffers(1, &id_);
}

// Replaces the whole buffer, so draws that use the earlier instances must be issued before the
// next upload.
void GlInstanceBuffer::Upload(const std::vector<MeshInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
}

GlFramebuffer::~GlFramebuffer() {
  if (GlDevice::Current()) Release();
}

// Zeroing the ids makes a second call harmless and tells EnsureSize that there is nothing to keep.
void GlFramebuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

void GlFramebuffer::EnsureSize(int width, int height) {
  // An unchanged size returns without binding anything, while a rebuild leaves the new framebuffer
  // bound, so callers must bind id() themselves. A resize also discards the old contents and
  // changes the ids.
  if (fbo_ && width == width_ && height == height_) return;
  Release();
  width_ = width;
  height_ = height;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A renderbuffer can be tested against but not sampled, so shaders cannot read this depth.
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("framebuffer of " + std::to_string(width) + "x" +
                             std::to_string(height) + " is incomplete (status " +
                             std::to_string(status) + ")");
}

}  // namespace gloam
