/*
 * Samples animation clips into node poses and turns posed joints into skinning matrices and
 * bounds. A pose starts as RestPose, SampleClip overwrites what a clip animates, and Blend and
 * Matrix work on one node's transform at a time. Those transforms are local to the parent; the
 * caller combines them down the tree before JointMatrices, whose result feeds SkinPoint and
 * PosedBox.
 */
#include "engine/model/model_pose.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace gloam {

std::vector<NodeTransform> RestPose(const ModelFile& file) {
  std::vector<NodeTransform> pose;
  pose.reserve(file.nodes.size());
  for (const ModelNode& n : file.nodes) pose.push_back({n.translation, n.rotation, n.scale});
  return pose;
}

namespace {

Vec4 Normalized(Vec4 q) {
  const float length = glm::length(q);
  // A zero quaternion has no direction to keep, so it becomes the identity, in xyzw order.
  return length > 0 ? q / length : Vec4(0, 0, 0, 1);
}

// Values are stored xyzw while Quat's constructor takes w first. q and -q are the same rotation,
// so b is negated when needed to take the shorter arc.
Vec4 Slerp(const Vec4& a, const Vec4& b, float t) {
  const Quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
  const Quat q = glm::slerp(qa, glm::dot(qa, qb) < 0 ? -qb : qb, t);
  return {q.x, q.y, q.z, q.w};
}

}  // namespace

// Times outside the keys hold the first or last value; looping is up to the caller. The channel
// needs at least one key.
Vec4 SampleChannel(const ModelChannel& channel, float time) {
  const std::vector<float>& times = channel.times;
  const bool cubic = channel.interpolation == Interpolation::CubicSpline;
  // For a cubic channel key 2 owns values 6, 7 and 8, and its value is number 7.
  const auto value = [&](std::size_t key) { return channel.values[cubic ? key * 3 + 1 : key]; };
  const bool rotation = channel.path == ChannelPath::Rotation;
  const auto finish = [&](Vec4 v) { return rotation ? Normalized(v) : v; };
  if (time <= times.front()) return finish(value(0));
  if (time >= times.back()) return finish(value(times.size() - 1));
  // The key at or before `time`, and the next.
  const auto next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
  // The early returns leave `time` strictly between the first and last key, so both indices are
  // valid and the span is above zero. With keys at 0, 0.5 and 1, time 0.5 gives next 2, key 1 and
  // t 0.
  const std::size_t key = next - 1;
  const float span = times[next] - times[key];
  const float t = (time - times[key]) / span;
  switch (channel.interpolation) {
    case Interpolation::Step: return finish(value(key));
    case Interpolation::Linear:
      return rotation ? Slerp(value(key), value(next), t) : glm::mix(value(key), value(next), t);
    case Interpolation::CubicSpline: {
      // Hermite: the key's out-tangent and the next key's in-tangent, scaled by the span.
      const Vec4 p0 = value(key), m0 = channel.values[key * 3 + 2] * span;
      const Vec4 p1 = value(next), m1 = channel.values[next * 3] * span;
      const float t2 = t * t, t3 = t2 * t;
      // Halfway, at t = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125.
      return finish((2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 +
                    (t3 - t2) * m1);
    }
  }
  return finish(value(key));
}

// Properties without a channel keep what the pose held, so reusing a pose without resetting it
// carries over the previous clip's values.
void SampleClip(const ModelClip& clip, float time, std::vector<NodeTransform>& pose) {
  for (const ModelChannel& channel : clip.channels) {
    if (static_cast<std::size_t>(channel.node) >= pose.size()) continue;
    NodeTransform& node = pose[static_cast<std::size_t>(channel.node)];
    const Vec4 v = SampleChannel(channel, time);
    switch (channel.path) {
      case ChannelPath::Translation: node.translation = Vec3(v); break;
      case ChannelPath::Rotation: node.rotation = Quat(v.w, v.x, v.y, v.z); break;
      case ChannelPath::Scale: node.scale = Vec3(v); break;
    }
  }
}

NodeTransform Blend(const NodeTransform& a, const NodeTransform& b, float t) {
  // Without the flip, blending q with -q halfway would give a zero quaternion, which cannot be
  // normalized.
  const Quat to = glm::dot(a.rotation, b.rotation) < 0 ? -b.rotation : b.rotation;
  return {glm::mix(a.translation, b.translation, t), glm::normalize(glm::lerp(a.rotation, to, t)),
          glm::mix(a.scale, b.scale, t)};
}

Mat4 Matrix(const NodeTransform& t) {
  return glm::scale(glm::translate(Mat4(1), t.translation) * glm::mat4_cast(t.rotation), t.scale);
}

// Read right to left: from the mesh's bind pose into the joint's space, out to the world, then
// back into the mesh's space. `jointWorlds` follows the order of skin.joints, not of the nodes;
// joints it lacks stay at identity.
std::vector<Mat4> JointMatrices(const ModelSkin& skin, const std::vector<Mat4>& jointWorlds,
                                const Mat4& meshWorld) {
  const Mat4 toMesh = glm::inverse(meshWorld);
  std::vector<Mat4> out(skin.joints.size(), Mat4(1));
  for (std::size_t j = 0; j < out.size() && j < jointWorlds.size(); ++j)
    out[j] = toMesh * jointWorlds[j] * skin.inverseBind[j];
  return out;
}

// The weights are used as they are and should sum to 1; if all are zero the point lands at the
// origin.
Vec3 SkinPoint(const ModelVertex& vertex, const std::vector<Mat4>& joints) {
  Mat4 m(0);
  for (int k = 0; k < 4; ++k) {
    const std::size_t j = vertex.joints[static_cast<std::size_t>(k)];
    if (j < joints.size()) m += joints[j] * vertex.weights[k];
  }
  return Vec3(m * Vec4(vertex.position, 1));
}

// A vertex widens the box of every joint that has a positive weight on it, in unposed mesh space.
// With weights summing to 1, a skinned point is an average of points inside those moved boxes, so
// PosedBox encloses it.
std::vector<JointBox> JointBoxes(const ModelMesh& mesh, std::size_t joints) {
  std::vector<JointBox> boxes(joints);
  for (const ModelPrimitive& p : mesh.primitives)
    for (const ModelVertex& v : p.vertices)
      for (int k = 0; k < 4; ++k) {
        const std::size_t j = v.joints[static_cast<std::size_t>(k)];
        if (v.weights[k] <= 0 || j >= joints) continue;
        JointBox& box = boxes[j];
        const bool empty = box.min.x > box.max.x;
        box.min = empty ? v.position : glm::min(box.min, v.position);
        box.max = empty ? v.position : glm::max(box.max, v.position);
      }
  return boxes;
}

JointBox PosedBox(const std::vector<JointBox>& boxes, const std::vector<Mat4>& joints, const Mat4& world) {
  JointBox out;
  for (std::size_t j = 0; j < boxes.size() && j < joints.size(); ++j) {
    const JointBox& box = boxes[j];
    if (box.min.x > box.max.x) continue;
    const Mat4 m = world * joints[j];
    for (int corner = 0; corner < 8; ++corner) {
      // Bits 0, 1 and 2 pick max over min for x, y and z: corner 5 is max x, min y, max z. All
      // eight are needed, as a rotation can make any of them the outermost.
      const Vec3 p = Vec3(m * Vec4(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                   corner & 4 ? box.max.z : box.min.z, 1));
      const bool empty = out.min.x > out.max.x;
      out.min = empty ? p : glm::min(out.min, p);
      out.max = empty ? p : glm::max(out.max, p);
    }
  }
  return out;
}

}  // namespace gloam
