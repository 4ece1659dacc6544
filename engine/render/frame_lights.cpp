/*
 * Gathers the frame's visible lights once, then answers for each bounding box which of them
 * matter. The constructor culls lights against the view and hands shadow layers to the nearest
 * soft-shadowed spots; For picks the lights that reach a box, and Without thins such a set. Sets
 * hold indices into lights_, so its order must stay fixed once the constructor is done.
 */
#include "engine/render/frame_lights.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/render/gl_view.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/render/shader_sources.h"

namespace gloam {

namespace {

// The program's order: shadowed spots, other spots and points, directionals.
int Kind(const FrameLight& l) {
  if (l.directional) return 2;
  return l.shadowLayer >= 0 ? 0 : 1;
}

// Orders the set's lights for the program and counts them.
void Count(LightSet& set, const std::vector<FrameLight>& all) {
  // Stability keeps lights of one kind in index order, so the same lights always give the same
  // list and sets can be compared by it.
  std::stable_sort(set.lights.begin(), set.lights.end(),
                   [&](int a, int b) { return Kind(all[a]) < Kind(all[b]); });
  set.shadowedSpots = set.spots = set.directionals = 0;
  for (int i : set.lights) {
    const int kind = Kind(all[i]);
    ++(kind == 0 ? set.shadowedSpots : kind == 1 ? set.spots : set.directionals);
  }
}

}  // namespace

FrameLights::FrameLights(World& world, const Mat4& viewProjection, const Vec3& eye, int width,
                         int height) {
  const Frustum view(viewProjection);
  std::vector<std::pair<float, int>> shadowing;
  const bool baked = world.Get<RenderSystem>().Baked() != nullptr;
  for (const Ref<Light>& ref : world.Get<RenderSystem>().Lights()) {
    const Light* light = ref.get();
    // A baked light's own intensity is in the lightmaps and probes; what it flares above that
    // is drawn here.
    const float intensity = baked && light->baked ? light->intensity - light->bakedIntensity : light->intensity;
    // This also skips a baked light that is no brighter than when it was baked: 2 - 2 leaves 0 to
    // draw.
    if (!light->IsShining() || intensity <= 1e-4f) continue;
    const Transform& t = light->transform();
    // The cone angle is the full angle in degrees, so 60 gives a half angle of 30. The clamp keeps
    // the half angle below 90, where the tangent in the shadow projection would blow up.
    const float halfAngle = glm::radians(std::clamp(light->coneAngle, 1.0f, 179.0f) * 0.5f);
    // The floor keeps 1 / range squared finite for a range of zero.
    const float range = std::max(light->range, 1e-3f);
    FrameLight l;
    l.position = Vec4{t.Position(), 1 / (range * range)};
    l.direction = Vec4{t.Forward(), 0};
    l.color = Vec3{light->color.r, light->color.g, light->color.b} * intensity;
    // The cone fades over its outer fifth; a point light's takes in every direction.
    l.cone = light->type == LightType::Point ? Vec2{-2, -1.5f}
                                             : Vec2{std::cos(halfAngle), std::cos(halfAngle * 0.8f)};
    l.reach = {t.Position(), t.Forward(), range, halfAngle, light->type == LightType::Spot};
    l.directional = light->type == LightType::Directional;
    if (l.directional) {
      // A directional light has no hull to cull or project, so it covers the whole target and its
      // box stays unset.
      l.rect = {0, 0, width, height};
    } else {
      const auto hull = l.reach.Hull();
      l.box = Bounds::Of({hull.begin(), hull.end()});
      if (!view.Intersects(l.box)) continue;  // lights nothing seen
      l.rect = ProjectedRect(hull, viewProjection, width, height);
      if (l.rect.Empty()) continue;
    }
    if (l.reach.spot && light->shadows == ShadowMode::Soft) {
      // The near plane is 0.5% of the range but at least 0.05, so a range of 20 gives 0.1. The far
      // plane's floor of 0.1 keeps it beyond the near one for tiny ranges.
      l.shadowMatrix = glm::perspective(halfAngle * 2, 1.0f, std::max(0.05f, range * 0.005f),
                                        std::max(range, 0.1f)) *
                       GlView(t);
      // The size before push_back is the index this light is about to get, so this must come
      // first.
      shadowing.push_back({glm::length(t.Position() - eye), static_cast<int>(lights_.size())});
    }
    lights_.push_back(l);
  }
  std::stable_sort(shadowing.begin(), shadowing.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, index] : shadowing) {
    // Spots past the limit keep layer -1, and Kind then counts them among the unshadowed.
    if (shadowed_.size() == shaders::kMaxShadowMaps) break;
    lights_[index].shadowLayer = static_cast<int>(shadowed_.size());
    shadowed_.push_back(index);
  }
}

LightSet FrameLights::For(const Bounds& box, const Vec3& eye, float fogEnd) const {
  LightSet set;
  if (fogEnd > 0) {
    // An eye inside the box is its own nearest point, at distance 0, so fog never empties that
    // box's set.
    const Vec3 nearest = glm::clamp(eye, box.min, box.max);
    if (glm::length(nearest - eye) >= fogEnd) return set;  // only fog colour shows
  }
  std::vector<std::pair<float, int>> reaching;
  const Vec3 centre = box.Centre();
  for (int i = 0; i < static_cast<int>(lights_.size()); ++i) {
    const FrameLight& l = lights_[i];
    if (l.directional || l.reach.Touches(box))
      reaching.push_back({l.directional ? 0.0f : glm::length(l.reach.position - centre), i});
  }
  // Over the limit, the nearest lights win, and directionals count as distance 0 so they go in
  // first. The second sort restores index order, which Count relies on for comparable lists.
  if (reaching.size() > shaders::kMaxLights) {
    std::stable_sort(reaching.begin(), reaching.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    reaching.resize(shaders::kMaxLights);
    std::sort(reaching.begin(), reaching.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  }
  for (const auto& [distance, index] : reaching) set.lights.push_back(index);
  Count(set, lights_);
  return set;
}

// Bit i stands for position i in the list, not for a light's index: dropping 0b101 from {4, 7, 9}
// leaves {7}. The indices must refer to `all`, and the counts are made afresh from it.
LightSet FrameLights::Without(const LightSet& set, std::uint32_t dropped, const std::vector<FrameLight>& all) {
  if (!dropped) return set;
  LightSet out;
  for (std::size_t i = 0; i < set.lights.size(); ++i)
    if (!(dropped & (1u << i))) out.lights.push_back(set.lights[i]);
  Count(out, all);
  return out;
}

}  // namespace gloam
