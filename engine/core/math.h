#pragma once
// Vectors, rotations and colours, and the Euler-angle convention of the whole engine:
// Y up, X right, Z forward (left-handed); angles in degrees; X is pitch (positive looks down),
// Y is yaw (positive turns right), Z is roll; a rotation from Euler angles applies roll, then
// pitch, then yaw. Euler angles read back from a rotation lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gloam {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kForward{0, 0, 1};

Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& rotation);  // each angle in [0, 360)
// A rotation whose forward axis points along `forward` with its up axis towards `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// The angle wrapped into [0, 360).
float WrapDegrees(float degrees);
// The signed shortest difference `to - from`, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace gloam
