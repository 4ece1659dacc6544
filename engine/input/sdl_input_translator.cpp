/*
 * Translates SDL events into the engine's input events and queues them on the world's InputSystem.
 * Translate handles keys, mouse and fingers and passes everything else to TranslateController.
 * Lookup functions turn SDL codes into control names; a code without a name queues nothing but
 * still counts as input. pads_ holds the open controllers and the last position of their sticks. A
 * plug-in event has to fill its entry before button or axis events of that pad are passed on, and
 * the unplug event removes it.
 */
#include "engine/input/sdl_input_translator.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gloam {

namespace {

// The touch id of the mouse when it plays a touchscreen.
constexpr std::int64_t kMouseTouch = 0;

// Scancodes name the place of a key, not the letter printed on it, so "w" is the same physical key
// on each keyboard layout. Letters and function keys are computed from runs of consecutive codes:
// SDL_SCANCODE_A + 3 gives "d". An empty string means the key has no name here, and Translate then
// drops it.
std::string KeyName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('a' + (code - SDL_SCANCODE_A)));
  // SDL puts 0 after 9, so '1' plus the offset would not give it; it is in the table below.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (code - SDL_SCANCODE_1)));
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return "f" + std::to_string(1 + (code - SDL_SCANCODE_F1));
  static const std::map<SDL_Scancode, const char*> kNames = {
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_RETURN, "enter"},
      {SDL_SCANCODE_ESCAPE, "escape"},
      {SDL_SCANCODE_BACKSPACE, "backspace"},
      {SDL_SCANCODE_TAB, "tab"},
      {SDL_SCANCODE_SPACE, "space"},
      {SDL_SCANCODE_MINUS, "minus"},
      {SDL_SCANCODE_EQUALS, "equals"},
      {SDL_SCANCODE_LEFTBRACKET, "leftBracket"},
      {SDL_SCANCODE_RIGHTBRACKET, "rightBracket"},
      {SDL_SCANCODE_BACKSLASH, "backslash"},
      {SDL_SCANCODE_SEMICOLON, "semicolon"},
      {SDL_SCANCODE_APOSTROPHE, "quote"},
      {SDL_SCANCODE_GRAVE, "backquote"},
      {SDL_SCANCODE_COMMA, "comma"},
      {SDL_SCANCODE_PERIOD, "period"},
      {SDL_SCANCODE_SLASH, "slash"},
      {SDL_SCANCODE_CAPSLOCK, "capsLock"},
      {SDL_SCANCODE_INSERT, "insert"},
      {SDL_SCANCODE_HOME, "home"},
      {SDL_SCANCODE_PAGEUP, "pageUp"},
      {SDL_SCANCODE_DELETE, "delete"},
      {SDL_SCANCODE_END, "end"},
      {SDL_SCANCODE_PAGEDOWN, "pageDown"},
      {SDL_SCANCODE_RIGHT, "rightArrow"},
      {SDL_SCANCODE_LEFT, "leftArrow"},
      {SDL_SCANCODE_DOWN, "downArrow"},
      {SDL_SCANCODE_UP, "upArrow"},
      {SDL_SCANCODE_LCTRL, "leftCtrl"},
      {SDL_SCANCODE_LSHIFT, "leftShift"},
      {SDL_SCANCODE_LALT, "leftAlt"},
      {SDL_SCANCODE_RCTRL, "rightCtrl"},
      {SDL_SCANCODE_RSHIFT, "rightShift"},
      {SDL_SCANCODE_RALT, "rightAlt"},
  };
  const auto found = kNames.find(code);
  return found == kNames.end() ? std::string() : found->second;
}

// Nothing in the translation depends on the family, so an Unknown pad has the same controls as the
// others.
GamepadFamily Family(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return GamepadFamily::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return GamepadFamily::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return GamepadFamily::Nintendo;
    default:
      return GamepadFamily::Unknown;
  }
}

// SDL's A, B, X and Y stand for places here only while the button-label hint is off, as the
// constructor sets it. Callers must test for nullptr.
const char* ButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B:
      return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X:
      return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y:
      return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "select";
    case SDL_CONTROLLER_BUTTON_START:
      return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "dpad/right";
    default:
      return nullptr;  // guide, paddles, touchpad: not on the layout
  }
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to
// -1.
float AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

}  // namespace

SdlInputTranslator::SdlInputTranslator(World& world, Options options)
    : world_(world), input_(world.Get<InputSystem>()), options_(options) {
  // Buttons by their place on the pad, as the layout names them (south is the bottom face
  // button on every pad); the names a player reads come from the pad's family.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  // SDL counts the starts of a subsystem, and the destructor gives this one back. When the start
  // fails the constructor throws, so the destructor does not run and no unmatched quit follows.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    throw std::runtime_error(std::string("SDL game controllers: ") + SDL_GetError());
  // The mouse is there from the start and has to be taken away, while the touchscreen would
  // otherwise appear only with the first click.
  if (options_.mouseAsTouchscreen) {
    input_.Queue(DeviceConnectionEvent{DeviceKind::Mouse, false});
    input_.Queue(DeviceConnectionEvent{DeviceKind::Touchscreen, true});
  }
}

SdlInputTranslator::~SdlInputTranslator() {
  // Controllers are closed while their subsystem is still running; after the quit the handles
  // might no longer be valid.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInputTranslator::Translate(const SDL_Event& event) {
  const Screen& screen = world_.screen();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system resends the press while a key is held; only the first one is a change.
      if (event.key.repeat) return true;
      const std::string name = KeyName(event.key.keysym.scancode);
      if (!name.empty()) input_.Queue(KeyEvent{name, event.type == SDL_KEYDOWN});
      return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL lays out motion and button events alike up to the which field, so reading it through
      // motion serves all three types. The test precedes the touchscreen branch, or a finger would
      // count as two touches.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // SDL's copy of a touch
      if (options_.mouseAsTouchscreen) return TranslateMouseAsTouch(event);
      if (event.type == SDL_MOUSEMOTION) {
        input_.Queue(MouseMotionEvent{
            FromTop(event.motion.x, event.motion.y),
            Vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel))});
      } else {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        switch (event.button.button) {
          case SDL_BUTTON_LEFT:
            input_.Queue(MouseButtonEvent{"leftButton", down});
            break;
          case SDL_BUTTON_RIGHT:
            input_.Queue(MouseButtonEvent{"rightButton", down});
            break;
          case SDL_BUTTON_MIDDLE:
            input_.Queue(MouseButtonEvent{"middleButton", down});
            break;
          default:
            break;
        }
      }
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // SDL's copy of the mouse
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      // Finger positions run from 0 to 1 from the top-left corner: (0.25, 0.25) on a 1280 by 720
      // screen becomes (320, 540).
      const Vec2 position(event.tfinger.x * static_cast<float>(screen.width),
                          (1.0f - event.tfinger.y) * static_cast<float>(screen.height));
      input_.Queue(TouchEvent{static_cast<std::int64_t>(event.tfinger.fingerId), phase, position});
      return true;
    }
    default:
      return TranslateController(event);
  }
}

Vec2 SdlInputTranslator::FromTop(int x, int y) const {
  return {static_cast<float>(x), static_cast<float>(world_.screen().height - y)};
}

bool SdlInputTranslator::TranslateMouseAsTouch(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // A finger cannot hover, so motion without the left button held queues nothing.
    if (event.motion.state & SDL_BUTTON_LMASK)
      input_.Queue(
          TouchEvent{kMouseTouch, TouchPhase::Moved, FromTop(event.motion.x, event.motion.y)});
  } else if (event.button.button == SDL_BUTTON_LEFT) {
    input_.Queue(TouchEvent{
        kMouseTouch, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
        FromTop(event.button.x, event.button.y)});
  }
  return true;
}

bool SdlInputTranslator::TranslateController(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In this event the which field is a device index; in the removed, button and axis events it
      // is the instance id, the key of pads_.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (pads_.count(id)) {
        SDL_GameControllerClose(controller);  // opened twice; SDL counts opens
        return true;
      }
      // Axes start at 0, so the first event of one axis is paired with a centred other axis.
      pads_[id] = Pad{controller, {0, 0, 0, 0}};
      input_.Queue(GamepadConnectionEvent{id, true, Family(SDL_GameControllerGetType(controller))});
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = pads_.find(event.cdevice.which);
      if (found == pads_.end()) return true;
      SDL_GameControllerClose(found->second.controller);
      pads_.erase(found);
      // The id comes from the event because erase has invalidated found.
      input_.Queue(GamepadConnectionEvent{event.cdevice.which, false});
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = ButtonName(event.cbutton.button);
      if (name && pads_.count(event.cbutton.which))
        input_.Queue(GamepadControlEvent{
            event.cbutton.which, name, {event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, 0}});
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto found = pads_.find(event.caxis.which);
      if (found == pads_.end()) return true;
      Pad& pad = found->second;
      const float value = AxisValue(event.caxis.value);
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          input_.Queue(
              GamepadControlEvent{found->first, "leftTrigger", {std::max(value, 0.0f), 0}});
          return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          input_.Queue(
              GamepadControlEvent{found->first, "rightTrigger", {std::max(value, 0.0f), 0}});
          return true;
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY: {
          // SDL reports one axis at a time but a stick control takes both, so the other is
          // remembered. With x at 0.5, a full push up arrives as y -1 and queues {0.5, 1}: y is
          // stored with SDL's sign and turned only on the way out.
          pad.axes[event.caxis.axis] = value;
          const bool left = event.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY;
          const float* xy = left ? &pad.axes[0] : &pad.axes[2];
          input_.Queue(GamepadControlEvent{
              found->first, left ? "leftStick" : "rightStick", {xy[0], -xy[1]}});
          return true;
        }
        default:
          return true;
      }
    }
    default:
      return false;
  }
}

}  // namespace gloam
