/*
 * Checks the shape of JSON members while animation data is read. The first mismatch goes through
 * Fail, which throws a ValueError, so a caller gets either a usable value or no return at all.
 */
#include "engine/anim/json_checks.h"

#include "engine/reflect/field_traits.h"

namespace gloam::anim_json {

void Fail(const std::string& where, const std::string& message) {
  throw ValueError(where + ": " + message);
}

void ExpectObject(const Json& j, std::initializer_list<const char*> allowed,
                  const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object, got " + DescribeJson(j));
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) {
      // Built only on failure: allowed keys "to" and "fade" give the hint " (expected to, fade)".
      std::string list;
      for (const char* name : allowed) list += std::string(list.empty() ? "" : ", ") + name;
      Fail(where, UnknownKey(key, " (expected " + list + ")"));
    }
  }
}

float Number(const Json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const Json& value = j[key];
  // A key present with null is an error here, not a request for the fallback; an integer such as 1
  // passes and becomes 1.0.
  if (!value.is_number())
    Fail(where, std::string("\"") + key + "\" must be a number, got " + DescribeJson(value));
  return value.get<float>();
}

bool Flag(const Json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  const Json& value = j[key];
  if (!value.is_boolean())
    Fail(where, std::string("\"") + key + "\" must be true or false, got " + DescribeJson(value));
  return value.get<bool>();
}

std::string Text(const Json& j, const char* key, const std::string& where) {
  // There is no fallback for texts, so absence fails before the const lookup below, which must not
  // meet a missing key.
  if (!j.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
  const Json& value = j[key];
  if (!value.is_string())
    Fail(where, std::string("\"") + key + "\" must be a text, got " + DescribeJson(value));
  return value.get<std::string>();
}

}  // namespace gloam::anim_json
