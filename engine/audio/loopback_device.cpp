/*
 * Renders OpenAL's output into a growing float buffer on request. Open looks up the extension's
 * two functions, creates a device and a context with a fixed format, and hands both to the object,
 * whose base class then plays voices on them. Advance turns elapsed time into whole frames and
 * appends them to the mix, so voices progress only as Advance renders.
 */
#include "engine/audio/loopback_device.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <cmath>
#include <stdexcept>

namespace gloam {

namespace {

#ifdef ALC_SOFT_loopback
// A loopback mix is stereo floats at the rate it was opened with.
std::vector<ALCint> Format(int sampleRate) {
  // Name and value pairs without the closing 0, so that callers can append the HRTF request before
  // ending the list.
  return {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate};
}
#endif

}  // namespace

std::unique_ptr<LoopbackDevice> LoopbackDevice::Open(int sampleRate) {
#ifndef ALC_SOFT_loopback
  // The browser's OpenAL (Web Audio) has none.
  (void)sampleRate;
  throw std::runtime_error("OpenAL has no loopback rendering (ALC_SOFT_loopback)");
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    throw std::runtime_error("OpenAL has no loopback rendering (ALC_SOFT_loopback)");
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) throw std::runtime_error("OpenAL's loopback functions are missing");
  ALCdevice* device = open(nullptr);
  if (!device) throw std::runtime_error("OpenAL could not open a loopback device");
  // HRTF would colour the mix by head shape; tests want plain panning unless they ask.
  std::vector<ALCint> attributes = Format(sampleRate);
  for (const ALCint a : HrtfAttributes(HrtfMode::Auto, true)) attributes.push_back(a);
  attributes.push_back(0);
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context) {
    // No object owns the device yet, so it has to be closed here before throwing.
    alcCloseDevice(device);
    throw std::runtime_error("OpenAL refused a stereo float loopback mix at " +
                             std::to_string(sampleRate) + " Hz");
  }
  return std::unique_ptr<LoopbackDevice>(new LoopbackDevice(device, context, sampleRate, render));
#endif
}

LoopbackDevice::LoopbackDevice(ALCdevice* device, ALCcontext* context, int sampleRate,
                               RenderFn render)
    : OpenAlDevice(device, context, "OpenAL Soft (loopback)"),
      sampleRate_(sampleRate),
      render_(render) {}

std::vector<ALCint> LoopbackDevice::ResetAttributes(HrtfMode mode) const {
#ifdef ALC_SOFT_loopback
  std::vector<ALCint> attributes = Format(sampleRate_);
#else
  std::vector<ALCint> attributes;
#endif
  for (const ALCint a : HrtfAttributes(mode, true)) attributes.push_back(a);
  return attributes;
}

void LoopbackDevice::Advance(double seconds) {
  pendingFrames_ += seconds * sampleRate_;
  // Carrying the fraction keeps many short steps from losing time: at 44100 Hz, 0.0001 s is 4.41
  // frames, so 4 are rendered and 0.41 waits for the next call.
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  const auto frames = static_cast<std::size_t>(whole);
  if (frames > 0) {
    MakeCurrent();
    const std::size_t start = mix_.size();
    mix_.resize(start + frames * kChannels);
    // The pointer is taken after the resize, which may move the buffer.
    render_(Device(), mix_.data() + start, static_cast<ALCsizei>(frames));
  }
  // Runs after rendering, so voices that ended within this step give their sources back at once.
  OpenAlDevice::Advance(seconds);
}

}  // namespace gloam
