#pragma once
// Scene-wide settings that modules read from top-level keys of a scene file ("fog": {...}).
// A module registers its key once, from a static initialiser:
//   const bool fogSection = RegisterSceneSection("fog", [](const Json& value, World& world) {...});
// The handler runs after every object of the scene is built; it throws ValueError for a value
// that does not fit, and the loader reports it with the file and line.

#include <functional>
#include <string>
#include <string_view>

#include "engine/reflect/value_codec.h"

namespace gloam {

class World;

using SceneSectionHandler = std::function<void(const Json& value, World& world)>;

// Returns true so that it can initialise a static; a key that is taken already, or that the
// scene format itself uses, is a programming error (std::logic_error).
bool RegisterSceneSection(std::string key, SceneSectionHandler handler);
const SceneSectionHandler* FindSceneSection(std::string_view key);

}  // namespace gloam
