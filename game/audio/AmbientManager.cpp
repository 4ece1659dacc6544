#include "game/audio/AmbientManager.h"

#include "game/audio/AmbientFade.h"

namespace gloam::game {

GLOAM_DESCRIBE(AmbientManager, Component) {
  r.Field("zones", &AmbientManager::zones);
  r.Field("sourceFader", &AmbientManager::sourceFader);
  r.Field("curSource", &AmbientManager::curSource);
  r.Field("curZone", &AmbientManager::curZone);
  r.Operation("EnterZone", &AmbientManager::EnterZone);
}

void AmbientManager::OnCreate() { curZone = -1; }

void AmbientManager::EnterZone(int which) {
  if (which == curZone) return;
  if (which < 0 || which >= static_cast<int>(zones.size())) {
    world().log().Warning(object().Path() + "/AmbientManager.EnterZone: zone " + std::to_string(which) +
                       " is not in zones (" + std::to_string(zones.size()) + " listed)");
    return;
  }
  curZone = which;
  FadeOutCurrent();
  AudioSource& source = *object().AddComponent<AudioSource>();
  source.volume = 0;
  source.loop = true;
  source.clip = zones[which].clips.front();
  source.Play();
  curSource = &source;
  FadeVolume(source, kVolume, kFadeInSeconds);
}

void AmbientManager::FadeOutCurrent() {
  AudioSource* old = curSource.get();
  curSource.reset();
  if (!old) return;
  SceneObject* copy = sourceFader ? &world().Copy(*sourceFader) : nullptr;
  AmbientFade* fader = copy ? copy->Get<AmbientFade>() : nullptr;
  if (!fader) {
    world().log().Warning(object().Path() +
                       "/AmbientManager: sourceFader has no AmbientFade; the old loop stops at once");
    if (copy) world().Remove(*copy);
    world().Remove(*old);
    return;
  }
  copy->Activate(true);  // a template kept inactive in the scene makes an active fader
  fader->source = old;
  fader->FadeOut();
}

}  // namespace gloam::game
