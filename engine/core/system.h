#pragma once
// Engine modules that take part in the frame (input, physics, tweens, animation, rendering ...)
// implement System. Each registers a factory once; every World makes one of each.

#include <functional>
#include <memory>
#include <vector>

namespace gloam {

class World;

// The steps of a frame that modules fill; the World runs the component hooks in between.
enum class FramePhase {
  Input,      // devices sampled, actions updated, UI pointer events
  Triggers,   // trigger enter/exit from the last frame's moves
  Tweens,     // after the delayed calls that are due
  Simulate,   // navigation agents and physics bodies
  Animate,    // animators evaluate
  Render,     // drawing, or nothing when headless
};

class System {
 public:
  explicit System(World& world) : world_(world) {}
  virtual ~System() = default;
  virtual void Step(FramePhase) {}
  // The active scene was replaced (its objects are gone, the new ones are created).
  virtual void OnSceneLoaded() {}

 protected:
  World& world() const { return world_; }

 private:
  World& world_;
};

using SystemFactory = std::function<std::unique_ptr<System>(World&)>;
// Registered systems, in registration order; `order` sorts them within a phase (lower first).
struct SystemEntry {
  int order;
  SystemFactory make;
};
std::vector<SystemEntry>& SystemRegistry();

template <class T>
struct SystemRegistrar {
  explicit SystemRegistrar(int order) {
    SystemRegistry().push_back({order, [](World& w) { return std::make_unique<T>(w); }});
  }
};

// Work that runs once per run at a fixed moment of start-up.
enum class StartupStage {
  BeforeFirstScene,  // once at game start, before any scene loads
  AfterFirstScene,   // once the first scene has loaded (its objects created)
};
struct StartupHook {
  StartupHook(StartupStage stage, std::function<void(World&)> run);
};
std::vector<std::pair<StartupStage, std::function<void(World&)>>>& StartupHooks();

}  // namespace gloam
