#pragma once
// Level-data forms of the core types: vectors and colours as number lists, rotations as Euler
// degrees, references as object paths from the scene root, end actions as lists of calls.
// The conversions themselves are in value_traits.cpp and end_action.cpp.

#include "engine/core/end_action.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/value_codec.h"

#include <string>
#include <type_traits>
#include <vector>

namespace gloam {

namespace detail {
std::vector<float> Numbers(const Json& j, std::size_t minCount, std::size_t maxCount,
                           const char* what);
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
  static std::string Name() { return "vector2"; }
  static Json ToJson(const Vec2& v);
  static Vec2 FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(Vec2);

template <>
struct FieldTraits<Vec3> {
  static std::string Name() { return "vector3"; }
  static Json ToJson(const Vec3& v);
  static Vec3 FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(Vec3);

// Rotations are written as Euler angles in degrees, [pitch, yaw, roll].
template <>
struct FieldTraits<Quat> {
  static std::string Name() { return "rotation"; }
  static Json ToJson(const Quat& q);
  static Quat FromJson(const Json& j, const ValueContext& ctx);
};
GLOAM_VALUE_TYPE(Quat);

// Colours: [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
  static std::string Name() { return "colour"; }
  static Json ToJson(const Color& c);
  static Color FromJson(const Json& j, const ValueContext&);
};
GLOAM_VALUE_TYPE(Color);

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

namespace detail {
void WriteReference(const Object* target, Json& out);
// The object a reference names: a path, or `{"template": "name"}` for a template's root;
// nullptr for null. Throws ValueError for a path or template that leads nowhere.
SceneObject* ReadReference(const Json& in, const ValueContext& ctx);
[[noreturn]] void ThrowNoComponent(const Json& in, const std::string& typeName);

template <class T>
Object* ReferencedObject(T* target) {
  if (!target) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>)
    return target;
  else
    return &dynamic_cast<Object&>(*target);
}
}  // namespace detail

// A reference: the object's path from the scene root; for a component type, the object on which
// the first component of that type is taken. `{"template": "name"}` names a template's root.
template <class T>
struct Codec<Ref<T>> {
  static const ValueCodec& Get() {
    static const ValueCodec codec{
        [] { return "reference to " + RefTypeName<T>(); },
        [](const void* value, Json& out) {
          detail::WriteReference(detail::ReferencedObject(static_cast<const Ref<T>*>(value)->get()),
                                 out);
        },
        [](const Json& in, const ValueContext& ctx, void* value) {
          auto& ref = *static_cast<Ref<T>*>(value);
          SceneObject* object = detail::ReadReference(in, ctx);
          if constexpr (std::is_same_v<T, SceneObject>) {
            ref = Ref<T>(object);
          } else if (!object) {
            ref = Ref<T>();
          } else {
            T* component = object->Get<T>();
            if (!component) detail::ThrowNoComponent(in, RefTypeName<T>());
            ref = Ref<T>(component);
          }
        },
        [](void* value, const ObjectRemap& remap) {
          auto& ref = *static_cast<Ref<T>*>(value);
          T* target = ref.get();
          if (!target) return;
          Object* mapped = remap.Map(detail::ReferencedObject(target));
          if constexpr (std::is_base_of_v<Object, T>)
            ref = Ref<T>(static_cast<T*>(mapped));
          else
            ref = Ref<T>(dynamic_cast<T*>(mapped));
        },
        [](const void* value) {
          return detail::ReferencedObject(static_cast<const Ref<T>*>(value)->get());
        }};
    return codec;
  }
};

template <class T>
struct FieldTraits<Ref<T>> : CodecTraits<Ref<T>> {};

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
