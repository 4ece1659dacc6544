/*
 * Builds what the audio suites run on: constant-level clips, a world with one speaker, and a
 * content root that is swapped on construction and put back on destruction.
 */
#include "audio_fixture.h"
#include "engine/reflect/field_traits.h"

#include <fstream>

namespace gloam::testing {

SoundClipPtr ClipOfLength(double seconds, std::string name) {
  PcmData pcm;
  // Adding 0.5 before the cast rounds to the nearest sample instead of cutting down.
  pcm.samples.assign(static_cast<std::size_t>(seconds * pcm.sampleRate + 0.5), 0.25f);
  return std::make_shared<const SoundClip>(std::move(name), Json(), std::move(pcm));
}

AudioWorld::AudioWorld(AudioBackend backend)
    : choice_(backend),
      speaker((world.ResetScene("audio"), world.CreateObject("Speaker"))),
      source(*speaker.AddComponent<AudioSource>()) {}

AudioWorld::~AudioWorld() = default;

void AudioWorld::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) world.Frame(dt);
}

TempContent::TempContent() : previous_(content::Root()) { content::SetRoot(root_.Path()); }

TempContent::~TempContent() { content::SetRoot(previous_); }

void TempContent::Write(const std::string& relative, const std::string& bytes) const {
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace gloam::testing
