#pragma once
// Model files as level data names them: a path below content/ ("models/monster.glb"). Each file
// is read once and shared by every object that names it; a .gltf's buffers and images are read
// from its own folder, by the same rules as every file level data names.

#include "engine/model/model_file.h"
#include "engine/reflect/value_codec.h"

#include <memory>
#include <string>
#include <string_view>

namespace gloam {

// The model at content/<relative>. Throws ModelError naming the file and what is wrong.
std::shared_ptr<const ModelFile> LoadModel(std::string_view relative);

// The field of a Model that names its file; empty for none.
struct ModelFileRef {
  std::string path;
  std::shared_ptr<const ModelFile> file;
  friend bool operator==(const ModelFileRef& a, const ModelFileRef& b) { return a.path == b.path; }
};

template <>
struct FieldTraits<ModelFileRef> {
  static std::string Name() { return "model file"; }
  static Json ToJson(const ModelFileRef& ref);
  static ModelFileRef FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(ModelFileRef);

}  // namespace gloam
