/*
 * Wraps the action asset built from JSON and connects listeners to its "Game" map. The constructor
 * looks up the map and its actions once, and the GameActions views reach them through the wrapper.
 * Listeners are recorded in the wrapper, so all views of it share one list, and one table drives
 * both subscribing and unsubscribing.
 */
#include "game/input/GeneralInput.h"

#include <algorithm>

#include "engine/reflect/field_traits.h"
#include "game/input/ActionAssetFile.h"

namespace gloam::game {

namespace {

constexpr const char* kAssetFile = "input/GeneralInput.json";

using Handler = void (GeneralInput::IGameActions::*)(const ActionCallback&);

// The map's actions in subscription order, with the operation each one notifies.
struct Subscription {
  InputAction& (GeneralInput::GameActions::*action)() const;
  Handler handler;
};
// An action left out of this table would still be readable by polling, but would notify no
// listener.
constexpr Subscription kSubscriptions[] = {
    {&GeneralInput::GameActions::Move, &GeneralInput::IGameActions::OnMove},
    {&GeneralInput::GameActions::Look, &GeneralInput::IGameActions::OnLook},
    {&GeneralInput::GameActions::LookTouch, &GeneralInput::IGameActions::OnLookTouch},
    {&GeneralInput::GameActions::Tap, &GeneralInput::IGameActions::OnTap},
    {&GeneralInput::GameActions::RaycastPosition, &GeneralInput::IGameActions::OnRaycastPosition},
    {&GeneralInput::GameActions::Flashlight, &GeneralInput::IGameActions::OnFlashlight},
};

}  // namespace

Json GeneralInput::AssetJson() { return ReadActionAssetFile(kAssetFile); }

// The members are initialised in the order the class declares them, so asset_ must stay declared
// before the map and the map before its actions. Passing true makes a missing name throw, which
// lets the views dereference the pointers unchecked.
GeneralInput::GeneralInput(InputSystem& system)
    : asset_(ActionAsset::FromJson(system, AssetJson())),
      m_Game(asset_->FindMap("Game", true)),
      m_Game_Move(m_Game->FindAction("Move", true)),
      m_Game_Look(m_Game->FindAction("Look", true)),
      m_Game_LookTouch(m_Game->FindAction("LookTouch", true)),
      m_Game_Tap(m_Game->FindAction("Tap", true)),
      m_Game_RaycastPosition(m_Game->FindAction("RaycastPosition", true)),
      m_Game_Flashlight(m_Game->FindAction("Flashlight", true)) {}

void GeneralInput::GameActions::AddCallbacks(IGameActions* instance) const {
  auto& list = m_Wrapper->m_GameActionsCallbackInterfaces;
  // Registering the same listener twice would deliver every notification twice.
  if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
  list.push_back(instance);
  for (const Subscription& s : kSubscriptions) {
    InputAction& action = (this->*s.action)();
    // The raw pointer is captured, so a listener must be removed before it is destroyed. It is
    // also the key for removal. One listener takes 6 * 3 = 18 subscriptions.
    auto notify = [instance, handler = s.handler](const ActionCallback& c) { (instance->*handler)(c); };
    action.started.Add(instance, notify);
    action.performed.Add(instance, notify);
    action.canceled.Add(instance, notify);
  }
}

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
  if (it == list.end()) return;
  list.erase(it);
  UnregisterCallbacks(instance);
}

void GeneralInput::GameActions::SetCallbacks(IGameActions* instance) const {
  auto& list = m_Wrapper->m_GameActionsCallbackInterfaces;
  // UnregisterCallbacks leaves the list alone, so it can be called while walking it;
  // RemoveCallbacks would erase from it mid-loop.
  for (IGameActions* registered : list) UnregisterCallbacks(registered);
  // Without this, a listener that was already registered would be found in the list by
  // AddCallbacks and stay unsubscribed. A null instance just leaves no listeners.
  list.clear();
  AddCallbacks(instance);
}

}  // namespace gloam::game
