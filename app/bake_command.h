#pragma once
// `gloam bake SCENE` and the bake's part of `gloam validate`.

#include <ostream>
#include <string>
#include <vector>

#include "app/options.h"

namespace gloam::app {

// Bakes the scene (a name or a .json path) into its .light folder; 0 done, 1 failed.
int BakeScene(const Options& options, std::ostream& out, std::ostream& err);
// The problems of the bake beside a scene file (none when it has none); loads the scene.
std::vector<std::string> BakeProblems(const std::string& sceneFile);

}  // namespace gloam::app
