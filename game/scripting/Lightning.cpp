/*
 * Waits out a random interval, then runs a flash that adds a time-dependent strength to stored
 * base values of lights and panes. The sign of sinceFlash_ chooses the mode: OnFrame either
 * advances the flash or counts the interval down, not both in one frame. Flash records the bases
 * and Apply computes from them each time, so nothing adds up from frame to frame.
 */
#include "game/scripting/Lightning.h"

#include <algorithm>

namespace gloam::game {

int Lightning::flashes = 0;
float Lightning::lastFlash = -1;

GLOAM_DESCRIBE(Lightning, Component) {
  r.Field("lights", &Lightning::lights);
  r.Field("panes", &Lightning::panes);
  r.Field("boost", &Lightning::boost);
  r.Field("glow", &Lightning::glow);
  r.Field("minInterval", &Lightning::minInterval);
  r.Field("maxInterval", &Lightning::maxInterval);
  r.Field("seed", &Lightning::seed);
  r.Field("onFlash", &Lightning::onFlash);
  r.ClassWide("flashes", &Lightning::flashes);
  r.ClassWide("lastFlash", &Lightning::lastFlash);
  r.Operation("Flash", &Lightning::Flash);
}

float Lightning::Stroke(float t) {
  // A bright stroke, a flicker of dark, a second weaker one that fades.
  if (t < 0 || t >= kFlashSeconds) return 0;
  if (t < 0.07f) return 1;
  if (t < 0.14f) return 0.15f;
  // At t = 0.295 the fade is 0.155 / 0.31 = 0.5, which gives a strength of 0.8 * 0.25 = 0.2.
  const float fade = (t - 0.14f) / (kFlashSeconds - 0.14f);
  return 0.8f * (1 - fade) * (1 - fade);
}

// A maxInterval below minInterval counts as equal to it: 20 and 10 give 20.
float Lightning::NextInterval() { return random_.Range(minInterval, std::max(minInterval, maxInterval)); }

void Lightning::OnFirstFrame() {
  random_.Seed(static_cast<std::uint32_t>(seed));
  untilNext_ = NextInterval();
}

void Lightning::Flash() {
  // A flash started during another keeps the old bases; reading them again would take the flared
  // values for the resting ones and leave the lights too bright.
  if (sinceFlash_ < 0) {
    lightBase_.clear();
    // An empty entry still gets a base, so that both lists keep the same indexes.
    for (const Ref<Light>& light : lights) lightBase_.push_back(light ? light->intensity : 0);
    paneBase_.clear();
    for (const Ref<Model>& pane : panes) paneBase_.push_back(pane ? pane->emission : Color{});
  }
  sinceFlash_ = 0;
  ++flashes;
  lastFlash = static_cast<float>(world().clock().sceneTime);
  Apply(Stroke(0));
  Invoke(onFlash);
}

void Lightning::Apply(float strength) {
  for (std::size_t i = 0; i < lights.size() && i < lightBase_.size(); ++i)
    if (Light* light = lights[i].get()) light->intensity = lightBase_[i] + boost * strength;
  for (std::size_t i = 0; i < panes.size() && i < paneBase_.size(); ++i)
    if (Model* pane = panes[i].get()) {
      const Color& base = paneBase_[i];
      pane->emission = {base.r + glow.r * strength, base.g + glow.g * strength, base.b + glow.b * strength, base.a};
    }
}

void Lightning::OnFrame() {
  const float dt = world().clock().frameTime;
  if (sinceFlash_ >= 0) {
    sinceFlash_ += dt;
    const bool over = sinceFlash_ >= kFlashSeconds;
    // The last step applies strength 0, which puts the stored bases back before the flash is
    // marked as over.
    Apply(over ? 0 : Stroke(sinceFlash_));
    if (over) sinceFlash_ = -1;
    return;
  }
  untilNext_ -= dt;
  if (untilNext_ > 0) return;
  untilNext_ = NextInterval();
  Flash();
}

}  // namespace gloam::game
