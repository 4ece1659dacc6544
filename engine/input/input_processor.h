#pragma once
// Processors change a value on its way from a binding, or into an action:
//   ScaleVector2(x=1,y=1)            multiplies the two components
//   InvertVector2(invertX=true,invertY=true)
//   NormalizeVector2                 length 1, or zero for zero
//   StickDeadzone(min=0.125,max=0.925)
//   Scale(factor=1), Invert          on one-component values (buttons)

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloam {

class InputProcessor {
 public:
  // Throws ValueError naming the processor or parameter that is not known.
  static std::vector<InputProcessor> ParseList(std::string_view text);

  const std::string& name() const { return name_; }
  // Whether it works on 2-D values (otherwise on one-component values).
  bool ForVectors() const;
  Vec2 Apply(Vec2 value) const;

 private:
  enum class Kind { ScaleVector2, InvertVector2, NormalizeVector2, StickDeadzone, Scale, Invert };
  InputProcessor(std::string name, Kind kind, Vec2 parameters)
      : name_(std::move(name)), kind_(kind), parameters_(parameters) {}

  std::string name_;
  Kind kind_;
  Vec2 parameters_;
};

Vec2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vec2 value);

}  // namespace gloam
