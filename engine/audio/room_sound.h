#pragma once
// How a room answers the sounds placed in it: the reverberation that OpenAL Soft's effects
// extension (EFX) adds to every spatial voice. Level data sets one per zone:
//
//   "room": {"decay": 2.8, "send": 0.5, "damping": 0.5, "density": 1, "diffusion": 0.6,
//            "reflectionsDelay": 0.02, "lateDelay": 0.03}
//
// decay: seconds for the tail to fall by 60 dB (0.1..20); send: how much of each placed voice
// feeds the reverb (0..1; 0 is a dry room); damping: the tail's decay above 5 kHz relative to its
// decay (0.1..2, below 1 for soft or wooden rooms); density and diffusion: 0..1; the two delays
// in seconds (0..0.3, 0..0.1). Every key is optional; an unknown key or a value out of range is
// an error naming the key.

#include <string>

#include "engine/reflect/value_codec.h"

namespace gloam {

struct RoomSound {
  float decay = 1.5f;
  float send = 0;  // a dry room by default
  float damping = 0.8f;
  float density = 1;
  float diffusion = 1;
  float reflectionsDelay = 0.007f;
  float lateDelay = 0.011f;

  // Throws ValueError naming `where` and the key ("zones[2].room.decay: ...").
  static RoomSound FromJson(const Json& j, const std::string& where);
  Json ToJson() const;
  // The room `t` of the way (0..1) from `a` to `b`, each figure in proportion.
  static RoomSound Blend(const RoomSound& a, const RoomSound& b, float t);
  bool operator==(const RoomSound&) const = default;
};

}  // namespace gloam
