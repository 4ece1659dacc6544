#pragma once
// The online services core the game ships with. Start-up takes its time
// (ServiceSettings::servicesInitSeconds, read when the start-up begins) counted in the frames'
// unscaled time, as the ad service counts its own, then checks the options and succeeds or fails
// as the settings say: the same inputs give the same frame of success on every machine, and the
// frame never waits for it. Step, on the main thread, hands finished tasks to the game: a success
// runs the task's continuation, a failure is written to the log as an unhandled error of an
// asynchronous step.

#include "engine/services/online_services.h"

#include <vector>

namespace gloam {

class Log;

class OfflineServicesCore final : public OnlineServicesCore {
 public:
  explicit OfflineServicesCore(Log& log) : log_(log) {}

  std::shared_ptr<ServicesTask> Start(const StartOptions& options) override;
  void Step(double seconds) override;

 private:
  struct Job {
    std::string environment;
    double secondsLeft;
    ServiceFailure injected;
    std::shared_ptr<ServicesTask> task;
  };
  static void Finish(const Job& job);  // the checks that decide the outcome

  Log& log_;
  std::vector<Job> starting_;
  std::vector<std::shared_ptr<ServicesTask>> pending_;
};

}  // namespace gloam
