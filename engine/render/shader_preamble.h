#pragma once
// The renderer's GLSL is written for desktop OpenGL ("#version 330 core" on its first line).
// Before it is compiled, the preamble is the one place that fits it to the context: unchanged
// for desktop OpenGL; for OpenGL ES 3.0 (WebGL 2, the web build) the version line becomes
// "#version 300 es" with the default precisions ES asks for. Sources test GL_ES for what
// differs in their bodies (module-internal).

#include <string>

namespace gloam::shaders {

std::string ForContext(std::string source);

}  // namespace gloam::shaders
