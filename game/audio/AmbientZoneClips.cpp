/*
 * Converts an ambient zone to and from its level-data JSON. Reading is strict: a wrong type, an
 * unknown key or an empty clip list throws ValueError.
 */
#include "game/audio/AmbientZoneClips.h"

#include "engine/reflect/field_traits.h"

namespace gloam {

Json FieldTraits<game::AmbientZoneClips>::ToJson(const game::AmbientZoneClips& zone) {
  Json j = {{"clips", FieldTraits<std::vector<SoundClipPtr>>::ToJson(zone.clips)}};
  if (zone.room) j["room"] = zone.room->ToJson();
  // The default of 1 is left out; reading a zone without the key gives 1 again.
  if (zone.volume != 1) j["volume"] = zone.volume;
  return j;
}

game::AmbientZoneClips FieldTraits<game::AmbientZoneClips>::FromJson(const Json& j,
                                                                    const ValueContext& ctx) {
  if (!j.is_object()) throw ValueError("expected {\"clips\": [clip, ...]}, got " + DescribeJson(j));
  game::AmbientZoneClips zone;
  for (const auto& [key, value] : j.items()) {
    if (key == "clips")
      zone.clips = FieldTraits<std::vector<SoundClipPtr>>::FromJson(value, ctx);
    else if (key == "room")
      zone.room = RoomSound::FromJson(value, "room");
    else if (key == "volume") {
      // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
      if (!value.is_number() || !(value.get<float>() >= 0 && value.get<float>() <= 1))
        throw ValueError("volume: expected a number from 0 to 1, got " + DescribeJson(value));
      zone.volume = value.get<float>();
    } else
      throw ValueError(UnknownKey(key, " of an ambient zone"));
  }
  // AmbientManager takes the first clip without checking, so an empty list has to stop here.
  if (zone.clips.empty()) throw ValueError("an ambient zone needs at least one clip");
  return zone;
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::game::AmbientZoneClips)
