#pragma once
// The real OpenAL mix, rendered into memory instead of a sound card (ALC_SOFT_loopback): each
// Advance renders exactly that much time, faster than real time and the same on every run.
// Tests listen to what the engine would have played with it.

#include "engine/audio/openal_device.h"

namespace gloam {

class LoopbackDevice final : public OpenAlDevice {
 public:
  static constexpr int kChannels = 2;  // stereo, interleaved left then right

  // Throws std::runtime_error when OpenAL offers no loopback rendering.
  static std::unique_ptr<LoopbackDevice> Open(int sampleRate = 44100);

  void Advance(double seconds) override;
  int SampleRate() const { return sampleRate_; }
  // Everything rendered so far, as floats, interleaved.
  const std::vector<float>& Mix() const { return mix_; }
  void ClearMix() { mix_.clear(); }

 protected:
  std::vector<ALCint> ResetAttributes(HrtfMode mode) const override;

 private:
  using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  LoopbackDevice(ALCdevice* device, ALCcontext* context, int sampleRate, RenderFn render);

  int sampleRate_;
  RenderFn render_;
  double pendingFrames_ = 0;  // the fraction of a frame that the last Advance could not render
  std::vector<float> mix_;
};

}  // namespace gloam
