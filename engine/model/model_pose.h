#pragma once
// Posing a model: sampling its clips into node transforms, blending poses, and the joint matrices
// that skin a mesh (the same sums the skinning shader does per vertex, see SkinPoint).

#include "engine/model/model_file.h"

#include <vector>

namespace gloam {

struct NodeTransform {
  Vec3 translation{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
};

// Every node at its rest transform, as the file gives it.
std::vector<NodeTransform> RestPose(const ModelFile& file);

// A channel's value at `time` (seconds; held at the first key before it, the last after it):
// xyz for translation and scale, a unit rotation's xyzw for rotation.
Vec4 SampleChannel(const ModelChannel& channel, float time);

// Overwrites the transforms the clip animates with their values at `time`.
void SampleClip(const ModelClip& clip, float time, std::vector<NodeTransform>& pose);

// `a` towards `b` by `t` in [0, 1]: positions and scales linearly, rotations along the shorter way.
NodeTransform Blend(const NodeTransform& a, const NodeTransform& b, float t);

Mat4 Matrix(const NodeTransform& t);

// The skin's joint matrices for a mesh node, given each joint's world matrix and the mesh node's:
// inverse(mesh world) * joint world * inverse bind. A vertex goes where SkinPoint takes it.
std::vector<Mat4> JointMatrices(const ModelSkin& skin, const std::vector<Mat4>& jointWorlds,
                                const Mat4& meshWorld);
Vec3 SkinPoint(const ModelVertex& vertex, const std::vector<Mat4>& joints);

// For culling a skinned mesh by its pose: each joint's box round the vertices it moves, in the
// mesh's bind pose (empty boxes, min > max, for joints that move none).
struct JointBox {
  Vec3 min{1}, max{-1};
};
std::vector<JointBox> JointBoxes(const ModelMesh& mesh, std::size_t joints);
// The box in the world round the posed mesh: each joint's box carried by world * its matrix.
JointBox PosedBox(const std::vector<JointBox>& boxes, const std::vector<Mat4>& joints, const Mat4& world);

}  // namespace gloam
