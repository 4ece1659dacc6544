#pragma once
// A named set of actions and their bindings within an action asset; enabled and disabled as one.

#include "engine/input/input_action.h"
#include "engine/input/input_binding.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class ActionAsset;
class InputDevice;

class ActionMap {
 public:
  ActionMap(ActionAsset& asset, std::string name, std::string id);

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  ActionAsset& asset() const { return asset_; }
  std::vector<InputAction*> actions() const;
  const std::vector<InputBinding>& bindings() const { return bindings_; }
  // By name or id (braces around an id are optional). With `throwIfNotFound`, a missing action
  // throws ActionAssetError; otherwise it gives nullptr.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

  // Enabling needs the asset's input system to be alive (throws std::logic_error otherwise).
  void Enable();
  void Disable();
  bool enabled() const { return enabled_; }

  // ---- for the actions' bindings
  // Whether a binding of this map passes the asset's binding mask.
  bool Uses(int binding) const;
  // The devices of a layout the asset may read.
  std::vector<const InputDevice*> DevicesFor(DeviceKind kind) const;
  void Update();

 private:
  friend class ActionAssetReader;

  ActionAsset& asset_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputBinding> bindings_;
  bool enabled_ = false;
};

// Ids compare without the braces that some writers put around them.
bool SameId(std::string_view a, std::string_view b);

}  // namespace gloam
