/*
 * Loads the player's tickets and turns the one at the current index into a card and a usage-limit
 * message. A load sets the header and footer modes, takes the index from the parameter, fetches
 * tickets and then balances, and raises the change flag last. SetTickets and MoveTicketIndex both
 * end in ApplyCurrentTicket, which alone brings index, card and message into line. Services that
 * could not be resolved stay null, and the step that needs one is skipped.
 */
#include "game/pages/tackle/ticketdetail/UITicketDetailMainViewModel.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/change/PageChanger.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/tackle/params/PageParameterOf.h"
#include "game/pages/tackle/params/UITicketDetailPageParameter.h"
#include "game/pages/tackle/ticketdetail/UITicketDetailTestMainViewModel.h"
#include "game/protocol/CommonRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/localization/LocalizationSystem.h"

namespace nerolu {

std::shared_ptr<UITicketDetailMainViewModel> UITicketDetailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITicketDetailMainViewModel> viewModel;
  // The choice is made once, when the model is created; going online or offline later does not
  // change the class of an existing model.
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITicketDetailMainViewModel>();
  else
    viewModel = std::make_shared<UITicketDetailTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UITicketDetailMainViewModel::UITicketDetailMainViewModel()
    : TicketDetailInfoViewModel(std::make_shared<UITicketDetailInfoViewModel>()) {}

UITicketDetailMainViewModel::~UITicketDetailMainViewModel() = default;

void UITicketDetailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  ticketInfoService = resolver.TryResolve<TicketInfoService>();
  PageCommonInfoService = resolver.TryResolve<::nerolu::PageCommonInfoService>();
}

void UITicketDetailMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
}

void UITicketDetailMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = true;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

plat::Task<> UITicketDetailMainViewModel::LoadAsync(std::string, std::any parameter, plat::CancellationToken token) {
  InitializePageHeaderViewModel();
  InitializePageFooterViewModel();
  // The index must be set before the tickets arrive, because SetTickets builds the card from it.
  if (const auto given = PageParameterOf<UITicketDetailPageParameter>(parameter)) TicketIndex = given->TicketIndex;
  plat::Task<> tickets = OnGetTicketsApiAsync(token);
  co_await tickets;
  plat::Task<> header = OnGetHeaderInfoApiAsync(token);
  co_await header;
  // Raised after both requests, so the view redraws once with tickets and balances in place; an
  // exception from either request leaves the flag unraised.
  SetChanged(ChangedTicket);
}

plat::Task<> UITicketDetailMainViewModel::OnGetTicketsApiAsync(plat::CancellationToken token) {
  // The local pointer keeps the service alive while the coroutine is suspended.
  const auto service = ticketInfoService;
  // Without the service SetTickets is not reached, so the former tickets and card stay.
  if (!service) co_return;
  const TicketEntityList list = co_await service->GetTicketInfoAsync(false, token);
  SetTickets(list.Tickets);
}

plat::Task<> UITicketDetailMainViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken token) {
  const auto service = PageCommonInfoService;
  if (!service) co_return;
  const std::shared_ptr<PageCommonInfoDomain> common = co_await service->GetPageCommonInfoAsync(false, token);
  if (PageHeaderViewModel && common) PageHeaderViewModel->SetBalance(common->BalanceEntity());
}

void UITicketDetailMainViewModel::SetTickets(const std::shared_ptr<std::vector<TicketEntity>>& list) {
  tickets = list ? *list : std::vector<TicketEntity>();
  ApplyCurrentTicket();
}

// Builds a new card object on each call instead of changing the old one, so a view has to bind
// TicketDetailInfoViewModel again to show it.
void UITicketDetailMainViewModel::ApplyCurrentTicket() {
  if (tickets.empty()) {
    // No ticket left (all used up since the last visit): an empty card and no message,
    // never the card of a ticket the player no longer holds.
    TicketDetailInfoViewModel = std::make_shared<UITicketDetailInfoViewModel>();
    ApplyUsageLimitMessage(0);
    return;
  }
  // Covers a bad parameter as well as a list that has shrunk: index 5 with 3 tickets becomes 0.
  // The empty list has returned above, so element 0 exists here.
  if (TicketIndex < 0 || TicketIndex >= static_cast<std::int32_t>(tickets.size())) TicketIndex = 0;
  const auto& user = tickets[static_cast<std::size_t>(TicketIndex)].Ticket;
  auto card = std::make_shared<UITicketDetailInfoViewModel>();
  card->IsEnableSelect = false;
  card->IsEnableBackClick = false;
  // Both the user's record and the ticket inside it may be null; the card then gets empty texts
  // and zero amounts.
  const Ticket* ticket = user ? user->ticket.get() : nullptr;
  card->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
      ticket ? ticket->imageUrl.value_or(std::string()) : std::string(), kiv::PageChanger::PageLifeTimeHandle());
  card->TicketName = ticket ? ticket->name.value_or(std::string()) : std::string();
  card->AllPurposeAmount = user ? user->allPurposeAmount : 0;
  card->PurposeLimitedAmount = user ? user->purposeLimitedAmount : 0;
  TicketDetailInfoViewModel = std::move(card);
  ApplyUsageLimitMessage(user ? user->purposeLimitedAmount : 0);
}

void UITicketDetailMainViewModel::ApplyUsageLimitMessage(std::int32_t amount) {
  IsDisplayUsageLimitMessage = amount > 0;
  if (amount < 1) {
    UsageLimitMessage.clear();
    return;
  }
  std::string message =
      plat::LocalizationSystem::CurrentOrNull() ? kiv::KivLocalize::Str("HelpString", "TicketUsageLimitMessage") : std::string();
  static constexpr std::string_view kSlot = "{0}";
  // The search goes on behind the inserted tag, so the tag is not scanned again. With "{0} only"
  // the slot at 0 is replaced by the 65-character tag and the next search starts at 65.
  for (std::size_t at = message.find(kSlot); at != std::string::npos; at = message.find(kSlot, at + LockIconSpriteTag.size()))
    message.replace(at, kSlot.size(), LockIconSpriteTag);
  UsageLimitMessage = std::move(message);
}

void UITicketDetailMainViewModel::MoveTicketIndex(std::int32_t direction) {
  const auto n = static_cast<std::int32_t>(tickets.size());
  if (n <= 0) return;
  // Adding n before the remainder keeps a step of -1 from going negative. With 3 tickets, index 0
  // and -1 give (-1 + 3 + 0) % 3 = 2, and index 2 and +1 give 6 % 3 = 0.
  TicketIndex = ((direction + n + TicketIndex) % n + n) % n;
  ApplyCurrentTicket();
  SetChanged(ChangedTicket);
}

void UITicketDetailMainViewModel::UpdatePart() { SetChanged(ChangedPart); }

}  // namespace nerolu
