#pragma once
// The Animator component: runs an animator controller on its object and the object's
// descendants. Level data names the controller in the field "controller" (a file under
// content/animators/ or an inline definition; see animator_controller.h). While active and enabled
// it advances with scaled game time (see AnimationSystem); a disabled animator holds its state and
// writes nothing; deactivating the object puts it back at its entry states with default parameters.
// States may play the clips of a model file (see animator_controller.h), with cross-fades.

#include "engine/anim/animator_controller_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/model/model_pose.h"

#include <set>
#include <string>
#include <vector>

namespace gloam {

class Model;

struct AnimatorStateInfo {
  std::string fullName;  // "Base Layer.Default"; empty when there is no such layer
  std::string name;      // "Default"
  // Play-throughs since the state began: 0.5 halfway through, 1 at the end of the first.
  float normalizedTime = 0;
};

class Animator : public Component {
  GLOAM_CLASS(Animator)
 public:
  AnimatorControllerRef Controller() const { return controller_; }
  // Starts the new controller at its entry states with default parameters.
  void SetController(AnimatorControllerRef controller);

  // Parameters. A name the controller lacks, or one of another type, logs a line and changes
  // nothing (getters then answer false or 0).
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  // A trigger stays set until a transition that tests it fires, or until reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Every parameter by name: true/false for bools and triggers, numbers for floats (the field
  // "params", so that playtests reach them as Animator.params.NAME). Setting takes any of them
  // and throws ValueError for a name the controller lacks or a value of another type.
  Json Params() const;
  void SetParams(Json values);

  // Switches to a state at once, by full name ("Base Layer.Death") or short name ("Death"),
  // from the normalised time given. Layer -1 takes the first layer that has such a state. An
  // unknown state or layer logs a line and changes nothing.
  void Play(const std::string& state);
  void Play(const std::string& state, int layer, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentState(int layer = 0) const;
  // Whether some layer is in this state (full or short name).
  bool IsInState(const std::string& state) const;

  // One step of play: each layer advances by `frameTime` seconds, takes at most one transition,
  // and the current states' clips write their poses. The AnimationSystem calls this each frame.
  void Advance(float frameTime);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  struct Playback {
    int state = 0;
    float time = 0;  // seconds played in the state, already scaled by its speed
    // During a cross-fade: the state faded from, its time, the fade's length and how far it is.
    int from = -1;
    float fromTime = 0;
    float fade = 0;
    float faded = 0;
  };

 public:
  // The weights of a layer's states as they mix now: the current state's, and while a
  // cross-fade runs the state faded from (1 - it).
  float FadeWeight(int layer = 0) const;

 private:

  void Restart();
  // The parameter's index when the controller has one of this name and type, else logs.
  int Parameter(const std::string& name, AnimatorParameter::Type type, const char* use) const;
  void TakeTransition(const AnimatorLayer& layer, Playback& playback);
  bool Holds(const AnimatorTransition& transition) const;
  void WritePose(const AnimatorState& state, float time);
  // Seconds of one play-through of the state: its clip's, its model clips' (mixed as they blend
  // now), or 1.
  float LengthOf(const AnimatorState& state) const;
  // The model clips of a state, each with its weight in the state's mix now.
  std::vector<std::pair<const ModelClip*, float>> ModelClipsOf(const AnimatorState& state) const;
  Model* PosedModel() const;
  void WriteModelPose(const AnimatorLayer& layer, const Playback& playback);
  void Report(const std::string& message) const;

  AnimatorControllerRef controller_;
  std::vector<Playback> layers_;
  std::vector<float> values_;           // per parameter; bools and triggers hold 0 or 1
  mutable std::set<std::string> missingPaths_;  // curve targets (and clips) already reported missing
  mutable Ref<Model> model_;            // the Model whose clips states play, found on first use
  // For mixing model clips: the rest pose of the file last posed, and scratch.
  const ModelFile* restOf_ = nullptr;
  std::vector<NodeTransform> rest_, pose_, sample_;
  std::vector<bool> touched_;
};

}  // namespace gloam
