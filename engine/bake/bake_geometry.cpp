/*
 * Turns a scene's static models into world-space triangles with colours, and lays out their
 * lightmap charts on pages. BuildGeometry comes first: it creates the parts and lists each chart
 * with its size but no place. PackCharts then gives the charts a page and corner, and from these
 * PlaceParts works out the texel coordinates of the vertices. The two stages meet in modelCharts,
 * which maps a model's own chart number to an index in charts, or to -1 where there is no chart.
 */
#include "engine/bake/bake_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace gloam::bake {

namespace {

// Averages red, green and blue and scales them to 0..1; alpha is ignored. An image without pixels
// gives white, which leaves a colour multiplied by it unchanged.
Vec3 MeanColour(const std::uint8_t* rgba, std::size_t pixels) {
  if (pixels == 0) return Vec3(1);
  glm::dvec3 sum(0);
  for (std::size_t i = 0; i < pixels; ++i) sum += glm::dvec3(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
  return Vec3(sum / (255.0 * static_cast<double>(pixels)));
}

// Remembers the mean colour by texture name, so a texture shared by many models is loaded once.
// The white placed by try_emplace stays when loading fails, so a failure is remembered too and not
// tried again.
class TextureMeans {
 public:
  Vec3 Of(const std::string& name) {
    if (name.empty()) return Vec3(1);
    auto [at, added] = means_.try_emplace(name, Vec3(1));
    if (added) {
      std::string error;
      if (const auto image = LoadTextureImage(name, error))
        at->second = MeanColour(image->rgba.data(), image->rgba.size() / 4);
    }
    return at->second;
  }

 private:
  std::map<std::string, Vec3> means_;
};

float TriangleArea(const Vec3& a, const Vec3& b, const Vec3& c) { return 0.5f * glm::length(glm::cross(b - a, c - a)); }
float TriangleArea(const Vec2& a, const Vec2& b, const Vec2& c) {
  // The absolute value makes mirrored UV triangles, whose signed area is negative, add to a sum
  // instead of cancelling others.
  return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

int Texels(float metres, float density, int maxChart) {
  // Rounds up so the density is met unless maxChart caps it: 2.3 metres at 4 texels a metre is
  // 9.2, hence 10. Even a flat side gets one texel.
  return std::clamp(static_cast<int>(std::ceil(metres * density)), 1, maxChart);
}

// A primitive's triangles in the world, each in the chart of its face.
void AddPrimitive(const StaticModel& entry, int modelIndex, TextureMeans& textures, BakeGeometry& out,
                  std::vector<glm::ivec2>& chartSizes, float density, int maxChart) {
  const Model& model = *entry.model;
  const MeshData mesh = BuildPrimitive(model.mesh);
  const Mat4 world = model.transform().LocalToWorld();
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
  // changes their length, hence the normalising below.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  BakePart part;
  part.model = modelIndex;
  part.castsShadows = model.castShadows && model.color.a >= 1;
  for (const MeshVertex& v : mesh.vertices) {
    part.positions.push_back(Vec3(world * Vec4(v.position, 1)));
    part.normals.push_back(glm::normalize(normalMatrix * v.normal));
    part.chartUvs.push_back(v.uv);
  }
  part.indices = mesh.indices;
  const Vec3 albedo = Vec3(model.color.r, model.color.g, model.color.b) * textures.Of(model.texture.name);
  // The length of a world matrix column is the model's scale along that local axis, in metres per
  // local unit.
  const auto column = [&](int i) { return glm::length(Vec3(world[i])); };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    part.albedo.push_back(albedo);
    int chart = -1;
    if (model.mesh == PrimitiveMesh::Box) {
      // This normal is the mesh's own, before the world transform, so a rotated box keeps its
      // chart numbers. Each face has a chart: axis * 2, plus 1 on the positive side, so +y is 3
      // and -z is 4.
      const Vec3 n = mesh.vertices[mesh.indices[t]].normal;
      const int axis = std::abs(n.x) > 0.5f ? 0 : std::abs(n.y) > 0.5f ? 1 : 2;
      chart = axis * 2 + (n[axis] > 0 ? 1 : 0);
    } else if (entry.charts == 1) {
      // Other shapes have one chart or none; without one the triangle keeps -1 and receives no
      // lightmap texels.
      chart = 0;
    }
    part.triangleChart.push_back(chart);
  }
  if (model.mesh == PrimitiveMesh::Box) {
    // A face across one axis spans the other two, taken in cyclic order. A box scaled 2, 3, 4 at 4
    // texels a metre gets 12 x 16 for its x faces and 16 x 8 for its y faces.
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side)
        chartSizes[static_cast<std::size_t>(axis * 2 + side)] = {Texels(column((axis + 1) % 3), density, maxChart),
                                                                 Texels(column((axis + 2) % 3), density, maxChart)};
  } else if (model.mesh == PrimitiveMesh::Plane) {
    // The plane is 10 local units wide along x and z, so at scale 1 and 4 texels a metre it gets
    // 40 x 40.
    chartSizes[0] = {Texels(10 * column(0), density, maxChart), Texels(10 * column(2), density, maxChart)};
  } else if (model.mesh == PrimitiveMesh::Quad) {
    chartSizes[0] = {Texels(column(0), density, maxChart), Texels(column(1), density, maxChart)};
  }
  out.parts.push_back(std::move(part));
}

// A model file's nodes: one part a primitive, a chart a lightmapped node, sized so that a texel
// covers as much of the surface as on the primitives.
void AddFile(const StaticModel& entry, int modelIndex, TextureMeans& textures, BakeGeometry& out,
             std::vector<glm::ivec2>& chartSizes, float density, int maxChart) {
  const Model& model = *entry.model;
  const ModelFile& file = *model.file.file;
  for (std::size_t k = 0; k < entry.nodes.size(); ++k) {
    const int node = entry.nodes[k];
    const SceneObject& object = *model.NodeObjects()[static_cast<std::size_t>(node)];
    const Mat4 world = object.transform().LocalToWorld();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    const bool charted = entry.nodeLightmapped[k];
    float area = 0, uvArea = 0;
    const ModelMesh& mesh = file.meshes[static_cast<std::size_t>(file.nodes[static_cast<std::size_t>(node)].mesh)];
    for (const ModelPrimitive& p : mesh.primitives) {
      // Stands in for primitives whose material index is negative.
      static const ModelMaterial kDefault;
      const ModelMaterial& m = p.material >= 0 ? file.materials[static_cast<std::size_t>(p.material)] : kDefault;
      Vec3 texture = textures.Of(model.texture.name);
      // A base colour image in the file replaces the mean of the model's own texture; the two are
      // not multiplied.
      if (m.baseColorTexture.image >= 0) {
        const ModelImage& image = file.images[static_cast<std::size_t>(m.baseColorTexture.image)];
        texture = MeanColour(image.rgba.data(), image.rgba.size() / 4);
      }
      const Vec3 tint = Vec3(model.color.r, model.color.g, model.color.b) * Vec3(m.baseColor) * texture;
      BakePart part;
      part.model = modelIndex;
      // A blended material or a model colour with alpha below 1 casts no shadow, whatever the
      // model's flag says.
      part.castsShadows = model.castShadows && !m.blend && model.color.a >= 1;
      for (const ModelVertex& v : p.vertices) {
        part.positions.push_back(Vec3(world * Vec4(v.position, 1)));
        part.normals.push_back(glm::normalize(normalMatrix * v.normal));
        part.chartUvs.push_back(v.uv1);
      }
      part.indices = p.indices;
      for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const std::uint32_t a = p.indices[t], b = p.indices[t + 1], c = p.indices[t + 2];
        const Vec4 colour = (p.vertices[a].color + p.vertices[b].color + p.vertices[c].color) / 3.0f;
        part.albedo.push_back(tint * Vec3(colour));
        // A file's chart number is the node index itself, so chartSizes needs a slot for every
        // lightmapped node index, and the slots of other nodes stay at zero.
        part.triangleChart.push_back(charted ? node : -1);
        // Both areas add up over all primitives of the node, because they share its one chart.
        area += TriangleArea(part.positions[a], part.positions[b], part.positions[c]);
        uvArea += TriangleArea(part.chartUvs[a], part.chartUvs[b], part.chartUvs[c]);
      }
      out.parts.push_back(std::move(part));
    }
    if (charted) {
      // The square root of surface area over UV area is the metres that one UV unit covers.
      // Triangles of 8 square metres filling half the UV square give sqrt(8 / 0.5) = 4 metres, so
      // 16 texels a side at density 4. The floor under uvArea prevents a division by zero when the
      // UVs are collapsed.
      const int side = std::clamp(static_cast<int>(std::ceil(density * std::sqrt(area / std::max(uvArea, 1e-6f)))), 4,
                                  maxChart);
      chartSizes[static_cast<std::size_t>(node)] = {side, side};
    }
  }
}

}  // namespace

BakeGeometry BuildGeometry(const StaticScene& scene, float texelsPerMetre, int maxChart) {
  BakeGeometry out;
  TextureMeans textures;
  out.modelCharts.resize(scene.models.size());
  for (std::size_t i = 0; i < scene.models.size(); ++i) {
    const StaticModel& entry = scene.models[i];
    // A size of zero means "no chart"; AddFile and AddPrimitive fill in only the charts they use.
    std::vector<glm::ivec2> sizes(static_cast<std::size_t>(entry.charts), glm::ivec2(0));
    if (entry.model->file.file)
      AddFile(entry, static_cast<int>(i), textures, out, sizes, texelsPerMetre, maxChart);
    else
      AddPrimitive(entry, static_cast<int>(i), textures, out, sizes, texelsPerMetre, maxChart);
    out.modelCharts[i].assign(sizes.size(), -1);
    for (std::size_t c = 0; c < sizes.size(); ++c) {
      // Unused charts keep -1 in modelCharts. If the first model's sizes are zero and 16 x 16, its
      // entries become -1 and 0.
      if (sizes[c].x <= 0) continue;
      out.modelCharts[i][c] = static_cast<int>(out.charts.size());
      // The page stays -1 until PackCharts places the chart.
      out.charts.push_back({static_cast<int>(i), static_cast<int>(c), sizes[c], -1, {0, 0}});
    }
  }
  return out;
}

namespace {

// Shelf packing: rectangles tallest first (ties in their given order), left to right in rows.
// Returns the corners, or nothing when they do not fit in `width` x `height`.
std::optional<std::vector<glm::ivec2>> Shelves(const std::vector<glm::ivec2>& sizes, int width, int height) {
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // With the tallest first, the rectangle that opens a row sets its height and no later one in the
  // row sticks out below. Sorting indices leaves `sizes` alone, so the corners can be returned in
  // the caller's order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });
  std::vector<glm::ivec2> corners(sizes.size());
  int x = 0, y = 0, row = 0;
  for (std::size_t i : order) {
    const glm::ivec2 s = sizes[i];
    if (s.x > width) return std::nullopt;
    // In a width of 10, sizes 6 x 4, 5 x 3 and 4 x 2 land at (0, 0), (0, 4) and (5, 4): the second
    // no longer fits beside the first and opens a row at y = 4.
    if (x + s.x > width) {
      x = 0;
      y += row;
      row = 0;
    }
    if (y + s.y > height) return std::nullopt;
    corners[i] = {x, y};
    x += s.x;
    row = std::max(row, s.y);
  }
  return corners;
}

}  // namespace

namespace {

// Every part's texel coordinates from its charts' places.
void PlaceParts(BakeGeometry& geometry) {
  for (BakePart& part : geometry.parts) {
    // A part with no placed chart keeps page -1 and zero texel coordinates.
    part.page = -1;
    part.texels.assign(part.chartUvs.size(), Vec2(0));
    const std::vector<int>& charts = geometry.modelCharts[static_cast<std::size_t>(part.model)];
    // A vertex takes the chart of its triangles (a chart's triangles share no vertex with another's).
    for (std::size_t t = 0; t < part.triangleChart.size(); ++t) {
      const int c = part.triangleChart[t];
      if (c < 0 || charts[static_cast<std::size_t>(c)] < 0) continue;
      const BakeChart& chart = geometry.charts[static_cast<std::size_t>(charts[static_cast<std::size_t>(c)])];
      part.page = chart.page;
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t v = part.indices[t * 3 + static_cast<std::size_t>(k)];
        // The corner already lies inside the padding, so UV 0..1 covers just the chart. With
        // corner (2, 2) and size 16, UV (0.5, 0.5) becomes texel (10, 10). A vertex shared by
        // several triangles is simply written again with the same value.
        part.texels[v] = Vec2(chart.corner) + part.chartUvs[v] * Vec2(chart.size);
      }
    }
  }
}

// All charts on one square page, the smallest that holds them, when one of at most maxPage does.
bool PackOnePage(BakeGeometry& geometry, int padding, int maxPage, std::vector<int>& pages) {
  std::vector<int> live;
  std::vector<glm::ivec2> sizes;
  for (const std::vector<int>& charts : geometry.modelCharts)
    for (int c : charts)
      if (c >= 0) {
        live.push_back(c);
        // Padding goes on both sides of each axis: a 16 texel chart with padding 2 takes up 20.
        sizes.push_back(geometry.charts[static_cast<std::size_t>(c)].size + 2 * padding);
      }
  // Sides double from 64. The geometry is changed only after a fit, so a false result leaves it
  // untouched for the caller's next attempt. Without any charts the first size tried fits, and one
  // page is still reported.
  for (int side = 64; side <= maxPage; side *= 2)
    if (const auto corners = Shelves(sizes, side, side)) {
      for (std::size_t i = 0; i < live.size(); ++i) {
        BakeChart& chart = geometry.charts[static_cast<std::size_t>(live[i])];
        chart.page = 0;
        chart.corner = (*corners)[i] + padding;
      }
      pages = {side};
      PlaceParts(geometry);
      return true;
    }
  return false;
}

}  // namespace

std::vector<int> PackCharts(BakeGeometry& geometry, int padding, int maxPage) {
  std::vector<int> one;
  // The result holds the side of each page, indexed by a chart's page number.
  if (PackOnePage(geometry, padding, maxPage, one)) return one;
  // Over several pages: each model's charts into a block of its own, roughly square, so that a
  // model's charts share a page.
  struct Block {
    std::vector<int> charts;
    std::vector<glm::ivec2> corners;
    glm::ivec2 size{0};
  };
  std::vector<Block> blocks;
  for (const std::vector<int>& charts : geometry.modelCharts) {
    Block block;
    std::vector<glm::ivec2> sizes;
    long long area = 0;
    int widest = 0;
    for (int c : charts) {
      if (c < 0) continue;
      const glm::ivec2 s = geometry.charts[static_cast<std::size_t>(c)].size + 2 * padding;
      block.charts.push_back(c);
      sizes.push_back(s);
      area += static_cast<long long>(s.x) * s.y;
      widest = std::max(widest, s.x);
    }
    // Models without charts make no block, so block indices are not model indices.
    if (block.charts.empty()) continue;
    // The factor 1.2 leaves room for gaps between shelves. Six padded charts of 20 x 20 have area
    // 2400, so the width is ceil(48.99 * 1.2) = 59 and they stand two to a row. It may not drop
    // below the widest chart, which Shelves would refuse.
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.2)));
    width = std::min(std::max(width, widest), maxPage);
    std::optional<std::vector<glm::ivec2>> corners;
    while (!(corners = Shelves(sizes, width, maxPage))) width = std::min(width * 2, maxPage);
    block.corners = *corners;
    // The block shrinks to the extent in use: the six charts above take 40 x 60, not the 59 that
    // was tried.
    for (std::size_t i = 0; i < sizes.size(); ++i) block.size = glm::max(block.size, block.corners[i] + sizes[i]);
    blocks.push_back(std::move(block));
  }
  // Blocks into pages: the smallest square page that takes all, else full pages in turn.
  std::vector<glm::ivec2> sizes;
  for (const Block& b : blocks) sizes.push_back(b.size);
  std::vector<int> pages;
  std::vector<int> pageOf(blocks.size(), -1);
  std::vector<glm::ivec2> cornerOf(blocks.size());
  int side = 64;
  while (side < maxPage && !Shelves(sizes, side, side)) side *= 2;
  // The loop also ends when side reaches the limit, where no fit has been tested, so this call
  // settles it and fetches the corners.
  if (const auto all = Shelves(sizes, side, side)) {
    pages.push_back(side);
    for (std::size_t i = 0; i < blocks.size(); ++i) pageOf[i] = 0, cornerOf[i] = (*all)[i];
  } else {
    std::vector<std::size_t> left(blocks.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    while (!left.empty()) {
      // As many of the remaining blocks (in order) as fit one page.
      std::size_t count = left.size();
      std::optional<std::vector<glm::ivec2>> fit;
      while (count > 0) {
        std::vector<glm::ivec2> some;
        for (std::size_t k = 0; k < count; ++k) some.push_back(sizes[left[k]]);
        if ((fit = Shelves(some, maxPage, maxPage))) break;
        // Drops a quarter at a time while many are left, then one by one: 20, 15, 11, 8, 7. This
        // saves packing attempts, but the first count that fits need not be the largest possible.
        count = count > 8 ? count * 3 / 4 : count - 1;
      }
      if (count == 0) throw std::runtime_error("a model's lightmap charts do not fit one page");
      const int page = static_cast<int>(pages.size());
      pages.push_back(maxPage);
      for (std::size_t k = 0; k < count; ++k) pageOf[left[k]] = page, cornerOf[left[k]] = (*fit)[k];
      // Only the leading blocks were placed; the rest keep their order for the next page.
      left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count));
    }
  }
  for (std::size_t b = 0; b < blocks.size(); ++b)
    for (std::size_t i = 0; i < blocks[b].charts.size(); ++i) {
      BakeChart& chart = geometry.charts[static_cast<std::size_t>(blocks[b].charts[i])];
      chart.page = pageOf[b];
      // Adds the block's place on the page, the chart's place in the block and the padding: (64,
      // 0) + (20, 0) + 2 gives (86, 2).
      chart.corner = cornerOf[b] + blocks[b].corners[i] + padding;
    }
  // Has to come last, since it reads the page and corner of every chart.
  PlaceParts(geometry);
  return pages;
}

}  // namespace gloam::bake
