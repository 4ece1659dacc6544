#pragma once
// Builds the object trees of one level file in two passes: first every object and component
// (instantiating templates and applying their overrides), then every field, so that a reference
// may name any object of the file wherever it stands.

#include <span>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/level/level_file.h"

namespace gloam {

class LevelLoader;

class TreeBuilder {
 public:
  TreeBuilder(World& world, LevelLoader& templates, const LevelFile& file)
      : world_(world), templates_(templates), file_(file) {}

  // Pass one: the object entry at `at`, as a child of `parent` or else as a root of `scene`.
  SceneObject& Build(const Json& entry, const JsonPointer& at, SceneObject* parent, Scene& scene);
  // Pass two: every field the entries named, paths resolving through `context`.
  void SetFields(const ValueContext& context);
  // The roots made so far, for a caller that must take a failed tree away again.
  std::vector<SceneObject*> Roots() const;
  // From now on, an error in one component, child or field is added to `errors` and the build
  // goes on with the rest, so that one pass reports every error of the file.
  void CollectErrors(std::vector<std::string>& errors) { errors_ = &errors; }
  // Runs `part`; when errors are collected, records its LevelError instead of throwing it.
  template <class Part>
  void Attempt(Part&& part) {
    if (!errors_) return part();
    try {
      part();
    } catch (const LevelError& e) {
      errors_->push_back(e.what());
    }
  }

 private:
  struct PendingField {
    Ref<Component> component;
    const FieldInfo* field;
    const Json* value;
    JsonPointer at;
  };

  // `existing`: the children of a template copy that entries may override by name.
  SceneObject& Build(const Json& entry, const JsonPointer& at, SceneObject* parent, Scene& scene,
                     std::span<SceneObject* const> existing);
  SceneObject& Spawn(const Json& entry, const JsonPointer& at, SceneObject* parent, Scene& scene,
                     const std::string& what);
  void Apply(SceneObject& object, const Json& entry, const JsonPointer& at, bool fromTemplate);
  void ApplyTransform(SceneObject& object, const Json& entry, const JsonPointer& at);
  void AddComponent(SceneObject& object, const Json& entry, const JsonPointer& at,
                    std::size_t overridable);
  [[noreturn]] void Fail(const JsonPointer& at, const std::string& what) const;

  World& world_;
  LevelLoader& templates_;
  const LevelFile& file_;
  std::vector<Ref<SceneObject>> roots_;
  std::vector<PendingField> pending_;
  std::vector<std::string>* errors_ = nullptr;
};

}  // namespace gloam
