#pragma once
// Sound recipes: small JSON objects from which the engine synthesises a clip, so that a level
// needs no recorded sounds. The same recipe always gives the same samples; "seed" picks another
// take of the same sound. Clips are mono at 44100 Hz (so spatial sources can place them); with
// "stereo": true any recipe gives a wide stereo clip instead, its left channel the take of its
// seed and its right one another take (for beds heard all around, which nothing places).
//
// {"recipe": NAME, ...parameters}; a missing parameter takes its default, an unknown one is an
// error. Lengths are in seconds, pitches and frequencies in Hz.
//
//   recipe      parameters (default)                                    the sound
//   footstep    floor: carpet | wood | stone | grass (wood), seed,      heel and toe hits at the
//               steps 1..8 (1), interval 0.2..2 (0.5)                   start of each interval;
//                                                                       length steps × interval,
//                                                                       so it loops as a walk
//   breathing   seed, inhale 0.3..5 (1.2), exhale 0.3..6 (1.6),          one breath of filtered
//               pause 0..5 (0.4)                                        noise; loops as breathing
//   drone       pitch 20..2000 (55), length 1..60 (8), detune 0..100    detuned oscillators with
//               cents (7), voices 1..8 (3), seed, buzz 0..1 (0)         slow swells; loops exactly;
//                                                                       buzz adds an electric
//                                                                       hum's overtones
//   cough       seed, count 1..4 (2)                                    coughs 0.5 s apart
//   click       kind: ui | flashlight (ui), seed                        a short blip, or a switch
//                                                                       pressed and released
//   door        seed, length 0.5..5 (1.6)                               a door smashed in: thud,
//                                                                       crash and falling debris
//   scream      seed, pitch 200..1500 (650), length 0.3..5 (1.4)        a voiced, wavering scream
//   creak       seed, pitch 20..400 (90), length 0.2..5 (1.2)           a slow wooden creak
//   heartbeat   bpm 30..200 (70), beats 1..16 (1), seed                 lub-dub per beat; loops
//   rain        seed, length 1..60 (4), intensity 0..1 (0.6)            steady rain with drops;
//                                                                       loops without a seam
//   wind        seed, length 2..60 (8), strength 0..1 (0.6),            a low rumble and a howl
//               pitch 100..2000 (420)                                   that swell in gusts;
//                                                                       loops without a seam
//   tone        frequency 20..20000 (440), length 0.01..60 (1)          a plain sine
//   stinger     seed, pitch 30..400 (55), length 1..8 (3)               a scare's sting: a falling
//                                                                       boom, a dissonant bowed
//                                                                       cluster and a shriek
//   thunder     seed, length 1..15 (5), distance 0..1 (0.7)             a rolling rumble that
//                                                                       swells and fades; near
//                                                                       thunder cracks first

#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"

namespace gloam {

// Throws ValueError naming the recipe and the field at fault.
PcmData Synthesise(const Json& recipe);
// The number of frames Synthesise would make, found without making them (the same checks).
std::size_t RecipeFrames(const Json& recipe);
// The number of channels Synthesise would make: 2 for a "stereo" recipe, otherwise 1.
int RecipeChannels(const Json& recipe);
std::vector<std::string> RecipeNames();

}  // namespace gloam
