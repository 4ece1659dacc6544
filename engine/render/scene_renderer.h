#pragma once
// Draws the active scene from a camera into the bound framebuffer (module-internal): shadow maps
// for shadowing spot lights first, then opaque MeshRenderers, then translucent ones far to near.
// Point and directional lights light the scene but cast no shadows.

#include "engine/render/gl_objects.h"
#include "engine/render/gl_program.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture_cache.h"

#include <array>
#include <memory>

namespace gloam {

class Camera;
class World;
struct RenderStats;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into `framebuffer` (width x height), after clearing it to the camera's background.
  void Draw(World& world, const Camera& camera, const RenderSettings& settings, GLuint framebuffer,
            int width, int height, int shadowMapSize, RenderStats& stats);
  GLuint White() const { return textures_.White(); }

 private:
  struct Item;
  struct LightSlot;
  void EnsureShadowMaps(int size);
  void DrawShadowMap(const std::vector<Item>& items, const Mat4& viewProjection, int layer, RenderStats& stats);

  GlProgram lit_;
  GlProgram depth_;
  std::array<std::unique_ptr<GlMesh>, 6> meshes_;
  TextureCache textures_;
  GLuint shadowArray_ = 0, shadowFbo_ = 0;
  int shadowSize_ = 0;
};

}  // namespace gloam
