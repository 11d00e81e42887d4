#pragma once
// UITicketDetailMainViewModel: the ticket detail page's view model, a carousel over the
// player's tickets as the ticket service returns them (cached while valid). It holds the
// card of the current ticket and, when some of that ticket may be used only for limited
// purposes, the usage-limit message with the lock icon. The index comes from the page
// parameter (out of range: the first ticket) and stays between loads; the arrows step
// through the tickets with wrap-around.
//
// Change flags: ChangedTicket (1) when the current ticket changed (the view redraws the
// arrows and the message); ChangedPart (2) when the page starts and by UpdatePart.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/domain/ticket/TicketInfo.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UITicketDetailInfoViewModel;

class UITicketDetailMainViewModel : public UIProjectMainViewModelBase {
 public:
  static constexpr std::int32_t ChangedTicket = 1;
  static constexpr std::int32_t ChangedPart = 2;
  /// The rich-text lock icon put into the usage-limit message.
  static constexpr std::string_view LockIconSpriteTag =
      "<voffset=0.32em><sprite name=\"common_icon_lock\" tint=1></voffset>";

  UITicketDetailMainViewModel();
  ~UITicketDetailMainViewModel() override;

  /// Online this class, offline UITicketDetailTestMainViewModel; then the resolver's services.
  [[nodiscard]] static std::shared_ptr<UITicketDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);
  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<TicketInfoService> ticketInfoService;
  /// The card of the current ticket.
  std::shared_ptr<UITicketDetailInfoViewModel> TicketDetailInfoViewModel;
  /// The index of the current ticket in tickets.
  std::int32_t TicketIndex = 0;
  bool IsDisplayUsageLimitMessage = false;
  std::string UsageLimitMessage;
  /// The player's tickets as the ticket service returned them.
  std::vector<TicketEntity> tickets;

  /// The frame settings, the index from a UITicketDetailPageParameter (any other keeps
  /// it), the tickets and the header's balances.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  virtual plat::Task<> OnGetTicketsApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetHeaderInfoApiAsync(plat::CancellationToken token);

  /// More than one ticket: both arrows can be used.
  [[nodiscard]] bool IsEnableArrow() const noexcept { return tickets.size() > 1; }
  /// Takes the list (none: empty) and shows the current ticket.
  void SetTickets(const std::shared_ptr<std::vector<TicketEntity>>& list);
  /// Steps the index by `direction` (-1 or +1) with wrap-around; nothing without tickets.
  void MoveTicketIndex(std::int32_t direction);
  void UpdatePart();
  void InitializePageHeaderViewModel();
  void InitializePageFooterViewModel();

 protected:
  void ApplyCurrentTicket();
  void ApplyUsageLimitMessage(std::int32_t amount);
};

}  // namespace nerolu
