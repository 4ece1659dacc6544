#pragma once
// How the navmesh of a scene is built: the "navigation" section of a scene file. Every key is
// optional; an unknown key or a value out of its range is an error naming the key. Lengths are
// metres, the slope degrees, region sizes cells (of cellSize squared).
//
//   "navigation": { "cellSize": 0.25, "agentRadius": 0.4, ... }

#include "engine/reflect/value_codec.h"

namespace gloam {

struct NavSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentHeight = 1.8f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;
  int regionMinSize = 8;
  int regionMergeSize = 20;
  float edgeMaxLength = 12;
  float edgeMaxError = 1.3f;
  int vertsPerPoly = 6;
  float detailSampleDistance = 6;
  float detailSampleMaxError = 1;

  // Throws ValueError naming the key ("navigation.cellSize: ...").
  static NavSettings FromJson(const Json& j);
};

}  // namespace gloam
