/*
 * Turns a press of the tap into a call on whatever lies under the aim point. Each frame OnFrame
 * asks AimPoint for the screen point, sends the camera's ray through it and goes on only when
 * something was hit and the tap went down in that same frame.
 */
#include "game/scripting/RaycastInteractor.h"

#include "engine/physics.h"
#include "game/input/GameInput.h"
#include "game/scripting/ITap.h"

namespace gloam::game {

GLOAM_DESCRIBE(RaycastInteractor, Component) {
  r.Field("maxDistance", &RaycastInteractor::maxDistance);
  r.Field("gamepadManager", &RaycastInteractor::gamepadManager);
}

void RaycastInteractor::OnCreate() {
  camera = object().Get<Camera>();
  if (!camera) world().log().Warning(object().Path() + ": RaycastInteractor has no Camera beside it");
  if (!gamepadManager)
    world().log().Warning(object().Path() + ": RaycastInteractor.gamepadManager is not set");
}

Vec2 RaycastInteractor::AimPoint() {
  if (gamepadManager && gamepadManager->usingGamepad()) {
    const Screen& screen = world().screen();
    return {static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2)};
  }
  return GameInput::RaycastPosition();
}

void RaycastInteractor::OnFrame() {
  // OnCreate has already logged the missing camera, so this stays silent instead of logging every
  // frame.
  if (!camera) return;
  const Ray ray = camera->RayThroughScreen(AimPoint());
  const auto hit = world().Get<PhysicsSystem>().Raycast(ray.origin, ray.direction, maxDistance);
  if (!hit || !GameInput::TapDown()) return;
  RigidBody* body = hit->collider->AttachedBody();
  SceneObject& target = body ? body->object() : hit->collider->object();
  // The order of the components decides which one gets the tap; the return keeps one press to one
  // tappable.
  for (const auto& component : target.Components())
    if (auto* tappable = dynamic_cast<ITap*>(component.get())) {
      tappable->Tap();
      return;
    }
}

}  // namespace gloam::game
