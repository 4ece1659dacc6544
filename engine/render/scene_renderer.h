#pragma once
// Draws the active scene from a camera into the bound framebuffer (module-internal): shadow maps
// for shadowing spot lights first, then opaque Models near to far, the background, then
// translucent ones far to near. Point and directional lights light the scene but cast no shadows.
// With a PostProcessLayer its effects are applied as each pixel is drawn.
//
// llvmpipe shades every pixel on the CPU, so the work each pixel does is kept to what can show
// there: what lies outside the camera's (or a shadow map's) view is not drawn, each draw loops
// only over the lights that reach its box (see FrameLights), and a draw that a light reaches only
// in part is split with scissor rectangles into pieces, each of which leaves out the lights that
// reach none of its pixels (see SplitByReach).
//
// Every draw call is instanced: draws of one mesh with the same material and lights (and, for a
// shadow map, the same facing) are gathered into one call, unless RenderSettings::batching is off.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/background_pass.h"
#include "engine/render/baked_light.h"
#include "engine/render/frame_lights.h"
#include "engine/render/gl_objects.h"
#include "engine/render/gpu_models.h"
#include "engine/render/image_textures.h"
#include "engine/render/lit_programs.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_cache.h"
#include "engine/render/visibility.h"

namespace gloam {

class Camera;
class Log;
class Model;
class PostProcessLayer;
class World;
struct RenderStats;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws into `framebuffer` (width x height), after clearing it to the camera's background.
  // `post` may be null (the picture as rendered, clamped).
  void Draw(World& world, const Camera& camera, const RenderSettings& settings,
            const PostProcessLayer* post, GLuint framebuffer, int width, int height,
            int shadowMapSize, RenderStats& stats);
  GLuint White() const { return textures_.White(); }

 private:
  struct Item;
  struct Piece;
  struct Run;
  // Whether `next` may join `run` (they are known to share a mesh).
  using JoinRule = std::function<bool(const Run& run, const Run& next)>;
  // The draws in their order gathered into runs (each draw a run of its own unless `join`), and
  // the instances of the runs in `instances`.
  static std::vector<Run> Gather(const std::vector<Run>& draws, bool join, const JoinRule& joins,
                                 std::vector<MeshInstance>& instances);
  std::vector<Item> CollectItems(World& world, const Vec3& eye);
  void CollectFileItems(const Model& model, const Vec3& eye, std::vector<Item>& items);
  // The model's picture drawn at run time, else its named texture.
  GLuint SurfaceTexture(const Model& model, Log& log);
  void EnsureShadowMaps(int size);
  void DrawShadowMap(const std::vector<Item>& items, const Mat4& viewProjection, int layer,
                     bool join, RenderStats& stats);
  static std::vector<Piece> Split(const Item& item, const FrameLights& lights,
                                  const Mat4& viewProjection, int width, int height, int maxPieces);

  LitPrograms lit_;
  GlProgram depth_, skinnedDepth_;
  BackgroundPass background_;
  std::array<std::unique_ptr<GlMesh>, 6> meshes_;
  std::array<Bounds, 6> meshBounds_;
  TextureCache textures_;
  ImageTextures pictures_{true};
  GpuModels models_;
  std::shared_ptr<const BakedLight> lightmapsOf_;  // the bake whose pages lightmaps_ hold
  std::vector<std::unique_ptr<GlTexture>> lightmaps_;
  std::vector<MeshInstance> instances_;  // the pass's, kept to spare the allocations
  GlInstanceBuffer instanceBuffer_;
  GLuint shadowArray_ = 0, shadowFbo_ = 0;
  int shadowSize_ = 0;
};

}  // namespace gloam
