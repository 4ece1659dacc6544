#pragma once
// The World is one run of the game: the active scene, the objects kept alive across loads, the
// templates, the clock, random numbers, the debug log, delayed calls, and the modules' systems.
// One frame (Frame) runs, in this order:
//   1 clock  2 input  3 first-frame hooks  4 triggers  5 every-frame hooks (creation order)
//   6 delayed calls that are due, then tweens  7 navigation and physics  8 animators
//   9 late-frame hooks  10 render  11 deferred removals, then a requested scene load.
// A suspended World (an interstitial covers the game, as the platform covers an app under one)
// runs only steps 1 (unscaled time alone moves on), 2 and 10, then its removals: nothing of the
// game moves, the user interface takes no pointer events, and a requested load waits.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/core/system.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gloam {

// Fills a fresh scene from level data; the level module provides it.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Creates the scene's objects in `world` (its active scene is the new, empty one); throws on
  // bad data. Components are created with their fields set; the World then runs their hooks.
  virtual void Fill(World& world, std::string_view sceneName) = 0;
  // The root of a template tree, loaded on first use; throws when there is no such template.
  virtual SceneObject& Template(World& world, std::string_view name) = 0;
};

// Where the ears of the run are. The main camera publishes its pose late in every frame;
// audio places its listener there at the start of the next one.
struct ListenerPose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool published = false;
  std::uint64_t frame = 0;  // the frame it was last published in
};

class World {
 public:
  // A new run: class-wide fields are back at their program-start values.
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The World of the running game (the most recently constructed one still alive).
  static World& Current();
  static World* CurrentOrNull();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Screen& screen() { return screen_; }
  const ListenerPose& listener() const { return listener_; }
  // The first publication of a frame wins, so one main camera speaks for it.
  void PublishListener(const Vec3& position, const Quat& rotation);

  bool Suspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

  template <class T>
  T& Get() const {
    return static_cast<T&>(*systems_.at(std::type_index(typeid(T))));
  }

  // ---- scenes
  void SetSceneSource(SceneSource* source) { source_ = source; }
  SceneSource* GetSceneSource() const { return source_; }
  Scene& ActiveScene() { return *active_; }
  Scene& KeptAlive() { return keptAlive_; }
  Scene& Templates() { return templates_; }
  // Replaces the active scene now; start-up hooks run around the first load. Throws on bad data
  // and then leaves the previous scene in place.
  void LoadScene(std::string_view name);
  // Replaces the active scene at the end of this frame. A load that fails keeps the scene that was
  // there, logs why and is kept as FailedLoad(): a content folder missing a piece (a scene, a
  // template one names), which a run reports rather than going on in the scene it has.
  void RequestSceneLoad(std::string name) { pendingLoad_ = std::move(name); }
  const std::optional<std::string>& PendingSceneLoad() const { return pendingLoad_; }
  const std::optional<std::string>& FailedLoad() const { return failedLoad_; }
  // Builds a scene without a source (tests, tools): clears the active scene and names the new one.
  Scene& ResetScene(std::string name);

  // ---- objects
  // A new, active object at the origin; a root of the active scene unless a parent is given.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new, active object as a root of the given scene (loaders build templates this way).
  SceneObject& CreateObject(std::string name, Scene& scene);
  // A copy of an object tree (a scene object or a template) with its reflected component fields;
  // references inside the tree lead to the copies. The copy keeps the original's active flag.
  SceneObject& Copy(const SceneObject& original, SceneObject* parent = nullptr);
  // A copy as a root of the given scene.
  SceneObject& Copy(const SceneObject& original, Scene& scene);
  // Removal takes effect at the end of the frame.
  void Remove(SceneObject& object);
  void Remove(Component& component);
  // Drops a tree of the templates scene at once; its objects never ran a hook, so none needs to
  // hear of it. Loaders use it to leave nothing behind of a template that failed to load.
  void DiscardTemplate(SceneObject& root);
  // The object's root tree survives scene loads from now on.
  void KeepAlive(SceneObject& object);
  // The first object whose path from its scene root matches, in the active scene, then the kept
  // alive objects; inactive objects are found too.
  SceneObject* Find(std::string_view path) const;
  // The first active object of that name anywhere in the scenes, in scene order.
  SceneObject* FindActiveNamed(std::string_view name) const;
  // Active objects with the tag, in scene order.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  // Every object of the active and kept-alive scenes, depth first.
  std::vector<SceneObject*> AllObjects() const;

  // The followed objects (SceneObject::SetFollowed) that are still alive and whose world pose or
  // layer may have changed since the last call, each once, in the order of their first change.
  std::vector<SceneObject*> TakeChangedObjects();

  // While a batch is open, creation hooks wait; closing the outermost batch runs them for every
  // component created meanwhile whose object is active. Loaders and copies use batches so that
  // hooks see whole trees with all fields set.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // ---- calls
  void Schedule(Component& component, std::string_view operation, float delay);
  void CancelScheduled(const Component& component, std::string_view operation);
  bool IsScheduled(const Component& component, std::string_view operation) const;
  // Calls the operation on every component of the object that has one, with no argument.
  void Deliver(SceneObject& object, std::string_view operation);

  // ---- the frame
  void Frame(float realFrameTime);

  // Hooks for the component lifecycle, called by SceneObject and Component.
  void ComponentAdded(Component& component);
  void UpdateActivation(SceneObject& root);
  void UpdateActivation(Component& component);

 private:
  friend class SceneObject;  // lists its changes
  struct DelayedCall {
    Ref<Component> target;
    const OperationInfo* operation;
    double due;
    std::uint64_t order;
  };

  SceneObject& CreateIn(std::string name, Scene& scene, SceneObject* parent);
  SceneObject& CopyInto(const SceneObject& original, SceneObject* parent, Scene& scene);
  void RunPhase(FramePhase phase);
  void RunFirstFrameHooks();
  void RunFrameHooks(bool late);
  void RunDelayedCalls();
  void ProcessRemovals();
  void DestroyObject(SceneObject& object);
  void DestroyComponent(Component& component, bool deactivate);
  void ClearScene(Scene& scene);
  void Awaken(Component& component);
  void CompactFrameLists();

  Clock clock_;
  Random random_;
  Log log_;
  Screen screen_;
  ListenerPose listener_;
  bool suspended_ = false;
  SceneSource* source_ = nullptr;
  std::unique_ptr<Scene> active_;
  Scene keptAlive_{"KeptAlive", Scene::Kind::KeptAlive};
  Scene templates_{"Templates", Scene::Kind::Templates};
  std::optional<std::string> pendingLoad_;
  std::optional<std::string> failedLoad_;
  bool firstSceneLoaded_ = false;

  std::unordered_map<std::type_index, std::unique_ptr<System>> systems_;
  std::vector<System*> systemOrder_;

  std::uint64_t nextSerial_ = 1;
  // Awakened components in creation order, one list for each frame hook. A component leaves a
  // list once that hook is done with it: its first frame ran, or its class has no such hook. So
  // a frame walks only the components that still do something in it.
  std::vector<Ref<Component>> firstFrameList_, frameList_, lateFrameList_;
  std::vector<Ref<Component>> awaiting_;   // created inside a batch, hooks not yet run
  int batchDepth_ = 0;
  std::vector<DelayedCall> delayed_;
  std::uint64_t nextCallOrder_ = 0;
  std::vector<Ref<SceneObject>> changed_;  // see TakeChangedObjects
  std::vector<Ref<SceneObject>> removedObjects_;
  std::vector<Ref<Component>> removedComponents_;
  World* previous_ = nullptr;
};

}  // namespace gloam
