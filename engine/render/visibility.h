#pragma once
// What the camera and each light can see, worked out on the CPU so that the GPU does less
// (module-internal): world bounding boxes, frustum tests, whether a light can reach a box, and
// the rectangle of the screen that a box or a light's cone covers.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace gloam {

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};

  static Bounds Of(const std::vector<Vec3>& points);
  // The box that holds this one once `transform` has moved, turned and scaled it.
  Bounds Transformed(const Mat4& transform) const;
  Vec3 Centre() const { return (min + max) * 0.5f; }
  float Radius() const { return glm::length(max - min) * 0.5f; }
  // The eight corners; bit 0 of the index picks max.x, bit 1 max.y, bit 2 max.z.
  std::array<Vec3, 8> Corners() const;
};

// The six planes of a view-projection matrix's clip volume.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  bool Intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes_;  // xyz inwards, w the offset
};

// Pixel rectangle [x0, x1) x [y0, y1), origin at the bottom left like glScissor.
struct ScreenRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  ScreenRect Intersection(const ScreenRect& other) const;
  // The smallest rectangle holding both (an empty one adds nothing).
  ScreenRect Union(const ScreenRect& other) const;
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// A piece of a draw's rectangle and the lights that reach none of its pixels, as bits by the
// lights' positions in the draw's list.
struct RectPiece {
  ScreenRect rect;
  std::uint32_t unreached = 0;
};

// Cuts `whole` into at most `maxPieces` rectangles that tile it exactly, along the edges of the
// rectangles that the draw's lights can reach (`reach[i]` for light i, at most 32), so that each
// piece leaves out the lights that reach none of it. Lights are cut along in the order of the
// pixels they spare, each while the pieces stay within `maxPieces`; a light that reaches nothing
// of `whole` is left out of every piece.
std::vector<RectPiece> SplitByReach(const ScreenRect& whole, const std::vector<ScreenRect>& reach,
                                    std::size_t maxPieces);

// The pixels a convex solid with these eight corners (box-like: corners joined where their
// indices differ by one bit, see Bounds::Corners) can cover, rounded outwards; empty when all of
// it lies behind the near plane.
ScreenRect ProjectedRect(const std::array<Vec3, 8>& corners, const Mat4& viewProjection, int width,
                         int height);

// A positional light's reach: a sphere of `range`, narrowed to a cone for a spot.
struct LightReach {
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  float range = 0;
  float halfAngle = 0;  // radians; 0 for a point light
  bool spot = false;

  bool Touches(const Bounds& box) const;
  // A solid that holds everything the light reaches, as eight box-like corners.
  std::array<Vec3, 8> Hull() const;
};

}  // namespace gloam
