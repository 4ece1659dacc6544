#include "engine/render/visibility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloam {

Bounds Bounds::Of(const std::vector<Vec3>& points) {
  Bounds b{Vec3(std::numeric_limits<float>::max()), Vec3(-std::numeric_limits<float>::max())};
  for (const Vec3& p : points) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return points.empty() ? Bounds{} : b;
}

Bounds Bounds::Transformed(const Mat4& m) const {
  // The centre moves; the half extents grow by the absolute values of the turned axes.
  const Vec3 centre = Vec3(m * Vec4(Centre(), 1));
  const Vec3 half = (max - min) * 0.5f;
  const glm::mat3 a = glm::mat3(m);
  const Vec3 extent = glm::abs(a[0]) * half.x + glm::abs(a[1]) * half.y + glm::abs(a[2]) * half.z;
  return {centre - extent, centre + extent};
}

std::array<Vec3, 8> Bounds::Corners() const {
  std::array<Vec3, 8> c;
  for (int i = 0; i < 8; ++i)
    c[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  return c;
}

Frustum::Frustum(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    const Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                   p.z >= 0 ? box.max.z : box.min.z};
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

ScreenRect ScreenRect::Intersection(const ScreenRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ScreenRect ScreenRect::Union(const ScreenRect& o) const {
  if (o.Empty()) return *this;
  if (Empty()) return o;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

namespace {

// The grid that the edges of the `cut` lights' rectangles draw over `whole`, each cell with the
// lights that miss it (`missed` everywhere), cells of a row merged where they leave out the same
// lights, and rows merged where they match the row below. Stops early past `maxPieces`.
std::vector<RectPiece> Cells(const ScreenRect& whole, const std::vector<ScreenRect>& reach,
                             std::uint32_t cut, std::uint32_t missed, std::size_t maxPieces) {
  std::vector<int> xs{whole.x0, whole.x1}, ys{whole.y0, whole.y1};
  for (std::size_t i = 0; i < reach.size(); ++i)
    if (cut & (1u << i)) {
      const ScreenRect r = reach[i].Intersection(whole);
      xs.insert(xs.end(), {r.x0, r.x1});
      ys.insert(ys.end(), {r.y0, r.y1});
    }
  for (std::vector<int>* edges : {&xs, &ys}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  std::vector<RectPiece> pieces;
  std::size_t below = 0;  // where the row below starts in `pieces`
  for (std::size_t y = 0; y + 1 < ys.size(); ++y) {
    std::vector<RectPiece> row;
    for (std::size_t x = 0; x + 1 < xs.size(); ++x) {
      const ScreenRect cell{xs[x], ys[y], xs[x + 1], ys[y + 1]};
      std::uint32_t unreached = missed;
      for (std::size_t i = 0; i < reach.size(); ++i)
        if ((cut & (1u << i)) && reach[i].Intersection(cell).Empty()) unreached |= 1u << i;
      if (!row.empty() && row.back().unreached == unreached)
        row.back().rect.x1 = cell.x1;
      else
        row.push_back({cell, unreached});
    }
    const bool likeBelow =
        y > 0 && pieces.size() - below == row.size() &&
        std::equal(row.begin(), row.end(), pieces.begin() + static_cast<std::ptrdiff_t>(below),
                   [](const RectPiece& a, const RectPiece& b) {
                     return a.rect.x0 == b.rect.x0 && a.rect.x1 == b.rect.x1 && a.unreached == b.unreached;
                   });
    if (likeBelow) {
      for (std::size_t i = below; i < pieces.size(); ++i) pieces[i].rect.y1 = ys[y + 1];
      continue;
    }
    below = pieces.size();
    pieces.insert(pieces.end(), row.begin(), row.end());
    if (pieces.size() > maxPieces) break;
  }
  return pieces;
}

}  // namespace

std::vector<RectPiece> SplitByReach(const ScreenRect& whole, const std::vector<ScreenRect>& reach,
                                    std::size_t maxPieces) {
  std::uint32_t missed = 0;
  std::vector<std::pair<long long, std::size_t>> spared;  // pixels a cut spares, light
  for (std::size_t i = 0; i < reach.size(); ++i) {
    const long long inside = reach[i].Intersection(whole).Area();
    if (inside == 0)
      missed |= 1u << i;
    else if (inside < whole.Area())
      spared.push_back({whole.Area() - inside, i});
  }
  std::stable_sort(spared.begin(), spared.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<RectPiece> best{{whole, missed}};
  std::uint32_t cut = 0;
  for (const auto& [pixels, light] : spared) {
    std::vector<RectPiece> trial = Cells(whole, reach, cut | (1u << light), missed, maxPieces);
    if (trial.size() > maxPieces) continue;
    cut |= 1u << light;
    best = std::move(trial);
  }
  return best;
}

ScreenRect ProjectedRect(const std::array<Vec3, 8>& corners, const Mat4& viewProjection, int width,
                         int height) {
  std::array<Vec4, 8> clip;
  for (int i = 0; i < 8; ++i) clip[i] = viewProjection * Vec4(corners[i], 1);
  // In front of the near plane where z > -w. The solid's outline on screen is the outline of its
  // corners in front and of the points where its edges cross the near plane.
  Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  auto add = [&](const Vec4& c) {
    const Vec2 ndc = Vec2(c) / std::max(c.w, 1e-6f);
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  };
  auto inFront = [](const Vec4& c) { return c.z + c.w; };
  for (int i = 0; i < 8; ++i) {
    const float di = inFront(clip[i]);
    if (di >= 0) add(clip[i]);
    for (int bit = 1; bit < 8; bit <<= 1) {
      const int j = i | bit;
      if (j == i) continue;
      const float dj = inFront(clip[j]);
      if ((di < 0) != (dj < 0)) add(glm::mix(clip[i], clip[j], di / (di - dj)));
    }
  }
  if (lo.x > hi.x) return {};
  auto pixel = [](float ndc, int size, bool up) {
    const float p = (std::clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * static_cast<float>(size);
    return static_cast<int>(up ? std::ceil(p) + 1 : std::floor(p) - 1);  // a pixel to spare
  };
  const ScreenRect screen{0, 0, width, height};
  return ScreenRect{pixel(lo.x, width, false), pixel(lo.y, height, false), pixel(hi.x, width, true),
                    pixel(hi.y, height, true)}
      .Intersection(screen);
}

bool LightReach::Touches(const Bounds& box) const {
  const Vec3 nearest = glm::clamp(position, box.min, box.max);
  if (glm::dot(nearest - position, nearest - position) > range * range) return false;
  if (!spot) return true;
  // The box's bounding sphere against the cone: outside when it lies wholly beyond the cone's
  // side, or wholly behind the light.
  const Vec3 centre = box.Centre();
  const float radius = box.Radius();
  const Vec3 v = centre - position;
  const float along = glm::dot(v, forward);
  const float across = glm::length(v - forward * along);
  const float beyondSide = across * std::cos(halfAngle) - along * std::sin(halfAngle);
  return beyondSide <= radius && along >= -radius;
}

std::array<Vec3, 8> LightReach::Hull() const {
  // A wide cone or a point light: the box around its sphere. A narrow cone: the pyramid from the
  // light to a square at `range` along its axis (every point it reaches lies no further along).
  if (!spot || halfAngle > glm::radians(60.0f))
    return Bounds{position - Vec3(range), position + Vec3(range)}.Corners();
  const Vec3 helper = std::abs(forward.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  const Vec3 right = glm::normalize(glm::cross(helper, forward));
  const Vec3 up = glm::cross(forward, right);
  const float half = range * std::tan(halfAngle);
  std::array<Vec3, 8> c;
  for (int i = 0; i < 4; ++i) c[i] = position;  // the apex stands for the near face
  for (int i = 4; i < 8; ++i)
    c[i] = position + forward * range + right * ((i & 1) ? half : -half) + up * ((i & 2) ? half : -half);
  return c;
}

}  // namespace gloam
