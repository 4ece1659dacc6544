#pragma once
// The static scene as triangles for the baker (module-internal): every static Model's meshes in
// world space with a flat albedo per triangle (colour x texture mean x vertex colour), and, for
// the charted ones, where each vertex falls in the lightmap (in texels of its page, once the
// charts are packed; see PackCharts).

#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/lightmap/static_scene.h"

namespace gloam::bake {

struct BakePart {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> chartUvs;   // 0..1 across the part's chart
  std::vector<Vec2> texels;     // in its page, set by PackCharts
  std::vector<std::uint32_t> indices;
  std::vector<Vec3> albedo;     // per triangle
  std::vector<int> triangleChart;  // per triangle: index into the model's charts, -1 for none
  int model = -1;               // index into StaticScene::models
  int page = -1;                // its charts' page, set by PackCharts; -1 for none
  bool castsShadows = true;
};

// A chart in texels: its size, and once packed its page and corner.
struct BakeChart {
  int model = -1, index = 0;  // which StaticModel, which of its charts
  glm::ivec2 size{0};
  int page = -1;
  glm::ivec2 corner{0};
};

struct BakeGeometry {
  std::vector<BakePart> parts;
  std::vector<BakeChart> charts;       // in StaticScene::Charted() order, each model's in index order
  std::vector<std::vector<int>> modelCharts;  // per StaticModel: chart index by its chart number, -1 none
};

BakeGeometry BuildGeometry(const StaticScene& scene, float texelsPerMetre, int maxChart);

// Packs the charts, each with `padding` texels round it and a model's charts side by side, into
// as few square pages of at most `maxPage` texels as hold them; returns the pages' sides.
// Fills every part's texels.
std::vector<int> PackCharts(BakeGeometry& geometry, int padding, int maxPage);

}  // namespace gloam::bake
