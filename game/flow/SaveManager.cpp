#include "game/flow/SaveManager.h"

#include "engine/physics.h"

namespace gloam::game {

Ref<SaveManager> SaveManager::instance;

GLOAM_DESCRIBE(SaveManager, Component) {
  r.ClassWide("instance", &SaveManager::instance);
  r.Operation("Load", &SaveManager::Load);
  r.ClassOperation("TrackString", &SaveManager::TrackString);
}

void SaveManager::OnCreate() {
  // A reload brings a duplicate along: it goes whole, so that the scene's end actions that
  // named it reach the kept-alive one by its path.
  if (instance && instance.get() != this) {
    world().Remove(object());
    return;
  }
  instance = this;
  world().KeepAlive(object());
}

void SaveManager::Load() {
  if (Collider* collider = object().Get<Collider>()) world().Remove(*collider);
  world().RequestSceneLoad("startScene");
}

void SaveManager::TrackString(std::string) {}

}  // namespace gloam::game
