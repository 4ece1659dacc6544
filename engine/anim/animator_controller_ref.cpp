/*
 * Builds controller references from level data, loading or parsing the controller at once and
 * keeping the original value beside it, so that saving can write back what was read.
 */
#include "engine/anim/animator_controller_ref.h"

namespace gloam {

AnimatorControllerRef AnimatorControllerRef::FromFile(std::string_view fileName) {
  return {Json(std::string(fileName)), AnimatorController::Load(fileName)};
}

AnimatorControllerRef AnimatorControllerRef::Inline(const Json& definition) {
  return {definition, AnimatorController::Parse(definition, "inline")};
}

AnimatorControllerRef FieldTraits<AnimatorControllerRef>::FromJson(const Json& j,
                                                                   const ValueContext&) {
  // Null is no error: it gives a null source and a null controller pointer.
  if (j.is_null()) return {};
  if (j.is_string()) return AnimatorControllerRef::FromFile(j.get<std::string>());
  if (j.is_object()) return AnimatorControllerRef::Inline(j);
  throw ValueError("expected an animator controller file name or definition, got " +
                   DescribeJson(j));
}

}  // namespace gloam
