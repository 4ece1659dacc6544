/*
 * Copies only the camera's rotation each frame; the position is left alone.
 */
#include "game/movement/BlinkEffect.h"

#include "engine/render.h"

namespace gloam::game {

GLOAM_DESCRIBE(BlinkEffect, Component) { r.Field("camera", &BlinkEffect::camera); }

void BlinkEffect::OnCreate() {
  if (Camera* main = Camera::Viewer()) camera = &main->object();
}

void BlinkEffect::OnFrame() {
  if (!camera) return;
  // Multiplied on the right, the tilt turns about the camera's own axis.
  transform().SetRotation(camera->transform().Rotation() * QuatFromEuler({90, 0, 0}));
}

}  // namespace gloam::game
