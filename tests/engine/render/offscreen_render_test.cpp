// Drawing offscreen and reading the picture back: the flashlight's pool of light, fog, shadows,
// post-processing and the overlay, each checked in the pixels.

#include "gl_fixture.h"

namespace gloam::testing {
namespace {

// Pixel coordinates (from the top left) of a world point in the test's 320 x 180 frame.
std::pair<int, int> PixelOf(const Vec3& point) {
  const Vec3 v = Camera::Viewer()->WorldToView(point);
  return {static_cast<int>(v.x * 320), static_cast<int>((1 - v.y) * 180)};
}

class GlRoomTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    RenderSettings& s = render->Settings();
    s.ambient = {0.07f, 0.07f, 0.08f, 1};
    s.fog = {true, {0.02f, 0.02f, 0.025f, 1}, 1.5f, 12.0f};
    AddRoom({6, 3, 14});
    AddCamera({0, 1.6f, -6}, {12, 0, 0}, 60).backgroundColor = {0, 0, 0, 1};
  }
};

TEST_F(GlRoomTest, TheFlashlightLightsItsPoolOfFloorAndLeavesTheRestDark) {
  // Held at the chest, aimed down at the floor ahead.
  AddSpot({0.2f, 1.3f, -5.6f}, {20, 0, 0}, 7, 14, 50).shadows = ShadowMode::Soft;
  AddMesh("Crate", PrimitiveMesh::Box, {-1.2f, 0.4f, -0.5f}, {0.8f, 0.8f, 0.8f}, {0.6f, 0.5f, 0.4f, 1}).texture = {"wood"};
  SceneObject* camera = world->Find("Camera");
  camera->AddComponent<PostProcessLayer>();
  const Image frame = RenderFrame();
  Keep(frame, "room_flashlight");
  ASSERT_EQ(frame.width, 320);
  const Vec3 aim = Vec3{0.2f, 1.3f, -5.6f} + world->Find("Spot")->transform().Forward() * (1.3f / std::sin(glm::radians(20.0f)));
  const auto [sx, sy] = PixelOf(aim);
  const auto [dx, dy] = PixelOf({2.7f, 0, -3.5f});  // the floor beside the pool
  const float lit = Brightness(frame, sx, sy), dark = Brightness(frame, dx, dy);
  EXPECT_GT(lit, 35);
  EXPECT_GT(lit, 4 * dark + 10);
}

TEST_F(GlRoomTest, ThePlayersBrightnessLiftsTheDarkMoreThanTheLight) {
  render->Settings().ambient = {0.05f, 0.05f, 0.05f, 1};
  render->Settings().fog.enabled = false;
  AddMesh("Dim", PrimitiveMesh::Quad, {-1, 1.6f, -3.5f}, {1, 1, 1}, {1, 1, 1, 1});
  AddMesh("Bright", PrimitiveMesh::Quad, {1, 1.6f, -3.5f}, {1, 1, 1}, {1, 1, 1, 1}).emission = {0.9f, 0.9f, 0.9f};
  world->Find("Camera")->transform().SetLocalEulerAngles({0, 0, 0});
  world->Find("Camera")->Get<Camera>()->backgroundColor = {0.01f, 0.01f, 0.01f, 1};
  const auto [dx, dy] = PixelOf({-1, 1.6f, -3.5f});
  const auto [bx, by] = PixelOf({1, 1.6f, -3.5f});
  const Image plain = RenderFrame();
  render->SetBrightness(2);
  const Image lifted = RenderFrame();
  Keep(lifted, "room_brightness");
  // c^(1/2): 0.05 of white becomes about 0.22, 0.95 about 0.97; the background lifts alike.
  EXPECT_NEAR(Brightness(plain, dx, dy), 0.05f * 255, 4);
  EXPECT_NEAR(Brightness(lifted, dx, dy), std::sqrt(0.05f) * 255, 6);
  EXPECT_LT(Brightness(lifted, bx, by) - Brightness(plain, bx, by), 10);
  EXPECT_GT(Brightness(lifted, 2, 2), Brightness(plain, 2, 2) + 15);
}

TEST_F(GlRoomTest, FogDarkensAFarWallAndNotANearOne) {
  render->Settings().ambient = {0.6f, 0.6f, 0.6f, 1};
  render->Settings().fog = {true, {0, 0, 0, 1}, 2, 12};
  // Two panels facing the camera, one 2.5 m away and one 10 m away.
  AddMesh("Near", PrimitiveMesh::Quad, {-1, 1.6f, -3.5f}, {1, 1, 1}, {1, 1, 1, 1});
  AddMesh("Far", PrimitiveMesh::Quad, {1.5f, 1.6f, 4}, {2, 2, 1}, {1, 1, 1, 1});
  world->Find("Camera")->transform().SetLocalEulerAngles({0, 0, 0});
  const Image fogged = RenderFrame();
  Keep(fogged, "room_fog");
  const auto [nx, ny] = PixelOf({-1, 1.6f, -3.5f});
  const auto [fx, fy] = PixelOf({1.5f, 1.6f, 4});
  const float nearFogged = Brightness(fogged, nx, ny), farFogged = Brightness(fogged, fx, fy);
  render->Settings().fog.enabled = false;
  const Image clear = RenderFrame();
  EXPECT_NEAR(Brightness(clear, nx, ny), Brightness(clear, fx, fy), 3);  // same light without fog
  EXPECT_GT(nearFogged, 2.5f * farFogged);
  EXPECT_GT(nearFogged, 0.8f * Brightness(clear, nx, ny));
}

TEST_F(GlRoomTest, ABoxInTheBeamCastsASoftShadowOnlyWhenTheLightCastsShadows) {
  render->Settings().fog.enabled = false;
  Light& spot = AddSpot({0, 2.9f, -2}, {90, 0, 0}, 8, 6, 70);  // straight down from the ceiling
  AddMesh("Crate", PrimitiveMesh::Box, {0, 1.2f, -2}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.4f, 0.3f, 1});
  world->Find("Camera")->transform().SetLocalPosition({0, 2.5f, -5.5f});
  world->Find("Camera")->transform().SetLocalEulerAngles({35, 0, 0});
  const auto [cx, cy] = PixelOf({0, 0, -1.85f});   // floor under the crate, in its shadow
  const auto [ox, oy] = PixelOf({1.2f, 0, -1.85f});  // floor to the side, lit
  const Image unshadowed = RenderFrame();
  spot.shadows = ShadowMode::Soft;
  const Image shadowed = RenderFrame();
  Keep(shadowed, "room_shadow");
  EXPECT_EQ(render->LastFrameStats().shadowMaps, 1);
  EXPECT_GT(Brightness(unshadowed, cx, cy, 1), 40);
  EXPECT_LT(Brightness(shadowed, cx, cy, 1), 0.35f * Brightness(unshadowed, cx, cy, 1));
  EXPECT_NEAR(Brightness(shadowed, ox, oy, 1), Brightness(unshadowed, ox, oy, 1), 6);
}

TEST_F(GlRoomTest, ACasterOutOfTheCamerasViewStillShadowsTheFloorItCanSee) {
  render->Settings().fog.enabled = false;
  AddSpot({0, 2.9f, -2}, {90, 0, 0}, 8, 6, 70).shadows = ShadowMode::Soft;
  AddMesh("Crate", PrimitiveMesh::Box, {0, 1.3f, -2}, {0.3f, 0.3f, 0.3f}, {0.5f, 0.4f, 0.3f, 1});
  // Looking down at the floor from below the crate: the crate is behind the camera.
  world->Find("Camera")->transform().SetLocalPosition({0, 0.9f, -2.3f});
  world->Find("Camera")->transform().SetLocalEulerAngles({80, 0, 0});
  const auto [cx, cy] = PixelOf({0, 0, -2});  // under the crate
  const auto [ox, oy] = PixelOf({0.6f, 0, -2});
  const Image frame = RenderFrame();
  Keep(frame, "room_shadow_from_out_of_view");
  EXPECT_LT(Brightness(frame, cx, cy, 1), 0.4f * Brightness(frame, ox, oy, 1));
}

TEST_F(GlRoomTest, WhatIsOutOfViewIsNotDrawnAndASpotsConeLightsTheSameDrawnInPieces) {
  render->Settings().fog.enabled = false;
  for (int i = 0; i < 6; ++i)  // behind the camera
    AddMesh("Behind", PrimitiveMesh::Sphere, {static_cast<float>(i) - 2.5f, 1, -6.8f}, {0.3f, 0.3f, 0.3f}, {1, 1, 1, 1});
  // A narrow spot from the side onto the far wall: its cone covers a part of the screen.
  Light& spot = AddSpot({2.5f, 1.6f, 0}, {0, -20, 0}, 6, 14, 25);
  spot.shadows = ShadowMode::Soft;
  world->Find("Camera")->transform().SetLocalEulerAngles({0, 0, 0});
  render->SetDrawPieces(1);
  const Image whole = RenderFrame();
  const int drawn = render->LastFrameStats().drawCalls;
  EXPECT_LE(drawn, 6 + 6);  // the room's floor, ceiling and three walls at most, and its shadow map
  render->SetDrawPieces(9);
  const Image pieces = RenderFrame();
  Keep(pieces, "room_spot_in_pieces");
  EXPECT_GT(render->LastFrameStats().drawCalls - drawn, 1);
  int differing = 0;
  for (int y = 0; y < pieces.height; ++y)
    for (int x = 0; x < pieces.width; ++x)
      for (int c = 0; c < 3; ++c) differing += std::abs(pieces.At(x, y)[c] - whole.At(x, y)[c]) > 6;
  EXPECT_EQ(differing, 0);
  const auto [sx, sy] = PixelOf(Vec3{2.5f, 1.6f, 0} + spot.transform().Forward() * 7.1f);
  EXPECT_GT(Brightness(pieces, sx, sy), 30);  // the pool is there
}

class GlPictureTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    // A glowing wall that fills the view evenly.
    AddMesh("Wall", PrimitiveMesh::Quad, {0, 0, 3}, {20, 20, 1}, {0, 0, 0, 1}).emission = {0.5f, 0.5f, 0.5f, 1};
    AddCamera({0, 0, 0}, {0, 0, 0}, 60);
    render->Settings().fog.enabled = false;
  }
};

TEST_F(GlPictureTest, TheVignetteDarkensTheCornersWhileThePostProcessLayerIsEnabled) {
  PostProcessLayer* post = world->Find("Camera")->AddComponent<PostProcessLayer>();
  post->grain = 0;
  post->vignette = 0.8f;
  const Image vignetted = RenderFrame();
  EXPECT_LT(Brightness(vignetted, 3, 3), 0.6f * Brightness(vignetted, 160, 90));
  post->SetEnabled(false);
  const Image plain = RenderFrame();
  EXPECT_NEAR(Brightness(plain, 3, 3), Brightness(plain, 160, 90), 2);
  EXPECT_NEAR(Brightness(plain, 160, 90), 0.5f * 255, 3);  // shown as rendered
}

TEST_F(GlPictureTest, TheOverlayIsDrawnWhereItWasPutAndOnlyInTheFrameItWasSubmittedFor) {
  auto image = std::make_shared<OverlayImage>();
  image->width = 1;
  image->height = 2;
  image->rgba = {255, 0, 0, 255, /* bottom row */ 0, 0, 255, 255};
  image->revision = 1;
  Overlay overlay;
  overlay.quads.push_back({{20, 120}, {60, 160}, {0, 0}, {1, 1}, {1, 1, 1, 1}, image});
  overlay.quads.push_back({{200, 10}, {260, 50}, {0, 0}, {1, 1}, {0, 1, 0, 0.5f}, nullptr});
  // Drawn at read-back, so that the overlay submitted after the frame's steps counts for it.
  render->SetDrawOnDemand(true);
  world->Frame(1.0f / 60);
  render->SubmitOverlay(overlay);
  const auto frame = render->ReadFrame();
  ASSERT_TRUE(frame);
  Keep(*frame, "overlay");
  // Screen pixels count from the bottom; the picture's rows from the top.
  const std::uint8_t* upper = frame->At(40, 180 - 155);
  const std::uint8_t* lower = frame->At(40, 180 - 125);
  EXPECT_GT(upper[0], 200);  // the image's first row shows on top
  EXPECT_LT(upper[2], 60);
  EXPECT_GT(lower[2], 200);
  const std::uint8_t* half = frame->At(230, 180 - 30);
  EXPECT_NEAR(half[1], (255 + 128) / 2, 6);  // half green over the grey wall
  EXPECT_NEAR(half[0], 128 / 2, 6);
  EXPECT_NEAR(Brightness(*frame, 120, 90), 128, 3);  // untouched between the quads

  const Image next = RenderFrame();  // nothing submitted for this frame
  EXPECT_NEAR(next.At(40, 180 - 155)[0], 128, 3);
}

TEST_F(GlPictureTest, APictureDrawnAtRunTimeTexturesItsModelAndFollowsItsRevisions) {
  render->Settings().ambient = {1, 1, 1, 1};
  Model& page = AddMesh("Page", PrimitiveMesh::Quad, {0, 0, 2}, {2, 2, 1}, {1, 1, 1, 1});
  auto picture = std::make_shared<OverlayImage>();
  picture->width = 2;
  picture->height = 1;
  picture->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
  picture->revision = 1;
  page.picture = picture;
  const Image first = RenderFrame();
  Keep(first, "picture");
  // Seen from the front, the picture's first column is on the left.
  EXPECT_GT(first.At(120, 90)[0], 150);
  EXPECT_LT(first.At(120, 90)[2], 80);
  EXPECT_GT(first.At(200, 90)[2], 150);
  EXPECT_LT(first.At(200, 90)[0], 80);
  // Drawn anew: the next frame shows the new pixels, and without a picture the plain colour.
  picture->rgba = {0, 255, 0, 255, 0, 255, 0, 255};
  ++picture->revision;
  const Image second = RenderFrame();
  EXPECT_GT(second.At(120, 90)[1], 150);
  EXPECT_LT(second.At(120, 90)[0], 80);
  page.picture = nullptr;
  const Image plain = RenderFrame();
  EXPECT_GT(plain.At(120, 90)[0], 150);
  EXPECT_GT(plain.At(120, 90)[2], 150);
}

TEST_F(GlPictureTest, DrawingOnDemandDrawsOnlyWhenThePictureIsAskedFor) {
  render->SetDrawOnDemand(true);
  world->Frame(1.0f / 60);
  EXPECT_EQ(render->LastFrameStats().drawCalls, 0);
  const auto frame = render->ReadFrame();
  ASSERT_TRUE(frame);
  EXPECT_GT(render->LastFrameStats().drawCalls, 0);
  EXPECT_NEAR(Brightness(*frame, 160, 90), 128, 3);
}

TEST_F(GlPictureTest, EveryKindOfLightLightsAMatteWallAndShadowingSpotsBeyondFourStillShine) {
  SceneObject& wall = *world->Find("Wall");
  wall.Get<Model>()->emission = {0, 0, 0, 1};
  wall.Get<Model>()->color = {1, 1, 1, 1};
  render->Settings().ambient = {0, 0, 0, 1};
  const Image dark = RenderFrame();
  ASSERT_LT(Brightness(dark, 160, 90), 2);

  struct Case {
    const char* name;
    LightType type;
    int lights;  // all at the same place, so the same light adds up
    bool shadows;
    int shadowMaps;
  };
  const Case cases[] = {{"spot", LightType::Spot, 1, false, 0},
                        {"point", LightType::Point, 1, false, 0},
                        {"directional", LightType::Directional, 1, false, 0},
                        {"shadowed spot", LightType::Spot, 1, true, 1},
                        {"five shadowed spots", LightType::Spot, 5, true, 4}};
  float oneSpot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> made;
    for (int i = 0; i < c.lights; ++i) {
      Light& l = AddSpot({0, 0, 0.5f}, {0, 0, 0}, 0.4f, 10, 60);  // facing the wall
      l.type = c.type;
      l.shadows = c.shadows ? ShadowMode::Soft : ShadowMode::None;
      made.push_back(&l.object());
    }
    const Image lit = RenderFrame();
    EXPECT_EQ(render->LastFrameStats().shadowMaps, c.shadowMaps);
    const float centre = Brightness(lit, 160, 90);
    EXPECT_GT(centre, 20);
    if (c.lights == 1 && c.type == LightType::Spot) oneSpot = centre;
    if (c.lights == 5) {
      EXPECT_GT(centre, 4.5f * oneSpot);  // the fifth, without a map, shines too
    }
    for (SceneObject* o : made) world->Remove(*o);
    world->Frame(1.0f / 60);
  }
}

// Pixels of row y between x0 and x1 whose red lies strictly between dark and bright: the width of
// the edges there.
int Blurred(const Image& image, int y, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += image.At(x, y)[0] > 40 && image.At(x, y)[0] < 215;
  return n;
}

TEST_F(GlPictureTest, BelowFullRenderScaleTheSceneIsStretchedAndTheOverlayStaysSharp) {
  // The glowing wall's left half black, so that its edge crosses the middle of the screen.
  Model& wall = *world->Find("Wall")->Get<Model>();
  wall.emission = {1, 1, 1, 1};
  AddMesh("Shade", PrimitiveMesh::Quad, {-5.013f, 0, 2.9f}, {10, 20, 1}, {0, 0, 0, 1});
  Overlay overlay;
  overlay.quads.push_back({{40.5f, 20}, {81.5f, 60}, {0, 0}, {1, 1}, {1, 1, 1, 1}, nullptr});
  render->SetDrawOnDemand(true);
  std::vector<Image> frames;
  for (float scale : {1.0f, 0.5f}) {
    render->SetRenderScale(scale);
    world->Frame(1.0f / 60);
    render->SubmitOverlay(overlay);
    const auto frame = render->ReadFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 320);
    frames.push_back(*frame);
  }
  Keep(frames[1], "render_scale_half");
  const int sceneRow = 90, overlayRow = 180 - 40;
  EXPECT_EQ(Blurred(frames[0], sceneRow, 140, 180), 0) << "full scale: a hard edge";
  EXPECT_GE(Blurred(frames[1], sceneRow, 140, 180), 1) << "half scale: the edge stretched";
  EXPECT_EQ(Blurred(frames[1], overlayRow, 20, 100), 0) << "the overlay drawn at full size";
  EXPECT_GT(frames[1].At(60, overlayRow)[0], 215);
  // Away from the edge both pictures agree.
  EXPECT_NEAR(Brightness(frames[1], 250, 90), Brightness(frames[0], 250, 90), 2);
  EXPECT_NEAR(Brightness(frames[1], 60, 90), Brightness(frames[0], 60, 90), 2);
}

}  // namespace
}  // namespace gloam::testing
