#include "framework/data/save/DurableFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kiv::durable_file {

namespace {

namespace fs = std::filesystem;

// The length of mkstemp's random part.
constexpr std::size_t kRandomLength = 6;

[[noreturn]] void ThrowErrno(const char* what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int get() const noexcept { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool Close() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write", path);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Makes a rename in `folder` durable; a folder that cannot be opened for syncing (some
// file systems) is left to the system.
void SyncFolder(const fs::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) (void)::fsync(dir.get());
}

}  // namespace

std::vector<std::uint8_t> ReadAll(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) ThrowErrno("cannot open", path);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowErrno("cannot read", path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + 4096);  // grown since the stat, or no size known
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read", path);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

void Replace(const std::string& path, std::span<const std::uint8_t> bytes) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(folder);
  std::string temporary = path + "." + std::string(kRandomLength, 'X');
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) ThrowErrno("cannot create a temporary file for", path);
  try {
    WriteAll(fd.get(), bytes, temporary);
    if (::fsync(fd.get()) != 0) ThrowErrno("cannot flush", temporary);
    if (!fd.Close()) ThrowErrno("cannot close", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  SyncFolder(folder);
}

bool IsTemporaryName(const std::string& fileName, const std::string& targetSuffix) {
  const std::size_t tail = targetSuffix.size() + 1 + kRandomLength;
  if (fileName.size() <= tail) return false;
  const std::size_t dot = fileName.size() - kRandomLength - 1;
  if (fileName.compare(dot - targetSuffix.size(), targetSuffix.size(), targetSuffix) != 0) return false;
  if (fileName[dot] != '.') return false;
  for (std::size_t i = dot + 1; i < fileName.size(); ++i) {
    const char c = fileName[i];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

std::size_t SweepTemporaryFiles(const std::string& folder, const std::string& targetSuffix) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return 0;
  std::size_t removed = 0;
  for (const fs::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::directory_entry& entry = *it;
    std::error_code ignored;
    if (!entry.is_regular_file(ignored)) continue;
    if (!IsTemporaryName(entry.path().filename().string(), targetSuffix)) continue;
    if (fs::remove(entry.path(), ignored)) ++removed;
  }
  return removed;
}

}  // namespace kiv::durable_file
