#pragma once
// Addresses name what a playtest reads, writes and calls:
//   Canvas/Bars/Battery/BatteryBar.spotLight.active   an object path, its last segment possibly a
//                                                     component type, then fields; a field that
//                                                     holds a reference leads on to its target
//   Player::instance.youSurvivedFor.text              Class::member, a class-wide field or
//   operation Player.position.y                                 parts of vectors: x y z w or an
//   index Clock::scale                                   the World's clock: scale (writable),
//                                                     frameTime, realFrameTime, time,
//                                                     realTime, sceneTime, frameCount
//   Screen::safeArea.top                              the World's screen: width, height (pixels)
//                                                     and safeArea {left, top, right, bottom}
//                                                     (writable: the insets in pixels)
// Objects answer active, live, name, tag, layer, position, localPosition, rotation,
// localRotation (Euler degrees) and localScale; components answer enabled and their fields.

#include "engine/core.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::playtest {

// What an address ends at: a value that can be read (and mostly written), or an operation.
class Place {
 public:
  Json Read() const;
  // Throws ValueError when the value does not fit or the place cannot be written.
  void Write(const Json& value, const ValueContext& ctx) const;
  bool IsOperation() const { return operation_ != nullptr; }
  // Runs the operation with a list of arguments and returns its result (null for none); throws
  // ValueError when they do not fit.
  Json Call(const Json& args, const ValueContext& ctx) const;

 private:
  friend std::optional<Place> Resolve(World& world, std::string_view address, std::string& why);
  Clock* clock_ = nullptr;               // a value of the clock, named by `objectProperty_` ...
  Screen* screen_ = nullptr;             // ... or of the screen ...
  SceneObject* object_ = nullptr;        // ... or an object's own property ...
  Component* component_ = nullptr;       // ... or a component's field or operation
  const FieldInfo* field_ = nullptr;     // null with object_: `objectProperty_` names the property
  std::string objectProperty_;
  const OperationInfo* operation_ = nullptr;
  std::vector<std::string> parts_;  // x / y / z / w / index into the value
};

// Resolves an address in the running world; nullopt with the reason when it names nothing.
std::optional<Place> Resolve(World& world, std::string_view address, std::string& why);

// Looks paths up in the World's active and kept-alive scenes.
class WorldContext final : public ValueContext {
 public:
  explicit WorldContext(World& world) : world_(world) {}
  SceneObject* FindObject(std::string_view path) const override { return world_.Find(path); }
  SceneObject* FindTemplate(std::string_view name) const override;

 private:
  World& world_;
};

}  // namespace gloam::playtest
