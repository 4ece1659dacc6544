#include "engine/physics/character_mover.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/capsule_motion.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace gloam {

GLOAM_DESCRIBE(CharacterMover, Collider) {
  r.Property("radius", &CharacterMover::Radius, &CharacterMover::SetRadius);
  r.Property("height", &CharacterMover::Height, &CharacterMover::SetHeight);
  r.Field("maxSlope", &CharacterMover::maxSlope);
  r.Field("stepHeight", &CharacterMover::stepHeight);
  r.Field("contactGap", &CharacterMover::contactGap);
  r.Operation("Move", &CharacterMover::Move);
}

namespace {
// Below this the skin no longer covers the imprecision of Bullet's sweeps.
constexpr float kMinSkin = 1e-3f;
// Room around a move for getting out of an overlap first; beyond it the move's queries look at
// the whole world.
constexpr float kPushRoom = 0.25f;
}  // namespace

void CharacterMover::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterMover::BuildShape(const Vec3& scale, bool) const {
  return MakeCapsule(radius_, height_, scale);
}

void CharacterMover::Move(const Vec3& displacement) {
  // Every Move of one frame adds to that frame's velocity (walking and gravity move separately).
  const std::uint64_t frame = world().clock().frameCount;
  if (frame != velocityFrame_) {
    velocityFrame_ = frame;
    frameDisplacement_ = Vec3(0);
  }
  velocity_ = Vec3(0);
  if (!InWorld()) {
    grounded_ = false;
    return;
  }
  PhysicsSystem& physics = world().Get<PhysicsSystem>();
  BulletScene& bullet = physics.Bullet();
  bullet.Sync(*this);  // a teleport, or a new scale, since the last step
  ColliderState& state = *State();

  Transform& t = transform();
  const Vec3 offset = t.Rotation() * (Center() * state.scale);
  const Vec3 start = t.Position() + offset;
  const QueryFilter filter{.layerMask = physics.Layers().MaskOf(object().Layer()),
                           .hitTriggers = false,
                           .ignore = state.standalone.get(),
                           .skipReceding = true};
  CapsuleMotion motion(bullet.World(), *state.standalone, filter,
                       {.minGroundNormalY = std::cos(glm::radians(maxSlope)),
                        .stepHeight = std::max(stepHeight, 0.0f),
                        .skin = std::max(contactGap, kMinSkin)});
  const Vec3 move = IsFinite(displacement) ? displacement : Vec3(0);
  btVector3 min, max;
  state.shape->getAabb(btTransform(btQuaternion::getIdentity(), ToBullet(start)), min, max);
  const float reach = motion.Reach(move) + kPushRoom;
  const btVector3 around(reach, reach, reach);
  const CapsuleMotion::Result result =
      motion.Move(bullet.Surroundings(state, min - around, max + around, filter), start, move,
                  grounded_);

  t.SetPosition(result.end - offset);
  bullet.Sync(*this);
  grounded_ = result.grounded;
  frameDisplacement_ += result.end - start;
  const float dt = world().clock().frameTime;
  if (dt > 0) velocity_ = frameDisplacement_ / dt;
}

}  // namespace gloam
