// The shipped house drawn offscreen from the places the player passes, each looked at in four
// directions once the flashlight is on: every view stays within the draw calls the house took
// before its furniture shared meshes and instanced draws, and gathering draws into instanced
// calls changes no pixel of it.

#include "engine/render.h"
#include "game/movement/PlayerController.h"
#include "tests/game/flow/game_scene_fixture.h"
#include "tests/support/gl_required.h"

#include <cstdlib>
#include <memory>

namespace gloam::game {
namespace {

class GlHouseDrawingTest : public testing::GameSceneTest {
 protected:
  const char* FirstScene() const override { return "gameScene"; }
  void SetUp() override {
    std::string why;
    context = OffscreenContext::Create(why);
    if (!context) {
      GLOAM_SKIP_WITHOUT_GL("no OpenGL context can be made here: " << why);
    }
    world.screen() = {320, 180};
    world.Get<RenderSystem>().StartDrawing(RenderSystem::Output::Offscreen);
    world.Get<RenderSystem>().SetDrawOnDemand(true);
    GameSceneTest::SetUp();
    Seconds(kFlashLightOn + 0.5f);
  }
  void TearDown() override { world.Get<RenderSystem>().StopDrawing(); }

  std::unique_ptr<OffscreenContext> context;
};

// Pixels of the two pictures whose colour differs by more than `tolerance` in a channel.
int Differing(const Image& a, const Image& b, int tolerance) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c) n += std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > tolerance;
  return n;
}

TEST_F(GlHouseDrawingTest, EveryViewKeepsTheDrawCallBudgetAndBatchingChangesNoPixel) {
  // The placeholder house's draw calls from its opening view, before the models came.
  constexpr int kBudget = 657;
  struct View {
    const char* room;
    Vec3 feet;
  };
  const View views[] = {{"bedroom", {4.2f, 3.5f, 8.3f}}, {"upper hallway", {8, 3.5f, 1.8f}},
                        {"kitchen", {5, 0, 4.3f}},       {"living room", {3.1f, 0, -5.2f}},
                        {"cellar", {23, -3.5f, 4.2f}},   {"study", {24.4f, 3.5f, 7.5f}},
                        {"attic", {16, 7, -4.8f}}};
  RenderSystem& render = world.Get<RenderSystem>();
  PlayerController& controller = *Object("Player").Get<PlayerController>();
  for (const View& view : views) {
    for (int turn = 0; turn < 4; ++turn) {
      SCOPED_TRACE(std::string(view.room) + ", turned " + std::to_string(turn * 90));
      Object("Player").transform().SetPosition(view.feet);
      controller.lookX = 90.0f * static_cast<float>(turn);
      Step();
      render.SetBatching(true);
      const Image batched = *render.ReadFrame();
      EXPECT_LE(render.LastFrameStats().drawCalls, kBudget);
      render.SetBatching(false);  // the same state drawn again, each draw on its own
      const Image alone = *render.ReadFrame();
      EXPECT_EQ(Differing(batched, alone, 2), 0);
    }
  }
}

}  // namespace
}  // namespace gloam::game
