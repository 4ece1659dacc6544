/*
 * Supplies the action asset that the input tests share, as JSON text for ActionAsset::FromText.
 * Its single map, "Game", lists actions and then bindings, and a binding names the action it
 * drives. Several bindings may feed one action: Tap takes the mouse button, the touch press and
 * the right trigger, and RaycastPosition takes four kinds of position. Tests depend on details of
 * this text, such as the id "a4" for Tap, the scale factors, and the totals of 6 actions and 16
 * bindings, so a change here has to be carried over to them.
 */
#include "input_fixture.h"

namespace gloam::testing {

// The raw string needs its "json" delimiter because processor calls such as
// ScaleVector2(x=0.5,y=0.5) end in a parenthesis and a quote, which would close a plain one. The
// order of the bindings matters: the four keys must directly follow the 2DVector entry they are
// parts of. Move and Look are scaled on their stick bindings, so the keys of Move keep full
// length, while LookTouch is scaled on the action and thus for whatever drives it. The Value
// actions set initialStateCheck, so they take up input already held when the map is enabled; the
// two Button actions do not.
const char* const kGameActions = R"json({
  "name": "GeneralInput",
  "maps": [ {
    "name": "Game", "id": "{6b1a1f0e-1c3e-4c55-9d4e-6f1d5e3a2b01}",
    "actions": [
      {"name": "Move", "type": "Value", "id": "a1", "expectedControlType": "Vector2",
       "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Look", "type": "Value", "id": "a2", "expectedControlType": "Vector2",
       "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "LookTouch", "type": "Value", "id": "a3", "expectedControlType": "Vector2",
       "processors": "ScaleVector2(x=0.05,y=0.05)", "interactions": "", "initialStateCheck": true},
      {"name": "Tap", "type": "Button", "id": "a4", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "RaycastPosition", "type": "Value", "id": "a5", "expectedControlType": "Vector2",
       "processors": "", "interactions": "", "initialStateCheck": true},
      {"name": "Flashlight", "type": "Button", "id": "a6", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false}
    ],
    "bindings": [
      {"name": "", "id": "b1", "path": "<Gamepad>/leftStick", "interactions": "",
       "processors": "ScaleVector2(x=0.5,y=0.5)", "groups": "", "action": "Move",
       "isComposite": false, "isPartOfComposite": false},
      {"name": "Keyboard", "id": "b2", "path": "2DVector", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
      {"name": "up", "id": "b3", "path": "<Keyboard>/w", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "down", "id": "b4", "path": "<Keyboard>/s", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "left", "id": "b5", "path": "<Keyboard>/a", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "right", "id": "b6", "path": "<Keyboard>/d", "interactions": "", "processors": "",
       "groups": "", "action": "Move", "isComposite": false, "isPartOfComposite": true},
      {"name": "", "id": "b7", "path": "<Gamepad>/rightStick", "interactions": "",
       "processors": "ScaleVector2(x=0.05,y=0.05)", "groups": "", "action": "Look",
       "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b8", "path": "<Mouse>/leftButton", "interactions": "", "processors": "",
       "groups": "", "action": "Tap", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b9", "path": "<Touchscreen>/Press", "interactions": "", "processors": "",
       "groups": "", "action": "Tap", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b10", "path": "<Gamepad>/rightTrigger", "interactions": "",
       "processors": "", "groups": "", "action": "Tap", "isComposite": false,
       "isPartOfComposite": false},
      {"name": "", "id": "b11", "path": "<Gamepad>/buttonSouth", "interactions": "",
       "processors": "", "groups": "", "action": "Flashlight", "isComposite": false,
       "isPartOfComposite": false},
      {"name": "", "id": "b12", "path": "<Touchscreen>/position", "interactions": "",
       "processors": "", "groups": "", "action": "RaycastPosition", "isComposite": false,
       "isPartOfComposite": false},
      {"name": "", "id": "b13", "path": "<Mouse>/position", "interactions": "", "processors": "",
       "groups": "", "action": "RaycastPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b14", "path": "<Pointer>/position", "interactions": "", "processors": "",
       "groups": "", "action": "RaycastPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b15", "path": "<Pen>/position", "interactions": "", "processors": "",
       "groups": "", "action": "RaycastPosition", "isComposite": false, "isPartOfComposite": false},
      {"name": "", "id": "b16", "path": "<Touchscreen>/delta", "interactions": "", "processors": "",
       "groups": "", "action": "LookTouch", "isComposite": false, "isPartOfComposite": false}
    ]
  } ],
  "controlSchemes": []
})json";

}  // namespace gloam::testing
