#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_view.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/post_effects.h"
#include "engine/render/render_system.h"
#include "engine/render/shader_sources.h"

namespace gloam {

namespace {

Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

// The light arrays of a program for one set of lights.
void UploadLights(GlProgram& program, const LightSet& set, const std::vector<FrameLight>& all) {
  const auto n = static_cast<GLsizei>(set.lights.size());
  if (n == 0) return;
  std::vector<Vec4> positions, directions;
  std::vector<Vec3> colors;
  std::vector<Vec2> cones;
  std::vector<Mat4> shadowMatrices;
  std::vector<float> shadowLayers;
  for (int i : set.lights) {
    const FrameLight& l = all[i];
    positions.push_back(l.position);
    directions.push_back(l.direction);
    colors.push_back(l.color);
    cones.push_back(l.cone);
    if (static_cast<int>(shadowLayers.size()) < set.shadowedSpots) {
      shadowMatrices.push_back(l.shadowMatrix);
      shadowLayers.push_back(static_cast<float>(l.shadowLayer));
    }
  }
  glUniform4fv(program.Location("uLightPosition"), n, glm::value_ptr(positions[0]));
  glUniform4fv(program.Location("uLightDirection"), n, glm::value_ptr(directions[0]));
  glUniform3fv(program.Location("uLightColor"), n, glm::value_ptr(colors[0]));
  glUniform2fv(program.Location("uLightCone"), n, glm::value_ptr(cones[0]));
  if (const auto shadowed = static_cast<GLsizei>(shadowLayers.size())) {
    glUniformMatrix4fv(program.Location("uShadowMatrix"), shadowed, GL_FALSE, glm::value_ptr(shadowMatrices[0]));
    glUniform1fv(program.Location("uShadowLayer"), shadowed, shadowLayers.data());
  }
}

}  // namespace

// A model file's material beyond the colour, emission and texture every draw has.
struct FileMaterial {
  GLuint normalMap = 0, emissionMap = 0;
  Vec3 uvSets{0};  // base, normal, emission: 0 or 1
  float normalScale = 1;
  Vec2 specular{2, 0};  // exponent, strength
  GLuint joints = 0;    // the joint texture of a skinned draw, else 0

  bool operator==(const FileMaterial&) const = default;
};

struct SceneRenderer::Item {
  const GlMesh* mesh;
  Mat4 model;
  Vec4 color;
  Vec3 emission;
  GLuint texture;  // white for none
  Vec2 tiling;
  bool castShadows;
  bool mirrored;  // a negative scale turns the triangles' winding around
  bool closed;    // a solid, not a plane or quad; false for two-sided materials too
  float distance;
  Bounds bounds;  // in the world
  ScreenRect rect;  // the pixels it may cover; empty when out of view
  LightSet lights;
  std::optional<FileMaterial> file;  // set for the meshes of model files
  // With a bake loaded: the lightmap page (-1 for none: lit by the probes) and its charts.
  int lightmapPage = -1;
  std::array<Vec4, 6> lightmapCharts{};
  bool faceCharts = false;  // a box: one chart a face

  bool Skinned() const { return file && file->joints; }
};

// Part of a draw: the pixels of `rect`, lit by `lights`.
struct SceneRenderer::Piece {
  ScreenRect rect;
  LightSet lights;
};

// One draw call: the mesh, material and state of `item`, placed `count` times from instance
// `first` (the items that joined it), over the pixels of `rect` lit by `lights`.
struct SceneRenderer::Run {
  const Item* item;
  ScreenRect rect;
  LightSet lights;
  bool joinable = true;  // a skinned mesh, or a piece of a split draw, is drawn on its own
  std::size_t first = 0, count = 0;
};

std::vector<SceneRenderer::Run> SceneRenderer::Gather(const std::vector<Run>& draws, bool join,
                                                      const JoinRule& joins,
                                                      std::vector<MeshInstance>& instances) {
  // Each draw joins the first run before it of the same mesh that it may join; the runs keep the
  // order of their first members, and their instances follow that of their members.
  std::vector<Run> runs;
  std::vector<std::vector<const Item*>> members;
  std::unordered_map<const GlMesh*, std::vector<std::size_t>> byMesh;
  for (const Run& draw : draws) {
    std::vector<std::size_t>& candidates = byMesh[draw.item->mesh];
    const auto found = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t r) {
      return join && draw.joinable && runs[r].joinable && joins(runs[r], draw);
    });
    if (found == candidates.end()) {
      candidates.push_back(runs.size());
      runs.push_back(draw);
      members.push_back({draw.item});
    } else {
      Run& run = runs[*found];
      run.rect = run.rect.Union(draw.rect);
      members[*found].push_back(draw.item);
    }
  }
  instances.clear();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    runs[r].first = instances.size();
    runs[r].count = members[r].size();
    for (const Item* item : members[r])
      instances.push_back({item->model, item->color, item->emission, item->tiling, item->lightmapCharts[0]});
  }
  return runs;
}

namespace {
std::vector<ShaderStage> DepthStages(bool skinned) {
  return {{GL_VERTEX_SHADER, std::string(shaders::kVersion) + "#define SKINNED " + (skinned ? "1" : "0") +
                                 "\n" + shaders::kInstance + shaders::kSkinning + shaders::kDepthVertex},
          {GL_FRAGMENT_SHADER, shaders::kDepthFragment}};
}
}  // namespace

SceneRenderer::SceneRenderer()
    : depth_(DepthStages(false), "shadow depth"), skinnedDepth_(DepthStages(true), "skinned shadow depth") {
  for (const auto& [shape, name] : EnumNames<PrimitiveMesh>::values) {
    const MeshData data = BuildPrimitive(shape);
    std::vector<Vec3> points;
    for (const MeshVertex& v : data.vertices) points.push_back(v.position);
    meshBounds_[static_cast<std::size_t>(shape)] = Bounds::Of(points);
    meshes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(data);
  }
  glGenFramebuffers(1, &shadowFbo_);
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
  // 16 bits: half the bytes to write and to filter of 24, and still finer than a texel's footprint
  // where the flashlight's light is strong enough to show a shadow.
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, size, size, shaders::kMaxShadowMaps, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamped to the edge rather than to a border, which costs llvmpipe a test per texel: the lit
  // shader itself takes what lies beyond the edge as lit.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

void SceneRenderer::DrawShadowMap(const std::vector<Item>& items, const Mat4& viewProjection,
                                  int layer, bool join, RenderStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowArray_, 0, layer);
  const GLenum none = GL_NONE;  // depth only (glDrawBuffers: OpenGL ES has no glDrawBuffer)
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  for (GlProgram* program : {&skinnedDepth_, &depth_}) {
    program->Use();
    program->Set("uViewProjection", viewProjection);
    program->Set("uJoints", 4);
  }
  const GlProgram* current = &depth_;
  // Near to far from the light, so that the depth test turns away what lies behind; the casters
  // of one mesh and facing are drawn in one call, at the place of the nearest.
  const Frustum seen(viewProjection);
  std::vector<std::pair<float, const Item*>> casters;
  for (const Item& item : items)
    if (item.castShadows && seen.Intersects(item.bounds))
      casters.push_back({(viewProjection * Vec4{item.bounds.Centre(), 1}).w, &item});
  std::stable_sort(casters.begin(), casters.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Run> draws;
  for (const auto& [distance, item] : casters)
    draws.push_back({item, {}, {}, !item->Skinned()});
  const auto sameFacing = [](const Run& run, const Run& next) {
    return run.item->closed == next.item->closed && run.item->mirrored == next.item->mirrored;
  };
  const std::vector<Run> runs = Gather(draws, join, sameFacing, instances_);
  instanceBuffer_.Upload(instances_);
  // A closed shape's nearest surface faces the light, so its back faces add nothing to the map
  // but their pixels; an open one (plane, quad) casts from both sides.
  for (const Run& run : runs) {
    const Item* item = run.item;
    if (item->closed) {
      glEnable(GL_CULL_FACE);
      glFrontFace(item->mirrored ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    GlProgram& program = item->Skinned() ? skinnedDepth_ : depth_;
    if (&program != current) program.Use();
    current = &program;
    if (item->Skinned()) {
      glActiveTexture(GL_TEXTURE4);
      glBindTexture(GL_TEXTURE_2D, item->file->joints);
      glActiveTexture(GL_TEXTURE0);
    }
    item->mesh->Draw(instanceBuffer_, run.first, run.count);
    ++stats.drawCalls;
    stats.triangles += item->mesh->Triangles() * run.count;
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  ++stats.shadowMaps;
}

void SceneRenderer::CollectFileItems(const Model& r, const Vec3& eye, std::vector<Item>& items) {
  const ModelFile& file = *r.file.file;
  const GpuModel& gpu = models_.Get(r.file.file);
  const auto& objects = r.NodeObjects();
  const auto image = [&](const ModelTextureRef& t, GLuint none) {
    return t.image >= 0 ? gpu.images[static_cast<std::size_t>(t.image)]->id() : none;
  };
  for (std::size_t n = 0; n < objects.size(); ++n) {
    const ModelNode& node = file.nodes[n];
    const SceneObject* object = objects[n].get();
    if (node.mesh < 0 || !object || !object->Live()) continue;
    const Mat4 world = object->transform().LocalToWorld();
    const ModelMesh& mesh = file.meshes[static_cast<std::size_t>(node.mesh)];
    Bounds bounds;
    GLuint joints = 0;
    if (node.skin >= 0) {
      // Culled by the boxes round each joint's vertices, carried where the joint is now.
      const ModelSkin& skin = file.skins[static_cast<std::size_t>(node.skin)];
      std::vector<Mat4> worlds;
      for (int j : skin.joints) {
        const SceneObject* joint = objects[static_cast<std::size_t>(j)].get();
        worlds.push_back(joint ? joint->transform().LocalToWorld() : world);
      }
      const std::vector<Mat4> matrices = JointMatrices(skin, worlds, world);
      const JointBox posed = PosedBox(gpu.jointBoxes.at({node.mesh, node.skin}), matrices, world);
      bounds = {posed.min, posed.max};
      joints = models_.Joints(matrices);
    }
    for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
      const ModelPrimitive& primitive = mesh.primitives[p];
      static const ModelMaterial kDefault;
      const ModelMaterial& m = primitive.material >= 0 ? file.materials[static_cast<std::size_t>(primitive.material)] : kDefault;
      FileMaterial material;
      material.normalMap = image(m.normalTexture, models_.FlatNormal());
      material.emissionMap = image(m.emissionTexture, White());
      material.uvSets = Vec3(m.baseColorTexture.uvSet, m.normalTexture.uvSet, m.emissionTexture.uvSet);
      material.normalScale = m.normalScale;
      // Smooth surfaces shine in a small bright spot, rough ones barely at all.
      material.specular = {2 + 126 * (1 - m.roughness) * (1 - m.roughness), 0.02f + 0.4f * (1 - m.roughness)};
      material.joints = primitive.skinned ? joints : 0;
      const Vec4 color = ToVec4(r.color) * m.baseColor;
      const GLuint texture = m.baseColorTexture.image >= 0 ? image(m.baseColorTexture, White())
                                                            : SurfaceTexture(r, r.world().log());
      const Bounds box = material.joints ? bounds : Bounds{primitive.min, primitive.max}.Transformed(world);
      items.push_back({gpu.meshes[static_cast<std::size_t>(node.mesh)][p].get(), world,
                       m.blend ? color : Vec4(Vec3(color), r.color.a), ToVec3(r.emission) + m.emission, texture,
                       r.tiling, r.castShadows, glm::determinant(glm::mat3(world)) < 0, !m.doubleSided,
                       glm::length(Vec3(world[3]) - eye), box, {}, {}, material, -1, {}, false});
      const Vec4 chart = n < r.lightmap.charts.size() ? r.lightmap.charts[n] : Vec4(0);
      if (r.lightmap.page >= 0 && !material.joints && chart.z > 0) {
        items.back().lightmapPage = r.lightmap.page;
        items.back().lightmapCharts[0] = chart;
      }
    }
  }
}

GLuint SceneRenderer::SurfaceTexture(const Model& model, Log& log) {
  const auto& picture = model.picture;
  if (picture && picture->width > 0 && picture->height > 0 &&
      picture->rgba.size() >= static_cast<std::size_t>(picture->width) * picture->height * 4)
    return pictures_.Get(picture);
  return textures_.Get(model.texture.name, log);
}

std::vector<SceneRenderer::Item> SceneRenderer::CollectItems(World& world, const Vec3& eye) {
  std::vector<Item> items;
  models_.BeginFrame();
  pictures_.DropUnowned();
  for (const Ref<Model>& ref : world.Get<RenderSystem>().Renderers()) {
    const Model* r = ref.get();
    if (!r->Live()) continue;
    if (r->file.file) {
      CollectFileItems(*r, eye, items);
      continue;
    }
    const Mat4 model = r->transform().LocalToWorld();
    const GLuint texture = SurfaceTexture(*r, world.log());
    const auto mesh = static_cast<std::size_t>(r->mesh);
    items.push_back({meshes_[mesh].get(), model, ToVec4(r->color), ToVec3(r->emission), texture,
                     r->tiling, r->castShadows, glm::determinant(glm::mat3(model)) < 0,
                     r->mesh != PrimitiveMesh::Plane && r->mesh != PrimitiveMesh::Quad,
                     glm::length(Vec3(model[3]) - eye), meshBounds_[mesh].Transformed(model), {}, {}, {}, -1, {}, false});
    const auto& charts = r->lightmap.charts;
    if (r->lightmap.page >= 0 && !charts.empty() && charts.size() <= 6) {
      Item& item = items.back();
      item.lightmapPage = r->lightmap.page;
      std::copy(charts.begin(), charts.end(), item.lightmapCharts.begin());
      item.faceCharts = charts.size() == 6;
    }
  }
  return items;
}

std::vector<SceneRenderer::Piece> SceneRenderer::Split(const Item& item, const FrameLights& lights,
                                                      const Mat4& viewProjection, int width, int height,
                                                      int maxPieces) {
  // A light can light the pixels of its own rectangle, and of those only where the item's box and
  // the box around its reach overlap: the tighter of the two for a large item or a wide light.
  const auto& all = lights.All();
  std::vector<ScreenRect> reach;
  for (int index : item.lights.lights) {
    const FrameLight& light = all[index];
    const Bounds overlap{glm::max(item.bounds.min, light.box.min), glm::min(item.bounds.max, light.box.max)};
    if (light.directional)
      reach.push_back(item.rect);
    else if (glm::any(glm::greaterThan(overlap.min, overlap.max)))
      reach.push_back({});
    else
      reach.push_back(ProjectedRect(overlap.Corners(), viewProjection, width, height).Intersection(light.rect));
  }
  std::vector<Piece> pieces;
  for (const RectPiece& piece : SplitByReach(item.rect, reach, static_cast<std::size_t>(maxPieces)))
    pieces.push_back({piece.rect, FrameLights::Without(item.lights, piece.unreached, all)});
  return pieces;
}

void SceneRenderer::Draw(World& world, const Camera& camera, const RenderSettings& settings,
                         const PostProcessLayer* post, GLuint framebuffer, int width, int height,
                         int shadowMapSize, RenderStats& stats) {
  const Vec3 eye = camera.transform().Position();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection =
      glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip) *
      GlView(camera.transform());
  std::vector<Item> items = CollectItems(world, eye);
  const FrameLights lights(world, viewProjection, eye, width, height);
  const std::shared_ptr<const BakedLight>& baked = world.Get<RenderSystem>().Baked();
  if (baked != lightmapsOf_) {
    lightmapsOf_ = baked;
    lightmaps_.clear();
    for (const Image& page : baked ? baked->pages : std::vector<Image>{}) {
      lightmaps_.push_back(std::make_unique<GlTexture>());
      lightmaps_.back()->Upload(page, false);
    }
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  if (!lights.Shadowed().empty()) {
    EnsureShadowMaps(shadowMapSize);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (std::size_t layer = 0; layer < lights.Shadowed().size(); ++layer)
      DrawShadowMap(items, lights.All()[lights.Shadowed()[layer]].shadowMatrix, static_cast<int>(layer),
                    settings.batching, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // The background takes the player's brightness as the lit colours do.
  Color bg = camera.backgroundColor;
  if (settings.brightness != 1)
    for (float* channel : {&bg.r, &bg.g, &bg.b})
      *channel = std::pow(std::max(*channel, 0.0f), 1 / std::max(settings.brightness, 0.01f));
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, shadowArray_);
  glActiveTexture(GL_TEXTURE0);

  const std::uint64_t frame = world.clock().frameCount;
  const float fogEnd = settings.fog.enabled ? std::max(settings.fog.end, 1e-3f) : 0.0f;
  LitVariant variant;
  variant.fog = settings.fog.enabled;
  variant.post = post != nullptr;
  variant.brightness = settings.brightness != 1;

  // Each program gets the frame's values once, and a draw's lights when they differ from the
  // last ones it was given.
  struct Prepared {
    const GlProgram* program;
    LightSet lights;
  };
  std::vector<Prepared> prepared;
  const GlProgram* current = nullptr;
  auto use = [&](const LightSet& set) -> GlProgram& {
    variant.shadowedSpots = set.shadowedSpots;
    variant.spots = set.spots;
    variant.directionals = set.directionals;
    GlProgram& program = lit_.Get(variant);
    if (&program != current) program.Use();
    current = &program;
    auto found = std::find_if(prepared.begin(), prepared.end(),
                              [&](const Prepared& p) { return p.program == &program; });
    if (found == prepared.end()) {
      program.Set("uViewProjection", viewProjection);
      program.Set("uCameraPosition", eye);
      program.Set("uFogColor", ToVec3(settings.fog.color));
      program.Set("uFog", Vec2{settings.fog.start, settings.fog.end});
      program.Set("uTexture", 0);
      program.Set("uShadowMaps", 1);
      if (variant.lightmap) program.Set("uLightmap", 5);
      if (variant.model) {
        program.Set("uNormalMap", 2);
        program.Set("uEmissionMap", 3);
        program.Set("uJoints", 4);
      }
      if (post) SetPostEffects(program, *post, width, height, frame);
      if (variant.brightness) program.Set("uDisplayGamma", 1 / std::max(settings.brightness, 0.01f));
      prepared.push_back({&program, {}});
      found = prepared.end() - 1;
    } else if (found->lights == set) {
      return program;
    }
    found->lights = set;
    UploadLights(program, set, lights.All());
    return program;
  };

  // Each run sets its item's state and draws its instances.
  auto draw = [&](const Run& run) {
    const Item& item = *run.item;
    glFrontFace(item.mirrored ? GL_CCW : GL_CW);
    variant.model = item.file.has_value();
    variant.skinned = item.Skinned();
    const auto page = static_cast<std::size_t>(item.lightmapPage);
    variant.lightmap = item.lightmapPage >= 0 && page < lightmaps_.size();
    LightProbe ambient;
    ambient.constant = ToVec3(settings.ambient);
    if (variant.lightmap) {
      glActiveTexture(GL_TEXTURE5);
      glBindTexture(GL_TEXTURE_2D, lightmaps_[page]->id());
      glActiveTexture(GL_TEXTURE0);
    } else if (baked) {
      ambient = baked->probes.Sample(item.bounds.Centre(), ambient.constant);
    }
    if (item.file) {
      if (!item.closed) glDisable(GL_CULL_FACE);  // a two-sided material
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, item.file->normalMap);
      glActiveTexture(GL_TEXTURE3);
      glBindTexture(GL_TEXTURE_2D, item.file->emissionMap);
      glActiveTexture(GL_TEXTURE4);
      glBindTexture(GL_TEXTURE_2D, item.file->joints);
      glActiveTexture(GL_TEXTURE0);
    }
    GlProgram& program = use(run.lights);
    if (item.file) {
      program.Set("uUvSets", item.file->uvSets);
      program.Set("uNormalScale", item.file->normalScale);
      program.Set("uSpecular", item.file->specular);
    }
    glScissor(run.rect.x0, run.rect.y0, run.rect.x1 - run.rect.x0, run.rect.y1 - run.rect.y0);
    if (variant.lightmap) {
      glUniform4fv(program.Location("uLightmapCharts"), 6, glm::value_ptr(item.lightmapCharts[0]));
      program.Set("uFaceCharts", item.faceCharts ? 1.0f : 0.0f);
    } else {
      program.Set("uAmbient", ambient.constant);
      glUniformMatrix3fv(program.Location("uAmbientSlope"), 1, GL_FALSE, glm::value_ptr(ambient.slope));
    }
    glBindTexture(GL_TEXTURE_2D, item.texture);
    item.mesh->Draw(instanceBuffer_, run.first, run.count);
    ++stats.drawCalls;
    stats.triangles += item.mesh->Triangles() * run.count;
    if (item.file && !item.closed) glEnable(GL_CULL_FACE);
  };
  // Draws that are not split into pieces join others of the same mesh, material and lights: one
  // call for all of them, at the place of the nearest, its scissor round them all (each
  // instance's pixels lie within its own rectangle, which the pieces of a split draw do not).
  // Their baked light must match too: the same lightmap page (a box's six charts the same), or
  // with a bake loaded, a draw lit by the probes (sampled at its own place) stays alone.
  const auto sameLook = [&](const Run& run, const Run& next) {
    const Item& a = *run.item;
    const Item& b = *next.item;
    return a.texture == b.texture && a.closed == b.closed && a.mirrored == b.mirrored &&
           a.file == b.file && run.lights == next.lights && a.lightmapPage == b.lightmapPage &&
           a.faceCharts == b.faceCharts && (!a.faceCharts || a.lightmapCharts == b.lightmapCharts) &&
           (a.lightmapPage >= 0 || !baked);
  };
  const auto drawsOf = [&](const std::vector<const Item*>& ordered) {
    std::vector<Run> draws;
    for (const Item* item : ordered) {
      const std::vector<Piece> split = Split(*item, lights, viewProjection, width, height, settings.drawPieces);
      const bool skinned = item->Skinned();
      for (const Piece& piece : split)
        draws.push_back({item, piece.rect, piece.lights, split.size() == 1 && !skinned});
    }
    return draws;
  };
  const Frustum view(viewProjection);
  std::vector<const Item*> opaque, translucent;
  for (Item& item : items) {
    if (!view.Intersects(item.bounds)) continue;
    item.rect = ProjectedRect(item.bounds.Corners(), viewProjection, width, height);
    if (item.rect.Empty()) continue;
    item.lights = lights.For(item.bounds, eye, fogEnd);
    (item.color.w < 1 ? translucent : opaque).push_back(&item);
  }
  // Near to far, so that the depth test spares llvmpipe shading pixels that end up hidden.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Item* a, const Item* b) { return a->distance < b->distance; });
  std::stable_sort(translucent.begin(), translucent.end(),
                   [](const Item* a, const Item* b) { return a->distance > b->distance; });
  // Translucent draws blend far to near one by one; their instances follow the opaque ones'.
  const std::vector<Run> opaqueRuns = Gather(drawsOf(opaque), settings.batching, sameLook, instances_);
  std::vector<MeshInstance> translucentInstances;
  std::vector<Run> translucentRuns = Gather(drawsOf(translucent), false, sameLook, translucentInstances);
  for (Run& run : translucentRuns) run.first += instances_.size();
  instances_.insert(instances_.end(), translucentInstances.begin(), translucentInstances.end());
  instanceBuffer_.Upload(instances_);
  glEnable(GL_SCISSOR_TEST);
  for (const Run& run : opaqueRuns) draw(run);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(GL_CCW);

  if (post) {
    background_.Draw(bg, *post, width, height, frame);
    ++stats.drawCalls;
    current = nullptr;
  }

  if (!translucentRuns.empty()) {
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    for (const Run& run : translucentRuns) draw(run);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace gloam
