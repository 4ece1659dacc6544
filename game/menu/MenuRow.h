#pragma once
// One entry's row of the pause menu: a tap or click on its label chooses the entry, on the left
// or right half of its value steps the value down or up. The menu fills in the texts.

#include "engine/core.h"
#include "engine/ui.h"

namespace gloam::game {

class PauseMenu;

class MenuRow : public Component {
  GLOAM_CLASS(MenuRow)
 public:
  Ref<PauseMenu> menu;
  int row = 0;  // its place among the rows shown

  void OnPointerUp(PointerEvent& event) override;
};

}  // namespace gloam::game
