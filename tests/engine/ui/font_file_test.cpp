// Finding the font: the content folder's own copy first, then the system's font folders at any
// depth, as an installed game and the distributions lay them out.

#include "engine/core.h"
#include "engine/ui.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace gloam {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class FontFileTest : public ::testing::Test {
 protected:
  FontFileTest() : previous_(content::Root()) { content::SetRoot(contentDir / "content"); }
  ~FontFileTest() override { content::SetRoot(previous_); }

  static std::filesystem::path Touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "font";
    return path;
  }

  testing::ScratchDir contentDir, systemDir, homeDir;
  ScopedEnv dataDirs{"XDG_DATA_DIRS", (systemDir / "a").string() + ":" + (systemDir / "b").string()};
  ScopedEnv dataHome{"XDG_DATA_HOME", homeDir.Path().string()};

 private:
  std::filesystem::path previous_;
};

TEST_F(FontFileTest, TheContentFolderComesFirstThenTheSystemFoldersInOrderAtAnyDepth) {
  EXPECT_EQ(FindFontFile("Face.ttf"), std::nullopt) << "nowhere yet";

  const auto deepInSecond = Touch(systemDir / "b/fonts/truetype/face/Face.ttf");
  EXPECT_EQ(FindFontFile("Face.ttf"), deepInSecond);
  const auto inFirst = Touch(systemDir / "a/fonts/TTF/Face.ttf");
  EXPECT_EQ(FindFontFile("Face.ttf"), inFirst);
  const auto inHome = Touch(homeDir / "fonts/Face.ttf");
  EXPECT_EQ(FindFontFile("Face.ttf"), inHome);
  const auto inContent = Touch(contentDir / "content/fonts/Face.ttf");
  EXPECT_EQ(FindFontFile("Face.ttf"), inContent);

  std::filesystem::create_directories(systemDir / "a/fonts/Other.ttf");  // a folder of that name
  EXPECT_EQ(FindFontFile("Other.ttf"), std::nullopt);
}

}  // namespace
}  // namespace gloam
