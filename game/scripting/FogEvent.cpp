#include "game/scripting/FogEvent.h"

#include "engine/render.h"
#include "engine/tween.h"

namespace gloam::game {

GLOAM_DESCRIBE(FogEvent, ScriptedEvent) {
  r.Field("fogNear", &FogEvent::fogNear);
  r.Field("fogFar", &FogEvent::fogFar);
  r.Field("fogTo", &FogEvent::fogTo);
  r.Field("duration", &FogEvent::duration);
  r.Field("mainCamera", &FogEvent::mainCamera);
  r.Operation("PlayEvent", &FogEvent::PlayEvent);
}

void FogEvent::OnFirstFrame() {
  Camera* camera = Camera::Viewer();
  mainCamera = camera ? &camera->object() : nullptr;
  if (!camera) world().log().Warning(object().Path() + ": FogEvent finds no main camera");
}

void FogEvent::Play() {
  TweenSystem& tweens = world().Get<TweenSystem>();
  // Without a main camera the change cannot be told apart from others: it runs uncut.
  tweens.KillById(mainCamera.get());
  FogSettings* fog = &RenderSettings::Of(world()).fog;
  const auto asFogChange = [&](TweenHandle tween) {
    // The change belongs to this scene: it ends when the event goes with it.
    tween.SetEase(Ease::Linear).SetDelay(delay).SetId(mainCamera.get()).SetTarget(this);
  };
  asFogChange(tweens.ColorTo([fog] { return fog->color; }, [fog](Color c) { fog->color = c; },
                             fogTo, duration));
  asFogChange(tweens.FloatTo([fog] { return fog->start; }, [fog](float v) { fog->start = v; },
                             fogNear, duration));
  asFogChange(tweens.FloatTo([fog] { return fog->end; }, [fog](float v) { fog->end = v; }, fogFar,
                             duration));
}

}  // namespace gloam::game
