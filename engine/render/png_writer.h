#pragma once
// Writes RGBA8 pixels, first row at the top, as a PNG file, compressed for speed (module-internal).

#include <cstdint>
#include <filesystem>

namespace gloam {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);

}  // namespace gloam
