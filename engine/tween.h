#pragma once
// Tweens: floats, vectors, colours and rotations through a getter and a setter; ready-made
// tweens of transforms (position, rotation, scale, look-at) and of a camera's field of view;
// easing curves, start delays, targets, identities, update and completion actions, and stopping
// by identity or target. Game code reaches the library as world.Get<TweenSystem>().
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_system.h"
