/*
 * Holds the one journal that probes write to, and registers the fields and operations of the test
 * components by name.
 */
#include "probe.h"

namespace gloam::testing {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> JournalOf(const std::string& label) {
  std::vector<std::string> out;
  // The colon takes part in the match, so label "p" takes "p:frame" as "frame" but leaves
  // "pq:frame" alone.
  for (const auto& entry : Journal())
    if (entry.rfind(label + ":", 0) == 0) out.push_back(entry.substr(label.size() + 1));
  return out;
}

int Probe::classWideCount = 0;

GLOAM_DESCRIBE(Probe, Component) {
  r.Field("label", &Probe::label);
  r.Field("counter", &Probe::counter);
  r.Field("other", &Probe::other);
  r.ClassWide("classWideCount", &Probe::classWideCount);
  r.Operation("Bump", &Probe::Bump);
  r.Operation("Add", &Probe::Add);
  r.Operation("Rename", &Probe::Rename);
  r.ClassOperation("CountUp", &Probe::CountUp);
}

GLOAM_DESCRIBE(SelfHider, Component) {}

}  // namespace gloam::testing
