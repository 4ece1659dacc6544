#pragma once
// The online services core the game ships with. Start-up runs on a worker thread of its own:
// it checks the options, takes its time (ServiceSettings::servicesInitSeconds, read when the
// start-up begins), and succeeds or fails as the settings say; the frame never waits for it.
// Step, on the main thread, hands finished tasks to the game: a success runs the task's
// continuation, a failure is written to the log as an unhandled error of an asynchronous step.
// Destroying the core cuts short any wait and joins its workers.

#include "engine/services/online_services.h"

#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

namespace gloam {

class Log;

class OfflineServicesCore final : public OnlineServicesCore {
 public:
  explicit OfflineServicesCore(Log& log) : log_(log) {}
  ~OfflineServicesCore() override;

  std::shared_ptr<ServicesTask> Start(const StartOptions& options) override;
  void Step() override;

 private:
  struct Job {
    std::string environment;
    double seconds;
    ServiceFailure injected;
  };
  void Work(const Job& job, ServicesTask& task);     // on a worker: waits, then Finish
  void Finish(const Job& job, ServicesTask& task);   // the checks that decide the outcome

  Log& log_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
#ifdef __EMSCRIPTEN__
  struct Deferred {
    Job job;
    std::shared_ptr<ServicesTask> task;
    std::chrono::steady_clock::time_point due;
  };
  std::vector<Deferred> deferred_;  // main thread only
#endif
  std::vector<std::shared_ptr<ServicesTask>> pending_;  // main thread only
};

}  // namespace gloam
