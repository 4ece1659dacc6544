/*
 * Turns left-button and touch changes into component hooks in the Input phase, and the live
 * canvases into overlay quads in the Render phase. Both halves rest on DrawOrder(): BuildOverlay()
 * walks it forwards and RaycastAll() backwards, so what is painted last is hit first. A press is
 * kept in presses_ under its pointer id until the release with the same id takes it out.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace gloam {

namespace {

// After the input system (0), before the renderer (1000).
const SystemRegistrar<UiSystem> registrar(50);

// Adds an object's own graphics before descending, so children come later and lie on top. An
// inactive object cuts off its whole subtree, even children that are active themselves.
void CollectGraphics(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.Active()) return;
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->Live()) out.push_back(graphic);
  }
  for (const SceneObject* child : object.Children()) CollectGraphics(*child, out);
}

// Hooks may add, remove or deactivate components; those gone or inactive by their turn are
// skipped.
void Send(SceneObject& element, PointerEvent& event, void (Component::*hook)(PointerEvent&)) {
  // The list is taken before any hook runs, since a hook that adds or removes components would
  // change Components() under the loop. A component added by a hook is not in it and misses this
  // event.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : element.Components()) receivers.emplace_back(component.get());
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.get(); c && c->Live()) (c->*hook)(event);
}

}  // namespace

void UiSystem::Step(FramePhase phase) {
  if (phase == FramePhase::Input) {
    // Runs before the suspension check, so removed canvases are dropped in suspended frames too.
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    // Under an interstitial the game's user interface hears nothing.
    if (!world().Suspended()) DispatchPointers();
  }
  if (phase == FramePhase::Render) {
    RenderSystem& render = world().Get<RenderSystem>();
    // Also marks last frame's overlay as stale: when nothing is drawn, the first LastOverlay()
    // call rebuilds it and later calls reuse that result until the next render step.
    overlayBuilt_ = render.Drawing();
    if (!overlayBuilt_) return;  // nobody draws it: built if LastOverlay() asks
    lastOverlay_ = BuildOverlay();
    render.SubmitOverlay(lastOverlay_);
  }
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.emplace_back(canvas); }

const Overlay& UiSystem::LastOverlay() const {
  if (!overlayBuilt_) {
    lastOverlay_ = BuildOverlay();
    overlayBuilt_ = true;
  }
  return lastOverlay_;
}

std::vector<Graphic*> UiSystem::DrawOrder() const {
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* canvas = ref.get();
    // CollectGraphics() does not stop at a canvas further down the tree, so starting from root
    // canvases alone keeps nested graphics from being listed twice.
    if (canvas && canvas->Live() && canvas->IsRootCanvas()) canvases.push_back(canvas);
  }
  // Stable, so canvases with equal drawOrder stay in creation order: A, B, C with orders 1, 0, 1
  // come out as B, A, C.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->drawOrder < b->drawOrder; });
  std::vector<Graphic*> graphics;
  for (const Canvas* canvas : canvases) CollectGraphics(canvas->object(), graphics);
  return graphics;
}

Overlay UiSystem::BuildOverlay() const {
  Overlay overlay;
  for (Graphic* graphic : DrawOrder())
    graphic->AppendQuads(PlacementOf(graphic->object()), overlay.quads);
  return overlay;
}

std::vector<UiRaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<UiRaycastResult> hits;
  const std::vector<Graphic*> graphics = DrawOrder();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* graphic = *it;
    // A graphic that is not tappable is passed over and does not shield what lies behind it.
    if (!graphic->tappable) continue;
    const RectPlacement placement = PlacementOf(graphic->object());
    Vec2 local;
    // The point is tested in the element's own space; if ToLocal() fails, local is not looked at.
    // An object with two tappable graphics under the point is listed twice.
    if (placement.ToLocal(screenPoint, local) && placement.rect.Contains(local))
      hits.push_back({&graphic->object(), graphic});
  }
  return hits;
}

SceneObject* UiSystem::TopmostAt(Vec2 screenPoint) const {
  const auto hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

void UiSystem::DispatchPointers() {
  const InputSystem& input = world().Get<InputSystem>();
  if (const Mouse* mouse = input.mouse()) {
    const InputControl& left = mouse->leftButton();
    // The press is handled before the release so that a click falling within one frame finds its
    // own entry in presses_.
    if (left.WasPressedThisFrame()) PointerDown(PointerEvent::kMouse, mouse->position());
    if (left.WasReleasedThisFrame()) PointerUp(PointerEvent::kMouse, mouse->position());
  }
  if (const Touchscreen* screen = input.touchscreen())
    for (const Touch& touch : screen->touches()) {
      if (touch.phase == TouchPhase::Began) {
        PointerDown(touch.id, touch.position);
      } else if (!touch.InProgress()) {
        PointerUp(touch.id, touch.position);
      }
    }
}

void UiSystem::PointerDown(std::int64_t pointerId, Vec2 position) {
  SceneObject* element = TopmostAt(position);
  // A press over nothing is stored as well: it replaces any older entry for this id, so the
  // release cannot reach an element from an earlier press.
  presses_[pointerId] = {element, position};
  if (!element) return;
  PointerEvent event{position, pointerId, position, nullptr, element, element};
  Send(*element, event, &Component::OnPointerDown);
}

void UiSystem::PointerUp(std::int64_t pointerId, Vec2 position) {
  const auto found = presses_.find(pointerId);
  if (found == presses_.end()) return;
  const Press press = found->second;
  // The entry is copied and erased before the hooks run, so each press yields at most one release.
  // An element removed in the meantime reads as null and gets none.
  presses_.erase(found);
  SceneObject* element = press.element.get();
  if (!element) return;
  // The last value is what lies under the pointer now, possibly null or another element, so a hook
  // can tell a tap from a press that slid off.
  PointerEvent event{position, pointerId, press.position, nullptr, element, TopmostAt(position)};
  Send(*element, event, &Component::OnPointerUp);
}

}  // namespace gloam
