/*
 * Turns a JSON definition into an AnimatorController and answers lookups on the result. Load reads
 * a file and hands its JSON to Parse, which runs a Reader over a fresh controller. The Reader
 * takes parameters, clips and layers in that order, because names are resolved to indices into
 * lists already read. Animator later uses these indices without checking them again, so a bad
 * reference has to be caught here. Errors go through Fail, and the code after such calls relies on
 * it not returning.
 */
#include "engine/anim/animator_controller.h"

#include "engine/anim/json_checks.h"
#include "engine/core/content.h"
#include "engine/core/json_text.h"

#include <cstdlib>
#include <map>

namespace gloam {

using anim_json::Fail;

// Full names are tried over the whole list before short ones, so a full-name match wins even when
// a state with that short name comes earlier.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].fullName == stateName) return static_cast<int>(i);
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// A negative index means that the state has no keyframed clip. The pointer leads into clips_, so
// it holds only while that list does not grow.
const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
  return state.clip < 0 ? nullptr : &clips_[static_cast<std::size_t>(state.clip)];
}

// A state without a clip lasts 1 second, so callers can divide by the length, and an exit time
// then counts plain seconds at speed 1.
float AnimatorController::LengthOf(const AnimatorState& state) const {
  const AnimationClip* clip = ClipOf(state);
  return clip ? clip->length : 1.0f;
}

// ---------------------------------------------------------------------------- reading

namespace {

// Strips spaces only, not tabs. The result is a view into the caller's text, which must outlive
// it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// How errors name a layer or state: by its name when it has one, else by its place in the list.
std::string Label(const char* kind, const Json& j, std::size_t index) {
  if (j.is_object() && j.contains("name") && j["name"].is_string())
    return std::string(kind) + " " + Quoted(j["name"].get<std::string>());
  return std::string(kind) + " " + std::to_string(index);
}

}  // namespace

// Fills one controller during Parse. It holds references to the controller and to the error
// prefix, so both must outlive it. The clip names are needed only while reading; states keep
// indices.
class AnimatorController::Reader {
 public:
  Reader(AnimatorController& out, const std::string& where) : out_(out), where_(where) {}

  // Layers come last because their states name clips, and their conditions and blends name
  // parameters. Parameters and clips may be left out, layers may not.
  void Read(const Json& j) {
    anim_json::ExpectObject(j, {"parameters", "clips", "layers"}, where_);
    if (j.contains("parameters")) ReadParameters(j["parameters"]);
    if (j.contains("clips")) ReadClips(j["clips"]);
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
      Fail(where_, "expected \"layers\": a list of at least one layer");
    for (const Json& layer : j["layers"]) ReadLayer(layer);
  }

 private:
  void ReadParameters(const Json& j) {
    if (!j.is_object()) Fail(where_, "expected \"parameters\": {name: default value}");
    // The default value decides the type: false makes a bool, 1.5 a float, and the text "trigger"
    // a trigger that starts cleared. A plain 1 is a number, so it makes a float and not a bool.
    for (const auto& [name, value] : j.items()) {
      AnimatorParameter p{name, AnimatorParameter::Type::Bool, 0};
      if (value.is_boolean()) {
        p.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
      } else if (value.is_number()) {
        p.type = AnimatorParameter::Type::Float;
        p.defaultValue = value.get<float>();
      } else if (value == "trigger") {
        p.type = AnimatorParameter::Type::Trigger;
      } else {
        Fail(where_, "parameter " + Quoted(name) +
                         ": expected true/false, a number or \"trigger\", got " +
                         DescribeJson(value));
      }
      out_.parameters_.push_back(std::move(p));
    }
  }

  void ReadClips(const Json& j) {
    if (!j.is_object()) Fail(where_, "expected \"clips\": {name: clip}");
    for (const auto& [name, clip] : j.items()) {
      // Taken before the push, the size is the index that the new clip is about to get.
      namedClips_[name] = static_cast<int>(out_.clips_.size());
      out_.clips_.push_back(ParseClip(clip, where_ + ", clip " + Quoted(name)));
    }
  }

  void ReadLayer(const Json& j) {
    const std::string where = where_ + ", " + Label("layer", j, out_.layers_.size());
    anim_json::ExpectObject(j, {"name", "entry", "states", "anyState"}, where);
    AnimatorLayer layer;
    layer.name = anim_json::Text(j, "name", where);
    for (const AnimatorLayer& other : out_.layers_)
      if (other.name == layer.name) Fail(where, "two layers have this name");
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
      Fail(where, "expected \"states\": a list of at least one state");

    // Names first, so that transitions may lead to states listed after them.
    for (std::size_t i = 0; i < j["states"].size(); ++i) {
      const Json& s = j["states"][i];
      const std::string at = where + ", " + Label("state", s, i);
      anim_json::ExpectObject(s, {"name", "clip", "modelClip", "blend", "speed", "loop", "transitions"}, at);
      AnimatorState state;
      state.name = anim_json::Text(s, "name", at);
      // FindState also compares full names, so in a layer "Base" that already has "Idle", a state
      // named "Base.Idle" is refused too.
      if (layer.FindState(state.name) >= 0)
        Fail(where, "two states are named " + Quoted(state.name));
      state.fullName = layer.name + "." + state.name;
      layer.states.push_back(std::move(state));
    }
    // The first pass added one state per list entry, so index i means the same state in both
    // lists. The vector no longer grows, which keeps the reference passed to ReadState valid.
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      ReadState(j["states"][i], layer, layer.states[i],
                where + ", " + Label("state", j["states"][i], i));

    if (j.contains("entry")) {
      const std::string entry = anim_json::Text(j, "entry", where);
      // The entry may be given by short or full name, and the states have to be in place by now
      // for it to be found.
      layer.entry = layer.FindState(entry);
      if (layer.entry < 0) Fail(where, "the entry state " + Quoted(entry) + " does not exist");
    }
    if (j.contains("anyState")) {
      const std::string at = where + ", any state";
      layer.anyState = ReadTransitions(j["anyState"], layer, at);
      // TakeTransition does not look at exit times on these transitions, so one given here would
      // have no effect.
      for (const AnimatorTransition& t : layer.anyState)
        if (t.exitTime) Fail(at, "transitions from any state take no \"exitTime\"");
    }
    out_.layers_.push_back(std::move(layer));
  }

  void ReadState(const Json& j, const AnimatorLayer& layer, AnimatorState& state,
                 const std::string& where) {
    if (j.contains("clip")) {
      const Json& clip = j["clip"];
      if (clip.is_string()) {
        const auto it = namedClips_.find(clip.get<std::string>());
        if (it == namedClips_.end()) Fail(where, "no clip named " + clip.dump());
        state.clip = it->second;
      } else if (clip.is_object()) {
        // A clip written inside the state joins the same list as the named ones, but it is not
        // entered in namedClips_, so other states cannot refer to it.
        state.clip = static_cast<int>(out_.clips_.size());
        out_.clips_.push_back(ParseClip(clip, where + ", clip"));
      } else {
        Fail(where, "\"clip\" must be a clip name or a clip, got " + DescribeJson(clip));
      }
    }
    ReadModelClips(j, state, where);
    state.speed = anim_json::Number(j, "speed", 1, where);
    // Looked up only after the state's own clip was added, since a push into clips_ may move its
    // elements. The clip's loop flag is the default for the state, and without a clip the default
    // is false.
    const AnimationClip* clip = out_.ClipOf(state);
    state.loop = anim_json::Flag(j, "loop", clip && clip->loop, where);
    if (j.contains("transitions"))
      state.transitions = ReadTransitions(j["transitions"], layer, where);
  }

  void ReadModelClips(const Json& j, AnimatorState& state, const std::string& where) {
    // The three tests add up as 0 or 1 each, so a state with both "clip" and "blend" counts 2 and
    // is refused. None at all is allowed: such a state moves nothing and still takes transitions.
    const int given = j.contains("clip") + j.contains("modelClip") + j.contains("blend");
    if (given > 1) Fail(where, "a state plays one of \"clip\", \"modelClip\" or \"blend\"");
    if (j.contains("modelClip")) {
      // A plain model clip is stored as a blend with one point, whose position is not read. Model
      // clip names are not checked while reading, as the model is known only in play;
      // Animator::ModelClipsOf reports those its file lacks.
      state.modelClips.push_back({0, anim_json::Text(j, "modelClip", where)});
      return;
    }
    if (!j.contains("blend")) return;
    const std::string at = where + ", blend";
    const Json& blend = j["blend"];
    anim_json::ExpectObject(blend, {"parameter", "clips"}, at);
    const std::string parameter = anim_json::Text(blend, "parameter", at);
    // Parameters were read before the layers, so the index is final. The type check matters
    // because the blend compares the value with the points' positions.
    state.blendParameter = out_.FindParameter(parameter);
    if (state.blendParameter < 0 ||
        out_.parameters_[static_cast<std::size_t>(state.blendParameter)].type != AnimatorParameter::Type::Float)
      Fail(at, "no float parameter named " + Quoted(parameter));
    const auto clips = blend.find("clips");
    if (clips == blend.end() || !clips->is_array() || clips->empty())
      Fail(at, "expected \"clips\": a list like [[0, \"walk\"], [3, \"run\"]]");
    for (const Json& point : *clips) {
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_string())
        Fail(at, "a blend point is [value, \"clip\"], got " + DescribeJson(point));
      const float value = FiniteFloat(point[0]);
      // Strictly rising values keep the gap between neighbours above 0, and ModelClipsOf divides
      // by that gap. Points at 0, 3 and 3 are refused.
      if (!state.modelClips.empty() && value <= state.modelClips.back().at)
        Fail(at, "the blend points' values must rise");
      state.modelClips.push_back({value, point[1].get<std::string>()});
    }
  }

  // List order is kept, because the first transition that passes is the one taken. Targets are
  // looked up in this layer alone, so a transition cannot lead into another layer.
  std::vector<AnimatorTransition> ReadTransitions(const Json& j, const AnimatorLayer& layer,
                                                  const std::string& where) {
    if (!j.is_array()) Fail(where, "expected a list of transitions, got " + DescribeJson(j));
    std::vector<AnimatorTransition> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& t = j[i];
      const std::string at = where + ", transition " + std::to_string(i);
      anim_json::ExpectObject(t, {"to", "conditions", "exitTime", "fade"}, at);
      AnimatorTransition transition;
      const std::string to = anim_json::Text(t, "to", at);
      transition.to = layer.FindState(to);
      if (transition.to < 0) Fail(at, "no state named " + Quoted(to) + " to go to");
      if (t.contains("exitTime")) {
        transition.exitTime = anim_json::Number(t, "exitTime", 0, at);
        if (*transition.exitTime < 0) Fail(at, "\"exitTime\" must not be negative");
      }
      transition.fade = anim_json::Number(t, "fade", 0, at);
      // Written as a negated test so that a NaN is refused as well. A fade of 0 switches at once.
      if (!(transition.fade >= 0)) Fail(at, "\"fade\" must not be negative");
      if (t.contains("conditions")) {
        const Json& conditions = t["conditions"];
        if (!conditions.is_array())
          Fail(at, "expected \"conditions\": a list like [\"open\", \"speed > 0.5\"]");
        for (const Json& c : conditions) transition.conditions.push_back(ReadCondition(c, at));
      }
      // An empty condition list counts as holding, so without an exit time such a transition would
      // fire at the first step.
      if (transition.conditions.empty() && !transition.exitTime)
        Fail(at, "a transition needs conditions or an exit time");
      out.push_back(std::move(transition));
    }
    return out;
  }

  // Traced for "speed > 0.5": the comparison sits at index 6, the text after it gives the
  // threshold 0.5, and the text before it, trimmed, gives "speed". "!open" tests for clear, and a
  // bare name keeps the default test.
  AnimatorCondition ReadCondition(const Json& j, const std::string& where) {
    if (!j.is_string())
      Fail(where, "a condition is a text like \"open\", \"!open\" or \"speed > 0.5\", got " +
                      DescribeJson(j));
    const std::string text = j.get<std::string>();
    const std::string at = where + ", condition " + Quoted(text);
    AnimatorCondition c;
    std::string_view name = Trim(text);
    const std::size_t compare = name.find_first_of("<>");
    if (compare != std::string_view::npos) {
      c.test =
          name[compare] == '>' ? AnimatorCondition::Test::Greater : AnimatorCondition::Test::Less;
      // Copied into a string because strtof needs a terminating zero, which a view does not
      // promise.
      const std::string number(Trim(name.substr(compare + 1)));
      char* end = nullptr;
      c.threshold = std::strtof(number.c_str(), &end);
      // strtof stops at the first character it cannot use, so "0.5x" is refused, and so is ">=
      // 0.5", where "= 0.5" is left to parse. An empty text also ends at the terminator, hence its
      // own test.
      if (number.empty() || *end != '\0') Fail(at, "expected a number after the comparison");
      name = Trim(name.substr(0, compare));
    } else if (!name.empty() && name.front() == '!') {
      c.test = AnimatorCondition::Test::IsClear;
      name = Trim(name.substr(1));
    }
    c.parameter = out_.FindParameter(name);
    if (c.parameter < 0) Fail(at, "no parameter named " + Quoted(name));
    const AnimatorParameter::Type type =
        out_.parameters_[static_cast<std::size_t>(c.parameter)].type;
    const bool comparison =
        c.test == AnimatorCondition::Test::Greater || c.test == AnimatorCondition::Test::Less;
    // Floats need a comparison and the other types must not have one; both mistakes show up as the
    // two sides differing.
    if (comparison != (type == AnimatorParameter::Type::Float))
      Fail(at, comparison ? "only float parameters compare with < and >"
                          : "a float parameter needs a comparison, like \"speed > 0.5\"");
    if (type == AnimatorParameter::Type::Trigger && c.test == AnimatorCondition::Test::IsClear)
      Fail(at, "a trigger is tested as set only");
    return c;
  }

  AnimatorController& out_;
  const std::string& where_;
  std::map<std::string, int, std::less<>> namedClips_;
};

// The controller is filled while only this function holds it and is handed out as const, so the
// indices inside stay valid for everyone sharing it. If reading throws, the half-filled one is
// dropped.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& definition,
                                                                    std::string name) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = std::move(name);
  const std::string where = "animator controller " + Quoted(controller->name_);
  Reader(*controller, where).Read(definition);
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view fileName) {
  const std::string relative = "animators/" + std::string(fileName);
  const auto path = content::Resolve(relative);
  // This reason stands when Resolve gives no path, since ReadText is then not called; otherwise
  // ReadText gets the string to put its own reason in.
  std::string why = "not a path inside the content folder";
  const auto text = path ? content::ReadText(*path, &why) : std::nullopt;
  if (!text) throw ValueError("no animator controller file " + Quoted(relative) + " (" + why + ")");
  Json definition;
  // Only the JSON syntax errors are reworded, to add the file and line. Parse runs outside the
  // try, so its errors pass through unchanged.
  try {
    definition = ParseJsonText(*text).data;
  } catch (const JsonTextError& e) {
    throw ValueError("animator controller " + Quoted(fileName) + ": not valid JSON: line " +
                     std::to_string(e.line) + ": " + e.what());
  }
  return Parse(definition, std::string(fileName));
}

}  // namespace gloam
