#pragma once
// The game's one action asset, "GeneralInput", with its map "Game" of six actions: walking,
// looking, touch looking, tapping, the pointer position and the flashlight button. The wrapper
// builds the asset from the text it holds and hands out the map and the actions; it enables
// nothing by itself.

#include "engine/input.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace gloam::game {

class GeneralInput {
 public:
  // Notifications of the map's actions, for whoever wants them instead of polling.
  class IGameActions {
   public:
    virtual ~IGameActions() = default;
    virtual void OnMove(const ActionCallback& context) = 0;
    virtual void OnLook(const ActionCallback& context) = 0;
    virtual void OnLookTouch(const ActionCallback& context) = 0;
    virtual void OnTap(const ActionCallback& context) = 0;
    virtual void OnRaycastPosition(const ActionCallback& context) = 0;
    virtual void OnFlashlight(const ActionCallback& context) = 0;
  };

  // A view of the map "Game" of one wrapper; owns nothing.
  class GameActions {
   public:
    explicit GameActions(GeneralInput& wrapper) : m_Wrapper(&wrapper) {}
    InputAction& Move() const { return *m_Wrapper->m_Game_Move; }
    InputAction& Look() const { return *m_Wrapper->m_Game_Look; }
    InputAction& LookTouch() const { return *m_Wrapper->m_Game_LookTouch; }
    InputAction& Tap() const { return *m_Wrapper->m_Game_Tap; }
    InputAction& RaycastPosition() const { return *m_Wrapper->m_Game_RaycastPosition; }
    InputAction& Flashlight() const { return *m_Wrapper->m_Game_Flashlight; }
    ActionMap& Get() const { return *m_Wrapper->m_Game; }
    operator ActionMap&() const { return Get(); }  // NOLINT: the view stands for its map
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    void AddCallbacks(IGameActions* instance) const;
    void RemoveCallbacks(IGameActions* instance) const;
    void SetCallbacks(IGameActions* instance) const;

   private:
    void UnregisterCallbacks(IGameActions* instance) const;
    GeneralInput* m_Wrapper;
  };

  // Builds the asset on the input system's devices. Throws ActionAssetError if the asset file is
  // missing or broken, or the map or an action is missing from it.
  explicit GeneralInput(InputSystem& system);
  GeneralInput(const GeneralInput&) = delete;
  GeneralInput& operator=(const GeneralInput&) = delete;

  // The action asset as the game ships it (content/input/GeneralInput.json), with the player's
  // remapped bindings (Settings::bindings) in place of the asset's own paths. Throws
  // ActionAssetError when the file is missing or not JSON.
  static Json AssetJson();

  ActionAsset& asset() const { return *asset_; }
  void Dispose() { asset_.reset(); }
  const std::optional<BindingMask>& bindingMask() const { return asset_->bindingMask(); }
  void SetBindingMask(std::optional<BindingMask> mask) { asset_->SetBindingMask(std::move(mask)); }
  const std::optional<std::vector<int>>& devices() const { return asset_->devices(); }
  void SetDevices(std::optional<std::vector<int>> devices) { asset_->SetDevices(std::move(devices)); }
  const std::vector<ControlScheme>& controlSchemes() const { return asset_->controlSchemes(); }
  bool Contains(const InputAction& action) const { return asset_->Contains(action); }
  std::vector<InputAction*> actions() const { return asset_->actions(); }
  void Enable() { asset_->Enable(); }
  void Disable() { asset_->Disable(); }
  std::vector<InputBinding> bindings() const { return asset_->bindings(); }
  InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
    return asset_->FindAction(actionNameOrId, throwIfNotFound);
  }
  int FindBinding(const BindingMask& mask, InputAction** action) const {
    return asset_->FindBinding(mask, action);
  }
  GameActions Game() { return GameActions(*this); }

 private:
  std::vector<IGameActions*> m_GameActionsCallbackInterfaces;
  std::unique_ptr<ActionAsset> asset_;
  ActionMap* m_Game = nullptr;
  InputAction* m_Game_Move = nullptr;
  InputAction* m_Game_Look = nullptr;
  InputAction* m_Game_LookTouch = nullptr;
  InputAction* m_Game_Tap = nullptr;
  InputAction* m_Game_RaycastPosition = nullptr;
  InputAction* m_Game_Flashlight = nullptr;
};

}  // namespace gloam::game
