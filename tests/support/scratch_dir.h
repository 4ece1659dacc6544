#pragma once
// A fresh folder of one test's own below the system's temporary folder, removed with all it
// holds when the object goes. Its name is unique, so suites of several build trees and tests
// that CTest runs side by side never share a file.

#include <filesystem>

namespace gloam::testing {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace gloam::testing
