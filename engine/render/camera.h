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
  // The player's view: the scene is drawn from it and sound is heard at it.
  bool main = false;

  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float Aspect() const;

  // The first live camera marked main, or nullptr.
  // Cameras are kept in a list as they are created, so this costs a look at each camera rather
  // than a walk over every object.
  static Camera* Viewer();
  void OnCreate() override;

  Ray RayThroughScreen(const Vec2& screen) const;
  Vec3 ScreenToView(const Vec3& screen) const;
  Vec3 ViewToScreen(const Vec3& viewport) const;
  // x, y in viewport coordinates; z the distance in front of the camera (negative behind it).
  Vec3 WorldToView(const Vec3& world) const;
  Ray RayThroughView(const Vec2& viewport) const;

  // The main camera publishes its pose as the World's listener (see World::PublishListener).
  void OnLateFrame() override;
};

}  // namespace gloam
