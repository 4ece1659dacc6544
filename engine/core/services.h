#pragma once
// Small services of a run: the clock, random numbers, the debug log, the screen and layers.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace gloam {

// The clocks add up in double, so that hours of play lose no time.
struct Clock {
  float frameTime = 0;      // scaled seconds of this frame
  float realFrameTime = 0;  // real seconds of this frame
  float scale = 1;
  double time = 0;              // scaled seconds since the run began
  double realTime = 0;
  double sceneTime = 0;          // scaled seconds since the active scene loaded
  std::uint64_t frameCount = 0;  // frames begun so far
};

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  float Value();                              // [0, 1)
  float Range(float min, float max);          // [min, max)
  int Range(int min, int maxExclusive);       // [min, maxExclusive), min when the range is empty

 private:
  std::mt19937 engine_;
};

// The debug log: lines printed as they come. Milestones are plain; warnings about level data
// (a missing parameter, a call that reaches nothing) start with "warning: ". A long session must
// not grow without bound, so the log keeps the last lines in full and, for Contains, every
// distinct text up to a total size; a line repeated every frame costs nothing more.
class Log {
 public:
  static constexpr std::size_t kRecentLines = 2000;
  static constexpr std::size_t kKnownTextBytes = 8u << 20;

  void Line(std::string line);
  void Warning(const std::string& line) { Line("warning: " + line); }
  // At least the last kRecentLines lines, oldest first.
  const std::vector<std::string>& Lines() const { return recent_; }
  // Every line printed so far.
  std::uint64_t Count() const { return count_; }
  // Whether a line printed so far contains `text`: any recent line, and older lines as long as
  // the distinct texts seen fit in kKnownTextBytes.
  bool Contains(std::string_view text) const;
  // The echo receives every line from now on, and first the recent lines logged before it was
  // set (a World's systems log while it is being made).
  void SetEcho(std::function<void(const std::string&)> echo);
  void Clear();

 private:
  std::vector<std::string> recent_;
  std::unordered_set<std::string> known_;
  std::size_t knownBytes_ = 0;
  std::uint64_t count_ = 0;
  std::function<void(const std::string&)> echo_;
};

// Pixels along each edge of the screen that the device or the system covers (a notch, rounded
// corners, a gesture bar); controls keep out of them. All zero where the platform reports none
// (a desktop window).
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

struct Screen {
  int width = 1280;
  int height = 720;
  ScreenInsets safeArea;
};

// The named physics and rendering layers (0..31).
namespace layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kHaunting = 8;
constexpr int kCount = 32;
// The layer's index, or -1 when no layer has that name.
int Index(std::string_view name);
const char* Name(int index);  // empty for unnamed layers
std::uint32_t Mask(std::initializer_list<std::string_view> names);
constexpr std::uint32_t kAll = 0xffffffffu;
}  // namespace layers

}  // namespace gloam
