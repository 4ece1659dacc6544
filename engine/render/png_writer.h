#pragma once
// Writes RGBA8 pixels, first row at the top, as a PNG file, compressed for speed (module-internal).

#include <cstdint>
#include <filesystem>
#include <string>

namespace gloam {

// False with `error` naming the file and the reason; an old file stays whole (files::AtomicFile).
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string& error);

}  // namespace gloam
