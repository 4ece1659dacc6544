#pragma once
// Level data: scenes and templates read from JSON under content/, with errors that name the file,
// the line, the object, the component and the field.
//   LevelLoader           the World's SceneSource: world.SetSceneSource(&loader)
//   ValidateScene         checks a scene file without running it
//   RegisterSceneSection  lets a module read a scene-wide top-level key ("fog", "ambient")
#include "engine/level/level_error.h"
#include "engine/level/level_loader.h"
#include "engine/level/scene_sections.h"
