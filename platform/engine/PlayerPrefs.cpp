/*
 * Turns each preference call into a fresh read of one JSON file, with no copy kept in memory
 * between calls. A setter loads the whole object, changes one member and stores everything again,
 * so its cost grows with the file. Getters check the stored JSON type before converting and fall
 * back to the caller's default. Failed writes surface as std::system_error, while failed reads
 * look like an empty store.
 */
#include "platform/engine/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"

namespace plat {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json Load() {
  std::ifstream in(PlayerPrefs::FilePath(), std::ios::binary);
  if (!in) return Json::object();
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, bad JSON gives a discarded value, which the object test below turns into
  // an empty store.
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  return json.is_object() ? json : Json::object();
}

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), "PlayerPrefs: " + what);
}

// Writes `text` to a temporary file beside `path`, flushes it and renames it over `path`,
// then flushes the folder so the rename itself survives a crash.
void ReplaceFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::string temp = path.string() + ".XXXXXX";
  // mkstemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) ThrowErrno("cannot create a temporary file");
  temp.assign(name.data());
  const auto fail = [&](const std::string& what) {
    // close and unlink may change errno, so the code of the failed call is kept for the exception.
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno(what);
  };
  std::size_t written = 0;
  // write may take fewer bytes than asked: with 100 bytes and a first result of 60, the next pass
  // sends the last 40.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write");
    }
    written += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  if (::fsync(fd) != 0) fail("cannot flush");
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    ThrowErrno("cannot close");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    ThrowErrno("cannot rename");
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
}

// dump throws on text that is not valid UTF-8, and it runs before ReplaceFile, so the old file
// stays untouched.
void Store(const Json& json) { ReplaceFile(PlayerPrefs::FilePath(), json.dump()); }

template <class T>
void Set(const std::string& key, T value) {
  Json json = Load();
  json[key] = value;
  Store(json);
}

}  // namespace

std::string PlayerPrefs::FilePath() { return (fs::path(Application::persistentDataPath()) / "PlayerPrefs.json").string(); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
// Widening to double is exact, so the later narrowing in GetFloat restores the same float.
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const Json json = Load();
  const auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) return defaultValue;
  const auto value = it->get<std::int64_t>();
  // A file may hold a wider integer: 3000000000 gives the default instead of a wrapped int.
  return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const Json json = Load();
  const auto it = json.find(key);
  return it != json.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const Json json = Load();
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Load().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Json json = Load();
  if (json.erase(key) > 0) Store(json);
}

void PlayerPrefs::DeleteAll() {
  std::error_code error;
  // A file that does not exist is not an error here, so clearing an empty store succeeds.
  fs::remove(FilePath(), error);
  if (error) throw std::system_error(error, "PlayerPrefs: cannot remove the preferences");
}

}  // namespace plat
