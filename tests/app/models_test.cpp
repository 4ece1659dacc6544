// The committed models (content/models/*.glb) are the outputs of the scripts in assets/, run by
// `make assets`. Each records in its asset extras the script it came from and the FNV-1a hash of
// assets/modelkit.py followed by that script; a model whose recorded hash is not the hash of the
// sources as they are now is older than its script, and fails here. Every script must have made
// at least one model.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/fnv1a.h"
#include "tests/support/scratch_dir.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using gloam::testing::Fnv1a;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);  // GLB is little-endian, as every target here is
  return value;
}

struct Stamp {
  std::string source;  // the script, relative to the source tree ("assets/props.py")
  std::string hash;
};

// The script and hash a GLB file records, or the reason it records none.
std::string ReadStamp(const fs::path& glb, Stamp& stamp) {
  const std::string bytes = Read(glb);
  if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) return "not a GLB file";
  if (Word(bytes, 8) != bytes.size()) return "its header gives another length than the file's";
  const std::uint32_t jsonLength = Word(bytes, 12);
  if (bytes.compare(16, 4, "JSON") != 0 || 20 + std::uint64_t{jsonLength} > bytes.size()) {
    return "its first chunk is not a JSON chunk within the file";
  }
  const auto doc = nlohmann::json::parse(bytes.substr(20, jsonLength), nullptr, false);
  const auto* extras = doc.is_object() && doc.contains("asset") && doc["asset"].is_object() &&
                               doc["asset"].contains("extras")
                           ? &doc["asset"]["extras"]
                           : nullptr;
  if (!extras || !extras->is_object() || !extras->contains("source") ||
      !extras->contains("sourceHash") || !(*extras)["source"].is_string() ||
      !(*extras)["sourceHash"].is_string()) {
    return "its asset extras name no source and sourceHash";
  }
  stamp = {(*extras)["source"].get<std::string>(), (*extras)["sourceHash"].get<std::string>()};
  return "";
}

// What is wrong with one model below the source tree `root`, or the empty text.
std::string Problem(const fs::path& root, const fs::path& glb) {
  Stamp stamp;
  if (std::string why = ReadStamp(glb, stamp); !why.empty()) return why;
  const fs::path script = root / stamp.source;
  if (fs::path(stamp.source).parent_path() != "assets" || !fs::is_regular_file(script)) {
    return "its source " + stamp.source + " is no script in assets/";
  }
  const std::string now = Fnv1a(Read(root / "assets/modelkit.py") + Read(script));
  if (now != stamp.hash) {
    return "it is older than " + stamp.source + " (recorded hash " + stamp.hash + ", the sources' " +
           now + "): run `make assets` and commit content/models/";
  }
  return "";
}

TEST(Models, EveryCommittedModelIsAsNewAsItsScript) {
  const fs::path root = GLOAM_SOURCE_DIR;
  std::set<std::string> sources;
  int models = 0;
  for (const auto& entry : fs::directory_iterator(root / "content/models")) {
    if (entry.path().extension() != ".glb") continue;
    ++models;
    EXPECT_EQ(Problem(root, entry.path()), "") << entry.path().lexically_relative(root).string();
    Stamp stamp;
    if (ReadStamp(entry.path(), stamp).empty()) sources.insert(stamp.source);
  }
  EXPECT_GT(models, 0);
  for (const auto& entry : fs::directory_iterator(root / "assets")) {
    const std::string script = "assets/" + entry.path().filename().string();
    if (entry.path().extension() != ".py" || script == "assets/modelkit.py") continue;
    EXPECT_TRUE(sources.count(script)) << script << " made no model in content/models/";
  }
}

// A GLB file holding just the JSON chunk `json`, padded as the format asks.
std::string Glb(std::string json) {
  json.append((4 - json.size() % 4) % 4, ' ');
  auto word = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  const auto total = static_cast<std::uint32_t>(12 + 8 + json.size());
  return "glTF" + word(2) + word(total) + word(static_cast<std::uint32_t>(json.size())) + "JSON" + json;
}

TEST(Models, StaleOrUnstampedModelsAreFound) {
  const gloam::testing::ScratchDir root;
  fs::create_directories(root / "assets");
  std::ofstream(root / "assets/modelkit.py") << "kit\n";
  std::ofstream(root / "assets/chair.py") << "chair v2\n";
  const std::string fresh = Fnv1a("kit\nchair v2\n");
  const std::string stale = Fnv1a("kit\nchair v1\n");
  auto stamped = [](const std::string& source, const std::string& hash) {
    return Glb(R"({"asset":{"version":"2.0","extras":{"source":")" + source +
               R"(","sourceHash":")" + hash + R"("}}})");
  };
  struct Case {
    const char* name;
    std::string file;
    const char* problem;  // how the answer starts; empty: none
  } cases[] = {
      {"up to date", stamped("assets/chair.py", fresh), ""},
      {"older than its script", stamped("assets/chair.py", stale), "it is older than assets/chair.py"},
      {"no stamp", Glb(R"({"asset":{"version":"2.0"}})"), "its asset extras name no source"},
      {"source gone", stamped("assets/table.py", fresh), "its source assets/table.py is no script"},
      {"source outside assets", stamped("../chair.py", fresh), "its source ../chair.py is no script"},
      {"not a GLB", "{\"asset\":{}}", "not a GLB file"},
      {"cut short", stamped("assets/chair.py", fresh).substr(0, 40), "its header gives another"},
  };
  for (const Case& c : cases) {
    const fs::path glb = root / "model.glb";
    std::ofstream(glb, std::ios::binary) << c.file;
    const std::string problem = Problem(root.Path(), glb);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.name << ": " << problem;
    }
  }
}

}  // namespace
