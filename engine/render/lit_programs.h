#pragma once
// The lit program in each variant a frame asks for, compiled on first use and kept
// (module-internal). A variant fixes the lights a draw loops over and whether fog and the
// post-processing effects apply: llvmpipe runs both sides of every branch
// for every pixel, so a shader that decides these at run time pays for all of them.

#include <compare>
#include <map>
#include <memory>

#include "engine/render/gl_program.h"

namespace gloam {

struct LitVariant {
  // Lights of each kind, in this order in the light arrays; shadowed spot i samples the
  // shadow-map layer uShadowLayer[i]. Point lights count as spots whose cone takes in every
  // direction.
  int shadowedSpots = 0;
  int spots = 0;
  int directionals = 0;
  bool fog = false;
  bool post = false;
  bool brightness = false;  // the player's display brightness differs from 1
  bool model = false;       // a model file's mesh and material (see shader_sources.cpp)
  bool skinned = false;
  bool lightmap = false;    // a static surface's light from its lightmap (see baked_light.h)

  auto operator<=>(const LitVariant&) const = default;
};

class LitPrograms {
 public:
  GlProgram& Get(const LitVariant& variant);

 private:
  std::map<LitVariant, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace gloam
