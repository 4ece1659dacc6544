/*
 * Builds the vertices and indices of each primitive shape around the origin. Flat faces come from
 * AddQuad, round walls from AddLathe, which turns a profile around the Y axis, and the flat ends
 * of a cylinder from AddCap. Each helper appends to the mesh and offsets its indices by the
 * vertices already there, so parts can be combined in any order. All triangles run
 * counter-clockwise seen from outside.
 */
#include "engine/render/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace gloam {

namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 16;     // pole to pole on a sphere

// `corner` gets texture coordinate (0, 1) and `corner + v` gets (0, 0), so the first image row
// lies along the v end. The four vertices are not shared with other faces, which keeps edges
// sharp.
void AddQuad(MeshData& m, const Vec3& corner, const Vec3& u, const Vec3& v, const Vec3& normal) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({corner, normal, {0, 1}});
  m.vertices.push_back({corner + u, normal, {1, 1}});
  m.vertices.push_back({corner + u + v, normal, {1, 0}});
  m.vertices.push_back({corner + v, normal, {0, 0}});
  // Orient the two triangles outwards whichever way u and v were given.
  const bool flip = glm::dot(glm::cross(u, v), normal) < 0;
  const std::uint32_t a = base, b = base + 1, c = base + 2, d = base + 3;
  if (flip)
    m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
  else
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData Box() {
  MeshData m;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 normal{0, 0, 0};
      normal[axis] = side;
      Vec3 u{0, 0, 0}, v{0, 0, 0};
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      // Axis 0 with side 1 starts at (0.5, -0.5, -0.5) and spans Y and Z: one face of a unit cube.
      AddQuad(m, normal * 0.5f - u * 0.5f - v * 0.5f, u, v, normal);
    }
  return m;
}

// A grid of rings around the Y axis: `profile(t)` gives (radius, height, normal radial, normal y)
// for t from 0 (bottom) to 1 (top).
template <class Profile>
void AddLathe(MeshData& m, int rings, Profile profile, float v0, float v1) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float t = static_cast<float>(ring) / static_cast<float>(rings);
    const Vec4 p = profile(t);
    // The seam is stored twice, at u = 0 and u = 1; sharing it would squeeze the whole texture
    // backwards into the last segment. That makes 25 vertices per ring for 24 segments.
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      const Vec3 radial{std::sin(a), 0, std::cos(a)};
      m.vertices.push_back({radial * p.x + Vec3{0, p.y, 0}, glm::normalize(radial * p.z + Vec3{0, p.w, 0}),
                            {static_cast<float>(s) / kSegments, v0 + (v1 - v0) * (1 - t)}});
    }
  }
  const std::uint32_t row = kSegments + 1;
  for (int ring = 0; ring < rings; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
      // b is round from a, c is up from a: cross(b - a, c - a) points outwards.
      m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
    }
}

// `side` is 1 for a cap facing up and -1 for one facing down. The rim repeats the wall's positions
// because its normals differ.
void AddCap(MeshData& m, float y, float side) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const Vec3 normal{0, side, 0};
  m.vertices.push_back({{0, y, 0}, normal, {0.5f, 0.5f}});
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
    m.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, normal,
                          {0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)}});
  }
  for (std::uint32_t s = 0; s < kSegments; ++s) {
    const std::uint32_t a = centre + 1 + s, b = a + 1;
    if (side > 0)
      m.indices.insert(m.indices.end(), {centre, a, b});
    else
      m.indices.insert(m.indices.end(), {centre, b, a});
  }
}

MeshData Cylinder() {
  MeshData m;
  // A single ring step suffices for a straight wall: radius 0.5, from y = -1 to y = 1, with
  // normals pointing straight out.
  AddLathe(m, 1, [](float t) { return Vec4{0.5f, -1 + 2 * t, 1, 0}; }, 0, 1);
  AddCap(m, 1, 1);
  AddCap(m, -1, -1);
  return m;
}

MeshData Sphere() {
  MeshData m;
  AddLathe(m, kRings, [](float t) {
    // t = 0 gives pi, the bottom pole at y = -0.5; t = 0.5 gives the equator with radius 0.5.
    const float polar = std::numbers::pi_v<float> * (1 - t);  // from the bottom pole up
    return Vec4{0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar), std::cos(polar)};
  }, 0, 1);
  return m;
}

MeshData Capsule() {
  MeshData m;
  const int half = kRings / 2;
  auto cap = [](float yCentre, float from, float to) {
    // Captured by copy, since the parameters are gone once `cap` returns.
    return [=](float t) {
      const float polar = std::numbers::pi_v<float> * (from + (to - from) * t);
      return Vec4{0.5f * std::sin(polar), yCentre + 0.5f * std::cos(polar), std::sin(polar), std::cos(polar)};
    };
  };
  // `from` and `to` are fractions of pi, so 1 to 0.5 runs from the bottom pole to the equator. The
  // three parts meet at y = -0.5 and 0.5 with equal normals, so no crease shows, and their v
  // ranges join into one span from 1 at the bottom to 0 at the top.
  AddLathe(m, half, cap(-0.5f, 1, 0.5f), 0.75f, 1);
  AddLathe(m, 1, [](float t) { return Vec4{0.5f, -0.5f + t, 1, 0}; }, 0.25f, 0.75f);
  AddLathe(m, half, cap(0.5f, 0.5f, 0), 0, 0.25f);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh shape) {
  switch (shape) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Plane: {
      MeshData m;
      AddQuad(m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
      return m;
    }
    case PrimitiveMesh::Quad: {
      MeshData m;
      AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
      return m;
    }
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Sphere: return Sphere();
    case PrimitiveMesh::Capsule: return Capsule();
  }
  // Reached only by a value outside the enumerators, which becomes a box.
  return Box();
}

}  // namespace gloam
