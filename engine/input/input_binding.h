#pragma once
// Bindings and control schemes as an action asset writes them.

#include <optional>
#include <string>
#include <vector>

namespace gloam {

struct InputBinding {
  std::string name;  // a composite's name, or a part's name ("up", "down" ...)
  std::string id;
  std::string path;  // a control path, or the composite's type ("2DVector")
  std::string interactions;
  std::string processors;
  std::string groups;  // control-scheme groups, separated by ';'
  std::string action;
  bool isComposite = false;
  bool isPartOfComposite = false;
};

// Picks bindings: every field that is set must match; `groups` names one group, which must be
// among the binding's groups. Texts compare exactly, paths without regard to case.
struct BindingMask {
  std::optional<std::string> groups;
  std::optional<std::string> path;
  std::optional<std::string> action;
  std::optional<std::string> name;
  std::optional<std::string> id;

  bool Matches(const InputBinding& binding) const;
};

struct ControlScheme {
  struct Device {
    std::string devicePath;  // "<Keyboard>"
    bool isOptional = false;
    bool isOR = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<Device> devices;
};

}  // namespace gloam
