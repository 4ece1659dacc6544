/*
 * Reads a route from JSON, checks it before it is played and picks the steps of one run. ReadRoute
 * loads the file, ParseRoute takes the top level and the deaths, and ParseStep a single step; what
 * they refuse becomes a RouteError whose text starts with the place handed down in `where`. The
 * main steps are parsed before the deaths, because a death's "from" must be the id of one of them.
 * StepsFor later joins the main steps up to that id with the death's own.
 */
#include "game/autopilot/Route.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/json_text.h"
#include "engine/reflect/field_traits.h"

namespace gloam::game {
namespace {

// CheckKeys refuses keys that are not in these lists, so a new key must be added here as well as
// parsed below.
constexpr const char* kStepKeys[] = {"beat",  "id",    "wait",   "walk",  "tap",   "burn",
                                     "press", "until", "equals", "above", "below", "within"};
constexpr const char* kDeathKeys[] = {"from", "steps", "burnHauntings", "cause"};
constexpr const char* kRouteKeys[] = {"steps",     "deaths",   "deathScreen", "restartButton",
                                      "endScreen", "endTexts", "notes"};

// Needs a JSON object, as it reads keys; the callers test for that first. N is deduced from the
// array, so the lists carry no separate length.
template <std::size_t N>
void CheckKeys(const Json& json, const char* const (&known)[N], const std::string& where) {
  for (auto it = json.begin(); it != json.end(); ++it)
    if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
      throw RouteError(where + ": " + UnknownKey(it.key()));
}

// A key that is absent gives an empty text, just like "" in the file, so callers that need a value
// test for empty.
std::string Text(const Json& json, const char* key, const std::string& where) {
  const auto it = json.find(key);
  if (it == json.end()) return {};
  if (!it->is_string())
    throw RouteError(where + ": \"" + key + "\" is a text, got " + DescribeJson(*it));
  return *it;
}

// A number that fits a float (a larger one would not convert to one).
float Number(const Json& value, const std::string& where, const char* key) {
  if (!value.is_number())
    throw RouteError(where + ": \"" + key + "\" is a number, got " + DescribeJson(value));
  const double v = value.get<double>();
  // Written as a negated "at most" so that a NaN, for which each such comparison is false, is
  // refused as well.
  if (!(std::abs(v) <= std::numeric_limits<float>::max()))
    throw RouteError(where + ": \"" + key + "\" is out of range: " + value.dump());
  return static_cast<float>(v);
}

// A time a step takes or may take, in seconds: from 0 (or above it) to a day.
float Seconds(const Json& value, const std::string& where, const char* key, bool zero) {
  constexpr float kDay = 86400;
  const float v = Number(value, where, key);
  // `zero` decides whether 0 itself passes: a wait of 0 is allowed and ends at once, while a limit
  // of 0 is refused.
  if (v > kDay || (zero ? v < 0 : v <= 0))
    throw RouteError(where + ": \"" + key + "\" is " + (zero ? "from 0" : "above 0 and at most") +
                     (zero ? " to 86400 seconds" : " 86400 seconds") + ", got " + value.dump());
  return v;
}

RouteStep ParseStep(const Json& json, const std::string& where) {
  if (!json.is_object())
    throw RouteError(where + ": a step is an object, got " + DescribeJson(json));
  CheckKeys(json, kStepKeys, where);
  RouteStep step;
  step.beat = Text(json, "beat", where);
  if (step.beat.empty()) throw RouteError(where + ": a step names its \"beat\"");
  step.id = Text(json, "id", where);
  // Counts the kinds found in the step. A later kind overwrites step.kind, so with both "wait" and
  // "walk" it would say Walk; the check that the count is 1 is what makes step.kind reliable.
  int kinds = 0;
  if (json.contains("wait")) {
    step.kind = RouteStep::Kind::Wait, ++kinds;
    step.seconds = Seconds(json["wait"], where, "wait", true);
  }
  if (json.contains("walk")) {
    step.kind = RouteStep::Kind::Walk, ++kinds;
    const Json& p = json["walk"];
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() ||
        !p[2].is_number())
      throw RouteError(where + ": \"walk\" is a point [x, y, z], got " + DescribeJson(p));
    step.point = {Number(p[0], where, "walk"), Number(p[1], where, "walk"), Number(p[2], where, "walk")};
  }
  for (const auto& [key, kind] :
       {std::pair{"tap", RouteStep::Kind::Tap}, std::pair{"burn", RouteStep::Kind::Burn},
        std::pair{"press", RouteStep::Kind::Press}})
    if (json.contains(key)) {
      step.kind = kind, ++kinds;
      step.target = Text(json, key, where);
      if (step.target.empty()) throw RouteError(where + ": \"" + key + "\" names nothing");
    }
  step.until = Text(json, "until", where);
  if (const std::string hint = RenameHintIn(step.until); !hint.empty())
    throw RouteError(where + ": \"until\" " + Quoted(step.until) + " uses an old name" + hint);
  // An "until" is a step of its own when no other kind is given; beside another kind it does not
  // count as a second. {"tap": A, "until": B} thus stays a single Tap step.
  if (!kinds && !step.until.empty()) step.kind = RouteStep::Kind::Until, ++kinds;
  if (kinds != 1)
    throw RouteError(where + ": a step does one of wait, walk, tap, burn, press or until");
  // Presence is tested by key and not by value, since "equals" may hold any JSON value, null
  // included.
  if (json.contains("equals")) step.equals = json["equals"];
  if (json.contains("above")) step.above = Number(json["above"], where, "above");
  if (json.contains("below")) step.below = Number(json["below"], where, "below");
  const int tests = json.contains("equals") + json.contains("above") + json.contains("below");
  // The three tests are counted as 0 or 1 each: with an "until" the sum must be exactly 1, without
  // one it must be 0. Holds relies on this, as it looks at "above", then "below", then "equals",
  // and uses the first it finds.
  if (step.until.empty() ? tests != 0 : tests != 1)
    throw RouteError(where + ": \"until\" goes with one of \"equals\", \"above\" or \"below\"");
  if (step.kind == RouteStep::Kind::Burn && step.until.empty())
    throw RouteError(where + ": a burn says \"until\" when it is done");
  // Without the key, the limit stays at the value a new RouteStep starts with.
  if (json.contains("within")) {
    step.within = Seconds(json["within"], where, "within", false);
  }
  return step;
}

std::vector<RouteStep> ParseSteps(const Json& json, const std::string& where) {
  if (!json.is_array())
    throw RouteError(where + ": expected a list of steps, got " + DescribeJson(json));
  std::vector<RouteStep> steps;
  // Steps are numbered from 0, as in the autopilot's StepLabel, so for a win a parse error and a
  // failure report mean the same step by the same number.
  for (std::size_t i = 0; i < json.size(); ++i)
    steps.push_back(ParseStep(json[i], where + " step " + std::to_string(i)));
  return steps;
}

}  // namespace

Route ParseRoute(const Json& json) {
  if (!json.is_object()) throw RouteError("a route is an object, got " + DescribeJson(json));
  CheckKeys(json, kRouteKeys, "route");
  Route route;
  if (!json.contains("steps")) throw RouteError("route: no \"steps\"");
  route.steps = ParseSteps(json["steps"], "route");
  // These two may be missing here; a route that has deaths is refused without them further down.
  route.deathScreen = Text(json, "deathScreen", "route");
  route.restartButton = Text(json, "restartButton", "route");
  route.endScreen = Text(json, "endScreen", "route");
  if (route.endScreen.empty()) throw RouteError("route: no \"endScreen\"");
  if (const auto texts = json.find("endTexts"); texts != json.end()) {
    if (!texts->is_array()) throw RouteError("route: \"endTexts\" is a list of object paths");
    for (const Json& t : *texts) {
      if (!t.is_string()) throw RouteError("route: \"endTexts\" is a list of object paths");
      route.endTexts.push_back(t);
    }
  }
  if (const auto notes = json.find("notes"); notes != json.end()) {
    if (!notes->is_number_integer() || *notes < 0)
      throw RouteError("route: \"notes\" is a whole number of at least 0");
    route.notes = *notes;
  }
  if (const auto deaths = json.find("deaths"); deaths != json.end()) {
    if (!deaths->is_object()) throw RouteError("route: \"deaths\" maps a kind to its steps");
    if (route.deathScreen.empty() || route.restartButton.empty())
      throw RouteError("route: deaths need \"deathScreen\" and \"restartButton\"");
    for (auto it = deaths->begin(); it != deaths->end(); ++it) {
      const std::string where = "death \"" + it.key() + "\"";
      if (!it->is_object()) throw RouteError(where + ": expected {\"from\": ID, \"steps\": [...]}");
      RouteDeath death;
      CheckKeys(*it, kDeathKeys, where);
      death.from = Text(*it, "from", where);
      if (const auto burn = it->find("burnHauntings"); burn != it->end()) {
        if (!burn->is_boolean()) throw RouteError(where + ": \"burnHauntings\" is true or false");
        death.burnHauntings = *burn;
      }
      // A step without an id has an empty one, so `known` can be true for an empty "from" as well.
      // The next check therefore looks at "from" itself: empty is allowed and means that the death
      // uses none of the main steps.
      const bool known = std::any_of(route.steps.begin(), route.steps.end(),
                                     [&](const RouteStep& s) { return s.id == death.from; });
      if (!death.from.empty() && !known)
        throw RouteError(where + ": no step has the id \"" + death.from + "\"");
      if (!it->contains("steps")) throw RouteError(where + ": no \"steps\"");
      death.steps = ParseSteps((*it)["steps"], where);
      if (const auto cause = it->find("cause"); cause != it->end()) {
        // Copied because the input is const and the copy may gain a key: ParseStep insists on a
        // "beat", so a cause without one gets the death's kind. Going through ParseStep gives a
        // cause the same checks as a step, and the kind test then lets just a condition through.
        Json condition = *cause;
        if (condition.is_object() && !condition.contains("beat")) condition["beat"] = it.key();
        death.cause = ParseStep(condition, where + " cause");
        if (death.cause->kind != RouteStep::Kind::Until)
          throw RouteError(where + ": \"cause\" is an \"until\" with \"equals\", \"above\" or \"below\"");
      }
      route.deaths[it.key()] = std::move(death);
    }
  }
  return route;
}

Route ReadRoute(const std::string& file) {
  std::string why;
  const auto text = content::ReadText(file, &why);
  if (!text) throw RouteError(file + ": cannot be read (" + why + ")");
  Json json;
  try {
    json = ParseJsonText(*text).data;
  } catch (const JsonTextError& e) {
    throw RouteError(file + ":" + std::to_string(e.line) + ": not JSON: " + e.what());
  }
  // ParseRoute does not know the file, so its errors are caught here and thrown again with the
  // file name in front.
  try {
    return ParseRoute(json);
  } catch (const RouteError& e) {
    throw RouteError(file + ": " + e.what());
  }
}

// Builds the list for one run. With main steps a, b, c and a death from b, the result is a, b and
// then the death's steps; an empty kind gives the main steps unchanged.
std::vector<RouteStep> StepsFor(const Route& route, const std::string& kind) {
  if (kind.empty()) return route.steps;
  const auto death = route.deaths.find(kind);
  if (death == route.deaths.end()) {
    std::string kinds;
    for (const auto& [name, _] : route.deaths) kinds += (kinds.empty() ? "" : ", ") + name;
    throw RouteError("the route has no death \"" + kind + "\" (it has: " + kinds + ")");
  }
  std::vector<RouteStep> steps;
  for (const RouteStep& s : route.steps) {
    // An empty "from" must stop the loop before the first push, or the death would begin with a
    // main step.
    if (death->second.from.empty()) break;
    steps.push_back(s);
    // Compared after the push, so the "from" step itself is played too; if two steps share the id,
    // the first one ends the list.
    if (s.id == death->second.from) break;
  }
  steps.insert(steps.end(), death->second.steps.begin(), death->second.steps.end());
  return steps;
}

}  // namespace gloam::game
