#pragma once
// UITicketDetail: the view of the ticket detail page. Opening it runs the base's set-up,
// keeps the parameter, loads the view model, sets the header and the footer's back action,
// initialises the footer and the ticket card together, then draws the arrows (usable with
// more than one ticket) and the usage-limit message and binds the view model. The arrows
// step through the tickets with wrap-around and rebind the card; the back button returns
// to the tackle list's ticket tab. Work the page starts without awaiting it runs in the
// view's task scope with the page's token.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIButton;
class UIText;
class UITicketDetailInfo;
class UITicketDetailMainViewModel;

class UITicketDetail final : public plat::Cloneable<UITicketDetail, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  static constexpr std::string_view EventTackleList = "tackle_list";

  UITicketDetail() = default;
  UITicketDetail(const UITicketDetail& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UITicketDetailMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  // --- template fields ------------------------------------------------------------------------
  kiv::ComponentLink<UITicketDetailInfo> ticketDetailInfo;
  kiv::ComponentLink<UIButton> leftArrowButton;
  kiv::ComponentLink<UIButton> rightArrowButton;
  /// The object that holds the usage-limit message, and its text.
  kiv::ComponentLink<plat::Transform> usageLimitArea;
  kiv::ComponentLink<UIText> usageLimitTxt;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string nextPageName, std::string pageName, plat::CancellationToken token) override;
  void StartMainUI() override;
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;

  void OnClickLeftArrowButton();
  void OnClickRightArrowButton();
  /// Back to the tackle list's ticket tab.
  void OnClickBackButton();

 private:
  void WireButtons();
  void StartArrowStep(std::int32_t direction);
  plat::Task<> ArrowStepAsync(std::int32_t direction, plat::CancellationToken token);
  /// The arrows' interactability and the usage-limit message from the view model.
  void RefreshArrowsAndMessage();

  std::shared_ptr<UITicketDetailMainViewModel> _viewModel;
  bool buttonsWired_ = false;
};

}  // namespace nerolu
