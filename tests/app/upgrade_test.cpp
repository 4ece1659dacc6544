// `gloam upgrade` carries files made with the engine's old names over to its own: each old-form
// file is rewritten in place and then validates (the playtest passes, a recording of the scene
// replays); a second upgrade finds everything current; a file it cannot parse stays as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gloam_process.h"
#include "tests/support/scratch_dir.h"

namespace {

using gloam::testing::Gloam;
using gloam::testing::Outcome;
namespace fs = std::filesystem;

const std::string kOld = "tests/app/data/old/";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

struct OldFile {
  const char* fixture;
  const char* name;         // the copy's name in the scratch folder, which is the content folder
  const char* oldNameHint;  // what the check of the old file says
};

const OldFile kOldFiles[] = {
    {"scene.json", "scene.json", "the Camera's field \"main\" does: run gloam upgrade on the file"},
    {"crate.json", "templates/crate.json",
     "(\"isTrigger\" is now \"volume\": run gloam upgrade on the file)"},
    {"route.json", "old.route.json",
     "(\"Time::\" is now \"Clock::\": run gloam upgrade on the file)"},
    {"playtest.json", "playtest.json",
     "(\"Time::\" is now \"Clock::\": run gloam upgrade on the file)"},
};

// The command that checks a file of the table: playtests are checked by running them, and a
// template is checked in the content folder it belongs to.
std::string Check(const OldFile& f, const fs::path& copy) {
  if (std::string(f.name) == "playtest.json") return "--headless --script " + copy.string();
  const fs::path folder = copy.parent_path();
  const bool isTemplate = folder.filename() == "templates";
  return (isTemplate ? "--data " + folder.parent_path().string() + " " : "") + "validate " +
         copy.string();
}

TEST(Upgrade, OldFilesAreRewrittenAndThenValidateAndPlay) {
  const gloam::testing::ScratchDir scratch;
  fs::create_directory(scratch / "templates");
  std::string files;
  for (const OldFile& f : kOldFiles) {
    // The playtest plays the scratch copy of the old scene, which the same command upgrades.
    Write(scratch / f.name, Replaced(Read(GLOAM_SOURCE_DIR "/" + kOld + f.fixture),
                                     kOld + "scene.json", (scratch / "scene.json").string()));
    files += " " + (scratch / f.name).string();
    const Outcome before = Gloam(Check(f, scratch / f.name));
    EXPECT_NE(before.exitCode, 0) << f.name << " passed its check before the upgrade";
    EXPECT_TRUE(before.Has(f.oldNameHint)) << f.name << ":\n" << before.output;
  }

  const Outcome upgraded = Gloam("upgrade" + files);
  EXPECT_EQ(upgraded.exitCode, 0) << upgraded.output;
  for (const OldFile& f : kOldFiles) {
    EXPECT_TRUE(upgraded.Has((scratch / f.name).string() + ": upgraded\n")) << upgraded.output;
    const Outcome after = Gloam(Check(f, scratch / f.name));
    EXPECT_EQ(after.exitCode, 0) << f.name << " after the upgrade:\n" << after.output;
  }

  // The layout stays, the tag gives way to the field, and texts that only look like names stay.
  const std::string scene = Read(scratch / "scene.json");
  EXPECT_NE(scene.find(R"({ "name": "Eye", "position": [0, 1.6, -3],)"), std::string::npos)
      << scene;
  EXPECT_NE(scene.find(R"({ "type": "Camera", "main": true, "fieldOfView": 70 })"),
            std::string::npos);
  EXPECT_NE(scene.find(R"("Time: 01:15, \nTime and MeshRenderers stay as they are")"),
            std::string::npos);
  const std::string crate = Read(scratch / "templates/crate.json");
  EXPECT_NE(crate.find(R"({ "type": "Camera", "main": true })"), std::string::npos) << crate;

  // A recording of a run of the upgraded scene holds no names to change, and replays to the
  // same end.
  const fs::path recording = scratch / "run.recording.json";
  const Outcome recorded = Gloam("--headless --scene " + (scratch / "scene.json").string() +
                                 " --frames 30 --record " + recording.string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const Outcome again = Gloam("upgrade" + files + " " + recording.string());
  EXPECT_EQ(again.exitCode, 0) << again.output;
  for (const OldFile& f : kOldFiles)
    EXPECT_TRUE(again.Has((scratch / f.name).string() + ": already current\n")) << again.output;
  EXPECT_TRUE(again.Has(recording.string() + ": already current\n")) << again.output;
  const Outcome replayed = Gloam("--headless --replay " + recording.string());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
}

TEST(Upgrade, FilesItCannotParseOrReplaceStayAsTheyWere) {
  const gloam::testing::ScratchDir scratch;
  const std::string broken = R"({ "type": "MeshRenderer", )";
  Write(scratch / "broken.json", broken);
  // Old and new name side by side: which one holds is not the upgrade's to decide.
  const std::string both = R"({ "type": "BoxCollider", "isTrigger": true, "volume": false })";
  Write(scratch / "both.json", both);
  Write(scratch / "target.json", R"({ "isTrigger": true })");
  fs::create_symlink(scratch / "target.json", scratch / "link.json");
  Write(scratch / "good.json", R"({ "isTrigger": true })");

  const std::vector<std::string> names = {"broken.json", "both.json", "link.json", "missing.json",
                                          "good.json"};
  std::string files;
  for (const std::string& name : names) files += " " + (scratch / name).string();
  const Outcome o = Gloam("upgrade" + files);
  EXPECT_EQ(o.exitCode, 1) << o.output;
  for (const std::string& name : names)
    EXPECT_TRUE(
        o.Has((scratch / name).string() + (name == "good.json" ? ": upgraded" : ": error: ")))
        << name << ":\n"
        << o.output;
  EXPECT_TRUE(o.Has("with the new names, ")) << o.output;
  EXPECT_EQ(Read(scratch / "broken.json"), broken);
  EXPECT_EQ(Read(scratch / "both.json"), both);
  EXPECT_EQ(Read(scratch / "target.json"), R"({ "isTrigger": true })");
  EXPECT_TRUE(fs::is_symlink(scratch / "link.json"));
  EXPECT_EQ(Read(scratch / "good.json"), R"({ "volume": true })");
  for (const auto& entry : fs::directory_iterator(scratch.Path()))
    EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
}

}  // namespace
