/*
 * Each frame turns the class-wide fear level into target levels, eases both sources towards them,
 * and starts or stops each as it becomes audible or fades away.
 */
#include "game/audio/FearLayer.h"

#include <algorithm>

#include "game/survival/FearBar.h"

namespace gloam::game {

GLOAM_DESCRIBE(FearLayer, Component) {
  r.Field("heartbeat", &FearLayer::heartbeat);
  r.Field("drone", &FearLayer::drone);
  r.Field("heartbeatVolume", &FearLayer::heartbeatVolume).Range(0, 1);
  r.Field("droneVolume", &FearLayer::droneVolume).Range(0, 1);
}

FearLayer::Levels FearLayer::Target(float fear) const {
  fear = std::clamp(fear, 0.0f, 1.0f);
  // Fear 0.625 gives beat 0.375 / 0.75 = 0.5, so by default heartbeat volume 0.35, pitch 1.4 and
  // drone about 0.195.
  const float beat = std::clamp((fear - kHeartbeatFrom) / (1 - kHeartbeatFrom), 0.0f, 1.0f);
  return {heartbeatVolume * beat, 1 + 0.8f * beat, droneVolume * fear * fear};
}

void FearLayer::OnFrame() {
  const float dt = world().clock().frameTime;
  const Levels target = Target(FearBar::ammount);
  Follow(heartbeat.get(), target.heartbeat, dt);
  Follow(drone.get(), target.drone, dt);
  if (AudioSource* beat = heartbeat.get()) beat->pitch = target.heartbeatPitch;
}

void FearLayer::Follow(AudioSource* source, float volume, float dt) {
  if (!source) return;
  source->loop = true;
  // A 0.05 s frame closes a tenth of the gap; from 0.5 s on the clamp lands exactly on the target
  // instead of overshooting.
  source->volume += (volume - source->volume) * std::clamp(dt / kEaseSeconds * 3, 0.0f, 1.0f);
  // Easing only approaches zero, so a small threshold decides when to stop.
  const bool heard = source->volume > 0.005f;
  if (source->IsPaused()) return;  // a paused game
  if (heard && !source->IsPlaying()) source->Play();
  if (!heard && source->IsPlaying()) source->Stop();
}

}  // namespace gloam::game
