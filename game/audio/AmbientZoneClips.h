#pragma once
// The clips of one ambient zone, as level data lists them inside the AmbientManager, and the
// room the zone sounds like (see RoomSound; a zone without one keeps the room it was entered
// from). All the clips play at once, layered.

#include <optional>
#include <vector>

#include "engine/audio.h"

namespace gloam::game {

struct AmbientZoneClips {
  std::vector<SoundClipPtr> clips;
  std::optional<RoomSound> room;
  float volume = 1;  // scales every clip's level (0..1)
};

}  // namespace gloam::game

namespace gloam {

// In level data: {"clips": [clip, ...], "room": {...}, "volume": 0.5}; room and volume optional.
template <>
struct FieldTraits<game::AmbientZoneClips> {
  static std::string Name() { return "ambient zone"; }
  static Json ToJson(const game::AmbientZoneClips& zone);
  static game::AmbientZoneClips FromJson(const Json& j, const ValueContext& ctx);
};
GLOAM_VALUE_TYPE(game::AmbientZoneClips);

}  // namespace gloam
