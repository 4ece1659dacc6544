#pragma once
// Level-data forms of the core types: vectors and colours as number lists, rotations as Euler
// degrees, references as object paths from the scene root, end actions as lists of calls.

#include "engine/core/end_action.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/field_traits.h"

#include <string>
#include <type_traits>

namespace gloam {

namespace detail {
std::vector<float> Numbers(const Json& j, std::size_t minCount, std::size_t maxCount,
                           const char* what);
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
  static std::string Name() { return "vector2"; }
  static Json ToJson(const Vec2& v) { return Json::array({v.x, v.y}); }
  static Vec2 FromJson(const Json& j, const ValueContext&) {
    const auto n = detail::Numbers(j, 2, 2, "a list of 2 numbers");
    return {n[0], n[1]};
  }
};

template <>
struct FieldTraits<Vec3> {
  static std::string Name() { return "vector3"; }
  static Json ToJson(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static Vec3 FromJson(const Json& j, const ValueContext&) {
    const auto n = detail::Numbers(j, 3, 3, "a list of 3 numbers");
    return {n[0], n[1], n[2]};
  }
};

// Rotations are written as Euler angles in degrees, [pitch, yaw, roll].
template <>
struct FieldTraits<Quat> {
  static std::string Name() { return "rotation"; }
  static Json ToJson(const Quat& q) { return FieldTraits<Vec3>::ToJson(EulerFromQuat(q)); }
  static Quat FromJson(const Json& j, const ValueContext& ctx) {
    return QuatFromEuler(FieldTraits<Vec3>::FromJson(j, ctx));
  }
};

// Colours: [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static std::string Name() { return "colour"; }
  static Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static Color FromJson(const Json& j, const ValueContext&);
};

std::string DescribeTarget(const Object* target);

// The type name used in messages about a referenced component type.
template <class T>
std::string RefTypeName() {
  if constexpr (requires { T::StaticClass(); })
    return T::StaticClass().Name();
  else if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else
    return "component";
}

// A reference: the object's path from the scene root; for a component type, the object on which
// the first component of that type is taken. `{"template": "name"}` names a template's root.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string Name() { return "reference to " + RefTypeName<T>(); }
  static Json ToJson(const Ref<T>& r) {
    T* target = r.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return DescribeTarget(target);
    else
      return DescribeTarget(&dynamic_cast<const Object&>(*target));
  }
  static Ref<T> FromJson(const Json& j, const ValueContext& ctx) {
    if (j.is_null()) return {};
    SceneObject* object = nullptr;
    if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
      object = ctx.FindTemplate(j["template"].get<std::string>());
      if (!object) throw ValueError("no template named " + j["template"].dump());
    } else if (j.is_string()) {
      object = ctx.FindObject(j.get<std::string>());
      if (!object) throw ValueError("no object at the path " + j.dump());
    } else {
      throw ValueError("expected an object path, got " + DescribeJson(j));
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
      return Ref<T>(object);
    } else {
      T* component = object->Get<T>();
      if (!component)
        throw ValueError("the object " + j.dump() + " has no " + RefTypeName<T>());
      return Ref<T>(component);
    }
  }
  static void Remap(Ref<T>& r, const ObjectRemap& remap) {
    T* target = r.get();
    if (!target) return;
    Object* mapped;
    if constexpr (std::is_base_of_v<Object, T>)
      mapped = remap.Map(target);
    else
      mapped = remap.Map(&dynamic_cast<Object&>(*target));
    if constexpr (std::is_base_of_v<Object, T>)
      r = Ref<T>(static_cast<T*>(mapped));
    else
      r = Ref<T>(dynamic_cast<T*>(mapped));
  }
  static Object* Target(const Ref<T>& r) {
    T* target = r.get();
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return target;
    else
      return &dynamic_cast<Object&>(*target);
  }
};

// Finds what an address names: an object path, whose last segment may instead be a component
// type on the object reached so far ("Canvas/Bars/Battery/BatteryBar").
struct ObjectOrComponent {
  SceneObject* object = nullptr;
  Component* component = nullptr;
};
ObjectOrComponent ResolveObjectOrComponent(const ValueContext& ctx, std::string_view path);

// End actions in level data: [{"target": "Door/Hinge", "call": "Activate", "arg": false}, ...].
template <>
struct FieldTraits<EndActions> {
  static std::string Name() { return "end actions"; }
  static Json ToJson(const EndActions& actions);
  static EndActions FromJson(const Json& j, const ValueContext& ctx);
  static void Remap(EndActions& actions, const ObjectRemap& remap);
};

}  // namespace gloam
