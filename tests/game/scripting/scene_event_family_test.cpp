// The camera, fog and moving events as members of the trigger pattern: when each plays and when
// it goes.
#include <functional>

#include "game/scripting/CameraEvent.h"
#include "game/scripting/FogEvent.h"
#include "game/scripting/MovingEvent.h"
#include "tests/game/scripting/scripting_fixture.h"

namespace gloam::game {
namespace {

using testing::ScriptingTest;

// The expected times follow from the delay. The camera event goes at twice the delay plus 1.1 s,
// so 1 gives 3.1 and 0 gives 1.1; the moving event goes at twice the delay, so 1 gives 2 and 0
// gives 0.
TEST_F(ScriptingTest, EachSceneEventPlaysAfterItsDelayAndGoesWhenItsLastCallHasRun) {
  const std::function<ScriptedEvent&()> camera = [&]() -> ScriptedEvent& {
    return EventAt<CameraEvent>("Camera");
  };
  const std::function<ScriptedEvent&()> moving = [&]() -> ScriptedEvent& {
    return EventAt<MovingEvent>("Mover");
  };
  const std::function<ScriptedEvent&()> fog = [&]() -> ScriptedEvent& {
    return EventAt<FogEvent>("Fog");
  };
  const struct {
    const char* name;
    const std::function<ScriptedEvent&()>& make;
    float delay;
    float goneAt;  // seconds after firing; negative: never
  } cases[] = {
      {"camera event: with GiveControl", camera, 1, 3.1f},
      {"camera event without delay", camera, 0, 1.1f},
      {"moving event: with End", moving, 1, 2},
      {"moving event without delay", moving, 0, 0},
      {"fog event: never", fog, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Requirements::SetDone("A", false);
    ScriptedEvent& made = c.make();
    made.delay = c.delay;
    made.finishReqs = {"A"};
    // Held as a Ref because the event may be removed while the loop still asks about it; the plain
    // reference must not be used after that.
    Ref<ScriptedEvent> event = &made;
    Ref<BoxCollider> volume = made.object().Get<BoxCollider>();
    Step();             // the first frame
    float elapsed = 0;  // seconds since firing
    float gone = -1;
    // Advances one frame and notes the first time at which the event is found gone.
    const auto step = [&] {
      Step();
      elapsed += kDt;
      if (!event && gone < 0) gone = elapsed;
    };
    event->OnEnter(PlayerCollider());
    step();
    EXPECT_FALSE(volume) << "the volume goes when the event fires";
    while (elapsed < c.delay - 1.5f * kDt) step();
    // The loop stops about a frame short of the delay, so A must still be open, and the two steps
    // below cross it. Without a delay A is done in the entry itself.
    EXPECT_EQ(Requirements::IsDone("A"), c.delay == 0);
    step();
    step();
    EXPECT_TRUE(Requirements::IsDone("A")) << "the play step runs after the delay";
    while (event && elapsed < 6) step();
    // The wait above is capped at 6 s, well past the latest expected removal at 3.1 s, so an event
    // that never goes cannot hang the test.
    if (c.goneAt < 0)
      EXPECT_TRUE(event) << "it stays, inert";
    else
      EXPECT_NEAR(gone, c.goneAt, 2 * kDt);
  }
}

}  // namespace
}  // namespace gloam::game
