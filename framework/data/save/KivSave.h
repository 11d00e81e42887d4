#pragma once
// KivSave: the static facade of the save files; every operation forwards to
// SaveFileSaveLoader, bound or not. It holds no service: the framework scope builds it
// with nothing injected; its constructor sweeps the temporary files an interrupted write
// left in the save folder and marks the facade bound in its slot (so the registry of
// facades sees it) until Dispose.
//
//   auto [record, changed] = co_await KivSave::ReadAsync<UISettingData>(name, token, 2);

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/data/save/SaveFileSaveLoader.h"
#include "platform/di/Container.h"

namespace kiv {

class KivSave : public plat::IDisposable {
 public:
  /// Starts the save service: removes stale temporary save files.
  KivSave();
  ~KivSave() override;
  KivSave(const KivSave&) = delete;
  KivSave& operator=(const KivSave&) = delete;
  /// Unbinds the facade's slot if this instance bound it.
  void Dispose() noexcept override;
  /// Whether an instance is bound (the operations work either way).
  [[nodiscard]] static bool IsBound() noexcept;

  /// SaveFileSaveLoader::Load.
  template <class T>
  [[nodiscard]] static SaveFileSaveLoader::LoadResult<T> Read(
      std::string_view saveName, std::int32_t requiredVersion = SaveFileSaveLoader::DefaultVersion) {
    return SaveFileSaveLoader::Load<T>(saveName, requiredVersion);
  }
  /// SaveFileSaveLoader::LoadAsync.
  template <class T>
  [[nodiscard]] static plat::Task<SaveFileSaveLoader::LoadResult<T>> ReadAsync(
      std::string saveName, plat::CancellationToken cancelToken,
      std::int32_t requiredVersion = SaveFileSaveLoader::DefaultVersion) {
    return SaveFileSaveLoader::LoadAsync<T>(std::move(saveName), requiredVersion, cancelToken);
  }
  /// SaveFileSaveLoader::SaveAsync(saveName, saveVersion, saveFileEntity, cancelToken).
  template <class T>
  [[nodiscard]] static plat::Task<> WriteAsync(std::string saveName, T& saveFileEntity,
                                               plat::CancellationToken cancelToken,
                                               std::int32_t saveVersion = SaveFileSaveLoader::DefaultVersion) {
    return SaveFileSaveLoader::SaveAsync<T>(std::move(saveName), saveVersion, saveFileEntity, cancelToken);
  }
  /// SaveFileSaveLoader::Delete.
  template <class T>
  [[nodiscard]] static plat::Task<> Delete(std::string saveName, plat::CancellationToken cancelToken) {
    return SaveFileSaveLoader::Delete<T>(std::move(saveName), cancelToken);
  }
  /// SaveFileSaveLoader::IsSaveFileExist.
  [[nodiscard]] static bool IsSaveFileExist(std::string_view saveName) {
    return SaveFileSaveLoader::IsSaveFileExist(saveName);
  }
};

}  // namespace kiv
