#pragma once
// The platform: device and build queries, the target frame rate, the window and its main loop.
#include "engine/platform/frame_pacer.h"
#include "engine/platform/platform.h"
#include "engine/platform/user_dirs.h"
#include "engine/platform/window.h"
#include "engine/platform/window_loop.h"
