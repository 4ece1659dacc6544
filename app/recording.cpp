#include "app/recording.h"

#include "engine/platform.h"

#include <fstream>
#include <stdexcept>

namespace gloam::app {

namespace {

constexpr int kFormat = 1;

Json Pair(Vec2 v) { return Json::array({v.x, v.y}); }

Vec2 PairFrom(const Json& j) {
  if (!j.is_array() || j.size() != 2) throw ValueError("expected [x, y], got " + DescribeJson(j));
  return {FiniteFloat(j[0]), FiniteFloat(j[1])};
}

template <class T>
void Optional(Json& out, const char* key, const std::optional<T>& value) {
  if (value) {
    if constexpr (std::is_same_v<T, Vec2>)
      out[key] = Pair(*value);
    else
      out[key] = *value;
  }
}

Json EventJson(const InputEvent& event) {
  return std::visit(
      [](const auto& e) -> Json {
        using E = std::decay_t<decltype(e)>;
        Json j;
        if constexpr (std::is_same_v<E, DeviceConnectionEvent>) {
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
  if (!j.contains(key)) return std::nullopt;
  return PairFrom(j[key]);
}

InputEvent EventFrom(const Json& j) {
  const std::string type = FieldTraits<std::string>::FromJson(j.value("type", Json()), NoObjects());
  const auto flag = [&](const char* key) { return FieldTraits<bool>::FromJson(j.value(key, Json()), NoObjects()); };
  const auto text = [&](const char* key) {
    return FieldTraits<std::string>::FromJson(j.value(key, Json()), NoObjects());
  };
  const auto whole = [&](const char* key, long long min, long long max) {
    return WholeNumber(j.value(key, Json()), min, max);
  };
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
    if (j.contains("press")) pen.press = flag("press");
    return pen;
  }
  throw ValueError("no input event of the type " + Quoted(type));
}

Json ScreenJson(const Screen& s) { return Json::array({s.width, s.height}); }

}  // namespace

Recorder::Recorder(World& world, RunShape shape) : world_(world), shape_(std::move(shape)) {
  world_.Get<InputSystem>().SetOutsideEventObserver([this](const InputEvent& event) {
    Json entry = EventJson(event);
    entry["frame"] = world_.clock().frameCount;
    events_.push_back(std::move(entry));
  });
}

float Recorder::BeforeFrame(float dt) {
  if (!frameTimes_.empty() && frameTimes_.back().first == dt)
    ++frameTimes_.back().second;
  else
    frameTimes_.emplace_back(dt, 1);
  const Json state = {{"screen", ScreenJson(world_.screen())}, {"focused", Platform::windowFocused}};
  if (window_.empty() || window_.back()["screen"] != state["screen"] ||
      window_.back()["focused"] != state["focused"]) {
    Json entry = state;
    entry["frame"] = world_.clock().frameCount;
    window_.push_back(std::move(entry));
  }
  return dt;
}

bool Recorder::Save(const std::string& file, std::string& error) const {
  auto frameTimes = frameTimes_;
  long long seen = 0;
  for (const auto& [dt, count] : frameTimes) seen += count;
  const long long rest = static_cast<long long>(world_.clock().frameCount) - seen;
  if (rest > 0) frameTimes.emplace_back(shape_.dt, rest);
  Json times = Json::array();
  for (const auto& [dt, count] : frameTimes) times.push_back(Json::array({dt, count}));
  const Json out = {{"gloamRecording", kFormat},
                    {"scene", shape_.scene},
                    {"seed", shape_.seed},
                    {"dt", shape_.dt},
                    {"screen", ScreenJson(shape_.screen)},
                    {"android", shape_.android},
                    {"editor", shape_.editor},
                    {"gpuName", shape_.gpuName ? Json(*shape_.gpuName) : Json()},
                    {"frameTimes", times},
                    {"window", window_},
                    {"events", events_}};
  std::ofstream stream(file, std::ios::trunc);
  stream << out.dump(1) << "\n";
  stream.close();
  if (!stream) error = "cannot write the recording " + file;
  return static_cast<bool>(stream);
}

Replayer Replayer::Read(const std::string& file) {
  std::string why;
  const auto text = content::ReadText(file, &why);
  if (!text) throw std::runtime_error("cannot read the recording " + file + " (" + why + ")");
  Replayer r;
  const JsonText parsed = [&] {
    try {
      return ParseJsonText(*text);
    } catch (const JsonTextError& e) {
      throw std::runtime_error(file + ":" + std::to_string(e.line) + ": " + e.what());
    }
  }();
  const Json& j = parsed.data;
  const auto fail = [&](const char* key, const std::string& what) {
    return std::runtime_error(file + ":" + std::to_string(parsed.lines.LineOf(JsonPointer("/" + std::string(key)))) +
                              ": \"" + key + "\": " + what);
  };
  if (!j.is_object() || j.value("gloamRecording", Json()) != kFormat)
    throw std::runtime_error(file + ": not a gloam recording (format 1)");
  const auto field = [&](const char* key, auto read) {
    try {
      return read(j.value(key, Json()));
    } catch (const ValueError& e) {
      throw fail(key, e.what());
    }
  };
  RunShape& s = r.shape_;
  s.scene = field("scene", [](const Json& v) { return FieldTraits<std::string>::FromJson(v, NoObjects()); });
  s.seed = static_cast<std::uint32_t>(field("seed", [](const Json& v) { return WholeNumber(v, 0, UINT32_MAX); }));
  s.dt = field("dt", [](const Json& v) { return FiniteFloat(v); });
  const Vec2 screen = field("screen", [](const Json& v) { return PairFrom(v); });
  s.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
  s.android = field("android", [](const Json& v) { return FieldTraits<bool>::FromJson(v, NoObjects()); });
  s.editor = field("editor", [](const Json& v) { return FieldTraits<bool>::FromJson(v, NoObjects()); });
  if (j.contains("gpuName") && !j["gpuName"].is_null())
    s.gpuName = field("gpuName", [](const Json& v) { return FieldTraits<std::string>::FromJson(v, NoObjects()); });
  field("frameTimes", [&](const Json& v) {
    for (const Json& run : FieldTraits<std::vector<Json>>::FromJson(v, NoObjects())) {
      if (!run.is_array() || run.size() != 2) throw ValueError("each run is [frame time, count]");
      const float dt = FiniteFloat(run[0]);
      if (dt <= 0) throw ValueError("a frame time is above 0");
      const long long count = WholeNumber(run[1], 1, 10'000'000);
      r.frameTimes_.emplace_back(dt, count);
      r.frames_ += count;
      if (r.frames_ > 10'000'000) throw ValueError("more than 10000000 frames");
    }
    return 0;
  });
  field("window", [&](const Json& v) {
    for (const Json& state : FieldTraits<std::vector<Json>>::FromJson(v, NoObjects())) {
      if (!state.is_object()) throw ValueError("each entry is {\"frame\", \"screen\", \"focused\"}");
      r.window_.emplace_back(WholeNumber(state.value("frame", Json()), 0, r.frames_), state);
      (void)PairFrom(state.value("screen", Json()));
      (void)FieldTraits<bool>::FromJson(state.value("focused", Json()), NoObjects());
    }
    return 0;
  });
  field("events", [&](const Json& v) {
    std::size_t index = 0;
    for (const Json& event : FieldTraits<std::vector<Json>>::FromJson(v, NoObjects())) {
      try {
        if (!event.is_object()) throw ValueError("expected an event object");
        const auto frame = static_cast<std::uint64_t>(WholeNumber(event.value("frame", Json()), 0, r.frames_));
        if (!r.events_.empty() && frame < r.events_.back().first) throw ValueError("events go in frame order");
        r.events_.emplace_back(frame, EventFrom(event));
      } catch (const ValueError& e) {
        throw ValueError("event " + std::to_string(index) + ": " + e.what());
      }
      ++index;
    }
    return 0;
  });
  return r;
}

float Replayer::BeforeFrame(World& world) {
  const std::uint64_t frame = world.clock().frameCount;
  for (; nextWindow_ < window_.size() && window_[nextWindow_].first <= frame; ++nextWindow_) {
    const Json& state = window_[nextWindow_].second;
    const Vec2 screen = PairFrom(state["screen"]);
    world.screen() = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Platform::windowFocused = state["focused"].get<bool>();
  }
  InputSystem& input = world.Get<InputSystem>();
  for (; nextEvent_ < events_.size() && events_[nextEvent_].first <= frame; ++nextEvent_)
    input.Queue(events_[nextEvent_].second);
  if (timeRun_ >= frameTimes_.size()) return shape_.dt;
  const float dt = frameTimes_[timeRun_].first;
  if (++inRun_ == frameTimes_[timeRun_].second) {
    ++timeRun_;
    inRun_ = 0;
  }
  return dt;
}

}  // namespace gloam::app
