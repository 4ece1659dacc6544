/*
 * Loads models by content path, keeps each parsed one in a map for the rest of the run, and ties
 * that to level data. Reading a field goes through LoadModel, so a bad file surfaces while the
 * level data is read; writing it back needs the path alone.
 */
#include "engine/model/model_library.h"

#include "engine/core/content.h"
#include "engine/reflect/field_traits.h"

#include <map>
#include <mutex>

namespace gloam {

std::shared_ptr<const ModelFile> LoadModel(std::string_view relative) {
  const std::string name(relative);
  const auto path = content::Resolve(name);
  if (!path) throw ModelError("model file " + Quoted(name) + ": not a path inside the content folder");
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<const ModelFile>> loaded;
  // Held through reading and parsing, so two threads asking for the same model cannot both parse
  // it. A failure throws before the emplace, so the next call tries again.
  const std::lock_guard lock(mutex);
  if (const auto found = loaded.find(*path); found != loaded.end()) return found->second;
  std::string why;
  const auto bytes = content::ReadText(*path, &why);
  if (!bytes) throw ModelError("model file " + Quoted(name) + ": " + why);
  const std::string folder = std::filesystem::path(name).parent_path().generic_string();
  const ModelFileReader read = [&](const std::string& uri, std::string& out, std::string& error) {
    if (uri.find('\\') != std::string::npos) {
      error = "a path with a backslash";
      return false;
    }
    const auto other = content::Resolve(folder.empty() ? uri : folder + "/" + uri);
    // Set beforehand for the case where Resolve yields no path and ReadText is not called.
    error = "not a path inside the content folder";
    auto text = other ? content::ReadText(*other, &error) : std::nullopt;
    if (text) out = std::move(*text);
    return text.has_value();
  };
  auto file = ParseModelFile(*bytes, name, read);
  loaded.emplace(*path, file);
  return file;
}

ModelFileRef FieldTraits<ModelFileRef>::FromJson(const Json& j, const ValueContext&) {
  if (!j.is_string()) throw ValueError("expected a model file path, got " + DescribeJson(j));
  const std::string path = j.get<std::string>();
  if (path.empty()) return {};
  try {
    return {path, LoadModel(path)};
  } catch (const ModelError& e) {
    // Rethrown as the error type this function also uses for a value of the wrong kind.
    throw ValueError(e.what());
  }
}

Json FieldTraits<ModelFileRef>::ToJson(const ModelFileRef& ref) { return ref.path; }

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::ModelFileRef)
