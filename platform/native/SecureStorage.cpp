/*
 * Keeps named values in one file, each sealed with AES-256-GCM under a key held in a separate file
 * or, when none is set, in process memory. The entry operations lock mutex_ and work on the sealed
 * entries that Entries loads once and caches; LoadKey supplies the key when a value is sealed or
 * opened. Names are stored in the clear, and cached values stay sealed until Get opens one.
 * Changes are made on a copy, written out whole and only then cached. Shared hands out one
 * instance per path, since separate instances would not see each other's changes.
 */
#include "platform/native/SecureStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/crypto/Aes256Gcm.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Application.h"

namespace plat::native {

namespace {

constexpr std::string_view kMagic = "KSS2";
// Must stay as long as kMagic, because Parse strips kMagic.size() bytes whichever mark it found.
constexpr std::string_view kPlainMagic = "KSS1";  // the first layout: values in the clear

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

// Writing through a volatile pointer keeps the compiler from dropping the zeroing of memory that
// is about to be freed.
void WipeBytes(void* data, std::size_t size) noexcept {
  volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

// Four bytes, lowest first, whatever the machine's byte order: 300 is written as 2C 01 00 00. A
// longer size is refused, as its upper bits would be lost.
void AppendLength(std::string& out, std::size_t n) {
  if (n > UINT32_MAX) throw std::length_error("secure storage entry too long");
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFFu));
}

// Takes one length-prefixed part off the front of the view, so two calls in a row give a name and
// its value.
std::string ReadPart(std::string_view& in) {
  if (in.size() < 4) throw SecureStorageException("secure storage file is truncated");
  std::uint32_t n = 0;
  // The step through unsigned char prevents sign extension: where char is signed, a byte C8 would
  // otherwise widen to FFFFFFC8 and spoil the upper bytes.
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(4);
  // Needed because substr would quietly return a shorter part instead of failing.
  if (in.size() < n) throw SecureStorageException("secure storage file is truncated");
  std::string part(in.substr(0, n));
  in.remove_prefix(n);
  return part;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  // write may accept only part of the bytes, so the loop goes on from where it stopped; a call
  // interrupted by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("write " + path);
    }
    done += static_cast<std::size_t>(n);
  }
}

// The whole of an owner-only file (tightened when found looser), or none when it is absent.
std::optional<std::string> ReadOwnerFile(const std::filesystem::path& path) {
  // With O_NOFOLLOW a symbolic link at this path fails the open and throws, and is not treated as
  // an absent file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno != ENOENT) ThrowErrno("open " + path.string());
    return std::nullopt;
  }
  struct stat st {};
  // Any group or other permission counts: 0644 masked with 077 leaves 044, so the file is set to
  // 0600.
  if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw std::system_error(error, std::generic_category(), "read " + path.string());
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // The buffer may still hold key bytes or values in the clear.
  WipeBytes(buffer, sizeof buffer);
  ::close(fd);
  return bytes;
}

// The entries of a file's bytes, and whether they are of the first layout (in the clear).
std::pair<std::map<std::string, std::string>, bool> Parse(std::string_view in, const std::filesystem::path& file) {
  const bool plain = in.starts_with(kPlainMagic);
  // An existing but empty file has no mark and is rejected too; only an absent file means no
  // entries.
  if (!plain && !in.starts_with(kMagic)) throw SecureStorageException("not a secure storage file: " + file.string());
  in.remove_prefix(kMagic.size());
  std::map<std::string, std::string> entries;
  // Ends only on an entry boundary; a name without its value runs into ReadPart's truncation
  // error.
  while (!in.empty()) {
    std::string key = ReadPart(in);
    std::string value = ReadPart(in);
    // Should a name occur twice, the later value wins.
    entries.insert_or_assign(std::move(key), std::move(value));
  }
  return {std::move(entries), plain};
}

struct DefaultKeyFileState {
  std::mutex mutex;
  std::filesystem::path file;
};

DefaultKeyFileState& DefaultKeyFileShared() {
  static DefaultKeyFileState state;
  return state;
}

}  // namespace

struct SecureStorage::Key {
  std::uint8_t bytes[KeySize] = {};
  // Wipes the key on every way out, including a LoadKey that throws halfway.
  ~Key() { WipeBytes(bytes, sizeof bytes); }
};

SecureStorage::SecureStorage(std::filesystem::path file, std::filesystem::path keyFile)
    : file_(std::move(file)), keyFile_(std::move(keyFile)) {}

// The default key file is read once, here; SetDefaultKeyFile does not change storages that already
// exist.
SecureStorage::SecureStorage(std::filesystem::path file) : SecureStorage(std::move(file), DefaultKeyFile()) {}

SecureStorage::~SecureStorage() = default;

void SecureStorage::SetDefaultKeyFile(std::filesystem::path keyFile) {
  std::lock_guard lock(DefaultKeyFileShared().mutex);
  DefaultKeyFileShared().file = std::move(keyFile);
}

std::filesystem::path SecureStorage::DefaultKeyFile() {
  std::lock_guard lock(DefaultKeyFileShared().mutex);
  return DefaultKeyFileShared().file;
}

// The map holds weak pointers, so a storage closes when its last user lets go and is opened anew
// on the next request.
std::shared_ptr<SecureStorage> SecureStorage::Shared(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::weak_ptr<SecureStorage>> open;
  // Makes different spellings of a path meet in one entry: "a/../b.bin" and "b.bin" give the same
  // key. Symbolic links are not resolved.
  const auto key = std::filesystem::absolute(file).lexically_normal();
  std::lock_guard lock(mutex);
  // A storage made under another default key file is not handed out again; a new one takes its
  // place in the map while earlier holders keep theirs.
  if (auto held = open[key].lock(); held && held->keyFile() == DefaultKeyFile()) return held;
  auto made = std::make_shared<SecureStorage>(file);
  open[key] = made;
  return made;
}

// Returns the cached key or finds one, and caches it only once it is complete. With create false a
// missing key file is an error.
const SecureStorage::Key& SecureStorage::LoadKey(bool create) {
  if (key_) return *key_;
  auto key = std::make_unique<Key>();
  // Storages without a key file share one random key, so entries they write to disk cannot be
  // opened by a later process.
  if (keyFile_.empty()) {
    // The process's own key: never written anywhere.
    static const std::array<std::uint8_t, KeySize> processKey = [] {
      std::array<std::uint8_t, KeySize> made{};
      plat::FillRandomBytes(made);
      return made;
    }();
    std::copy(processKey.begin(), processKey.end(), key->bytes);
    key_ = std::move(key);
    return *key_;
  }
  // The second pass is for a file that appeared between the read and the exclusive create: EEXIST
  // leads back to reading it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (auto bytes = ReadOwnerFile(keyFile_)) {
      const bool fits = bytes->size() == KeySize;
      if (fits) std::copy(bytes->begin(), bytes->end(), key->bytes);
      // Wiped before the size is judged, so the bytes do not linger when the exception is thrown.
      WipeBytes(bytes->data(), bytes->size());
      if (!fits)
        throw SecureStorageException("the secure storage key file " + keyFile_.string() + " is not a key of " +
                                     std::to_string(KeySize) + " bytes");
      key_ = std::move(key);
      return *key_;
    }
    // When reading, a new key would be of no use: it could not open entries sealed under the lost
    // one.
    if (!create) break;
    // First use: a new key, in a file only its owner can read; made once even when two
    // processes race for it (the loser reads the winner's).
    if (keyFile_.has_parent_path()) std::filesystem::create_directories(keyFile_.parent_path());
    const int fd = ::open(keyFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      ThrowErrno("create " + keyFile_.string());
    }
    plat::FillRandomBytes(key->bytes);
    try {
      WriteAll(fd, std::string_view(reinterpret_cast<const char*>(key->bytes), KeySize), keyFile_.string());
      // The key must be on disk before anything is sealed with it, or a crash could leave entries
      // without their key. On failure the file is removed, because a partly written one would be
      // refused for its size on later loads.
      if (::fsync(fd) != 0) ThrowErrno("flush " + keyFile_.string());
    } catch (...) {
      ::close(fd);
      ::unlink(keyFile_.c_str());
      throw;
    }
    ::close(fd);
    key_ = std::move(key);
    return *key_;
  }
  throw SecureStorageException("the secure storage key file " + keyFile_.string() +
                               " is missing: the entries cannot be read");
}

// The result is the nonce followed by the sealed bytes, the layout Get takes apart. The name is
// bound in as associated data, so a sealed value moved under another name fails to open.
std::string SecureStorage::Seal(const std::string& name, const std::string& value) {
  const Key& key = LoadKey(true);
  // Drawn anew for every seal, because GCM loses its protection when a nonce is used twice under
  // one key.
  const auto nonce = plat::RandomBytes(Aes256Gcm::NonceSize);
  const auto sealed = Aes256Gcm::Seal(key.bytes, nonce, plat::AsBytes(name), plat::AsBytes(value));
  std::string out = plat::ToText(nonce);
  out += plat::ToText(sealed);
  return out;
}

// Loads the file on the first call and returns the cache afterwards, so later changes to the file
// by another process are not seen. The caller must hold mutex_. If reading or parsing throws, the
// cache stays unset and the next call tries again.
std::map<std::string, std::string>& SecureStorage::Entries() {
  if (entries_) return *entries_;
  auto bytes = ReadOwnerFile(file_);
  if (!bytes) {
    entries_.emplace();
    return *entries_;
  }
  auto [entries, plain] = Parse(*bytes, file_);
  WipeBytes(bytes->data(), bytes->size());
  if (plain) {
    // A file of the first layout is sealed and written again at once, so that its values
    // do not stay in the clear.
    std::map<std::string, std::string> sealed;
    for (auto& [name, value] : entries) {
      sealed.emplace(name, Seal(name, value));
      WipeBytes(value.data(), value.size());
    }
    // Written before the cache is set: if this fails, the old file is still in place and the next
    // call repeats the conversion.
    Write(sealed);
    entries = std::move(sealed);
  }
  entries_ = std::move(entries);
  return *entries_;
}

// Replaces the whole file with the given sealed entries through a temporary file, so a reader
// finds either the old contents or the new, never a mixture.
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
  // Beside the target, because rename can replace a file in one step only within the same file
  // system; mkstemp fills in the X characters.
  std::string temp = file_.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());  // created 0600
  if (fd < 0) ThrowErrno("create " + temp);
  try {
    WriteAll(fd, bytes, temp);
    // Flushed before the rename, so that after a crash the final name does not point to contents
    // that never reached the disk.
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
  // Flushing the folder makes the rename itself durable. It is best effort: the new file is
  // already in place, so a failure here is not reported.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::string> SecureStorage::Get(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto& entries = Entries();
  const auto it = entries.find(key);
  if (it == entries.end()) return std::nullopt;
  const std::string_view sealed = it->second;
  const auto unreadable = [&](const std::string& why) {
    return SecureStorageException("secure storage entry \"" + key + "\" in " + file_.string() + " cannot be read (" +
                                  why + "); it is kept as it is");
  };
  // Even an empty value seals to a nonce and a tag, so anything shorter cannot be whole; the check
  // also keeps first and subspan within bounds.
  if (sealed.size() < Aes256Gcm::NonceSize + Aes256Gcm::TagSize) throw unreadable("it is truncated");
  // Passes false so that reading never creates a key file.
  const Key& secret = LoadKey(false);
  try {
    const auto bytes = plat::AsBytes(sealed);
    auto plain = Aes256Gcm::Open(secret.bytes, bytes.first(Aes256Gcm::NonceSize), plat::AsBytes(key),
                                 bytes.subspan(Aes256Gcm::NonceSize));
    std::string text = plat::ToText(plain);
    // Clears this decrypted copy; the returned text is the caller's to look after.
    WipeBytes(plain.data(), plain.size());
    return text;
  } catch (const plat::CryptographicException&) {
    // A failed tag check cannot tell a wrong key from altered data, so the message names both. The
    // entry is left alone and opens again if the right key returns.
    throw unreadable("another key, or damaged");
  }
}

void SecureStorage::Set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  // A copy, so that if sealing or writing throws, the cache still matches the file.
  auto next = Entries();
  next.insert_or_assign(key, Seal(key, value));
  Write(next);
  entries_ = std::move(next);
}

bool SecureStorage::Remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto next = Entries();
  // An absent name returns before Write, so the file is not rewritten for nothing.
  if (next.erase(key) == 0) return false;
  Write(next);
  entries_ = std::move(next);
  return true;
}

std::vector<std::string> SecureStorage::Keys() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  // Only names are collected, so no key is needed and entries that cannot be opened are listed as
  // well.
  for (const auto& [key, value] : Entries()) keys.push_back(key);
  return keys;
}

// Moves a file that Parse rejects out of the way and returns its new path; null means there was
// nothing to move. Only the layout is tested: a well-formed file whose values were sealed under
// another key stays where it is.
std::optional<std::filesystem::path> SecureStorage::SetAsideIfUnreadable() {
  std::lock_guard lock(mutex_);
  // A filled cache means the entries were already loaded, so the file needs no test.
  if (entries_) return std::nullopt;
  const auto bytes = ReadOwnerFile(file_);
  if (!bytes) return std::nullopt;
  try {
    (void)Parse(*bytes, file_);
    return std::nullopt;
  } catch (const SecureStorageException& e) {
    auto aside = file_;
    aside += UnreadableSuffix;
    std::error_code error;
    // A file already set aside under this name is replaced, so only the latest one is kept.
    std::filesystem::rename(file_, aside, error);
    if (error) throw std::system_error(error, "rename " + file_.string());
    Debug::LogWarning("secure storage file " + file_.string() + " cannot be read (" + e.what() + "); kept aside as " +
                      aside.string() + "; starting with no entries: the sign-in and the wallet it held are gone");
    // Caches an empty set, so the storage is usable at once; no new file appears until the next
    // Set.
    entries_.emplace();
    return aside;
  }
}

}  // namespace plat::native
