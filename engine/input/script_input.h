#pragma once
// Input steps of playtest scripts and headless runs. They go through the same event queue as the
// real devices, so they take effect at the next frame's input step, and stay as set until a
// later step changes them (a held key stays held across frames).
//
//   {"keyboard": {"w": true, "d": true}}       keys held (true) or released (false); key names
//                                              as in <Keyboard> paths ("space", "leftShift" ...)
//   {"mouse": {"position": [x, y], "move": [dx, dy], "left": true, "right": false,
//              "middle": false}}               every field optional; position in screen pixels
//                                              from the bottom-left corner, y up; "move" moves
//                                              the mouse by (dx, dy) (with "position" as well,
//                                              it is the movement reported for this frame)
//   {"gamepad": {"id": 0, "connect": true}}    connects a physical gamepad under an id the script
//                                              chooses
//   {"gamepad": {"id": 0, "leftStick": [x, y], "rightStick": [x, y], "leftTrigger": 0.5,
//                "rightTrigger": 1, "buttons": {"buttonSouth": true}}}
//                                              sticks from -1 to 1 (before the dead zone),
//                                              triggers from 0 to 1; buttons by their <Gamepad>
//                                              names ("buttonSouth", "start", "dpad/up" ...);
//                                              may follow "connect": true in the same step
//   {"gamepad": {"id": 0, "disconnect": true}}
//   {"touch": {"id": 1, "phase": "began", "position": [x, y]}}
//                                              phases "began", "moved", "stationary", "ended",
//                                              "canceled"; position needed for began and moved;
//                                              a touch's delta is its change of position since
//                                              its previous event, and it leaves the active list
//                                              after the frame in which it ended
//   {"touches": [ {...}, {...} ]}              several touches in one frame, in order
//   {"pen": {"position": [x, y], "press": true}}

#include "engine/reflect/value_codec.h"

namespace gloam {

class InputSystem;

// False when `step` is not an input step. Throws ValueError, saying what is wrong, for an input
// step that is malformed; nothing of a malformed step is queued.
bool ApplyScriptInput(InputSystem& input, const Json& step);

}  // namespace gloam
