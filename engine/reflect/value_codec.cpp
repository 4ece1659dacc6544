/*
 * Does the JSON half of the generic list and enumeration codecs, whose templates hand over untyped
 * pointers and tables, and defines the codecs of the basic types. Reading checks the JSON's form
 * first and throws ValueError on a mismatch, while writing takes the value as it is.
 */
#include "engine/reflect/value_codec.h"

#include "engine/reflect/field_traits.h"

namespace gloam {

namespace detail {

void WriteList(const ValueCodec& item, const void* items, std::size_t count, std::size_t stride,
               Json& out) {
  out = Json::array();
  const auto* bytes = static_cast<const unsigned char*>(items);
  // The element type is unknown here, so items are found by byte offset: with a stride of 4, item
  // 3 starts at byte 12.
  for (std::size_t i = 0; i < count; ++i) item.write(bytes + i * stride, out.emplace_back());
}

void ReadList(const Json& in, const ValueContext& ctx, void* list,
              void (*append)(void* list, const Json& item, const ValueContext& ctx)) {
  if (!in.is_array()) throw ValueError("expected a list, got " + DescribeJson(in));
  for (std::size_t i = 0; i < in.size(); ++i) {
    try {
      append(list, in[i], ctx);
    } catch (const ValueError& e) {
      // Nested lists add one prefix per level, as in "item 2: item 0: expected ...".
      throw ValueError("item " + std::to_string(i) + ": " + e.what());
    }
  }
}

std::string EnumTypeName(const EnumTable& table) {
  std::string out = "one of";
  for (const auto& [value, name] : table.values) out += std::string(" \"") + name + "\"";
  return out;
}

void WriteEnum(const EnumTable& table, long long value, Json& out) {
  // The first match wins, so of two names for one value the earlier is written, while ReadEnum
  // takes either.
  for (const auto& [v, name] : table.values)
    if (v == value) {
      out = name;
      return;
    }
  out = static_cast<int>(value);
}

long long ReadEnum(const EnumTable& table, const Json& in) {
  if (in.is_string())
    for (const auto& [value, name] : table.values)
      if (in.get_ref<const std::string&>() == name) return value;
  throw ValueError("expected " + EnumTypeName(table) + ", got " + DescribeJson(in));
}

}  // namespace detail

}  // namespace gloam

GLOAM_VALUE_CODEC(bool)
GLOAM_VALUE_CODEC(int)
GLOAM_VALUE_CODEC(float)
GLOAM_VALUE_CODEC(std::string)
GLOAM_VALUE_CODEC(gloam::Json)
GLOAM_VALUE_CODEC(std::map<std::string, std::string>)
