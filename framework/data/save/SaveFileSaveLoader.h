#pragma once
// SaveFileSaveLoader: reads, writes and deletes the application's local records as
// encrypted, versioned save files, one per save name, at
// "<persistent data path>/<signed Kiv::H of the name, "-" written "m">.bytes" in the
// byte format of SaveFileCodec.
//
// A read of a missing file, or of a file under 4 bytes (which it deletes), yields no
// record; a stored version other than the required one goes to the migration hook,
// which keeps the record (false) or has the file deleted (true, or no hook). A file whose
// contents cannot be read (they do not decrypt, or are not a record of the type: damaged,
// cut short, or written under another key) is kept aside as "<file>.unreadable"
// (replacing an earlier one), a warning names the save and both files (never the
// contents), and the read yields no record, so that the caller starts from its default
// record; every save file read gets this here. A write goes to a temporary file
// in the same folder that is flushed to disk and renamed over the old file, so a crash
// or a failure at any point leaves the old record or the new one, never a partial one;
// the temporary files a crash leaves are swept when the save service starts.
//
// Main thread; operations on one save name must not overlap. Everything happens before
// the returned task is handed back, so the task is complete on return.
//
//   auto [record, changed] = SaveFileSaveLoader::Load<UISettingData>("SettingUISettingSaveFileData", 2);
//   co_await SaveFileSaveLoader::SaveAsync("SettingUISettingSaveFileData", 2, *record, token);

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "framework/data/model/SaveFileDataModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class SaveFileSaveLoader {
 public:
  /// The framework's default record version.
  static constexpr std::int32_t DefaultVersion = 1;

  /// The version-migration hook (saveName, record, oldVersion, newVersion) → discard: called
  /// with a freshly read record whose stored version differs from the required one; it
  /// brings the record up to date in place and answers false to keep it, or answers true
  /// to have the file deleted. Process-wide; none until the game installs its hook.
  static inline std::function<bool(const std::string& saveName, SaveFileDataModelBase& saveFileEntity,
                                   std::int32_t oldVersion, std::int32_t newVersion)>
      OnChangeVersionFunc;

  /// The record read and whether the caller did not get it as stored (no file, the file
  /// discarded, or the record migrated).
  template <class T>
  using LoadResult = std::pair<std::shared_ptr<T>, bool>;

  /// "<persistent data path>/<signed decimal Kiv::H(saveName), '-' as 'm'>.bytes".
  [[nodiscard]] static std::string MakePath(std::string_view saveName);
  /// Whether a file exists at MakePath(saveName).
  [[nodiscard]] static bool IsSaveFileExist(std::string_view saveName);
  /// The same test as IsSaveFileExist.
  [[nodiscard]] static bool IsFileExist(std::string_view saveName) { return IsSaveFileExist(saveName); }

  /// The suffix of a save file kept aside because it could not be read.
  static constexpr const char* UnreadableSuffix = ".unreadable";

  /// Reads the record of `saveName` as a new T (see the class comment). Contents that do
  /// not decode or parse as a T are kept aside and yield no record; failures of the
  /// storage (std::system_error) and of the hook pass to the caller.
  template <class T>
  [[nodiscard]] static LoadResult<T> Load(std::string_view saveName, std::int32_t requiredVersion) {
    static_assert(std::is_base_of_v<SaveFileDataModelBase, T>, "a save record derives SaveFileDataModelBase");
    return Read<T>(saveName, requiredVersion, nullptr);
  }

  /// Load that also fails with plat::OperationCanceledException when `cancelToken` is
  /// cancelled once the file is found, before its contents are read (the file stays).
  template <class T>
  [[nodiscard]] static plat::Task<LoadResult<T>> LoadAsync(std::string saveName, std::int32_t requiredVersion,
                                                           plat::CancellationToken cancelToken) {
    static_assert(std::is_base_of_v<SaveFileDataModelBase, T>, "a save record derives SaveFileDataModelBase");
    co_return Read<T>(saveName, requiredVersion, &cancelToken);
  }

  /// Sets the record's version to `version` and replaces the file of `saveName` with the
  /// record under a fresh IV. A cancelled token fails with plat::OperationCanceledException
  /// before the record or any file is touched; a storage failure leaves the old file in
  /// place and the record's version as it was.
  template <class T>
  [[nodiscard]] static plat::Task<> SaveAsync(std::string saveName, std::int32_t version, T& saveFileEntity,
                                              plat::CancellationToken cancelToken) {
    static_assert(std::is_base_of_v<SaveFileDataModelBase, T>, "a save record derives SaveFileDataModelBase");
    Write(saveName, version, saveFileEntity, cancelToken);
    co_return;
  }

  /// Deletes the file of `saveName` when it exists, after checking the token (a cancelled
  /// token fails with plat::OperationCanceledException and the file stays); a missing file
  /// is no error. T plays no part.
  template <class T>
  [[nodiscard]] static plat::Task<> Delete(std::string saveName, plat::CancellationToken cancelToken) {
    DeleteFile(saveName, cancelToken);
    co_return;
  }

  /// The record's JSON text stored for `saveName`: none when there is no file or it is
  /// under 4 bytes (then kept aside as <file>.unreadable, named in a warning). A non-null cancelled token fails after the file was
  /// found. Contents that do not decode throw (plat::FormatException,
  /// plat::CryptographicException) and stay where they are.
  [[nodiscard]] static std::optional<std::string> ReadJsonText(std::string_view saveName,
                                                               const plat::CancellationToken* cancelToken);
  /// Replaces the file of `saveName` with `json` under a fresh IV, through a temporary
  /// file; a cancelled token fails before anything is written.
  static void WriteJsonText(std::string_view saveName, std::string_view json, plat::CancellationToken cancelToken);
  /// Removes the temporary files that an interrupted write left in the save folder (the
  /// persistent data path); returns how many. Called when the save service starts, before
  /// any write of this run.
  static std::size_t SweepTemporaryFiles();

 private:
  template <class T>
  static LoadResult<T> Read(std::string_view saveName, std::int32_t requiredVersion,
                            const plat::CancellationToken* cancelToken) {
    auto record = std::make_shared<T>();
    if (!ReadRecord(saveName, *record, cancelToken)) return {nullptr, true};
    if (record->version == requiredVersion) return {std::move(record), false};
    if (!KeepMigrated(saveName, *record, requiredVersion)) return {nullptr, true};
    return {std::move(record), true};
  }

  // Reads the file of `saveName` into `record`; false when there is none, when it is too
  // short (deleted) or when its contents cannot be read (kept aside, logged).
  static bool ReadRecord(std::string_view saveName, SaveFileDataModelBase& record,
                         const plat::CancellationToken* cancelToken);
  // Runs the hook on a record of another version; deletes the file and answers false when
  // the record is discarded, sets the required version and answers true when it is kept.
  static bool KeepMigrated(std::string_view saveName, SaveFileDataModelBase& record, std::int32_t requiredVersion);
  static void Write(std::string_view saveName, std::int32_t version, SaveFileDataModelBase& record,
                    plat::CancellationToken cancelToken);
  static void DeleteFile(std::string_view saveName, plat::CancellationToken cancelToken);
};

}  // namespace kiv
