/*
 * Keeps the scene tree consistent while objects are switched, reparented and given components.
 * Parent pointer, child or root list, owning scene and cached live flag must agree, so SetParent
 * updates them in a fixed order: Detach, MoveToScene when the scenes differ, then Attach. The
 * World is told last, through UpdateActivation or ComponentAdded, once the flags are settled.
 */
#include "engine/core/scene_object.h"

#include "engine/core/world.h"

#include <algorithm>

namespace gloam {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : world_(world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::Activate(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshLive();
  world_.UpdateActivation(*this);
}

// Descendants come parent first, so each reads a parent flag that is already up to date. Switching
// off a root clears live_ all the way down; an object whose own active_ is false stays off when
// the root returns.
void SceneObject::RefreshLive() {
  const auto refresh = [](SceneObject& o) {
    o.live_ = o.active_ && (!o.parent_ || o.parent_->live_);
    for (const auto& c : o.components_) c->objectActive_ = o.live_;
  };
  refresh(*this);
  VisitDescendants(refresh);
}

void SceneObject::ListChange() {
  changeListed_ = true;
  world_.changed_.emplace_back(this);
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// "Bars/Battery" asks a child named Bars for "Battery", whose empty rest makes it return itself.
// If that fails, the next sibling of the same name is tried.
SceneObject* SceneObject::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return const_cast<SceneObject*>(this);
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (SceneObject* child : children_)
    if (child->name_ == head)
      if (SceneObject* found = child->Find(rest)) return found;
  return nullptr;
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void SceneObject::Attach(SceneObject* parent, std::size_t index) {
  parent_ = parent;
  transform_.MarkChanged();
  RefreshLive();
  auto& siblings = parent ? parent->children_ : scene_->roots_;
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())),
                  this);
}

// Ownership of the whole subtree moves, since a scene owns its objects in one flat list. The root
// lists are left to Detach and Attach, so this runs between them.
void SceneObject::MoveToScene(Scene& scene) {
  if (scene_ == &scene) return;
  auto& from = scene_->objects_;
  const auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  scene.objects_.push_back(std::move(*it));
  from.erase(it);
  scene_ = &scene;
  for (SceneObject* child : children_) child->MoveToScene(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  // A parent from below this object would close a loop, and walks up the parents, such as Root,
  // would not end.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
  // Read while the old parent is still linked, because world values are computed through it.
  const Vec3 position = transform_.Position();
  const Quat rotation = transform_.Rotation();
  const Vec3 scale = transform_.LossyScale();
  Detach();
  if (parent && parent->scene_ != scene_) MoveToScene(*parent->scene_);
  Attach(parent, static_cast<std::size_t>(-1));
  if (keepWorldPose) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3(1);
    // World scale 2 under a parent of scale 4 becomes local 0.5. A zero in the parent's scale
    // cannot be divided out, so the world scale is then used as it is.
    transform_.SetLocalScale(glm::all(glm::notEqual(parentScale, Vec3(0))) ? scale / parentScale
                                                                           : scale);
  }
  world_.UpdateActivation(*this);
}

Component* SceneObject::AddComponent(const ClassInfo& type) {
  Component* created = type.Create();
  if (!created) return nullptr;
  created->object_ = this;
  created->world_ = &world_;
  created->objectActive_ = live_;
  components_.emplace_back(created);
  world_.ComponentAdded(*created);
  return created;
}

Component* SceneObject::Get(const ClassInfo& type) const {
  for (const auto& c : components_)
    if (c->Class().IsA(type)) return c.get();
  return nullptr;
}

}  // namespace gloam
