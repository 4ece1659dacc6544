#pragma once
// A World with an 800 × 600 screen, a canvas whose units are pixels, short ways to place
// elements on it, and a component that records the pointer events it receives.

#include "engine/core.h"
#include "engine/input.h"
#include "engine/render.h"  // with the user interface's header: no name may clash
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloam::testing {

struct PointerRecord {
  std::string what;  // "down" or "up"
  PointerEvent event;
};

class PointerProbe : public Component {
  GLOAM_CLASS(PointerProbe)
 public:
  std::vector<PointerRecord> records;
  void OnPointerDown(PointerEvent& event) override { records.push_back({"down", event}); }
  void OnPointerUp(PointerEvent& event) override { records.push_back({"up", event}); }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest();

  // A canvas of constant pixel size: one canvas unit is one pixel.
  SceneObject& MakeCanvas(const char* name = "Canvas", int drawOrder = 0);
  // An element anchored and pivoted at its parent's lower-left corner, so that `lowerLeft` is
  // its corner's offset from the parent's.
  UIRect& Place(SceneObject& object, Vec2 lowerLeft, Vec2 size);
  SceneObject& MakeElement(const char* name, SceneObject& parent, Vec2 lowerLeft, Vec2 size);
  UIImage& MakeImage(const char* name, SceneObject& parent, Vec2 lowerLeft, Vec2 size);

  // Feeds one playtest input step and runs the frame that applies it.
  void StepFrame(const char* json);

  World world;
  UiSystem& ui;
  InputSystem& input;
};

}  // namespace gloam::testing
