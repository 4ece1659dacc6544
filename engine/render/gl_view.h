#pragma once
// The view matrix of a transform in OpenGL's eye space (module-internal). The engine's world is
// left-handed with Z forward; OpenGL's eye space looks down -Z. Mirroring Z after the view
// transform is the whole conversion (it also flips the winding of every triangle).

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace gloam {

inline Mat4 GlView(const Transform& t) {
  return glm::scale(Mat4(1), Vec3{1, 1, -1}) *
         glm::inverse(glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

}  // namespace gloam
