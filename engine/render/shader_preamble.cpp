/*
 * Picks the shader header at build time: with GLOAM_GLES set, a source's leading desktop version
 * line is swapped for the ES one; otherwise the source is returned as given.
 */
#include "engine/render/shader_preamble.h"

#include <string_view>

namespace gloam::shaders {

std::string ForContext(std::string source) {
#if GLOAM_GLES
  constexpr std::string_view kDesktop = "#version 330 core\n";
  constexpr std::string_view kEs =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2D;\n"
      "precision highp sampler2DArray;\n"
      "precision highp sampler2DArrayShadow;\n";
  // Only an exact match at the very start counts, newline included; a source with anything before
  // it keeps its desktop version line and gets no precisions.
  if (source.starts_with(kDesktop)) source.replace(0, kDesktop.size(), kEs);
#endif
  return source;
}

}  // namespace gloam::shaders
