#pragma once
// The clips of one ambient zone, as level data lists them inside the AmbientManager. Only the
// first clip plays; the others wait for a day the manager varies them.

#include <vector>

#include "engine/audio.h"

namespace gloam::game {

struct AmbientZoneClips {
  std::vector<SoundClipPtr> clips;
};

}  // namespace gloam::game

namespace gloam {

// In level data: {"clips": [clip, ...]}.
template <>
struct FieldTraits<game::AmbientZoneClips> {
  static std::string Name() { return "ambient zone"; }
  static Json ToJson(const game::AmbientZoneClips& zone);
  static game::AmbientZoneClips FromJson(const Json& j, const ValueContext& ctx);
};

}  // namespace gloam
