#include "engine/render/png_writer.h"

#include <zlib.h>

#include <cstdlib>
#include <string>

#include "engine/core/file_write.h"

namespace gloam {

namespace {

// stb's own deflate searches hash chains at any level it is given (it raises levels below 5 to
// 5): ~75 ms for a 1280 x 720 frame. zlib's fastest level takes a few milliseconds for files a
// little larger.
unsigned char* FastDeflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));  // stb frees it with free()
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

}  // namespace gloam

// The PNG writer itself, compiled here with zlib behind it; only this file sees it.
#define STBIW_ZLIB_COMPRESS gloam::FastDeflate
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace gloam {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string& error) {
  // One row filter (each byte minus its left neighbour's) rather than trying all five on every
  // row: half the time, and on dark drawn frames the files come out no larger.
  stbi_write_force_png_filter = 1;
  // Encoded in memory and written here, so that a full disk or a failing device is noticed.
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
    error = "cannot encode " + file.string();
    return false;
  }
  return files::WriteWholeFile(file, png, error);
}

}  // namespace gloam
