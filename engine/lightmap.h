#pragma once
// Baked light as the game reads it: which Models and Lights of a scene are static
// (CollectStaticScene, with the hash a bake is checked against), the bake's files beside the
// scene (ReadLightBake, WriteLightBake) and their use (ApplyLightBake, LightBakeProblems). The
// baker itself is engine/bake, a desktop tool.
#include "engine/lightmap/bake_file.h"
#include "engine/lightmap/lightmap_system.h"
#include "engine/lightmap/static_scene.h"
