#pragma once
// What of a scene the bake lights and what it lights it with, found the same way by the baker
// and by the game when it loads a bake: the static Models (nothing above them animates, walks,
// moves by physics or carries the player), the baked Lights, the ambient light, and a hash of all
// of it. A bake whose hash differs from the scene's is stale.
//
// A static Model has lightmap charts when it is a box (one chart a face), a plane or a quad, or a
// model file whose meshes carry lightmap coordinates (one chart a node). Round primitives and
// nodes without those coordinates still cast shadows into the bake but take their own light from
// the probes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/render.h"

namespace gloam {

struct StaticModel {
  Model* model = nullptr;
  std::string key;  // its object's path, as the bake file names it
  // The charts it has: 6 for a box, 1 for a plane or quad, a model file's node count (a chart
  // at each lightmapped node's index), 0 for none.
  int charts = 0;
  // A model file's nodes with a mesh, drawn at these objects, and whether each is lightmapped.
  std::vector<int> nodes;
  std::vector<bool> nodeLightmapped;
};

struct StaticScene {
  std::vector<StaticModel> models;  // in the renderer's order
  std::vector<Light*> lights;       // the shining baked lights
  Vec3 ambient{0};
  std::uint64_t hash = 0;

  // The Models that have charts.
  std::vector<const StaticModel*> Charted() const;
};

// The scene as it stands now (its Models created, as after the first frame's start).
StaticScene CollectStaticScene(World& world);

// True when the object or one above it animates, walks, moves by physics or is the player's mover.
bool Moves(const SceneObject& object);

std::string HashText(std::uint64_t hash);

}  // namespace gloam
