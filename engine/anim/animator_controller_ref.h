#pragma once
// How an Animator names its controller in level data: a file name under content/animators/
// ("door.json"), or the controller's definition inline as an object; null for none.

#include "engine/anim/animator_controller.h"

#include <memory>

namespace gloam {

struct AnimatorControllerRef {
  // What level data gave: the file name or the inline definition; none for null.
  std::shared_ptr<const Json> source;
  std::shared_ptr<const AnimatorController> controller;

  static AnimatorControllerRef FromFile(std::string_view fileName);
  static AnimatorControllerRef Inline(const Json& definition);
};

template <>
struct FieldTraits<AnimatorControllerRef> {
  static std::string Name() { return "animator controller"; }
  static Json ToJson(const AnimatorControllerRef& ref);
  static AnimatorControllerRef FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(AnimatorControllerRef);

}  // namespace gloam
