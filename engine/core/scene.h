#pragma once
// A scene: the objects of one level, owned here. The World holds the active scene, the objects
// kept alive across loads, and the templates (object trees that are copied, never run).

#include <memory>
#include <string>
#include <vector>

namespace gloam {

class SceneObject;

class Scene {
 public:
  enum class Kind { Level, KeptAlive, Templates };
  Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& Name() const { return name_; }
  // A scene loaded from a file takes the name the file gives it.
  void SetName(std::string name) { name_ = std::move(name); }
  // The level file it was loaded from; "" for a scene built without one.
  const std::string& File() const { return file_; }
  void SetFile(std::string file) { file_ = std::move(file); }
  Kind GetKind() const { return kind_; }
  // Objects of this kind of scene never run hooks.
  bool IsDormant() const { return kind_ == Kind::Templates; }
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  std::size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class World;
  friend class SceneObject;
  std::string name_;
  std::string file_;
  Kind kind_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
};

}  // namespace gloam
