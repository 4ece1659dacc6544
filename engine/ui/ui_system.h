#pragma once
// The user interface's part of the frame.
//
// Input step (after the input system's): presses and releases of the left mouse button and of
// touches become pointer events. A press goes to every component of the topmost element under
// the pointer that takes pointer input (a graphic with tappable); its release goes to that
// same element wherever the pointer is by then. A touch that begins and ends before one frame
// is a press in that frame and a release in the next (the input system splits it).
//
// Render step: the overlay of every active canvas, in canvas order, each canvas's elements in
// tree order (parents under their children, earlier siblings under later ones), submitted to
// the renderer, whose render step runs after this one. While nothing draws (a headless run
// without pictures) it is not built then: LastOverlay() builds it when asked.

#include "engine/core.h"
#include "engine/render/overlay.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gloam {

class Canvas;
class Graphic;

struct UiRaycastResult {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;
};

class UiSystem final : public System {
 public:
  explicit UiSystem(World& world) : System(world) {}

  void Step(FramePhase phase) override;
  // Canvases join when they are created; removed ones drop out by themselves.
  void AddCanvas(Canvas& canvas);

  // Every graphic that draws, back to front.
  std::vector<Graphic*> DrawOrder() const;
  Overlay BuildOverlay() const;
  // The overlay of this frame's render step; without a renderer, of the elements as they are now.
  const Overlay& LastOverlay() const;
  // Every element that takes pointer input under the screen point, front to back.
  std::vector<UiRaycastResult> RaycastAll(Vec2 screenPoint) const;

 private:
  struct Press {
    Ref<SceneObject> element;
    Vec2 position;
  };
  void DispatchPointers();
  void PointerDown(std::int64_t pointerId, Vec2 position);
  void PointerUp(std::int64_t pointerId, Vec2 position);
  SceneObject* TopmostAt(Vec2 screenPoint) const;

  std::vector<Ref<Canvas>> canvases_;      // in creation order
  std::map<std::int64_t, Press> presses_;  // by pointer id
  mutable Overlay lastOverlay_;
  mutable bool overlayBuilt_ = false;
};

}  // namespace gloam
