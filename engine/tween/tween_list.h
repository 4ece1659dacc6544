#pragma once
// The tweens the library owns. Handles hold it weakly and look their tween up by serial, so a
// handle kept past its tween's end, or past the World, reads as inactive instead of dangling.

#include "engine/tween/tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gloam {

struct TweenList {
  // In creation order, so a serial is found by binary search.
  std::vector<std::unique_ptr<Tween>> tweens;
  std::uint64_t nextSerial = 1;

  // The tween with this serial while it is running or waiting out its delay.
  Tween* FindLive(std::uint64_t serial) const;
};

}  // namespace gloam
