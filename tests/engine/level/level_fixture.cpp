/*
 * Registers the fields and operations of the Lamp and Gauge test components for reflection, and
 * gives tests a content root of their own. ContentFolder swaps the global root and restores the
 * former one when destroyed, so overlapping instances must end in reverse order.
 */
#include "level_fixture.h"

#include <fstream>

namespace gloam::testing {

int Gauge::creations = 0;

GLOAM_DESCRIBE(Lamp, Component) {
  r.Field("intensity", &Lamp::intensity).Range(0, 8);
  r.Operation("Switch", &Lamp::Switch);
}

GLOAM_DESCRIBE(Gauge, Component) {
  r.Field("level", &Gauge::level);
  r.Field("count", &Gauge::count);
  r.Field("armed", &Gauge::armed);
  r.Field("label", &Gauge::label);
  r.Field("offset", &Gauge::offset);
  r.Field("tint", &Gauge::tint);
  r.Field("target", &Gauge::target);
  r.Field("lamp", &Gauge::lamp);
  r.Field("steps", &Gauge::steps);
  r.Field("mood", &Gauge::mood);
  r.Field("onEmpty", &Gauge::onEmpty);
  r.ClassWide("creations", &Gauge::creations);
  r.Operation("Drain", &Gauge::Drain);
}

ContentFolder::ContentFolder() : previous_(content::Root()) { content::SetRoot(root_.Path()); }

ContentFolder::~ContentFolder() { content::SetRoot(previous_); }

void ContentFolder::Write(const std::string& relative, std::string_view text) const {
  const std::filesystem::path path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes with this statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace gloam::testing
