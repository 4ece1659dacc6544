#pragma once
// Writes RIFF/WAVE data: IEEE float 32-bit, interleaved, in the plain format header, which
// ReadWav and the usual audio tools read. A rendered mix keeps its true peaks above full scale.

#include <string>
#include <vector>

namespace gloam {

std::string WavBytes(const std::vector<float>& interleaved, int channels, int sampleRate);

}  // namespace gloam
