#pragma once
// A clip: keyframed local positions and rotations of the animator's object and of descendants
// named by a path relative to it, sampled with linear interpolation between keyframes.

#include "engine/core/math.h"
#include "engine/reflect/value_codec.h"

#include <string>
#include <vector>

namespace gloam {

struct Vec3Key {
  float time = 0;  // seconds from the start of the clip
  Vec3 value{0, 0, 0};
};

// The value at `time`: the first key's before it, the last key's after it, linear in between.
// `keys` is non-empty and sorted by time.
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time);

struct TransformCurve {
  std::string path;               // "" for the animator's own object, else "Door/Hinge"
  std::vector<Vec3Key> position;  // local position; empty when the clip leaves it alone
  // Local rotation as Euler degrees, interpolated angle by angle before the conversion to a
  // rotation, so that a key pair 0 -> 360 turns a full circle as written.
  std::vector<Vec3Key> rotation;
};

struct AnimationClip {
  float length = 1;  // seconds, > 0
  bool loop = false;
  std::vector<TransformCurve> curves;

  // The clip time to sample after `time` seconds of play: wrapped into [0, length) when
  // looping, held at the ends otherwise.
  float ClipTime(float time, bool looping) const;
};

// Reads a clip from level data; `where` leads every error message. Throws ValueError.
AnimationClip ParseClip(const Json& j, const std::string& where);

}  // namespace gloam
