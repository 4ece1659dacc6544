#pragma once
// A linked GLSL program with its uniform locations looked up once by name (module-internal).

#include "engine/core/math.h"
#include "engine/render/gl.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gloam {

struct ShaderStage {
  GLenum type;
  std::string source;
};

class GlProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log when that fails.
  explicit GlProgram(const std::vector<ShaderStage>& stages, std::string_view name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLuint id() const { return id_; }
  // -1 for names the program does not use (the driver dropped them or they never existed).
  GLint Location(const std::string& name);

  void Set(const std::string& name, int v) { glUniform1i(Location(name), v); }
  void Set(const std::string& name, float v) { glUniform1f(Location(name), v); }
  void Set(const std::string& name, const Vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const std::string& name, const Vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const std::string& name, const Vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const std::string& name, const Mat4& m);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace gloam
