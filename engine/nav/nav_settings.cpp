/*
 * Turns the "navigation" section of a scene into NavSettings, driven by one table that pairs each
 * key with its member and its range. FromJson starts from the defaults, looks up each given key
 * and lets Read check and store the value. The registered section handler passes the result to
 * NavSystem, which holds it until the scene has loaded.
 */
#include "engine/nav/nav_settings.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/world.h"
#include "engine/level/scene_sections.h"
#include "engine/nav/nav_system.h"
#include "engine/reflect/field_traits.h"

namespace gloam {

namespace {

struct Key {
  const char* name;
  // Which alternative is held also decides the type check in Read: an int member takes whole
  // numbers only.
  std::variant<float NavSettings::*, int NavSettings::*> member;
  double min;
  double max;
};

// Ranges keep Recast inside what it can build: a cell never thinner than a centimetre, the
// polygon size within Detour's limit of six vertices.
const Key kKeys[] = {
    {"cellSize", &NavSettings::cellSize, 0.01, 10},
    {"cellHeight", &NavSettings::cellHeight, 0.01, 10},
    {"agentHeight", &NavSettings::agentHeight, 0.1, 100},
    {"agentRadius", &NavSettings::agentRadius, 0, 100},
    {"agentMaxClimb", &NavSettings::agentMaxClimb, 0, 100},
    {"agentMaxSlope", &NavSettings::agentMaxSlope, 0, 89.9},
    {"regionMinSize", &NavSettings::regionMinSize, 0, 10000},
    {"regionMergeSize", &NavSettings::regionMergeSize, 0, 10000},
    {"edgeMaxLength", &NavSettings::edgeMaxLength, 0, 1000},
    {"edgeMaxError", &NavSettings::edgeMaxError, 0.1, 100},
    {"vertsPerPoly", &NavSettings::vertsPerPoly, 3, 6},
    {"detailSampleDistance", &NavSettings::detailSampleDistance, 0, 1000},
    {"detailSampleMaxError", &NavSettings::detailSampleMaxError, 0, 1000},
};

std::string KnownKeys() {
  std::string list;
  for (const Key& k : kKeys) list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

void Read(NavSettings& settings, const Key& key, const Json& value) {
  const std::string where = std::string("navigation.") + key.name + ": ";
  const bool whole = std::holds_alternative<int NavSettings::*>(key.member);
  // 6.0 passes for an int member, as it equals its own floor; 6.5 does not.
  if (!value.is_number() || (whole && value.get<double>() != std::floor(value.get<double>())))
    throw ValueError(where + (whole ? "expected a whole number" : "expected a number") + ", got " +
                     DescribeJson(value));
  const double v = value.get<double>();
  // Both ends belong to the range, so vertsPerPoly takes 3 as well as 6. Checking before the cast
  // below keeps a huge number from overflowing an int member.
  if (!(v >= key.min && v <= key.max))
    throw ValueError(where + "must lie between " + Number(key.min) + " and " + Number(key.max) +
                     ", got " + value.dump());
  std::visit(
      [&](auto member) { settings.*member = static_cast<std::remove_reference_t<decltype(settings.*member)>>(v); },
      key.member);
}

// The constant exists for its initialiser, which registers the handler during static
// initialisation.
const bool navigationSection = RegisterSceneSection("navigation", [](const Json& value, World& world) {
  world.Get<NavSystem>().SetSceneSettings(NavSettings::FromJson(value));
});

}  // namespace

NavSettings NavSettings::FromJson(const Json& j) {
  if (!j.is_object()) throw ValueError("navigation: expected an object, got " + DescribeJson(j));
  // Members whose keys are absent keep these defaults.
  NavSettings settings;
  for (const auto& [name, value] : j.items()) {
    const Key* key = nullptr;
    for (const Key& k : kKeys)
      if (name == k.name) key = &k;
    if (!key) throw ValueError("navigation: " + UnknownKey(name, " (known: " + KnownKeys() + ")"));
    Read(settings, *key, value);
  }
  return settings;
}

}  // namespace gloam
