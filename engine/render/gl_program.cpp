/*
 * Compiles shader stages, links them into one program and feeds its uniforms. Each source first
 * passes through ForContext, and a failure at either step frees the GL objects made so far and
 * throws with the driver's log. The Set overloads write to whichever program is current, so Use
 * must come before them.
 */
#include "engine/render/gl_program.h"

#include "engine/render/gl_device.h"
#include "engine/render/shader_preamble.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace gloam {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating null and is 0 without a log, so one byte is
  // always kept. A log of 5 characters reports 6, and c_str() below trims it back to 5.
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

}  // namespace

GlProgram::GlProgram(const std::vector<ShaderStage>& stages, std::string_view name) {
  std::vector<GLuint> shaders;
  auto cleanUp = [&] {
    for (GLuint s : shaders) glDeleteShader(s);
  };
  for (const ShaderStage& stage : stages) {
    const GLuint shader = glCreateShader(stage.type);
    shaders.push_back(shader);
    const std::string source = shaders::ForContext(stage.source);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      const std::string log = InfoLog(shader, false);
      cleanUp();
      throw std::runtime_error("shader \"" + std::string(name) + "\" does not compile: " + log);
    }
  }
  id_ = glCreateProgram();
  for (GLuint s : shaders) glAttachShader(id_, s);
  glLinkProgram(id_);
  // Once linked, the program no longer needs the shaders; GL holds attached ones until the program
  // itself is deleted.
  cleanUp();
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log must be read before the program is deleted. A throwing constructor never reaches the
    // destructor, so the deletion happens here.
    const std::string log = InfoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error("shader \"" + std::string(name) + "\" does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  // Without a context the program went with it.
  if (id_ && GlDevice::Current()) glDeleteProgram(id_);
}

GLint GlProgram::Location(const std::string& name) {
  const auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  const GLint location = glGetUniformLocation(id_, name.c_str());
  // A -1 is cached too, so unknown names cost one lookup, and glUniform calls ignore that
  // location.
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const std::string& name, const Mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace gloam
