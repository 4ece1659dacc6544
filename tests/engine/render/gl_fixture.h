#pragma once
// Tests that draw: an offscreen GL context (the test is skipped, saying why, when none can be
// made), a World of a small screen, and helpers to build scenes and read pixels. Test suites
// built on it are named Gl...: they run without leak checks, for Mesa's driver leaks a little.

#include "engine/render.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace gloam::testing {

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object with a Model; scale is the shape's size.
  Model& AddMesh(const std::string& name, PrimitiveMesh mesh, const Vec3& position,
                 const Vec3& scale, const Color& color);
  Camera& AddCamera(const Vec3& position, const Vec3& euler, float fieldOfView = 60);
  Light& AddSpot(const Vec3& position, const Vec3& euler, float intensity, float range, float angle);
  // A closed room of floor, ceiling and four walls, `size` wide and deep, `height` high.
  void AddRoom(const Vec3& size);

  // The frame after one World frame, as RGBA with the first row at the top.
  Image RenderFrame();
  // Mean brightness (0..255) of a square of pixels around a point measured from the top left.
  static float Brightness(const Image& image, int x, int y, int radius = 3);
  // Writes the picture to test-output/NAME.png in the build folder, for people to look at.
  static void Keep(const Image& image, const std::string& name);

  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
};

}  // namespace gloam::testing
