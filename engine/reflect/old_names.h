#pragma once
// The names that level data, playtests, routes and code used before the engine had words of its
// own, and what each is called now. `gloam upgrade` rewrites stored files by this table, the
// readers name the new word when an old one turns up in a file, and a suite check keeps the old
// names out of the tree. This table (and the upgrade's tests) are the only places they appear.
//
// A name is matched as a whole identifier (letters, digits, '_'). A qualified entry matches only
// where its qualifier follows the identifier, and the two together become `now` ("Time::frame"
// becomes "Clock::frame", "Camera::Main" becomes "Camera::Viewer").

#include <span>
#include <string>
#include <string_view>

namespace gloam {

struct OldName {
  std::string_view old;
  std::string_view now;
  std::string_view qualifier = {};  // the text that must follow, e.g. "::" after a class
};

std::span<const OldName> OldNames();

// A letter, digit or '_': what identifiers are made of.
bool IsNameChar(char c);

// The entry for `identifier` where `after` is the text that follows it, or nullptr.
const OldName* FindOldName(std::string_view identifier, std::string_view after = {});

// For an error about `name` (followed by `after`): ` ("X" is now "Y": run gloam upgrade on the
// file)` when it is an old name, else empty.
std::string RenameHint(std::string_view name, std::string_view after = {});
// The same for the first old name inside `text` (an address such as "Time::frameCount"), or empty.
std::string RenameHintIn(std::string_view text);

// The tag that used to mark the main camera; the Camera's "main" field does that now.
inline constexpr std::string_view kOldMainCameraTag = "MainCamera";

}  // namespace gloam
