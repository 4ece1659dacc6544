/*
 * Brings up the ad service and publishes the broadcaster that other code shows ads through. A
 * startup hook calls CreateInstance, whose new component starts the service with itself as
 * listener; the service's answer then sets or clears the shared Broadcaster and
 * ReadyForOperations.
 */
#include "game/services/AdManager.h"

#include "engine/platform.h"

namespace gloam::game {

GLOAM_DESCRIBE(AdManager, Component) {
  r.ClassWide("ReadyForOperations", &AdManager::ReadyForOperations);
  r.ClassOperation("CreateInstance", &AdManager::CreateInstance);
}

namespace {
const StartupHook createInstance(StartupStage::AfterFirstScene,
                                 [](World&) { AdManager::CreateInstance(); });
}  // namespace

void AdManager::CreateInstance() {
  // Cleared before the new component exists, so its start cannot meet a broadcaster or listeners
  // of an earlier run.
  Broadcaster.reset();
  OnReady.clear();
  World& world = World::Current();
  SceneObject& object = world.CreateObject("adManager");
  world.KeepAlive(object);
  object.AddComponent<AdManager>();
}

void AdManager::OnCreate() { Init(); }

void AdManager::Init() {
  AdService& ads = world().Get<ServicesSystem>().Ads();
  if (ads.IsInitialized() || !ads.IsSupported()) return;
  // This pointer shares the count of alive_ but points at the component, so holding it never
  // deletes the component.
  ads.Initialize(ServiceSettings::adGameId, Platform::IsEditor(),
                 std::shared_ptr<AdInitListener>(alive_, this));
}

void AdManager::OnInitializationComplete() {
  world().log().Line("Ad service initialization complete.");
  Broadcaster = std::make_shared<AdBroadcaster>();
  Broadcaster->Init();
  // Raised with the broadcaster already in place and before the listeners run, so a listener may
  // ask for an ad straight away.
  ReadyForOperations = true;
  for (const auto& listener : OnReady) listener();
}

void AdManager::OnInitializationFailed(ServiceError error, const std::string& message) {
  world().log().Line("Ad service initialization failed: " + ErrorName(error) + " - " + message);
  Broadcaster.reset();
  ReadyForOperations = false;
}

}  // namespace gloam::game
