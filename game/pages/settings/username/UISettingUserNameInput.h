#pragma once
// UISettingUserNameInput: the view of the user name page: one field holding the current
// name, the footer's back button and its centre button "Save". Save is usable exactly
// while the field holds a non-empty text that differs, unit for unit, from the name the
// server gave (no trimming: an added space is a change). The page draws nothing from its
// view model; it reads it when the field changes and after a save.
//
// Save sends the field's text. The server's reasons for a refusal stand in the field's
// error bubble and the page stays (Save stays usable); an answer without reasons goes back
// with "ChangedName" when the name was taken and "NameChangeFailed" when it was not. A save
// that comes back without a reply record changes nothing on the page.

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIInputField;
class UISettingUserNameInputMainViewModel;

class UISettingUserNameInput final : public plat::Cloneable<UISettingUserNameInput, kiv::UIMainBase>,
                                     public plat::di::IInjectable {
 public:
  static constexpr std::string_view StringTable = "SettingUserNameInputString";

  UISettingUserNameInput() = default;
  UISettingUserNameInput(const UISettingUserNameInput& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UISettingUserNameInputMainViewModel>& ViewModelOfPage() const noexcept {
    return _viewModel;
  }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UIInputField> changeNameInputField;

  // --- page hooks -----------------------------------------------------------------------------
  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  void StartMainUI() override {}

  // --- handlers -------------------------------------------------------------------------------
  /// The footer's centre button: starts the save on the view's destruction token.
  void OnClickSaveBtn();
  /// The field's value-changed event: Save usable for a non-empty text other than the name.
  void CheckChangeNameInputField(const std::string& value);
  plat::Task<> SaveNameAsync(plat::CancellationToken token);

 private:
  std::shared_ptr<UISettingUserNameInputMainViewModel> _viewModel;
};

}  // namespace nerolu
