#pragma once
// How one C++ type of field travels to and from level data (JSON), and how it is copied when an
// object tree is copied. Modules add specialisations for their own types (references, assets).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace gloam {

using Json = nlohmann::json;

class Object;
class SceneObject;

// A value that does not fit its field: the message says what was expected and what was found.
struct ValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What reading a value may need to look up: objects by path, templates by name.
class ValueContext {
 public:
  virtual ~ValueContext() = default;
  virtual SceneObject* FindObject(std::string_view path) const = 0;
  virtual SceneObject* FindTemplate(std::string_view name) const = 0;
};

// A context that knows no objects, for values that cannot hold references.
const ValueContext& NoObjects();

// Maps objects of a copied tree to their copies; objects outside the tree map to themselves.
class ObjectRemap {
 public:
  virtual ~ObjectRemap() = default;
  virtual Object* Map(Object* original) const = 0;
};

// Short description of a JSON value for error messages: "the text \"abc\"", "a list of 3" ...
std::string DescribeJson(const Json& value);
// At most `max` bytes of `text`, cut short with "...": messages show excerpts of what files hold.
std::string Excerpt(std::string_view text, std::size_t max = 60);
// A text in double quotes with JSON escapes, as messages show names and paths, cut short like an
// excerpt; bytes that are not UTF-8 (a file name from the command line) show as replacement
// characters.
std::string Quoted(std::string_view text);
// `unknown key "KEY"` and `context`, the message of every reader for a key it does not take; an
// old name of the engine's says its new one (see old_names.h).
std::string UnknownKey(std::string_view key, std::string_view context = {});

template <class T, class Enable = void>
struct FieldTraits;  // specialised per supported type

namespace detail {
template <class T>
concept HasRemap = requires(T& v, const ObjectRemap& m) { FieldTraits<T>::Remap(v, m); };
}  // namespace detail

template <class T>
void RemapValue(T& value, const ObjectRemap& remap) {
  if constexpr (detail::HasRemap<T>) FieldTraits<T>::Remap(value, remap);
}

template <>
struct FieldTraits<bool> {
  static std::string Name() { return "bool"; }
  static Json ToJson(bool v) { return v; }
  static bool FromJson(const Json& j, const ValueContext&) {
    if (!j.is_boolean()) throw ValueError("expected true or false, got " + DescribeJson(j));
    return j.get<bool>();
  }
};

// Numbers of every reader: a whole number that does not fit its type, or a number too large for a
// float, is an error, never a wrapped or infinite value.
long long WholeNumber(const Json& j, long long min, long long max);
float FiniteFloat(const Json& j);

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

// A value of any JSON form, for a field whose owner checks the value's shape itself.
template <>
struct FieldTraits<Json> {
  static std::string Name() { return "value"; }
  static Json ToJson(const Json& v) { return v; }
  static Json FromJson(const Json& j, const ValueContext&) { return j; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string Name() { return "list of " + FieldTraits<T>::Name(); }
  static Json ToJson(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(FieldTraits<T>::ToJson(item));
    return out;
  }
  static std::vector<T> FromJson(const Json& j, const ValueContext& ctx) {
    if (!j.is_array()) throw ValueError("expected a list, got " + DescribeJson(j));
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        out.push_back(FieldTraits<T>::FromJson(j[i], ctx));
      } catch (const ValueError& e) {
        throw ValueError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    return out;
  }
  static void Remap(std::vector<T>& v, const ObjectRemap& m) {
    for (auto& item : v) RemapValue(item, m);
  }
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

// Enumerations are written by name. A type opts in with a specialisation of EnumNames:
//   template <> struct EnumNames<LightType> { static constexpr std::pair<LightType, const char*>
//     values[] = {{LightType::Spot, "spot"}, ...}; };
template <class E>
struct EnumNames;

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string Name() {
    std::string out = "one of";
    for (const auto& [value, name] : EnumNames<E>::values) out += std::string(" \"") + name + "\"";
    return out;
  }
  static Json ToJson(E v) {
    for (const auto& [value, name] : EnumNames<E>::values)
      if (value == v) return name;
    return static_cast<int>(v);
  }
  static E FromJson(const Json& j, const ValueContext&) {
    if (j.is_string())
      for (const auto& [value, name] : EnumNames<E>::values)
        if (j.get<std::string>() == name) return value;
    throw ValueError("expected " + Name() + ", got " + DescribeJson(j));
  }
};

}  // namespace gloam
