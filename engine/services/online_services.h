#pragma once
// The online services core: initialised once with options (the environment name), as a task
// that completes or fails later. The work runs off the main thread; the outcome is handed to the
// main thread by the core's Step, which runs the task's continuation there. A failed task whose
// owner gave no way to handle failure ends as an unhandled error, written to the debug log.

#include "engine/services/service_error.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace gloam {

class StartOptions {
 public:
  StartOptions& SetEnvironment(std::string name) {
    environment_ = std::move(name);
    return *this;
  }
  const std::string& Environment() const { return environment_; }

 private:
  std::string environment_ = "production";
};

// The outcome of one asynchronous operation. The worker finishes it; the main thread reads it.
class ServicesTask {
 public:
  enum class Status { Running, Succeeded, Failed };

  Status status() const;
  ServiceFailure failure() const;
  // Runs on the main thread once the task has succeeded; a failure skips it.
  void Then(std::function<void()> onSuccess) { onSuccess_ = std::move(onSuccess); }

  // The worker's side.
  void Succeed();
  void Fail(ServiceFailure failure);

 private:
  friend class OfflineServicesCore;
  mutable std::mutex mutex_;
  Status status_ = Status::Running;
  ServiceFailure failure_;
  std::function<void()> onSuccess_;  // main thread only
};

class OnlineServicesCore {
 public:
  virtual ~OnlineServicesCore() = default;
  virtual std::shared_ptr<ServicesTask> Start(const StartOptions& options) = 0;
  // Main thread, once a frame: hands finished tasks over (continuations, unhandled failures).
  virtual void Step() = 0;
};

}  // namespace gloam
