#pragma once
// An action asset: action maps, their actions and bindings, and control schemes, read from the
// JSON format
//
//   { "name": "GeneralInput",
//     "maps": [ { "name": "Game", "id": "…",
//                 "actions": [ { "name": "Move", "type": "Value", "id": "…",
//                                "expectedControlType": "Vector2", "processors": "",
//                                "interactions": "", "initialStateCheck": true } ],
//                 "bindings": [ { "name": "", "id": "…", "path": "<Gamepad>/leftStick",
//                                 "interactions": "", "processors": "ScaleVector2(x=0.5,y=0.5)",
//                                 "groups": "", "action": "Move",
//                                 "isComposite": false, "isPartOfComposite": false } ] } ],
//     "controlSchemes": [ { "name": "Pad", "bindingGroup": "Pad",
//                           "devices": [ { "devicePath": "<Gamepad>", "isOptional": false,
//                                          "isOR": false } ] } ] }
//
// A composite is a binding with "isComposite": true and the path "2DVector" (or
// "2DVector(mode=0|1|2)", see CompositeMode), followed by its parts: bindings with
// "isPartOfComposite": true named "up", "down", "left" or "right". Action types are "Value",
// "Button" and "PassThrough"; expected control types "Vector2", "Stick", "Dpad" (2-D) or
// "Button", "Axis", "Key", "Analog", "Digital" (1-D), or empty to take the bindings' kind.
// Interactions are not supported: any is an error.
//
// The asset reads the devices of one input system and is updated by it while it lives.

#include "engine/input/action_map.h"
#include "engine/input/input_binding.h"
#include "engine/reflect/value_codec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class InputSystem;

// A broken asset: the message names the map, the action and the binding (index in its map and
// path) concerned.
struct ActionAssetError : ValueError {
  using ValueError::ValueError;
};

class ActionAsset {
 public:
  static std::unique_ptr<ActionAsset> FromJson(InputSystem& system, const Json& json);
  static std::unique_ptr<ActionAsset> FromText(InputSystem& system, std::string_view text);
  ~ActionAsset();
  ActionAsset(const ActionAsset&) = delete;
  ActionAsset& operator=(const ActionAsset&) = delete;

  const std::string& name() const { return name_; }
  // nullptr once the input system is gone; the actions then keep their last state.
  InputSystem* system() const { return system_; }

  std::vector<ActionMap*> maps() const;
  ActionMap* FindMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // "Move", "Game/Move" or an action id; with `throwIfNotFound` a missing action throws
  // ActionAssetError, otherwise it gives nullptr.
  InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
  // Every action of every map, map by map.
  std::vector<InputAction*> actions() const;
  bool Contains(const InputAction& action) const;
  // Every binding of every map, map by map.
  std::vector<InputBinding> bindings() const;
  // The index in bindings() of the first binding the mask matches and, through `action`, the
  // action it is bound to; -1 and nullptr when none matches.
  int FindBinding(const BindingMask& mask, InputAction** action) const;
  const std::vector<ControlScheme>& controlSchemes() const { return controlSchemes_; }

  void Enable();
  void Disable();
  bool enabled() const;  // every map enabled

  // Only bindings that match the mask are read.
  const std::optional<BindingMask>& bindingMask() const { return bindingMask_; }
  void SetBindingMask(std::optional<BindingMask> mask) { bindingMask_ = std::move(mask); }
  // Only these devices (by InputDevice::id) are read.
  const std::optional<std::vector<int>>& devices() const { return devices_; }
  void SetDevices(std::optional<std::vector<int>> devices) { devices_ = std::move(devices); }

  // ---- for the input system
  void Update();
  void DetachSystem() { system_ = nullptr; }

 private:
  friend class ActionAssetReader;
  explicit ActionAsset(InputSystem& system);

  InputSystem* system_;
  std::string name_;
  std::vector<std::unique_ptr<ActionMap>> maps_;
  std::vector<ControlScheme> controlSchemes_;
  std::optional<BindingMask> bindingMask_;
  std::optional<std::vector<int>> devices_;
};

}  // namespace gloam
