#pragma once
// How an Animator names its controller in level data: a file name under content/animators/
// ("door.json"), or the controller's definition inline as an object; null for none.

#include "engine/anim/animator_controller.h"

#include <memory>

namespace gloam {

struct AnimatorControllerRef {
  Json source;  // what level data gave: the file name, the inline definition, or null
  std::shared_ptr<const AnimatorController> controller;

  static AnimatorControllerRef FromFile(std::string_view fileName);
  static AnimatorControllerRef Inline(const Json& definition);
};

template <>
struct FieldTraits<AnimatorControllerRef> {
  static std::string Name() { return "animator controller"; }
  static Json ToJson(const AnimatorControllerRef& ref) { return ref.source; }
  static AnimatorControllerRef FromJson(const Json& j, const ValueContext&);
};

}  // namespace gloam
