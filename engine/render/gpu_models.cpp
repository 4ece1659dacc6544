/*
 * Uploads each model file on first request and keeps it for the life of this object, and lends out
 * pooled textures of joint matrices. Get is keyed by the file's address; Joints hands out the next
 * pool texture until BeginFrame starts over from the first.
 */
#include "engine/render/gpu_models.h"

#include <glm/gtc/type_ptr.hpp>

namespace gloam {

GpuModels::GpuModels() {
  const std::uint8_t up[4] = {128, 128, 255, 255};
  flatNormal_.Upload(1, 1, up, true);
}

const GpuModel& GpuModels::Get(const std::shared_ptr<const ModelFile>& file) {
  auto found = files_.find(file.get());
  if (found != files_.end()) return found->second.gpu;
  // Map entries do not move when others are added, so references returned earlier stay valid.
  Entry& entry = files_[file.get()];
  entry.file = file;
  for (const ModelMesh& mesh : file->meshes) {
    auto& primitives = entry.gpu.meshes.emplace_back();
    for (const ModelPrimitive& p : mesh.primitives) primitives.push_back(std::make_unique<GlMesh>(p));
  }
  for (const ModelImage& image : file->images) {
    auto& texture = entry.gpu.images.emplace_back(std::make_unique<GlTexture>());
    texture->Upload(image.width, image.height, image.rgba.data(), true);
  }
  // Several nodes may share a mesh and skin; the pair's boxes are stored once.
  for (const ModelNode& node : file->nodes)
    if (node.mesh >= 0 && node.skin >= 0)
      entry.gpu.jointBoxes.try_emplace(
          {node.mesh, node.skin},
          JointBoxes(file->meshes[static_cast<std::size_t>(node.mesh)],
                     file->skins[static_cast<std::size_t>(node.skin)].joints.size()));
  return entry.gpu;
}

GLuint GpuModels::Joints(const std::vector<Mat4>& matrices) {
  // The pool grows only when every texture is already taken this frame.
  if (jointsUsed_ == joints_.size()) {
    joints_.push_back(std::make_unique<GlTexture>());
    glBindTexture(GL_TEXTURE_2D, joints_.back()->id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  const GlTexture& texture = *joints_[jointsUsed_++];
  glBindTexture(GL_TEXTURE_2D, texture.id());
  // Row j holds joint j's four columns.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4, static_cast<GLsizei>(matrices.size()), 0, GL_RGBA, GL_FLOAT,
               glm::value_ptr(matrices[0]));
  return texture.id();
}

}  // namespace gloam
