#pragma once
// Animation: animator controllers read from level data (parameters, layers, states, transitions,
// keyframed clips on transforms), the Animator component that runs one, and the system that
// advances them each frame.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_controller_ref.h"
