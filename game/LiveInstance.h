#pragma once
// The live instance behind a class-wide operation. A scene without the singleton (or a call
// before its first frame) gets null and one log line naming the operation, so the game plays on
// and the log tells why nothing happened.

#include <string>
#include <string_view>

#include "engine/core.h"

namespace gloam::game {

// `operation` reads "Class.Operation"; `what` names the singleton ("player", "registry").
template <class T>
T* LiveInstance(const Ref<T>& instance, std::string_view operation, std::string_view what) {
  T* live = instance.get();
  if (!live)
    if (World* world = World::CurrentOrNull())
      world->log().Line(std::string(operation) + ": there is no live " + std::string(what));
  return live;
}

}  // namespace gloam::game
