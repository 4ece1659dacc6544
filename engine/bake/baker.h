#pragma once
// The offline light bake of a scene (`gloam bake SCENE`), on Embree's ray queries. For every
// charted static surface (see engine/lightmap/static_scene.h) it works out, per lightmap texel,
// the light the lit program would sum there (colour = albedo x light):
//   - the scene's ambient light times its occlusion (the share of the hemisphere open for
//     `occlusionDistance` metres),
//   - the direct light of every baked Light, by the lit program's own falloff and cone, its
//     shadow the share of `shadowSamples` rays that reach points of a ball of the light's `size`,
//   - `bounces` bounces of that direct light: each pass gathers, over `samples` cosine-spread
//     rays a texel, the albedo times the light of the texel each ray hits, from the pass before.
// Texels whose rays mostly meet back faces lie inside other geometry: they are left out and,
// like the padding round each chart, filled from their neighbours, so that filtering never
// reaches into another chart. Probes on a grid of `probeSpacing` gather the same light from all
// directions for whatever has no lightmap.
//
// Deterministic: every texel and probe draws its random numbers from a seed of its own place
// and pass, and writes only its own result, so any number of threads gives the same bytes.

#include "engine/lightmap.h"

namespace gloam::bake {

struct BakeSettings {
  float texelsPerMetre = 8;
  int bounces = 2;
  int samples = 96;
  int shadowSamples = 16;
  float occlusionDistance = 1;
  float probeSpacing = 1.5f;
  int probeSamples = 256;
  int maxPage = 2048;
  int threads = 1;

  Json ToJson() const;  // for the record in light.json (threads left out: they change nothing)
};

struct BakeFigures {
  int pages = 0;
  long long texels = 0;  // covered texels
  int probes = 0;
  long long rays = 0;
};

// Bakes the world's active scene as it stands (its Models created). Throws std::runtime_error
// when Embree cannot start.
LightBakeFile Bake(World& world, const BakeSettings& settings, BakeFigures* figures = nullptr);

}  // namespace gloam::bake
