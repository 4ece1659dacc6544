#pragma once
// Navigation on Recast/Detour: a navmesh built from the scene's static colliders with the
// settings of its "navigation" section, agents that walk it, and path queries with the status
// complete, partial or invalid. Queries and settings: world.Get<NavSystem>().
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_settings.h"
#include "engine/nav/nav_system.h"
