#pragma once
// FileUtils: whole-file reads and writes as bytes or text, and deletion. Every
// operation returns true; failures are thrown as std::filesystem::filesystem_error
// carrying the system's error (a missing file or folder, a denied access, ...).
// A path containing "://" is a web address: the reads fetch it with a GET of the
// engine's web request (at most WebReadTimeOutSec); a connection or protocol error, or
// the time-out, fails with plat::WebRequestException and nothing partial is returned. A
// web read needs the running engine's player loop (std::logic_error without one).
//
// ReadBinaryAsync and ReadStringAsync are the forms for the running game: a web read
// checks its request once a frame (in Update) while the frames go on, and cancelling the
// token aborts it. ReadBinary and ReadString block the calling thread until the download
// ends: they are for tools, never for the frame loop.

#include <cstdint>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include <string_view>
#include <vector>

namespace kiv {

class FileUtils {
 public:
  /// The time-out of a web read, in seconds.
  static constexpr int WebReadTimeOutSec = 30;

  /// All bytes of the file, or of the download at a web address, without blocking the
  /// frames: a web read is polled once a frame.
  static plat::Task<std::vector<std::uint8_t>> ReadBinaryAsync(std::string path, plat::CancellationToken token = {});
  /// The whole file (or download) as UTF-8 text, decoded as ReadString decodes it.
  static plat::Task<std::string> ReadStringAsync(std::string path, plat::CancellationToken token = {});

  /// All bytes of the file, or of the download at a web address (blocking: tools only).
  static bool ReadBinary(std::vector<std::uint8_t>& result, const std::string& path);
  /// The whole file as UTF-8 text (blocking for a web address: tools only): a UTF-8 byte-order mark is dropped, UTF-16 and
  /// UTF-32 texts (recognised by their byte-order marks) are converted, and ill-formed
  /// sequences become U+FFFD.
  static bool ReadString(std::string& result, const std::string& path);
  /// Creates the file's folder with any missing parents, then creates or truncates the
  /// file and writes all bytes. A path without a folder part fails.
  static bool WriteBinary(const std::vector<std::uint8_t>& data, const std::string& path);
  /// As WriteBinary, writing the text as UTF-8 without a byte-order mark.
  static bool WriteString(std::string_view data, const std::string& path);
  /// Deletes the file; a file that does not exist is no error. A folder is not deleted
  /// (it fails).
  static bool Delete(const std::string& path);
};

}  // namespace kiv
