#include "platform/native/SecureStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace plat::native {

namespace {

constexpr std::string_view kMagic = "KSS1";

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

void AppendLength(std::string& out, std::size_t n) {
  if (n > UINT32_MAX) throw std::length_error("secure storage entry too long");
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFFu));
}

std::string ReadPart(std::string_view& in) {
  if (in.size() < 4) throw SecureStorageException("secure storage file is truncated");
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(4);
  if (in.size() < n) throw SecureStorageException("secure storage file is truncated");
  std::string part(in.substr(0, n));
  in.remove_prefix(n);
  return part;
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("write " + path);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

SecureStorage::SecureStorage(std::filesystem::path file) : file_(std::move(file)) {}

std::shared_ptr<SecureStorage> SecureStorage::Shared(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::weak_ptr<SecureStorage>> open;
  const auto key = std::filesystem::absolute(file).lexically_normal();
  std::lock_guard lock(mutex);
  if (auto held = open[key].lock()) return held;
  auto made = std::make_shared<SecureStorage>(file);
  open[key] = made;
  return made;
}

std::map<std::string, std::string>& SecureStorage::Entries() {
  if (entries_) return *entries_;
  std::map<std::string, std::string> entries;
  const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno != ENOENT) ThrowErrno("open " + file_.string());
    entries_ = std::move(entries);
    return *entries_;
  }
  std::string bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), "read " + file_.string());
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  std::string_view in(bytes);
  if (!in.starts_with(kMagic)) throw SecureStorageException("not a secure storage file: " + file_.string());
  in.remove_prefix(kMagic.size());
  while (!in.empty()) {
    std::string key = ReadPart(in);
    std::string value = ReadPart(in);
    entries.insert_or_assign(std::move(key), std::move(value));
  }
  entries_ = std::move(entries);
  return *entries_;
}

void SecureStorage::Write(const std::map<std::string, std::string>& entries) {
  std::string bytes(kMagic);
  for (const auto& [key, value] : entries) {
    AppendLength(bytes, key.size());
    bytes += key;
    AppendLength(bytes, value.size());
    bytes += value;
  }
  const auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(folder);
  std::string temp = file_.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // created 0600
  if (fd < 0) ThrowErrno("create " + temp);
  try {
    WriteAll(fd, bytes, temp);
    if (::fsync(fd) != 0) ThrowErrno("flush " + temp);
    if (::close(fd) != 0) {
      ::unlink(temp.c_str());
      ThrowErrno("close " + temp);
    }
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    throw std::system_error(error, std::generic_category(), "rename " + temp);
  }
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::string> SecureStorage::Get(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto& entries = Entries();
  if (const auto it = entries.find(key); it != entries.end()) return it->second;
  return std::nullopt;
}

void SecureStorage::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  auto next = Entries();
  next.insert_or_assign(key, value);
  Write(next);
  entries_ = std::move(next);
}

bool SecureStorage::Remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto next = Entries();
  if (next.erase(key) == 0) return false;
  Write(next);
  entries_ = std::move(next);
  return true;
}

std::vector<std::string> SecureStorage::Keys() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [key, value] : Entries()) keys.push_back(key);
  return keys;
}

}  // namespace plat::native
