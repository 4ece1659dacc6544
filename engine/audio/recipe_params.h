#pragma once
// Reads the parameters of one recipe object with checks: each read names its field, gives a
// default for a missing one and rejects a wrong type or a value out of range; Finish rejects
// fields that no read asked for, so a misspelt parameter is an error, not a silent default.
// Errors are ValueErrors of the form: recipe "drone", field "length": <what is wrong>.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "engine/reflect/field_traits.h"

namespace gloam {

class RecipeParams {
 public:
  // With `lengthOnly`, a recipe stops once it knows its length (see OnlyLength).
  RecipeParams(const Json& recipe, std::string kind, bool lengthOnly = false);
  // True when the caller wants only the clip's length: the recipe returns its buffer, sized,
  // as soon as it has made it, without filling it.
  bool OnlyLength() const { return lengthOnly_; }

  float Number(const char* field, float fallback, float min, float max);
  int Whole(const char* field, int fallback, int min, int max);
  // "seed": any whole number from 0; 0 when missing.
  std::uint32_t Seed();
  // A field written as one of a few names.
  template <class E>
  E Choice(const char* field, std::initializer_list<std::pair<E, const char*>> options,
           E fallback) {
    const Json* value = Find(field);
    if (!value) return fallback;
    std::string names;
    for (const auto& [option, name] : options) {
      if (value->is_string() && value->get<std::string>() == name) return option;
      names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    throw Error(field, "expected one of " + names + ", got " + DescribeJson(*value));
  }
  void Finish() const;

 private:
  const Json* Find(const char* field);
  ValueError Error(const char* field, const std::string& what) const;

  const Json& recipe_;
  std::string kind_;
  bool lengthOnly_;
  std::set<std::string, std::less<>> read_{"recipe"};
};

}  // namespace gloam
