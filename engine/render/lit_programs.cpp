/*
 * Builds the lit shader program for a variant by putting a block of #defines before shared
 * sources, and keeps it in a map, so a repeated request costs only a lookup.
 */
#include "engine/render/lit_programs.h"

#include <string>

#include "engine/render/baked_light.h"
#include "engine/render/shader_sources.h"

namespace gloam {

namespace {

// Bools come out as 0 or 1, so a switched-off feature is still defined and shaders must test its
// value. A new LitVariant field needs a line here, or variants differing only in it compile to the
// same program.
std::string Defines(const LitVariant& v) {
  auto define = [](const char* name, int value) {
    return std::string("#define ") + name + " " + std::to_string(value) + "\n";
  };
  return define("SHADOWED_SPOTS", v.shadowedSpots) + define("SPOTS", v.spots) +
         define("DIRECTIONALS", v.directionals) +
         define("LIGHTS", v.shadowedSpots + v.spots + v.directionals) +
         define("FOG", v.fog) + define("POST", v.post) +
         define("BRIGHTNESS", v.brightness) + define("MODEL", v.model) + define("SKINNED", v.skinned) +
         define("LIGHTMAP", v.lightmap) + "#define RGBM_RANGE " + std::to_string(kRgbmRange) + "\n";
}

}  // namespace

GlProgram& LitPrograms::Get(const LitVariant& variant) {
  // A variant not seen before gets a null pointer here, which marks it as still to be built.
  std::unique_ptr<GlProgram>& program = programs_[variant];
  if (!program) {
    const std::string head = shaders::kVersion + Defines(variant);
    program = std::make_unique<GlProgram>(
        std::vector<ShaderStage>{
            {GL_VERTEX_SHADER, head + shaders::kInstance + shaders::kSkinning + shaders::kLitVertex},
            {GL_FRAGMENT_SHADER, head + shaders::kPostEffects + shaders::kLitFragment}},
        "lit");
  }
  return *program;
}

}  // namespace gloam
