#pragma once
// How one C++ type of field travels to and from level data (JSON), without the JSON library.
//
// The reflection tables (class_info.h) reach every value through a ValueCodec: a few plain
// functions per value type. Component files name their fields' types and nothing more, so they
// compile without the JSON library; the conversions are compiled once, where each type is read:
// - a type with hand-written conversions (FieldTraits, field_traits.h) declares its codec with
//   GLOAM_VALUE_TYPE(T) beside the type and defines it in its .cpp with GLOAM_VALUE_CODEC(T);
// - lists, enumerations and references are made of other codecs here, generically, on top of
//   out-of-line helpers that do the JSON part.
// A type used by a table with neither fails to compile (Codec<T> is incomplete).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <stdexcept>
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

// The conversions of one value type; `value` points at a T.
struct ValueCodec {
  std::string (*name)() = nullptr;  // for messages: "float", "list of text"
  void (*write)(const void* value, Json& out) = nullptr;
  // Converts `in` and assigns it to the value; throws ValueError, leaving the value alone.
  void (*read)(const Json& in, const ValueContext& ctx, void* value) = nullptr;
  // Maps the references a value holds into a copied tree; null for values without references.
  void (*remap)(void* value, const ObjectRemap& remap) = nullptr;
  // The object a reference leads to (nullptr when empty); null for values that are not references.
  Object* (*target)(const void* value) = nullptr;
};

template <class T, class Enable = void>
struct Codec;  // static const ValueCodec& Get(); specialised per supported type

// Hand-written conversions (field_traits.h), and the same interface over a codec.
template <class T, class Enable = void>
struct FieldTraits;
template <class T>
struct CodecTraits;

// Declares, beside a type (inside namespace gloam), that its codec is defined in one .cpp
// (GLOAM_VALUE_CODEC, field_traits.h).
#define GLOAM_VALUE_TYPE(...)       \
  template <>                       \
  struct Codec<__VA_ARGS__> {       \
    static const ValueCodec& Get(); \
  }

template <class T>
void RemapValue(T& value, const ObjectRemap& remap) {
  if (const auto remapValue = Codec<T>::Get().remap) remapValue(&value, remap);
}

// The JSON halves of the generic codecs below (value_codec.cpp).
namespace detail {
void WriteList(const ValueCodec& item, const void* items, std::size_t count, std::size_t stride,
               Json& out);
// Checks that `in` is a list, then hands each item to `append`; an item's error names its index.
void ReadList(const Json& in, const ValueContext& ctx, void* list,
              void (*append)(void* list, const Json& item, const ValueContext& ctx));

struct EnumTable {
  std::vector<std::pair<long long, const char*>> values;
};
std::string EnumTypeName(const EnumTable& table);
void WriteEnum(const EnumTable& table, long long value, Json& out);
long long ReadEnum(const EnumTable& table, const Json& in);
}  // namespace detail

GLOAM_VALUE_TYPE(bool);
GLOAM_VALUE_TYPE(int);
GLOAM_VALUE_TYPE(float);
GLOAM_VALUE_TYPE(std::string);
// A value of any JSON form, for a field whose owner checks the value's shape itself.
GLOAM_VALUE_TYPE(Json);
GLOAM_VALUE_TYPE(std::map<std::string, std::string>);

template <class T>
struct Codec<std::vector<T>> {
  static const ValueCodec& Get() {
    static const ValueCodec codec{
        [] { return "list of " + Codec<T>::Get().name(); },
        [](const void* value, Json& out) {
          const auto& list = *static_cast<const std::vector<T>*>(value);
          detail::WriteList(Codec<T>::Get(), list.data(), list.size(), sizeof(T), out);
        },
        [](const Json& in, const ValueContext& ctx, void* value) {
          std::vector<T> list;
          detail::ReadList(in, ctx, &list, [](void* to, const Json& item, const ValueContext& c) {
            auto& items = *static_cast<std::vector<T>*>(to);
            Codec<T>::Get().read(item, c, &items.emplace_back());
          });
          *static_cast<std::vector<T>*>(value) = std::move(list);
        },
        [](void* value, const ObjectRemap& remap) {
          for (T& item : *static_cast<std::vector<T>*>(value)) RemapValue(item, remap);
        }};
    return codec;
  }
};

// Enumerations are written by name. A type opts in with a specialisation of EnumNames:
//   template <> struct EnumNames<LightType> { static constexpr std::pair<LightType, const char*>
//     values[] = {{LightType::Spot, "spot"}, ...}; };
template <class E>
struct EnumNames;

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const detail::EnumTable& Table() {
    static const detail::EnumTable table = [] {
      detail::EnumTable t;
      for (const auto& [value, name] : EnumNames<E>::values)
        t.values.emplace_back(static_cast<long long>(value), name);
      return t;
    }();
    return table;
  }
  static const ValueCodec& Get() {
    static const ValueCodec codec{
        [] { return detail::EnumTypeName(Table()); },
        [](const void* value, Json& out) {
          detail::WriteEnum(Table(), static_cast<long long>(*static_cast<const E*>(value)), out);
        },
        [](const Json& in, const ValueContext&, void* value) {
          *static_cast<E*>(value) = static_cast<E>(detail::ReadEnum(Table(), in));
        }};
    return codec;
  }
};

}  // namespace gloam
