/*
 * Converts an animator's controller field between level data and a parsed controller. The JSON it
 * was read from is kept beside the result, so saving writes back the same file name or inline
 * object instead of rebuilding a definition.
 */
#include "engine/anim/animator_controller_ref.h"

#include "engine/reflect/field_traits.h"

namespace gloam {

AnimatorControllerRef AnimatorControllerRef::FromFile(std::string_view fileName) {
  return {std::make_shared<const Json>(std::string(fileName)), AnimatorController::Load(fileName)};
}

AnimatorControllerRef AnimatorControllerRef::Inline(const Json& definition) {
  return {std::make_shared<const Json>(definition),
          AnimatorController::Parse(definition, "inline")};
}

AnimatorControllerRef FieldTraits<AnimatorControllerRef>::FromJson(const Json& j,
                                                                   const ValueContext&) {
  if (j.is_null()) return {};
  if (j.is_string()) return AnimatorControllerRef::FromFile(j.get<std::string>());
  if (j.is_object()) return AnimatorControllerRef::Inline(j);
  throw ValueError("expected an animator controller file name or definition, got " +
                   DescribeJson(j));
}

Json FieldTraits<AnimatorControllerRef>::ToJson(const AnimatorControllerRef& ref) {
  // A ref read from null has no source and is written as null again, so an empty field survives a
  // round trip.
  return ref.source ? *ref.source : Json();
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::AnimatorControllerRef)
