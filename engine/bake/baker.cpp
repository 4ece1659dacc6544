/*
 * Bakes a scene's static light into lightmap pages and a probe grid by casting rays. Bake turns
 * the scene into triangles, builds one ray scene from them, drops buried charts, packs the rest
 * and rasterises them, so that each covered texel knows its point and normal. Passes over those
 * texels then find the direct light and the bounces, each bounce reading the dilated result of the
 * pass before. Their sum with the ambient light becomes the pages, which the probes read last. A
 * part's index is also its Embree id and the value in Page::part, so the parts must keep their
 * order throughout.
 */
#include "engine/bake/baker.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "engine/bake/bake_geometry.h"

namespace gloam::bake {

namespace {

// Also the number of Dilate rounds between bounces, so that the whole border round a chart holds
// light for rays that land just past its edge.
constexpr int kPadding = 1;           // texels round each chart
// Without it a ray starting on a triangle could hit that same triangle at distance 0 and find the
// texel in its own shadow.
constexpr float kOffset = 2e-3f;      // metres off a surface where its rays start
constexpr float kPi = std::numbers::pi_v<float>;

// splitmix64: a random stream from one seed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  // Uniform in [0, 1): the top 24 bits of the mixed state over 2^24, which a float holds exactly,
  // so the largest value is 16777215 / 16777216 and 1 never comes up.
  float Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
  }

 private:
  std::uint64_t state_;
};

// Mixes the four numbers in order, so swapping x and y gives another stream. The pass keeps the
// uses apart: -1 for the buried chart test, 0 for direct light, the bounce's number from 1 up, 100
// for probes.
std::uint64_t Seed(int pass, int a, int b, int c) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (int v : {pass, a, b, c}) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
  return h;
}

// Picks a point evenly on the unit disc and lifts it to the hemisphere round `n`, which must be of
// unit length. Directions then come up in proportion to their cosine with `n`, so callers take a
// plain mean of what the rays find and apply no cosine of their own.
Vec3 CosineDirection(const Vec3& n, Random& random) {
  // The helper axis is one `n` is not close to: with |n.x| above 0.5 the cross product with Y has
  // a length of at least 0.5, otherwise the one with X has at least 0.86, so neither normalises a
  // zero vector.
  const Vec3 t = glm::normalize(std::abs(n.x) > 0.5f ? glm::cross(n, Vec3(0, 1, 0)) : glm::cross(n, Vec3(1, 0, 0)));
  const Vec3 b = glm::cross(n, t);
  const float phi = 2 * kPi * random.Next(), r2 = random.Next(), r = std::sqrt(r2);
  return glm::normalize(t * (r * std::cos(phi)) + b * (r * std::sin(phi)) + n * std::sqrt(std::max(0.0f, 1 - r2)));
}

// Even over the whole sphere: equal steps of z cut bands of equal area, so a uniform z and a
// uniform angle are enough.
Vec3 SphereDirection(Random& random) {
  const float z = 1 - 2 * random.Next(), phi = 2 * kPi * random.Next();
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Runs work(i) for i in [0, count) on `threads` threads; each i is independent.
void ParallelFor(int count, int threads, const std::function<void(int)>& work) {
  // Threads take the next index as they finish one, so long and short rows even out. Which thread
  // runs an index, and when, varies; `work` must depend on nothing but `i` and data that stays
  // fixed during the call.
  std::atomic<int> next{0};
  const auto run = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) work(i);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 4 threads means 3 started here, and 1, 0 or
  // less means none.
  for (int t = 1; t < std::max(threads, 1); ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
}

// The nearest triangle along a ray; `part` stays -1 for a miss. `u` and `v` weigh the triangle's
// second and third corners, the first taking 1 - u - v, and `t` is in metres since the rays have
// unit directions.
struct Hit {
  int part = -1;
  int triangle = 0;
  float u = 0, v = 0, t = 0;
};

// The shadow-casting triangles, one Embree geometry a part (its id the part's index).
class RayScene {
 public:
  explicit RayScene(const std::vector<BakePart>& parts) {
    // One build thread: the same tree, and so the same nearest hit among equals, every time.
    device_ = rtcNewDevice("threads=1");
    if (!device_) throw std::runtime_error("Embree: no device (" + std::to_string(rtcGetDeviceError(nullptr)) + ")");
    scene_ = rtcNewScene(device_);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const BakePart& part = parts[i];
      // A part left out here is invisible to every ray: it throws no shadow, closes off no ambient
      // light and bounces nothing, though its own texels are still lit.
      if (!part.castsShadows || part.indices.empty()) continue;
      RTCGeometry g = rtcNewGeometry(device_, RTC_GEOMETRY_TYPE_TRIANGLE);
      auto* v = static_cast<float*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                                            3 * sizeof(float), part.positions.size()));
      for (std::size_t k = 0; k < part.positions.size(); ++k)
        for (int c = 0; c < 3; ++c) v[k * 3 + static_cast<std::size_t>(c)] = part.positions[k][c];
      auto* idx = static_cast<unsigned*>(rtcSetNewGeometryBuffer(g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                                                 3 * sizeof(unsigned), part.indices.size() / 3));
      // Copies all the indices into a buffer sized in whole triangles, so their number must be a
      // multiple of 3.
      std::copy(part.indices.begin(), part.indices.end(), idx);
      rtcCommitGeometry(g);
      // The id is given rather than left to Embree, because skipped parts would otherwise shift
      // the ids: with part 1 skipped, part 2 must still report 2.
      rtcAttachGeometryByID(scene_, g, static_cast<unsigned>(i));
      // The scene holds its own reference once the geometry is attached, so this one can go.
      rtcReleaseGeometry(g);
    }
    rtcCommitScene(scene_);
  }
  ~RayScene() {
    rtcReleaseScene(scene_);
    rtcReleaseDevice(device_);
  }
  // A copy would release the same Embree handles twice.
  RayScene(const RayScene&) = delete;
  RayScene& operator=(const RayScene&) = delete;

  bool Occluded(const Vec3& from, const Vec3& dir, float far) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRay ray = Ray(from, dir, far);
    rtcOccluded1(scene_, &context, &ray);
    // Embree reports an occluded ray by setting tfar to minus infinity; an unblocked one keeps its
    // `far`.
    return ray.tfar < 0;
  }
  Hit Intersect(const Vec3& from, const Vec3& dir, float far) const {
    RTCIntersectContext context;
    rtcInitIntersectContext(&context);
    RTCRayHit rh;
    rh.ray = Ray(from, dir, far);
    // Embree writes the id only on a hit, so it has to start as invalid for the test below to
    // recognise a miss.
    rh.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    rh.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    rtcIntersect1(scene_, &context, &rh);
    Hit hit;
    if (rh.hit.geomID == RTC_INVALID_GEOMETRY_ID) return hit;
    hit.part = static_cast<int>(rh.hit.geomID);
    hit.triangle = static_cast<int>(rh.hit.primID);
    hit.u = rh.hit.u;
    hit.v = rh.hit.v;
    hit.t = rh.ray.tfar;
    return hit;
  }

 private:
  static RTCRay Ray(const Vec3& from, const Vec3& dir, float far) {
    RTCRay ray{};
    ray.org_x = from.x, ray.org_y = from.y, ray.org_z = from.z;
    ray.dir_x = dir.x, ray.dir_y = dir.y, ray.dir_z = dir.z;
    ray.tnear = 0;
    ray.tfar = far;
    ray.mask = 0xffffffffu;
    return ray;
  }
  RTCDevice device_ = nullptr;
  RTCScene scene_ = nullptr;
};

// A baked light as the lit program lights with it.
struct Lamp {
  Vec3 position, direction, radiance;
  float inverseRange2, size;
  Vec2 cone;  // cosines of the outer and inner cone; a point light's take in everything
  bool directional;
};

// Works out once for each light what every texel and probe would otherwise repeat.
std::vector<Lamp> Lamps(const StaticScene& scene) {
  std::vector<Lamp> lamps;
  for (const Light* light : scene.lights) {
    const Transform& t = light->transform();
    // The floor keeps the inverse square below finite for a range of 0.
    const float range = std::max(light->range, 1e-3f);
    // coneAngle is the full angle. At 60 degrees the half is 30, giving an outer cosine of 0.866
    // and, at 0.8 of it, 24 degrees, an inner one of 0.914. The clamp keeps the two apart, as
    // SmoothStep divides by their difference. For other lights -2 and -1.5 lie below any cosine,
    // so the step always gives 1.
    const float half = glm::radians(std::clamp(light->coneAngle, 1.0f, 179.0f) * 0.5f);
    lamps.push_back({t.Position(), t.Forward(), Vec3(light->color.r, light->color.g, light->color.b) * light->intensity,
                     1 / (range * range), light->size,
                     light->type == LightType::Spot ? Vec2{std::cos(half), std::cos(half * 0.8f)} : Vec2{-2, -1.5f},
                     light->type == LightType::Directional});
  }
  return lamps;
}

float SmoothStep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The light of one lamp arriving at `p` (before the surface's cosine), its direction, and its
// shadow from `shadowSamples` rays to points of its ball.
Vec3 Arriving(const Lamp& lamp, const Vec3& p, const Vec3& origin, const RayScene& rays, int shadowSamples,
              Random& random, Vec3& toLight, long long& count) {
  // `toLight` is set before every return, so callers may use it even when no light arrives.
  // Distance and cone are measured from `p`, while shadow rays start at `origin`, which may be
  // lifted off the surface.
  if (lamp.directional) {
    toLight = -lamp.direction;
    ++count;
    return rays.Occluded(origin, toLight, std::numeric_limits<float>::infinity()) ? Vec3(0) : lamp.radiance;
  }
  const Vec3 d = lamp.position - p;
  const float dist2 = glm::dot(d, d);
  const float r2 = dist2 * lamp.inverseRange2;
  const float window = std::clamp(1 - r2, 0.0f, 1.0f);
  // Falls smoothly to 0 at the lamp's range. At half the range r2 is 0.25, the window 0.75, and
  // the result 0.5625 / 7.25, about 0.078.
  const float falloff = window * window / (1 + 25 * r2);
  toLight = d / std::sqrt(std::max(dist2, 1e-8f));
  const float cone = SmoothStep(lamp.cone.x, lamp.cone.y, glm::dot(-toLight, lamp.direction));
  // Out of range or outside the cone: no rays are cast, counted or drawn from the random stream.
  if (falloff * cone <= 0) return Vec3(0);
  const int n = lamp.size > 0 ? shadowSamples : 1;
  int open = 0;
  for (int s = 0; s < n; ++s) {
    Vec3 target = lamp.position;
    // The cube root spreads the points evenly through the ball's volume; a plain uniform radius
    // would crowd them at the centre.
    if (lamp.size > 0) target += SphereDirection(random) * (lamp.size * std::cbrt(random.Next()));
    const Vec3 to = target - origin;
    const float length = glm::length(to);
    // The ray ends at the sampled point, so geometry behind the lamp casts no shadow. A point
    // practically at the origin counts as open, which also avoids dividing by a length of 0.
    if (length < 1e-4f || !rays.Occluded(origin, to / length, length)) ++open;
  }
  count += n;
  return lamp.radiance * (falloff * cone * static_cast<float>(open) / static_cast<float>(n));
}

// One page's texels: where each lies on which surface, and the light found there.
struct Page {
  int side = 0;
  std::vector<Vec3> position, normal;
  std::vector<int> part;  // -1: no surface (padding, gaps, inside other geometry)
  std::vector<int> chart;  // the chart (BakeGeometry::charts) a surface texel belongs to
  std::vector<Vec3> direct, light;
  std::vector<float> open;  // the ambient light's share (1 - occlusion)
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x); }
};

// The chart a triangle of a part lies in, or -1 (none, or dropped).
int ChartOf(const BakeGeometry& geometry, const BakePart& part, std::size_t triangle) {
  const int c = part.triangleChart[triangle];
  return c < 0 ? -1 : geometry.modelCharts[static_cast<std::size_t>(part.model)][static_cast<std::size_t>(c)];
}

// Needs each part's page and texels from PackCharts and pages fresh from NewPages. Where triangles
// share a texel the last one drawn keeps it.
void Rasterise(const BakeGeometry& geometry, std::vector<Page>& pages) {
  for (std::size_t pi = 0; pi < geometry.parts.size(); ++pi) {
    const BakePart& part = geometry.parts[pi];
    if (part.page < 0) continue;
    Page& page = pages[static_cast<std::size_t>(part.page)];
    for (std::size_t t = 0; t < part.triangleChart.size(); ++t) {
      const int chart = ChartOf(geometry, part, t);
      if (chart < 0) continue;
      const std::uint32_t i0 = part.indices[t * 3], i1 = part.indices[t * 3 + 1], i2 = part.indices[t * 3 + 2];
      const Vec2 a = part.texels[i0], b = part.texels[i1], c = part.texels[i2];
      // Twice the signed area. Dividing by it below makes the weights positive inside for either
      // winding, so mirrored charts work too; triangles with next to none are skipped before that
      // division.
      const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::abs(area) < 1e-12f) continue;
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
      const int x1 = std::min(page.side - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
      const int y1 = std::min(page.side - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          // Tests the texel's centre. With corners (0, 0), (4, 0) and (0, 4) the area is 16; texel
          // (1, 0) has its centre at (1.5, 0.5), giving w1 = 0.375, w2 = 0.125 and w0 = 0.5, so it
          // is covered.
          const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          const float w1 = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
          const float w2 = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
          const float w0 = 1 - w1 - w2;
          // The small tolerance lets a centre right on an edge shared by two triangles be taken
          // despite rounding, rather than leaving a hole along the seam.
          if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
          const std::size_t at = page.Index(x, y);
          page.position[at] = part.positions[i0] * w0 + part.positions[i1] * w1 + part.positions[i2] * w2;
          page.normal[at] = glm::normalize(part.normals[i0] * w0 + part.normals[i1] * w1 + part.normals[i2] * w2);
          page.part[at] = static_cast<int>(pi);
          page.chart[at] = chart;
        }
    }
  }
}

// Texels without a surface next to ones with take their neighbours' mean, `rounds` times over.
std::vector<Vec3> Dilate(const Page& page, std::vector<Vec3> values, int rounds) {
  std::vector<char> known(page.part.size());
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = page.part[i] >= 0;
  for (int round = 0; round < rounds; ++round) {
    // Each round reads the old arrays and writes the new ones, so it grows by exactly one ring and
    // does not depend on the scan order. Texels known at the start keep their values; those beyond
    // the last ring keep what was passed in.
    std::vector<char> next = known;
    std::vector<Vec3> filled = values;
    for (int y = 0; y < page.side; ++y)
      for (int x = 0; x < page.side; ++x) {
        const std::size_t at = page.Index(x, y);
        if (known[at]) continue;
        Vec3 sum(0);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= page.side || ny >= page.side) continue;
            const std::size_t k = page.Index(nx, ny);
            if (known[k]) sum += values[k], ++n;
          }
        if (n) filled[at] = sum / static_cast<float>(n), next[at] = 1;
      }
    values = std::move(filled);
    known = std::move(next);
  }
  return values;
}

// The light leaving the surface a ray hit, per unit albedo, from `light` (one page's values each),
// or nothing for a back face or a surface without a lightmap.
Vec3 LightAt(const BakeGeometry& geometry, const std::vector<Page>& pages, const std::vector<std::vector<Vec3>>& light,
             const Hit& hit, const Vec3& dir, bool& backFace) {
  // The caller must have checked for a miss, as hit.part is used as an index straight away.
  const BakePart& part = geometry.parts[static_cast<std::size_t>(hit.part)];
  const auto t = static_cast<std::size_t>(hit.triangle);
  const std::uint32_t i0 = part.indices[t * 3], i1 = part.indices[t * 3 + 1], i2 = part.indices[t * 3 + 2];
  const float w0 = 1 - hit.u - hit.v;
  const Vec3 n = part.normals[i0] * w0 + part.normals[i1] * hit.u + part.normals[i2] * hit.v;
  // Only the sign matters, so the blended normal is not normalised. `backFace` is set before any
  // return, and stays false for a front face without a lightmap.
  backFace = glm::dot(n, dir) > 0;
  if (backFace || part.page < 0 || ChartOf(geometry, part, t) < 0) return Vec3(0);
  const Page& page = pages[static_cast<std::size_t>(part.page)];
  const Vec2 texel = part.texels[i0] * w0 + part.texels[i1] * hit.u + part.texels[i2] * hit.v;
  // Takes the nearest texel without filtering: 3.7 falls in texel 3, which Rasterise sampled at
  // 3.5. Near a chart's edge this can be a padding texel, hence `light` must be dilated.
  const int x = std::clamp(static_cast<int>(texel.x), 0, page.side - 1);
  const int y = std::clamp(static_cast<int>(texel.y), 0, page.side - 1);
  return part.albedo[t] * light[static_cast<std::size_t>(part.page)][page.Index(x, y)];
}

// The constant factors of the spherical harmonics of band 0, 1 / (2 sqrt(pi)), and band 1, sqrt(3
// / (4 pi)).
constexpr float kSh0 = 0.282095f, kSh1 = 0.488603f;

// Every texel starts without a surface, so part and chart are -1 until Rasterise covers it.
std::vector<Page> NewPages(const std::vector<int>& sides) {
  std::vector<Page> pages;
  for (int side : sides) {
    Page page;
    page.side = side;
    const auto n = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    page.position.assign(n, Vec3(0));
    page.normal.assign(n, Vec3(0, 1, 0));
    page.part.assign(n, -1);
    page.chart.assign(n, -1);
    page.direct.assign(n, Vec3(0));
    page.light.assign(n, Vec3(0));
    page.open.assign(n, 0);
    pages.push_back(std::move(page));
  }
  return pages;
}

// Faces that lie wholly inside other geometry (a floor's underside on another floor, a wall's end
// in the next wall) are never seen: their charts go, found by a few rays from each texel.
void DropBuriedCharts(BakeGeometry& geometry, const RayScene& rays, int maxPage, int threads) {
  constexpr int kRays = 16;
  // A packing for this test alone, with all charts still in; Bake packs again afterwards, which
  // replaces the texels set here.
  std::vector<Page> pages = NewPages(PackCharts(geometry, kPadding, maxPage));
  Rasterise(geometry, pages);
  // Chars rather than bools: vector<bool> packs its flags into shared words, which threads writing
  // neighbouring texels would race on.
  std::vector<std::vector<char>> open(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) open[p].assign(pages[p].part.size(), 0);
  std::vector<std::pair<int, int>> rows;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (int y = 0; y < pages[p].side; ++y) rows.push_back({static_cast<int>(p), y});
  ParallelFor(static_cast<int>(rows.size()), threads, [&](int r) {
    const auto [p, y] = rows[static_cast<std::size_t>(r)];
    const Page& page = pages[static_cast<std::size_t>(p)];
    for (int x = 0; x < page.side; ++x) {
      const std::size_t at = page.Index(x, y);
      if (page.part[at] < 0) continue;
      Random random(Seed(-1, p, x, y));
      const Vec3 n = page.normal[at], origin = page.position[at] + n * kOffset;
      int back = 0;
      for (int s = 0; s < kRays; ++s) {
        const Vec3 dir = CosineDirection(n, random);
        const Hit hit = rays.Intersect(origin, dir, std::numeric_limits<float>::infinity());
        if (hit.part < 0) continue;
        const BakePart& part = geometry.parts[static_cast<std::size_t>(hit.part)];
        const auto t = static_cast<std::size_t>(hit.triangle);
        const Vec3 hn = part.normals[part.indices[t * 3]] * (1 - hit.u - hit.v) +
                        part.normals[part.indices[t * 3 + 1]] * hit.u + part.normals[part.indices[t * 3 + 2]] * hit.v;
        back += glm::dot(hn, dir) > 0;
      }
      // At most 8 of the 16 rays may meet back faces for the texel to count as open; a miss counts
      // in its favour.
      open[static_cast<std::size_t>(p)][at] = back * 2 <= kRays;
    }
  });
  // One open texel keeps a whole chart. A chart that covers no texel centre has none and goes as
  // well. Only modelCharts changes, so the indices into geometry.charts stay valid.
  std::vector<char> seen(geometry.charts.size(), 0);
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (std::size_t i = 0; i < open[p].size(); ++i)
      if (open[p][i] && pages[p].chart[i] >= 0) seen[static_cast<std::size_t>(pages[p].chart[i])] = 1;
  for (std::vector<int>& charts : geometry.modelCharts)
    for (int& c : charts)
      if (c >= 0 && !seen[static_cast<std::size_t>(c)]) c = -1;
}

}  // namespace

// Bake stores this with its result, so a new setting that alters the light belongs here as well.
Json BakeSettings::ToJson() const {
  return {{"texelsPerMetre", texelsPerMetre}, {"bounces", bounces},         {"samples", samples},
          {"shadowSamples", shadowSamples},   {"occlusionDistance", occlusionDistance},
          {"probeSpacing", probeSpacing},     {"probeSamples", probeSamples}, {"maxPage", maxPage}};
}

LightBakeFile Bake(World& world, const BakeSettings& settings, BakeFigures* figures) {
  const StaticScene scene = CollectStaticScene(world);
  // Leaves room for the padding on both sides: with maxPage 2048 a chart may be 2046 texels across
  // and still fit a page.
  BakeGeometry geometry = BuildGeometry(scene, settings.texelsPerMetre, settings.maxPage - 2 * kPadding);
  // Built once, before charts are dropped: dropping changes which triangles have a lightmap but
  // not the triangles, so buried faces still block rays.
  const RayScene rays(geometry.parts);
  DropBuriedCharts(geometry, rays, settings.maxPage, settings.threads);
  const std::vector<int> sides = PackCharts(geometry, kPadding, settings.maxPage);
  const std::vector<Lamp> lamps = Lamps(scene);
  std::atomic<long long> rayCount{0};

  std::vector<Page> pages = NewPages(sides);
  Rasterise(geometry, pages);

  // Every row of every page is one piece of work.
  std::vector<std::pair<int, int>> rows;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (int y = 0; y < pages[p].side; ++y) rows.push_back({static_cast<int>(p), y});
  // Runs `work` for each texel with a surface, giving it a random stream seeded by pass and place.
  // Rays are counted per row and added once, which spares the shared atomic an update for every
  // texel.
  const auto eachTexel = [&](int pass, const std::function<void(Page&, std::size_t, Random&, long long&)>& work) {
    ParallelFor(static_cast<int>(rows.size()), settings.threads, [&](int r) {
      const auto [p, y] = rows[static_cast<std::size_t>(r)];
      Page& page = pages[static_cast<std::size_t>(p)];
      long long count = 0;
      for (int x = 0; x < page.side; ++x) {
        const std::size_t at = page.Index(x, y);
        if (page.part[at] < 0) continue;
        Random random(Seed(pass, p, x, y));
        work(page, at, random, count);
      }
      rayCount += count;
    });
  };

  eachTexel(0, [&](Page& page, std::size_t at, Random& random, long long& count) {
    const Vec3 p = page.position[at], n = page.normal[at], origin = p + n * kOffset;
    Vec3 sum(0);
    for (const Lamp& lamp : lamps) {
      Vec3 l;
      const Vec3 arriving = Arriving(lamp, p, origin, rays, settings.shadowSamples, random, l, count);
      // Arriving leaves the cosine out, so it is applied here; lamps behind the surface add
      // nothing.
      sum += arriving * std::max(glm::dot(n, l), 0.0f);
    }
    page.direct[at] = sum;
  });

  // Bounces: each pass gathers the light of the pass before (the direct light first), filled
  // into the padding so that rays landing on a chart's edge find it.
  std::vector<std::vector<Vec3>> previous;
  for (const Page& page : pages) previous.push_back(Dilate(page, page.direct, kPadding));
  std::vector<std::vector<Vec3>> indirect(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) indirect[p].assign(pages[p].part.size(), Vec3(0));
  const int samples = std::max(settings.samples, 1);
  // Each pass gathers from direct light plus all earlier bounces, so the last one holds every
  // bounce at once. With 2 bounces, pass 1 gathers G(D), and pass 2 gathers G(D + G(D)), the first
  // and second bounce together. At least one pass runs, as the first also measures page.open.
  for (int bounce = 1; bounce <= std::max(settings.bounces, 1); ++bounce) {
    const bool first = bounce == 1;
    std::vector<std::vector<Vec3>> gathered(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) gathered[p].assign(pages[p].part.size(), Vec3(0));
    eachTexel(bounce, [&](Page& page, std::size_t at, Random& random, long long& count) {
      const Vec3 n = page.normal[at], origin = page.position[at] + n * kOffset;
      Vec3 sum(0);
      int open = 0, back = 0;
      for (int s = 0; s < samples; ++s) {
        const Vec3 dir = CosineDirection(n, random);
        const Hit hit = rays.Intersect(origin, dir, std::numeric_limits<float>::infinity());
        if (hit.part < 0) {
          ++open;
          continue;
        }
        bool backFace = false;
        sum += LightAt(geometry, pages, previous, hit, dir, backFace);
        if (backFace) ++back;
        // Open means no front face within occlusionDistance: misses and far hits count, back faces
        // never do. With 96 samples of which 24 hit something near, the share is 0.75.
        if (!backFace && hit.t >= settings.occlusionDistance) ++open;
      }
      count += samples;
      // Recovers the page's number from its address, so `page` must be a reference into `pages`
      // and that vector must not grow meanwhile.
      const std::size_t p = static_cast<std::size_t>(&page - pages.data());
      gathered[p][at] = sum / static_cast<float>(samples);
      if (first) page.open[at] = static_cast<float>(open) / static_cast<float>(samples);
      // Mostly back faces around: the texel lies inside other geometry.
      if (first && back * 2 > samples) page.open[at] = -1;
    });
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (std::size_t i = 0; i < gathered[p].size(); ++i) {
        // Must come before the direct light is added on the next line, or the final sum would
        // count direct light twice.
        if (bounce == std::max(settings.bounces, 1)) indirect[p][i] = gathered[p][i];
        gathered[p][i] += pages[p].direct[i];
      }
      previous[p] = Dilate(pages[p], gathered[p], kPadding);
    }
  }
  for (Page& page : pages)
    for (std::size_t i = 0; i < page.part.size(); ++i)
      if (page.part[i] >= 0 && page.open[i] < 0) page.part[i] = -1;  // filled from its neighbours below

  LightBakeFile out;
  out.hash = HashText(scene.hash);
  out.settings = settings.ToJson();
  long long texels = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    Page& page = pages[p];
    std::vector<Vec3> light(page.part.size(), Vec3(0));
    for (std::size_t i = 0; i < light.size(); ++i)
      if (page.part[i] >= 0) {
        light[i] = scene.ambient * page.open[i] + page.direct[i] + indirect[p][i];
        ++texels;
      }
    // One round more than the padding, since texels just marked as inside geometry need filling
    // too. Any farther than two texels from a lit one stay black.
    page.light = Dilate(page, std::move(light), kPadding + 1);
    Image image(page.side, page.side);
    for (int y = 0; y < page.side; ++y)
      for (int x = 0; x < page.side; ++x) EncodeRgbm(page.light[page.Index(x, y)], image.At(x, y));
    out.pages.push_back(std::move(image));
  }

  const auto charted = scene.Charted();
  for (const StaticModel* model : charted) {
    // Pointer arithmetic gives the model's index, which relies on Charted() returning pointers
    // into scene.models.
    const auto m = static_cast<std::size_t>(model - scene.models.data());
    LightBakeFile::ModelEntry entry;
    entry.key = model->key;
    for (int c : geometry.modelCharts[m]) {
      if (c < 0) {
        // A dropped chart still takes its place, so that the entries stay lined up with the
        // model's chart numbers.
        entry.charts.push_back(Vec4(0));
        continue;
      }
      const BakeChart& chart = geometry.charts[static_cast<std::size_t>(c)];
      const auto side = static_cast<float>(sides[static_cast<std::size_t>(chart.page)]);
      // Set again by each chart, which relies on all of a model's charts sharing one page.
      entry.page = chart.page;
      // Corner and size as fractions of the page: on a side of 64, corner (1, 1) and size (16, 8)
      // become (0.0156, 0.0156, 0.25, 0.125).
      entry.charts.push_back(Vec4(Vec2(chart.corner) / side, Vec2(chart.size) / side));
    }
    out.models.push_back(std::move(entry));
  }
  for (const Light* light : scene.lights) out.lights.push_back({light->object().Path(), light->intensity});

  // Probes over the static geometry's box.
  Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const BakePart& part : geometry.parts)
    for (const Vec3& p : part.positions) low = glm::min(low, p), high = glm::max(high, p);
  LightProbeGrid& grid = out.probes;
  grid.spacing = std::max(settings.probeSpacing, 0.05f);
  // With no vertices the box is still inside out; it shrinks to the origin and the grid to a
  // single probe.
  if (low.x > high.x) low = high = Vec3(0);
  grid.origin = low;
  // A probe at both ends of each whole step: 10 m at a spacing of 1.5 gives floor(6.67) + 1 = 7
  // probes, the last at 9 m. Each axis is held to between 1 and 256.
  grid.counts = glm::clamp(glm::ivec3(glm::floor((high - low) / grid.spacing)) + 1, glm::ivec3(1), glm::ivec3(256));
  grid.probes.assign(static_cast<std::size_t>(grid.counts.x) * grid.counts.y * grid.counts.z, {});
  const int probeSamples = std::max(settings.probeSamples, 1);
  // Unlike the light used for the bounces, this is the finished sum with the ambient light in it.
  std::vector<std::vector<Vec3>> finals;
  for (const Page& page : pages) finals.push_back(page.light);
  std::vector<long long> probeRays(grid.probes.size(), 0);
  ParallelFor(static_cast<int>(grid.probes.size()), settings.threads, [&](int index) {
    // Probes are stored with x running fastest, then y, then z. With counts (7, 3, 5), index 30 is
    // probe (2, 1, 1), as 2 + 1 * 7 + 1 * 21 = 30.
    const glm::ivec3 at{index % grid.counts.x, (index / grid.counts.x) % grid.counts.y,
                        index / (grid.counts.x * grid.counts.y)};
    const Vec3 p = grid.origin + Vec3(at) * grid.spacing;
    Random random(Seed(100, at.x, at.y, at.z));
    Vec3 sh[4] = {Vec3(0), Vec3(0), Vec3(0), Vec3(0)};  // L00, L1-1 (y), L10 (z), L11 (x)
    const auto add = [&](const Vec3& dir, const Vec3& radiance) {
      sh[0] += radiance * kSh0;
      sh[1] += radiance * (kSh1 * dir.y);
      sh[2] += radiance * (kSh1 * dir.z);
      sh[3] += radiance * (kSh1 * dir.x);
    };
    int back = 0;
    long long count = probeSamples;
    // Light from the surfaces round it (the ambient light where they are far or missing)...
    const float weight = 4 * kPi / static_cast<float>(probeSamples);
    for (int s = 0; s < probeSamples; ++s) {
      const Vec3 dir = SphereDirection(random);
      const Hit hit = rays.Intersect(p, dir, std::numeric_limits<float>::infinity());
      Vec3 radiance = hit.part < 0 || hit.t >= settings.occlusionDistance ? scene.ambient : Vec3(0);
      if (hit.part >= 0) {
        bool backFace = false;
        radiance += LightAt(geometry, pages, finals, hit, dir, backFace);
        back += backFace;
      }
      add(dir, radiance * weight);
    }
    // ... and from each lamp, as light from its one direction.
    for (const Lamp& lamp : lamps) {
      Vec3 l;
      // A probe has no surface to lift off, so the rays start at the point itself.
      const Vec3 arriving = Arriving(lamp, p, p, rays, settings.shadowSamples, random, l, count);
      // The pi cancels the division by pi folded into the probe's factors below, putting lamps on
      // the same scale as in the texels.
      add(l, arriving * kPi);
    }
    probeRays[static_cast<std::size_t>(index)] = count;
    // Convolved with the cosine (bands 0 and 1: pi and 2 pi / 3) and divided by pi, as the lit
    // program sums its lights.
    LightProbe& probe = grid.probes[static_cast<std::size_t>(index)];
    // The light for a unit normal n is constant + slope * n. Radiance 1 from all round gives 4 pi
    // * kSh0 * kSh0 = 1 here and no slope; a lamp of strength 1 gives 0.25 here and 0.5 along its
    // direction, so 0.75 for a surface facing it.
    probe.constant = sh[0] * kSh0;
    const float band1 = 2.0f / 3.0f * kSh1;
    // The columns are put in x, y, z order, while `sh` holds y, z, x after its first entry.
    probe.slope = glm::mat3(sh[3] * band1, sh[1] * band1, sh[2] * band1);
    // Invalid once more than a quarter of the rays meet back faces, a sign that the probe sits
    // inside geometry: with 256 samples, 64 still pass.
    probe.valid = back * 4 <= probeSamples;
  });
  for (long long n : probeRays) rayCount += n;
  if (figures) {
    figures->pages = static_cast<int>(pages.size());
    figures->texels = texels;
    figures->probes = static_cast<int>(grid.probes.size());
    figures->rays = rayCount;
  }
  return out;
}

}  // namespace gloam::bake
