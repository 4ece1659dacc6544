/*
 * Implements the on-the-spot walker and the fixture that loads the audio tests' scene.
 */
#include "tests/game/audio/audio_fixture.h"

namespace gloam::game::testing {

GLOAM_DESCRIBE(Stride, Component) { r.Field("velocity", &Stride::velocity); }

void Stride::OnFirstFrame() { start = transform().Position(); }

void Stride::OnFrame() {
  auto* mover = object().Get<CharacterMover>();
  if (!mover) return;
  transform().SetPosition(start);
  mover->Move(velocity * world().clock().frameTime);
}

// choice_ is declared before world, so the backend is chosen before the world is built and set
// back to silent only after the world is gone.
AudioSceneTest::AudioSceneTest(AudioBackend backend) : choice_(backend) {
  content::SetRoot(GLOAM_SOURCE_DIR "/content");
  world.SetSceneSource(&loader);
  world.LoadScene(GLOAM_SOURCE_DIR "/tests/game/audio/data/audio_fixture.json");
}

AudioSceneTest::~AudioSceneTest() = default;

SceneObject& AudioSceneTest::Object(std::string_view path) {
  SceneObject* found = world.Find(path);
  // Throwing makes a wrong path fail with its name, where a null would be dereferenced by the
  // callers.
  if (!found) throw std::runtime_error("no object " + std::string(path));
  return *found;
}

}  // namespace gloam::game::testing
