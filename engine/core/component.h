#pragma once
// The base of every component. A component overrides the hooks it needs; the World calls them in
// the frame order of the engine (see World::Frame).

#include "engine/core/object.h"
#include "engine/reflect/class_info.h"

#include <cstdint>
#include <string_view>

namespace gloam {

class Collider;
class SceneObject;
class Transform;
class World;
struct PointerEvent;

class Component : public Object {
 public:
  static const ClassInfo& StaticClass();
  virtual const ClassInfo& Class() const { return StaticClass(); }

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const { return *world_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not yet removed.
  bool Live() const { return enabled_ && created_ && objectActive_; }

  // Hooks. OnCreate runs once, when the component first finds its object active (right away for
  // one added to an active object, after all fields are set for one loaded from level data).
  // OnFirstFrame runs once, before the first OnFrame, in the first frame it is active.
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  // A class that does not override these reaches the base ones, which tell the World so: it
  // stops calling them (with 10,000s of components, the calls of empty hooks add up).
  virtual void OnFrame() { lacksFrameHook_ = true; }
  virtual void OnLateFrame() { lacksLateFrameHook_ = true; }
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual void OnRemove() {}
  virtual void OnEnter(Collider&) {}
  virtual void OnLeave(Collider&) {}
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}

  // Runs the named operation of this component after `delay` seconds of scaled game time.
  void Schedule(std::string_view operation, float delay);
  // Drops this component's pending calls of one operation, or all of them for an empty name.
  void CancelScheduled(std::string_view operation = {});
  bool IsScheduled(std::string_view operation) const;

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  // The object's world, and a copy of whether the object is active in the hierarchy that the
  // object keeps up to date: the checks of every frame read the component alone.
  World* world_ = nullptr;
  std::uint64_t serial_ = 0;  // creation order among the World's components
  bool objectActive_ = false;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool firstFrameDone_ = false;
  bool lacksFrameHook_ = false, lacksLateFrameHook_ = false;
  bool activeHooked_ = false;  // OnActivate ran and OnDeactivate has not yet
  bool removalPending_ = false;
};

}  // namespace gloam
