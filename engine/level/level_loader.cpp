/*
 * Turns scene files into objects of a World, and template files into trees that are copied from.
 * Fill goes through a scene in steps: it checks the top-level keys, builds the objects, sets the
 * component fields and then runs the section handlers. Templates load on demand, often while a
 * scene or another template is being built, and are cached by world and name. ValidateScene sends
 * a scene through the same steps with an error list set, so that it can report more than the first
 * failure.
 */
#include "engine/level/level_loader.h"

#include <algorithm>
#include <filesystem>

#include "engine/level/level_file.h"
#include "engine/level/scene_sections.h"
#include "engine/level/tree_builder.h"

namespace gloam {

namespace {

// Paths from the scene root, in the scene being built and the objects kept alive.
class SceneContext final : public ValueContext {
 public:
  SceneContext(World& world, LevelLoader& loader) : world_(world), loader_(loader) {}
  SceneObject* FindObject(std::string_view path) const override { return world_.Find(path); }
  SceneObject* FindTemplate(std::string_view name) const override {
    return loader_.FindTemplate(world_, name);
  }

 private:
  World& world_;
  LevelLoader& loader_;
};

// Paths from a template's root, so that a template means the same wherever it is copied.
class TemplateContext final : public ValueContext {
 public:
  TemplateContext(SceneObject& root, LevelLoader& loader) : root_(root), loader_(loader) {}
  SceneObject* FindObject(std::string_view path) const override {
    if (path == ".") return &root_;
    return path.empty() ? nullptr : root_.Find(path);
  }
  SceneObject* FindTemplate(std::string_view name) const override {
    return loader_.FindTemplate(root_.world(), name);
  }

 private:
  SceneObject& root_;
  LevelLoader& loader_;
};

// A name ending in ".json" is taken as a path as it stands; any other, such as "intro", becomes
// scenes/intro.json below the content folder.
std::filesystem::path ScenePath(std::string_view nameOrPath) {
  if (nameOrPath.ends_with(".json")) return std::filesystem::path(nameOrPath);
  if (auto path = content::Resolve("scenes/" + std::string(nameOrPath) + ".json")) return *path;
  throw LevelError("no scene named " + Quoted(nameOrPath) +
                   ": scene names stay inside the content folder");
}

}  // namespace

void LevelLoader::Fill(World& world, std::string_view sceneNameOrPath) {
  const std::filesystem::path path = ScenePath(sceneNameOrPath);
  const LevelFile file = LevelFile::Read(path);
  world.ActiveScene().SetFile(path.string());
  const Json& data = file.Data();
  if (!data.is_object())
    throw file.Error(JsonPointer(),
                     "a scene is an object {\"objects\": [...]}, got " + DescribeJson(data));
  const JsonPointer top;
  TreeBuilder builder(world, *this, file);
  if (errors_) builder.CollectErrors(*errors_);
  // Handlers are only looked up in this pass, so that a key nobody registered is reported before
  // any object is built.
  std::vector<std::pair<std::string, const SceneSectionHandler*>> sections;
  for (auto it = data.begin(); it != data.end(); ++it) {
    builder.Attempt([&] {
      if (it.key() == "name") {
        if (!it->is_string())
          throw file.Error(top / "name", "the scene's name is a text, got " + DescribeJson(*it));
        world.ActiveScene().SetName(it->get<std::string>());
      } else if (it.key() == "objects") {
        if (!it->is_array())
          throw file.Error(top / "objects", "expected a list of objects, got " + DescribeJson(*it));
      } else if (const SceneSectionHandler* handler = FindSceneSection(it.key())) {
        sections.emplace_back(it.key(), handler);
      } else {
        throw file.Error(top / it.key(), UnknownKey(it.key(), " in a scene"));
      }
    });
  }

  // The type is tested again because a wrong one, reported above, does not stop the run while
  // errors are collected. The third entry gets the pointer /objects/2.
  if (const auto objects = data.find("objects"); objects != data.end() && objects->is_array())
    for (std::size_t i = 0; i < objects->size(); ++i)
      builder.Attempt([&] {
        builder.Build((*objects)[i], top / "objects" / i, nullptr, world.ActiveScene());
      });
  // Fields wait until every object is built, so that a component of the first object can refer to
  // the last one.
  builder.SetFields(SceneContext(world, *this));

  // Last, so that a broken object never reaches a module's scene-wide settings.
  if (errors_ && !errors_->empty()) return;
  for (const auto& section : sections) {
    builder.Attempt([&] {
      const std::string& key = section.first;
      try {
        (*section.second)(data[key], world);
      } catch (const ValueError& e) {
        throw file.Error(top / key, "section " + Quoted(key) + ": " + e.what());
      }
    });
  }
}

SceneObject& LevelLoader::Template(World& world, std::string_view name) {
  SceneObject* root = nullptr;
  try {
    root = FindTemplate(world, name);
  } catch (const ValueError& e) {
    // FindTemplate leaves a ValueError without a place so that a caller inside a file can add its
    // own, as TreeBuilder::Spawn does. There is no place to add here.
    throw LevelError(e.what());
  }
  if (!root) throw LevelError("no template named " + Quoted(name));
  return *root;
}

SceneObject* LevelLoader::FindTemplate(World& world, std::string_view name) {
  const std::pair<const World*, std::string> key(&world, name);
  // An entry whose Ref is empty does not count: the file is read again and the entry replaced.
  if (const auto it = loaded_.find(key); it != loaded_.end() && it->second) return it->second.get();
  // Must come before the load, which would otherwise recurse without end. With c, a and b loading,
  // a request for a starts the chain at a and reads "a -> b -> a".
  if (const auto self = std::find(loading_.begin(), loading_.end(), key.second);
      self != loading_.end()) {
    std::string chain;
    for (auto it = self; it != loading_.end(); ++it) chain += *it + " -> ";
    throw ValueError("the template " + Quoted(name) + " uses itself (" + chain + key.second + ")");
  }
  // A name ending in ".json" is a path below the content folder, as scenes can be.
  const auto path = content::Resolve(key.second.ends_with(".json")
                                         ? key.second
                                         : "templates/" + key.second + ".json");
  // With an error code exists does not throw, so a path that cannot be checked counts as no
  // template.
  std::error_code missing;
  if (!path || !std::filesystem::exists(*path, missing)) return nullptr;

  const LevelFile file = LevelFile::Read(*path);
  TreeBuilder builder(world, *this, file);
  // Popped on both ways out below; a name left behind would make the next load of this template
  // look like a cycle.
  loading_.push_back(key.second);
  try {
    SceneObject& root = builder.Build(file.Data(), JsonPointer(), nullptr, world.Templates());
    // The name is still in loading_ here, so a field that looks up this very template fails as a
    // use of itself. Only after this step is the template cached.
    builder.SetFields(TemplateContext(root, *this));
    loading_.pop_back();
    loaded_[key] = Ref<SceneObject>(&root);
    return &root;
  } catch (...) {
    loading_.pop_back();
    // Build may throw before it returns the root, so the roots come from the builder, which notes
    // them as they are created.
    for (SceneObject* root : builder.Roots()) world.DiscardTemplate(*root);
    throw;
  }
}

std::vector<std::string> ValidateScene(std::string_view sceneNameOrPath) {
  World scratch;
  LevelLoader loader;
  std::vector<std::string> errors;
  loader.errors_ = &errors;
  scratch.SetSceneSource(&loader);
  // A batch that never closes: every object is built and every field checked, and no hook runs.
  scratch.BeginBatch();
  try {
    // A file of the content folder's templates is checked as that template.
    const std::filesystem::path path(sceneNameOrPath);
    // For "content/templates/door.json" the stem is "door". The two paths are compared as files,
    // not as spellings, and a failed comparison means the file is treated as a scene.
    const auto asTemplate = content::Resolve("templates/" + path.stem().string() + ".json");
    std::error_code same;
    if (path.extension() == ".json" && asTemplate &&
        std::filesystem::equivalent(path, *asTemplate, same))
      loader.Template(scratch, path.stem().string());
    else
      loader.Fill(scratch, sceneNameOrPath);
  } catch (const std::exception& e) {
    // Reached by failures that end the run, such as a missing file or a top level that is not an
    // object; they join the errors gathered so far.
    errors.push_back(e.what());
  }
  // A broken template is reported once, however many entries use it.
  std::vector<std::string> unique;
  for (std::string& error : errors)
    if (std::find(unique.begin(), unique.end(), error) == unique.end())
      unique.push_back(std::move(error));
  return unique;
}

}  // namespace gloam
