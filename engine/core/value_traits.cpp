/*
 * Converts vectors, rotations, colours and object references to and from JSON. Numeric lists share
 * detail::Numbers, which checks shape and length, and rotations pass through the Vec3 form as
 * Euler degrees. References are written as paths by DescribeTarget and looked up again through the
 * ValueContext. Input that does not fit a value or reference raises ValueError, while
 * ResolveObjectOrComponent reports a miss as an empty pair.
 */
#include "engine/core/value_traits.h"

#include <cstdio>

#include "engine/core/component.h"
#include "engine/reflect/field_traits.h"

namespace gloam {

std::vector<float> detail::Numbers(const Json& j, std::size_t minCount, std::size_t maxCount,
                                   const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    throw ValueError(std::string("expected ") + what + ", got " + DescribeJson(j));
  std::vector<float> out;
  for (const Json& n : j) {
    if (!n.is_number())
      throw ValueError(std::string("expected ") + what + ", got " + Excerpt(j.dump()));
    out.push_back(FiniteFloat(n));
  }
  return out;
}

Color FieldTraits<Color>::FromJson(const Json& j, const ValueContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int used = 0;
    const bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3
                    : s.size() == 9
                        ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4
                        : false;
    // sscanf does not count %n in its result; it stores how many characters were read. "#ff800g"
    // yields three numbers but stops after 6 of 7 characters, so it is refused.
    if (!ok || used != static_cast<int>(s.size()))
      throw ValueError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
    // "#ff8000" becomes 1, 0.502, 0 with alpha 1, because a keeps its 255 when no alpha digits are
    // given.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Lists are taken as they are, without dividing by 255.
  const auto n = detail::Numbers(j, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::string DescribeTarget(const Object* target) {
  if (const auto* object = dynamic_cast<const SceneObject*>(target)) return object->Path();
  if (const auto* component = dynamic_cast<const Component*>(target))
    return component->object().Path() + "/" + component->Class().Name();
  return {};
}

ObjectOrComponent ResolveObjectOrComponent(const ValueContext& ctx, std::string_view path) {
  // An object at the full path wins over a component. For "Door/Lock" with no such object, Lock is
  // looked up as a class and the component is sought on Door; a path without a slash cannot name a
  // component.
  if (SceneObject* object = ctx.FindObject(path)) return {object, nullptr};
  const std::size_t slash = path.rfind('/');
  const std::string_view type = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const ClassInfo* info = ClassRegistry::Get().Find(type);
  if (!info || slash == std::string_view::npos) return {};
  SceneObject* object = ctx.FindObject(path.substr(0, slash));
  if (!object) return {};
  Component* component = object->Get(*info);
  return component ? ObjectOrComponent{object, component} : ObjectOrComponent{};
}

Json FieldTraits<Vec2>::ToJson(const Vec2& v) { return Json::array({v.x, v.y}); }

Vec2 FieldTraits<Vec2>::FromJson(const Json& j, const ValueContext&) {
  const auto n = detail::Numbers(j, 2, 2, "a list of 2 numbers");
  return {n[0], n[1]};
}

Json FieldTraits<Vec3>::ToJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

Vec3 FieldTraits<Vec3>::FromJson(const Json& j, const ValueContext&) {
  const auto n = detail::Numbers(j, 3, 3, "a list of 3 numbers");
  return {n[0], n[1], n[2]};
}

Json FieldTraits<Quat>::ToJson(const Quat& q) {
  // A yaw of -90 is written as 270, which reads back as the same rotation.
  return FieldTraits<Vec3>::ToJson(EulerFromQuat(q));
}

Quat FieldTraits<Quat>::FromJson(const Json& j, const ValueContext& ctx) {
  return QuatFromEuler(FieldTraits<Vec3>::FromJson(j, ctx));
}

Json FieldTraits<Color>::ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// A null target is written as JSON null, which ReadReference turns back into nullptr.
void detail::WriteReference(const Object* target, Json& out) {
  if (target)
    out = DescribeTarget(target);
  else
    out = nullptr;
}

SceneObject* detail::ReadReference(const Json& j, const ValueContext& ctx) {
  if (j.is_null()) return nullptr;
  SceneObject* object = nullptr;
  // The tests run left to right, so the key is read only once it is known to exist. An object with
  // further keys falls through to the last error.
  if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
    object = ctx.FindTemplate(j["template"].get<std::string>());
    if (!object) throw ValueError("no template named " + j["template"].dump());
  } else if (j.is_string()) {
    object = ctx.FindObject(j.get<std::string>());
    if (!object) throw ValueError("no object at the path " + j.dump());
  } else {
    throw ValueError("expected an object path, got " + DescribeJson(j));
  }
  return object;
}

void detail::ThrowNoComponent(const Json& j, const std::string& typeName) {
  throw ValueError("the object " + j.dump() + " has no " + typeName);
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::Vec2)
GLOAM_VALUE_CODEC(gloam::Vec3)
GLOAM_VALUE_CODEC(gloam::Quat)
GLOAM_VALUE_CODEC(gloam::Color)
