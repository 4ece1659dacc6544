#pragma once
// The online services core: initialised once with options (the environment name), as a task
// that completes or fails later. The outcome is handed to the game by the core's Step, once a
// frame on the main thread, which runs the task's continuation there. A failed task whose
// owner gave no way to handle failure ends as an unhandled error, written to the debug log.

#include "engine/services/service_error.h"

#include <functional>
#include <memory>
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

// The outcome of one asynchronous operation: the core finishes it, the game reads it.
class ServicesTask {
 public:
  enum class Status { Running, Succeeded, Failed };

  Status status() const { return status_; }
  const ServiceFailure& failure() const { return failure_; }
  // Runs in the core's Step once the task has succeeded; a failure skips it.
  void Then(std::function<void()> onSuccess) { onSuccess_ = std::move(onSuccess); }

  // The core's side.
  void Succeed() { status_ = Status::Succeeded; }
  void Fail(ServiceFailure failure) {
    status_ = Status::Failed;
    failure_ = std::move(failure);
  }

 private:
  friend class OfflineServicesCore;
  Status status_ = Status::Running;
  ServiceFailure failure_;
  std::function<void()> onSuccess_;
};

class OnlineServicesCore {
 public:
  virtual ~OnlineServicesCore() = default;
  virtual std::shared_ptr<ServicesTask> Start(const StartOptions& options) = 0;
  // Once a frame, with the frame's unscaled time: hands finished tasks over (continuations,
  // unhandled failures).
  virtual void Step(double seconds) = 0;
};

}  // namespace gloam
