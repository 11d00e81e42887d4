#pragma once
// KivUI: the static UI facade over the page main-UI provider and the loading provider.
// Its constructor binds the services it is given and Dispose (or destruction) unbinds
// them; an operation whose service is not bound does nothing, returns false or null.
//
//   KivUI ui{{.mainProvider = mainProvider, .loadingProvider = loadingProvider}};
//   KivUI::OpenLoading();  ...  KivUI::CloseLoading();

#include <memory>

#include "framework/core/Kiv.h"
#include "framework/ui/UILoadingProvider.h"
#include "framework/ui/UIMainProvider.h"
#include "platform/di/LifetimeScope.h"

namespace kiv {

class KivUI {
 public:
  /// The name of the loading overlay the facade opens and closes.
  static constexpr std::int64_t LoadingNameHash = Kiv::H("Loading");

  /// The services the facade forwards to; any may be null.
  struct Services {
    std::shared_ptr<UIMainProvider> mainProvider;
    std::shared_ptr<UILoadingProvider> loadingProvider;
  };

  explicit KivUI(Services services);
  ~KivUI();
  KivUI(const KivUI&) = delete;
  KivUI& operator=(const KivUI&) = delete;
  /// Unbinds the services this instance bound.
  void Dispose() noexcept;

  /// Hands `scope` to the providers: UIs they make afterwards are injected from it.
  static void SetLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope);

  /// The main provider's Get<T>, or null without a main provider.
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> GetMainUI() {
    auto provider = MainProvider();
    return provider ? provider->Get<T>() : nullptr;
  }

  /// Open(Kiv::H("Loading")) of the loading provider.
  static void OpenLoading();
  /// Close(Kiv::H("Loading"), isForce) of the loading provider.
  static void CloseLoading(bool isForce = false);
  static void DisableLoading();
  static void EnableLoading();
  /// SetActiveCenterLoading of the overlay "Loading"; "F0011" when it is not loaded.
  static void SetActiveCenterLoading(bool isActive);
  /// Whether the overlay "Loading" is open; false without a loading provider.
  [[nodiscard]] static bool IsOpenLoading();

  [[nodiscard]] static std::shared_ptr<UIMainProvider> MainProvider();
  [[nodiscard]] static std::shared_ptr<UILoadingProvider> LoadingProvider();

 private:
  Services bound_;
  bool isBound_ = false;
};

}  // namespace kiv
