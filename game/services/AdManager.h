#pragma once
// Starts the ad service once per run, on a kept-alive object "adManager" made after the first
// scene has loaded. When the service is ready it makes the one AdBroadcaster, raises
// ReadyForOperations and OnReady; a failed start is logged and leaves ads off for the run.
// Test mode is on exactly inside the development editor.

#include <functional>
#include <memory>
#include <vector>

#include "engine/services.h"
#include "game/services/AdBroadcaster.h"

namespace gloam::game {

class AdManager : public Component, public AdInitListener {
  GLOAM_CLASS(AdManager)
 public:
  using ReadyEvent = std::vector<std::function<void()>>;

  // Class-wide. ReadyForOperations is reset with every new run; the broadcaster and the
  // listeners of OnReady by CreateInstance, which every run calls once.
  static inline std::shared_ptr<AdBroadcaster> Broadcaster;
  static inline bool ReadyForOperations = false;
  static inline ReadyEvent OnReady;

  static void CreateInstance();

  void OnCreate() override;
  void OnInitializationComplete() override;
  void OnInitializationFailed(ServiceError error, const std::string& message) override;

 protected:
  void Init();

 private:
  // Lets the service hold this component weakly: it expires with the component.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace gloam::game
