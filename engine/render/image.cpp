/*
 * Converts between picture files and RGBA8 pixels: loading reads the whole file into memory before
 * stb_image decodes it, saving hands the pixels to WritePng.
 */
#include "engine/render/image.h"

#include "engine/render/png_writer.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/core/content.h"

namespace gloam {

bool Image::SavePng(const std::filesystem::path& file, std::string& error) const {
  if (width <= 0 || height <= 0) {
    error = "the picture is empty";
    return false;
  }
  return WritePng(file, width, height, rgba.data(), error);
}

std::optional<Image> Image::Load(const std::filesystem::path& file, std::string& error) {
  std::string why;
  const auto bytes = content::ReadText(file, &why);
  if (!bytes) {
    error = "cannot read " + file.string() + ": " + why;
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb convert to four channels whatever the file holds, so the result is w * h
  // * 4 bytes, just what Image(w, h) allocates for the copy below.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = "cannot read " + file.string() + ": " + (reason ? reason : "unknown reason");
    return std::nullopt;
  }
  Image image(w, h);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

}  // namespace gloam
