/*
 * Checks how files are written: a save replaces the old file as a whole or leaves it untouched,
 * and links, FIFOs and folders in its place are refused. Each test works in a scratch folder,
 * reads contents back with Read, and uses Names to show that no temporary file stays behind. The
 * log file is opened by a separate function but refuses links and FIFOs too.
 */
#include "engine/core/file_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace gloam::files {
namespace {

std::string Read(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string.
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory iterator gives no fixed order, so the names are sorted to compare with a written
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, ReplacesTheFileWholeKeepsItsModeAndLeavesNothingBeside) {
  const testing::ScratchDir scratch;
  const auto file = scratch / "save.json";
  std::string error;
  ASSERT_TRUE(WriteWholeFile(file, "first", error)) << error;
  // The mode is set between the two saves, so the check below shows that the replacement took it
  // over from the file it replaced.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(WriteWholeFile(file, "second, longer", error)) << error;
  EXPECT_EQ(Read(file), "second, longer");
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  {
    // Leaving this scope runs only the destructor. It must throw away what was written, leaving
    // the last full save and no stray file.
    AtomicFile abandoned(file);  // a run that stops before it is done
    abandoned.Write(std::string(200000, 'x'));
  }
  EXPECT_EQ(Read(file), "second, longer");
  EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, RefusesALinkAFifoOrAFolderInTheFilesPlace) {
  const testing::ScratchDir scratch;
  const auto behind = scratch / "precious.txt";
  std::ofstream(behind) << "keep me";
  std::filesystem::create_symlink(behind, scratch / "link.json");
  // Opening a FIFO for writing normally waits for a reader, and there is none here, so a writer
  // that opened it plainly would hang the test.
  ASSERT_EQ(::mkfifo((scratch / "fifo.json").c_str(), 0600), 0);
  std::filesystem::create_directory(scratch / "folder.json");
  const struct {
    const char* name;
    const char* error;
  } cases[] = {
      {"link.json", "refusing to write through the link"},
      {"fifo.json", "not a regular file"},
      {"folder.json", "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteWholeFile(scratch / c.name, "overwritten", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << "the error names the file: " << error;
  }
  EXPECT_EQ(Read(behind), "keep me");
  // The refusal must leave the link itself in place too, not swap it for a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "link.json"));
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{"fifo.json", "folder.json", "link.json", "precious.txt"}));
}

// Two games saving the same file at once: every save is one whole file, none is a mix.
TEST(AtomicFile, TwoWritersAtOnceEachLeaveAWholeFile) {
  const testing::ScratchDir scratch;
  const auto file = scratch / "settings.json";
  // The texts differ in letter and in length, so a cut-off save, a mix or a leftover tail equals
  // neither of them.
  const std::string a(100000, 'a'), b(70000, 'b');
  std::atomic<int> failures{0};
  std::atomic<bool> mixed{false};
  // The threads only record what they see in atomics; the expectations run after both have been
  // joined.
  const auto writer = [&](const std::string& text) {
    for (int i = 0; i < 40; ++i) {
      std::string error;
      if (!WriteWholeFile(file, text, error)) ++failures;
      const std::string now = Read(file);
      // The file may already hold the other thread's save, so either text is right. A moment
      // without a file would read as empty and count as mixed.
      if (now != a && now != b) mixed = true;
    }
  };
  std::thread first(writer, a), second(writer, b);
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(mixed) << "a reader saw half of one save or a mix of two";
  EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"settings.json"});
}

TEST(LogFile, OpensARegularFileAfreshAndRefusesAFifoWithoutWaiting) {
  const testing::ScratchDir scratch;
  // This text is longer than the new line, so anything kept from it would show up in the
  // comparison.
  std::ofstream(scratch / "gloam.log") << "the last run's log";
  std::string error;
  std::FILE* log = OpenLogFile(scratch / "gloam.log", error);
  ASSERT_NE(log, nullptr) << error;
  std::fputs("this run\n", log);
  std::fclose(log);
  EXPECT_EQ(Read(scratch / "gloam.log"), "this run\n");

  ASSERT_EQ(::mkfifo((scratch / "fifo.log").c_str(), 0600), 0);
  // The link leads to a regular file that would open by itself, so it can only be refused for
  // being a link.
  std::filesystem::create_symlink(scratch / "gloam.log", scratch / "link.log");
  for (const char* name : {"fifo.log", "link.log"}) {
    // Clearing the error makes sure that the name found in it comes from this attempt.
    error.clear();
    EXPECT_EQ(OpenLogFile(scratch / name, error), nullptr) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  EXPECT_EQ(Read(scratch / "gloam.log"), "this run\n");
}

}  // namespace
}  // namespace gloam::files
