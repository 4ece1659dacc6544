/*
 * Writes a run's input to a text file with one JSON value per line, and plays such a file back.
 * The first line holds the run's shape, the following ones hold frame-stamped changes and input
 * events, and the last holds the frame count and a digest of the final state. The recorder writes
 * frame times and window state only when they change, so the replayer carries each value forward
 * until the next entry. The replayer reads the whole file once to check it, then reopens it and
 * takes entries as frames come due. Both sides depend on BeforeFrame running ahead of the frame it
 * is for.
 */
#include "app/recording.h"

#include "app/options.h"
#include "engine/core/json_text.h"
#include "engine/platform.h"
#include "engine/playtest.h"
#include "engine/reflect/field_traits.h"
#include "engine/services.h"

#include <cstdio>
#include <stdexcept>

namespace gloam::app {

namespace {

// The refusal messages below spell this number out by hand and must change with it.
constexpr int kFormat = 2;
constexpr std::size_t kMaxLine = 1 << 20;              // an entry
constexpr std::size_t kMaxHeader = content::kMaxFileBytes;  // the shape, with a settings file of any size read
// More input than any device gives in one frame; a replay queues a frame's entries all at once.
constexpr long long kMaxEntriesPerFrame = 10'000;

// A value the command line would refuse too, or a malformed one: which field, and why.
struct Refusal : std::runtime_error {
  // An empty key means that the line as a whole is at fault; the replayer then leaves the field
  // out of its message.
  Refusal(std::string key, const std::string& why) : std::runtime_error(why), field(std::move(key)) {}
  std::string field;
};

// A missing key reaches the reader as null, so the reader's own type check reports it. The
// ValueError becomes a Refusal here because only this level knows the key.
template <class Read>
auto Field(const Json& j, const char* key, Read read) {
  try {
    return read(j.contains(key) ? j[key] : Json());
  } catch (const ValueError& e) {
    throw Refusal(key, e.what());
  }
}

// `rule` is the answer of one of the Refuse functions from the options, where empty means the
// value is good.
void Refuse(const char* key, const Json& value, const std::string& rule) {
  if (!rule.empty()) throw Refusal(key, value.dump() + " is refused: " + rule);
}

float FrameTime(const Json& j, const char* key) {
  const double dt = Field(j, key, [](const Json& v) {
    if (!v.is_number()) throw ValueError("expected a number, got " + DescribeJson(v));
    return v.get<double>();
  });
  // Looking the key up directly is fine only because Field has already thrown when it is missing:
  // null is not a number.
  Refuse(key, j[key], RefuseDt(dt));
  return static_cast<float>(dt);
}

Screen ScreenFrom(const Json& j, const char* key) {
  const Json& v = j.contains(key) ? j[key] : Json();
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw Refusal(key, "expected [width, height], got " + DescribeJson(v));
  // Runs before the conversion to int, so a fraction is refused and not cut short.
  Refuse(key, v, RefuseScreen(v[0].get<double>(), v[1].get<double>()));
  return {v[0].get<int>(), v[1].get<int>()};
}

bool Flag(const Json& j, const char* key) {
  return Field(j, key, [](const Json& v) { return FieldTraits<bool>::FromJson(v, NoObjects()); });
}

std::string Text(const Json& j, const char* key) {
  return Field(j, key, [](const Json& v) { return FieldTraits<std::string>::FromJson(v, NoObjects()); });
}

// One line of at most `max` bytes, without its end; false past the last line.
bool ReadLine(std::istream& in, std::string& line, std::size_t max = kMaxLine) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  // Bytes come straight from the buffer, which leaves the stream's eof and fail bits untouched;
  // callers learn of the end only from the return value.
  for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
    if (c == '\n') return true;
    // Tested before the byte is stored: a line of exactly `max` bytes passes, and a longer one
    // never grows the string further.
    if (line.size() == max)
      throw Refusal("", "a line longer than " + std::to_string(max >> 20) + " MiB");
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts, while an empty line counts only when its newline
  // is there.
  return !line.empty();
}

// FNV-1a, 64 bits, of the state dump, as 16 hex digits: two runs that end alike have the same.
std::string StateDigest(World& world) {
  std::uint64_t h = 1469598103934665603ull;
  // The unsigned type keeps bytes above 127 from being sign-extended into the high bits. Changing
  // this arithmetic, or the text of the dump, makes existing recordings fail in CheckEnd.
  for (const unsigned char c : playtest::DumpState(world).dump()) h = (h ^ c) * 1099511628211ull;
  // Sixteen digits and the terminating zero; the format pads with zeros so that the length is
  // fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

Json Pair(Vec2 v) { return Json::array({v.x, v.y}); }

// Throws ValueError without a key; EntryFrom turns it into a Refusal for the event.
Vec2 PairFrom(const Json& j) {
  if (!j.is_array() || j.size() != 2) throw ValueError("expected [x, y], got " + DescribeJson(j));
  return {FiniteFloat(j[0]), FiniteFloat(j[1])};
}

template <class T>
void Optional(Json& out, const char* key, const std::optional<T>& value) {
  // An empty optional writes no key, and OptionalPair reads a missing key as empty, so "no
  // position" stays distinct from a position of [0, 0].
  if (value) {
    if constexpr (std::is_same_v<T, Vec2>)
      out[key] = Pair(*value);
    else
      out[key] = *value;
  }
}

// The type names and keys written here are the ones EventFrom looks for, so the two must change
// together. An event type without a branch of its own falls to the last one, whose name EventFrom
// refuses.
Json EventJson(const InputEvent& event) {
  return std::visit(
      [](const auto& e) -> Json {
        using E = std::decay_t<decltype(e)>;
        Json j;
        if constexpr (std::is_same_v<E, DeviceConnectionEvent>) {
          // Kinds and touch phases are stored as their numeric values, so reordering either enum
          // changes what existing recordings mean.
          j = {{"type", "device"}, {"kind", static_cast<int>(e.kind)}, {"connected", e.connected}};
        } else if constexpr (std::is_same_v<E, KeyEvent>) {
          j = {{"type", "key"}, {"key", e.key}, {"down", e.down}};
        } else if constexpr (std::is_same_v<E, MouseMotionEvent>) {
          j = {{"type", "mouseMotion"}};
          Optional(j, "position", e.position);
          Optional(j, "movement", e.movement);
        } else if constexpr (std::is_same_v<E, MouseButtonEvent>) {
          j = {{"type", "mouseButton"}, {"button", e.button}, {"down", e.down}};
        } else if constexpr (std::is_same_v<E, GamepadConnectionEvent>) {
          j = {{"type", "gamepadConnection"}, {"pad", e.pad}, {"connected", e.connected}};
        } else if constexpr (std::is_same_v<E, GamepadControlEvent>) {
          j = {{"type", "gamepadControl"}, {"pad", e.pad}, {"control", e.control},
               {"value", Pair(e.value)}};
        } else if constexpr (std::is_same_v<E, TouchEvent>) {
          j = {{"type", "touch"}, {"id", e.id}, {"phase", static_cast<int>(e.phase)}};
          Optional(j, "position", e.position);
        } else if constexpr (std::is_same_v<E, PenEvent>) {
          j = {{"type", "pen"}};
          Optional(j, "position", e.position);
          Optional(j, "press", e.press);
        } else {
          j = {{"type", "onScreen"}};  // never recorded: the game writes these itself
        }
        return j;
      },
      event);
}

std::optional<Vec2> OptionalPair(const Json& j, const char* key) {
  // Only a missing key means empty; a key holding null is refused by PairFrom.
  if (!j.contains(key)) return std::nullopt;
  return PairFrom(j[key]);
}

// `value(key, Json())` supplies null for a missing key, so a missing field fails in the same type
// check as a wrong one. Errors leave as ValueError for EntryFrom to wrap.
InputEvent EventFrom(const Json& j) {
  const std::string type = FieldTraits<std::string>::FromJson(j.value("type", Json()), NoObjects());
  const auto flag = [&](const char* key) { return FieldTraits<bool>::FromJson(j.value(key, Json()), NoObjects()); };
  const auto text = [&](const char* key) {
    return FieldTraits<std::string>::FromJson(j.value(key, Json()), NoObjects());
  };
  const auto whole = [&](const char* key, long long min, long long max) {
    return WholeNumber(j.value(key, Json()), min, max);
  };
  // The range is checked before the cast to the enum. Pen is the upper limit, so a kind numbered
  // after it would be refused until this line changes; Canceled plays the same part for touch
  // phases.
  if (type == "device")
    return DeviceConnectionEvent{static_cast<DeviceKind>(whole("kind", 0, static_cast<int>(DeviceKind::Pen))),
                                 flag("connected")};
  if (type == "key") return KeyEvent{text("key"), flag("down")};
  if (type == "mouseMotion") return MouseMotionEvent{OptionalPair(j, "position"), OptionalPair(j, "movement")};
  if (type == "mouseButton") return MouseButtonEvent{text("button"), flag("down")};
  if (type == "gamepadConnection")
    return GamepadConnectionEvent{static_cast<int>(whole("pad", INT32_MIN, INT32_MAX)), flag("connected")};
  if (type == "gamepadControl")
    return GamepadControlEvent{static_cast<int>(whole("pad", INT32_MIN, INT32_MAX)), text("control"),
                               PairFrom(j.value("value", Json()))};
  if (type == "touch")
    return TouchEvent{whole("id", INT64_MIN, INT64_MAX),
                      static_cast<TouchPhase>(whole("phase", 0, static_cast<int>(TouchPhase::Canceled))),
                      OptionalPair(j, "position")};
  if (type == "pen") {
    PenEvent pen{OptionalPair(j, "position"), std::nullopt};
    // A missing key leaves the press unset, which is not the same as false.
    if (j.contains("press")) pen.press = flag("press");
    return pen;
  }
  throw ValueError("no input event of the type " + Quoted(type));
}

Json ScreenJson(const Screen& s) { return Json::array({s.width, s.height}); }

// Each key here must also stand in the list in ShapeFrom, which refuses keys it does not know.
Json ShapeJson(const RunShape& s) {
  return {{"gloamRecording", kFormat}, {"scene", s.scene},        {"seed", s.seed},
          {"dt", s.dt},                {"screen", ScreenJson(s.screen)}, {"android", s.android},
          {"editor", s.editor},        {"touchscreen", s.touchscreen},
          {"gpuName", s.gpuName ? Json(*s.gpuName) : Json()},
          {"settings", s.settings},    {"firstLaunch", s.firstLaunch}, {"services", s.services}};
}

// The format is checked before the keys, so a file of another format is refused for that and not
// for some unfamiliar field.
RunShape ShapeFrom(const Json& j) {
  if (!j.is_object() || !j.contains("gloamRecording")) throw Refusal("", "not a gloam recording");
  if (j["gloamRecording"] != kFormat)
    throw Refusal("gloamRecording", "a recording of format " + j["gloamRecording"].dump() +
                                        "; this build replays format 2 (record the run again)");
  static const char* const kKeys[] = {"gloamRecording", "scene", "seed", "dt", "screen", "android",
                                      "editor", "touchscreen", "gpuName", "settings", "firstLaunch",
                                      "services"};
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      throw Refusal(key.c_str(), "not a field of a recording");
  RunShape s;
  s.scene = Text(j, "scene");
  // The limits make the narrowing cast exact.
  s.seed = static_cast<std::uint32_t>(Field(j, "seed", [](const Json& v) { return WholeNumber(v, 0, UINT32_MAX); }));
  s.dt = FrameTime(j, "dt");
  s.screen = ScreenFrom(j, "screen");
  s.android = Flag(j, "android");
  s.editor = Flag(j, "editor");
  // Recordings without the key played with the touch layout, as headless runs do.
  if (j.contains("touchscreen")) s.touchscreen = Flag(j, "touchscreen");
  // Null and a missing key both mean that no device name was recorded.
  if (!j.value("gpuName", Json()).is_null()) s.gpuName = Text(j, "gpuName");
  s.settings = j.value("settings", Json());
  if (!s.settings.is_object()) throw Refusal("settings", "expected an object, got " + DescribeJson(s.settings));
  s.firstLaunch = Flag(j, "firstLaunch");
  s.services = j.value("services", Json());
  if (!s.services.is_object()) throw Refusal("services", "expected an object, got " + DescribeJson(s.services));
  // Done while the header is being read, so a setting that is refused is reported with the
  // header's line number.
  if (const std::string problem = ApplyServiceSettings(s.services); !problem.empty()) throw Refusal("services", problem);
  return s;
}

// The keys present decide the kind of entry: "dt" first, then "screen", else an input event. An
// event must therefore never carry a key of either name.
Replayer::Entry EntryFrom(const Json& j) {
  if (!j.is_object()) throw Refusal("", "expected an entry object, got " + DescribeJson(j));
  Replayer::Entry e;
  e.frame = static_cast<std::uint64_t>(
      Field(j, "frame", [](const Json& v) { return WholeNumber(v, 0, playtest::kMaxRunFrames); }));
  if (j.contains("dt"))
    e.what = FrameTime(j, "dt");
  else if (j.contains("screen"))
    e.what = std::pair(ScreenFrom(j, "screen"), Flag(j, "focused"));
  else
    try {
      e.what = EventFrom(j);
    } catch (const ValueError& error) {
      // A ValueError from EventFrom does not say which key failed, so the message gets the prefix
      // "event: " in place of a field.
      throw Refusal("", std::string("event: ") + error.what());
    }
  return e;
}

}  // namespace

Json CurrentServiceSettings() {
  Json out = Json::object();
  // Read-only fields are left out because the result is meant to go back through
  // ApplyServiceSettings. A class-wide field belongs to no object, hence the null.
  for (const FieldInfo* field : ServiceSettings::StaticClass().Fields())
    if (field->classWide && !field->readOnly) out[field->name] = field->access->Get(nullptr);
  return out;
}

std::string ApplyServiceSettings(const Json& settings) {
  // Builds the same NAME=VALUE text the command line takes. Strings go in bare because dump()
  // would put quotes around them: "NoFill" gives adLoadError=NoFill, and the number 3 gives
  // adInitSeconds=3. The first problem ends the loop, after earlier settings have already been
  // passed to Apply.
  for (const auto& [name, value] : settings.items())
    if (std::string problem = ServiceSettings::Apply(name + "=" + (value.is_string() ? value.get<std::string>() : value.dump()));
        !problem.empty())
      return problem;
  return {};
}

// `dt_` starts at the header's frame time, so a run that keeps it writes no frame time entries.
Recorder::Recorder(World& world, RunShape shape, const std::string& file)
    : world_(world), file_(file), dt_(shape.dt) {
  if (!file_.Open()) return;
  // The header must be the first line, so it is written before the observer can add any event.
  Line(ShapeJson(shape));
  // The callback holds `this`, so the recorder has to stay in place until Finish takes the
  // callback away.
  world_.Get<InputSystem>().SetOutsideEventObserver([this](const InputEvent& event) {
    Json entry = EventJson(event);
    entry["frame"] = world_.clock().frameCount;
    Line(entry);
  });
}

void Recorder::Line(const Json& entry) { file_.Write(entry.dump() + "\n"); }

// Call it before the world's frame and run that frame with the returned value: the raised time is
// what gets recorded, not the one passed in.
float Recorder::BeforeFrame(float dt) {
  // The game sees no frame shorter than a replay may give it.
  dt = std::max(dt, playtest::kMinDt);
  // Only changes are written: frame times of 0.02, 0.02 and 0.04 after a header of 0.02 give a
  // single entry, on the third frame.
  if (dt != dt_) {
    Line({{"frame", world_.clock().frameCount}, {"dt", dt}});
    dt_ = dt;
  }
  const Json state = {{"screen", ScreenJson(world_.screen())}, {"focused", Platform::windowFocused}};
  // A change of either part writes both, since EntryFrom reads the size and the focus from the
  // same entry.
  if (state != window_) {
    Json entry = state;
    entry["frame"] = world_.clock().frameCount;
    Line(entry);
    window_ = state;
  }
  return dt;
}

bool Recorder::Finish() {
  // Removed first, so no event can follow the end line, which has to be the last one in the file.
  world_.Get<InputSystem>().SetOutsideEventObserver({});
  Line({{"end", world_.clock().frameCount}, {"state", StateDigest(world_)}});
  return file_.Commit();
}

// Works in two passes. The first checks each line and learns the end frame and state; the second
// reopens the file, skips the header and stops with the first entry in `next_`, ready for
// BeforeFrame. A fault anywhere in the file is thus reported before any input is played.
Replayer::Replayer(const std::string& file) : file_(file) {
  const auto fail = [&](const Refusal& e) {
    return std::runtime_error(file_ + ":" + std::to_string(line_) + ": " +
                              (e.field.empty() ? "" : Quoted(e.field) + ": ") + e.what());
  };
  std::string why;
  const auto open = [&] {
    // A new stream drops the first pass's file and position. The file is opened twice, which needs
    // a regular file: a pipe could not give its bytes again.
    in_ = std::ifstream();
    line_ = 0;
    const auto status = std::filesystem::status(file_);
    if (!std::filesystem::is_regular_file(status))
      throw std::runtime_error("cannot read the recording " + file_ +
                               (std::filesystem::exists(status) ? " (not a regular file)" : " (no such file)"));
    in_.open(file_, std::ios::binary);
    if (!in_) throw std::runtime_error("cannot read the recording " + file_);
  };
  open();
  std::string text;
  try {
    ++line_;
    if (!ReadLine(in_, text, kMaxHeader)) throw Refusal("", "not a gloam recording (empty)");
    // Older builds wrote one indented JSON document.
    if (text == "{") throw Refusal("", "a recording of an older format; this build replays format 2 (record the run again)");
    shape_ = ShapeFrom(ParseJsonText(text).data);
    dt_ = shape_.dt;
    // Every entry is checked before anything plays; only the current one is ever held.
    std::uint64_t last = 0;
    long long inFrame = 0;
    // The count starts again whenever the frame changes: entries on frames 0, 0 and 3 count 1, 2
    // and 1.
    while (Next()) {
      if (next_->frame < last) throw Refusal("frame", "entries go in frame order");
      inFrame = next_->frame == last ? inFrame + 1 : 1;
      if (inFrame > kMaxEntriesPerFrame) throw Refusal("frame", "more than 10000 entries in one frame");
      last = next_->frame;
    }
    // Possible only after the loop, because `frames_` comes from the end line. With an end of 100,
    // an entry on frame 100 passes and one on 101 is refused.
    if (static_cast<long long>(last) > frames_) throw Refusal("end", "comes before the last entry's frame");
    ++line_;
    // An empty line after the end is refused as well, since ReadLine accepts it as a line.
    if (ReadLine(in_, text)) throw Refusal("", "text after the end");
  } catch (const Refusal& e) {
    throw fail(e);
  } catch (const JsonTextError& e) {
    throw std::runtime_error(file_ + ":" + std::to_string(line_) + ": " + e.what());
  }
  open();
  ++line_;
  // The shape is already stored, so the header is read here only to step over it.
  ReadLine(in_, text, kMaxHeader);
  Next();
}

// Loads the following entry into `next_`, or leaves it empty and returns false at the end line.
// The line count goes up before reading, so an error names the line it came from.
bool Replayer::Next() {
  std::string text;
  next_.reset();
  ++line_;
  if (!ReadLine(in_, text)) throw Refusal("end", "the recording stops before its end line");
  const Json j = ParseJsonText(text).data;
  if (j.is_object() && j.contains("end")) {
    frames_ = Field(j, "end", [](const Json& v) { return WholeNumber(v, 0, playtest::kMaxRunFrames); });
    endState_ = Text(j, "state");
    return false;
  }
  next_ = EntryFrom(j);
  return true;
}

float Replayer::BeforeFrame(World& world) {
  const std::uint64_t frame = world.clock().frameCount;
  InputSystem& input = world.Get<InputSystem>();
  // Takes each entry due by this frame, in file order, so several events on one frame are queued
  // as they were recorded. The loop ends at the first later entry, which stays in `next_` for a
  // coming frame.
  for (; next_ && next_->frame <= frame; Next()) {
    if (const auto* dt = std::get_if<float>(&next_->what)) {
      dt_ = *dt;
    } else if (const auto* window = std::get_if<std::pair<Screen, bool>>(&next_->what)) {
      world.screen() = window->first;
      Platform::windowFocused = window->second;
    } else {
      input.Queue(std::get<InputEvent>(next_->what));
    }
  }
  // Without a new entry this is the last frame time given, or the header's at the start.
  return dt_;
}

std::string Replayer::CheckEnd(World& world) const {
  const long long frames = static_cast<long long>(world.clock().frameCount);
  // Compared before the state, so a replay that stopped early is reported as such and not as one
  // that ended differently.
  if (frames != frames_)
    return "the replay stopped after " + std::to_string(frames) + " of the recording's " + std::to_string(frames_) +
           " frames";
  if (StateDigest(world) != endState_)
    return "the replay ended in another state than the recording did: it was made under other inputs "
           "(another build or content folder)";
  return {};
}

}  // namespace gloam::app
