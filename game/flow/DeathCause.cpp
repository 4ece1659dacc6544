/*
 * Turns a cause of death into the two fixed texts of the death screen, which Player::KillInternal
 * joins with a line break.
 */
#include "game/flow/DeathCause.h"

namespace gloam::game {

DeathNote Describe(DeathCause cause) {
  switch (cause) {
    case DeathCause::Dark:
      return {"The dark took you.",
              "Tip: keep a spare battery and change it before the light dies; fear climbs in the dark."};
    case DeathCause::Ghost:
      return {"A ghost caught you.",
              "Tip: focus the beam on a ghost to burn it away, and take a pill when fear runs high."};
    case DeathCause::Gas:
      return {"The gas choked you.", "Tip: turn the valve, or get out before the room fills."};
    case DeathCause::Well:
      return {"You fell into the well.", "Tip: light your way in the cellar and walk round the well."};
    case DeathCause::Monster:
      return {"The monster caught you.",
              "Tip: burn it with the focused beam and keep out of its reach."};
    // Leaves the switch for the empty pair below. The texts are empty strings, not null, because
    // KillInternal reads the first character of `what` to tell whether there is a cause to show.
    case DeathCause::Unknown:
      break;
  }
  return {"", ""};
}

}  // namespace gloam::game
