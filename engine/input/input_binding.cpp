/*
 * Decides whether a binding passes a mask, testing each field that is set; a mask with none set
 * matches every binding.
 */
#include "engine/input/input_binding.h"

#include "engine/input/input_device.h"

#include <string_view>

namespace gloam {

namespace {

bool InGroups(std::string_view groups, std::string_view group) {
  while (true) {
    const std::size_t end = groups.find(';');
    // Compares whole entries, so "Pad" is not found in "Keyboard;Gamepad". Spaces around the
    // separator are not trimmed.
    if (groups.substr(0, end) == group) return true;
    if (end == std::string_view::npos) return false;
    groups.remove_prefix(end + 1);
  }
}

}  // namespace

bool BindingMask::Matches(const InputBinding& binding) const {
  return (!groups || InGroups(binding.groups, *groups)) &&
         (!path || SameControlName(binding.path, *path)) &&
         (!action || binding.action == *action) && (!name || binding.name == *name) &&
         (!id || binding.id == *id);
}

}  // namespace gloam
