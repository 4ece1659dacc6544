#include "engine/services/offline_services_core.h"

#include "engine/core/services.h"
#include "engine/services/service_settings.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace gloam {

namespace {

// Environment names are short words: letters, digits, '-' and '_'.
bool ValidEnvironment(const std::string& name) {
  return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

ServicesTask::Status ServicesTask::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

ServiceFailure ServicesTask::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void ServicesTask::Succeed() {
  std::lock_guard lock(mutex_);
  status_ = Status::Succeeded;
}

void ServicesTask::Fail(ServiceFailure failure) {
  std::lock_guard lock(mutex_);
  status_ = Status::Failed;
  failure_ = std::move(failure);
}

OfflineServicesCore::~OfflineServicesCore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<ServicesTask> OfflineServicesCore::Start(const StartOptions& options) {
  auto task = std::make_shared<ServicesTask>();
  pending_.push_back(task);
  const Job job{options.Environment(),
                std::max(0.0, double{ServiceSettings::servicesInitSeconds}),
                {ServiceSettings::servicesInitError, ServiceSettings::servicesInitMessage}};
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the job's time runs out in Step instead.
  const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(job.seconds));
  deferred_.push_back(Deferred{job, task, std::chrono::steady_clock::now() + wait});
#else
  workers_.emplace_back([this, job, task] { Work(job, *task); });
#endif
  return task;
}

void OfflineServicesCore::Work(const Job& job, ServicesTask& task) {
  {
    std::unique_lock lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(job.seconds);
    if (wake_.wait_until(lock, until, [&] { return stopping_; })) {
      task.Fail({ServiceError::Timeout, "the services core shut down during start-up"});
      return;
    }
  }
  Finish(job, task);
}

void OfflineServicesCore::Finish(const Job& job, ServicesTask& task) {
  if (!ValidEnvironment(job.environment))
    task.Fail({ServiceError::InvalidArgument, "environment name \"" + job.environment +
                                                  "\" is not 1 to 32 letters, digits, - or _"});
  else if (job.injected.error != ServiceError::None)
    task.Fail(job.injected);
  else
    task.Succeed();
}

void OfflineServicesCore::Step() {
#ifdef __EMSCRIPTEN__
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(deferred_, [&](const Deferred& d) {
    if (now < d.due) return false;
    Finish(d.job, *d.task);
    return true;
  });
#endif
  // Continuations may start more work; they join the list for the next step.
  std::vector<std::shared_ptr<ServicesTask>> finished;
  std::erase_if(pending_, [&](const std::shared_ptr<ServicesTask>& task) {
    if (task->status() == ServicesTask::Status::Running) return false;
    finished.push_back(task);
    return true;
  });
  for (const auto& task : finished) {
    if (task->status() == ServicesTask::Status::Succeeded) {
      if (task->onSuccess_) task->onSuccess_();
    } else {
      const ServiceFailure failure = task->failure();
      log_.Line("Unhandled error in an asynchronous step: " + ErrorName(failure.error) + " - " +
                failure.message);
    }
  }
}

}  // namespace gloam
