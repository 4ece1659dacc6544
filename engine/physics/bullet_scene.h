#pragma once
// The Bullet side of the physics world (module-internal). It owns the Bullet world and mirrors
// the scene in it: one Bullet object for each collider that no body carries (static colliders,
// triggers, the character mover) and one for each rigid body, whose compound shape holds the
// solid colliders on the body's object. Poses follow the transforms, which only costs work for
// the objects whose transform revision changed.
//
// The broadphase keeps only pairs that can matter: a simulated body and a solid collider, or a
// trigger and a solid collider of which one moves (a rigid body, anything below one, or the
// character mover); never two parts of one object tree, never layers that do not collide. Bullet
// makes contacts only for the solid pairs; the trigger pairs are TriggerTracker's to test.

#include "engine/core/math.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/queries.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gloam {

class Collider;
class RigidBody;
class SceneObject;
class World;
struct ColliderState;

class BulletScene {
 public:
  // `objects` is the World whose colliders join; it tells which objects changed.
  BulletScene(gloam::World& objects, const CollisionMatrix& layers);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  const btDiscreteDynamicsWorld& World() const { return *world_; }

  void Join(Collider& collider);
  void Leave(Collider& collider);
  // After a field that shapes the collider changed.
  void Rebuild(Collider& collider);
  void Join(RigidBody& body);
  void Leave(RigidBody& body);
  // After the body's mass, gravity or kinematic setting changed.
  void Rebuild(RigidBody& body);
  // After the collision matrix changed: every pair is filtered anew.
  void Refilter();

  // Brings Bullet up to date with every transform and layer that changed since Bullet last saw
  // them; the colliders' objects are followed, so only those that changed are looked at.
  void SyncTransforms();
  // The same for one collider that no body carries, such as the character mover after a move.
  void Sync(Collider& collider);

  // Runs `steps` simulation steps of `fixedStep` seconds; the bodies' pending forces act over the
  // first of them.
  void Simulate(float fixedStep, int steps);
  // Writes the simulated bodies' poses to their transforms, each a `share` (0 to 1) of the way
  // from its pose before the last step to its present one.
  void WriteBack(float share);

  // How far a cast from `origin` can go before it has left everything in the world behind.
  float ReachFrom(const Vec3& origin) const;

  // What a character mover's move within the box may meet: the still colliders around it, which
  // the mover keeps from move to move while none joins, leaves or moves and its moves stay among
  // them, and the moving ones, gathered afresh when there are any the filter lets through.
  SweepRegion Surroundings(ColliderState& mover, const btVector3& min, const btVector3& max,
                           const QueryFilter& filter);

 private:
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void Assemble(RigidBody& body);
  void ReattachTree(SceneObject& root);
  void SyncBody(RigidBody& body);
  void MoveStandalone(btCollisionObject& object, const btTransform& pose);
  bool AnySimulated() const;
  // Bodies in the box (with a margin) wake at the next sync or step, when whatever left or moved
  // there is out of the way; a box only when there are bodies to wake.
  void WakeBodiesIn(btVector3 min, btVector3 max);
  void WakePending();
  // Whether anything that moves, other than `self`, lies on a layer of the mask.
  bool MovingIn(std::uint32_t layerMask, const ColliderState& self);

  // The joined colliders whose object lists a change and no body carries, in the order a pass
  // over every collider would meet them.
  std::vector<Collider*> ChangedColliders();

  gloam::World& objects_;
  const CollisionMatrix& layers_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btOverlappingPairCache> pairs_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  // A joined collider with what Bullet last saw of it.
  struct Joined {
    Collider* collider;
    const SceneObject* object;
    std::uint64_t revision;  // ColliderState's, and so on
    int layer;
    bool carried;  // by a body, which syncs it
  };
  void Remember(const Collider& collider);
  std::vector<Joined> colliders_;  // ColliderState::slot is the place; ::order keeps the join order
  std::vector<RigidBody*> bodies_;    // joined, in join order
  std::vector<std::pair<btVector3, btVector3>> pendingWakes_;
  std::uint64_t nextOrder_ = 1;
  // Changes whenever a collider or body joins or leaves, a still collider moves, or the layers'
  // rules change: movers gather their still surroundings anew.
  std::uint64_t stillRevision_ = 1;
  std::array<int, 32> movingPerLayer_{};  // counted again after each change of revision
  std::uint64_t movingCounted_ = 0;
};

}  // namespace gloam
