#pragma once
// A scene of the audio tests' own: an AmbientManager with three zones of plain tones (zone 1 has
// two clips, zone 2 half the volume), its zone volumes and fader template, a walker tagged
// "Player" whose Stride moves its character mover at a set velocity each frame ahead of its
// FootstepsControl (three walk tones), two floor zones and a stranger's collider. Trigger hooks
// are called directly; physics entry is the playtests' business.

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/level.h"
#include "engine/physics.h"

namespace gloam::game::testing {

// Walks its object's character mover at `velocity` on the spot: back to where it began before
// each frame's move, so that the displacement, measured at a round position, comes out exact.
class Stride : public Component {
  GLOAM_CLASS(Stride)
 public:
  Vec3 velocity{0, 0, 0};
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Vec3 start{0, 0, 0};
};

class AudioSceneTest : public ::testing::Test {
 protected:
  // A power of two, so that a speed times the frame time and back again is exact.
  static constexpr float kDt = 1.0f / 64;

  explicit AudioSceneTest(AudioBackend backend = AudioBackend::Silent);
  ~AudioSceneTest() override;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Frame(kDt);
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  SceneObject& Object(std::string_view path);
  Collider& Of(std::string_view path) { return *Object(path).Get<Collider>(); }

 private:
  struct BackendChoice {
    explicit BackendChoice(AudioBackend backend) { AudioSystem::SetBackend(backend); }
    ~BackendChoice() { AudioSystem::SetBackend(AudioBackend::Silent); }
  } choice_;

 protected:
  World world;
  LevelLoader loader;
};

}  // namespace gloam::game::testing
