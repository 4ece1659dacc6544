// Reading files that level data names: only regular files below the content folder, of a
// bounded size, so that a FIFO, a device or a huge file cannot hang a load or fill the memory.

#include "engine/core/content.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"
#include <sys/stat.h>

#include <fstream>

namespace gloam {
namespace {

namespace fs = std::filesystem;

// This process's files go into a folder of its own, so parallel runs never share one.
const gloam::testing::ScratchDir& Scratch() {
  static const gloam::testing::ScratchDir folder;
  return folder;
}

class ContentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Scratch() / "content-files";
    fs::remove_all(root);
    fs::create_directories(root / "inside");
    std::ofstream(root / "inside" / "a.json") << "{}";
    previous = content::Root();
    content::SetRoot(root / "inside");
  }
  void TearDown() override {
    content::SetRoot(previous);
    fs::remove_all(root);
  }
  fs::path root, previous;
};

TEST_F(ContentFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
  const fs::path inside = root / "inside";
  ASSERT_EQ(mkfifo((inside / "fifo.json").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", inside / "zero.wav");
  fs::create_symlink("a.json", inside / "alias.json");
  std::ofstream(inside / "huge.json").put('x');
  const struct {
    const char* file;
    const char* why;  // empty: read
  } cases[] = {
      {"a.json", ""},
      {"alias.json", ""},
      {"missing.json", "no such file"},
      {"fifo.json", "not a regular file"},
      {"zero.wav", "not a regular file"},
      {"huge.json", "larger than 64 MiB"},
      {".", "not a regular file"},
  };
  fs::resize_file(inside / "huge.json", content::kMaxFileBytes + 1);  // sparse: no disk used
  for (const auto& c : cases) {
    std::string why;
    const auto text = content::ReadText(content::Root() / c.file, &why);
    EXPECT_EQ(text.has_value(), *c.why == '\0') << c.file;
    EXPECT_EQ(why, c.why) << c.file;
  }
}

TEST_F(ContentFiles, PathsStayBelowTheContentFolder) {
  std::ofstream(root / "outside.json") << "{}";
  fs::create_symlink(root / "outside.json", root / "inside" / "escape.json");
  fs::create_symlink(root, root / "inside" / "up");
  EXPECT_TRUE(content::Resolve("a.json"));
  EXPECT_TRUE(content::Resolve("missing/b.json"));
  fs::create_symlink("/dev/zero", root / "inside" / "zero.wav");
  for (const char* refused :
       {"../outside.json", "/etc/passwd", "", "escape.json", "up/outside.json", "zero.wav"})
    EXPECT_FALSE(content::Resolve(refused)) << refused;
}

}  // namespace
}  // namespace gloam
