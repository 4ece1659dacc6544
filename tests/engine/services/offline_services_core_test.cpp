// The offline online-services core: start-up runs off the main thread, never holds up a frame,
// and its outcome reaches the main thread in a step; failures end as unhandled errors in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services.h"

namespace gloam {
namespace {

using Status = ServicesTask::Status;

class OfflineServicesCoreTest : public ::testing::Test {
 protected:
  // Steps frames until the task has finished and been handed over, for at most `limit` seconds.
  void FramesUntilDone(const ServicesTask& task, double limit = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (task.status() == Status::Running && std::chrono::steady_clock::now() < until) {
      world.Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    world.Frame(0.02f);
  }
  std::shared_ptr<ServicesTask> Start(std::string environment, bool* ran,
                                      std::thread::id* ranOn = nullptr) {
    auto task = core.Start(StartOptions().SetEnvironment(std::move(environment)));
    task->Then([ran, ranOn] {
      *ran = true;
      if (ranOn) *ranOn = std::this_thread::get_id();
    });
    return task;
  }

  World world;
  OnlineServicesCore& core = world.Get<ServicesSystem>().Online();
};

TEST_F(OfflineServicesCoreTest, ASuccessRunsTheContinuationOnTheMainThreadInAFrame) {
  ServiceSettings::servicesInitSeconds = 0;
  bool ran = false;
  std::thread::id ranOn;
  auto task = Start("production", &ran, &ranOn);
  while (task->status() == Status::Running) std::this_thread::yield();
  EXPECT_FALSE(ran) << "nothing runs until the main thread's step";
  world.Frame(0.02f);
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(task->status(), Status::Succeeded);
}

TEST_F(OfflineServicesCoreTest, ASlowStartLeavesFramesRunningUntilItEnds) {
  ServiceSettings::servicesInitSeconds = 1;
  bool ran = false;
  auto task = Start("production", &ran);
  for (int i = 0; i < 3; ++i) world.Frame(0.02f);
  EXPECT_EQ(task->status(), Status::Running) << "frames went on while the start-up waits";
  EXPECT_FALSE(ran);
  FramesUntilDone(*task);
  EXPECT_TRUE(ran);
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
    FramesUntilDone(*task);
    EXPECT_EQ(task->status(), Status::Failed);
    EXPECT_FALSE(ran);
    ASSERT_EQ(world.log().Lines().size(), 1u);
    EXPECT_EQ(world.log().Lines()[0].rfind(c.line, 0), 0u) << world.log().Lines()[0];
  }
}

TEST_F(OfflineServicesCoreTest, EndingTheRunCutsAStartUpShort) {
  const auto started = std::chrono::steady_clock::now();
  {
    World run;
    ServiceSettings::servicesInitSeconds = 60;
    run.Get<ServicesSystem>().Online().Start(StartOptions());
    run.Frame(0.02f);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
}

}  // namespace
}  // namespace gloam
