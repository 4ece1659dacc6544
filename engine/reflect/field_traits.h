#pragma once
// Hand-written conversions of value types to and from level data (JSON), for the files that read
// and write JSON; the reflection tables reach them through codecs (value_codec.h). Modules add
// specialisations for their own types (references, assets) and define each one's codec in their
// .cpp with GLOAM_VALUE_CODEC.

#include "engine/reflect/value_codec.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace gloam {

// Numbers of every reader: a whole number that does not fit its type, or a number too large for a
// float, is an error, never a wrapped or infinite value.
long long WholeNumber(const Json& j, long long min, long long max);
float FiniteFloat(const Json& j);

template <>
struct FieldTraits<bool> {
  static std::string Name() { return "bool"; }
  static Json ToJson(bool v) { return v; }
  static bool FromJson(const Json& j, const ValueContext&) {
    if (!j.is_boolean()) throw ValueError("expected true or false, got " + DescribeJson(j));
    return j.get<bool>();
  }
};

template <>
struct FieldTraits<int> {
  static std::string Name() { return "int"; }
  static Json ToJson(int v) { return v; }
  static int FromJson(const Json& j, const ValueContext&) {
    return static_cast<int>(WholeNumber(j, INT32_MIN, INT32_MAX));
  }
};

template <>
struct FieldTraits<float> {
  static std::string Name() { return "float"; }
  static Json ToJson(float v) { return static_cast<double>(v); }
  static float FromJson(const Json& j, const ValueContext&) { return FiniteFloat(j); }
};

template <>
struct FieldTraits<std::string> {
  static std::string Name() { return "text"; }
  static Json ToJson(const std::string& v) { return v; }
  static std::string FromJson(const Json& j, const ValueContext&) {
    if (!j.is_string()) throw ValueError("expected a text, got " + DescribeJson(j));
    return j.get<std::string>();
  }
};

template <>
struct FieldTraits<Json> {
  static std::string Name() { return "value"; }
  static Json ToJson(const Json& v) { return v; }
  static Json FromJson(const Json& j, const ValueContext&) { return j; }
};

// A map from names to values is a JSON object.
template <class T>
struct FieldTraits<std::map<std::string, T>> {
  static std::string Name() { return "object of " + FieldTraits<T>::Name(); }
  static Json ToJson(const std::map<std::string, T>& m) {
    Json out = Json::object();
    for (const auto& [key, item] : m) out[key] = FieldTraits<T>::ToJson(item);
    return out;
  }
  static std::map<std::string, T> FromJson(const Json& j, const ValueContext& ctx) {
    if (!j.is_object()) throw ValueError("expected an object, got " + DescribeJson(j));
    std::map<std::string, T> out;
    for (const auto& [key, item] : j.items()) {
      try {
        out.emplace(key, FieldTraits<T>::FromJson(item, ctx));
      } catch (const ValueError& e) {
        throw ValueError("\"" + key + "\": " + e.what());
      }
    }
    return out;
  }
};

// Types whose conversions are made of codecs (lists, enumerations, references) read and write
// through them here too.
template <class T>
struct CodecTraits {
  static std::string Name() { return Codec<T>::Get().name(); }
  static Json ToJson(const T& value) {
    Json out;
    Codec<T>::Get().write(&value, out);
    return out;
  }
  static T FromJson(const Json& j, const ValueContext& ctx) {
    T value{};
    Codec<T>::Get().read(j, ctx, &value);
    return value;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> : CodecTraits<std::vector<T>> {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : CodecTraits<E> {};

namespace detail {
template <class T>
ValueCodec CodecFromTraits() {
  ValueCodec codec;
  codec.name = &FieldTraits<T>::Name;
  codec.write = [](const void* value, Json& out) {
    out = FieldTraits<T>::ToJson(*static_cast<const T*>(value));
  };
  codec.read = [](const Json& in, const ValueContext& ctx, void* value) {
    *static_cast<T*>(value) = FieldTraits<T>::FromJson(in, ctx);
  };
  if constexpr (requires(T& v, const ObjectRemap& m) { FieldTraits<T>::Remap(v, m); })
    codec.remap = [](void* value, const ObjectRemap& remap) {
      FieldTraits<T>::Remap(*static_cast<T*>(value), remap);
    };
  if constexpr (requires(const T& v) { FieldTraits<T>::Target(v); })
    codec.target = [](const void* value) -> Object* {
      return FieldTraits<T>::Target(*static_cast<const T*>(value));
    };
  return codec;
}
}  // namespace detail

}  // namespace gloam

// In the .cpp of a type declared with GLOAM_VALUE_TYPE, outside any namespace: its codec, made of
// its FieldTraits.
#define GLOAM_VALUE_CODEC(...)                                                   \
  const ::gloam::ValueCodec& ::gloam::Codec<__VA_ARGS__>::Get() {                \
    static const ::gloam::ValueCodec codec =                                     \
        ::gloam::detail::CodecFromTraits<__VA_ARGS__>();                         \
    return codec;                                                                \
  }
