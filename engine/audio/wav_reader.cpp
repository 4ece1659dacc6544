/*
 * Decodes a WAV file held in memory into float samples. ReadWav walks the chunks in file order,
 * keeps the format once it has been parsed, and returns at the first "data" chunk, so the format
 * has to come before it. Other chunks are skipped by their size. Lengths are checked before bytes
 * are read, because U16 and U32 do no checking of their own, and malformed or unsupported input
 * throws a ValueError.
 */
#include "engine/audio/wav_reader.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace gloam {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian reads from a byte range that has been checked to be long enough.
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(U16(b, at)) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

struct Format {
  std::uint16_t encoding = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
};

Format ReadFormat(std::string_view chunk) {
  // The last field read below, the bit depth, ends at byte 16.
  if (chunk.size() < 16) throw ValueError("the \"fmt \" chunk is too short");
  Format f;
  f.encoding = U16(chunk, 0);
  f.channels = U16(chunk, 2);
  // A rate too large for an int turns negative and is refused by the check further down.
  f.sampleRate = static_cast<int>(U32(chunk, 4));
  f.bitsPerSample = U16(chunk, 14);
  // The extensible header carries the real encoding in the first two bytes of its sub-format.
  if (f.encoding == kFormatExtensible) {
    if (chunk.size() < 26) throw ValueError("the extensible \"fmt \" chunk is too short");
    f.encoding = U16(chunk, 24);
  }
  const bool pcm16 = f.encoding == kFormatPcm && f.bitsPerSample == 16;
  const bool float32 = f.encoding == kFormatFloat && f.bitsPerSample == 32;
  if (!pcm16 && !float32)
    throw ValueError("unsupported sample encoding " + std::to_string(f.encoding) + " with " +
                     std::to_string(f.bitsPerSample) +
                     " bits (16-bit PCM and 32-bit float are read)");
  if (f.channels != 1 && f.channels != 2)
    throw ValueError(std::to_string(f.channels) + " channels (mono and stereo are read)");
  if (f.sampleRate <= 0) throw ValueError("a sample rate of 0");
  return f;
}

std::vector<float> ReadSamples(const Format& f, std::string_view data) {
  const std::size_t bytesPerSample = static_cast<std::size_t>(f.bitsPerSample / 8);
  const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(f.channels);
  // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 whole frames
  // of 4 bytes, giving 4 samples.
  const std::size_t count = data.size() / frameBytes * static_cast<std::size_t>(f.channels);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i * bytesPerSample;
    if (f.encoding == kFormatPcm) {
      // The cast to a signed type restores negative values: 0x8000 becomes -32768 and so -1.0,
      // while the highest value, 32767, lands just below 1.
      out[i] = static_cast<float>(static_cast<std::int16_t>(U16(data, at))) / 32768.0f;
    } else {
      // Assembling the bits by shifts and then copying them gives the same float whatever the
      // machine's byte order. Float data is not clamped to [-1, 1].
      const std::uint32_t bits = U32(data, at);
      std::memcpy(&out[i], &bits, sizeof bits);
    }
  }
  return out;
}

}  // namespace

PcmData ReadWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    throw ValueError("not a RIFF/WAVE file");
  std::optional<Format> format;
  std::size_t at = 12;
  // A chunk header takes 8 bytes, so a shorter remainder at the end is ignored.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = U32(bytes, at + 4);
    at += 8;
    // Comparing with what remains, rather than adding size to at, cannot overflow.
    if (size > bytes.size() - at)
      throw ValueError("the \"" + std::string(id) + "\" chunk runs past the end of the file");
    const std::string_view chunk = bytes.substr(at, size);
    if (id == "fmt ") {
      format = ReadFormat(chunk);
    } else if (id == "data") {
      if (!format) throw ValueError("the \"data\" chunk comes before the \"fmt \" chunk");
      return {format->channels, format->sampleRate, ReadSamples(*format, chunk)};
    }
    // A 5-byte chunk advances by 6. If the file ends without that padding byte, at lands one past
    // the end and the loop condition stops the walk.
    at += size + (size & 1);  // chunks are padded to an even length
  }
  // Reached when the chunks run out; the message tells whether a format had been found by then.
  throw ValueError(format ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

}  // namespace gloam
