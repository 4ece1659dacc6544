/*
 * Keeps one process-wide table from scene keys to handlers, filled by registration and read by
 * lookup.
 */
#include "engine/level/scene_sections.h"

#include <map>
#include <stdexcept>

namespace gloam {

namespace {
// Built on first call, so that registrations from static initialisers in other files find the
// table ready whatever order they run in.
std::map<std::string, SceneSectionHandler, std::less<>>& Sections() {
  static std::map<std::string, SceneSectionHandler, std::less<>> sections;
  return sections;
}
}  // namespace

bool RegisterSceneSection(std::string key, SceneSectionHandler handler) {
  if (key == "name" || key == "objects")
    throw std::logic_error("\"" + key + "\" is part of every scene file, not a section");
  if (!Sections().emplace(key, std::move(handler)).second)
    throw std::logic_error("the scene section \"" + key + "\" is registered twice");
  return true;
}

const SceneSectionHandler* FindSceneSection(std::string_view key) {
  const auto it = Sections().find(key);
  return it == Sections().end() ? nullptr : &it->second;
}

}  // namespace gloam
