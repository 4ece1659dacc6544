#pragma once
// Input: devices (keyboard, mouse, gamepads physical and virtual, touchscreen with its active
// touches, pen, the generic pointer), action assets read from JSON with their maps, actions,
// bindings, processors and composites, on-screen controls, playtest input and the SDL
// translator for windowed runs. The World's InputSystem is the way in.
#include "engine/input/action_asset.h"
#include "engine/input/action_map.h"
#include "engine/input/control_path.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_action.h"
#include "engine/input/input_binding.h"
#include "engine/input/input_control.h"
#include "engine/input/input_device.h"
#include "engine/input/input_event.h"
#include "engine/input/input_processor.h"
#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/input/pointer_device.h"
#include "engine/input/script_input.h"
#include "engine/input/sdl_input_translator.h"
#include "engine/input/touchscreen.h"
