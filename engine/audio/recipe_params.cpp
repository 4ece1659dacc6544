/*
 * Validates a JSON recipe as it is read. The reading methods look fields up through Find, which
 * notes each name in read_, and they throw on a bad value; Finish then compares the recipe's keys
 * with that record. It must therefore run after the last read, or valid fields would be reported
 * as unknown.
 */
#include "engine/audio/recipe_params.h"

#include <cmath>
#include <sstream>

namespace gloam {

namespace {
// The stream's six significant digits print the float bound 0.2f as 0.2, not as 0.200000003.
std::string Format(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

RecipeParams::RecipeParams(const Json& recipe, std::string kind, bool lengthOnly)
    : recipe_(recipe), kind_(std::move(kind)), lengthOnly_(lengthOnly) {}

const Json* RecipeParams::Find(const char* field) {
  // Noted even when the field is absent, so that Finish can list it among the known names.
  read_.insert(field);
  const auto it = recipe_.find(field);
  return it == recipe_.end() ? nullptr : &*it;
}

ValueError RecipeParams::Error(const char* field, const std::string& what) const {
  return ValueError("recipe \"" + kind_ + "\", field \"" + field + "\": " + what);
}

float RecipeParams::Number(const char* field, float fallback, float min, float max) {
  const Json* value = Find(field);
  if (!value) return fallback;
  if (!value->is_number()) throw Error(field, "expected a number, got " + DescribeJson(*value));
  // Compared as floats, so that a bound written in the data (0.2) is inside its own range.
  const auto v = value->get<float>();
  // Written as a negated test so that NaN fails as well.
  if (!(v >= min && v <= max))
    throw Error(field,
                Format(value->get<double>()) + " is outside " + Format(min) + " to " + Format(max));
  return v;
}

int RecipeParams::Whole(const char* field, int fallback, int min, int max) {
  const Json* value = Find(field);
  if (!value) return fallback;
  // A float without a fraction counts as whole: 3.0 passes and 3.5 does not.
  const bool whole =
      value->is_number_integer() ||
      (value->is_number_float() && std::trunc(value->get<double>()) == value->get<double>());
  if (!whole) throw Error(field, "expected a whole number, got " + DescribeJson(*value));
  const double v = value->get<double>();
  // Compared as a double before the cast, so 1e12 is rejected instead of overflowing int.
  if (v < min || v > max)
    throw Error(field,
                Format(v) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(v);
}

std::uint32_t RecipeParams::Seed() {
  const Json* value = Find("seed");
  if (!value) return 0;
  // Takes JSON integers only, so 3.0 is refused here although Whole accepts it.
  if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
      value->get<std::int64_t>() > UINT32_MAX)
    throw Error("seed",
                "expected a whole number from 0 to 4294967295, got " + DescribeJson(*value));
  return value->get<std::uint32_t>();
}

void RecipeParams::Finish() const {
  for (const auto& [key, value] : recipe_.items()) {
    if (read_.contains(key)) continue;
    std::string known;
    for (const std::string& name : read_)
      if (name != "recipe") known += (known.empty() ? "" : ", ") + name;
    throw ValueError("recipe \"" + kind_ + "\": unknown field \"" + key + "\" (it takes " + known +
                     ")");
  }
}

}  // namespace gloam
