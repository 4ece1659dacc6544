/*
 * Holds the action asset as JSON text, parses it on construction and keeps pointers to its map and
 * actions, which callers then poll or subscribe to. Listeners subscribe through GameActions: one
 * table pairs each action with the handler it notifies, and both adding and removing walk that
 * table. The wrapper's listener list is the state these calls share; it records who is subscribed,
 * so a duplicate is refused and a replacement can reach every earlier listener. Enabling the asset
 * is a separate step left to the owner.
 */
#include "game/input/GeneralInput.h"

#include <algorithm>

namespace gloam::game {

namespace {

// The constructor looks up the map and the actions by the names in this text, and each binding
// names its action the same way, so a rename must be made in all these places. Scaling sits at two
// levels: LookTouch scales on the action, so a touch delta of (40, 0) reads as (2, 0), while Move
// and Look scale on the gamepad binding alone. A left stick pushed fully right therefore gives
// (0.5, 0), and the keyboard composite is not halved.
constexpr std::string_view kAssetText = R"json({
  "name": "GeneralInput",
  "maps": [
    {
      "name": "Game",
      "id": "6f1c2a9e-3b4d-4e8f-9a1b-2c3d4e5f6071",
      "actions": [
        { "name": "Move", "type": "Value", "id": "a1b2c3d4-0001-4f00-8000-00000000a001",
          "expectedControlType": "Vector2", "processors": "", "interactions": "",
          "initialStateCheck": true },
        { "name": "Look", "type": "Value", "id": "a1b2c3d4-0002-4f00-8000-00000000a002",
          "expectedControlType": "Vector2", "processors": "", "interactions": "",
          "initialStateCheck": true },
        { "name": "LookTouch", "type": "Value", "id": "a1b2c3d4-0003-4f00-8000-00000000a003",
          "expectedControlType": "Vector2", "processors": "ScaleVector2(x=0.05,y=0.05)",
          "interactions": "", "initialStateCheck": true },
        { "name": "Tap", "type": "Button", "id": "a1b2c3d4-0004-4f00-8000-00000000a004",
          "expectedControlType": "Button", "processors": "", "interactions": "",
          "initialStateCheck": false },
        { "name": "RaycastPosition", "type": "Value", "id": "a1b2c3d4-0005-4f00-8000-00000000a005",
          "expectedControlType": "Vector2", "processors": "", "interactions": "",
          "initialStateCheck": true },
        { "name": "Flashlight", "type": "Button", "id": "a1b2c3d4-0006-4f00-8000-00000000a006",
          "expectedControlType": "Button", "processors": "", "interactions": "",
          "initialStateCheck": false }
      ],
      "bindings": [
        { "name": "", "id": "b0000001-0000-4000-8000-00000000b001", "path": "<Gamepad>/leftStick",
          "interactions": "", "processors": "ScaleVector2(x=0.5,y=0.5)", "groups": "",
          "action": "Move", "isComposite": false, "isPartOfComposite": false },
        { "name": "Keyboard", "id": "b0000002-0000-4000-8000-00000000b002", "path": "2DVector",
          "interactions": "", "processors": "", "groups": "", "action": "Move",
          "isComposite": true, "isPartOfComposite": false },
        { "name": "up", "id": "b0000003-0000-4000-8000-00000000b003", "path": "<Keyboard>/w",
          "interactions": "", "processors": "", "groups": "", "action": "Move",
          "isComposite": false, "isPartOfComposite": true },
        { "name": "down", "id": "b0000004-0000-4000-8000-00000000b004", "path": "<Keyboard>/s",
          "interactions": "", "processors": "", "groups": "", "action": "Move",
          "isComposite": false, "isPartOfComposite": true },
        { "name": "left", "id": "b0000005-0000-4000-8000-00000000b005", "path": "<Keyboard>/a",
          "interactions": "", "processors": "", "groups": "", "action": "Move",
          "isComposite": false, "isPartOfComposite": true },
        { "name": "right", "id": "b0000006-0000-4000-8000-00000000b006", "path": "<Keyboard>/d",
          "interactions": "", "processors": "", "groups": "", "action": "Move",
          "isComposite": false, "isPartOfComposite": true },
        { "name": "", "id": "b0000007-0000-4000-8000-00000000b007", "path": "<Gamepad>/rightStick",
          "interactions": "", "processors": "ScaleVector2(x=0.05,y=0.05)", "groups": "",
          "action": "Look", "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b0000008-0000-4000-8000-00000000b008", "path": "<Mouse>/leftButton",
          "interactions": "", "processors": "", "groups": "", "action": "Tap",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b0000009-0000-4000-8000-00000000b009", "path": "<Touchscreen>/Press",
          "interactions": "", "processors": "", "groups": "", "action": "Tap",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000a-0000-4000-8000-00000000b00a", "path": "<Gamepad>/rightTrigger",
          "interactions": "", "processors": "", "groups": "", "action": "Tap",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000b-0000-4000-8000-00000000b00b", "path": "<Gamepad>/buttonSouth",
          "interactions": "", "processors": "", "groups": "", "action": "Flashlight",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000c-0000-4000-8000-00000000b00c", "path": "<Touchscreen>/position",
          "interactions": "", "processors": "", "groups": "", "action": "RaycastPosition",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000d-0000-4000-8000-00000000b00d", "path": "<Mouse>/position",
          "interactions": "", "processors": "", "groups": "", "action": "RaycastPosition",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000e-0000-4000-8000-00000000b00e", "path": "<Pointer>/position",
          "interactions": "", "processors": "", "groups": "", "action": "RaycastPosition",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b000000f-0000-4000-8000-00000000b00f", "path": "<Pen>/position",
          "interactions": "", "processors": "", "groups": "", "action": "RaycastPosition",
          "isComposite": false, "isPartOfComposite": false },
        { "name": "", "id": "b0000010-0000-4000-8000-00000000b010", "path": "<Touchscreen>/delta",
          "interactions": "", "processors": "", "groups": "", "action": "LookTouch",
          "isComposite": false, "isPartOfComposite": false }
      ]
    }
  ],
  "controlSchemes": []
})json";

using Handler = void (GeneralInput::IGameActions::*)(const ActionCallback&);

// The map's actions in subscription order, with the operation each one notifies.
struct Subscription {
  // A pointer to the accessor rather than to an action, so the table can be constant and serve the
  // actions of whichever wrapper the view belongs to.
  InputAction& (GeneralInput::GameActions::*action)() const;
  Handler handler;
};
// Subscribing and unsubscribing both loop over these rows, which keeps the two symmetric. A new
// action needs a row here as well as its accessor and handler; without the row its handler is not
// called.
constexpr Subscription kSubscriptions[] = {
    {&GeneralInput::GameActions::Move, &GeneralInput::IGameActions::OnMove},
    {&GeneralInput::GameActions::Look, &GeneralInput::IGameActions::OnLook},
    {&GeneralInput::GameActions::LookTouch, &GeneralInput::IGameActions::OnLookTouch},
    {&GeneralInput::GameActions::Tap, &GeneralInput::IGameActions::OnTap},
    {&GeneralInput::GameActions::RaycastPosition, &GeneralInput::IGameActions::OnRaycastPosition},
    {&GeneralInput::GameActions::Flashlight, &GeneralInput::IGameActions::OnFlashlight},
};

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run, even without a
// wrapper.
std::string_view GeneralInput::AssetText() { return kAssetText; }

// Members are initialised in the order the class declares them, not in the order written here, so
// asset_ must stay declared before m_Game, and m_Game before the action pointers. Passing true
// makes a failed lookup throw instead of leaving a null pointer for the accessors to dereference.
// The pointers come from the asset, so use them only before Dispose.
GeneralInput::GeneralInput(InputSystem& system)
    : asset_(ActionAsset::FromText(system, kAssetText)),
      m_Game(asset_->FindMap("Game", true)),
      m_Game_Move(m_Game->FindAction("Move", true)),
      m_Game_Look(m_Game->FindAction("Look", true)),
      m_Game_LookTouch(m_Game->FindAction("LookTouch", true)),
      m_Game_Tap(m_Game->FindAction("Tap", true)),
      m_Game_RaycastPosition(m_Game->FindAction("RaycastPosition", true)),
      m_Game_Flashlight(m_Game->FindAction("Flashlight", true)) {}

// Registers the listener in the wrapper's list and hooks it to each action in the table. The list
// belongs to the wrapper, so separate views from Game() see the same listeners.
void GeneralInput::GameActions::AddCallbacks(IGameActions* instance) const {
  auto& list = m_Wrapper->m_GameActionsCallbackInterfaces;
  // Null is ignored, which SetCallbacks relies on to clear all listeners. A listener already in
  // the list is skipped, since a second round of Add calls would subscribe it twice.
  if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
  list.push_back(instance);
  for (const Subscription& s : kSubscriptions) {
    InputAction& action = (this->*s.action)();
    // The lambda keeps the raw listener pointer, so a listener must be removed before it is
    // destroyed. The handler is copied out of the row.
    auto notify = [instance, handler = s.handler](const ActionCallback& c) { (instance->*handler)(c); };
    // All three phases reach the same handler, so a listener must tell them apart from the context
    // it receives. The instance is passed along as the key that Remove uses later.
    action.started.Add(instance, notify);
    action.performed.Add(instance, notify);
    action.canceled.Add(instance, notify);
  }
}

// Touches only the actions and leaves the wrapper's list alone, which lets SetCallbacks call it
// while looping over that list.
void GeneralInput::GameActions::UnregisterCallbacks(IGameActions* instance) const {
  for (const Subscription& s : kSubscriptions) {
    InputAction& action = (this->*s.action)();
    action.started.Remove(instance);
    action.performed.Remove(instance);
    action.canceled.Remove(instance);
  }
}

void GeneralInput::GameActions::RemoveCallbacks(IGameActions* instance) const {
  auto& list = m_Wrapper->m_GameActionsCallbackInterfaces;
  const auto it = std::find(list.begin(), list.end(), instance);
  // A listener that was never added, or null, ends here without touching the actions.
  if (it == list.end()) return;
  list.erase(it);
  UnregisterCallbacks(instance);
}

// Makes the given listener the only one; passing null leaves none.
void GeneralInput::GameActions::SetCallbacks(IGameActions* instance) const {
  auto& list = m_Wrapper->m_GameActionsCallbackInterfaces;
  for (IGameActions* registered : list) UnregisterCallbacks(registered);
  // The list must be emptied before AddCallbacks. If the new listener was already registered, a
  // leftover entry would make AddCallbacks return early, with its subscriptions just removed.
  list.clear();
  AddCallbacks(instance);
}

}  // namespace gloam::game
