#include "physics_fixture.h"

namespace gloam::testing {

std::vector<std::string>& TriggerJournal() {
  static std::vector<std::string> journal;
  return journal;
}

GLOAM_DESCRIBE(TriggerLog, Component) {}

void TriggerLog::Note(const char* what, Collider& other) {
  TriggerJournal().push_back(object().Name() + " " + what + " " + other.object().Name());
}

GLOAM_DESCRIBE(Walker, Component) {}

void Walker::OnFrame() {
  auto* mover = object().Get<CharacterMover>();
  const float dt = world().clock().frameTime;
  // On the ground a small downward speed keeps it pressed there.
  fallSpeed = mover->IsGrounded() ? -1 : fallSpeed - kGravity * dt;
  mover->Move((walk + kUp * fallSpeed) * dt);
}

}  // namespace gloam::testing
