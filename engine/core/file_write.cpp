#include "engine/core/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace gloam::files {

namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string Reason() { return std::strerror(errno); }

// Why `path` is no place to write a file to; empty when it is a regular file or nothing.
std::string Refusal(const std::filesystem::path& path, struct stat& st, bool& exists) {
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) return errno == ENOENT ? std::string() : "cannot write " + path.string() + ": " + Reason();
  if (S_ISLNK(st.st_mode)) return "refusing to write through the link " + path.string();
  if (!S_ISREG(st.st_mode)) return "refusing to write " + path.string() + ": not a regular file";
  return {};
}

// A name beside the target that no other writer (another thread, another game) picks.
std::filesystem::path BesideName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  return path.string() + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The rename itself is kept by the disk only once the folder is flushed; where a folder cannot
// be (some file systems refuse), the file is still whole.
void FlushFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {
  struct stat st {};
  bool exists = false;
  if (error_ = Refusal(path_, st, exists); !error_.empty()) return;
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = BesideName(path_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = "cannot write " + path_.string() + ": " + Reason();
    temporary_.clear();
    return;
  }
  if (exists) (void)::fchmod(fd_, st.st_mode & 07777);  // the new file keeps the old one's mode
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::Fail(const std::string& what) {
  if (error_.empty()) error_ = "cannot write " + path_.string() + ": " + what;
}

void AtomicFile::Write(std::string_view bytes) {
  if (fd_ < 0 || !error_.empty()) return;
  buffer_.append(bytes);
  if (buffer_.size() < kBlock) return;
  if (!WriteAll(fd_, buffer_)) Fail(Reason());
  buffer_.clear();
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  if (error_.empty() && !WriteAll(fd_, buffer_)) Fail(Reason());
  buffer_.clear();
  if (error_.empty() && ::fsync(fd_) != 0) Fail(Reason());
  if (::close(fd_) != 0) Fail(Reason());
  fd_ = -1;
  // A link or a FIFO may have been put in the target's place while the file was written.
  struct stat st {};
  bool exists = false;
  if (std::string refusal = Refusal(path_, st, exists); error_.empty() && !refusal.empty()) error_ = refusal;
  if (error_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(Reason());
  if (!error_.empty()) return false;  // the destructor removes the file beside
  temporary_.clear();
  FlushFolder(path_);
  return true;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  AtomicFile file(path);
  file.Write(bytes);
  if (file.Commit()) return true;
  error = file.Error();
  return false;
}

std::FILE* OpenLogFile(const std::filesystem::path& path, std::string& error) {
  // Non-blocking, so that a FIFO without a reader is refused at once instead of waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // ENXIO: a FIFO that nobody reads.
    error = errno == ELOOP   ? "refusing to write through the link " + path.string()
            : errno == ENXIO ? "refusing to write " + path.string() + ": not a regular file"
                             : "cannot write " + path.string() + ": " + Reason();
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "refusing to write " + path.string() + ": not a regular file";
    return nullptr;
  }
  std::FILE* file = nullptr;
  if (::ftruncate(fd, 0) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
    file = ::fdopen(fd, "w");
  if (!file) {
    error = "cannot write " + path.string() + ": " + Reason();
    ::close(fd);
  }
  return file;
}

}  // namespace gloam::files
