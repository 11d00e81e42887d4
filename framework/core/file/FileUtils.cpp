/*
 * Reads and writes whole files, choosing for each read between the local file system and a web
 * request by the form of the path. Local reads go through ReadAll; web reads go through
 * DownloadAsync, which suspends between polls, or Download, which blocks. Text reads pass the
 * collected bytes to DecodeText, so a file and a download decode alike. Writes go through
 * WriteAll, and the system calls' failures become exceptions in ThrowSystemError, which takes the
 * caller's name as the operation.
 */
#include "framework/core/file/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "framework/core/file/PathUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/net/WebRequest.h"
#include "platform/text/Utf16.h"

namespace kiv {
namespace {

[[noreturn]] void ThrowSystemError(const char* operation, const std::string& path, int error) {
  throw std::filesystem::filesystem_error(operation, path, std::error_code(error, std::generic_category()));
}

bool IsWebAddress(const std::string& path) { return path.find("://") != std::string::npos; }

std::shared_ptr<plat::WebRequest> StartDownload(const std::string& url) {
  auto request = plat::WebRequest::Get(url);
  request->set_timeout(FileUtils::WebReadTimeOutSec);
  request->SendWebRequest();
  return request;
}

// The finished download, or its failure.
void RequireSuccess(const plat::WebRequest& request) {
  if (request.result() != plat::WebRequestResult::Success) {
    throw plat::WebRequestException(request.result(), request.responseCode(), request.error(), "");
  }
}

// A GET of `url`, polled once a frame; cancelling aborts it.
plat::Task<std::shared_ptr<plat::WebRequest>> DownloadAsync(std::string url, plat::CancellationToken token) {
  // Checked before the request is created, so a token that is already cancelled starts no
  // transfer.
  token.ThrowIfCancellationRequested();
  auto request = StartDownload(url);
  // The request is a local of this frame, so the predicate takes it by reference: gcc 12
  // destroys the awaiter of a co_await in a try block twice, which a copied shared_ptr
  // does not survive.
  bool canceled = false;
  try {
    co_await plat::WaitUntil([&request] { return request->isDone(); }, plat::PlayerLoopTiming::Update, token);
  } catch (const plat::OperationCanceledException&) {
    canceled = true;
  }
  // The handler above only records the cancellation. The transfer is aborted here, before the
  // caller sees the exception, so that it does not run on with nobody waiting for it.
  if (canceled) {
    request->Abort();
    throw plat::OperationCanceledException();
  }
  RequireSuccess(*request);
  co_return request;
}

// The body of a GET of `url`, waited for on the calling thread.
std::shared_ptr<plat::WebRequest> Download(const std::string& url) {
  auto request = StartDownload(url);
  // The transfer's own time-out ends it; the margin only guards against a stuck worker.
  if (!request->Wait(std::chrono::seconds(FileUtils::WebReadTimeOutSec + 5))) request->Abort();
  // A request that is still not done after the abort is reported as ConnectionError with "Request
  // timeout"; its own result and error text are used only once it is done.
  if (!request->isDone() || request->result() != plat::WebRequestResult::Success) {
    throw plat::WebRequestException(request->isDone() ? request->result() : plat::WebRequestResult::ConnectionError,
                                    request->responseCode(), request->isDone() ? request->error() : "Request timeout",
                                    "");
  }
  return request;
}

// Closes the descriptor when the scope ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  // Not copyable: two owners of one descriptor would both close it, and the second close could hit
  // a descriptor opened in the meantime.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    // Negative after a failed open or after Close(), when there is nothing left to release.
    if (fd_ >= 0) ::close(fd_);
  }
  [[nodiscard]] int get() const noexcept { return fd_; }
  /// Closes now, reporting the failure of a close (the last write can fail there).
  int Close() noexcept {
    const int rc = ::close(fd_);
    // Cleared whether or not the close succeeded, so the destructor does not close the same number
    // again.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

// Collects the file in chunks of up to 64 KiB until read() returns 0, so the size need not be
// known beforehand. An empty file gives an empty vector.
std::vector<std::uint8_t> ReadAll(const char* operation, const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) ThrowSystemError(operation, path, errno);
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  while (true) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before it read anything; the same read is tried again.
      if (errno == EINTR) continue;
      ThrowSystemError(operation, path, errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

void WriteAll(const char* operation, const std::string& path, const std::uint8_t* data, std::size_t size) {
  const std::string folder = PathUtil::GetDirectoryName(path);
  // A bare "name.txt" has no folder part and is refused here, before anything is created.
  if (folder.empty()) ThrowSystemError(operation, path, EINVAL);
  std::error_code ec;
  // Must come before the open: O_CREAT creates the file but not the folders above it.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::filesystem::filesystem_error(operation, folder, ec);

  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) ThrowSystemError(operation, path, errno);
  std::size_t written = 0;
  // write() may accept fewer bytes than asked, so the loop continues from the first unwritten one.
  // With size 0 it does not run, and the file is left empty.
  while (written < size) {
    const ssize_t n = ::write(file.get(), data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(operation, path, errno);
    }
    written += static_cast<std::size_t>(n);
  }
  // Closed explicitly because the destructor would drop an error that is only reported at the
  // close.
  if (file.Close() != 0) ThrowSystemError(operation, path, errno);
}

// Pairs the bytes from offset on, which skips the byte-order mark. The bytes 00 41 give U+0041
// when bigEndian is set, and 41 00 give the same when it is not.
std::u16string DecodeUtf16(const std::vector<std::uint8_t>& bytes, std::size_t offset, bool bigEndian) {
  std::u16string units;
  units.reserve((bytes.size() - offset) / 2);
  for (std::size_t i = offset; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<char16_t>(bytes[i]);
    const auto b = static_cast<char16_t>(bytes[i + 1]);
    units.push_back(bigEndian ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a));
  }
  if ((bytes.size() - offset) % 2 != 0) units.push_back(u'\uFFFD');  // a dangling byte
  return units;
}

// Goes through UTF-16 so that both wide encodings share Utf16ToUtf8. Requires at least the 4 bytes
// of the mark, which DecodeText has matched before calling; otherwise the size arithmetic at the
// end would wrap around.
std::string DecodeUtf32(const std::vector<std::uint8_t>& bytes, bool bigEndian) {
  std::u16string units;
  for (std::size_t i = 4; i + 3 < bytes.size(); i += 4) {
    const std::uint32_t b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2], b3 = bytes[i + 3];
    const std::uint32_t cp = bigEndian ? (b0 << 24 | b1 << 16 | b2 << 8 | b3) : (b3 << 24 | b2 << 16 | b1 << 8 | b0);
    // Values above U+10FFFF and lone surrogates are not characters; each becomes one replacement
    // character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      units.push_back(u'\uFFFD');
    } else if (cp >= 0x10000) {
      // Splits a code point beyond 16 bits into a surrogate pair. For U+1F600 the remainder is
      // 0xF600: its upper bits, 0x3D, give 0xD83D, and its lower ten, 0x200, give 0xDE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(cp));
    }
  }
  // One to three bytes left over at the end become a single replacement character.
  if ((bytes.size() - 4) % 4 != 0) units.push_back(u'\uFFFD');
  return plat::Utf16ToUtf8(units);
}

std::string DecodeText(const std::vector<std::uint8_t>& bytes) {
  const auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
    if (bytes.size() < mark.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : mark) {
      if (bytes[i++] != b) return false;
    }
    return true;
  };
  // The UTF-32 marks must be tested first: the little-endian one begins with FF FE, which is also
  // the whole UTF-16 mark, and would otherwise be taken for it.
  if (startsWith({0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes, false);
  if (startsWith({0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes, true);
  if (startsWith({0xFF, 0xFE})) return plat::Utf16ToUtf8(DecodeUtf16(bytes, 2, false));
  if (startsWith({0xFE, 0xFF})) return plat::Utf16ToUtf8(DecodeUtf16(bytes, 2, true));
  // Text without a known mark is treated as UTF-8 from its first byte.
  const std::size_t offset = startsWith({0xEF, 0xBB, 0xBF}) ? 3 : 0;
  return plat::SanitizeUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes.data()) + offset, bytes.size() - offset));
}

}  // namespace

plat::Task<std::vector<std::uint8_t>> FileUtils::ReadBinaryAsync(std::string path, plat::CancellationToken token) {
  // A local file is read in one go without suspending, and the token is not consulted; it matters
  // only for a web address.
  if (!IsWebAddress(path)) co_return ReadAll("ReadBinaryAsync", path);
  const auto request = co_await DownloadAsync(path, token);
  co_return std::vector<std::uint8_t>(request->data().begin(), request->data().end());
}

plat::Task<std::string> FileUtils::ReadStringAsync(std::string path, plat::CancellationToken token) {
  if (!IsWebAddress(path)) co_return DecodeText(ReadAll("ReadStringAsync", path));
  const auto request = co_await DownloadAsync(path, token);
  co_return DecodeText(std::vector<std::uint8_t>(request->data().begin(), request->data().end()));
}

// A failed read or download throws before result is assigned, so the caller's previous content
// stays.
bool FileUtils::ReadBinary(std::vector<std::uint8_t>& result, const std::string& path) {
  if (IsWebAddress(path)) {
    const auto request = Download(path);
    result.assign(request->data().begin(), request->data().end());
    return true;
  }
  result = ReadAll("ReadBinary", path);
  return true;
}

bool FileUtils::ReadString(std::string& result, const std::string& path) {
  if (IsWebAddress(path)) {
    const auto request = Download(path);
    result = DecodeText(std::vector<std::uint8_t>(request->data().begin(), request->data().end()));
    return true;
  }
  result = DecodeText(ReadAll("ReadString", path));
  return true;
}

bool FileUtils::WriteBinary(const std::vector<std::uint8_t>& data, const std::string& path) {
  WriteAll("WriteBinary", path, data.data(), data.size());
  return true;
}

bool FileUtils::WriteString(std::string_view data, const std::string& path) {
  WriteAll("WriteString", path, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  return true;
}

bool FileUtils::Delete(const std::string& path) {
  // ENOENT means the file is already gone, which is the state the caller asked for.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowSystemError("Delete", path, errno);
  return true;
}

}  // namespace kiv
