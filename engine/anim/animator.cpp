/*
 * Plays an animator controller by keeping one Playback per layer and one float per parameter, and
 * turning them into transforms at each step. Restart sizes both lists from the controller, and the
 * rest of the code indexes them side by side with Layers() and Parameters(), so they must be
 * rebuilt whenever the controller changes. Advance first moves the times and takes transitions,
 * layer by layer, then writes poses through WritePose for keyframed curves or WriteModelPose for
 * mixed model clips. Parameter setters only store values, which transitions and blends read later.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/model.h"

#include <algorithm>
#include <cmath>

namespace gloam {

GLOAM_DESCRIBE(Animator, Component) {
  r.Property("controller", &Animator::Controller, &Animator::SetController);
  r.Property("params", &Animator::Params, &Animator::SetParams);
  // Play is overloaded, so the cast picks the one-argument form.
  r.Operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
  r.Operation("SetTrigger", &Animator::SetTrigger);
  r.Operation("ResetTrigger", &Animator::ResetTrigger);
}

// Forgets the reported paths so that the new controller gets its own warnings. Restart also puts
// parameters back to their defaults, so values set before this call are lost.
void Animator::SetController(AnimatorControllerRef controller) {
  controller_ = std::move(controller);
  missingPaths_.clear();
  Restart();
}

void Animator::Restart() {
  layers_.clear();
  values_.clear();
  const AnimatorController* c = controller_.controller.get();
  if (!c) return;
  // A `from` of -1 means that no cross-fade is running.
  for (const AnimatorLayer& layer : c->Layers()) layers_.push_back({layer.entry, 0, -1, 0, 0, 0});
  for (const AnimatorParameter& p : c->Parameters()) values_.push_back(p.defaultValue);
}

void Animator::OnActivate() { world().Get<AnimationSystem>().Add(*this); }

void Animator::OnDeactivate() {
  world().Get<AnimationSystem>().Drop(*this);
  // Only the object going inactive resets; a disabled animator keeps where it was.
  if (!object().Live()) Restart();
}

void Animator::Report(const std::string& message) const {
  world().log().Warning("Animator on \"" + object().Path() + "\": " + message);
}

// ---------------------------------------------------------------------------- parameters

namespace {
const char* TypeName(AnimatorParameter::Type type) {
  switch (type) {
    case AnimatorParameter::Type::Bool:
      return "bool";
    case AnimatorParameter::Type::Float:
      return "float";
    case AnimatorParameter::Type::Trigger:
      return "trigger";
  }
  return "";
}
}  // namespace

// The index fits both Parameters() and values_. The type has to match as well, so GetBool on a
// trigger logs and answers false. Callers take -1 as nothing to do.
int Animator::Parameter(const std::string& name, AnimatorParameter::Type type,
                        const char* use) const {
  const AnimatorController* c = controller_.controller.get();
  const int index = c ? c->FindParameter(name) : -1;
  if (index < 0 || c->Parameters()[static_cast<std::size_t>(index)].type != type) {
    Report(std::string(use) + ": no " + TypeName(type) + " parameter \"" + name + "\"");
    return -1;
  }
  return index;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int i = Parameter(name, AnimatorParameter::Type::Bool, "SetBool");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  const int i = Parameter(name, AnimatorParameter::Type::Bool, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  const int i = Parameter(name, AnimatorParameter::Type::Float, "SetFloat");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
  const int i = Parameter(name, AnimatorParameter::Type::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  const int i = Parameter(name, AnimatorParameter::Type::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  const int i = Parameter(name, AnimatorParameter::Type::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

Json Animator::Params() const {
  Json out = Json::object();
  const AnimatorController* c = controller_.controller.get();
  if (!c) return out;
  for (std::size_t i = 0; i < c->Parameters().size() && i < values_.size(); ++i) {
    const AnimatorParameter& p = c->Parameters()[i];
    if (p.type == AnimatorParameter::Type::Float)
      out[p.name] = values_[i];
    else
      out[p.name] = values_[i] != 0;
  }
  return out;
}

// Names left out of the object keep their values. For a trigger, true sets it and false clears it,
// as SetTrigger and ResetTrigger do.
void Animator::SetParams(Json values) {
  if (!values.is_object()) throw ValueError("expected {name: value}, got " + DescribeJson(values));
  const AnimatorController* c = controller_.controller.get();
  for (const auto& [name, value] : values.items()) {
    const int index = c ? c->FindParameter(name) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
      throw ValueError("no parameter named " + Quoted(name));
    // Only a float takes a number; for a bool or trigger, 1 does not stand for true.
    const bool isFloat =
        c->Parameters()[static_cast<std::size_t>(index)].type == AnimatorParameter::Type::Float;
    float& slot = values_[static_cast<std::size_t>(index)];
    if (isFloat)
      slot = FiniteFloat(value);
    else if (value.is_boolean())
      slot = value.get<bool>() ? 1.0f : 0.0f;
    else
      throw ValueError("the parameter " + Quoted(name) + " is true or false, got " +
                       DescribeJson(value));
  }
}

// ---------------------------------------------------------------------------- states

void Animator::Play(const std::string& state) { Play(state, -1, 0); }

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  const AnimatorController* c = controller_.controller.get();
  if (!c) {
    Report("no controller to play \"" + state + "\"");
    return;
  }
  const int layerCount = static_cast<int>(c->Layers().size());
  if (layer < -1 || layer >= layerCount) {
    Report("no layer " + std::to_string(layer) + " to play \"" + state + "\"");
    return;
  }
  // Layer -1 searches from layer 0 upwards and stops at the first match. A given layer is the only
  // one searched: layer 1 runs the loop for l = 1 alone.
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount : layer + 1); ++l) {
    const AnimatorLayer& candidate = c->Layers()[static_cast<std::size_t>(l)];
    const int index = candidate.FindState(state);
    if (index < 0) continue;
    // Playback counts seconds, so a normalised 0.5 in a 2 second state is stored as 1. Replacing
    // the whole Playback below also ends a running cross-fade, while parameters and set triggers
    // stay as they are.
    const float length = LengthOf(candidate.states[static_cast<std::size_t>(index)]);
    layers_[static_cast<std::size_t>(l)] = {index, normalizedTime * length, -1, 0, 0, 0};
    return;
  }
  Report("no state \"" + state + "\" to play");
}

AnimatorStateInfo Animator::GetCurrentState(int layer) const {
  const AnimatorController* c = controller_.controller.get();
  if (!c || layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Report("no layer " + std::to_string(layer) + " to read the state of");
    return {};
  }
  // During a cross-fade this is the state faded to. The time is not wrapped: a 2 second state
  // played for 5 seconds answers 2.5.
  const Playback& playback = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& state =
      c->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playback.state)];
  return {state.fullName, state.name, playback.time / LengthOf(state)};
}

// Restart leaves layers_ empty when there is no controller, so `c` is not null inside the loop. A
// state being faded from does not count.
bool Animator::IsInState(const std::string& state) const {
  const AnimatorController* c = controller_.controller.get();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorState& current =
        c->Layers()[l].states[static_cast<std::size_t>(layers_[l].state)];
    if (current.fullName == state || current.name == state) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------- playing

void Animator::Advance(float frameTime) {
  const AnimatorController* c = controller_.controller.get();
  if (!c) return;
  // Layers share the parameters and run in order, so a trigger spent by a transition in layer 0 is
  // already clear when layer 1 tests it.
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = c->Layers()[l];
    Playback& playback = layers_[l];
    playback.time += frameTime * layer.states[static_cast<std::size_t>(playback.state)].speed;
    // The outgoing state goes on playing at its own speed, while the fade runs on plain frame
    // time: at speed 2, a frame of 0.1 adds 0.2 to fromTime and 0.1 to faded.
    if (playback.from >= 0) {
      playback.fromTime += frameTime * layer.states[static_cast<std::size_t>(playback.from)].speed;
      playback.faded += frameTime;
      if (playback.faded >= playback.fade) playback.from = -1;
    }
    // Comes after the times have moved, so that an exit time reached in this step counts in this
    // step.
    TakeTransition(layer, playback);
  }
  // Poses wait until each layer has settled on its state. Where two layers move the same object,
  // the later layer's write stands.
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = c->Layers()[l];
    const AnimatorState& state = layer.states[static_cast<std::size_t>(layers_[l].state)];
    const bool fading = layers_[l].from >= 0;
    // A model clip on either side of a fade needs the mixing path. A fade between two states
    // without model clips writes the current state alone.
    if (!state.modelClips.empty() || (fading && !layer.states[static_cast<std::size_t>(layers_[l].from)].modelClips.empty()))
      WriteModelPose(layer, layers_[l]);
    else
      WritePose(state, layers_[l].time);
  }
}

// The current state's share: 0.1 seconds into a 0.4 second fade gives 0.25, which leaves 0.75 to
// the state faded from. Without a fade, or for a layer out of range, it is 1.
float Animator::FadeWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 1;
  const Playback& p = layers_[static_cast<std::size_t>(layer)];
  return p.from >= 0 && p.fade > 0 ? std::clamp(p.faded / p.fade, 0.0f, 1.0f) : 1.0f;
}

// The conditions must hold together, and an empty list holds, which is how a transition with only
// an exit time passes. Comparisons are strict: a value of 0.5 fails "> 0.5".
bool Animator::Holds(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const float value = values_[static_cast<std::size_t>(condition.parameter)];
    bool holds = false;
    switch (condition.test) {
      case AnimatorCondition::Test::IsSet:
        holds = value != 0;
        break;
      case AnimatorCondition::Test::IsClear:
        holds = value == 0;
        break;
      case AnimatorCondition::Test::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorCondition::Test::Less:
        holds = value < condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// The first transition that passes wins, and those from any state come before the current state's
// own. Only the triggers that the winner tests are cleared; others stay set for later steps.
void Animator::TakeTransition(const AnimatorLayer& layer, Playback& playback) {
  const AnimatorController& c = *controller_.controller;
  const AnimatorState& current = layer.states[static_cast<std::size_t>(playback.state)];
  const float normalizedTime = playback.time / LengthOf(current);
  const AnimatorTransition* taken = nullptr;
  // Transitions to the state already playing are skipped, or a condition that stays true would
  // restart it at every step.
  for (const AnimatorTransition& t : layer.anyState)
    if (!taken && t.to != playback.state && Holds(t)) taken = &t;
  // Exit times count play-throughs: 1.5 seconds into a 2 second state is 0.75, so an exitTime of
  // 0.75 passes. The time is not wrapped, so it goes on passing in later loops as the time grows.
  for (const AnimatorTransition& t : current.transitions)
    if (!taken && (!t.exitTime || normalizedTime >= *t.exitTime) && Holds(t)) taken = &t;
  if (!taken) return;
  for (const AnimatorCondition& condition : taken->conditions)
    if (c.Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
        AnimatorParameter::Type::Trigger)
      values_[static_cast<std::size_t>(condition.parameter)] = 0;
  // The right-hand side is built before the assignment, so the old state and time still reach
  // `from` and `fromTime`. Only one outgoing state is kept, so a new fade replaces one that is
  // still running.
  if (taken->fade > 0)
    playback = {taken->to, 0, playback.state, playback.time, taken->fade, 0};
  else
    playback = {taken->to, 0, -1, 0, 0, 0};
}

void Animator::WritePose(const AnimatorState& state, float time) {
  const AnimationClip* clip = controller_.controller->ClipOf(state);
  if (!clip) return;
  // The state's loop flag decides here, not the clip's own, because a state may override it (see
  // ReadState).
  const float clipTime = clip->ClipTime(time, state.loop);
  for (const TransformCurve& curve : clip->curves) {
    SceneObject* target = curve.path.empty() ? &object() : object().Find(curve.path);
    if (!target) {
      // insert tells whether the path is new, so a missing target is reported once and not every
      // frame. The other curves still play.
      if (missingPaths_.insert(curve.path).second)
        Report("state \"" + state.fullName + "\" animates \"" + curve.path +
               "\", which is not below this object");
      continue;
    }
    if (!curve.position.empty())
      target->transform().SetLocalPosition(SampleKeys(curve.position, clipTime));
    if (!curve.rotation.empty())
      target->transform().SetLocalRotation(QuatFromEuler(SampleKeys(curve.rotation, clipTime)));
  }
}

// ---------------------------------------------------------------------------- model clips

Model* Animator::PosedModel() const {
  // The cached model serves while it is alive and has a file. Otherwise the search runs again, so
  // a model that turns up later is still found.
  if (Model* m = model_.get(); m && m->file.file) return m;
  Model* found = object().Get<Model>();
  if (!found || !found->file.file) found = nullptr;
  // The animator's own object was tried first; the children follow in order, and the tests of
  // `found` keep the first hit.
  for (SceneObject* child : object().Children())
    if (!found)
      if (Model* m = child->FindBelow<Model>(true); m && m->file.file) found = m;
  model_ = found;
  return found;
}

// The weights add up to 1 unless the file lacks a clip, whose share is then left out. The result
// is empty for a state without model clips or when there is no model to pose.
std::vector<std::pair<const ModelClip*, float>> Animator::ModelClipsOf(const AnimatorState& state) const {
  std::vector<std::pair<const ModelClip*, float>> out;
  const Model* model = state.modelClips.empty() ? nullptr : PosedModel();
  if (!model) return out;
  const ModelFile& file = *model->file.file;
  const auto clip = [&](const ModelClipPoint& point) -> const ModelClip* {
    const int index = file.FindClip(point.clip);
    if (index >= 0) return &file.clips[static_cast<std::size_t>(index)];
    if (missingPaths_.insert("clip " + point.clip).second)
      Report("state \"" + state.fullName + "\" plays the clip \"" + point.clip + "\", which " +
             file.name + " does not have");
    return nullptr;
  };
  const auto& points = state.modelClips;
  // Where the blend parameter falls between two neighbouring points.
  std::size_t upper = 0;
  float t = 0;
  // The points rise strictly (see ReadModelClips). With points at 0 and 3, a value of 1 gives
  // upper = 1 and t = 1/3, so the weights are 2/3 and 1/3. A value of -1 stays on the first point,
  // and 5 runs past the end and is brought back to the last, each at full weight. A single point
  // skips this, since a plain modelClip has no blend parameter.
  if (points.size() > 1) {
    const float value = values_[static_cast<std::size_t>(state.blendParameter)];
    while (upper < points.size() && points[upper].at < value) ++upper;
    if (upper > 0 && upper < points.size())
      t = (value - points[upper - 1].at) / (points[upper].at - points[upper - 1].at);
    upper = std::min(upper, points.size() - 1);
  }
  if (t > 0) {
    if (const ModelClip* a = clip(points[upper - 1])) out.push_back({a, 1 - t});
  }
  if (const ModelClip* b = clip(points[upper])) out.push_back({b, t > 0 ? t : 1.0f});
  return out;
}

// Clips of 1.2 and 0.6 seconds at weights 2/3 and 1/3 give 1 second. Callers divide by the result,
// so a length near 0, as when no clip was found, becomes 1.
float Animator::LengthOf(const AnimatorState& state) const {
  if (state.modelClips.empty()) return controller_.controller->LengthOf(state);
  float length = 0;
  for (const auto& [clip, weight] : ModelClipsOf(state)) length += clip->length * weight;
  return length > 1e-4f ? length : 1.0f;
}

void Animator::WriteModelPose(const AnimatorLayer& layer, const Playback& playback) {
  Model* model = PosedModel();
  if (!model) {
    if (missingPaths_.insert("model").second) Report("plays model clips, but no Model with a file is on or below it");
    return;
  }
  const ModelFile& file = *model->file.file;
  const std::vector<Ref<SceneObject>>& objects = model->NodeObjects();
  if (objects.size() != file.nodes.size()) return;  // not created yet
  // The rest pose is rebuilt only when another file is posed.
  if (restOf_ != &file) {
    rest_ = RestPose(file);
    restOf_ = &file;
  }
  pose_ = rest_;
  // The clips that play now, with their shares and times; only the nodes they animate are mixed.
  struct Share {
    const ModelClip* clip;
    float time, share;
  };
  std::vector<Share> shares;
  const auto add = [&](const AnimatorState& state, float time, float weight) {
    const float length = LengthOf(state);
    // The same fraction of every blended clip, so that their steps agree.
    float phase = time / length;
    // A looping state keeps the fraction, so 2.25 play-throughs become 0.25; any other is held at
    // its first or last pose.
    phase = state.loop ? phase - std::floor(phase) : std::clamp(phase, 0.0f, 1.0f);
    for (const auto& [clip, w] : ModelClipsOf(state))
      if (weight * w > 0) shares.push_back({clip, phase * clip->length, weight * w});
  };
  // The layer's index comes from the address, so `playback` must be an element of layers_ and not
  // a copy.
  const float weight = FadeWeight(static_cast<int>(&playback - layers_.data()));
  add(layer.states[static_cast<std::size_t>(playback.state)], playback.time, weight);
  if (playback.from >= 0) add(layer.states[static_cast<std::size_t>(playback.from)], playback.fromTime, 1 - weight);
  // Nodes that none of the playing clips animates are left out of the mix and of the writes below,
  // so they keep the transform they have.
  touched_.assign(file.nodes.size(), false);
  for (const Share& s : shares)
    for (const ModelChannel& channel : s.clip->channels) touched_[static_cast<std::size_t>(channel.node)] = true;
  float total = 0;
  // A running weighted mean: shares of 0.25, 0.25 and 0.5 are mixed in by 1, 0.5 and 0.5, which
  // leaves each with its own share. Dividing by the total so far also makes up for the share of a
  // clip the file lacks.
  for (const Share& s : shares) {
    // Back to rest before each clip, so that a node this clip does not animate counts at its rest
    // pose and not with the previous clip's values.
    sample_ = rest_;
    SampleClip(*s.clip, s.time, sample_);
    const float mix = s.share / (total + s.share);
    for (std::size_t n = 0; n < pose_.size(); ++n)
      if (touched_[n]) pose_[n] = Blend(pose_[n], sample_[n], mix);
    total += s.share;
  }
  for (std::size_t n = 0; n < objects.size(); ++n) {
    SceneObject* target = objects[n].get();
    if (!touched_[n] || !target || static_cast<int>(n) == model->TopNode()) continue;
    Transform& t = target->transform();
    // No root motion: the file's top nodes keep their own place under the object.
    if (file.nodes[n].parent >= 0) t.SetLocalPosition(pose_[n].translation);
    t.SetLocalRotation(pose_[n].rotation);
    t.SetLocalScale(pose_[n].scale);
  }
}

}  // namespace gloam
