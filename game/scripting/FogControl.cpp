/*
 * Writes single values into the world's shared render settings, or into the main camera for the
 * field of view, through operations registered by name. It keeps no state, so several of these can
 * serve one scene and the last write stands.
 */
#include "game/scripting/FogControl.h"

#include "engine/render.h"

namespace gloam::game {

GLOAM_DESCRIBE(FogControl, Component) {
  r.Operation("ChangeFogColor", &FogControl::ChangeFogColor);
  r.Operation("ChangeFogNear", &FogControl::ChangeFogNear);
  r.Operation("ChangeFogFar", &FogControl::ChangeFogFar);
  r.Operation("ChangeFoV", &FogControl::ChangeFoV);
  r.Operation("ChangeAmbientColor", &FogControl::ChangeAmbientColor);
}

void FogControl::ChangeFogColor(Color value) { RenderSettings::Of(world()).fog.color = value; }

void FogControl::ChangeFogNear(float value) { RenderSettings::Of(world()).fog.start = value; }

void FogControl::ChangeFogFar(float value) { RenderSettings::Of(world()).fog.end = value; }

void FogControl::ChangeFoV(float value) {
  // The camera is looked up on each call, so a replaced main camera is followed.
  if (Camera* camera = Camera::Viewer())
    camera->SetFieldOfView(value);
  else
    world().log().Warning(object().Path() + ": FogControl finds no main camera");
}

void FogControl::ChangeAmbientColor(Color value) { RenderSettings::Of(world()).ambient = value; }

}  // namespace gloam::game
