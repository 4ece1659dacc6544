/*
 * Starts the online services from a startup hook without waiting for them. Init makes the
 * kept-alive object, and its component picks the environment and starts the services in OnCreate.
 */
#include "game/services/ServicesManager.h"

#include "engine/platform.h"
#include "engine/services.h"

namespace gloam::game {

GLOAM_DESCRIBE(ServicesManager, Component) {
  r.ClassWide("environment", &ServicesManager::environment);
  r.ClassOperation("Init", &ServicesManager::Init);
}

namespace {
const StartupHook startServices(StartupStage::AfterFirstScene, [](World&) { ServicesManager::Init(); });
}  // namespace

void ServicesManager::Init() {
  World& world = World::Current();
  SceneObject& object = world.CreateObject("servicesManager");
  world.KeepAlive(object);
  object.AddComponent<ServicesManager>();
}

void ServicesManager::OnCreate() {
  StartOptions options;
  options.SetEnvironment(Platform::IsEditor() ? "dev" : environment);
  // The start may finish after this component has gone, so the callback holds a Ref and tests it
  // before it logs.
  const Ref<ServicesManager> self(this);
  world().Get<ServicesSystem>().Online().Start(options)->Then([self] {
    if (self) self->world().log().Line("Online services initialized.");
  });
}

}  // namespace gloam::game
