#include "game/survival/Flashburn.h"

#include "engine/physics.h"
#include "game/monsters/BigMonsterController.h"
#include "game/survival/Haunting.h"

namespace gloam::game {

GLOAM_DESCRIBE(Flashburn, Component) {
  r.Field("burnEffect", &Flashburn::burnEffect);
  r.Field("isFocused", &Flashburn::isFocused);
}

namespace {
// Shorter forward vectors give no direction, and the beam then touches nothing.
constexpr float kLeastForward = 0.00001f;
}  // namespace

void Flashburn::OnFirstFrame() {
  if (!burnEffect) return;
  burnEffect = &world().Copy(*burnEffect);
  burnEffect->Activate(false);
}

void Flashburn::OnFrame() {
  if (!isFocused) {
    ShowEffect(false);
    return;
  }
  const Vec3 forward = transform().Forward();
  const float length = glm::length(forward);
  const Vec3 direction = length < kLeastForward ? Vec3(0, 0, 0) : forward / length;
  const auto hit = world().Get<PhysicsSystem>().SphereCast(
      transform().Position(), kBeamRadius, direction, kBeamReach, 1u << layers::kHaunting);
  if (!hit) {
    ShowEffect(false);
    return;
  }
  if (Haunting* haunting = hit->collider->object().Get<Haunting>()) {
    haunting->Burn();
    if (burnEffect) burnEffect->transform().SetPosition(hit->point);
    ShowEffect(true);
  } else if (BigMonsterController* monster = BigMonsterController::instance.get()) {
    // Anything else on the burnable layer is the big monster; the effect stays as it was.
    monster->Burn();
  }
}

void Flashburn::ShowEffect(bool visible) {
  if (burnEffect) burnEffect->Activate(visible);
}

}  // namespace gloam::game
