#pragma once
// The settings of the platform services of a run: the ad service's game identifier, how long the
// offline services take, and failures to inject, so that every failure path of the game can be
// played. Class-wide fields, so a new World starts from the defaults; the command line sets them
// (`--service NAME=VALUE`) after the World is made, playtests with a "set" step
// ("ServiceSettings::adLoadError").
//
// When each is read: the ad service's initialisation outcome when its initSeconds are up, a
// load's or a show's outcome when it is delivered; the online core's settings when its start-up
// begins (they go to the worker with it).

#include "engine/services/service_error.h"

#include <string>
#include <string_view>

namespace gloam {

class ServiceSettings {
  GLOAM_STATIC_CLASS(ServiceSettings)
 public:
  // The ad service's game identifier. The default is the offline house service's own; the
  // environment variable GLOAM_AD_GAME_ID overrides it, and the command line overrides both.
  static constexpr const char* kDefaultAdGameId = "gloam-house";
  static constexpr const char* kAdGameIdVariable = "GLOAM_AD_GAME_ID";
  static inline std::string adGameId = kDefaultAdGameId;

  static inline bool adSupported = true;     // false: the device offers no ads
  static inline float adInitSeconds = 0.5f;  // real seconds before initialisation answers
  static inline float adLoadSeconds = 0.25f;
  static inline float adCardSeconds = 5;     // how long the house card stays up unless skipped
  static inline ServiceError adInitError = ServiceError::None;
  static inline std::string adInitMessage;
  static inline ServiceError adLoadError = ServiceError::None;
  static inline std::string adLoadMessage;
  static inline ServiceError adShowError = ServiceError::None;
  static inline std::string adShowMessage;

  static inline float servicesInitSeconds = 0.2f;
  static inline ServiceError servicesInitError = ServiceError::None;
  static inline std::string servicesInitMessage;

  // Puts the environment's game identifier in place of the default, when it names one.
  static void ReadEnvironment();
  // Sets a setting from text ("adLoadError=NoFill"); returns the error, empty when it was set.
  static std::string Apply(std::string_view assignment);
};

}  // namespace gloam
