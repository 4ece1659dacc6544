/*
 * Adds reverb and muffling to sources through entry points fetched at run time. The constructor
 * loads them and creates the effect, filter and slot; if that fails slot_ stays 0, and SetRoom and
 * ApplyTo return without doing anything. SetRoom reshapes the one reverb that the device's spatial
 * voices share, while ApplyTo connects a single source to it and sets that source's direct filter.
 */
#include "engine/audio/openal_effects.h"

#if __has_include(<AL/efx.h>)
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>

namespace gloam {

#ifdef ALC_EXT_EFX_NAME

struct OpenAlEffects::Functions {
  LPALGENEFFECTS genEffects;
  LPALDELETEEFFECTS deleteEffects;
  LPALEFFECTI effecti;
  LPALEFFECTF effectf;
  LPALGENAUXILIARYEFFECTSLOTS genSlots;
  LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots;
  LPALAUXILIARYEFFECTSLOTI sloti;
  LPALAUXILIARYEFFECTSLOTF slotf;
  LPALGENFILTERS genFilters;
  LPALDELETEFILTERS deleteFilters;
  LPALFILTERI filteri;
  LPALFILTERF filterf;
};

namespace {

template <class F>
F Load(const char* name) {
  return reinterpret_cast<F>(alGetProcAddress(name));
}

// The extension's entry points, looked up once: they are the same for every device.
const OpenAlEffects::Functions* LoadFunctions(ALCdevice* device) {
  // Asked for each device, although the table below is filled only on the first call that gets
  // past this check.
  if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) return nullptr;
  static const OpenAlEffects::Functions fn{
      Load<LPALGENEFFECTS>("alGenEffects"),
      Load<LPALDELETEEFFECTS>("alDeleteEffects"),
      Load<LPALEFFECTI>("alEffecti"),
      Load<LPALEFFECTF>("alEffectf"),
      Load<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots"),
      Load<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots"),
      Load<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti"),
      Load<LPALAUXILIARYEFFECTSLOTF>("alAuxiliaryEffectSlotf"),
      Load<LPALGENFILTERS>("alGenFilters"),
      Load<LPALDELETEFILTERS>("alDeleteFilters"),
      Load<LPALFILTERI>("alFilteri"),
      Load<LPALFILTERF>("alFilterf"),
  };
  // One missing function disables the effects as a whole, so the methods need not test the
  // pointers one by one.
  const bool complete = fn.genEffects && fn.deleteEffects && fn.effecti && fn.effectf && fn.genSlots &&
                        fn.deleteSlots && fn.sloti && fn.slotf && fn.genFilters && fn.deleteFilters &&
                        fn.filteri && fn.filterf;
  return complete ? &fn : nullptr;
}

}  // namespace

OpenAlEffects::OpenAlEffects(ALCdevice* device) : fn_(LoadFunctions(device)) {
  if (!fn_) return;
  // Drops any older error, so that the check after the three creations covers only them.
  alGetError();
  fn_->genEffects(1, &effect_);
  fn_->effecti(effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  fn_->genFilters(1, &filter_);
  fn_->filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  fn_->genSlots(1, &slot_);
  if (alGetError() != AL_NO_ERROR) {
    // Sets the ids back to 0, so that Available is false and the destructor's own Release deletes
    // nothing.
    Release();
    return;
  }
  SetRoom(RoomSound{});
}

OpenAlEffects::~OpenAlEffects() { Release(); }

void OpenAlEffects::Release() {
  if (!fn_) return;
  if (slot_) fn_->deleteSlots(1, &slot_);
  if (filter_) fn_->deleteFilters(1, &filter_);
  if (effect_) fn_->deleteEffects(1, &effect_);
  effect_ = slot_ = filter_ = 0;
}

void OpenAlEffects::SetRoom(const RoomSound& room) {
  if (!Available()) return;
  // The clamps keep to the ranges EFX permits, since it refuses a value outside them with an error
  // and keeps the old one. A decay of 30 becomes 20.
  fn_->effectf(effect_, AL_REVERB_DECAY_TIME, std::clamp(room.decay, 0.1f, 20.0f));
  fn_->effectf(effect_, AL_REVERB_DECAY_HFRATIO, std::clamp(room.damping, 0.1f, 2.0f));
  fn_->effectf(effect_, AL_REVERB_DENSITY, std::clamp(room.density, 0.0f, 1.0f));
  fn_->effectf(effect_, AL_REVERB_DIFFUSION, std::clamp(room.diffusion, 0.0f, 1.0f));
  fn_->effectf(effect_, AL_REVERB_REFLECTIONS_DELAY, std::clamp(room.reflectionsDelay, 0.0f, 0.3f));
  fn_->effectf(effect_, AL_REVERB_LATE_REVERB_DELAY, std::clamp(room.lateDelay, 0.0f, 0.1f));
  fn_->effectf(effect_, AL_REVERB_REFLECTIONS_GAIN, 0.3f);
  // The slot copies the effect's settings when the effect is attached, so it is attached anew.
  fn_->sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
  fn_->slotf(slot_, AL_EFFECTSLOT_GAIN, std::clamp(room.send, 0.0f, 1.0f));
}

void OpenAlEffects::ApplyTo(ALuint source, bool spatial, float muffle) {
  if (!Available()) return;
  // The null slot is set explicitly, because a reused source may still feed the reverb from an
  // earlier spatial voice.
  alSource3i(source, AL_AUXILIARY_SEND_FILTER,
             spatial ? static_cast<ALint>(slot_) : AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
  muffle = std::clamp(muffle, 0.0f, 1.0f);
  if (muffle <= 0) {
    alSourcei(source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return;
  }
  // Through a wall: 6 dB down overall, and the highs a further 24 dB down (at full muffle).
  fn_->filterf(filter_, AL_LOWPASS_GAIN, 1 - 0.5f * muffle);
  // At muffle 0.5 the gain is 0.75 and the highs get 0.06 to the power 0.5, about 0.245; at 1 they
  // are 0.5 and 0.06.
  fn_->filterf(filter_, AL_LOWPASS_GAINHF, std::pow(0.06f, muffle));
  // Attached after both values are set: a later change to filter_ does not reach this source until
  // it is attached again, which lets voices share one filter.
  alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

#else  // an OpenAL without the effects extension

// With these stubs slot_ keeps its initial 0, so Available reports false.
struct OpenAlEffects::Functions {};
OpenAlEffects::OpenAlEffects(ALCdevice*) {}
OpenAlEffects::~OpenAlEffects() = default;
void OpenAlEffects::Release() {}
void OpenAlEffects::SetRoom(const RoomSound&) {}
void OpenAlEffects::ApplyTo(ALuint, bool, float) {}

#endif

}  // namespace gloam
