#pragma once
// Starts the online services core once per run, on a kept-alive object of its own made after
// the first scene has loaded, without blocking a frame: the environment is "dev" inside the
// development editor, else `environment`. Success is logged; a failure is left to the platform,
// which logs it as an unhandled error of the asynchronous step, and the game goes on.

#include <string>

#include "engine/core.h"

namespace gloam::game {

class ServicesManager : public Component {
  GLOAM_CLASS(ServicesManager)
 public:
  static inline std::string environment = "production";

  static void Init();

  void OnCreate() override;
};

}  // namespace gloam::game
