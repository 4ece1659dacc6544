#pragma once
// One piece of navmesh built by Recast and packed for Detour (module-internal): the whole level
// for the single-piece mesh the scenes use, or one tile of a tiled mesh.

#include "engine/core/math.h"
#include "engine/nav/nav_settings.h"

#include <string>

namespace gloam {

struct LevelGeometry;

struct NavPieceArea {
  Vec3 min{0, 0, 0};  // the piece's box; Recast also reads `border` cells round it
  Vec3 max{0, 0, 0};
  int border = 0;
  int tileX = 0, tileY = 0;
};

// Detour's data for one piece; owned here until handed to a dtNavMesh (Release).
class NavPiece {
 public:
  NavPiece() = default;
  ~NavPiece();
  NavPiece(const NavPiece&) = delete;
  NavPiece& operator=(const NavPiece&) = delete;
  unsigned char* Data() const { return data_; }
  int Size() const { return size_; }
  unsigned char* Release();

 private:
  friend std::string BuildNavPiece(const LevelGeometry&, const NavSettings&, const NavPieceArea&,
                                   NavPiece&);
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

// Largest grid (cells) a piece may take; a finer one would take seconds and gigabytes.
inline constexpr long long kMaxNavPieceCells = 4096LL * 4096;

// Fills `out` and returns "", or returns why the area yields no mesh.
std::string BuildNavPiece(const LevelGeometry& geometry, const NavSettings& settings,
                          const NavPieceArea& area, NavPiece& out);

}  // namespace gloam
