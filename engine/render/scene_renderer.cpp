/*
 * Renders one frame in a forward pass. Draw first flattens the world into two lists, the visible
 * items and the nearest lights, and the steps after that work from those. The light counts, fog
 * and post flags choose the lit program, and the light arrays fill its uniforms. Shadow maps come
 * first because the lit pass samples them. The GL state set along the way (culling, winding, depth
 * mask, blending, active texture unit) carries over from one step to the next, so the order of the
 * steps matters.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effects.h"
#include "engine/render/render_system.h"
#include "engine/render/shader_sources.h"

namespace gloam {

namespace {

// The engine's world is left-handed with Z forward; OpenGL's eye space looks down -Z. Mirroring Z
// after the view transform is the whole conversion (it also flips the winding of every triangle).
const Mat4 kToGlEye = glm::scale(Mat4(1), Vec3{1, 1, -1});

// Uses position and rotation only, so the scale of a camera or light object does not distort its
// view. For an object at the origin without rotation, the point (0, 0, 5) ahead of it becomes (0,
// 0, -5), which OpenGL sees as in front.
Mat4 View(const Transform& t) {
  return kToGlEye *
         glm::inverse(glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

struct SceneRenderer::Item {
  const GlMesh* mesh;
  Mat4 model;
  Vec4 color;
  Vec3 emission;
  GLuint texture;  // 0 for none
  Vec2 tiling;
  bool castShadows;
  bool mirrored;  // a negative scale turns the triangles' winding around
  float distance;
};

// The lights of a frame in the order the lit program's arrays take them (see LitVariant).
struct SceneRenderer::FrameLights {
  // The four vectors from positions to cones run in parallel, one entry per light, whatever its
  // kind.
  LitVariant counts;
  std::vector<Vec4> positions;  // xyz; w = 1 / range squared
  std::vector<Vec4> directions;
  std::vector<Vec3> colors;
  std::vector<Vec2> cones;
  std::vector<Mat4> shadowMatrices;  // one per shadowed spot

  // The lights nearest the camera, at most the shader's count; the first few shadowing spots
  // among them get a shadow map each.
  FrameLights(World& world, const Vec3& eye) {
    std::vector<std::pair<float, Light*>> nearest;
    for (SceneObject* object : world.AllObjects())
      for (Light* light : object->GetComponents<Light>())
        if (light->IsShining() && light->intensity > 0)
          nearest.push_back({glm::length(light->transform().Position() - eye), light});
    // Directional lights are ranked by their object's distance too, so they compete for the same
    // places. Lights at equal distance keep the order they were collected in.
    std::stable_sort(nearest.begin(), nearest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (nearest.size() > shaders::kMaxLights) nearest.resize(shaders::kMaxLights);

    // The walk goes near to far, so the nearest soft spots get the maps; once those are used up,
    // further ones join the plain spots and shine without shadows.
    std::vector<const Light*> shadowed, spots, points, directionals;
    for (const auto& [distance, light] : nearest) {
      if (light->type == LightType::Directional)
        directionals.push_back(light);
      else if (light->type == LightType::Point)
        points.push_back(light);
      else if (light->shadows == ShadowMode::Soft && shadowed.size() < shaders::kMaxShadowMaps)
        shadowed.push_back(light);
      else
        spots.push_back(light);
    }
    counts.shadowedSpots = static_cast<int>(shadowed.size());
    counts.spots = static_cast<int>(spots.size());
    counts.points = static_cast<int>(points.size());
    counts.directionals = static_cast<int>(directionals.size());
    // This order must match the index ranges in the shader: with counts 1, 2, 1, 1, index 0 is the
    // shadowed spot, 1 and 2 the spots, 3 the point and 4 the directional light. With the shadowed
    // ones first, light i also owns shadow matrix i and map layer i.
    for (const auto* group : {&shadowed, &spots, &points, &directionals})
      for (const Light* light : *group) Add(*light, group == &shadowed);
  }

  void Add(const Light& light, bool shadowed) {
    const Transform& t = light.transform();
    const float halfAngle = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f);
    const float range = std::max(light.range, 1e-3f);
    // With range 10, w is 0.01; at distance 5 the shader gets r2 = 0.25, a window of 0.75 and a
    // falloff of 0.5625 / 7.25, about 0.078. At the full range it reaches zero.
    positions.push_back(Vec4{t.Position(), 1 / (range * range)});
    directions.push_back(Vec4{t.Forward(), 0});
    colors.push_back(ToVec3(light.color) * light.intensity);
    // The cone fades over its outer fifth.
    cones.push_back(Vec2{std::cos(halfAngle), std::cos(halfAngle * 0.8f)});
    // The near plane grows with the range to save depth precision: range 20 gives 0.1 to 20. The
    // clamp on the angle above keeps the field of view below 180 degrees, where the projection
    // breaks down.
    if (shadowed)
      shadowMatrices.push_back(glm::perspective(halfAngle * 2, 1.0f,
                                                std::max(0.05f, range * 0.005f),
                                                std::max(range, 0.1f)) *
                               View(t));
  }
};

SceneRenderer::SceneRenderer()
    : depth_({{GL_VERTEX_SHADER, shaders::kDepthVertex},
              {GL_FRAGMENT_SHADER, shaders::kDepthFragment}},
             "shadow depth") {
  // The enum value is the index into meshes_, which has six slots, so a new shape needs a name in
  // EnumNames and a larger array.
  for (const auto& [shape, name] : EnumNames<PrimitiveMesh>::values)
    meshes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(BuildPrimitive(shape));
  glGenFramebuffers(1, &shadowFbo_);
}

SceneRenderer::~SceneRenderer() {
  if (!GlDevice::Current()) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowArray_);
}

// Runs only in frames with a shadowed spot. shadowSize_ starts at 0, so the first positive size
// builds the array, and a later change of size replaces it.
void SceneRenderer::EnsureShadowMaps(int size) {
  if (size == shadowSize_) return;
  if (shadowArray_) glDeleteTextures(1, &shadowArray_);
  shadowSize_ = size;
  glGenTextures(1, &shadowArray_);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowArray_);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, shaders::kMaxShadowMaps, 0,
               GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float lit[4] = {1, 1, 1, 1};  // beyond the map's edge nothing is in shadow
  glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, lit);
  // Makes a lookup return the result of the depth comparison, as the shader's sampler2DArrayShadow
  // requires; with linear filtering that result is blended over neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void SceneRenderer::DrawShadowMap(const std::vector<Item>& items, const Mat4& viewProjection,
                                  int layer, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowArray_, 0, layer);
  // The framebuffer has no colour attachment, and a draw buffer naming one would leave it
  // incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  depth_.Use();
  depth_.Set("uViewProjection", viewProjection);
  for (const Item& item : items) {
    // Casters are drawn again for each map: 100 casters and two maps add 200 draw calls.
    if (!item.castShadows) continue;
    depth_.Set("uModel", item.model);
    item.mesh->Draw();
    ++stats.drawCalls;
    stats.triangles += item.mesh->Triangles();
  }
  ++stats.shadowMaps;
}

std::vector<SceneRenderer::Item> SceneRenderer::CollectItems(World& world, const Vec3& eye) {
  std::vector<Item> items;
  for (SceneObject* object : world.AllObjects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (MeshRenderer* r : object->GetComponents<MeshRenderer>()) {
      if (!r->Enabled()) continue;
      const Mat4 model = object->transform().LocalToWorld();
      const GLuint texture =
          r->texture.name.empty() ? 0 : textures_.Get(r->texture.name, world.log());
      // The determinant is negative for an odd number of mirrored axes: scale (-1, 1, 1) turns the
      // winding around, while (-1, -1, 1) is only a rotation. The distance is measured to the
      // object's origin, not to its surface.
      items.push_back({meshes_[static_cast<std::size_t>(r->mesh)].get(), model, ToVec4(r->color),
                       ToVec3(r->emission), texture, r->tiling, r->castShadows,
                       glm::determinant(glm::mat3(model)) < 0, glm::length(Vec3(model[3]) - eye)});
    }
  }
  return items;
}

void SceneRenderer::Draw(World& world, const Camera& camera, const RenderSettings& settings,
                         const PostProcessLayer* post, GLuint framebuffer, int width, int height,
                         int shadowMapSize, RenderStats& stats) {
  const Vec3 eye = camera.transform().Position();
  std::vector<Item> items = CollectItems(world, eye);
  const FrameLights lights(world, eye);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so writing must be on before the clears below.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Shadow maps are drawn without culling, so the one-sided plane and quad cast shadows from both
  // sides and mirrored items need no special case.
  glDisable(GL_CULL_FACE);
  if (!lights.shadowMatrices.empty()) {
    EnsureShadowMaps(shadowMapSize);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, so that surfaces do not shadow themselves; it
    // is switched off again before the scene is drawn.
    glPolygonOffset(2.0f, 4.0f);
    for (std::size_t i = 0; i < lights.shadowMatrices.size(); ++i)
      DrawShadowMap(items, lights.shadowMatrices[i], static_cast<int>(i), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  const Color& bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Unit 1 holds the shadow maps for the whole frame. Unit 0 is made active again because draw
  // binds item textures to whichever unit is active.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowArray_);
  glActiveTexture(GL_TEXTURE0);

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip) *
      View(camera.transform());
  const std::uint64_t frame = world.time().frameCount;
  LitVariant variant = lights.counts;
  variant.fog = settings.fog.enabled;
  variant.post = post != nullptr;

  // A frame uses a textured and an untextured program; each gets the frame's values once.
  std::vector<const GlProgram*> prepared;
  const GlProgram* current = nullptr;
  // A repeat of the current program returns at once, one prepared earlier in the frame is only
  // bound again, and a new one is bound and filled. Binding comes first because the glUniform
  // calls write to the program in use.
  auto use = [&](bool textured) -> GlProgram& {
    variant.textured = textured;
    GlProgram& program = lit_.Get(variant);
    if (&program == current) return program;
    current = &program;
    program.Use();
    if (std::find(prepared.begin(), prepared.end(), &program) != prepared.end()) return program;
    prepared.push_back(&program);
    program.Set("uViewProjection", viewProjection);
    program.Set("uCameraPosition", eye);
    program.Set("uAmbient", ToVec3(settings.ambient));
    program.Set("uFogColor", ToVec3(settings.fog.color));
    program.Set("uFog", Vec2{settings.fog.start, settings.fog.end});
    program.Set("uTexture", 0);
    program.Set("uShadowMaps", 1);
    program.Set("uShadowTexel", Vec2{1.0f / static_cast<float>(std::max(shadowSize_, 1))});
    // Skipped without lights, since element 0 of an empty vector does not exist.
    if (const auto n = static_cast<GLsizei>(lights.positions.size())) {
      glUniform4fv(program.Location("uLightPosition"), n, glm::value_ptr(lights.positions[0]));
      glUniform4fv(program.Location("uLightDirection"), n, glm::value_ptr(lights.directions[0]));
      glUniform3fv(program.Location("uLightColor"), n, glm::value_ptr(lights.colors[0]));
      glUniform2fv(program.Location("uLightCone"), n, glm::value_ptr(lights.cones[0]));
    }
    if (const auto n = static_cast<GLsizei>(lights.shadowMatrices.size()))
      glUniformMatrix4fv(program.Location("uShadowMatrix"), n, GL_FALSE,
                         glm::value_ptr(lights.shadowMatrices[0]));
    if (post) SetPostEffects(program, *post, width, height, frame);
    return program;
  };

  auto draw = [&](const Item& item) {
    GlProgram& program = use(item.texture != 0);
    // The Z mirror in View turns the meshes' outward triangles clockwise on screen; a mirrored
    // item flips them once more.
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    program.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular under uneven scale: scale (2, 1, 1) turns
    // the normal (1, 1, 0) into (0.5, 1, 0), and the shader normalises it.
    program.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
    program.Set("uColor", item.color);
    program.Set("uEmission", item.emission);
    program.Set("uTiling", item.tiling);
    if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
    item.mesh->Draw();
    ++stats.drawCalls;
    stats.triangles += item.mesh->Triangles();
  };
  std::vector<const Item*> opaque, translucent;
  // Only the item's colour decides; a texture with alpha below 1 on an item of alpha 1 is drawn as
  // opaque, without blending.
  for (const Item& item : items) (item.color.w < 1 ? translucent : opaque).push_back(&item);
  // Near to far, so that the depth test spares llvmpipe shading pixels that end up hidden.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Item* a, const Item* b) { return a->distance < b->distance; });
  for (const Item* item : opaque) draw(*item);
  glFrontFace(GL_CCW);

  // The clear colour has not been through the post effects, so the background is drawn with them
  // here, before the translucent items that blend over it.
  if (post) {
    background_.Draw(bg, *post, width, height, frame);
    ++stats.drawCalls;
    // The background pass uses a program of its own, so the next use() has to bind again.
    current = nullptr;
  }

  if (!translucent.empty()) {
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent items are still hidden by opaque ones but do not write depth, so they cannot
    // hide each other and blend in sorted order.
    glDepthMask(GL_FALSE);
    for (const Item* item : translucent) draw(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace gloam
