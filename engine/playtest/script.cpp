/*
 * Checks a playtest's JSON and then plays it on a world. ParseScript validates the whole text
 * through ParseStep, so a malformed step stops the script before a frame has run. RunScript then
 * takes the steps in list order and resolves each address at the moment its step runs. A step that
 * does not hold is printed and counted and the run goes on, while a step that the run cannot take
 * ends it with ScriptError. RunScript reads only the steps: scene, seed and screen are left to its
 * caller, and the frame time comes in as an argument.
 */
#include "engine/playtest/script.h"

#include "engine/playtest/address.h"

#include <cmath>
#include <ostream>
#include <set>

namespace gloam::playtest {

namespace {

const std::set<std::string> kInputKeys = {"keyboard", "mouse", "gamepad", "touch", "touches", "pen"};

[[noreturn]] void Malformed(std::size_t index, const std::string& what) {
  throw ScriptError("step " + std::to_string(index) + ": " + what);
}

// Refusing extra keys makes a misspelt option an error instead of a silently ignored one:
// {"expect": "A.x", "near": 1, "tolerence": 5} stops here rather than running with the default
// tolerance.
void OnlyKeys(const Json& step, std::size_t index, std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : step.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) Malformed(index, "unknown key \"" + key + "\"");
  }
}

std::string Text(const Json& step, const char* key, std::size_t index) {
  if (!step[key].is_string()) Malformed(index, std::string("\"") + key + "\" needs a text");
  return step[key].get<std::string>();
}

// The first key found in the order of this chain decides the kind, and OnlyKeys then refuses keys
// of other kinds. {"frames": 3, "call": "A::B"} is taken as a frames step and fails on the unknown
// key "call".
Step ParseStep(const Json& j, std::size_t index) {
  if (!j.is_object() || j.empty()) Malformed(index, "a step is an object such as {\"frames\": 10}");
  Step step{};
  if (j.contains("frames")) {
    OnlyKeys(j, index, {"frames"});
    // The type is tested before the value is read, because get<int>() on a text would throw the
    // JSON library's own exception instead of a ScriptError. 10.0 is refused too, as it is not
    // stored as an integer.
    if (!j["frames"].is_number_integer() || j["frames"].get<int>() < 0)
      Malformed(index, "\"frames\" needs a whole number of at least 0");
    step.kind = Step::Kind::Frames;
    step.frames = j["frames"].get<int>();
  } else if (j.contains("seconds")) {
    OnlyKeys(j, index, {"seconds"});
    if (!j["seconds"].is_number() || j["seconds"].get<double>() < 0)
      Malformed(index, "\"seconds\" needs a number of at least 0");
    step.kind = Step::Kind::Seconds;
    step.seconds = j["seconds"].get<float>();
  } else if (j.contains("call")) {
    OnlyKeys(j, index, {"call", "args"});
    step.kind = Step::Kind::Call;
    step.address = Text(j, "call", index);
    // Without "args" the operation is called with an empty list, which fits operations that take
    // no parameters.
    step.value = j.value("args", Json::array());
    if (!step.value.is_array()) Malformed(index, "\"args\" needs a list");
  } else if (j.contains("set")) {
    OnlyKeys(j, index, {"set", "value"});
    // Only presence is checked, so an explicit null passes and is handed to Place::Write like
    // other values.
    if (!j.contains("value")) Malformed(index, "\"set\" needs a \"value\"");
    step.kind = Step::Kind::Set;
    step.address = Text(j, "set", index);
    step.value = j["value"];
  } else if (j.contains("expect")) {
    OnlyKeys(j, index, {"expect", "equals", "near", "tolerance"});
    step.kind = Step::Kind::Expect;
    step.address = Text(j, "expect", index);
    // The two tests are equal when both keys are present or both are missing, so this one
    // comparison refuses both cases.
    if (j.contains("equals") == j.contains("near"))
      Malformed(index, "\"expect\" needs either \"equals\" or \"near\"");
    step.near = j.contains("near");
    step.value = step.near ? j["near"] : j["equals"];
    if (j.contains("tolerance") && !step.near) Malformed(index, "\"tolerance\" goes with \"near\"");
    step.tolerance = j.value("tolerance", 0.001);
    if (!j.value("tolerance", Json(0.001)).is_number() || step.tolerance < 0)
      Malformed(index, "\"tolerance\" needs a number of at least 0");
  } else if (j.contains("expectLog")) {
    OnlyKeys(j, index, {"expectLog"});
    step.kind = Step::Kind::ExpectLog;
    step.address = Text(j, "expectLog", index);
  } else if (j.contains("screenshot")) {
    OnlyKeys(j, index, {"screenshot"});
    step.kind = Step::Kind::Screenshot;
    step.address = Text(j, "screenshot", index);
  } else if (j.size() == 1 && kInputKeys.count(j.begin().key())) {
    step.kind = Step::Kind::Input;
    step.input = j;
  } else {
    Malformed(index, "unknown step " + j.dump());
  }
  return step;
}

// The exact margin grows with the larger of the two numbers but never drops below 1e-6. A float
// field set to 0.1 reads back as about 0.1000000015 and still equals 0.1, while at 1000 a
// difference of up to 0.001 passes. `tolerance` counts only with `near`.
bool NumbersMatch(double a, double b, bool near, double tolerance) {
  if (near) return std::abs(a - b) <= tolerance;
  // Fields hold floats: an exact expectation holds to float precision.
  return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

}  // namespace

Script ParseScript(const Json& json) {
  if (!json.is_object()) throw ScriptError("a playtest is a JSON object with \"steps\"");
  Script script;
  for (const auto& [key, value] : json.items()) {
    if (key == "scene") {
      if (!value.is_string()) throw ScriptError("\"scene\" needs a scene name or a file path");
      script.scene = value.get<std::string>();
    } else if (key == "dt") {
      if (!value.is_number() || value.get<double>() <= 0)
        throw ScriptError("\"dt\" needs a number above 0");
      script.dt = value.get<float>();
    } else if (key == "seed") {
      if (!value.is_number_unsigned()) throw ScriptError("\"seed\" needs a whole number");
      script.seed = value.get<std::uint32_t>();
    } else if (key == "screen") {
      // The size is tested before value[0] and value[1] are touched, since indexing a const list
      // past its end is undefined. The unsigned test already refuses negatives and fractions,
      // which leaves 0 for the last two tests.
      if (!value.is_array() || value.size() != 2 || !value[0].is_number_unsigned() ||
          !value[1].is_number_unsigned() || value[0].get<int>() < 1 || value[1].get<int>() < 1)
        throw ScriptError("\"screen\" needs [width, height] in pixels");
      script.screen = Screen{value[0].get<int>(), value[1].get<int>()};
    } else if (key == "steps") {
      if (!value.is_array()) throw ScriptError("\"steps\" needs a list");
      // Steps are numbered from 0, and RunScript uses the same numbers in its messages.
      for (std::size_t i = 0; i < value.size(); ++i) script.steps.push_back(ParseStep(value[i], i));
    } else {
      throw ScriptError("unknown key \"" + key + "\"");
    }
  }
  // The key must be there, but an empty list is accepted and gives a script that checks nothing.
  if (!json.contains("steps")) throw ScriptError("a playtest needs \"steps\"");
  return script;
}

// Part of a frame counts as a whole one: 0.05 s at 0.02 is 2.5 frames, so 3 run. Taking off 1e-4
// first turns a quotient of 3.00005 into 2.99995, which gives 3 and not 4. For 0 seconds the
// result is 0. `dt` must be above 0.
int FramesFor(float seconds, float dt) {
  return static_cast<int>(std::ceil(seconds / dt - 1e-4));
}

// `near` and `tolerance` are passed down, so they apply to each number inside a list or object.
// Numbers match across integer and floating types, so 3 matches 3.0, but true does not match 1
// because a boolean is not a number in JSON.
bool Matches(const Json& actual, const Json& expected, bool near, double tolerance) {
  if (actual.is_number() && expected.is_number())
    return NumbersMatch(actual.get<double>(), expected.get<double>(), near, tolerance);
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!Matches(actual[i], expected[i], near, tolerance)) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    // With equal sizes, finding each expected key in `actual` also proves that `actual` has no
    // extra ones.
    if (actual.size() != expected.size()) return false;
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !Matches(actual[key], value, near, tolerance)) return false;
    return true;
  }
  return actual == expected;
}

// Call, set and expect steps do not advance the world themselves, so effects that appear in a
// later frame need a frames or seconds step before the expectation.
RunResult RunScript(World& world, const Script& script, float dt, std::ostream& out,
                    const StepHandler& input, const StepHandler& screenshot) {
  RunResult result;
  const WorldContext ctx(world);
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    const std::string at = "step " + std::to_string(i) + ": ";
    auto fail = [&](const std::string& line) {
      ++result.failures;
      out << at << line << "\n";
    };
    switch (step.kind) {
      case Step::Kind::Frames:
        for (int f = 0; f < step.frames; ++f) world.Frame(dt);
        break;
      case Step::Kind::Seconds: {
        const int frames = FramesFor(step.seconds, dt);
        for (int f = 0; f < frames; ++f) world.Frame(dt);
        break;
      }
      case Step::Kind::Input:
      case Step::Kind::Screenshot: {
        const StepHandler& handler = step.kind == Step::Kind::Input ? input : screenshot;
        try {
          // An empty handler is tested first, since calling an empty std::function throws
          // std::bad_function_call. The ScriptError thrown here already carries the step number
          // and is not a ValueError, so the catch below does not prefix it again.
          if (!handler || !handler(world, step))
            throw ScriptError(at + "this run cannot take the step " +
                              (step.kind == Step::Kind::Input ? step.input.dump()
                                                              : "{\"screenshot\": \"" + step.address + "\"}"));
        } catch (const ValueError& e) {
          throw ScriptError(at + e.what());
        }
        break;
      }
      case Step::Kind::Call:
      case Step::Kind::Set: {
        const char* verb = step.kind == Step::Kind::Call ? "call " : "set ";
        std::string why;
        // Looked up anew for each step: a Place holds plain pointers to objects and components,
        // which earlier frames or calls may have destroyed.
        const auto place = Resolve(world, step.address, why);
        if (!place) {
          fail(verb + step.address + ": " + why);
          break;
        }
        // Arguments or values that do not fit count as a failure, unlike a malformed input step,
        // which ends the run.
        try {
          if (step.kind == Step::Kind::Call)
            place->Call(step.value, ctx);
          else
            place->Write(step.value, ctx);
        } catch (const ValueError& e) {
          fail(verb + step.address + ": " + e.what());
        }
        break;
      }
      case Step::Kind::Expect: {
        // Counted before the lookup, so an address that leads nowhere is a failed expectation and
        // not a skipped one. Failed calls and sets raise only `failures`, which can therefore
        // exceed `expectations`.
        ++result.expectations;
        const std::string expected = (step.near ? "near " : "") + step.value.dump() +
                                     (step.near ? " ± " + Json(step.tolerance).dump() : "");
        std::string why;
        const auto place = Resolve(world, step.address, why);
        if (!place || place->IsOperation()) {
          fail(step.address + ": expected " + expected + ", got nothing (" +
               (place ? "an operation" : why) + ")");
          break;
        }
        try {
          const Json actual = place->Read();
          if (!Matches(actual, step.value, step.near, step.tolerance))
            fail(step.address + ": expected " + expected + ", got " + actual.dump());
        } catch (const ValueError& e) {
          fail(step.address + ": expected " + expected + ", got nothing (" + e.what() + ")");
        }
        break;
      }
      case Step::Kind::ExpectLog:
        ++result.expectations;
        // The log is searched once, at this moment, without waiting for a line that later frames
        // may write.
        if (!world.log().Contains(step.address))
          fail("log: expected a line containing \"" + step.address + "\", none so far");
        break;
    }
  }
  return result;
}

}  // namespace gloam::playtest
