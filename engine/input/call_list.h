#pragma once
// The small text syntax of processors and composites in action assets: a comma-separated list of
// names, each with optional parameters, "ScaleVector2(x=0.5,y=0.5),NormalizeVector2" or
// "2DVector(mode=2)". Parameter values are numbers or true/false (read as 1 and 0).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloam {

struct CallText {
  std::string name;
  std::vector<std::pair<std::string, float>> parameters;
};

// Throws ValueError naming the part of the text that does not parse. Empty text gives no calls.
std::vector<CallText> ParseCallList(std::string_view text);

// Takes the named parameters that `call` may have, in order; each starts at its default.
// Throws ValueError for a parameter the call does not take.
std::vector<float> TakeParameters(const CallText& call,
                                  std::initializer_list<std::pair<std::string_view, float>> known);

}  // namespace gloam
