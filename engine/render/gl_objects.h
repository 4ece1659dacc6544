#pragma once
// Owners of OpenGL objects (module-internal): each deletes its object when it goes, unless the
// context went first (then the object went with it).

#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/model/model_file.h"
#include "engine/render/primitive_mesh.h"

namespace gloam {

class GlTexture {
 public:
  GlTexture() { glGenTextures(1, &id_); }
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  GLuint id() const { return id_; }
  // RGBA8, first image row at t = 0; repeating with mipmaps, or clamped without.
  void Upload(const Image& image, bool repeat);
  void Upload(int width, int height, const std::uint8_t* rgba, bool repeat);

 private:
  GLuint id_ = 0;
};

// What differs between the copies of a mesh that one draw places: vertex attributes 7 to 10 the
// model matrix, 11 the colour, 12 the emission, 13 the texture tiling, 14 the lightmap chart (of
// a surface with one), one set per instance.
struct MeshInstance {
  Mat4 model{1};
  Vec4 color{1};
  Vec3 emission{0};
  Vec2 tiling{1};
  Vec4 lightmapChart{0};
};

// One pass's instances, uploaded at once; each draw takes a run of them.
class GlInstanceBuffer {
 public:
  GlInstanceBuffer() { glGenBuffers(1, &id_); }
  ~GlInstanceBuffer();
  GlInstanceBuffer(const GlInstanceBuffer&) = delete;
  GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;
  void Upload(const std::vector<MeshInstance>& instances);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

// Vertex attributes: 0 position, 1 normal, 2 first texture coordinates; a model file's meshes
// add 3 the second texture coordinates, 4 the vertex colour, and when skinned 5 the four joints
// (integers) and 6 their weights. Instances come from 7 on (see MeshInstance).
class GlMesh {
 public:
  explicit GlMesh(const MeshData& data);
  explicit GlMesh(const ModelPrimitive& primitive);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;
  // `count` copies, placed by instances first .. first + count - 1 of `instances`.
  void Draw(const GlInstanceBuffer& instances, std::size_t first, std::size_t count) const;
  std::size_t Triangles() const { return count_ / 3; }

 private:
  GlMesh(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices);
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

// A framebuffer with one RGBA8 colour texture and a depth buffer, resized on demand.
class GlFramebuffer {
 public:
  GlFramebuffer() = default;
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;
  void EnsureSize(int width, int height);
  GLuint id() const { return fbo_; }
  GLuint color() const { return color_; }

 private:
  void Release();
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace gloam
