#pragma once
// An animator controller: the state machine an Animator runs. Parameters (bool, float, trigger)
// steer transitions between states; each state may play a clip on the animator's transforms.
//
// Level data (a file under content/animators/, or the same object inline in a scene):
//
//   {
//     "parameters": {"open": false, "speed": 1.0, "slam": "trigger"},
//     "clips": {
//       "swing": {"length": 0.8, "loop": false, "curves": {
//         "Hinge": {"rotation": [[0, [0, 0, 0]], [0.8, [0, 95, 0]]]},
//         ".":     {"position": [[0, [0, 0, 0]], [0.4, [0, 0.02, 0]], [0.8, [0, 0, 0]]]}
//       }}
//     },
//     "layers": [{
//       "name": "Base Layer",
//       "entry": "Closed",
//       "states": [
//         {"name": "Closed", "transitions": [{"to": "Opening", "conditions": ["open"]}]},
//         {"name": "Opening", "clip": "swing", "speed": 1,
//          "transitions": [{"to": "Open", "exitTime": 1}]},
//         {"name": "Open", "clip": {"curves": {"Hinge": {"rotation": [[0, [0, 95, 0]]]}}}}
//       ],
//       "anyState": [{"to": "Closed", "conditions": ["!open", "slam"]}]
//     }]
//   }
//
// - parameters: name -> default; true/false makes a bool, a number a float, "trigger" a trigger
//   (set by SetTrigger, cleared when a transition that tests it fires).
// - clips: named clips that states share; a state may also give its clip inline. A clip's
//   curves are keyed by the path of an object below the animator's own ("" or "." is the
//   animator's object itself); keyframes are [seconds, [x, y, z]], positions local, rotations
//   local Euler degrees [pitch, yaw, roll]. Values are linear between keyframes, angles
//   interpolated one by one, so [0 -> 360] spins a full turn. "length" defaults to the last
//   keyframe's time (1 s for a clip of one pose); "loop" defaults to false.
// - layers: run in order, each in one state at a time; where two layers animate the same
//   transform the later one wins. A state's full name is "<layer>.<state>". "entry" defaults to
//   the first state. A state without a clip writes nothing (its transforms stay free for other
//   code) and counts as 1 s long for normalised time.
// - state: "speed" (default 1) scales its play rate; "loop" defaults to its clip's flag.
// - model clips: a state plays a clip of the model file of the animator's object (its Model, or
//   the first Model below it) by name, "modelClip": "walk", or blends clips by a float parameter,
//   "blend": {"parameter": "speed", "clips": [[0, "idle"], [1.5, "walk"], [4, "run"]]}: between two
//   neighbouring points the clips mix in proportion, beyond the ends the end clip plays alone.
//   Blended clips keep in step: each is sampled at the same fraction of its own length, and the
//   state lasts the mix of their lengths. Such clips move the model's node objects; translations
//   of the file's top nodes are left alone (no root motion: whatever moves the object, such as a
//   navigation agent, keeps its place). A model clip missing from the file is logged once.
//   "loop" defaults to false.
// - "fade" on a transition (seconds, default 0) cross-fades model clips: the state left keeps
//   playing while its weight falls from 1 to 0 and the new state's rises.
// - transitions, in the order given, any-state ones first; the first whose conditions all hold
//   fires, at most one per layer and frame, and switches at once to the start of its target.
//   Conditions: "open" (bool true, or trigger set), "!open" (bool false), "speed > 0.5",
//   "speed < 0.5". "exitTime" (normalised time of the state it leaves) holds the transition
//   until the state has played that far. A transition needs conditions, an exit time, or both;
//   any-state transitions take no exit time and never fire into the state already playing.

#include "engine/anim/animation_clip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

struct AnimatorParameter {
  enum class Type { Bool, Float, Trigger };
  std::string name;
  Type type = Type::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum class Test { IsSet, IsClear, Greater, Less };
  int parameter = 0;
  Test test = Test::IsSet;
  float threshold = 0;
};

struct AnimatorTransition {
  int to = 0;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  float fade = 0;  // seconds of cross-fade into `to` (model clips only)
};

// A model clip a state plays, by name, and the value of the state's blend parameter at which it
// plays alone.
struct ModelClipPoint {
  float at = 0;
  std::string clip;
};

struct AnimatorState {
  std::string name;
  std::string fullName;  // "Base Layer.Default"
  int clip = -1;         // index into the controller's clips, -1 for none
  // Clips of the animator's model file ("modelClip": one; "blend": several, by `at`, ascending).
  std::vector<ModelClipPoint> modelClips;
  int blendParameter = -1;  // the float parameter a blend follows
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  int entry = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;

  // The state with this full name, or with this short name; -1 when there is none.
  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  // Reads a definition; `name` (a file name, or "inline") leads every error. Throws ValueError.
  static std::shared_ptr<const AnimatorController> Parse(const Json& definition, std::string name);
  // Reads content/animators/<fileName>. Throws ValueError when it is missing or broken.
  static std::shared_ptr<const AnimatorController> Load(std::string_view fileName);

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  // -1 when there is no parameter of that name.
  int FindParameter(std::string_view name) const;
  // The state's clip, or nullptr for a state without one.
  const AnimationClip* ClipOf(const AnimatorState& state) const;
  // Seconds of one play-through: the clip's length, or 1 for a state without a clip.
  float LengthOf(const AnimatorState& state) const;

 private:
  class Reader;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimationClip> clips_;
};

}  // namespace gloam
