#include "game/scripting/EventTargetTap.h"
#include "game/scripting/RaycastInteractor.h"
#include "game/scripting/TrackEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

// The interactor on the game scene's camera; a tappable box is placed straight ahead of it, with a
// retriggerable track event behind it so that every relayed tap marks "A".
class RaycastInteractorTest : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    world.Remove(Object("Well"));  // its kill volume lies ahead of the player's start
    Seconds(kIntroduction + 0.1f);
    SceneObject& camera = Object("Player/CameraPivot/Main Camera");
    interactor = camera.Get<RaycastInteractor>();
    ASSERT_NE(interactor, nullptr);
    ASSERT_EQ(interactor->gamepadManager.get(), Object("Controls").Get<GamepadManager>());
    TrackEvent& event = EventAt<TrackEvent>("Event");
    event.retrigger = true;
    event.finishReqs = {"A"};
    box = &world.CreateObject("Box");
    box->AddComponent<BoxCollider>();
    auto* tap = box->AddComponent<EventTargetTap>();
    tap->isEnabled = true;
    tap->eventTarget = &event.object();
    aim = camera.Get<Camera>()->RayThroughScreen(kCentre);
  }
  // The box's near face `distance` along the ray through the centre of the screen.
  void PlaceBoxAhead(float distance) {
    box->transform().SetPosition(aim.origin + aim.direction * (distance + 0.5f));
    box->transform().SetRotation(LookRotation(aim.direction));
  }
  // A mouse click at the screen point. The pointer gets there first: a drag with the button
  // down would turn the view.
  bool ClickTaps(Vec2 at) {
    Requirements::SetDone("A", false);
    const std::string position = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
    Input(R"({"mouse": {"position": )" + position + "}}");
    Step();
    Input(R"({"mouse": {"left": true}})");
    Step();
    Input(R"({"mouse": {"left": false}})");
    Step();
    return Requirements::IsDone("A");
  }
  RaycastInteractor* interactor = nullptr;
  SceneObject* box = nullptr;
  static constexpr Vec2 kCentre{640, 360};
  Ray aim;
};

TEST_F(RaycastInteractorTest, ATapReachesWhatTheRayHitsWithinReach) {
  const struct {
    const char* name;
    float distance;
    bool wall;
    bool taps;
  } cases[] = {{"near", 3, false, true},
               {"just inside reach", 9, false, true},
               {"beyond reach", 11, false, false},
               {"behind a wall", 5, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceBoxAhead(c.distance);
    SceneObject* wall = nullptr;
    if (c.wall) {
      wall = &world.CreateObject("Wall");
      wall->transform().SetPosition(aim.origin + aim.direction * 2.0f);
      wall->AddComponent<BoxCollider>();
    }
    EXPECT_EQ(ClickTaps(kCentre), c.taps);
    if (wall) world.Remove(*wall);
  }
  PlaceBoxAhead(3);
  EXPECT_FALSE(ClickTaps({40, 40})) << "the pointer aims away from the box";
}

TEST_F(RaycastInteractorTest, WithAGamepadTheRayGoesThroughTheScreenCentre) {
  world.screen() = {641, 359};
  Input(R"({"gamepad": {"id": 0, "connect": true, "buttons": {"buttonSouth": true}}})");
  Step();
  Input(R"({"mouse": {"position": [5, 7]}})");
  Step();
  EXPECT_EQ(interactor->AimPoint(), Vec2(320, 179));
}

}  // namespace
}  // namespace gloam::game
