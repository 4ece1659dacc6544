#pragma once
// Test components for the core suites: Probe writes every hook it receives into a shared
// journal, so that tests can check which hooks ran and in what order.

#include "engine/core.h"

#include <string>
#include <vector>

namespace gloam::testing {

std::vector<std::string>& Journal();

class Probe : public Component {
  GLOAM_CLASS(Probe)
 public:
  std::string label = "p";
  int counter = 0;
  Ref<SceneObject> other;
  static int classWideCount;

  void OnCreate() override { Note("create"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnActivate() override { Note("activate"); }
  void OnDeactivate() override { Note("deactivate"); }
  void OnRemove() override { Note("remove"); }

  void Bump() { ++counter; Note("Bump"); }
  void Add(int amount) { counter += amount; }
  void Rename(const std::string& text) { label = text; }
  static void CountUp() { ++classWideCount; }

 private:
  void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

// Hides its own object the moment it is created, as hidden-until-sent objects do.
class SelfHider : public Component {
  GLOAM_CLASS(SelfHider)
 public:
  void OnCreate() override { object().Activate(false); }
};

// Entries of the journal that start with `label:`.
std::vector<std::string> JournalOf(const std::string& label);

}  // namespace gloam::testing
