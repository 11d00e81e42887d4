#pragma once
// UILoadingProvider: the provider of the loading overlays. One open counter serves
// every overlay of the provider: an open that leaves it at 1 or less shows the named
// overlay, a close that leaves it at 0 or below hides it; it is not clamped, and a
// forced close sets it to 0 and hides at once. DisableLoading stops opens from
// counting (closes still count). Open and Close ignore names that are not loaded;
// Get reports "F0011" for them. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/loading/UILoadingSettings.h"
#include "framework/ui/base/UIOverlayProviderBase.h"

namespace kiv {

/// How the overlay-provider pattern reads the loading settings.
struct UILoadingProviderTraits {
  using Settings = UILoadingSettings;
  using Entry = UILoadingSettingsData;
  using UI = UILoadingBase;
  [[nodiscard]] static const std::vector<Entry>& Entries(const Settings& s) { return s.loadingSettingsDataList; }
  [[nodiscard]] static const std::string& Name(const Entry& e) { return e.name; }
  [[nodiscard]] static const plat::AssetReference& AssetRef(const Entry& e) { return e.loadingAssetRef; }
  [[nodiscard]] static bool IsFrameworkUI(const Entry& e) { return e.isFrameworkUI; }
};

class UILoadingProvider : public UIOverlayProviderBase<UILoadingProviderTraits> {
 public:
  /// Counts an open (while enabled, for a loaded name); the first shows the overlay
  /// with its visible part after the display flag.
  void Open(std::int64_t loadingNameHash);
  /// Counts a close (for a loaded name); hides the overlay when the count is used up,
  /// or sets the count to 0 and hides at once with `isForce`.
  void Close(std::int64_t loadingNameHash, bool isForce);
  /// Whether the next first open shows the overlay's visible part.
  void SetLoadingDisplayEnable(bool isEnable) noexcept { isDisplayEnable_ = isEnable; }
  /// Shows or hides the visible part of every named overlay that is active now; the
  /// display flag is left as it is.
  void SetLoadingDisplayEnableForce(bool isEnable);
  /// Opens are ignored from now on; an overlay already shown stays.
  void DisableLoading() noexcept { isEnable_ = false; }
  /// Opens count again; nothing is shown by this.
  void EnableLoading() noexcept { isEnable_ = true; }
  /// The named overlay; "F0011" through KivEvent::OnError when it is not loaded.
  [[nodiscard]] std::shared_ptr<UILoadingBase> Get(std::int64_t loadingNameHash) const;
  /// The same lookup and error; the overlay as T, or null when it is not a T.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Get(std::int64_t loadingNameHash) const {
    return std::dynamic_pointer_cast<T>(Get(loadingNameHash));
  }
  /// The UI of a handle entry as T (see the pattern).
  template <class T = UILoadingBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    return UIOverlayProviderBase::Get<T>(handle);
  }
  /// Stores the scope that injects the overlays made from now on.
  void SetLoadingInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    SetInjectionLifeTimeScope(scope);
  }

  /// The net number of opens.
  [[nodiscard]] int OpenCounter() const noexcept { return openCounter_; }
  [[nodiscard]] bool IsDisplayEnable() const noexcept { return isDisplayEnable_; }
  [[nodiscard]] bool IsEnable() const noexcept { return isEnable_; }

 protected:
  [[nodiscard]] std::string ProviderName() const override { return "UILoadingProvider"; }
  [[nodiscard]] std::string_view LayerMissingErrorCode() const override { return "F0029"; }
  /// Entries marked disabled are not created.
  [[nodiscard]] bool IsListed(const UILoadingSettingsData& entry) const override { return !entry.isDisable; }
  /// InitializeLoadingAsync.
  plat::Task<> InitializeUIAsync(UILoadingBase& ui, plat::CancellationToken token) override;
  /// The close protocol (hidden, animator left running), then the object deactivated.
  plat::Task<> HideCreatedAsync(UILoadingBase& ui, plat::CancellationToken token) override;

 private:
  int openCounter_ = 0;
  bool isDisplayEnable_ = true;
  bool isEnable_ = true;
};

}  // namespace kiv
