#pragma once
// The look of a use button (a spare battery, a pill): its icon shows heldSprite while the player
// holds one of the supply and emptySprite, dimmed to emptyTint, while none is left, so the button
// never promises what the player has not got.

#include <utility>

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

enum class Supply { Batteries, Pills };

class SupplyButton : public Component {
  GLOAM_CLASS(SupplyButton)
 public:
  Supply supply = Supply::Batteries;
  Ref<UIImage> icon;
  Sprite heldSprite;
  Sprite emptySprite;
  Color emptyTint{1, 1, 1, 0.35f};

  void OnFrame() override;

  // Spares of the supply held now; 0 without the bar that counts them.
  int Held() const;
};

}  // namespace gloam::game

namespace gloam {
template <>
struct EnumNames<game::Supply> {
  static constexpr std::pair<game::Supply, const char*> values[] = {
      {game::Supply::Batteries, "batteries"}, {game::Supply::Pills, "pills"}};
};
}  // namespace gloam
