#pragma once
// A scene object: name, tag, layer, active flag, transform, children and an ordered list of
// components. Owned by its scene; created, copied and removed through the World.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/reflect/class_info.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class Component;
class Scene;
class World;

class SceneObject final : public Object {
 public:
  SceneObject(World& world, Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Names become segments of object paths: not empty, without '/'. Level data and playtests
  // refuse other names.
  static bool IsValidName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos;
  }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    NoteChanged();
  }

  // Set while the physics world holds a collider of this object: the World then lists the object
  // once when its world pose or layer may have changed (World::TakeChangedObjects), so that
  // physics looks at what changed instead of at every collider.
  void SetFollowed(bool followed) { followed_ = followed; }

  bool Active() const { return active_; }
  // Active itself and every parent too; kept up to date by Activate and new parents, so reading
  // it walks no parents.
  bool Live() const { return live_; }
  // Activation runs the activation (and, the first time, creation) hooks of the components that
  // become active, and the deactivation hooks of those that stop being active.
  void Activate(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  SceneObject* Child(std::size_t index) const;
  // Reparents; `keepWorldPose` keeps the world position, rotation and scale, otherwise the local
  // ones stay as they are. A null parent makes the object a root of the new parent's scene.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  SceneObject* Root();
  bool IsDescendantOf(const SceneObject& ancestor) const;
  // Calls `visit` with every object below this one, each parent before its children; without a
  // recursion, for trees of any depth.
  template <class Visit>
  void VisitDescendants(Visit visit) const;
  // A child by name, or a path of child names separated by '/', below this object.
  SceneObject* Find(std::string_view path) const;
  // The path from the scene root: "Canvas/Bars/Battery".
  std::string Path() const;

  Scene& GetScene() const { return *scene_; }
  World& world() const { return world_; }
  // True once Remove was asked for; the object goes at the end of the frame.
  bool IsRemovalPending() const { return removalPending_; }

  // Components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* AddComponent(const ClassInfo& type);
  Component* Get(const ClassInfo& type) const;
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticClass()));
  }
  template <class T>
  T* Get() const;
  template <class T>
  std::vector<T*> GetAll() const;
  // On this object or any descendant, depth first; inactive ones only when asked.
  template <class T>
  T* FindBelow(bool includeInactive = false) const;

 private:
  friend class World;
  friend class Transform;  // notes changes of the world pose
  // Called when the world pose or the layer may have changed.
  void NoteChanged() {
    if (followed_ && !changeListed_) ListChange();
  }
  void ListChange();
  void Attach(SceneObject* parent, std::size_t index);
  void Detach();
  void MoveToScene(Scene& scene);
  void RefreshLive();

  World& world_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool live_ = true;
  bool removalPending_ = false;
  Transform transform_;
  // Beside what a change of the transform touches anyway (its revisions, the children).
  bool followed_ = false;
  bool changeListed_ = false;  // on the World's list of changed objects
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gloam

#include "engine/core/component.h"

namespace gloam {

template <class Visit>
void SceneObject::VisitDescendants(Visit visit) const {
  if (children_.empty()) return;
  std::vector<SceneObject*> below(children_.rbegin(), children_.rend());
  while (!below.empty()) {
    SceneObject* o = below.back();
    below.pop_back();
    visit(*o);
    below.insert(below.end(), o->children_.rbegin(), o->children_.rend());
  }
}

template <class T>
T* SceneObject::Get() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::FindBelow(bool includeInactive) const {
  if (!includeInactive && !Live()) return nullptr;
  if (T* own = Get<T>()) return own;
  for (SceneObject* child : children_)
    if (T* found = child->FindBelow<T>(includeInactive)) return found;
  return nullptr;
}

}  // namespace gloam
