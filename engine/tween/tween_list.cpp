#include "engine/tween/tween_list.h"

#include <algorithm>

namespace gloam {

namespace {
Tween* FindIn(std::vector<Tween>& tweens, std::uint64_t serial) {
  const auto it =
      std::lower_bound(tweens.begin(), tweens.end(), serial,
                       [](const Tween& t, std::uint64_t s) { return t.serial < s; });
  if (it == tweens.end() || it->serial != serial || it->finished) return nullptr;
  return &*it;
}
}  // namespace

Tween* TweenList::FindLive(std::uint64_t serial) {
  const bool joined = !joining.empty() && serial >= joining.front().serial;
  return FindIn(joined ? joining : running, serial);
}

void TweenList::EndRunning(std::size_t place) {
  running[place].finished = true;
  ended.push_back(place);
}

void TweenList::Admit() {
  for (Tween& t : joining) {
    if (t.finished) ended.push_back(running.size());
    running.push_back(std::move(t));
  }
  joining.clear();
}

void TweenList::Release() {
  std::sort(ended.begin(), ended.end());
  for (const std::size_t place : ended) {
    Tween& t = running[place];
    t.track.emplace<TransformVectorTrack>();
    t.onUpdate = nullptr;
    t.onComplete = nullptr;
  }
  endedEarlier += ended.size();
  ended.clear();
  std::erase_if(joining, [](const Tween& t) { return t.finished; });
  if (endedEarlier * 2 < running.size()) return;
  std::erase_if(running, [](const Tween& t) { return t.finished; });
  endedEarlier = 0;
}

}  // namespace gloam
