#pragma once
// UIFadeProvider: the provider of the fades (the overlay-provider pattern). Every
// listed fade is created at start (framework fades) or by the game (game fades), under
// Kiv::H of its name; a named create skips a name already registered, awaits the
// fade's InitializeFadeAsync and leaves it hidden. The UI facade looks fades up with
// Get and starts them; the page changer waits for one with WaitCloseAsync.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/fade/UIFadeBase.h"
#include "framework/ui/fade/UIFadeSettings.h"
#include "framework/ui/base/UIOverlayProviderBase.h"

namespace kiv {

/// How the overlay-provider pattern reads the fade settings.
struct UIFadeProviderTraits {
  using Settings = UIFadeSettings;
  using Entry = UIFadeSettingsData;
  using UI = UIFadeBase;
  [[nodiscard]] static const std::vector<Entry>& Entries(const Settings& s) { return s.fadeSettingsDataList; }
  [[nodiscard]] static const std::string& Name(const Entry& e) { return e.name; }
  [[nodiscard]] static const plat::AssetReference& AssetRef(const Entry& e) { return e.fadeAssetRef; }
  [[nodiscard]] static bool IsFrameworkUI(const Entry& e) { return e.isFrameworkUI; }
};

class UIFadeProvider : public UIOverlayProviderBase<UIFadeProviderTraits> {
 public:
  /// The fade registered under `fadeNameHash`, or null.
  [[nodiscard]] std::shared_ptr<UIFadeBase> Get(std::int64_t fadeNameHash) const;
  /// The UI of a handle entry as T (see the pattern).
  template <class T = UIFadeBase>
  [[nodiscard]] std::shared_ptr<T> Get(Handle handle) const {
    return UIOverlayProviderBase::Get<T>(handle);
  }
  /// The fade of every named entry (live ones), in the name map's order.
  [[nodiscard]] std::vector<std::shared_ptr<UIFadeBase>> GetFadeUIList() const;
  /// The first listed entry named by the hash, or null.
  [[nodiscard]] const UIFadeSettingsData* GetFadeSettingsData(std::int64_t fadeNameHash) const {
    return GetSettingsData(fadeNameHash);
  }
  /// Completes once the named fade's IsEnd holds, tested once a frame at the frame
  /// update from the next frame on (or once the fade is deleted). A cancelled token
  /// fails the wait at the next frame update, so a fade left stalled by a cancelled
  /// fade never keeps a caller waiting. An unregistered name reports "F0027" through
  /// KivEvent::OnError.
  plat::Task<> WaitCloseAsync(std::int64_t fadeNameHash, plat::CancellationToken cancelToken);
  /// The settings assets to load at start.
  [[nodiscard]] std::vector<plat::AssetReferenceT<UIFadeSettings>>& FadeSettingsList() noexcept {
    return SettingsList();
  }
  /// Stores the scope that injects the fades made from now on.
  void SetFadeInjectionLifeTimeScope(const std::shared_ptr<plat::di::LifetimeScope>& scope) {
    SetInjectionLifeTimeScope(scope);
  }

 protected:
  [[nodiscard]] std::string ProviderName() const override { return "UIFadeProvider"; }
  [[nodiscard]] std::string_view LayerMissingErrorCode() const override { return "F0016"; }
  [[nodiscard]] bool SkipsLoadedName() const override { return true; }
  /// InitializeFadeAsync.
  plat::Task<> InitializeUIAsync(UIFadeBase& ui, plat::CancellationToken token) override;
  /// The fade logs itself under its name.
  void NameUI(UIFadeBase& ui, const std::string& name) override { ui.SetFadeName(name); }
};

}  // namespace kiv
