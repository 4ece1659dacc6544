#pragma once
// Navigation for a run, reached with world.Get<NavSystem>(). A scene with a "navigation"
// section gets a navmesh built from its static colliders (see LevelGeometry) in its first frame's
// navigation step, or by an earlier query; the build time is logged once. Without the section, or with nothing
// walkable, the mesh is empty: path queries answer invalid and agents stand still.
//
// In the navigation step of each frame, before physics, every active agent steers along its
// path and moves (see NavAgent). With debug drawing on, the mesh's polygon outlines and every
// agent (a post of its height) with the rest of its path go to the renderer each frame.

#include "engine/core/system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_settings.h"

#include <optional>
#include <vector>

namespace gloam {

class NavAgent;

class NavSystem final : public System {
 public:
  // How far from a query point (metres, each way) the mesh is looked for: a point further from
  // every polygon lies off the mesh.
  static constexpr Vec3 kQueryHalfExtents{1.0f, 2.0f, 1.0f};

  explicit NavSystem(World& world);
  ~NavSystem() override;
  void Step(FramePhase phase) override;
  void OnSceneLoaded() override;

  // The settings the scene being loaded asks for; they take effect once it has loaded.
  void SetSceneSettings(const NavSettings& settings) { sceneSettings_ = settings; }
  // Gives the active scene a navmesh with these settings, built anew from its static colliders
  // before the next step or query (for scenes made in code, and after the level changed).
  void SetSettings(const NavSettings& settings);
  const std::optional<NavSettings>& Settings() const { return settings_; }

  NavPath FindPath(const Vec3& from, const Vec3& to);
  // The mesh, built first if it is due.
  const NavMesh& Mesh();

  void SetDebugDraw(bool on) { debugDraw_ = on; }
  bool DebugDraw() const { return debugDraw_; }

  // Agents join while they are active and enabled.
  void Add(NavAgent& agent);
  void Drop(const NavAgent& agent);

 private:
  void BuildIfDue();
  void SubmitDebugLines() const;

  std::optional<NavSettings> sceneSettings_;
  std::optional<NavSettings> settings_;
  bool buildDue_ = false;
  bool warnedNoMesh_ = false;
  bool debugDraw_ = false;
  std::vector<Vec3> meshEdges_;  // pairs of points, for debug drawing
  NavMesh mesh_;
  std::vector<NavAgent*> agents_;  // in the order they became active
};

}  // namespace gloam
