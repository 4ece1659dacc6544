#pragma once
// The engine core: scene objects, components, transforms, handles, the World (scenes, time,
// delayed calls, messages, random numbers, the debug log), end actions and start-up hooks.
// Readers of JSON texts include engine/core/json_text.h besides.
#include "engine/core/component.h"
#include "engine/core/content.h"
#include "engine/core/end_action.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/services.h"
#include "engine/core/system.h"
#include "engine/core/transform.h"
#include "engine/core/value_traits.h"
#include "engine/core/world.h"
#include "engine/reflect.h"
