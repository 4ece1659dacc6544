#include "game/audio/AmbientZoneClips.h"

namespace gloam {

Json FieldTraits<game::AmbientZoneClips>::ToJson(const game::AmbientZoneClips& zone) {
  return {{"clips", FieldTraits<std::vector<SoundClipPtr>>::ToJson(zone.clips)}};
}

game::AmbientZoneClips FieldTraits<game::AmbientZoneClips>::FromJson(const Json& j,
                                                                    const ValueContext& ctx) {
  if (!j.is_object()) throw ValueError("expected {\"clips\": [clip, ...]}, got " + DescribeJson(j));
  game::AmbientZoneClips zone;
  for (const auto& [key, value] : j.items()) {
    if (key != "clips") throw ValueError(UnknownKey(key, " of an ambient zone"));
    zone.clips = FieldTraits<std::vector<SoundClipPtr>>::FromJson(value, ctx);
  }
  if (zone.clips.empty()) throw ValueError("an ambient zone needs at least one clip");
  return zone;
}

}  // namespace gloam
