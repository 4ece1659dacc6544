#pragma once
// Test components and a fixture for the level suites: scene and template files are written into a
// fresh content folder per test and loaded through a World with the level loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core.h"
#include "engine/level.h"
#include "tests/support/scratch_dir.h"

namespace gloam::testing {

class Lamp : public Component {
  GLOAM_CLASS(Lamp)
 public:
  float intensity = 1;
  int switched = 0;
  void Switch() { ++switched; }
};

enum class Mood { Calm, Scared };

// One field of every kind level data writes, and a record of what OnCreate could see.
class Gauge : public Component {
  GLOAM_CLASS(Gauge)
 public:
  float level = 0;
  int count = 0;
  bool armed = false;
  std::string label;
  Vec3 offset{0, 0, 0};
  Color tint;
  Ref<SceneObject> target;
  Ref<Lamp> lamp;
  std::vector<int> steps;
  Mood mood = Mood::Calm;
  EndActions onEmpty;
  static int creations;  // class-wide

  bool created = false;
  bool targetSeenAtCreate = false;
  bool lampSeenAtCreate = false;
  void OnCreate() override {
    created = true;
    targetSeenAtCreate = static_cast<bool>(target);
    lampSeenAtCreate = static_cast<bool>(lamp);
    ++creations;
  }
  void Drain(float amount) { level -= amount; }
};

// A content folder of its own, set as the content root for the test's lifetime.
class ContentFolder {
 public:
  ContentFolder();
  ~ContentFolder();
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  void Write(const std::string& relative, std::string_view text) const;
  // The name messages give a file of the folder.
  std::string Shown(const std::string& relative) const {
    return (root_ / relative).generic_string();
  }

 private:
  ScratchDir root_;
  std::filesystem::path previous_;
};

class LevelTest : public ::testing::Test {
 protected:
  LevelTest() { world.SetSceneSource(&loader); }

  void Scene(std::string_view text) const { content.Write("scenes/x.json", text); }
  void Template(const std::string& name, std::string_view text) const {
    content.Write("templates/" + name + ".json", text);
  }
  // Loads scene "x"; the error message, or empty when it loaded.
  std::string LoadError() {
    try {
      world.LoadScene("x");
    } catch (const LevelError& e) {
      return e.what();
    }
    return {};
  }
  SceneObject& Object(std::string_view path) {
    SceneObject* found = world.Find(path);
    if (!found) throw std::runtime_error("no object " + std::string(path));
    return *found;
  }
  Gauge& GaugeOf(std::string_view path) { return *Object(path).Get<Gauge>(); }

  ContentFolder content;
  World world;
  LevelLoader loader;
};

}  // namespace gloam::testing

template <>
struct gloam::EnumNames<gloam::testing::Mood> {
  static constexpr std::pair<gloam::testing::Mood, const char*> values[] = {
      {gloam::testing::Mood::Calm, "calm"}, {gloam::testing::Mood::Scared, "scared"}};
};
