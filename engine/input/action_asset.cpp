/*
 * Builds an asset from JSON and answers lookups over the maps it owns, walking them in the order
 * they were read. Text is parsed into JSON first and then takes the same path as ready JSON,
 * through ActionAssetReader. The constructor registers the asset with the input system and the
 * destructor takes that back, unless DetachSystem has cleared the pointer. Enabling, disabling and
 * updating are passed on map by map.
 */
#include "engine/input/action_asset.h"

#include "engine/core/json_text.h"
#include "engine/input/action_asset_reader.h"
#include "engine/input/input_system.h"

#include <algorithm>

namespace gloam {

ActionAsset::ActionAsset(InputSystem& system) : system_(&system) { system.Attach(*this); }

ActionAsset::~ActionAsset() {
  if (system_) system_->Detach(*this);
}

std::unique_ptr<ActionAsset> ActionAsset::FromJson(InputSystem& system, const Json& json) {
  // The constructor is private, so make_unique cannot call it. Holding the asset in a unique_ptr
  // before reading means that a throw from Read destroys it, and the destructor then detaches it
  // from the system.
  std::unique_ptr<ActionAsset> asset(new ActionAsset(system));
  ActionAssetReader::Read(*asset, json);
  return asset;
}

std::unique_ptr<ActionAsset> ActionAsset::FromText(InputSystem& system, std::string_view text) {
  Json json;
  try {
    json = ParseJsonText(text).data;
  } catch (const JsonTextError& e) {
    throw ActionAssetError("the action asset is not valid JSON: line " + std::to_string(e.line) +
                           ": " + e.what());
  }
  return FromJson(system, json);
}

std::vector<ActionMap*> ActionAsset::maps() const {
  std::vector<ActionMap*> out;
  for (const auto& map : maps_) out.push_back(map.get());
  return out;
}

ActionMap* ActionAsset::FindMap(std::string_view nameOrId, bool throwIfNotFound) const {
  for (const auto& map : maps_)
    if (map->name() == nameOrId || SameId(map->id(), nameOrId)) return map.get();
  if (throwIfNotFound)
    throw ActionAssetError("the action asset \"" + name_ + "\" has no map \"" +
                           std::string(nameOrId) + "\"");
  return nullptr;
}

InputAction* ActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
  InputAction* found = nullptr;
  const std::size_t slash = nameOrId.find('/');
  // Splits at the first slash, so "Game/Move" looks only in the map "Game", while a bare "Move"
  // takes the first map that has such an action.
  if (slash != std::string_view::npos) {
    if (const ActionMap* map = FindMap(nameOrId.substr(0, slash)))
      found = map->FindAction(nameOrId.substr(slash + 1));
  } else {
    for (const auto& map : maps_)
      if ((found = map->FindAction(nameOrId))) break;
  }
  if (!found && throwIfNotFound)
    throw ActionAssetError("the action asset \"" + name_ + "\" has no action \"" +
                           std::string(nameOrId) + "\"");
  return found;
}

std::vector<InputAction*> ActionAsset::actions() const {
  std::vector<InputAction*> out;
  for (const auto& map : maps_)
    for (InputAction* action : map->actions()) out.push_back(action);
  return out;
}

bool ActionAsset::Contains(const InputAction& action) const {
  return &action.map().asset() == this;
}

std::vector<InputBinding> ActionAsset::bindings() const {
  std::vector<InputBinding> out;
  for (const auto& map : maps_)
    out.insert(out.end(), map->bindings().begin(), map->bindings().end());
  return out;
}

int ActionAsset::FindBinding(const BindingMask& mask, InputAction** action) const {
  // Counts on across maps to agree with the order of bindings(): with three bindings in the first
  // map, a match on the second binding of the next one gives 3 + 1 = 4.
  int index = 0;
  for (const auto& map : maps_) {
    for (const InputBinding& binding : map->bindings()) {
      if (mask.Matches(binding)) {
        if (action) *action = map->FindAction(binding.action);
        return index;
      }
      ++index;
    }
  }
  if (action) *action = nullptr;
  return -1;
}

void ActionAsset::Enable() {
  for (const auto& map : maps_) map->Enable();
}

void ActionAsset::Disable() {
  for (const auto& map : maps_) map->Disable();
}

bool ActionAsset::enabled() const {
  // all_of is true for an empty range, so without this test an asset with no maps would count as
  // enabled.
  return !maps_.empty() &&
         std::all_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->enabled(); });
}

void ActionAsset::Update() {
  for (const auto& map : maps_) map->Update();
}

}  // namespace gloam
