/*
 * Does two independent things each frame: it trails the target through FollowStep, and it copies
 * the flashlight's state to its own light. Either goes on when the references for the other are
 * empty.
 */
#include "game/movement/PickupLight.h"

#include "game/movement/Follow.h"

namespace gloam::game {

GLOAM_DESCRIBE(PickupLight, Component) {
  r.Field("target", &PickupLight::target);
  r.Field("smoothing", &PickupLight::smoothing);
  r.Field("flashLight", &PickupLight::flashLight);
  r.Field("light", &PickupLight::light);
  r.Field("targetRotation", &PickupLight::targetRotation);
}

// The light always comes from this object, whatever the level data names.
void PickupLight::OnCreate() { light = object().Get<Light>(); }

void PickupLight::OnFrame() {
  if (target)
    targetRotation =
        FollowStep(transform(), target->transform(), smoothing, world().clock().frameTime);
  if (!light || !flashLight) return;
  // Both tests are needed: the flashlight component can be enabled while its object is switched
  // off.
  light->SetEnabled(flashLight->Enabled() && flashLight->object().Live());
  light->intensity = flashLight->intensity;
  light->range = flashLight->range;
  light->coneAngle = flashLight->coneAngle;
  light->color = flashLight->color;
}

}  // namespace gloam::game
