#pragma once
// The camera component: field of view, clip planes, background colour, and the conversions
// between screen pixels, viewport coordinates and world rays. Screen pixels have their origin at
// the bottom left; viewport coordinates run from (0, 0) at the bottom left to (1, 1).

#include "engine/core.h"

namespace gloam {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  GLOAM_CLASS(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color backgroundColor{0, 0, 0, 1};

  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float Aspect() const;

  // The first enabled camera on an active object tagged "MainCamera", or nullptr.
  // Cameras are kept in a list as they are created, so this costs a look at each camera rather
  // than a walk over every object.
  static Camera* Main();
  void OnCreate() override;

  Ray ScreenPointToRay(const Vec2& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // x, y in viewport coordinates; z the distance in front of the camera (negative behind it).
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Ray ViewportPointToRay(const Vec2& viewport) const;

  // A main camera publishes its pose as the World's listener (see World::PublishListener).
  void OnLateFrame() override;
};

}  // namespace gloam
