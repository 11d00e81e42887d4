/*
 * Maps a save name to one encrypted file and does the part of loading, saving and deleting that
 * does not depend on the record type. A load goes through ReadRecord, which takes its text from
 * ReadJsonText; when the stored version differs, the header's Read then calls KeepMigrated. A save
 * goes through Write to WriteJsonText, which encodes the text and replaces the file. The functions
 * share no state but the files and the process-wide hook.
 */
#include "framework/data/save/SaveFileSaveLoader.h"


#include <filesystem>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/data/save/DurableFile.h"
#include "framework/data/save/SaveFileCodec.h"
#include "platform/async/CancellationToken.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/engine/Application.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileSuffix = ".bytes";

// Moves the unreadable file at `path` aside (or removes it when it cannot be moved) and
// says so; `why` never holds the file's contents.
void KeepAside(std::string_view saveName, const std::string& path, const std::string& why) {
  const std::string aside = path + SaveFileSaveLoader::UnreadableSuffix;
  std::error_code error;
  // The error_code overload reports a failed move instead of throwing, so the caller can still
  // answer that there is no record.
  fs::rename(path, aside, error);
  std::string where = "kept aside as " + aside;
  if (error) {
    where = "removed (it could not be kept aside: " + error.message() + ")";
    // The message has to be built before this call, which overwrites the error it quotes.
    fs::remove(path, error);
  }
  plat::Debug::LogWarning("save file \"" + std::string(saveName) + "\" (" + path + ") cannot be read: " + why +
                          "; " + where + "; starting from the default record");
}

}  // namespace

std::string SaveFileSaveLoader::MakePath(std::string_view saveName) {
  std::string name = std::to_string(Kiv::H(saveName));
  // A value of -123 gives "m123.bytes" and 123 gives "123.bytes", so the two signs keep separate
  // files.
  if (!name.empty() && name.front() == '-') name.front() = 'm';
  return plat::Application::persistentDataPath() + "/" + name + kFileSuffix;
}

bool SaveFileSaveLoader::IsSaveFileExist(std::string_view saveName) {
  std::error_code error;
  return fs::is_regular_file(MakePath(saveName), error);
}

std::optional<std::string> SaveFileSaveLoader::ReadJsonText(std::string_view saveName,
                                                            const plat::CancellationToken* cancelToken) {
  const std::string path = MakePath(saveName);
  std::error_code error;
  // A failed status query or a path that is not a regular file counts as no file here, without a
  // throw.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const std::vector<std::uint8_t> bytes = durable_file::ReadAll(path);
  // Files of 0 to 3 bytes stop here as no record; from 4 bytes on, the decoder judges the contents
  // and throws.
  if (bytes.size() < SaveFileCodec::MinimumFileSize) {
    KeepAside(saveName, path,
              bytes.empty() ? std::string("the file is empty")
                            : "the file holds " + std::to_string(bytes.size()) + " bytes, too few for a record");
    return std::nullopt;
  }
  // Checked once the bytes are in memory but before they are decoded, so a missing or too short
  // file yields no record even under a cancelled token.
  if (cancelToken != nullptr) cancelToken->ThrowIfCancellationRequested();
  return SaveFileCodec::Decode(bytes);
}

bool SaveFileSaveLoader::ReadRecord(std::string_view saveName, SaveFileDataModelBase& record,
                                    const plat::CancellationToken* cancelToken) {
  // Failures of the storage and cancellation pass; only the contents are judged here.
  std::optional<std::string> json;
  try {
    json = ReadJsonText(saveName, cancelToken);
  } catch (const plat::FormatException& e) {
    KeepAside(saveName, MakePath(saveName), std::string("the contents do not decode (") + e.what() + ")");
    return false;
  } catch (const plat::CryptographicException& e) {
    KeepAside(saveName, MakePath(saveName), std::string("the contents do not decrypt (") + e.what() + ")");
    return false;
  }
  // A too short file was already moved aside by ReadJsonText, so there is nothing more to do with
  // it.
  if (!json) return false;
  try {
    // A throw part-way may leave the record half filled; Read then returns null in its place, so
    // the caller does not see it.
    record.DeserializeJson(*json);
  } catch (const nlohmann::json::exception& e) {
    // The library's text quotes the JSON it read, so only the error's number is told.
    KeepAside(saveName, MakePath(saveName),
              "the contents are not a record of its type (JSON error " + std::to_string(e.id) + ")");
    return false;
  } catch (const std::exception&) {
    // The exception's own text stays out of the warning, as it might quote the contents.
    KeepAside(saveName, MakePath(saveName), "the contents are not a record of its type");
    return false;
  }
  return true;
}

void SaveFileSaveLoader::WriteJsonText(std::string_view saveName, std::string_view json,
                                       plat::CancellationToken cancelToken) {
  // The last look at the token: past this point the replacement runs to its end or fails on its
  // own.
  cancelToken.ThrowIfCancellationRequested();
  const auto bytes = SaveFileCodec::Encode(json);
  durable_file::Replace(MakePath(saveName), bytes);
}

bool SaveFileSaveLoader::KeepMigrated(std::string_view saveName, SaveFileDataModelBase& record,
                                      std::int32_t requiredVersion) {
  // Without a hook the first operand is already true, so a file at version 1 read with 2 required
  // is discarded. A hook that throws leaves before the file is touched.
  const bool discard = !OnChangeVersionFunc ||
                       OnChangeVersionFunc(std::string(saveName), record, record.version, requiredVersion);
  if (discard) {
    fs::remove(MakePath(saveName));
    return false;
  }
  // Changes only the record in memory. The file keeps its old version until the next save, so
  // another load before that runs the hook again.
  record.version = requiredVersion;
  return true;
}

void SaveFileSaveLoader::Write(std::string_view saveName, std::int32_t version, SaveFileDataModelBase& record,
                               plat::CancellationToken cancelToken) {
  // A cancelled or failed save leaves the record as it was, its version included.
  cancelToken.ThrowIfCancellationRequested();
  const std::int32_t previous = record.version;
  // Set before serialising, so that the text is made from a record that already has the new
  // version.
  record.version = version;
  try {
    WriteJsonText(saveName, record.SerializeJson(false), cancelToken);
  } catch (...) {
    // Serialising is inside the try as well, so any failure puts the version back: a record at 1
    // being saved at 2 returns to 1.
    record.version = previous;
    throw;
  }
}

std::size_t SaveFileSaveLoader::SweepTemporaryFiles() {
  return durable_file::SweepTemporaryFiles(plat::Application::persistentDataPath(), kFileSuffix);
}

void SaveFileSaveLoader::DeleteFile(std::string_view saveName, plat::CancellationToken cancelToken) {
  const std::string path = MakePath(saveName);
  std::error_code error;
  // Comes before the token check, so deleting a missing file succeeds even when the token is
  // cancelled.
  if (!fs::is_regular_file(path, error)) return;
  cancelToken.ThrowIfCancellationRequested();
  fs::remove(path);
}

}  // namespace kiv
