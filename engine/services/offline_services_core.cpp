#include "engine/services/offline_services_core.h"

#include "engine/core/services.h"
#include "engine/services/service_settings.h"

#include <algorithm>
#include <cctype>

namespace gloam {

namespace {

// Environment names are short words: letters, digits, '-' and '_'.
bool ValidEnvironment(const std::string& name) {
  return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

std::shared_ptr<ServicesTask> OfflineServicesCore::Start(const StartOptions& options) {
  auto task = std::make_shared<ServicesTask>();
  pending_.push_back(task);
  starting_.push_back({options.Environment(), std::max(0.0, double{ServiceSettings::servicesInitSeconds}),
                       {ServiceSettings::servicesInitError, ServiceSettings::servicesInitMessage},
                       task});
  return task;
}

void OfflineServicesCore::Finish(const Job& job) {
  ServicesTask& task = *job.task;
  if (!ValidEnvironment(job.environment))
    task.Fail({ServiceError::InvalidArgument, "environment name \"" + job.environment +
                                                  "\" is not 1 to 32 letters, digits, - or _"});
  else if (job.injected.error != ServiceError::None)
    task.Fail(job.injected);
  else
    task.Succeed();
}

void OfflineServicesCore::Step(double seconds) {
  std::erase_if(starting_, [&](Job& job) {
    job.secondsLeft -= seconds;
    if (job.secondsLeft > 0) return false;
    Finish(job);
    return true;
  });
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
