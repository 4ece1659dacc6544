#pragma once
// The renderer as a part of the frame: in the render step it draws the active scene from the
// main camera (Models lit by Lights, with shadows, ambient light and fog), runs the main
// camera's PostProcessLayer, and draws the overlay the user interface submitted for this frame
// on top. Without a graphics context (the usual headless run, most tests) it draws nothing and
// costs nothing.
//
// Whoever owns a context (the window, an OffscreenContext) calls StartDrawing once it is current
// and StopDrawing before it goes.

#include "engine/core.h"
#include "engine/render/baked_light.h"
#include "engine/render/debug_lines.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"
#include "engine/render/render_scale.h"
#include "engine/render/render_settings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace gloam {

class Camera;
class Light;
class Model;
class Renderer;

struct RenderStats {
  int drawCalls = 0;
  std::size_t triangles = 0;
  int shadowMaps = 0;
};

class RenderSystem : public System {
 public:
  // Window: the context's default framebuffer, World::screen() in size (the window keeps it at
  // the drawable size). Offscreen: a framebuffer object of the screen size, kept for read-back.
  enum class Output { Window, Offscreen };

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Builds the GL resources; throws std::runtime_error when the context cannot run them.
  void StartDrawing(Output output);
  void StopDrawing();
  bool Drawing() const { return renderer_ != nullptr; }
  // On demand: frames draw nothing, and ReadFrame draws the current state first. Headless runs
  // use it so that only the pictures asked for cost drawing time.
  void SetDrawOnDemand(bool onDemand) { drawOnDemand_ = onDemand; }

  // The overlay to draw over this frame (the last one submitted before the render step wins);
  // a frame without one shows none.
  void SubmitOverlay(Overlay overlay);
  // World-space lines to draw over this frame's scene, by the same rule as the overlay.
  void SubmitDebugLines(DebugLines lines);

  // Cameras, Models and Lights join when they are created; removed ones drop out by
  // themselves. The drawing walks these lists rather than every object of the scene.
  void AddCamera(Camera& camera);
  void AddRenderer(Model& renderer);
  void AddLight(Light& light);
  // The live ones, in creation order.
  const std::vector<Ref<Model>>& Renderers();
  const std::vector<Ref<Light>>& Lights();
  // The first live camera marked main, in the scene's tree order.
  Camera* Viewer();

  // The baked light of the active scene (see baked_light.h), or null when it has none loaded;
  // a scene load drops it. Static Models with a LightmapPlacement then draw from its pages,
  // the others from its probes, and baked Lights shine per pixel only above their baked intensity.
  void SetBakedLight(std::shared_ptr<const BakedLight> baked) { baked_ = std::move(baked); }
  const std::shared_ptr<const BakedLight>& Baked() const { return baked_; }

  RenderSettings& Settings() { return settings_; }
  // Settings that the scene being loaded asks for; they take effect once it has loaded.
  void SetSceneSettings(const RenderSettings& settings) { sceneSettings_ = settings; }

  // The player's display brightness (see RenderSettings::brightness); 1 changes nothing.
  void SetBrightness(float brightness) { brightness_ = brightness; }
  float Brightness() const { return brightness_; }
  // See RenderSettings::drawPieces: more pieces shade fewer lights per pixel for more draws.
  void SetDrawPieces(int pieces) { drawPieces_ = std::max(pieces, 1); }
  // See RenderSettings::batching: off, each draw is a call of its own (the same picture). When
  // drawing on demand the next ReadFrame draws the picture anew.
  void SetBatching(bool batching) {
    batching_ = batching;
    drawnThisState_ = false;
  }

  // The share of the screen's width and height the scene is drawn at (the overlay always takes
  // the full size): 1, 0.75 or 0.5 (others are rounded to the nearest of them), or 0 for the
  // automatic scale, which follows the frame times the window loop reports (ObserveFrame).
  void SetRenderScale(float scale);
  // One windowed frame's work in seconds and its budget (0: the display paces the loop).
  void ObserveFrame(double workSeconds, double budgetSeconds);
  // The scale the next frame is drawn at.
  float RenderScale() const { return automaticScale_ ? governor_.Scale() : fixedScale_; }

  // Size of the square depth map of each shadowing spot light (at most four have one).
  void SetShadowMapSize(int pixels) { shadowMapSize_ = pixels; }
  int ShadowMapSize() const { return shadowMapSize_; }

  // The picture of the last frame (drawn now when drawing on demand, and always with a window,
  // whose presented back buffer holds nothing defined); nullopt when not drawing.
  std::optional<Image> ReadFrame();
  const RenderStats& LastFrameStats() const { return stats_; }

  void Step(FramePhase phase) override;
  void OnSceneLoaded() override;

 private:
  void Draw();

  std::unique_ptr<Renderer> renderer_;
  Output output_ = Output::Offscreen;
  bool drawOnDemand_ = false;
  bool drawnThisState_ = false;  // on demand: the last frame's picture is already drawn
  Overlay overlay_;
  std::uint64_t overlayFrame_ = ~std::uint64_t{0};  // the frame it was submitted in
  DebugLines lines_;
  std::uint64_t linesFrame_ = ~std::uint64_t{0};
  RenderSettings settings_;
  std::optional<RenderSettings> sceneSettings_;
  int shadowMapSize_ = 1024;
  float brightness_ = 1;
  bool automaticScale_ = false;
  float fixedScale_ = 1;
  RenderScaleGovernor governor_;
  int drawPieces_ = RenderSettings{}.drawPieces;
  bool batching_ = RenderSettings{}.batching;
  RenderStats stats_;
  std::shared_ptr<const BakedLight> baked_;
  std::vector<Ref<Camera>> cameras_;  // in creation order
  std::vector<Ref<Model>> renderers_;
  std::vector<Ref<Light>> lights_;
};

}  // namespace gloam
