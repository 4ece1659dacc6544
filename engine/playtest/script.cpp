/*
 * Turns a JSON playtest into typed steps and then plays them against a running World. ParseScript
 * feeds the top-level keys to ParseOption, which builds the step list through ParseStep, so a
 * script of the wrong shape throws ScriptError before a frame has run. RunScript takes the steps
 * in order, advancing the world or resolving the step's address at that moment, and tallies
 * expectations and failures in a RunResult. A failed expectation is printed and the run goes on,
 * while reaching the frame cap ends it early. Matches does the comparing for "equals", "near" and
 * "expectResult".
 */
#include "engine/playtest/script.h"

#include "engine/playtest/address.h"
#include "engine/reflect/field_traits.h"

#include <cmath>
#include <ostream>
#include <set>

namespace gloam::playtest {

namespace {

const std::set<std::string> kInputKeys = {"keyboard", "mouse", "gamepad", "touch", "touches", "pen"};

// The keys of an expect step that say how it compares, in the order of Step::Check.
constexpr const char* kCheckKeys[] = {"equals", "near", "greater", "less", "between", "exists"};

// The index is the position in the "steps" list counted from 0, so the second step reports as
// "step 1: ...". RunScript numbers its own lines the same way.
[[noreturn]] void Malformed(std::size_t index, const std::string& what) {
  throw ScriptError("step " + std::to_string(index) + ": " + what);
}

// Makes a misspelt or misplaced key an error rather than something silently ignored: {"frames":
// 10, "args": []} fails on "args". "comment" is let through here, so callers do not list it.
void OnlyKeys(const Json& step, std::size_t index, std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : step.items()) {
    bool known = key == "comment";
    for (const char* a : allowed) known = known || key == a;
    if (!known) Malformed(index, UnknownKey(key));
  }
}

// The key must be present already: `step` is const, and operator[] on a const JSON object does not
// insert a missing key but has undefined behaviour. Callers test contains() first.
std::string Text(const Json& step, const char* key, std::size_t index) {
  if (!step[key].is_string()) Malformed(index, std::string("\"") + key + "\" needs a text");
  return step[key].get<std::string>();
}

// An address, which must not use the engine's old names.
std::string Address(const Json& step, const char* key, std::size_t index) {
  std::string address = Text(step, key, index);
  if (const std::string hint = RenameHintIn(address); !hint.empty())
    Malformed(index, "the address " + Quoted(address) + " uses an old name" + hint);
  return address;
}

// A number of at least 0 for `key` (a whole one when `whole`) and at most `max`.
double Amount(const Json& step, const char* key, std::size_t index, bool whole, double max) {
  // As in Text, the key must exist. With `whole`, 30 passes but 30.0 does not, because
  // is_number_integer looks at how the number is stored and not at its value.
  const Json& value = step[key];
  const bool fits = value.is_number() && value.get<double>() >= 0 && value.get<double>() <= max &&
                    (!whole || value.is_number_integer());
  if (!fits)
    Malformed(index, std::string("\"") + key + "\" needs a " + (whole ? "whole " : "") +
                         "number of at least 0 and at most " +
                         std::to_string(static_cast<long long>(max)) + ", got " +
                         DescribeJson(value));
  return value.get<double>();
}

void ParseExpect(const Json& j, std::size_t index, Step& step) {
  OnlyKeys(j, index, {"expect", "equals", "near", "greater", "less", "between", "exists",
                      "tolerance"});
  step.kind = Step::Kind::Expect;
  step.address = Address(j, "expect", index);
  int given = 0;
  // The loop counts the comparisons instead of stopping at the first, so a step with both "equals"
  // and "near" ends with 2 and is rejected below. The cast relies on the table following the enum:
  // "near" sits at index 1, which is Check::Near.
  for (std::size_t c = 0; c < std::size(kCheckKeys); ++c)
    if (j.contains(kCheckKeys[c])) {
      ++given;
      step.check = static_cast<Step::Check>(c);
      step.value = j[kCheckKeys[c]];
    }
  if (given != 1)
    Malformed(index, "\"expect\" needs one of \"equals\", \"near\", \"greater\", \"less\", "
                     "\"between\" or \"exists\"");
  // The operand types are settled here because Satisfies reads them with get<double>() and
  // get<bool>(), which throw a JSON type error that RunScript does not catch. "equals" and "near"
  // take any value, since Matches also handles lists, objects and texts.
  const bool numeric = step.check == Step::Check::Greater || step.check == Step::Check::Less;
  if (numeric && !step.value.is_number())
    Malformed(index, std::string("\"") + kCheckKeys[static_cast<int>(step.check)] +
                         "\" needs a number");
  // The array and size tests come first so that the indexing after them stays in range. Equal
  // bounds are allowed: [1, 1] accepts exactly 1.
  if (step.check == Step::Check::Between &&
      !(step.value.is_array() && step.value.size() == 2 && step.value[0].is_number() &&
        step.value[1].is_number() && step.value[0].get<double>() <= step.value[1].get<double>()))
    Malformed(index, "\"between\" needs [low, high], low at most high");
  if (step.check == Step::Check::Exists && !step.value.is_boolean())
    Malformed(index, "\"exists\" needs true or false");
  if (j.contains("tolerance") && step.check != Step::Check::Near)
    Malformed(index, "\"tolerance\" goes with \"near\"");
  // The default of 0.001 is stored for the other comparisons too, but NumbersMatch reads it only
  // for "near".
  step.tolerance = j.contains("tolerance") ? Amount(j, "tolerance", index, false, 1e15) : 0.001;
}

Step ParseStep(const Json& j, std::size_t index) {
  // A step holding nothing but a comment is refused as well, since it names no action.
  if (!j.is_object() || j.empty() || (j.size() == 1 && j.contains("comment")))
    Malformed(index, "a step is an object such as {\"frames\": 10}");
  Step step{};
  // The first action key found picks the kind, and OnlyKeys then rejects a second one: {"frames":
  // 5, "set": "a.b"} is taken as a frames step and fails on "set".
  if (j.contains("frames")) {
    OnlyKeys(j, index, {"frames"});
    step.kind = Step::Kind::Frames;
    // The upper bound of 10,000,000 also keeps the value within int, so the cast loses nothing.
    step.frames = static_cast<int>(Amount(j, "frames", index, true, kMaxRunFrames));
  } else if (j.contains("seconds")) {
    OnlyKeys(j, index, {"seconds"});
    step.kind = Step::Kind::Seconds;
    step.seconds = static_cast<float>(Amount(j, "seconds", index, false, 1e9));
  } else if (j.contains("call")) {
    OnlyKeys(j, index, {"call", "args", "expectResult"});
    step.kind = Step::Kind::Call;
    step.address = Address(j, "call", index);
    step.value = j.contains("args") ? j["args"] : Json::array();
    if (!step.value.is_array()) Malformed(index, "\"args\" needs a list");
    if (j.contains("expectResult")) step.expectResult = j["expectResult"];
  } else if (j.contains("set")) {
    OnlyKeys(j, index, {"set", "value"});
    // This tests for the key and not for its content, so an explicit null gets through and Write
    // decides whether the place takes it.
    if (!j.contains("value")) Malformed(index, "\"set\" needs a \"value\"");
    step.kind = Step::Kind::Set;
    step.address = Address(j, "set", index);
    step.value = j["value"];
  } else if (j.contains("expect")) {
    ParseExpect(j, index, step);
  } else if (j.contains("expectLog")) {
    OnlyKeys(j, index, {"expectLog"});
    step.kind = Step::Kind::ExpectLog;
    // Text is used here and not Address because a piece of a log line is not an address and may
    // well contain an old name. The screenshot file below is read the same way.
    step.address = Text(j, "expectLog", index);
  } else if (j.contains("screenshot")) {
    OnlyKeys(j, index, {"screenshot"});
    step.kind = Step::Kind::Screenshot;
    step.address = Text(j, "screenshot", index);
  } else {
    // Without the comment exactly one device key must remain, so pressing a key and moving the
    // mouse take two steps. Only the key is checked here; the contents go unread to the input
    // handler, whose ValueError RunScript turns into a ScriptError.
    Json input = j;
    input.erase("comment");
    if (input.size() != 1 || !kInputKeys.count(input.begin().key()))
      Malformed(index, "unknown step " + Excerpt(j.dump()));
    step.kind = Step::Kind::Input;
    step.input = std::move(input);
  }
  return step;
}

// The script's own keys; every number within the bounds the command line has.
void ParseOption(Script& script, const std::string& key, const Json& value) {
  if (key == "scene") {
    if (!value.is_string()) throw ScriptError("\"scene\" needs a scene name or a file path");
    script.scene = value.get<std::string>();
  } else if (key == "dt") {
    // kMinDt is a float and widens to a double slightly below 0.0001, so a script that says 0.0001
    // passes.
    if (!value.is_number() || value.get<double>() < kMinDt || value.get<double>() > kMaxDt)
      throw ScriptError("\"dt\" needs a number from 0.0001 to 1 (seconds), got " +
                        DescribeJson(value));
    script.dt = value.get<float>();
  } else if (key == "seed") {
    // The JSON parser stores -1 as signed and 1.0 as a float, so the unsigned test rejects both.
    // Reading 64 bits before narrowing makes 4294967296 an error instead of wrapping it to 0.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINT32_MAX)
      throw ScriptError("\"seed\" needs a whole number from 0 to 4294967295");
    script.seed = value.get<std::uint32_t>();
  } else if (key == "screen") {
    const auto side = [](const Json& n) {
      return n.is_number_unsigned() && n.get<std::uint64_t>() >= 1 &&
             n.get<std::uint64_t>() <= kMaxScreenSide;
    };
    if (!value.is_array() || value.size() != 2 || !side(value[0]) || !side(value[1]))
      throw ScriptError("\"screen\" needs [width, height] in pixels, each from 1 to " +
                        std::to_string(kMaxScreenSide));
    script.screen = Screen{value[0].get<int>(), value[1].get<int>()};
  } else if (key == "editor") {
    if (!value.is_boolean()) throw ScriptError("\"editor\" needs true or false");
    script.editor = value.get<bool>();
  } else if (key == "platform") {
    // Comparing the JSON value directly needs no type check first: a number or a list is simply
    // unequal to both texts and ends in the same error.
    if (value != "desktop" && value != "android")
      throw ScriptError("\"platform\" needs \"desktop\" or \"android\"");
    script.android = value == "android";
  } else if (key == "gpuName") {
    if (!value.is_string()) throw ScriptError("\"gpuName\" needs a text");
    script.gpuName = value.get<std::string>();
  } else if (key == "steps") {
    if (!value.is_array()) throw ScriptError("\"steps\" needs a list");
    for (std::size_t i = 0; i < value.size(); ++i) script.steps.push_back(ParseStep(value[i], i));
  } else if (key != "comment") {
    throw ScriptError(UnknownKey(key));
  }
}

// An exact match allows 1e-6 times the larger magnitude, and never less than 1e-6. So 1000 matches
// 1000.0005 (allowance about 0.001), while 0 does not match 0.000002. With `near` the tolerance is
// absolute, whatever the size of the numbers, and its edge counts as a match.
bool NumbersMatch(double a, double b, bool near, double tolerance) {
  if (near) return std::abs(a - b) <= tolerance;
  // Fields hold floats: an exact expectation holds to float precision.
  return std::abs(a - b) <= 1e-6 * std::max({1.0, std::abs(a), std::abs(b)});
}

std::string Expected(const Step& step) {
  switch (step.check) {
    case Step::Check::Equals: return step.value.dump();
    case Step::Check::Near: return "near " + step.value.dump() + " ± " + Json(step.tolerance).dump();
    case Step::Check::Greater: return "more than " + step.value.dump();
    case Step::Check::Less: return "less than " + step.value.dump();
    case Step::Check::Between:
      return "between " + step.value[0].dump() + " and " + step.value[1].dump();
    case Step::Check::Exists: return step.value.get<bool>() ? "something" : "nothing";
  }
  return {};
}

// An actual value that is not a number fails the ordered comparisons instead of throwing. These
// get no rounding allowance, unlike Matches. RunScript answers Exists itself before calling this;
// the case here assumes a value was found.
bool Satisfies(const Json& actual, const Step& step) {
  switch (step.check) {
    case Step::Check::Equals:
    case Step::Check::Near:
      return Matches(actual, step.value, step.check == Step::Check::Near, step.tolerance);
    case Step::Check::Greater:
      return actual.is_number() && actual.get<double>() > step.value.get<double>();
    case Step::Check::Less:
      return actual.is_number() && actual.get<double>() < step.value.get<double>();
    case Step::Check::Between:
      return actual.is_number() && actual.get<double>() >= step.value[0].get<double>() &&
             actual.get<double>() <= step.value[1].get<double>();
    case Step::Check::Exists: return step.value.get<bool>();
  }
  return false;
}

}  // namespace

// Options the script leaves out stay empty, so the caller can tell "not given" from a given value.
// "steps" must be present, but an empty list is accepted.
Script ParseScript(const Json& json) {
  if (!json.is_object()) throw ScriptError("a playtest is a JSON object with \"steps\"");
  Script script;
  try {
    for (const auto& [key, value] : json.items()) ParseOption(script, key, value);
  } catch (const Json::exception& e) {
    // Every check above looks at types first; this keeps a missed one an error, not an abort.
    throw ScriptError(std::string("a value of the wrong type: ") + e.what());
  }
  if (!json.contains("steps")) throw ScriptError("a playtest needs \"steps\"");
  return script;
}

long long FramesFor(float seconds, float dt) {
  // A partial frame rounds up after a small slack is taken off: a quotient of 3.00001 gives 3
  // frames, 3.2 gives 4, and 0 seconds gives none.
  const double frames = std::ceil(seconds / dt - 1e-4);
  // The negated comparison also catches NaN, which would fail a plain "greater than" test and
  // reach the integer cast, where its result is undefined.
  if (!(frames <= static_cast<double>(kMaxRunFrames))) return kMaxRunFrames + 1;
  return frames < 0 ? 0 : static_cast<long long>(frames);
}

bool Matches(const Json& actual, const Json& expected, bool near, double tolerance) {
  // Numbers are compared before the general equality at the end, so they get the tolerance at any
  // depth of a list or object. A number never matches a text: 1 and "1" fall through to that
  // equality and differ.
  if (actual.is_number() && expected.is_number())
    return NumbersMatch(actual.get<double>(), expected.get<double>(), near, tolerance);
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!Matches(actual[i], expected[i], near, tolerance)) return false;
    return true;
  }
  if (actual.is_object() && expected.is_object()) {
    // With equal sizes, finding all expected keys in `actual` proves that it has no extra ones.
    if (actual.size() != expected.size()) return false;
    for (const auto& [key, value] : expected.items())
      if (!actual.contains(key) || !Matches(actual[key], value, near, tolerance)) return false;
    return true;
  }
  return actual == expected;
}

RunResult RunScript(World& world, const Script& script, float dt, std::ostream& out,
                    const StepHandler& input, const StepHandler& screenshot, long long frameCap) {
  RunResult result;
  const WorldContext ctx(world);
  long long framesRun = 0;
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    const std::string at = "step " + std::to_string(i) + ": ";
    auto fail = [&](const std::string& line) {
      ++result.failures;
      out << at << line << "\n";
    };
    switch (step.kind) {
      case Step::Kind::Frames:
      case Step::Kind::Seconds: {
        const long long frames =
            step.kind == Step::Kind::Frames ? step.frames : FramesFor(step.seconds, dt);
        // The remaining allowance is compared rather than the sum. With a cap of 100 and 90 frames
        // run, a step of 30 exceeds the 10 left: those 10 are played, the failure is recorded and
        // the later steps are skipped. A step of exactly 10 still fits.
        if (frames > frameCap - framesRun) {
          for (; framesRun < frameCap; ++framesRun) world.Frame(dt);
          fail("stopped: the run reached its cap of " + std::to_string(frameCap) + " frames");
          return result;
        }
        for (long long f = 0; f < frames; ++f) world.Frame(dt);
        framesRun += frames;
        break;
      }
      case Step::Kind::Input:
      case Step::Kind::Screenshot: {
        const StepHandler& handler = step.kind == Step::Kind::Input ? input : screenshot;
        try {
          // An empty handler or one that returns false ends the whole run, because the ScriptError
          // passes both catch clauses. A StepFailure only counts as a failure, and the next step
          // follows.
          if (!handler || !handler(world, step))
            throw ScriptError(at + "this run cannot take the step " +
                              (step.kind == Step::Kind::Input
                                   ? Excerpt(step.input.dump())
                                   : "{\"screenshot\": " + Quoted(step.address) + "}"));
        } catch (const ValueError& e) {
          throw ScriptError(at + e.what());
        } catch (const StepFailure& e) {
          fail(e.what());
        }
        break;
      }
      case Step::Kind::Call:
      case Step::Kind::Set: {
        const char* verb = step.kind == Step::Kind::Call ? "call " : "set ";
        std::string why;
        // Addresses are resolved at the step and not in advance, since earlier steps may have
        // changed what they lead to; a Place holds raw pointers and should not be kept across
        // frames.
        const auto place = Resolve(world, step.address, why);
        // Counted before the address is known to resolve, so a call that cannot be made still
        // shows up among the expectations.
        if (step.expectResult) ++result.expectations;
        if (!place) {
          fail(verb + step.address + ": " + why);
          break;
        }
        try {
          if (step.kind == Step::Kind::Set) {
            place->Write(step.value, ctx);
            // This leaves the switch, so a "set" never reaches the Call below.
            break;
          }
          const Json returned = place->Call(step.value, ctx);
          if (step.expectResult && !Matches(returned, *step.expectResult, false, 0))
            fail(verb + step.address + ": expected the result " + step.expectResult->dump() +
                 ", got " + returned.dump());
        } catch (const ValueError& e) {
          // A value that does not fit is a failure of the run here, not a malformed script as it
          // is for the input and screenshot handlers.
          fail(verb + step.address + ": " + e.what());
        }
        break;
      }
      case Step::Kind::Expect: {
        ++result.expectations;
        const std::string expected = Expected(step);
        std::string why;
        auto place = Resolve(world, step.address, why);
        std::optional<Json> actual;
        // An operation has no value to read, so `actual` stays empty and `why` carries the reason
        // into the message.
        if (place && place->IsOperation()) {
          why = "an operation";
        } else if (place) {
          try {
            actual = place->Read();
          } catch (const ValueError& e) {
            why = e.what();
          }
        }
        // Exists comes first because a missing value may be just what the step expects. An
        // operation counts as there, but a place whose Read throws does not.
        if (step.check == Step::Check::Exists) {
          const bool there = actual.has_value() || (place && place->IsOperation());
          if (there != step.value.get<bool>())
            fail(step.address + ": expected " + expected + ", got " +
                 (actual ? actual->dump() : "nothing (" + why + ")"));
        } else if (!actual) {
          fail(step.address + ": expected " + expected + ", got nothing (" + why + ")");
        } else if (!Satisfies(*actual, step)) {
          fail(step.address + ": expected " + expected + ", got " + actual->dump());
        }
        break;
      }
      case Step::Kind::ExpectLog:
        ++result.expectations;
        // The log is searched once, at this step, without waiting; the frames that produce the
        // line must come earlier in the script.
        if (!world.log().Contains(step.address))
          fail("log: expected a line containing \"" + step.address + "\", none so far");
        break;
    }
  }
  return result;
}

}  // namespace gloam::playtest
