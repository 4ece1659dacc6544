/*
 * Builds a complete WAV file in memory: header fields go in low byte first, then the samples are
 * copied unscaled and unclipped as 32-bit floats.
 */
#include "engine/audio/wav_writer.h"

#include <cstdint>
#include <cstring>

namespace gloam {

namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string WavBytes(const std::vector<float>& interleaved, int channels, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * sizeof(float));
  std::string out = "RIFF";
  // Counts all that follows this field: "WAVE", the format chunk with its header, the data header
  // and the samples. Eight samples give 36 + 32 = 68.
  Put32(out, 4 + 8 + 16 + 8 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 3);  // IEEE float
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second: 44100 Hz stereo gives 352800.
  Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 4));
  Put16(out, static_cast<std::uint16_t>(channels * 4));
  Put16(out, 32);
  out += "data";
  Put32(out, dataBytes);
  const std::size_t start = out.size();
  out.resize(start + dataBytes);
  std::memcpy(out.data() + start, interleaved.data(), dataBytes);  // little-endian hosts
  return out;
}

}  // namespace gloam
