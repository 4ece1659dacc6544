#pragma once
// The one way every module writes a file. A file is written whole or not at all: the bytes go
// into a fresh file beside it (created exclusively, so no link or other file at that name is ever
// written through), are flushed to the disk and then renamed over the old one. A crash, a full
// disk or a second game saving at the same moment leaves the old file or one whole new one, never
// half of either and never a stray file beside it. The place written to must be a regular file
// or nothing: a link there (which could lead anywhere) or a FIFO, device or folder is refused.
//
// The log, which grows while the game runs, is the one file opened in place (OpenLogFile): still
// only a regular file, and never a FIFO that would block the game until someone reads it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace gloam::files {

class AtomicFile {
 public:
  // Opens the file beside `path`; when it cannot (or `path` is no place to write to), Open()
  // is false and Error() says why, naming the file.
  explicit AtomicFile(std::filesystem::path path);
  ~AtomicFile();  // removes the file beside when Commit was not reached
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open() const { return fd_ >= 0; }
  // Appends bytes; a failure (a full disk) is kept and reported by Commit.
  void Write(std::string_view bytes);
  // Flushes, renames over the target and returns true; else false with Error() set, the old
  // file untouched and nothing left beside it.
  bool Commit();
  const std::string& Error() const { return error_; }

 private:
  void Fail(const std::string& what);

  std::filesystem::path path_, temporary_;
  int fd_ = -1;
  std::string error_;
  std::string buffer_;  // writes are gathered into large blocks
};

// Writes `bytes` as the whole of `path`; false with `error` naming the file and the reason.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// Opens `path` for writing anew (emptied), only when it is a regular file or missing; never
// follows a link there and never waits for a FIFO's reader. nullptr with `error` when refused.
std::FILE* OpenLogFile(const std::filesystem::path& path, std::string& error);

}  // namespace gloam::files
