/*
 * Finds a tween by binary search on its serial, treating a finished one as absent even before it
 * is erased.
 */
#include "engine/tween/tween_list.h"

#include <algorithm>

namespace gloam {

Tween* TweenList::FindLive(std::uint64_t serial) const {
  const auto it = std::lower_bound(
      tweens.begin(), tweens.end(), serial,
      [](const std::unique_ptr<Tween>& t, std::uint64_t s) { return t->serial < s; });
  if (it == tweens.end() || (*it)->serial != serial || (*it)->finished) return nullptr;
  return it->get();
}

}  // namespace gloam
