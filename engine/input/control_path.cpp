/*
 * Resolves a path's text into a device kind and a control index, so later reads need no name
 * lookup. Both lookups ignore case.
 */
#include "engine/input/control_path.h"

#include "engine/reflect/field_traits.h"

#include <string>

namespace gloam {

ControlPath ControlPath::Parse(std::string_view path) {
  const std::string quoted = "\"" + std::string(path) + "\"";
  const std::size_t close = path.find('>');
  if (path.empty() || path.front() != '<' || close == std::string_view::npos ||
      close + 1 >= path.size() || path[close + 1] != '/')
    throw ValueError("unknown control path " + quoted + " (expected <Layout>/control)");
  const std::string_view layout = path.substr(1, close - 1);
  // Everything after the first slash is the control name, so "<Gamepad>/dpad/up" looks up
  // "dpad/up" as a whole. An empty name gets this far and fails in the lookup below.
  const std::string_view control = path.substr(close + 2);
  const auto device = FindLayout(layout);
  if (!device)
    throw ValueError("unknown control path " + quoted + ": no device layout <" +
                     std::string(layout) + ">");
  const auto index = FindControlIndex(*device, control);
  if (!index)
    throw ValueError("unknown control path " + quoted + ": <" + std::string(LayoutName(*device)) +
                     "> has no control \"" + std::string(control) + "\"");
  return {*device, *index};
}

}  // namespace gloam
