/*
 * Init sets up the buffer, the kernel and the clock; Count then dispatches the kernel once per
 * call and reads the total back when updateInterval has passed. The total keeps growing over
 * several read-backs, counted by ticks, until the span reaches tickInterval and both are cleared.
 * Init must come before Count, which does nothing while the shader or buffer is absent.
 */
#include "game/performance/FPSCounter.h"

#include <cmath>

#include "engine/reflect/field_traits.h"

namespace gloam::game {

void FPSCounter::Init() {
  // One element of 4 bytes, the size of the std::int32_t in frameCountArray.
  frameCountBuffer = std::make_unique<ComputeBuffer>(1, 4);
  frameCountArray[0] = 0;
  frameCountBuffer->SetData(frameCountArray);
  shader = std::make_unique<ComputeShader>(fpsComputeShader);
  kernelHandle = shader->FindKernel("CSMain");
  shader->SetBuffer(kernelHandle, "frameCount", *frameCountBuffer);
  lastFrameTime = now();
  startTime = lastFrameTime;
  ticks = 0;
}

float FPSCounter::time() const {
  return std::chrono::duration<float>(now() - startTime).count();
}

void FPSCounter::Count() {
  if (!shader || !frameCountBuffer) return;
  shader->Dispatch(kernelHandle, 1, 1, 1);
  // The frame is already dispatched by now, so frames between two read-backs are counted too.
  if (time() < updateTime + updateInterval) return;
  ++ticks;
  frameCountBuffer->GetData(frameCountArray);
  const auto current = now();
  const double e = std::chrono::duration<double>(current - lastFrameTime).count();
  lastFrameTime = current;
  // Takes the span since the last clearing as the latest interval times the number of read-backs.
  // At the third one, 0.2 s apart, w is 0.6, and 36 frames show as 60 FPS.
  const double w = e * ticks;
  const double rate = frameCountArray[0] / w;
  if (fpsText) fpsText->SetText(std::to_string(std::lround(rate)) + " FPS");
  if (w >= tickInterval) {
    frameCountArray[0] = 0;
    frameCountBuffer->SetData(frameCountArray);
    ticks = 0;
  }
  updateTime = time();
}

void FPSCounter::Dispose() {
  if (frameCountBuffer) frameCountBuffer->Release();
}

}  // namespace gloam::game

namespace gloam {

Json FieldTraits<game::FPSCounter>::ToJson(const game::FPSCounter& c) {
  return {{"fpsText", FieldTraits<Ref<Text>>::ToJson(c.fpsText)}, {"fpsComputeShader", c.fpsComputeShader}};
}

// An absent key keeps its default, while an unknown one is an error, so a misspelt key does not
// pass unnoticed.
game::FPSCounter FieldTraits<game::FPSCounter>::FromJson(const Json& j, const ValueContext& ctx) {
  if (!j.is_object()) throw ValueError("expected {\"fpsText\": path, \"fpsComputeShader\": name}, got " + DescribeJson(j));
  game::FPSCounter counter;
  for (const auto& [key, value] : j.items()) {
    if (key == "fpsText")
      counter.fpsText = FieldTraits<Ref<Text>>::FromJson(value, ctx);
    else if (key == "fpsComputeShader")
      counter.fpsComputeShader = FieldTraits<std::string>::FromJson(value, ctx);
    else
      throw ValueError("unknown key \"" + key + "\" of a frame-rate counter");
  }
  return counter;
}

// Only the text refers to an object; the shader is held by name.
void FieldTraits<game::FPSCounter>::Remap(game::FPSCounter& c, const ObjectRemap& remap) {
  RemapValue(c.fpsText, remap);
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::game::FPSCounter)
