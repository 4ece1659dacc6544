/*
 * Builds the small world of the user interface tests and turns pixel rectangles and JSON text into
 * elements and input. MakeImage builds on MakeElement, which builds on Place.
 */
#include "engine/reflect/field_traits.h"
#include "ui_fixture.h"

namespace gloam::testing {

GLOAM_DESCRIBE(PointerProbe, Component) {}

// The header declares world before ui and input, so it is already constructed when both references
// are taken from it.
UiTest::UiTest() : ui(world.Get<UiSystem>()), input(world.Get<InputSystem>()) {
  world.screen() = {800, 600};
}

SceneObject& UiTest::MakeCanvas(const char* name, int drawOrder) {
  SceneObject& object = world.CreateObject(name);
  auto* canvas = object.AddComponent<Canvas>();
  canvas->scaling = CanvasScaling::Fixed;
  canvas->drawOrder = drawOrder;
  return object;
}

UIRect& UiTest::Place(SceneObject& object, Vec2 lowerLeft, Vec2 size) {
  auto* rect = object.Get<UIRect>();
  if (!rect) rect = object.AddComponent<UIRect>();
  rect->anchorFrom = rect->anchorTo = rect->pivot = {0, 0};
  rect->offset = lowerLeft;
  rect->size = size;
  return *rect;
}

SceneObject& UiTest::MakeElement(const char* name, SceneObject& parent, Vec2 lowerLeft, Vec2 size) {
  SceneObject& object = world.CreateObject(name, &parent);
  Place(object, lowerLeft, size);
  return object;
}

UIImage& UiTest::MakeImage(const char* name, SceneObject& parent, Vec2 lowerLeft, Vec2 size) {
  return *MakeElement(name, parent, lowerLeft, size).AddComponent<UIImage>();
}

void UiTest::StepFrame(const char* json) {
  // A failed ASSERT leaves only this function: the frame is not run, but the calling test carries
  // on.
  ASSERT_TRUE(ApplyScriptInput(input, Json::parse(json)));
  world.Frame(1.0f / 60);
}

}  // namespace gloam::testing
