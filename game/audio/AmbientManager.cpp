/*
 * Swaps one zone's set of loops for another's. EnterZone() hands the old sources to copies of the
 * fader template, then starts the new ones silent on this object and tweens them up.
 */
#include "game/audio/AmbientManager.h"

#include "game/audio/AmbientFade.h"

namespace gloam::game {

GLOAM_DESCRIBE(AmbientManager, Component) {
  r.Field("zones", &AmbientManager::zones);
  r.Field("sourceFader", &AmbientManager::sourceFader);
  r.Field("curSource", &AmbientManager::curSource);
  r.Field("curLayers", &AmbientManager::curLayers);
  r.Field("curZone", &AmbientManager::curZone);
  r.Operation("EnterZone", &AmbientManager::EnterZone);
}

// No zone has id -1, so the first EnterZone() gets past the same-zone check, even for zone 0.
void AmbientManager::OnCreate() { curZone = -1; }

void AmbientManager::EnterZone(int which) {
  if (which == curZone) return;
  if (which < 0 || which >= static_cast<int>(zones.size())) {
    world().log().Warning(object().Path() + "/AmbientManager.EnterZone: zone " + std::to_string(which) +
                       " is not in zones (" + std::to_string(zones.size()) + " listed)");
    return;
  }
  curZone = which;
  if (zones[which].room) world().Get<AudioSystem>().SetRoom(*zones[which].room);
  // Must come before the new loops start: it fades whatever curSource and curLayers hold, then
  // empties them.
  FadeOutCurrent();
  const std::vector<SoundClipPtr>& clips = zones[which].clips;
  const float volume = kVolume * zones[which].volume;
  // front() needs a non-empty list, which reading a zone from level data enforces. A zone volume
  // of 0.5 gives a target of 0.6 * 0.5 = 0.3.
  curSource = &StartLoop(clips.front(), volume);
  for (std::size_t i = 1; i < clips.size(); ++i) curLayers.emplace_back(&StartLoop(clips[i], volume));
}

AudioSource& AmbientManager::StartLoop(const SoundClipPtr& clip, float volume) {
  AudioSource& source = *object().AddComponent<AudioSource>();
  // Silent before Play(), so the loop does not sound at another level before the tween takes over.
  source.volume = 0;
  source.loop = true;
  source.clip = clip;
  source.Play();
  FadeVolume(source, volume, kFadeInSeconds);
  return source;
}

void AmbientManager::FadeOutCurrent() {
  if (AudioSource* old = curSource.get()) FadeOut(*old);
  curSource.reset();
  for (const Ref<AudioSource>& layer : curLayers)
    if (layer) FadeOut(*layer);
  curLayers.clear();
}

void AmbientManager::FadeOut(AudioSource& old) {
  SceneObject* copy = sourceFader ? &world().Copy(*sourceFader) : nullptr;
  AmbientFade* fader = copy ? copy->Get<AmbientFade>() : nullptr;
  if (!fader) {
    world().log().Warning(object().Path() +
                       "/AmbientManager: sourceFader has no AmbientFade; the old loop stops at once");
    // A copy without a fader would have nothing to remove it later.
    if (copy) world().Remove(*copy);
    world().Remove(old);
    return;
  }
  copy->Activate(true);  // a template kept inactive in the scene makes an active fader
  // Set before FadeOut(), which with no source would just remove the copy and leave the old loop
  // playing.
  fader->source = &old;
  fader->FadeOut();
}

}  // namespace gloam::game
