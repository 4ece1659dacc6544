#pragma once
// Model files on the GPU (module-internal): each file's meshes, pictures and the per-joint boxes
// of its skinned meshes, made once on first use and shared by every Model that names the file.
// Skinned draws get their joint matrices through a float texture of four texels a joint, one of
// a pool that each frame reuses.

#include <map>
#include <memory>
#include <vector>

#include "engine/model/model_pose.h"
#include "engine/render/gl_objects.h"

namespace gloam {

struct GpuModel {
  std::vector<std::vector<std::unique_ptr<GlMesh>>> meshes;  // per mesh, per primitive
  std::vector<std::unique_ptr<GlTexture>> images;
  std::map<std::pair<int, int>, std::vector<JointBox>> jointBoxes;  // by (mesh, skin)
};

class GpuModels {
 public:
  GpuModels();
  const GpuModel& Get(const std::shared_ptr<const ModelFile>& file);
  GLuint FlatNormal() const { return flatNormal_.id(); }

  // A joint texture holding these matrices; valid until BeginFrame.
  GLuint Joints(const std::vector<Mat4>& matrices);
  void BeginFrame() { jointsUsed_ = 0; }

 private:
  struct Entry {
    std::shared_ptr<const ModelFile> file;  // kept, so that the address is not reused
    GpuModel gpu;
  };
  std::map<const ModelFile*, Entry> files_;
  GlTexture flatNormal_;
  std::vector<std::unique_ptr<GlTexture>> joints_;
  std::size_t jointsUsed_ = 0;
};

}  // namespace gloam
