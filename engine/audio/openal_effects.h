#pragma once
// The room's reverberation and the walls' muffling on OpenAL Soft's effects extension (EFX):
// one auxiliary effect slot holding a reverb that every spatial voice feeds (the slot's gain is
// the room's send), and one low-pass filter whose settings are copied onto a voice's direct path
// when it is muffled. Without the extension (the browser's OpenAL) nothing is changed.
// Every call expects the device's context to be current.

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/room_sound.h"

namespace gloam {

class OpenAlEffects {
 public:
  struct Functions;  // the extension's entry points
  explicit OpenAlEffects(ALCdevice* device);
  ~OpenAlEffects();
  OpenAlEffects(const OpenAlEffects&) = delete;
  OpenAlEffects& operator=(const OpenAlEffects&) = delete;

  bool Available() const { return slot_ != 0; }
  void SetRoom(const RoomSound& room);
  void ApplyTo(ALuint source, bool spatial, float muffle);

 private:
  void Release();

  const Functions* fn_ = nullptr;
  ALuint effect_ = 0, slot_ = 0, filter_ = 0;
};

}  // namespace gloam
