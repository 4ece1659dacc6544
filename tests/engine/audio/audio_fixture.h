#pragma once
// Small helpers shared by the audio suites: clips made in code, a World with one source, and a
// temporary content folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio.h"
#include "engine/core.h"
#include "tests/support/scratch_dir.h"

namespace gloam::testing {

// A mono clip of `seconds` at 44100 Hz (a quiet constant level: the silent device never looks).
SoundClipPtr ClipOfLength(double seconds, std::string name = "test");

// A World on the chosen backend, with an object "Speaker" carrying one AudioSource. Worlds take
// their backend when made, so the backend is set before the World exists and put back after.
class AudioWorld {
 public:
  explicit AudioWorld(AudioBackend backend = AudioBackend::Silent);
  ~AudioWorld();
  void Frames(int count, float dt);

 private:
  struct BackendChoice {
    explicit BackendChoice(AudioBackend backend) { AudioSystem::SetBackend(backend); }
    ~BackendChoice() { AudioSystem::SetBackend(AudioBackend::Silent); }
  } choice_;

 public:
  World world;
  SceneObject& speaker;
  AudioSource& source;
};

// Points the content root at a fresh folder for the test's lifetime.
class TempContent {
 public:
  TempContent();
  ~TempContent();
  void Write(const std::string& relative, const std::string& bytes) const;
  const std::filesystem::path& Root() const { return root_.Path(); }

 private:
  std::filesystem::path previous_;
  ScratchDir root_;
};

}  // namespace gloam::testing
