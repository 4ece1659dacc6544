#pragma once
// `gloam upgrade FILE...`: rewrites stored files (scenes, templates, playtest scripts, route files,
// recordings) from the engine's old names to its own (see engine/core/old_names.h). The text is
// edited where the names are, so the file keeps its layout; a file that is not JSON is left as
// it is.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gloam {

// The text with every old name replaced: identifiers inside JSON texts (keys, type names, calls,
// playtest addresses) by the table, and an object with the old main camera tag untagged, its
// Camera marked main. Throws JsonTextError when the text is not acceptable JSON.
std::string UpgradeText(std::string_view text);

// Upgrades each file in place (written beside, then renamed over it) and prints one line for
// each: "FILE: upgraded", "FILE: already current" or "FILE: error: ...". Returns 0 when no file
// failed, else 1.
int UpgradeFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace gloam
