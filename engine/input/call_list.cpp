/*
 * Parses texts such as "Scale(x=2,y=3),Invert" into names with numeric parameters. ParseCallList
 * cuts the text at commas outside parentheses, and ParseCall takes each piece apart.
 * TakeParameters then matches the parameters of one call against the names its user knows.
 * Malformed text throws ValueError with the text quoted.
 */
#include "engine/input/call_list.h"

#include "engine/reflect/field_traits.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace gloam {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

float ParseValue(std::string_view text, std::string_view call) {
  if (text == "true") return 1;
  if (text == "false") return 0;
  // std::stof, not std::from_chars: the web build's standard library has no float from_chars.
  float value = 0;
  std::size_t used = 0;
  try {
    value = std::stof(std::string(text), &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stof stops at the first character it cannot use, so "2x" leaves used at 1 of 2 and is refused.
  // Its exceptions, for no number or one out of range, end up here through used = 0.
  if (used == 0 || used != text.size())
    throw ValueError("\"" + std::string(call) + "\": the value \"" + std::string(text) +
                     "\" is not a number or true/false");
  return value;
}

CallText ParseCall(std::string_view text) {
  CallText call;
  const std::size_t open = text.find('(');
  call.name = std::string(Trim(text.substr(0, open)));
  if (call.name.empty()) throw ValueError("\"" + std::string(text) + "\" has no name");
  if (open == std::string_view::npos) return call;
  if (text.back() != ')') throw ValueError("\"" + std::string(text) + "\" lacks its \")\"");
  // Drops the name, the opening parenthesis and the closing one. In "A(x=1)" open is 1 and the
  // size 6, so 3 characters remain: "x=1".
  std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  // Stops on blank text, so "A()" has no parameters and a comma after the last parameter is
  // accepted.
  while (!Trim(inside).empty()) {
    const std::size_t comma = inside.find(',');
    const std::string_view item = inside.substr(0, comma);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos)
      throw ValueError("\"" + std::string(text) + "\": the parameter \"" + std::string(Trim(item)) +
                       "\" needs name=value");
    call.parameters.emplace_back(std::string(Trim(item.substr(0, equals))),
                                 ParseValue(Trim(item.substr(equals + 1)), text));
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  return call;
}

}  // namespace

std::vector<CallText> ParseCallList(std::string_view text) {
  std::vector<CallText> calls;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // One step past the end acts as a comma, so the last call is cut off by the same code as the
    // others.
    const char c = i < text.size() ? text[i] : ',';
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0)
      throw ValueError("\"" + std::string(text) + "\" has a stray \")\"");
    if (c != ',' || depth > 0) continue;
    const std::string_view item = Trim(text.substr(start, i - start));
    // A blank piece at the very end is dropped, which lets an empty text give no calls and permits
    // a trailing comma. A blank piece before that goes to ParseCall, which throws because it has
    // no name.
    if (!item.empty() || i < text.size()) calls.push_back(ParseCall(item));
    start = i + 1;
  }
  if (depth > 0) throw ValueError("\"" + std::string(text) + "\" lacks a \")\"");
  return calls;
}

std::vector<float> TakeParameters(const CallText& call,
                                  std::initializer_list<std::pair<std::string_view, float>> known) {
  std::vector<float> values;
  // Values come back in the order of `known`, starting from the fallbacks. A parameter given twice
  // keeps its last value.
  for (const auto& [name, fallback] : known) values.push_back(fallback);
  for (const auto& [name, value] : call.parameters) {
    std::size_t i = 0;
    for (const auto& entry : known) {
      if (entry.first == name) break;
      ++i;
    }
    if (i == known.size()) throw ValueError(call.name + " has no parameter \"" + name + "\"");
    values[i] = value;
  }
  return values;
}

}  // namespace gloam
