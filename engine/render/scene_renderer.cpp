#include "engine/render/scene_renderer.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace gloam {

namespace {

// The engine's world is left-handed with Z forward; OpenGL's eye space looks down -Z. Mirroring Z
// after the view transform is the whole conversion (it also flips the winding of every triangle).
const Mat4 kToGlEye = glm::scale(Mat4(1), Vec3{1, 1, -1});

Mat4 View(const Transform& t) {
  return kToGlEye * glm::inverse(glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation()));
}

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

struct SceneRenderer::Item {
  const GlMesh* mesh;
  Mat4 model;
  Vec4 color;
  Vec3 emission;
  GLuint texture;
  Vec2 tiling;
  bool castShadows;
  bool mirrored;  // a negative scale turns the triangles' winding around
  float distance;
};

struct SceneRenderer::LightSlot {
  Vec4 position;
  Vec4 direction;
  Vec4 color;
  Vec2 cone;
};

SceneRenderer::SceneRenderer()
    : lit_({{GL_VERTEX_SHADER, shaders::kLitVertex}, {GL_FRAGMENT_SHADER, shaders::kLitFragment}}, "lit"),
      depth_({{GL_VERTEX_SHADER, shaders::kDepthVertex}, {GL_FRAGMENT_SHADER, shaders::kDepthFragment}},
             "shadow depth") {
  for (const auto& [shape, name] : EnumNames<PrimitiveMesh>::values)
    meshes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(BuildPrimitive(shape));
  glGenFramebuffers(1, &shadowFbo_);
  // The lit shader samples the shadow array even when no light casts shadows, so it always exists.
  EnsureShadowMaps(1);
}

SceneRenderer::~SceneRenderer() {
  if (!GlDevice::Current()) return;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowArray_);
}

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
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void SceneRenderer::DrawShadowMap(const std::vector<Item>& items, const Mat4& viewProjection, int layer,
                                  RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowArray_, 0, layer);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  depth_.Use();
  depth_.Set("uViewProjection", viewProjection);
  for (const Item& item : items) {
    if (!item.castShadows) continue;
    depth_.Set("uModel", item.model);
    item.mesh->Draw();
    ++stats.drawCalls;
    stats.triangles += item.mesh->Triangles();
  }
  ++stats.shadowMaps;
}

void SceneRenderer::Draw(World& world, const Camera& camera, const RenderSettings& settings, GLuint framebuffer,
                         int width, int height, int shadowMapSize, RenderStats& stats) {
  const Vec3 eye = camera.transform().Position();
  std::vector<Item> items;
  for (SceneObject* object : world.AllObjects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (MeshRenderer* r : object->GetComponents<MeshRenderer>()) {
      if (!r->Enabled()) continue;
      const Mat4 model = object->transform().LocalToWorld();
      items.push_back({meshes_[static_cast<std::size_t>(r->mesh)].get(), model, ToVec4(r->color),
                       ToVec3(r->emission), textures_.Get(r->texture.name, world.log()), r->tiling,
                       r->castShadows, glm::determinant(glm::mat3(model)) < 0,
                       glm::length(Vec3(model[3]) - eye)});
    }
  }

  // The lights nearest the camera, at most the shader's count; the first few shadowing spots
  // among them get a shadow map each.
  std::vector<std::pair<float, Light*>> lights;
  for (SceneObject* object : world.AllObjects())
    for (Light* light : object->GetComponents<Light>())
      if (light->IsShining() && light->intensity > 0)
        lights.push_back({glm::length(light->transform().Position() - eye), light});
  std::stable_sort(lights.begin(), lights.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (lights.size() > shaders::kMaxLights) lights.resize(shaders::kMaxLights);

  std::vector<LightSlot> slots;
  std::vector<Mat4> shadowMatrices;
  for (const auto& [distance, light] : lights) {
    const Transform& t = light->transform();
    const float kind = light->type == LightType::Spot ? 0.0f : light->type == LightType::Point ? 1.0f : 2.0f;
    const float halfAngle = glm::radians(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f);
    float layer = -1;
    if (light->type == LightType::Spot && light->shadows == ShadowMode::Soft &&
        static_cast<int>(shadowMatrices.size()) < shaders::kMaxShadowMaps) {
      layer = static_cast<float>(shadowMatrices.size());
      const float range = std::max(light->range, 0.1f);
      shadowMatrices.push_back(glm::perspective(halfAngle * 2, 1.0f, std::max(0.05f, range * 0.005f), range) *
                               View(t));
    }
    const Vec3 c = ToVec3(light->color) * light->intensity;
    // The cone fades over its outer fifth.
    slots.push_back({Vec4{t.Position(), std::max(light->range, 1e-3f)}, Vec4{t.Forward(), kind}, Vec4{c, layer},
                     Vec2{std::cos(halfAngle), std::cos(halfAngle * 0.8f)}});
  }

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (!shadowMatrices.empty()) {
    EnsureShadowMaps(shadowMapSize);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (std::size_t i = 0; i < shadowMatrices.size(); ++i)
      DrawShadowMap(items, shadowMatrices[i], static_cast<int>(i), stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  const Color& bg = camera.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 projection = glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
  lit_.Use();
  lit_.Set("uViewProjection", projection * View(camera.transform()));
  lit_.Set("uCameraPosition", eye);
  lit_.Set("uAmbient", ToVec3(settings.ambient));
  lit_.Set("uFogColor", ToVec3(settings.fog.color));
  lit_.Set("uFog", Vec3{settings.fog.start, settings.fog.end, settings.fog.enabled ? 1.0f : 0.0f});
  lit_.Set("uLightCount", static_cast<int>(slots.size()));
  std::vector<Vec4> positions, directions, colors;
  std::vector<Vec2> cones;
  for (const LightSlot& s : slots) {
    positions.push_back(s.position);
    directions.push_back(s.direction);
    colors.push_back(s.color);
    cones.push_back(s.cone);
  }
  if (!slots.empty()) {
    const auto n = static_cast<GLsizei>(slots.size());
    glUniform4fv(lit_.Location("uLightPosition"), n, glm::value_ptr(positions[0]));
    glUniform4fv(lit_.Location("uLightDirection"), n, glm::value_ptr(directions[0]));
    glUniform4fv(lit_.Location("uLightColor"), n, glm::value_ptr(colors[0]));
    glUniform2fv(lit_.Location("uLightCone"), n, glm::value_ptr(cones[0]));
  }
  if (!shadowMatrices.empty())
    glUniformMatrix4fv(lit_.Location("uShadowMatrix"), static_cast<GLsizei>(shadowMatrices.size()), GL_FALSE,
                       glm::value_ptr(shadowMatrices[0]));
  lit_.Set("uShadowTexel", Vec2{1.0f / static_cast<float>(shadowSize_)});
  lit_.Set("uTexture", 0);
  lit_.Set("uShadowMaps", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowArray_);
  glActiveTexture(GL_TEXTURE0);

  auto draw = [&](const Item& item) {
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    lit_.Set("uModel", item.model);
    lit_.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
    lit_.Set("uColor", item.color);
    lit_.Set("uEmission", item.emission);
    lit_.Set("uTiling", item.tiling);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    item.mesh->Draw();
    ++stats.drawCalls;
    stats.triangles += item.mesh->Triangles();
  };
  std::vector<const Item*> translucent;
  for (const Item& item : items) {
    if (item.color.w < 1)
      translucent.push_back(&item);
    else
      draw(item);
  }
  if (!translucent.empty()) {
    std::stable_sort(translucent.begin(), translucent.end(),
                     [](const Item* a, const Item* b) { return a->distance > b->distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item* item : translucent) draw(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace gloam
