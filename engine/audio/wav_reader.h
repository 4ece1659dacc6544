#pragma once
// Reads RIFF/WAVE data: PCM 16-bit and IEEE float 32-bit, mono or stereo, in the plain or the
// extensible format header. Other chunks are skipped.

#include <string_view>

#include "engine/audio/sound_clip.h"

namespace gloam {

// Throws ValueError naming what is wrong (not a WAVE file, an unsupported encoding, a chunk
// that runs past the end of the data).
PcmData ReadWav(std::string_view bytes);

}  // namespace gloam
