#pragma once
// One tween as the library keeps it: by value, the fields an update reads first.

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/track.h"

#include <cstdint>
#include <functional>

namespace gloam {

struct Tween {
  std::uint64_t serial = 0;  // creation order; handles name a tween by it
  ObjectId target;  // the object the tween belongs to; its removal stops the tween
  ObjectId driven;  // the object the track reaches into, if the library made the track
  ObjectId id;      // an identity for grouping; never stops the tween by itself
  double lastTime = 0;  // the world's scaled time when the tween last advanced (or was made)
  double waited = 0;    // scaled seconds spent in the start delay
  double elapsed = 0;   // scaled seconds spent running
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  bool started = false;
  bool finished = false;  // completed or stopped; leaves the list at the end of a tween step
  Track track;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

}  // namespace gloam
