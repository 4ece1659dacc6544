/*
 * Describes the single flag that the focus toggle writes.
 */
#include "game/survival/Flashburn.h"

namespace gloam::game {

GLOAM_DESCRIBE(Flashburn, Component) { r.Field("isFocused", &Flashburn::isFocused); }

}  // namespace gloam::game
