#pragma once
// A JSON picture of a running world: every object with its transform, every reflected field of
// every component, and every class-wide field. Used by `--dump-state` and by tests.

#include "engine/core.h"

namespace gloam::playtest {

Json DumpState(World& world);

}  // namespace gloam::playtest
