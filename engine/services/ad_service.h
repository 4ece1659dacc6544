#pragma once
// The ad service as the game sees it: initialise once with a game identifier, then load and show
// placements. Every outcome reaches a listener later, on the main thread, never from inside the
// call that asked for it. Listeners are held weakly: one that has gone hears nothing.

#include "engine/services/service_error.h"

#include <memory>
#include <string>

namespace gloam {

class AdInitListener {
 public:
  virtual ~AdInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(ServiceError error, const std::string& message) = 0;
};

class AdLoadListener {
 public:
  virtual ~AdLoadListener() = default;
  virtual void Loaded(const std::string& placementId) = 0;
  virtual void LoadFailed(const std::string& placementId, ServiceError error,
                          const std::string& message) = 0;
};

// How a shown ad ended: watched to its end, or closed early by the player.
enum class AdCompletion { Completed, Skipped };

class AdShowListener {
 public:
  virtual ~AdShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, ServiceError error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdCompletion completion) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsSupported() const = 0;
  // Test mode shows ads marked as tests. A second call while one is under way is ignored.
  virtual void Initialize(const std::string& gameId, bool testMode,
                          std::weak_ptr<AdInitListener> listener) = 0;
  virtual void Load(const std::string& placementId, std::weak_ptr<AdLoadListener> listener) = 0;
  virtual void Show(const std::string& placementId, std::weak_ptr<AdShowListener> listener) = 0;
  // The frame's step of the service, with the real seconds since the last one.
  virtual void Step(double seconds) = 0;
};

}  // namespace gloam
