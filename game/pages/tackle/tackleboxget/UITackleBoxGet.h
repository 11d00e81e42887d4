#pragma once
// UITackleBoxGet: the view of the tackle box acquisition page, opened after a mint with the
// minted boxes. It hides the page header and footer, reads the boxes into the box-get cut
// scene and plays it once the page is shown; the cut scene's collect button leaves for the
// tackle list's tackle-box tab ("pop"). When the boxes could not be read it shows an alert
// in place of the cut scene and then leaves the same way, so no earlier mint's boxes are
// ever shown.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/main/UIMainBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {
class IPageParameter;
}

namespace nerolu {

class UITackleBoxGetMainViewModel;

class UITackleBoxGet final : public plat::Cloneable<UITackleBoxGet, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view EventPop = "pop";

  /// What the page asks of the world outside (the game's own by default).
  struct Actions {
    std::function<plat::Task<>(plat::CancellationToken)> PlayTackleBoxGetCutScene;
    /// The framework alert with one "Ok" button (title, description).
    std::function<plat::Task<std::int64_t>(std::string, std::string, plat::CancellationToken)> OpenAlert;
    std::function<void(const std::string&, std::shared_ptr<kiv::IPageParameter>)> ChangePage;
    [[nodiscard]] static Actions Default();
  };

  UITackleBoxGet() = default;
  UITackleBoxGet(const UITackleBoxGet& other) : Cloneable(other), actions(other.actions) {}

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITackleBoxGetMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  Actions actions = Actions::Default();

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  /// The cut scene's collect: the frame's opacity back, then the tackle list's box tab.
  void OnClickCollectBtn();

 private:
  plat::Task<> PlayAsync(plat::CancellationToken token);

  std::shared_ptr<UITackleBoxGetMainViewModel> _viewModel;
  bool collected_ = false;
};

}  // namespace nerolu
