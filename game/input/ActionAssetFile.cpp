#include "game/input/ActionAssetFile.h"

#include <string>

#include "game/settings/Settings.h"

namespace gloam::game {

namespace {

Json* ArrayAt(Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

// Only well-formed entries are remapped; the asset reader names whatever else is wrong.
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
      if (remapped != Settings::bindings.end()) binding["path"] = remapped->second;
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
