/*
 * Runs the game by frames over trees of objects and components. Creation, activation and removal
 * all meet in a few flags on each component (created_, activeHooked_, firstFrameDone_), which
 * decide what hook it may get next. Inside a batch new components wait in awaiting_; otherwise
 * they awaken at once and join the three frame lists that Frame walks. Remove and RequestSceneLoad
 * merely queue work, which Frame carries out after its last phase, when no hook is running. Hooks
 * may change almost anything, so the walks hold Refs, take snapshots or go by index, and test
 * again after each call.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/assert.h"
#include "engine/reflect/field_traits.h"

namespace gloam {

namespace {
World* current = nullptr;
constexpr double kDueEpsilon = 1e-5;  // delays summed from float frame times land a hair early
}  // namespace

// previous_ takes the old value of current before the body overwrites it, so Worlds can nest and
// the destructor can hand current back. Class-wide fields are reset before the first system is
// made, so no system is built on values left by an earlier run.
World::World() : active_(std::make_unique<Scene>("", Scene::Kind::Level)), previous_(current) {
  current = this;
  ClassRegistry::Get().ResetClassWide();
  auto entries = SystemRegistry();
  // The stable sort keeps registry order among systems with equal order numbers, so the step order
  // is the same for the same registry.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
  for (const SystemEntry& entry : entries) {
    std::unique_ptr<System> system = entry.make(*this);
    System* raw = system.get();
    // The key is the dynamic type of the system, so Get<T> finds it by its concrete class and not
    // by a base class. raw was read before the move because the unique_ptr is empty afterwards.
    systems_.emplace(std::type_index(typeid(*raw)), std::move(system));
    systemOrder_.push_back(raw);
  }
}

// Scenes are cleared while the systems still exist, since deactivation and removal hooks may call
// Get. Templates are dropped without hooks because nothing in a dormant scene was ever awakened.
World::~World() {
  ClearScene(*active_);
  ClearScene(keptAlive_);
  templates_.roots_.clear();
  templates_.objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  current = previous_;
}

World& World::Current() {
  if (!current) throw std::logic_error("no World is running");
  return *current;
}

World* World::CurrentOrNull() { return current; }

// ---------------------------------------------------------------------------- scenes

Scene& World::ResetScene(std::string name) {
  // The old scene's hooks run here, before the new scene exists. No batch is opened, so components
  // added afterwards awaken as they are added unless the caller opens one.
  ClearScene(*active_);
  active_ = std::make_unique<Scene>(std::move(name), Scene::Kind::Level);
  clock_.sceneTime = 0;
  return *active_;
}

void World::LoadScene(std::string_view name) {
  if (!source_) throw std::runtime_error("no scene source to load \"" + std::string(name) + "\"");
  const bool first = !firstSceneLoaded_;
  if (first) {
    // Set before the hooks run, so a start-up hook that itself loads a scene doesn't start the
    // hooks over again.
    firstSceneLoaded_ = true;
    for (auto& [stage, run] : StartupHooks())
      if (stage == StartupStage::BeforeFirstScene) run(*this);
  }
  // The old scene is set aside rather than cleared, because Fill works on active_ and may still
  // throw. Until it returns, no hook of the old scene has run, which is what makes putting it back
  // possible.
  std::unique_ptr<Scene> previous = std::move(active_);
  active_ = std::make_unique<Scene>(std::string(name), Scene::Kind::Level);
  BeginBatch();
  try {
    source_->Fill(*this, name);
  } catch (...) {
    // Nothing of the broken scene ran a hook; drop it whole and keep the scene that was there.
    active_->roots_.clear();
    active_->objects_.clear();
    active_ = std::move(previous);
    awaiting_.clear();
    --batchDepth_;
    throw;
  }
  // The old scene ends only once the new one is complete. Its hooks therefore run with the new
  // scene already active, and ClearScene empties it before the local pointer frees it.
  ClearScene(*previous);
  clock_.sceneTime = 0;
  // Systems hear of the scene while the batch is still open, so they are ready before EndBatch
  // runs the first OnCreate of the new components.
  for (System* s : systemOrder_) s->OnSceneLoaded();
  EndBatch();
  if (first)
    for (auto& [stage, run] : StartupHooks())
      if (stage == StartupStage::AfterFirstScene) run(*this);
}

// Works in passes over a list gathered beforehand: all deactivations, then all removals, then the
// objects themselves. activeHooked_ is cleared before each OnDeactivate so the hook can't be run
// twice, and OnRemove goes only to components that had OnCreate.
void World::ClearScene(Scene& scene) {
  // Every component hears of its end while the whole scene still stands.
  std::vector<Ref<Component>> all;
  for (const auto& object : scene.objects_)
    for (const auto& c : object->components_) all.emplace_back(c.get());
  for (const Ref<Component>& c : all)
    if (c && c->activeHooked_) {
      c->activeHooked_ = false;
      c->OnDeactivate();
    }
  for (const Ref<Component>& c : all)
    if (c && c->created_) c->OnRemove();
  // roots_ holds plain pointers into objects_, which owns every object of the scene, so the
  // pointers go first. The frame lists are compacted last, when the Refs to the freed components
  // have become empty.
  scene.roots_.clear();
  scene.objects_.clear();
  CompactFrameLists();
}

// ---------------------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  // A child always joins its parent's scene, so an object created under a template root is dormant
  // too.
  return CreateIn(std::move(name), parent ? parent->GetScene() : *active_, parent);
}

SceneObject& World::CreateObject(std::string name, Scene& scene) {
  return CreateIn(std::move(name), scene, nullptr);
}

// Ownership is flat: the scene's objects_ holds roots and children alike, and parent links own
// nothing. That is why DestroyObject has to erase each object of a subtree separately.
SceneObject& World::CreateIn(std::string name, Scene& scene, SceneObject* parent) {
  scene.objects_.push_back(std::make_unique<SceneObject>(*this, scene, std::move(name)));
  SceneObject& object = *scene.objects_.back();
  object.Attach(parent, static_cast<std::size_t>(-1));
  return object;
}

namespace {
class CopyRemap final : public ObjectRemap {
 public:
  std::unordered_map<const Object*, Object*> map;
  // An object outside the copied tree maps to itself, so a reference leading out of the tree still
  // names the same target in the copy.
  Object* Map(Object* original) const override {
    const auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

// Builds the copy depth first, parent before children, and records each component pair without
// copying any fields. CopyInto does that afterwards, when the map is complete.
void CopyTree(World& world, const SceneObject& original, SceneObject* parent, Scene& scene,
              CopyRemap& remap, std::vector<std::pair<const Component*, Component*>>& components,
              SceneObject*& out) {
  SceneObject& copy = parent ? world.CreateObject(original.Name(), parent)
                             : world.CreateObject(original.Name(), scene);
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  copy.Activate(original.Active());
  copy.transform().SetLocalPosition(original.transform().LocalPosition());
  copy.transform().SetLocalRotation(original.transform().LocalRotation());
  copy.transform().SetLocalScale(original.transform().LocalScale());
  remap.map[&original] = &copy;
  for (const auto& c : original.Components()) {
    Component* made = copy.AddComponent(c->Class());
    if (!made) continue;
    remap.map[c.get()] = made;
    components.emplace_back(c.get(), made);
  }
  // Only the outermost call finds out empty, so it ends up as the root of the copy.
  if (!out) out = &copy;
  for (const SceneObject* child : original.Children())
    CopyTree(world, *child, &copy, scene, remap, components, out);
}
}  // namespace

SceneObject& World::Copy(const SceneObject& original, SceneObject* parent) {
  return CopyInto(original, parent, parent ? parent->GetScene() : *active_);
}

SceneObject& World::Copy(const SceneObject& original, Scene& scene) {
  return CopyInto(original, nullptr, scene);
}

// Fields are copied in a second pass because a reference may lead to an object made later. If a
// component on A refers to A's child B, B has no copy yet when A's components are made. The batch
// holds back OnCreate until those fields are set.
SceneObject& World::CopyInto(const SceneObject& original, SceneObject* parent, Scene& scene) {
  BeginBatch();
  CopyRemap remap;
  std::vector<std::pair<const Component*, Component*>> components;
  SceneObject* root = nullptr;
  CopyTree(*this, original, parent, scene, remap, components, root);
  for (const auto& [from, to] : components)
    for (const FieldInfo* field : from->Class().Fields())
      if (!field->classWide) field->access->Copy(from, to, remap);
  EndBatch();
  return *root;
}

// The flag makes a repeated request harmless: the object is queued once. Hooks can remove their
// own object, since it stays allocated until ProcessRemovals.
void World::Remove(SceneObject& object) {
  if (object.removalPending_) return;
  object.removalPending_ = true;
  removedObjects_.emplace_back(&object);
}

void World::Remove(Component& component) {
  if (component.removalPending_) return;
  component.removalPending_ = true;
  removedComponents_.emplace_back(&component);
}

void World::DiscardTemplate(SceneObject& root) {
  if (!root.GetScene().IsDormant())
    throw std::logic_error("DiscardTemplate is for template trees, not \"" + root.Path() + "\"");
  DestroyObject(root);
}

void World::KeepAlive(SceneObject& object) {
  // The whole tree moves even when a child is passed in. A tree already kept alive, or one of the
  // templates, is left as it is.
  SceneObject& root = *object.Root();
  if (root.scene_ == &keptAlive_ || root.GetScene().IsDormant()) return;
  // Detach comes before the change of scene and Attach after it, so that each acts on the scene
  // the root belongs to at that moment.
  root.Detach();
  root.MoveToScene(keptAlive_);
  root.Attach(nullptr, static_cast<std::size_t>(-1));
}

// Splits at the first slash: "/Door/Hinge" looks for a root "Door" and hands "Hinge" to it. Root
// names may repeat, so a matching root without the rest of the path doesn't end the search. An
// empty path, or one of slashes alone, gives nullptr.
SceneObject* World::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &keptAlive_})
    for (SceneObject* root : scene->roots_)
      if (root->Name() == head)
        if (SceneObject* found = root->Find(rest)) return found;
  return nullptr;
}

std::vector<SceneObject*> World::AllObjects() const {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack;
  for (const Scene* scene : {static_cast<const Scene*>(active_.get()), &keptAlive_}) {
    // Roots and children are pushed in reverse because the stack gives back the last one first.
    // With children B and C, C is pushed before B, so B and its whole subtree come out ahead of C.
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

std::vector<SceneObject*> World::TakeChangedObjects() {
  std::vector<SceneObject*> live;
  // The list is emptied before the walk, and clearing changeListed_ lets an object be listed again
  // by its next change. Objects that have died since are skipped.
  for (const Ref<SceneObject>& listed : std::exchange(changed_, {}))
    if (SceneObject* o = listed.get()) {
      o->changeListed_ = false;
      live.push_back(o);
    }
  return live;
}

SceneObject* World::FindActiveNamed(std::string_view name) const {
  for (SceneObject* o : AllObjects())
    if (o->Name() == name && o->Live()) return o;
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (SceneObject* o : AllObjects())
    if (o->HasTag(tag) && o->Live()) return o;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : AllObjects())
    if (o->HasTag(tag) && o->Live()) out.push_back(o);
  return out;
}

// ---------------------------------------------------------------------------- lifecycle

void World::ComponentAdded(Component& component) {
  // Components of a dormant scene never get a hook or enter a frame list; they serve as patterns
  // for Copy.
  if (component.object().GetScene().IsDormant()) return;
  if (batchDepth_ > 0) {
    awaiting_.emplace_back(&component);
    return;
  }
  UpdateActivation(component);
}

void World::EndBatch() {
  // Batches nest: a Copy made while a scene is loading takes the depth from 2 to 1 and returns
  // here, leaving its components to the outer batch.
  if (--batchDepth_ > 0) return;
  std::vector<Ref<Component>> ready;
  // Swapped out before the walk, because a hook may open and close a batch of its own, which would
  // fill and empty awaiting_ under the loop.
  ready.swap(awaiting_);
  for (const Ref<Component>& c : ready)
    if (c) UpdateActivation(*c);
}

void World::Awaken(Component& component) {
  // Set before OnCreate, so a hook that leads back to UpdateActivation doesn't awaken the
  // component a second time.
  component.created_ = true;
  component.serial_ = nextSerial_++;
  for (auto* list : {&firstFrameList_, &frameList_, &lateFrameList_}) list->emplace_back(&component);
  component.OnCreate();
}

// Brings the hooks in line with the present state and does nothing when they already agree, so it
// may be called at any time. OnCreate needs just a live object: a disabled component on one is
// created but not activated. On an inactive object, creation waits for a later call.
void World::UpdateActivation(Component& c) {
  SceneObject& object = c.object();
  if (object.GetScene().IsDormant() || (batchDepth_ > 0 && !c.created_)) return;
  if (!c.created_) {
    if (!object.Live()) return;
    Awaken(c);
  }
  // Re-read after each hook: a hook may switch its own object or itself off.
  if (!c.activeHooked_ && c.enabled_ && object.Live()) {
    c.activeHooked_ = true;
    c.OnActivate();
  }
  if (c.activeHooked_ && !(c.enabled_ && object.Live())) {
    c.activeHooked_ = false;
    c.OnDeactivate();
  }
}

void World::UpdateActivation(SceneObject& root) {
  // Hooks may destroy this object, hence the Ref, or add components, hence the index and the size
  // read anew each time. The children are copied so that a hook which reparents one doesn't
  // disturb the loop.
  const Ref<SceneObject> self(&root);
  for (std::size_t i = 0; self && i < root.components_.size(); ++i)
    UpdateActivation(*root.components_[i]);
  if (!self) return;
  const std::vector<SceneObject*> children = root.children_;
  for (SceneObject* child : children) UpdateActivation(*child);
}

// ---------------------------------------------------------------------------- calls

void World::Schedule(Component& component, std::string_view operation, float delay) {
  // Delayed calls are named by the code, not by level data: a name that fits no operation
  // without arguments is the code's mistake.
  const OperationInfo* op = component.Class().FindOperation(operation);
  const bool callable = op && op->Arity() == 0;
  const auto missing = [&] {
    return component.Class().Name() + " has no operation \"" + std::string(operation) +
           "\" to call later";
  };
  GLOAM_ASSERT(callable, missing());
  if (!callable) {
    log_.Line(missing());
    return;
  }
  // Due times are in scaled game time, so a delay of 1 at scale 0.5 takes 2 real seconds, and it
  // stands still while the World is suspended. The order number settles ties in favour of the call
  // scheduled first.
  delayed_.push_back({Ref<Component>(&component), op, clock_.time + delay, nextCallOrder_++});
}

// An empty operation name cancels every call waiting for the component. IsScheduled has no such
// wildcard and compares the name as given.
void World::CancelScheduled(const Component& component, std::string_view operation) {
  std::erase_if(delayed_, [&](const DelayedCall& call) {
    return call.target.Id() == component.Id() &&
           (operation.empty() || call.operation->name == operation);
  });
}

bool World::IsScheduled(const Component& component, std::string_view operation) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& call) {
    return call.target.Id() == component.Id() && call.operation->name == operation;
  });
}

// Due calls leave delayed_ before any of them runs, so an operation may schedule freely, and even
// a call with no delay waits for the next frame. For a call due at 1.0 and a clock at 0.999995,
// now is 1.000005 and the call runs.
void World::RunDelayedCalls() {
  std::vector<DelayedCall> due;
  const double now = clock_.time + kDueEpsilon;
  std::erase_if(delayed_, [&](const DelayedCall& call) {
    if (!call.target) return true;  // its component is gone
    if (call.due > now) return false;
    due.push_back(call);
    return true;
  });
  // delayed_ is in the order of scheduling, not of due times, so several calls falling due in one
  // frame are sorted before they run.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const DelayedCall& call : due)
    if (Component* target = call.target.get())
      call.operation->Invoke(target, Json::array(), NoObjects());
}

void World::Deliver(SceneObject& object, std::string_view operation) {
  // The receivers are listed first, since an operation may add or remove components. Those without
  // the operation, or whose version takes arguments, are passed over silently.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object.components_) receivers.emplace_back(c.get());
  for (const Ref<Component>& c : receivers) {
    if (!c) continue;
    const OperationInfo* op = c->Class().FindOperation(operation);
    if (op && op->Arity() == 0) op->Invoke(c.get(), Json::array(), NoObjects());
  }
}

// ---------------------------------------------------------------------------- the frame

void World::RunPhase(FramePhase phase) {
  for (System* s : systemOrder_) s->Step(phase);
}

namespace {
// Drops the entries whose component is gone or was let go of (reset).
void Compact(std::vector<Ref<Component>>& list) {
  std::erase_if(list, [](const Ref<Component>& c) { return !c; });
}
}  // namespace

void World::RunFirstFrameHooks() {
  bool dropped = false;
  // The count is fixed at the start, so components created by these hooks have their first frame
  // next time. Entries are reached by index because Awaken may reallocate the list.
  for (std::size_t i = 0, n = firstFrameList_.size(); i < n; ++i) {
    Component* c = firstFrameList_[i].get();
    // A component that isn't live keeps its place, so its first frame comes whenever it is
    // switched on.
    if (!c || !(c->firstFrameDone_ || c->Live())) continue;
    firstFrameList_[i].reset();  // before the hook, which may add components
    dropped = true;
    if (c->firstFrameDone_) continue;
    c->firstFrameDone_ = true;
    c->OnFirstFrame();
  }
  if (dropped) Compact(firstFrameList_);
}

void World::RunFrameHooks(bool late) {
  std::vector<Ref<Component>>& list = late ? lateFrameList_ : frameList_;
  bool dropped = false;
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i].get();
    // A component created after this frame's first-frame pass is skipped here, so OnFrame and
    // OnLateFrame never come before OnFirstFrame.
    if (!c || !c->firstFrameDone_ || !c->Live()) continue;
    if (late) {
      c->OnLateFrame();
    } else {
      c->OnFrame();
    }
    // Read after the call, so c must outlive its own hook; that holds for Remove, which only
    // queues. The entry is emptied rather than erased to keep the indexes steady until the walk
    // ends.
    if (late ? c->lacksLateFrameHook_ : c->lacksFrameHook_) {
      list[i].reset();
      dropped = true;
    }
  }
  if (dropped) Compact(list);
}

void World::PublishListener(const Vec3& position, const Quat& rotation) {
  // The published flag tells a pose from frame 0 apart from no pose at all.
  if (listener_.published && listener_.frame == clock_.frameCount) return;
  listener_ = {position, rotation, true, clock_.frameCount};
}

void World::Frame(float realFrameTime) {
  clock_.realFrameTime = realFrameTime;
  clock_.realTime += realFrameTime;
  ++clock_.frameCount;
  if (suspended_) {
    clock_.frameTime = 0;
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Render);
    ProcessRemovals();
    return;
  }
  // Only game time is scaled: a real frame of 0.02 at scale 0.5 moves time and sceneTime by 0.01,
  // while realTime moves by 0.02.
  clock_.frameTime = realFrameTime * clock_.scale;
  clock_.time += clock_.frameTime;
  clock_.sceneTime += clock_.frameTime;

  RunPhase(FramePhase::Input);
  RunFirstFrameHooks();
  RunPhase(FramePhase::Triggers);
  RunFrameHooks(false);
  RunDelayedCalls();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Simulate);
  RunPhase(FramePhase::Animate);
  RunFrameHooks(true);
  RunPhase(FramePhase::Render);
  ProcessRemovals();

  if (pendingLoad_) {
    // The request is taken out before loading, so a request made by the new scene's own hooks is
    // kept for the end of the next frame.
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    try {
      LoadScene(name);
    } catch (const std::exception& e) {
      failedLoad_ = "Could not load scene \"" + name + "\": " + e.what();
      log_.Line(*failedLoad_);
    }
  }
}

// Runs the closing hooks but frees nothing; the callers erase the component. DestroyObject passes
// false because it has already deactivated the whole subtree.
void World::DestroyComponent(Component& c, bool deactivate) {
  if (deactivate && c.activeHooked_) {
    c.activeHooked_ = false;
    c.OnDeactivate();
  }
  if (c.created_) c.OnRemove();
}

void World::DestroyObject(SceneObject& object) {
  // The whole subtree: deactivation hooks first, then removal hooks, then the objects go.
  std::vector<Ref<SceneObject>> subtree{Ref<SceneObject>(&object)};
  // The list grows while it is walked, which gathers the subtree level by level: P with children Q
  // and R gives P, Q, R. It must be complete before the first hook can change the tree.
  for (std::size_t i = 0; i < subtree.size(); ++i)
    if (subtree[i])
      for (SceneObject* child : subtree[i]->children_) subtree.emplace_back(child);
  std::vector<Ref<Component>> components;
  for (const auto& o : subtree)
    if (o)
      for (const auto& c : o->components_) components.emplace_back(c.get());
  for (const auto& c : components)
    if (c && c->activeHooked_) {
      c->activeHooked_ = false;
      c->OnDeactivate();
    }
  for (const auto& c : components)
    if (c && c->created_) DestroyComponent(*c, false);
  // A hook may already have destroyed the object, and then there is nothing left to detach.
  if (!subtree.front()) return;
  object.Detach();
  for (const auto& o : subtree) {
    if (!o) continue;
    auto& owned = o->scene_->objects_;
    std::erase_if(owned, [&](const auto& p) { return p.get() == o.get(); });
  }
}

void World::ProcessRemovals() {
  if (removedObjects_.empty() && removedComponents_.empty()) return;
  // Removal hooks may ask for further removals, which land in the emptied queues, so this goes
  // round until both stay empty. A hook that requested a new removal each time would keep it from
  // ending.
  while (!removedObjects_.empty() || !removedComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(removedComponents_);
    for (const Ref<Component>& c : components) {
      if (!c) continue;
      DestroyComponent(*c, true);
      // Tested again because OnDeactivate or OnRemove may have led to the component's destruction.
      if (!c) continue;
      auto& list = c->object_->components_;
      std::erase_if(list, [&](const auto& p) { return p.get() == c.get(); });
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(removedObjects_);
    for (const Ref<SceneObject>& o : objects)
      if (o) DestroyObject(*o);
  }
  CompactFrameLists();
}

void World::CompactFrameLists() {
  for (auto* list : {&firstFrameList_, &frameList_, &lateFrameList_}) Compact(*list);
}

}  // namespace gloam
