/*
 * Switches a map's actions on and off, updates them, and narrows what they read to the asset's
 * binding mask and device list. Both are looked up in the asset on each call, so a change there
 * shows at the next call of Uses or DevicesFor. SameId is the id comparison behind the lookups
 * here, in the asset and in the reader.
 */
#include "engine/input/action_map.h"

#include "engine/input/action_asset.h"
#include "engine/input/input_system.h"

#include <algorithm>
#include <stdexcept>

namespace gloam {

namespace {
std::string_view Unbraced(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}
}  // namespace

bool SameId(std::string_view a, std::string_view b) {
  // An empty id equals nothing, not even another empty one, so two actions without ids do not
  // match each other. "{a1}" and "a1" are the same id, but upper and lower case differ.
  return !Unbraced(a).empty() && Unbraced(a) == Unbraced(b);
}

ActionMap::ActionMap(ActionAsset& asset, std::string name, std::string id)
    : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

std::vector<InputAction*> ActionMap::actions() const {
  std::vector<InputAction*> out;
  for (const auto& action : actions_) out.push_back(action.get());
  return out;
}

InputAction* ActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& action : actions_)
    if (action->name() == nameOrId || SameId(action->id(), nameOrId)) return action.get();
  if (throwIfNotFound)
    throw ActionAssetError("the action map \"" + name_ + "\" has no action \"" +
                           std::string(nameOrId) + "\"");
  return nullptr;
}

void ActionMap::Enable() {
  if (enabled_) return;
  if (!asset_.system())
    throw std::logic_error("the action map \"" + name_ + "\" outlived its input system");
  enabled_ = true;
  for (const auto& action : actions_) action->Enable();
}

void ActionMap::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  for (const auto& action : actions_) action->Disable();
}

bool ActionMap::Uses(int binding) const {
  const auto& mask = asset_.bindingMask();
  return !mask || mask->Matches(bindings_.at(binding));
}

std::vector<const InputDevice*> ActionMap::DevicesFor(DeviceKind kind) const {
  if (!asset_.system()) return {};
  std::vector<const InputDevice*> devices = asset_.system()->Devices(kind);
  // Without a list every device of the kind stays; an empty list leaves none.
  if (const auto& allowed = asset_.devices())
    std::erase_if(devices, [&](const InputDevice* device) {
      return std::find(allowed->begin(), allowed->end(), device->id()) == allowed->end();
    });
  return devices;
}

void ActionMap::Update() {
  if (!enabled_) return;
  for (const auto& action : actions_) {
    action->Update();
    if (!enabled_) return;  // a handler disabled the map
  }
}

}  // namespace gloam
