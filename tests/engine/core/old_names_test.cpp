// The engine's old names stay out of the tree: no identifier of the table in old_names.h appears
// in code, content, tests, benchmarks, scripts or the README, except in the table itself and in
// the upgrade's tests and the old-form files they upgrade.

#include "engine/reflect/old_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gloam {
namespace {

namespace fs = std::filesystem;

// Names relative to the source root, directories and single files mixed. A name that does not
// exist is passed over.
const char* const kSearched[] = {
    "app",  "bench",     "cmake",          "content",           "engine",
    "fuzz", "game",      "packaging",      "scripts",           "tests",
    ".ci",  "README.md", "CMakeLists.txt", "CMakePresets.json", "Makefile"};
// Prefixes of paths relative to the source root. The one ending in a slash covers a whole
// directory.
const char* const kExempt[] = {"engine/reflect/old_names.h", "engine/reflect/old_names.cpp",
                               "tests/app/upgrade_test.cpp", "tests/app/data/old/",
                               "tests/engine/core/old_names_test.cpp"};

// Compares with forward slashes, so the caller has to pass a path in generic form.
bool Exempt(const std::string& relative) {
  for (const char* e : kExempt)
    if (relative.starts_with(e)) return true;
  return false;
}

// Each old name in `text` as "LINE: NAME".
std::vector<std::string> OldNamesIn(const std::string& text) {
  std::vector<std::string> found;
  int line = 1;
  // Walks the text in runs of name characters. Both branches move p forward, so the loop ends.
  for (std::size_t p = 0; p < text.size();) {
    if (!IsNameChar(text[p])) {
      // Adds one for a newline and nothing for another character, and steps past it either way.
      line += text[p++] == '\n';
      continue;
    }
    // Takes the longest run, so that a longer name such as MeshRenderers is looked up whole and
    // not by its beginning.
    std::size_t end = p;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    const std::string_view name(text.data() + p, end - p);
    // The lookup also gets the text after the name, because some old names count only with their
    // qualifier. Camera followed by ::Main is a hit, but followed by ::MainView it is not.
    if (const OldName* old = FindOldName(name, std::string_view(text).substr(end)))
      found.push_back(std::to_string(line) + ": " + std::string(old->old) +
                      std::string(old->qualifier));
    // Goes on right after the name, not after a matched qualifier, so the qualifier's own words
    // are looked up too.
    p = end;
  }
  return found;
}

TEST(OldNames, NoneAppearsInTheTree) {
  std::vector<fs::path> files;
  for (const char* top : kSearched) {
    const fs::path path = fs::path(GLOAM_SOURCE_DIR) / top;
    if (fs::is_regular_file(path)) files.push_back(path);
    if (!fs::is_directory(path)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Missing paths are skipped silently above, so a wrong source root would otherwise search
  // nothing and pass.
  ASSERT_GT(files.size(), 100u) << "the source tree was not found at " GLOAM_SOURCE_DIR;
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, GLOAM_SOURCE_DIR).generic_string();
    if (Exempt(relative)) continue;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A zero byte marks a file as binary, where a run of letters would be chance and a line number
    // would mean nothing.
    if (text.find('\0') != std::string::npos) continue;  // pictures, sounds, models
    for (const std::string& hit : OldNamesIn(text)) ADD_FAILURE() << relative << ":" << hit;
  }
}

TEST(OldNames, AreWholeNamesAndQualifiedOnesOnlyWhereTheQualifierFollows) {
  struct Case {
    const char* text;
    std::vector<std::string> found;
  };
  // "Time: 01:15" and "Time ::x" give no hit because "::" has to follow the name directly. The
  // last text checks that the line count moves on.
  const Case cases[] = {
      {"x.isTrigger = true", {"1: isTrigger"}},
      {"body.isKinematicObject() and MeshRenderers", {}},
      {"\"Time::frameCount\" and Time: 01:15 and Time ::x", {"1: Time::"}},
      {"Camera::Main() but not Camera::MainView nor Camera::Viewer", {"1: Camera::Main"}},
      {"one\nSetActive", {"2: SetActive"}},
  };
  for (const Case& c : cases) EXPECT_EQ(OldNamesIn(c.text), c.found) << c.text;
}

}  // namespace
}  // namespace gloam
