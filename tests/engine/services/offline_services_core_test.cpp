// The offline online-services core: start-up takes its time in frames' unscaled time, never holds
// up a frame, and its outcome reaches the game in a step; failures end as unhandled errors in the
// log.
#include <gtest/gtest.h>

#include "engine/services.h"

namespace gloam {
namespace {

using Status = ServicesTask::Status;

class OfflineServicesCoreTest : public ::testing::Test {
 protected:
  std::shared_ptr<ServicesTask> Start(std::string environment, bool* ran) {
    auto task = core.Start(StartOptions().SetEnvironment(std::move(environment)));
    task->Then([ran] { *ran = true; });
    return task;
  }

  World world;
  OnlineServicesCore& core = world.Get<ServicesSystem>().Online();
};

// Frames of a quarter second (exact in binary): a one-second start-up ends in the fourth frame,
// whatever the machine, even with the game's clock stopped.
TEST_F(OfflineServicesCoreTest, AStartUpEndsInTheFrameItsGameTimeRunsOut) {
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    world.clock().scale = scale;
    ServiceSettings::servicesInitSeconds = 1;
    bool ran = false;
    auto task = Start("production", &ran);
    for (int i = 0; i < 3; ++i) world.Frame(0.25f);
    EXPECT_EQ(task->status(), Status::Running) << "frames went on while the start-up waits";
    EXPECT_FALSE(ran);
    world.Frame(0.25f);
    EXPECT_EQ(task->status(), Status::Succeeded);
    EXPECT_TRUE(ran);
  }
}

TEST_F(OfflineServicesCoreTest, FailuresSkipTheContinuationAndAreLoggedAsUnhandled) {
  struct Case {
    const char* environment;
    ServiceError injected;
    const char* line;
  } cases[] = {
      {"production", ServiceError::NetworkError,
       "Unhandled error in an asynchronous step: NetworkError - offline"},
      {"", ServiceError::None, "Unhandled error in an asynchronous step: InvalidArgument - environment name"},
      {"dev; rm", ServiceError::None, "Unhandled error in an asynchronous step: InvalidArgument"},
  };
  ServiceSettings::servicesInitSeconds = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    world.log().Clear();
    ServiceSettings::servicesInitError = c.injected;
    ServiceSettings::servicesInitMessage = "offline";
    bool ran = false;
    auto task = Start(c.environment, &ran);
    world.Frame(0.02f);
    EXPECT_EQ(task->status(), Status::Failed);
    EXPECT_FALSE(ran);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].rfind(c.line, 0), 0u) << world.log().Lines()[0];
  }
}

}  // namespace
}  // namespace gloam
