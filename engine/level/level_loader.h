#pragma once
// Scenes and templates from JSON files under the content folder:
//   content/scenes/NAME.json     {"name": ..., "objects": [object, ...], "<section>": ...}
//   content/templates/NAME.json  one object, the root of the template's tree; a template name
//                                ending in ".json" is a path below content/ instead
// An object: "name", "tag", "layer" (a layer name), "active", "position", "rotation" (Euler
// degrees), "scale", "components" ([{"type": ..., "enabled": ..., fields by name}]), "children",
// and "template" to copy a template and then apply the entry's keys to the copy. A component entry
// whose type the copy's root has overrides that component's fields, a child entry whose name the
// copy has overrides that child; other entries add. References are object paths from the scene
// root; inside a template file, paths start at the template's root ("." is the root itself).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core.h"
#include "engine/level/level_error.h"

namespace gloam {

class LevelLoader final : public SceneSource {
 public:
  // A scene name reads content/scenes/NAME.json; a name that ends in ".json" is a file path.
  // Throws LevelError.
  void Fill(World& world, std::string_view sceneNameOrPath) override;
  // Throws LevelError when there is no such template or its file is broken.
  SceneObject& Template(World& world, std::string_view name) override;
  // The template's root, loaded on first use into world.Templates() and kept there; nullptr when
  // there is no such template file. Throws LevelError for a broken file (which then leaves nothing
  // behind) and ValueError for a template that is still loading, that is, one that uses itself.
  SceneObject* FindTemplate(World& world, std::string_view name);

 private:
  friend std::vector<std::string> ValidateScene(std::string_view sceneNameOrPath);
  std::map<std::pair<const World*, std::string>, Ref<SceneObject>> loaded_;
  std::vector<std::string>* errors_ = nullptr;  // set while validating: Fill goes on past errors
  std::vector<std::string> loading_;  // the templates being built, outermost first
};

// Builds the scene in a World of its own, running no hook, and returns every error of it, each
// one line with its place (none when the scene loads). A new World starts a fresh run
// (class-wide fields go back to their start values), so this is for tools and tests, not for a
// running game. A file of the content folder's templates/ is checked as that template.
std::vector<std::string> ValidateScene(std::string_view sceneNameOrPath);

}  // namespace gloam
