/*
 * Turns a release on a menu row into a choice or a step of the entry shown there, by how far
 * across the row it fell. Presses that began or ended on another object are ignored.
 */
#include "game/menu/MenuRow.h"

#include "game/menu/PauseMenu.h"

namespace gloam::game {

GLOAM_DESCRIBE(MenuRow, Component) {
  r.Field("menu", &MenuRow::menu);
  r.Field("row", &MenuRow::row);
}

namespace {
constexpr float kLabelShare = 0.55f;  // the label's part of the row, from the left
}  // namespace

void MenuRow::OnPointerUp(PointerEvent& event) {
  const UIRect* rect = object().Get<UIRect>();
  if (!menu || !rect || event.pointerPress != &object() || event.pointerCurrentRaycast != &object()) return;
  Vec2 local;
  if (!UIRect::ScreenToLocal(*rect, event.position, nullptr, local)) return;
  const Rectangle area = rect->Rect();
  const float across = area.width() > 0 ? (local.x - area.min.x) / area.width() : 0;
  // With the list scrolled so that first_ is 3, row 2 stands for entry 5.
  const int entry = menu->first_ + row;
  menu->focus_ = entry;
  // The value part divides at 0.775: 0.6 steps down, 0.9 steps up.
  if (across < kLabelShare)
    menu->Choose(entry);
  else
    menu->StepEntry(entry, across < (1 + kLabelShare) / 2 ? -1 : 1);
}

}  // namespace gloam::game
