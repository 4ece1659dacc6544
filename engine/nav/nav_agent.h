#pragma once
// A navigation agent: walks its object over the scene's navmesh to `destination`.
//
// Each frame of the navigation step it follows the straight path of its corridor towards the
// destination: it accelerates (by `acceleration`, metres per second squared) up to `speed`,
// turns its object's heading towards where it goes (by `angularSpeed`, degrees per second),
// brakes before the end when `slowsToStop` is set and stops `stopDistance` short of it. It
// moves over the mesh surface only, sliding along its edges, so it never passes a wall nor
// leaves the mesh; the object stands on the level's floor under it (the mesh's polygons lie up to
// a voxel cell above it), on slopes and stairs too. A destination that cannot be
// reached leads it as near as the mesh allows. The path is found anew when the destination has
// moved, at most every kRepathInterval seconds.
//
// The agent is on the mesh while its object is active: it leaves it (no path, no velocity) when
// the object deactivates, and comes back at the point of the mesh nearest to where its object
// stands when activated. An object put somewhere else by code lands on the mesh there too. An
// agent with no mesh under it stands still. `radius` and `height` are the agent's size; the mesh
// itself is cut for the size in the scene's navigation settings.

#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"

namespace gloam {

class NavAgent : public Component {
  GLOAM_CLASS(NavAgent)
 public:
  static constexpr float kRepathInterval = 0.2f;  // seconds
  static constexpr float kRepathDistance = 0.1f;  // metres the destination must have moved

  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;
  float stopDistance = 0;
  bool slowsToStop = true;
  float radius = 0.5f;
  float height = 2;

  Vec3 Destination() const { return destination_; }
  // Sets where to go; the first call gives the agent somewhere to go at all.
  void SetDestination(Vec3 destination);
  void ResetPath();
  bool HasPath() const { return !path_.corners.empty(); }
  const NavPath& Path() const { return path_; }
  // The index in Path().corners of the corner it walks to.
  std::size_t NextCorner() const { return next_; }
  // Metres per second, as it moved in the last step.
  Vec3 Velocity() const { return velocity_; }
  // Along the path from where it stands to its end; 0 without a path.
  float RemainingDistance() const;
  bool IsOnNavMesh() const { return at_.poly != 0; }

  // A path from where the object stands to `target`, without following it.
  NavPath CalculatePath(const Vec3& target) const;

  void OnActivate() override;
  void OnDeactivate() override;

  // The navigation step (NavSystem).
  void Step(const NavMesh& mesh, float frameTime, double now);

 private:
  void LeaveMesh();
  bool Place(const NavMesh& mesh);
  Vec3 DesiredVelocity() const;
  void Turn(float frameTime);

  Vec3 destination_{0, 0, 0};
  bool hasDestination_ = false;
  Vec3 pathTarget_{0, 0, 0};  // the destination the path was found for
  double pathTime_ = 0;       // when it was found
  bool repathDue_ = true;     // find it at the next step, whatever the interval
  NavPath path_;
  std::size_t next_ = 0;  // the corner it walks to
  NavPoint at_;
  std::uint64_t meshGeneration_ = 0;  // the mesh `at_` and the path belong to
  Vec3 written_{0, 0, 0};  // the position it last gave its object
  Vec3 velocity_{0, 0, 0};
};

}  // namespace gloam
