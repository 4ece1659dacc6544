/*
 * Reads, writes and interpolates a room's reverb figures through one table, kKeys, which pairs
 * each JSON key with a member pointer and its range. Parsing, saving and blending loop over that
 * table, so a field added to RoomSound takes part in them only once it has a row there.
 */
#include "engine/audio/room_sound.h"

#include <cstdio>

#include "engine/reflect/field_traits.h"

namespace gloam {

namespace {

struct Key {
  const char* name;
  float RoomSound::*member;
  float min;
  float max;
};

// The ranges of OpenAL's reverb effect.
constexpr Key kKeys[] = {
    {"decay", &RoomSound::decay, 0.1f, 20},
    {"send", &RoomSound::send, 0, 1},
    {"damping", &RoomSound::damping, 0.1f, 2},
    {"density", &RoomSound::density, 0, 1},
    {"diffusion", &RoomSound::diffusion, 0, 1},
    {"reflectionsDelay", &RoomSound::reflectionsDelay, 0, 0.3f},
    {"lateDelay", &RoomSound::lateDelay, 0, 0.1f},
};

std::string KnownKeys() {
  std::string list;
  for (const Key& k : kKeys) list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

std::string Number(float v) {
  char text[32];
  // %g drops trailing zeros, so the limits in messages read "20" and "0.1".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

RoomSound RoomSound::FromJson(const Json& j, const std::string& where) {
  if (!j.is_object()) throw ValueError(where + ": expected a room object, got " + DescribeJson(j));
  RoomSound room;
  // Only keys present in the object are visited; the others keep the defaults that `room` starts
  // with.
  for (const auto& [name, value] : j.items()) {
    const Key* key = nullptr;
    for (const Key& k : kKeys)
      if (name == k.name) key = &k;
    if (!key) throw ValueError(where + ": " + UnknownKey(name, " (known: " + KnownKeys() + ")"));
    if (!value.is_number())
      throw ValueError(where + "." + name + ": expected a number, got " + DescribeJson(value));
    const auto v = value.get<float>();
    // Both limits are allowed. The negated form also rejects a NaN, which fails both comparisons.
    if (!(v >= key->min && v <= key->max))
      throw ValueError(where + "." + name + ": must lie between " + Number(key->min) + " and " +
                       Number(key->max) + ", got " + value.dump());
    room.*(key->member) = v;
  }
  return room;
}

Json RoomSound::ToJson() const {
  Json j = Json::object();
  for (const Key& k : kKeys) j[k.name] = this->*(k.member);
  return j;
}

RoomSound RoomSound::Blend(const RoomSound& a, const RoomSound& b, float t) {
  RoomSound out;
  // With decay 1 in a and 3 in b, t = 0.25 gives 1 + 2 * 0.25 = 1.5.
  for (const Key& k : kKeys) out.*(k.member) = a.*(k.member) + (b.*(k.member) - a.*(k.member)) * t;
  return out;
}

}  // namespace gloam
