/*
 * Keeps each save in its own file under the persistent data path, named by a hash of the save
 * name. The operations find the same file only because they all build its path with MakePath. Text
 * passes through SaveFileCodec on its way to and from disk, and durable_file does the reading and
 * replacing. Write adds the version change around WriteJsonText, while KeepMigrated settles what
 * happens to a record with another version.
 */
#include "framework/data/SaveFileSaveLoader.h"


#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/Kiv.h"
#include "framework/data/DurableFile.h"
#include "framework/data/SaveFileCodec.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileSuffix = ".bytes";

}  // namespace

std::string SaveFileSaveLoader::MakePath(std::string_view saveName) {
  std::string name = std::to_string(Kiv::H(saveName));
  // A negative hash gets a letter for its sign: -42 becomes "m42.bytes". Changing this mapping
  // would leave existing saves under names that are no longer looked up.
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
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const std::vector<std::uint8_t> bytes = durable_file::ReadAll(path);
  // A file too short to decode is deleted and reported as no save. This happens before the
  // cancellation check, so a cancelled token does not prevent it.
  if (bytes.size() < SaveFileCodec::MinimumFileSize) {
    fs::remove(path);
    return std::nullopt;
  }
  if (cancelToken != nullptr) cancelToken->ThrowIfCancellationRequested();
  return SaveFileCodec::Decode(bytes);
}

void SaveFileSaveLoader::WriteJsonText(std::string_view saveName, std::string_view json,
                                       plat::CancellationToken cancelToken) {
  cancelToken.ThrowIfCancellationRequested();
  const auto bytes = SaveFileCodec::Encode(json);
  durable_file::Replace(MakePath(saveName), bytes);
}

bool SaveFileSaveLoader::KeepMigrated(std::string_view saveName, SaveFileDataModelBase& record,
                                      std::int32_t requiredVersion) {
  // Without a handler the old save is discarded; with one, a result of true means discard.
  const bool discard = !OnChangeVersionFunc ||
                       OnChangeVersionFunc(std::string(saveName), record, record.version, requiredVersion);
  if (discard) {
    fs::remove(MakePath(saveName));
    return false;
  }
  // Only the record in memory gets the new version; the file keeps its old content until the next
  // write.
  record.version = requiredVersion;
  return true;
}

void SaveFileSaveLoader::Write(std::string_view saveName, std::int32_t version, SaveFileDataModelBase& record,
                               plat::CancellationToken cancelToken) {
  // A cancelled or failed save leaves the record as it was, its version included.
  cancelToken.ThrowIfCancellationRequested();
  const std::int32_t previous = record.version;
  // The version is set before serialization so that the record is serialized in its new state; the
  // catch block restores it.
  record.version = version;
  try {
    WriteJsonText(saveName, record.SerializeJson(false), cancelToken);
  } catch (...) {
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
  // A missing file returns before the token is checked, so deleting an absent save succeeds even
  // when cancelled.
  if (!fs::is_regular_file(path, error)) return;
  cancelToken.ThrowIfCancellationRequested();
  fs::remove(path);
}

}  // namespace kiv
