#include "engine/anim/animator.h"

#include "engine/anim/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace gloam {

GLOAM_DESCRIBE(Animator, Component) {
  r.Property("controller", &Animator::Controller, &Animator::SetController);
  r.Property("params", &Animator::Params, &Animator::SetParams);
  r.Operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
  r.Operation("SetTrigger", &Animator::SetTrigger);
  r.Operation("ResetTrigger", &Animator::ResetTrigger);
}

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
  for (const AnimatorLayer& layer : c->Layers()) layers_.push_back({layer.entry, 0});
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

void Animator::SetParams(Json values) {
  if (!values.is_object()) throw ValueError("expected {name: value}, got " + DescribeJson(values));
  const AnimatorController* c = controller_.controller.get();
  for (const auto& [name, value] : values.items()) {
    const int index = c ? c->FindParameter(name) : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
      throw ValueError("no parameter named " + Quoted(name));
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
  for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? layerCount : layer + 1); ++l) {
    const AnimatorLayer& candidate = c->Layers()[static_cast<std::size_t>(l)];
    const int index = candidate.FindState(state);
    if (index < 0) continue;
    const float length = c->LengthOf(candidate.states[static_cast<std::size_t>(index)]);
    layers_[static_cast<std::size_t>(l)] = {index, normalizedTime * length};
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
  const Playback& playback = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& state =
      c->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(playback.state)];
  return {state.fullName, state.name, playback.time / c->LengthOf(state)};
}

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
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = c->Layers()[l];
    Playback& playback = layers_[l];
    playback.time += frameTime * layer.states[static_cast<std::size_t>(playback.state)].speed;
    TakeTransition(layer, playback);
  }
  for (std::size_t l = 0; l < layers_.size(); ++l)
    WritePose(c->Layers()[l].states[static_cast<std::size_t>(layers_[l].state)], layers_[l].time);
}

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

void Animator::TakeTransition(const AnimatorLayer& layer, Playback& playback) {
  const AnimatorController& c = *controller_.controller;
  const AnimatorState& current = layer.states[static_cast<std::size_t>(playback.state)];
  const float normalizedTime = playback.time / c.LengthOf(current);
  const AnimatorTransition* taken = nullptr;
  for (const AnimatorTransition& t : layer.anyState)
    if (!taken && t.to != playback.state && Holds(t)) taken = &t;
  for (const AnimatorTransition& t : current.transitions)
    if (!taken && (!t.exitTime || normalizedTime >= *t.exitTime) && Holds(t)) taken = &t;
  if (!taken) return;
  for (const AnimatorCondition& condition : taken->conditions)
    if (c.Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
        AnimatorParameter::Type::Trigger)
      values_[static_cast<std::size_t>(condition.parameter)] = 0;
  playback = {taken->to, 0};
}

void Animator::WritePose(const AnimatorState& state, float time) {
  const AnimationClip* clip = controller_.controller->ClipOf(state);
  if (!clip) return;
  const float clipTime = clip->ClipTime(time, state.loop);
  for (const TransformCurve& curve : clip->curves) {
    SceneObject* target = curve.path.empty() ? &object() : object().Find(curve.path);
    if (!target) {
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

}  // namespace gloam
