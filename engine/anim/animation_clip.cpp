/*
 * Turns the JSON of a keyframed clip into an AnimationClip and answers the two questions playback
 * asks of it: where in the clip a running time falls, and what value a key list has there. Parsing
 * checks shape and key order up front, so sampling can search and blend without checks of its own.
 * Malformed input goes to Fail along with a description of where it was found.
 */
#include "engine/anim/animation_clip.h"

#include "engine/anim/json_checks.h"
#include "engine/reflect/field_traits.h"

#include <algorithm>
#include <cmath>

namespace gloam {

using anim_json::Fail;

// Needs at least one key, sorted by time, as ParseKeys ensures; a curve may lack position or
// rotation keys, so test for that first. Times outside the keys hold the first or last value.
// Where two keys share a time the later one wins from that time on, which gives a jump.
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time) {
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Vec3Key& key) { return t < key.time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Vec3Key& a = *(after - 1);
  const Vec3Key& b = *after;  // b.time > time >= a.time, so the span is never zero
  return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

float AnimationClip::ClipTime(float time, bool looping) const {
  if (!looping) return std::clamp(time, 0.0f, length);
  // fmod keeps the sign of the time: with length 2, a time of -0.5 stays -0.5 and becomes 1.5
  // below. A looping time of exactly 2 gives 0, whereas the clamp above keeps 2.
  const float wrapped = std::fmod(time, length);
  return wrapped < 0 ? wrapped + length : wrapped;
}

namespace {

std::vector<Vec3Key> ParseKeys(const Json& j, const std::string& where) {
  if (!j.is_array() || j.empty())
    Fail(where, "expected a list of keyframes [time, [x, y, z]], got " + DescribeJson(j));
  std::vector<Vec3Key> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    const std::string at = "keyframe " + std::to_string(i);
    const bool shaped =
        key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_array() &&
        key[1].size() == 3 &&
        std::all_of(key[1].begin(), key[1].end(), [](const Json& n) { return n.is_number(); });
    if (!shaped) Fail(where, at + ": expected [time, [x, y, z]], got " + key.dump());
    const float time = key[0].get<float>();
    if (time < 0) Fail(where, at + ": the time " + key[0].dump() + " is negative");
    // Equal times pass; only going backwards is refused, because SampleKeys does a binary search.
    if (!keys.empty() && time < keys.back().time)
      Fail(where, at + ": the time " + key[0].dump() + " comes before the previous keyframe's");
    keys.push_back(
        {time, {key[1][0].get<float>(), key[1][1].get<float>(), key[1][2].get<float>()}});
  }
  return keys;
}

}  // namespace

AnimationClip ParseClip(const Json& j, const std::string& where) {
  anim_json::ExpectObject(j, {"length", "loop", "curves"}, where);
  AnimationClip clip;
  clip.loop = anim_json::Flag(j, "loop", false, where);
  if (!j.contains("curves") || !j["curves"].is_object())
    Fail(where, "expected \"curves\": {path: {\"position\": keys, \"rotation\": keys}}");

  float lastKey = 0;
  for (const auto& [path, curveJson] : j["curves"].items()) {
    const std::string at = where + ", curve \"" + path + "\"";
    anim_json::ExpectObject(curveJson, {"position", "rotation"}, at);
    TransformCurve curve{path == "." ? "" : path, {}, {}};
    if (curveJson.contains("position"))
      curve.position = ParseKeys(curveJson["position"], at + " position");
    if (curveJson.contains("rotation"))
      curve.rotation = ParseKeys(curveJson["rotation"], at + " rotation");
    if (curve.position.empty() && curve.rotation.empty())
      Fail(at, "a curve needs \"position\" or \"rotation\" keyframes");
    // Keys are in time order, so the last one of each list is its latest.
    for (const auto* keys : {&curve.position, &curve.rotation})
      if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
    clip.curves.push_back(std::move(curve));
  }

  // An explicit length may outlast the keys: with the last key at 1.5 and length 2, the final pose
  // holds for half a second.
  if (j.contains("length")) {
    clip.length = anim_json::Number(j, "length", 0, where);
    if (!(clip.length > 0)) Fail(where, "\"length\" must be above 0, got " + j["length"].dump());
    if (lastKey > clip.length)
      Fail(where, "a keyframe at " + std::to_string(lastKey) + " s lies beyond the length " +
                      j["length"].dump());
  } else {
    // A clip of one pose (all keys at 0) still needs a length for normalised time.
    clip.length = lastKey > 0 ? lastKey : 1.0f;
  }
  return clip;
}

}  // namespace gloam
