/*
 * Holds what a frame needs (object lists, settings, submitted overlay and lines, baked light) and
 * passes it to a Renderer that exists only between StartDrawing and StopDrawing. The render step
 * either draws at once or, on demand, just marks the picture stale so that ReadFrame draws it.
 * Overlay and lines are stamped with the frame counter and count only in the frame they were
 * submitted in.
 */
#include "engine/render/render_system.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

namespace gloam {

namespace {
// After the user interface, which submits its overlay in the same step.
const SystemRegistrar<RenderSystem> registrar(1000);
}  // namespace

RenderSystem::RenderSystem(World& world) : System(world) {}
// Defined here because the header only forward-declares Renderer, and unique_ptr needs the
// complete type to destroy it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::StartDrawing(Output output) {
  output_ = output;
  renderer_ = std::make_unique<Renderer>(output == Output::Offscreen);
  drawnThisState_ = false;
}

void RenderSystem::StopDrawing() { renderer_.reset(); }

void RenderSystem::AddCamera(Camera& camera) { cameras_.emplace_back(&camera); }
void RenderSystem::AddRenderer(Model& renderer) { renderers_.emplace_back(&renderer); }
void RenderSystem::AddLight(Light& light) { lights_.emplace_back(&light); }

namespace {
// Drops the references whose object is gone, keeping the order of the rest. The result is the
// member list itself, so adding to it while walking it can invalidate the iteration.
template <class T>
const std::vector<Ref<T>>& Live(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  return list;
}
}  // namespace

const std::vector<Ref<Model>>& RenderSystem::Renderers() { return Live(renderers_); }
const std::vector<Ref<Light>>& RenderSystem::Lights() { return Live(lights_); }

Camera* RenderSystem::Viewer() {
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  Camera* found = nullptr;
  int candidates = 0;
  for (const Ref<Camera>& ref : cameras_)
    if (Camera* c = ref.get(); c->main && c->Live()) {
      found = found ? found : c;
      ++candidates;
    }
  // With at most one candidate the order doesn't matter, which spares the walk over the whole
  // tree.
  if (candidates < 2) return found;
  // Several: the first in the tree decides, as the level lists them.
  for (const SceneObject* o : world().AllObjects())
    for (Camera* c : o->GetAll<Camera>())
      if (c->main && c->Live()) return c;
  return nullptr;
}

void RenderSystem::SetRenderScale(float scale) {
  // Zero or less hands the choice to the governor. Otherwise the nearest step wins: 0.8 lies 0.05
  // from 0.75 and 0.2 from 1, so it becomes 0.75.
  automaticScale_ = scale <= 0;
  if (automaticScale_) return;
  fixedScale_ = RenderScaleGovernor::kSteps[0];
  for (float step : RenderScaleGovernor::kSteps)
    if (std::abs(step - scale) < std::abs(fixedScale_ - scale)) fixedScale_ = step;
}

void RenderSystem::ObserveFrame(double workSeconds, double budgetSeconds) {
  if (automaticScale_) governor_.Observe(workSeconds, budgetSeconds);
}

void RenderSystem::SubmitOverlay(Overlay overlay) {
  overlay_ = std::move(overlay);
  overlayFrame_ = world().clock().frameCount;
}

void RenderSystem::SubmitDebugLines(DebugLines lines) {
  lines_ = std::move(lines);
  linesFrame_ = world().clock().frameCount;
}

void RenderSystem::OnSceneLoaded() {
  // A scene without its own settings falls back to the defaults, and run-time changes end here.
  // Clearing the pending value keeps it from reaching the next scene.
  settings_ = sceneSettings_.value_or(RenderSettings{});
  sceneSettings_.reset();
  baked_.reset();
}

void RenderSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Render || !renderer_) return;
  // Cleared even on demand: the first offscreen ReadFrame after this step draws, and later ones
  // reuse that picture.
  drawnThisState_ = false;
  if (!drawOnDemand_) Draw();
}

void RenderSystem::Draw() {
  const Screen& screen = world().screen();
  if (screen.width <= 0 || screen.height <= 0) return;  // a minimised window
  // Only this frame's overlay: a user interface that stopped submitting shows nothing.
  const bool overlayCurrent = overlayFrame_ == world().clock().frameCount;
  // The player's values go into a copy, since settings_ is replaced at each scene load and they
  // must outlast it.
  RenderSettings frame = settings_;
  frame.brightness = brightness_;
  frame.drawPieces = drawPieces_;
  frame.batching = batching_;
  const bool linesCurrent = linesFrame_ == world().clock().frameCount;
  renderer_->Draw(world(), frame, linesCurrent ? &lines_ : nullptr,
                  overlayCurrent ? &overlay_ : nullptr, screen.width, screen.height, RenderScale(),
                  shadowMapSize_, stats_);
  drawnThisState_ = true;
}

std::optional<Image> RenderSystem::ReadFrame() {
  if (!renderer_) return std::nullopt;
  // A presented window's back buffer holds nothing defined, so a window's picture is drawn anew.
  if (!drawnThisState_ || output_ == Output::Window) Draw();
  // Draw returns early at such a size, so there is no picture to read.
  if (world().screen().width <= 0 || world().screen().height <= 0) return std::nullopt;
  return renderer_->Read(world().screen().width, world().screen().height);
}

}  // namespace gloam
