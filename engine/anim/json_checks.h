#pragma once
// Shape checks shared by the readers of animator controllers and clips. Every error message
// starts with `where`, the path to the item inside the controller.

#include "engine/reflect/value_codec.h"

#include <initializer_list>
#include <string>

namespace gloam::anim_json {

[[noreturn]] void Fail(const std::string& where, const std::string& message);
// `j` is an object whose keys are all among `allowed`.
void ExpectObject(const Json& j, std::initializer_list<const char*> allowed,
                  const std::string& where);
// The member `key` of `j`, or `fallback` when it is absent.
float Number(const Json& j, const char* key, float fallback, const std::string& where);
bool Flag(const Json& j, const char* key, bool fallback, const std::string& where);
std::string Text(const Json& j, const char* key, const std::string& where);

}  // namespace gloam::anim_json
