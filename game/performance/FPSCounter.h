#pragma once
// Counts frames on the graphics processor: every frame a kernel adds 1 to a one-element buffer,
// and five times a second the count is read back and divided by the time it covers. The shown
// rate averages the span since the counter was last cleared, about once a second.

#include "engine/core.h"
#include "engine/render.h"
#include "engine/ui.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gloam::game {

class FPSCounter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  FPSCounter() = default;
  // Copies carry the level data only; the counting state of a copy starts afresh.
  FPSCounter(const FPSCounter& other)
      : fpsText(other.fpsText), fpsComputeShader(other.fpsComputeShader), now(other.now) {}
  FPSCounter& operator=(const FPSCounter& other) {
    fpsText = other.fpsText;
    fpsComputeShader = other.fpsComputeShader;
    now = other.now;
    return *this;
  }

  Ref<Text> fpsText;
  std::string fpsComputeShader;  // the compute shader holding the kernel "CSMain"

  // The wall clock; tests put a clock of their own here.
  Clock now = [] { return std::chrono::steady_clock::now(); };

  void Init();
  // Counts this frame and refreshes the text when due.
  void Count();
  void Dispose();

 private:
  float time() const;

  std::unique_ptr<ComputeBuffer> frameCountBuffer;
  std::unique_ptr<ComputeShader> shader;
  std::vector<std::int32_t> frameCountArray = std::vector<std::int32_t>(1);
  std::chrono::steady_clock::time_point lastFrameTime;
  std::chrono::steady_clock::time_point startTime;
  int kernelHandle = 0;
  int ticks = 0;
  static constexpr float tickInterval = 1;
  float updateTime = 0;
  float updateInterval = 0.2f;
};

}  // namespace gloam::game

namespace gloam {

// In level data the counter is an object of its public fields: {"fpsText": path, "fpsComputeShader": name}.
template <>
struct FieldTraits<game::FPSCounter> {
  static std::string Name() { return "frame-rate counter"; }
  static Json ToJson(const game::FPSCounter& c);
  static game::FPSCounter FromJson(const Json& j, const ValueContext& ctx);
  static void Remap(game::FPSCounter& c, const ObjectRemap& remap);
};
GLOAM_VALUE_TYPE(game::FPSCounter);

}  // namespace gloam
