#pragma once
// The errors the platform services report, by name. The same names are the values of the
// failure settings (ServiceSettings) and appear in the game's log lines.

#include "engine/reflect/class_info.h"

#include <string>

namespace gloam {

enum class ServiceError {
  None,  // no error: in the settings, no failure is injected
  InternalError,
  InvalidArgument,
  NetworkError,
  NotInitialized,
  NoFill,
  Timeout,
  NotReady,
  AlreadyShowing,
};

template <>
struct EnumNames<ServiceError> {
  static constexpr std::pair<ServiceError, const char*> values[] = {
      {ServiceError::None, "None"},
      {ServiceError::InternalError, "InternalError"},
      {ServiceError::InvalidArgument, "InvalidArgument"},
      {ServiceError::NetworkError, "NetworkError"},
      {ServiceError::NotInitialized, "NotInitialized"},
      {ServiceError::NoFill, "NoFill"},
      {ServiceError::Timeout, "Timeout"},
      {ServiceError::NotReady, "NotReady"},
      {ServiceError::AlreadyShowing, "AlreadyShowing"},
  };
};

std::string ErrorName(ServiceError error);

// An error with the service's message, as a listener hears of it.
struct ServiceFailure {
  ServiceError error = ServiceError::None;
  std::string message;
};

}  // namespace gloam
