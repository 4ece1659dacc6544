/*
 * Implements the reflection tables that let JSON values reach component fields and operations by
 * name. A ClassInfo links to its base, and lookups climb that chain from the most derived class;
 * ClassRegistry maps class names to these tables. Writing through FieldInfo::Set checks the
 * declared range before the field's accessor stores the value. The checking helpers report bad
 * input as ValueError, with texts built by DescribeJson and Quoted.
 */
#include "engine/reflect/class_info.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/reflect/field_traits.h"
#include "engine/reflect/old_names.h"

namespace gloam {

namespace {
// Stands in where no world is at hand: every path and template name resolves to nothing.
class NoObjectContext final : public ValueContext {
 public:
  SceneObject* FindObject(std::string_view) const override { return nullptr; }
  SceneObject* FindTemplate(std::string_view) const override { return nullptr; }
};
}  // namespace

const ValueContext& NoObjects() {
  static const NoObjectContext context;
  return context;
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "the text " + Quoted(value.get_ref<const std::string&>());
    case Json::value_t::array: return "a list of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "the number " + value.dump();
  }
}

long long WholeNumber(const Json& j, long long min, long long max) {
  const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) return j.get<long long>();
  } else if (j.is_number_integer()) {
    if (j.get<long long>() >= min && j.get<long long>() <= max) return j.get<long long>();
  } else if (j.is_number_float()) {
    // A float counts when it has no fraction: 3.0 becomes 3. With a maximum of 255, 3.5 fails for
    // its fraction, while 300.0 falls through to the message that names the range.
    const double d = j.get<double>();
    if (d >= static_cast<double>(min) && d <= static_cast<double>(max) && d == std::floor(d))
      return static_cast<long long>(d);
    if (d != std::floor(d)) throw ValueError("expected a whole number, got " + DescribeJson(j));
  } else {
    throw ValueError("expected a whole number, got " + DescribeJson(j));
  }
  throw ValueError("expected a whole number" + range + ", got " + DescribeJson(j));
}

float FiniteFloat(const Json& j) {
  if (!j.is_number()) throw ValueError("expected a number, got " + DescribeJson(j));
  // Finiteness is checked after narrowing, because 1e39 is a valid double but does not fit a
  // float.
  const float value = j.get<float>();
  if (!std::isfinite(value)) throw ValueError("the number " + j.dump() + " is too large");
  return value;
}

// An open end excludes its bound: with min 0 and OpenBelow, 0 fails and 0.001 holds. NaN fails
// whichever ends are open.
bool FieldRange::Holds(double value) const {
  const bool openBelow = ends == Ends::OpenBelow || ends == Ends::Open;
  const bool openAbove = ends == Ends::OpenAbove || ends == Ends::Open;
  return (openBelow ? value > min : value >= min) && (openAbove ? value < max : value <= max);
}

std::string FieldRange::Describe() const {
  // Whole numbers print without a fraction, so a bound of 5 reads "5" and not "5.0". An infinite
  // maximum is left out of the text altogether.
  const auto number = [](double v) {
    return v == std::floor(v) && std::abs(v) < 1e15 ? std::to_string(static_cast<long long>(v))
                                                    : Json(v).dump();
  };
  const bool openBelow = ends == Ends::OpenBelow || ends == Ends::Open;
  const bool openAbove = ends == Ends::OpenAbove || ends == Ends::Open;
  std::string out = (openBelow ? "above " : "at least ") + number(min);
  if (std::isfinite(max)) out += (openAbove ? " and below " : " and at most ") + number(max);
  return out;
}

namespace {
// Every number in `value` (itself, or the items of a list) holds to the range.
void CheckRange(const FieldRange& range, const Json& value) {
  if (value.is_array()) {
    for (const Json& item : value) CheckRange(range, item);
  } else if (value.is_number() && !range.Holds(value.get<double>())) {
    throw ValueError("expected a number " + range.Describe() + ", got " + DescribeJson(value));
  }
}
}  // namespace

Json FieldAccess::Get(const Component* owner) const {
  Json out;
  Write(owner, out);
  return out;
}

// The range check runs first, so a rejected number leaves the field untouched. Values that are not
// numbers pass CheckRange and are left to the accessor.
void FieldInfo::Set(Component* owner, const Json& value, const ValueContext& ctx) const {
  if (range) CheckRange(*range, value);
  access->Set(owner, value, ctx);
}

std::string Excerpt(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  return std::string(text.substr(0, max)) + "...";
}

std::string UnknownKey(std::string_view key, std::string_view context) {
  return "unknown key " + Quoted(key) + std::string(context) + RenameHint(key);
}

// Dumping as JSON adds the quotes and escapes. The replace handler is needed because Excerpt cuts
// at a byte count and may split a UTF-8 character, on which dump would otherwise throw.
std::string Quoted(std::string_view text) {
  return Json(Excerpt(text, 200)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace detail {

void CheckArgumentCount(const Json& args, std::size_t count) {
  if (!args.is_array() || args.size() != count)
    throw ValueError("takes " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") +
                     ", got " +
                     (args.is_array() ? std::to_string(args.size()) : DescribeJson(args)));
}

// Does no bounds check of its own; the list must have passed CheckArgumentCount.
const Json& Argument(const Json& args, std::size_t index) { return args[index]; }

// Messages count from 1, so index 0 reads "argument 1".
void ThrowArgumentError(std::size_t index, const ValueError& error) {
  throw ValueError("argument " + std::to_string(index + 1) + ": " + error.what());
}

// Takes a snapshot as JSON, so later changes to the variable do not alter it.
std::shared_ptr<const Json> StartValue(const ValueCodec& codec, const void* value) {
  auto out = std::make_shared<Json>();
  codec.write(value, *out);
  return out;
}

}  // namespace detail

Json OperationInfo::Invoke(Component* self, const Json& args, const ValueContext& ctx) const {
  Json result;
  run(self, args, ctx, result);
  return result;
}

std::string OperationInfo::Signature() const {
  std::string out = name + "(";
  for (std::size_t i = 0; i < parameterTypes.size(); ++i) out += (i ? ", " : "") + parameterTypes[i]();
  return out + ")";
}

// A class counts as its own kind. Classes are compared by address, so each needs a single
// ClassInfo object.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const FieldInfo& f : c->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    for (const OperationInfo& op : c->operations_)
      if (op.name == name) return &op;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::Fields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base_) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  std::set<std::string_view> seen;
  // Base fields first, as a reader of the class expects; a subclass field of the same name wins.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields_) {
      // A redefined field keeps the base's position but carries the subclass's entry: base fields
      // a, b and subclass fields a, c give the subclass's a, then b, then c.
      const FieldInfo* winner = FindField(f.name);
      if (seen.insert(winner->name).second) out.push_back(winner);
    }
  return out;
}

ClassRegistry& ClassRegistry::Get() {
  // Created on first use, so classes can register while other static objects are still being
  // initialised.
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Add(const ClassInfo& info) {
  // emplace never replaces an entry, so adding the same info twice is harmless, while a different
  // one under that name trips the assertion.
  const auto [entry, added] = classes_.emplace(info.Name(), &info);
  GLOAM_ASSERT(added || entry->second == &info,
               "two classes are described as \"" + info.Name() +
                   "\": level data could not tell them apart (GLOAM_DESCRIBE_AS names one)");
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  const auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (const auto& [name, info] : classes_) out.push_back(info);
  return out;
}

// Goes straight to the accessor with a null owner, bypassing the range check in FieldInfo::Set.
// `startValue` must be set wherever `restoredOnReset` is, as it is dereferenced unchecked.
void ClassRegistry::ResetClassWide() const {
  for (const auto& [name, info] : classes_)
    for (const FieldInfo& f : info->OwnFields())
      if (f.classWide && f.restoredOnReset) f.access->Set(nullptr, *f.startValue, NoObjects());
}

}  // namespace gloam
