// A suspended World (an interstitial over the game) runs no hooks, calls or scaled time, keeps a
// requested scene load waiting, and picks up where it was once resumed.
#include "probe.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

using testing::JournalOf;
using testing::Probe;

TEST(Suspension, NothingOfTheGameMovesWhileSuspendedAndAllResumes) {
  testing::Journal().clear();
  World world;
  Probe& probe = *world.CreateObject("Box").AddComponent<Probe>();
  world.Frame(0.1f);
  probe.Schedule("Bump", 0.15f);
  const double gameTime = world.clock().time;
  const std::size_t heard = JournalOf("p").size();

  world.SetSuspended(true);
  world.RequestSceneLoad("elsewhere");
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  EXPECT_EQ(JournalOf("p").size(), heard) << "no hook ran";
  EXPECT_EQ(probe.counter, 0) << "no delayed call came due";
  EXPECT_EQ(world.clock().time, gameTime);
  EXPECT_FLOAT_EQ(world.clock().frameTime, 0);
  EXPECT_NEAR(world.clock().realTime, 0.6, 1e-6) << "real time goes on";
  EXPECT_EQ(world.clock().frameCount, 6u);
  EXPECT_TRUE(world.PendingSceneLoad().has_value()) << "the load waits";

  world.SetSuspended(false);
  world.Frame(0.1f);
  EXPECT_TRUE(world.log().Contains("Could not load scene \"elsewhere\"")) << "tried once resumed";
  EXPECT_EQ(probe.counter, 0);
  world.Frame(0.1f);
  EXPECT_EQ(probe.counter, 1) << "the call comes due on the game clock, which went on";
}

}  // namespace
}  // namespace gloam
