#include "engine/physics/bullet_scene.h"

#include "engine/core/world.h"
#include "engine/physics/body_state.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/indexed_pair_cache.h"
#include "engine/physics/rigid_body.h"

#include <algorithm>

namespace gloam {

namespace {

constexpr float kMinMass = 1e-4f;
// Bullet's default thresholds (0.8 m/s, 1 rad/s) put slowly rolling bodies to sleep mid-roll.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Bodies resting on a collider that moves or leaves are woken from this far around it.
constexpr float kWakeMargin = 0.05f;
// The broadphase stretches the box of a moving proxy ahead along its motion by this share of its
// size: a mover walking a few centimetres a frame then outgrows its box, and is put back in the
// tree and searched against the level for new pairs, every few frames instead of every other one.
constexpr float kBoxLead = 0.5f;
// A mover gathers the still colliders this far around what one move needs, so that they serve
// the moves of the next second or so.
constexpr float kNearbySlack = 1;

// True along one line of ancestors only: two siblings under the same parent can still collide.
bool SameTree(const SceneObject& a, const SceneObject& b) {
  return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

// A pair matters only if something in it can react. Two solids need a dynamic one, so a kinematic
// body against a wall makes no pair; a trigger needs just one side that moves, so the same body
// against a trigger does.
bool ShouldPair(const ProxyTag& a, const ProxyTag& b, const CollisionMatrix& layers) {
  if (a.trigger && b.trigger) return false;
  const bool triggerPair = a.trigger || b.trigger;
  const bool matters = triggerPair ? a.moves || b.moves : a.dynamic || b.dynamic;
  return matters && layers.Collide(a.object->Layer(), b.object->Layer()) &&
         !SameTree(*a.object, *b.object);
}

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const CollisionMatrix& layers) : layers_(layers) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return ShouldPair(TagOf(*a), TagOf(*b), layers_);
  }

 private:
  const CollisionMatrix& layers_;
};

// Contacts are worked out for solid pairs only; trigger pairs are tested exactly elsewhere.
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                    const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->hasContactResponse() && b->hasContactResponse())
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

class BodyWaker final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (TagOf(*object).dynamic) object->activate(true);
    // True keeps the search going to the next proxy.
    return true;
  }
};

RigidBody* BodyOn(const SceneObject& object) {
  for (RigidBody* body : object.GetAll<RigidBody>())
    if (body->InWorld()) return body;
  return nullptr;
}

// A collider below a body moves along with it even though it is not part of its compound.
bool BodyAtOrAbove(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (BodyOn(*o)) return true;
  return false;
}

// The center is scaled first, then turned: center (1, 0, 0) at scale 2, turned 90 degrees about y,
// lies at (0, 0, -2) from the object. A mover's shape stays upright, but its center still turns
// with the object.
btTransform PoseOf(const Collider& collider, const ColliderState& state) {
  const Transform& t = collider.transform();
  const Quat rotation = t.Rotation();
  const Vec3 position = t.Position() + rotation * (collider.Center() * state.scale);
  return ToBullet(position, state.mover ? Quat(1, 0, 0, 0) : rotation);
}

}  // namespace

BulletScene::BulletScene(gloam::World& objects, const CollisionMatrix& layers)
    : objects_(objects),
      layers_(layers),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairs_(std::make_unique<IndexedPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairs_.get())),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>(layers)) {
  dispatcher_->setNearCallback(&SolidPairsOnly);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Static colliders sleep and get new bounds only when they move (MoveStandalone).
  world_->setForceUpdateAllAabbs(false);
  broadphase_->setVelocityPrediction(kBoxLead);
  world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletScene::~BulletScene() {
  // Normally every component has left already; whatever is still in the Bullet world goes first.
  std::vector<Collider*> left;
  for (const Joined& j : colliders_) left.push_back(j.collider);
  for (Collider* c : left) Leave(*c);
  for (RigidBody* b : std::vector<RigidBody*>(bodies_)) Leave(*b);
}

// ---------------------------------------------------------------------------- colliders

void BulletScene::Join(Collider& collider) {
  if (collider.state_) return;
  collider.state_ = std::make_unique<ColliderState>();
  collider.state_->order = nextOrder_++;
  collider.state_->mover = dynamic_cast<const CharacterMover*>(&collider) != nullptr;
  collider.state_->slot = colliders_.size();
  colliders_.push_back({&collider, &collider.object(), 0, 0, false});
  collider.object().SetFollowed(true);
  Attach(collider);
  Remember(collider);
}

void BulletScene::Leave(Collider& collider) {
  if (!collider.state_) return;
  Detach(collider);
  // The last one takes its place: a scene of many colliders clears in linear time.
  const Joined last = colliders_.back();
  colliders_[collider.state_->slot] = last;
  last.collider->state_->slot = collider.state_->slot;
  colliders_.pop_back();
  collider.state_.reset();
}

void BulletScene::Rebuild(Collider& collider) {
  if (!collider.state_) return;
  Detach(collider);
  Attach(collider);
  Remember(collider);
}

void BulletScene::Remember(const Collider& collider) {
  const ColliderState& s = *collider.state_;
  Joined& j = colliders_[s.slot];
  j.revision = s.revision;
  j.layer = s.layer;
  j.carried = s.body != nullptr;
}

void BulletScene::Attach(Collider& collider) {
  ++stillRevision_;
  ColliderState& s = *collider.state_;
  SceneObject& object = collider.object();
  const Transform& t = object.transform();
  s.scale = t.LossyScale();
  s.layer = object.Layer();
  s.revision = t.WorldRevision();
  RigidBody* carrier = s.mover || collider.IsVolume() ? nullptr : BodyOn(object);
  s.tag = {&object, collider.IsVolume(), s.mover || BodyAtOrAbove(object), false};
  s.shape = collider.BuildShape(s.scale, carrier != nullptr);
  if (!s.shape) return;
  s.shape->setUserPointer(&collider);
  if (carrier) {
    s.body = carrier;
    carrier->state_->carried.push_back(&collider);
    Assemble(*carrier);
    return;
  }
  auto standalone = std::make_unique<btCollisionObject>();
  standalone->setCollisionShape(s.shape.get());
  standalone->setWorldTransform(PoseOf(collider, s));
  int flags = standalone->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  flags |=
      s.tag.moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (s.tag.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  standalone->setCollisionFlags(flags);
  // Moving ones stay awake so that they wake the bodies they touch, as kinematic objects do.
  standalone->forceActivationState(s.tag.moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  standalone->setUserPointer(&s.tag);
  world_->addCollisionObject(standalone.get());
  s.standalone = std::move(standalone);
}

void BulletScene::Detach(Collider& collider) {
  ++stillRevision_;
  ColliderState& s = *collider.state_;
  if (s.standalone) {
    btVector3 min, max;
    s.standalone->getCollisionShape()->getAabb(s.standalone->getWorldTransform(), min, max);
    world_->removeCollisionObject(s.standalone.get());
    s.standalone.reset();
    WakeBodiesIn(min, max);
  }
  if (RigidBody* body = s.body) {
    s.body = nullptr;
    std::erase(body->state_->carried, &collider);
    Assemble(*body);
  }
  s.shape.reset();
}

void BulletScene::Sync(Collider& collider) {
  ColliderState& s = *collider.state_;
  const Transform& t = collider.transform();
  const std::uint64_t revision = t.WorldRevision();
  const int layer = collider.object().Layer();
  if (revision == s.revision && layer == s.layer) return;
  // A new layer is filtered anew, a new scale needs a new shape: both rebuild.
  if (layer != s.layer || t.LossyScale() != s.scale) return Rebuild(collider);
  s.revision = revision;
  if (s.standalone) MoveStandalone(*s.standalone, PoseOf(collider, s));
  Remember(collider);
}

void BulletScene::MoveStandalone(btCollisionObject& object, const btTransform& pose) {
  if (!TagOf(object).moves) ++stillRevision_;
  btVector3 min, max, newMin, newMax;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  object.setWorldTransform(pose);
  world_->updateSingleAabb(&object);
  object.getCollisionShape()->getAabb(pose, newMin, newMax);
  min.setMin(newMin);
  max.setMax(newMax);
  WakeBodiesIn(min, max);
}

bool BulletScene::AnySimulated() const {
  return std::any_of(bodies_.begin(), bodies_.end(),
                     [](const RigidBody* b) { return b->state_->tag.dynamic; });
}

void BulletScene::WakeBodiesIn(btVector3 min, btVector3 max) {
  if (!AnySimulated()) return;
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  pendingWakes_.push_back({min - margin, max + margin});
}

void BulletScene::WakePending() {
  BodyWaker waker;
  for (const auto& [min, max] : pendingWakes_) broadphase_->aabbTest(min, max, waker);
  pendingWakes_.clear();
}

// ---------------------------------------------------------------------------- bodies

void BulletScene::Join(RigidBody& body) {
  if (body.state_) return;
  body.state_ = std::make_unique<BodyState>();
  BodyState& s = *body.state_;
  const Transform& t = body.transform();
  s.scale = t.LossyScale();
  s.layer = body.object().Layer();
  s.revision = t.WorldRevision();
  s.body =
      std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &s.empty));
  s.body->setUserPointer(&s.tag);
  const btTransform pose = ToBullet(t.Position(), t.Rotation());
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.previousPose = pose;
  s.body->setLinearVelocity(ToBullet(body.velocity_));
  s.body->setAngularVelocity(ToBullet(body.angularVelocity_));
  s.body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  bodies_.push_back(&body);
  Assemble(body);
  // Solid colliders on the object now ride on the body; those below it now count as moving.
  ReattachTree(body.object());
}

void BulletScene::Leave(RigidBody& body) {
  if (!body.state_) return;
  ++stillRevision_;
  BodyState& s = *body.state_;
  body.velocity_ = FromBullet(s.body->getLinearVelocity());
  body.angularVelocity_ = FromBullet(s.body->getAngularVelocity());
  btVector3 min, max;
  s.body->getAabb(min, max);
  world_->removeRigidBody(s.body.get());
  for (Collider* c : s.carried) c->state_->body = nullptr;
  std::erase(bodies_, &body);
  body.state_.reset();
  ReattachTree(body.object());
  WakeBodiesIn(min, max);
}

void BulletScene::Rebuild(RigidBody& body) {
  if (body.state_) Assemble(body);
}

void BulletScene::Assemble(RigidBody& body) {
  ++stillRevision_;
  BodyState& s = *body.state_;
  btRigidBody& rb = *s.body;
  if (rb.isInWorld()) world_->removeRigidBody(&rb);
  s.compound = std::make_unique<btCompoundShape>();
  for (Collider* c : s.carried)
    s.compound->addChildShape(
        btTransform(btQuaternion::getIdentity(), ToBullet(c->Center() * c->state_->scale)),
        c->state_->shape.get());
  rb.setCollisionShape(s.carried.empty() ? static_cast<btCollisionShape*>(&s.empty)
                                         : s.compound.get());
  const bool kinematic = body.Kinematic();
  if (kinematic) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const float mass = std::max(body.Mass(), kMinMass);
    // With no shape to go by, the body turns like a solid ball of half a metre.
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (!s.carried.empty()) s.compound->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
  }
  rb.updateInertiaTensor();
  // setMassProps marks a massless body static; a kinematic one must not be, or Bullet would
  // neither keep it awake nor work out the velocity with which it pushes others.
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  if (body.Gravity() || kinematic) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  s.tag = {&body.object(), false, true, !kinematic};
  world_->addRigidBody(&rb);  // gives the body the world's gravity unless disabled above
  rb.activate(true);
}

void BulletScene::ReattachTree(SceneObject& root) {
  for (Collider* c : root.GetAll<Collider>())
    if (c->state_) Rebuild(*c);
  for (SceneObject* child : root.Children()) ReattachTree(*child);
}

void BulletScene::SyncBody(RigidBody& body) {
  BodyState& s = *body.state_;
  const Transform& t = body.transform();
  const std::uint64_t revision = t.WorldRevision();
  const int layer = body.object().Layer();
  if (layer != s.layer) {
    s.layer = layer;
    Assemble(body);
  }
  if (revision == s.revision) return;
  s.revision = revision;
  if (const Vec3 scale = t.LossyScale(); scale != s.scale) {
    s.scale = scale;
    for (Collider* c : std::vector<Collider*>(s.carried)) Rebuild(*c);
  }
  const btTransform pose = ToBullet(t.Position(), t.Rotation());
  if (!s.tag.dynamic) return MoveStandalone(*s.body, pose);
  // A teleport: the body keeps its velocity, and drawing does not glide to the new place.
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.previousPose = pose;
  s.body->activate(true);
  world_->updateSingleAabb(s.body.get());
}

// ---------------------------------------------------------------------------- frames

void BulletScene::Refilter() {
  for (RigidBody* b : bodies_) Assemble(*b);
  for (std::size_t i = 0; i < colliders_.size(); ++i)
    if (!colliders_[i].carried) Rebuild(*colliders_[i].collider);
}

void BulletScene::SyncTransforms() {
  for (RigidBody* b : bodies_) SyncBody(*b);
  for (Collider* c : ChangedColliders()) Sync(*c);
  WakePending();
}

std::vector<Collider*> BulletScene::ChangedColliders() {
  std::vector<std::size_t> slots;
  for (SceneObject* object : objects_.TakeChangedObjects()) {
    bool joined = false;
    for (const auto& component : object->Components()) {
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (!collider || !collider->state_) continue;
      joined = true;
      const Joined& j = colliders_[collider->state_->slot];
      if (!j.carried &&
          (j.object->transform().WorldRevision() != j.revision || j.object->Layer() != j.layer))
        slots.push_back(collider->state_->slot);
    }
    // Its colliders have all left: it need not be followed until one joins again.
    if (!joined) object->SetFollowed(false);
  }
  std::sort(slots.begin(), slots.end());
  std::vector<Collider*> changed;
  changed.reserve(slots.size());
  for (std::size_t slot : slots) changed.push_back(colliders_[slot].collider);
  return changed;
}

void BulletScene::Simulate(float fixedStep, int steps) {
  WakePending();
  if (!AnySimulated()) {
    // With no body to move, a step would only pass over every object in the world to find none:
    // the broadphase's upkeep (dropping pairs whose boxes parted) is all that is left to do.
    if (steps > 0) world_->computeOverlappingPairs();
    return;
  }
  for (int i = 0; i < steps; ++i) {
    for (RigidBody* b : bodies_) {
      BodyState& s = *b->state_;
      if (!s.tag.dynamic) continue;
      s.previousPose = s.body->getWorldTransform();
      if (s.pendingForce == Vec3(0) && s.pendingTorque == Vec3(0)) continue;
      // Bullet clears applied forces after each step, so these act over this one only.
      s.body->applyCentralForce(ToBullet(s.pendingForce));
      s.body->applyTorque(ToBullet(s.pendingTorque));
      s.body->activate(true);
      s.pendingForce = Vec3(0);
      s.pendingTorque = Vec3(0);
    }
    world_->stepSimulation(fixedStep, 0, fixedStep);
  }
}

void BulletScene::WriteBack(float share) {
  // A share this close to 1 shows the present pose itself, free of rounding.
  constexpr float kWhole = 1 - 1e-3f;
  for (RigidBody* b : bodies_) {
    BodyState& s = *b->state_;
    if (!s.tag.dynamic) continue;
    const bool awake = s.body->isActive();
    if (!awake && !s.awake) continue;
    s.awake = awake;
    const btTransform& pose = s.body->getWorldTransform();
    Transform& t = b->transform();
    if (share >= kWhole || !awake) {
      t.SetPosition(FromBullet(pose.getOrigin()));
      t.SetRotation(FromBullet(pose.getRotation()));
    } else {
      const btTransform& from = s.previousPose;
      t.SetPosition(FromBullet(from.getOrigin().lerp(pose.getOrigin(), share)));
      t.SetRotation(FromBullet(from.getRotation().slerp(pose.getRotation(), share)));
    }
    s.revision = t.WorldRevision();
  }
}

SweepRegion BulletScene::Surroundings(ColliderState& mover, const btVector3& min,
                                      const btVector3& max, const QueryFilter& filter) {
  const NearbyObjects* still = mover.nearby.get();
  if (!still || mover.nearbyRevision != stillRevision_ || still->layerMask != filter.layerMask ||
      still->hitTriggers != filter.hitTriggers || !still->Covers(min, max)) {
    const btVector3 slack(kNearbySlack, kNearbySlack, kNearbySlack);
    mover.nearby = std::make_unique<NearbyObjects>(
        GatherNearby(*world_, min - slack, max + slack, filter, false));
    mover.nearbyRevision = stillRevision_;
  }
  std::optional<NearbyObjects> moving;
  if (MovingIn(filter.layerMask, mover)) moving = GatherNearby(*world_, min, max, filter, true);
  return SweepRegion(*world_, filter, *mover.nearby, std::move(moving));
}

bool BulletScene::MovingIn(std::uint32_t layerMask, const ColliderState& self) {
  if (movingCounted_ != stillRevision_) {
    movingPerLayer_.fill(0);
    auto count = [&](const ProxyTag& tag, int layer) {
      if (tag.moves && LayerBit(layer)) ++movingPerLayer_[static_cast<std::size_t>(layer)];
    };
    for (const Joined& j : colliders_)
      if (const ColliderState& c = *j.collider->state_; c.standalone) count(c.tag, c.layer);
    for (const RigidBody* b : bodies_) count(b->state_->tag, b->state_->layer);
    movingCounted_ = stillRevision_;
  }
  for (int layer = 0; layer < 32; ++layer) {
    const int others = movingPerLayer_[static_cast<std::size_t>(layer)] -
                       (self.tag.moves && self.layer == layer ? 1 : 0);
    if (others > 0 && (layerMask & LayerBit(layer))) return true;
  }
  return false;
}

float BulletScene::ReachFrom(const Vec3& origin) const {
  btVector3 min, max;
  broadphase_->getBroadphaseAabb(min, max);
  // Measures to the farthest corner of the world's bounds: from the origin, bounds of (-3, 0, 0)
  // to (1, 4, 0) give (3, 4, 0), length 5, and with the extra metre a reach of 6.
  const Vec3 far = glm::max(glm::abs(FromBullet(min) - origin), glm::abs(FromBullet(max) - origin));
  return glm::length(far) + 1;
}

}  // namespace gloam
