#include "framework/data/SaveFileSaveLoader.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "framework/core/Kiv.h"
#include "framework/data/SaveFileCodec.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowErrno(const char* what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), std::string("save file: ") + what + " " + path);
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

void WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const std::string& path) {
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

// Writes `bytes` to a fresh temporary file beside `path`, flushes it to disk and renames
// it over `path`. On failure the temporary file is removed and `path` is unchanged.
void ReplaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(folder);
  std::string temporary = path + ".XXXXXX";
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

}  // namespace

std::string SaveFileSaveLoader::MakePath(std::string_view saveName) {
  std::string name = std::to_string(Kiv::H(saveName));
  if (!name.empty() && name.front() == '-') name.front() = 'm';
  return plat::Application::persistentDataPath() + "/" + name + ".bytes";
}

bool SaveFileSaveLoader::IsSaveFileExist(std::string_view saveName) {
  std::error_code error;
  return fs::is_regular_file(MakePath(saveName), error);
}

std::optional<std::string> SaveFileSaveLoader::ReadJsonText(std::string_view saveName,
                                                            const plat::CancellationToken* cancelToken) {
  const std::string path = MakePath(saveName);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) ThrowErrno("cannot open", path);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) ThrowErrno("cannot read", path);
  in.close();
  if (bytes.size() < SaveFileCodec::MinimumFileSize) {
    fs::remove(path);
    return std::nullopt;
  }
  if (cancelToken != nullptr) cancelToken->ThrowIfCancellationRequested();
  return SaveFileCodec::Decode(bytes);
}

void SaveFileSaveLoader::WriteJsonText(std::string_view saveName, std::string_view json,
                                       plat::CancellationToken cancelToken) {
  auto bytes = SaveFileCodec::Encode(json);
  cancelToken.ThrowIfCancellationRequested();
  ReplaceFile(MakePath(saveName), bytes);
}

bool SaveFileSaveLoader::KeepMigrated(std::string_view saveName, SaveFileDataModelBase& record,
                                      std::int32_t requiredVersion) {
  const bool discard = !OnChangeVersionFunc ||
                       OnChangeVersionFunc(std::string(saveName), record, record.version, requiredVersion);
  if (discard) {
    fs::remove(MakePath(saveName));
    return false;
  }
  record.version = requiredVersion;
  return true;
}

void SaveFileSaveLoader::Write(std::string_view saveName, std::int32_t version, SaveFileDataModelBase& record,
                               plat::CancellationToken cancelToken) {
  record.version = version;
  WriteJsonText(saveName, record.SerializeJson(false), cancelToken);
}

void SaveFileSaveLoader::DeleteFile(std::string_view saveName, plat::CancellationToken cancelToken) {
  const std::string path = MakePath(saveName);
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return;
  cancelToken.ThrowIfCancellationRequested();
  fs::remove(path);
}

}  // namespace kiv
