#pragma once
// An RGBA8 picture in memory, first row at the top: textures before upload, frames read back for
// screenshots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gloam {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }

  // Writes a PNG file; false (with the reason in `error`) when the file cannot be written.
  bool SavePng(const std::filesystem::path& file, std::string& error) const;
  // Reads a PNG (or any format stb_image knows) as RGBA; nullopt with the reason when it cannot.
  static std::optional<Image> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace gloam
