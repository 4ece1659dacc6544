#include "game/input/ActionAssetFile.h"

#include <string>

#include "engine/core/json_text.h"
#include "engine/reflect/field_traits.h"
#include "game/settings/Settings.h"

namespace gloam::game {

namespace {

Json* ArrayAt(Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Why a player's control path cannot stand in for the asset's own `original`; empty when it can.
// A path naming no control, or a stick where a button was (or the other way), would make the
// whole asset unreadable, and a player's file must never stop the game.
std::string Unfit(const std::string& remapped, const Json& original) {
  ControlPath path{};
  try {
    path = ControlPath::Parse(remapped);
  } catch (const ValueError& e) {
    return std::string("names no control (") + e.what() + ")";
  }
  try {
    const ControlPath own = ControlPath::Parse(original.is_string() ? original.get<std::string>() : "");
    if (own.IsVector() != path.IsVector())
      return own.IsVector() ? "is a button where the binding needs a stick or value"
                            : "is a stick or value where the binding needs a button";
  } catch (const ValueError&) {
    return "replaces a binding that is not one control";
  }
  return {};
}

// Only well-formed entries are remapped; the asset reader names whatever else is wrong. A
// remapped path that does not fit is dropped from the settings with one log line, and the
// asset's own path stays.
void Remap(Json& asset) {
  Json* maps = ArrayAt(asset, "maps");
  if (!maps) return;
  for (Json& map : *maps) {
    Json* bindings = ArrayAt(map, "bindings");
    if (!bindings) continue;
    for (Json& binding : *bindings) {
      const auto id = binding.is_object() ? binding.find("id") : binding.end();
      if (id == binding.end() || !id->is_string()) continue;
      const auto remapped = Settings::bindings.find(id->get<std::string>());
      if (remapped == Settings::bindings.end()) continue;
      const Json original = binding.value("path", Json());
      if (const std::string why = Unfit(remapped->second, original); !why.empty()) {
        World::Current().log().Line("Settings: " + (Settings::file.empty() ? "" : Settings::file + ": ") +
                                    "binding " + Quoted(remapped->first) + " = " + Quoted(remapped->second) +
                                    " " + why + "; dropped, the default is kept");
        Settings::bindings.erase(remapped);
        continue;
      }
      binding["path"] = remapped->second;
    }
  }
}

}  // namespace

Json ReadActionAssetFile(std::string_view relativePath) {
  const std::string name(relativePath);
  const auto path = content::Resolve(name);
  std::string why = "not a path below the content folder";
  const auto text = path ? content::ReadText(*path, &why) : std::nullopt;
  if (!text) throw ActionAssetError("cannot read the action asset " + name + " (" + why + ")");
  Json asset;
  try {
    asset = ParseJsonText(*text).data;
  } catch (const JsonTextError& e) {
    throw ActionAssetError(name + ":" + std::to_string(e.line) + ": not JSON: " + e.what());
  }
  Remap(asset);
  return asset;
}

}  // namespace gloam::game
