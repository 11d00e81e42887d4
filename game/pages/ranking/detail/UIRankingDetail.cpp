/*
 * Draws a season result or a community onto one page and runs its link and join buttons. The view
 * model is injected first; initialization then awaits its load, hides both areas, wires the
 * buttons once and draws the area that DisplayMode names, because drawing reads the fields the
 * load fills. Components are reached through links that may find nothing, and such parts are
 * skipped. Coroutines that touch the page after an await hold a weak reference and lock it again,
 * as the page can be destroyed meanwhile.
 */
#include "game/pages/ranking/detail/UIRankingDetail.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/pages/ranking/detail/RankingDetailJoinFlow.h"
#include "game/pages/ranking/detail/UIRankingDetailMainViewModel.h"
#include "game/protocol/AccountRecords.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/async/TaskScope.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/NumberFormatter.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/graphic/RawImage.h"

namespace nerolu {

namespace {

// A link that finds no component is passed over, so a layout may lack the object.
template <class Link, class Owner>
void ShowDetailLinked(const Link& link, const Owner& owner, bool shown) {
  if (const auto target = link.Get(owner)) target->gameObject().SetActive(shown);
}

template <class Owner>
void SetDetailText(const kiv::ComponentLink<UIText>& link, const Owner& owner, std::string text) {
  if (const auto label = link.Get(owner)) label->SetText(std::move(text), false);
}

// Queues the image's load only when both the view and its model exist; the caller awaits the whole
// list.
template <class Owner>
void InitImage(std::vector<plat::Task<>>& parts, const kiv::ComponentLink<UIUrlImage>& link, const Owner& owner,
               const std::shared_ptr<UIUrlImageViewModel>& model, const plat::CancellationToken& token) {
  if (const auto image = link.Get(owner); image && model) parts.push_back(image->InitializeAsync(model, token));
}

}  // namespace

// Rebinds each link with the source page as its owner and copies Actions. The view models and
// controlsWired_ are left at their defaults, so a copy needs its own Inject before it is
// initialized, and it then wires its own buttons. A link field added to the class must be added
// here too, or copies lose it.
UIRankingDetail::UIRankingDetail(const UIRankingDetail& other)
    : Cloneable(other),
      background(kiv::ComponentLink<plat::RectTransform>::CopyFor(other.background, other)),
      normalRankingAreaObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.normalRankingAreaObject, other)),
      communityRankingAreaObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.communityRankingAreaObject, other)),
      avatarUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.avatarUrlImage, other)),
      mainText(kiv::ComponentLink<UIText>::CopyFor(other.mainText, other)),
      mainExternalLinkButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.mainExternalLinkButton, other)),
      subGroupObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.subGroupObject, other)),
      subText(kiv::ComponentLink<UIText>::CopyFor(other.subText, other)),
      subExternalLinkButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.subExternalLinkButton, other)),
      zavoUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.zavoUrlImage, other)),
      zavoNameText(kiv::ComponentLink<UIText>::CopyFor(other.zavoNameText, other)),
      zavoImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.zavoImage, other)),
      squidImage(kiv::ComponentLink<plat::RawImage>::CopyFor(other.squidImage, other)),
      weightTxt(kiv::ComponentLink<UIText>::CopyFor(other.weightTxt, other)),
      dateTxt(kiv::ComponentLink<UIText>::CopyFor(other.dateTxt, other)),
      landTitleTxt(kiv::ComponentLink<UIText>::CopyFor(other.landTitleTxt, other)),
      landIdTxt(kiv::ComponentLink<UIText>::CopyFor(other.landIdTxt, other)),
      landImage(kiv::ComponentLink<UILandImage>::CopyFor(other.landImage, other)),
      raritySymbol(kiv::ComponentLink<UIRaritySymbol>::CopyFor(other.raritySymbol, other)),
      tackleIdTxt(kiv::ComponentLink<UIText>::CopyFor(other.tackleIdTxt, other)),
      tackleUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.tackleUrlImage, other)),
      communityAvatarUrlImage(kiv::ComponentLink<UIUrlImage>::CopyFor(other.communityAvatarUrlImage, other)),
      communityMainText(kiv::ComponentLink<UIText>::CopyFor(other.communityMainText, other)),
      communityMainExternalLinkButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.communityMainExternalLinkButton, other)),
      communityRankText(kiv::ComponentLink<UIText>::CopyFor(other.communityRankText, other)),
      communityTotalScoreText(kiv::ComponentLink<UIText>::CopyFor(other.communityTotalScoreText, other)),
      memberListFrame(kiv::ComponentLink<UICommonListFrame>::CopyFor(other.memberListFrame, other)),
      joinButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.joinButton, other)),
      Actions(other.Actions) {
  tacklePartsArray.reserve(other.tacklePartsArray.size());
  for (const auto& link : other.tacklePartsArray) tacklePartsArray.push_back(kiv::ComponentLink<UITackleParts>::CopyFor(link, other));
}

// TryResolve lets a registration be absent: initialization throws without the main view model,
// while a missing dialog view model only means that no link is handed to the dialog.
void UIRankingDetail::Inject(plat::di::IObjectResolver& resolver) {
  _viewModel = resolver.TryResolve<UIRankingDetailMainViewModel>();
  _externalLinkDialogViewModel = resolver.TryResolve<UIExternalLinkDialogViewModel>();
}

// Runs the base setup, then the load, then the drawing. Each of the first two is awaited before
// the next begins, since the drawing needs DisplayMode and the loaded records.
plat::Task<> UIRankingDetail::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                    plat::CancellationToken token) {
  // The local pointer keeps the view model alive across the awaits even if the page goes away.
  const auto viewModel = _viewModel;
  if (!viewModel) throw std::logic_error("the ranking detail page has no view model");
  const std::weak_ptr<UIRankingDetail> weak = WeakSelfOf(*this);
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Read after the load, because LoadAsync is what sets the header's DisplayMode.
  if (const auto header = UIUtil::GetPageHeader(); header && viewModel->PageHeaderViewModel)
    header->SetDisplayMode(viewModel->PageHeaderViewModel->DisplayMode);
  std::vector<plat::Task<>> parts;
  {
    // The strong reference lives only in this block, so the wait on the collected parts below does
    // not itself keep the page alive.
    const auto self = weak.lock();
    if (!self) co_return;
    // Both areas start hidden and the drawing shows the one it fills; a mode without an area
    // therefore leaves both hidden.
    ShowDetailLinked(self->normalRankingAreaObject, *self, false);
    ShowDetailLinked(self->communityRankingAreaObject, *self, false);
    self->WireControls();
    if (const auto footer = UIUtil::GetPageFooter()) parts.push_back(footer->InitializeAsync(token));
    parts.push_back(self->SetDisplayModeAsync(viewModel->DisplayMode, token));
  }
  // Needs only the view model, so it can be queued after the page reference is released. It runs
  // beside the drawing, which does not read the flag it sets.
  parts.push_back(viewModel->OnGetMyCommunityInfoAsync(token));
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
}

// Passes on the chosen area's task. Other modes, such as Player, get a completed task, so the
// caller can await the result without a special case.
plat::Task<> UIRankingDetail::SetDisplayModeAsync(RankingDetailDisplayMode mode, plat::CancellationToken token) {
  if (mode == RankingDetailDisplayMode::Normal) return SetNormalDisplayModeAsync(std::move(token));
  if (mode == RankingDetailDisplayMode::Community) return SetCommunityDisplayModeAsync(std::move(token));
  return plat::Task<>::CompletedTask();
}

// Fills the texts first, then the tackle parts one by one, then the pictures together. The view
// model must be set, as it is used without a check.
plat::Task<> UIRankingDetail::SetNormalDisplayModeAsync(plat::CancellationToken token) {
  const auto vm = _viewModel;
  SetBackgroundHeight(NormalBgHeight);
  ShowDetailLinked(normalRankingAreaObject, *this, true);
  {
    // The target is chosen before the zavo picture's load is queued further down, so the image
    // view knows where to draw. With IsSquid true the target is squidImage and zavoImage is
    // hidden; otherwise the reverse.
    const auto target = vm->IsSquid ? squidImage.Get(*this) : zavoImage.Get(*this);
    if (const auto zavo = zavoUrlImage.Get(*this); zavo && target) zavo->SetItemImage(target);
    ShowDetailLinked(squidImage, *this, vm->IsSquid);
    ShowDetailLinked(zavoImage, *this, !vm->IsSquid);
  }
  SetDetailText(mainText, *this, vm->UserName);
  // The link in this mode belongs to the angler's community, so its button sits on the community
  // line and the one beside the angler's name stays hidden.
  ShowDetailLinked(mainExternalLinkButton, *this, false);
  // An angler without a community has the whole line hidden; its old text does not matter then.
  ShowDetailLinked(subGroupObject, *this, vm->UserGroup != nullptr);
  if (vm->UserGroup) SetDetailText(subText, *this, vm->UserGroup->name.value_or(std::string()));
  SetDetailText(zavoNameText, *this, vm->ZavoName);
  // Groups thousands and shows at most five decimals without trailing zeros: 1234.5 becomes
  // "1,234.5" and 0 becomes "0".
  std::string weight;
  plat::AppendDouble(weight, vm->Weight, "#,##0.#####");
  SetDetailText(weightTxt, *this, std::move(weight));
  // Month and day carry no leading zero.
  SetDetailText(dateTxt, *this, plat::FormatDateTime(vm->Date, "yyyy/M/d"));
  SetDetailText(landTitleTxt, *this, vm->LandTitle);
  SetDetailText(landIdTxt, *this, "#" + vm->LandId);
  SetDetailText(tackleIdTxt, *this, "#" + vm->TackleId);
  // Empty when there is no link or it is not a web address, so the button appears only for a link
  // that the click handler would accept too.
  const std::string link = vm->ExternalLinkToOpen();
  ShowDetailLinked(subExternalLinkButton, *this, !link.empty());
  // The dialog gets its link here, at drawing time; the click handler only opens the dialog and
  // does not set it.
  if (!link.empty() && _externalLinkDialogViewModel) _externalLinkDialogViewModel->ExternalLink = link;
  // The parts in order, each awaited before the next; views beyond the list stay as they are.
  const std::weak_ptr<UIRankingDetail> weak = WeakSelfOf(*this);
  // A copy of the list, so a load that refills the view model's list during an await cannot
  // disturb the loop.
  const auto partModels = vm->TacklePartsViewModelList;
  for (std::size_t i = 0; i < partModels.size(); ++i) {
    // Locked anew each round. If the previous round's reference was the last one, the page is gone
    // and the loop ends.
    const auto self = weak.lock();
    // Models and views are paired by index: with two models and one view, only the first model is
    // drawn.
    if (!self || i >= self->tacklePartsArray.size()) break;
    const auto view = self->tacklePartsArray[i].Get(*self);
    // An unresolved view skips its own model only; later pairs keep their positions.
    if (!view) continue;
    plat::Task<> part = view->InitializeAsync(partModels[i], token);
    co_await part;
  }
  // Held until the function ends, which also keeps the uses of *this below valid.
  const auto self = weak.lock();
  if (!self) co_return;
  std::vector<plat::Task<>> parts;
  if (const auto land = self->landImage.Get(*self); land && vm->LandImageViewModel)
    parts.push_back(land->InitializeAsync(vm->LandImageViewModel, token));
  if (const auto rarity = self->raritySymbol.Get(*self); rarity && vm->RaritySymbolViewModel)
    parts.push_back(rarity->InitializeAsync(vm->RaritySymbolViewModel, token));
  InitImage(parts, avatarUrlImage, *this, vm->AvatarUrlImageViewModel, token);
  InitImage(parts, zavoUrlImage, *this, vm->ZavoUrlImageViewModel, token);
  InitImage(parts, tackleUrlImage, *this, vm->TackleUrlImageViewModel, token);
  // The remaining pictures do not depend on one another, so they load side by side.
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
}

// Fills the community area from CommunityData. Members are read before the one await at the end
// and nothing after it touches the page, so no weak reference is taken. The view model must be
// set.
plat::Task<> UIRankingDetail::SetCommunityDisplayModeAsync(plat::CancellationToken token) {
  const auto vm = _viewModel;
  SetBackgroundHeight(CommunityBgHeight);
  ShowDetailLinked(communityRankingAreaObject, *this, true);
  // Null when the community load found no record or could not run. The area is still shown, but
  // its texts are not filled.
  const auto data = vm->CommunityData;
  if (!data) {
    ShowDetailLinked(joinButton, *this, false);  // nothing to join without the community's record
    co_return;
  }
  SetDetailText(communityMainText, *this, data->CommunityName);
  // In this mode the address comes from the community's own record; empty means absent or not a
  // web address.
  const std::string link = vm->ExternalLinkToOpen();
  ShowDetailLinked(communityMainExternalLinkButton, *this, !link.empty());
  if (!link.empty() && _externalLinkDialogViewModel) _externalLinkDialogViewModel->ExternalLink = link;
  // Rank 3 is shown as "#3".
  SetDetailText(communityRankText, *this, "#" + std::to_string(data->CommunityRank));
  SetDetailText(communityTotalScoreText, *this, RankingScoreText(data->TotalScore));
  ShowJoinButton();
  std::vector<plat::Task<>> parts;
  InitImage(parts, communityAvatarUrlImage, *this, data->AvatarUrlImageViewModel, token);
  if (const auto frame = memberListFrame.Get(*this); frame && vm->MemberListFrameViewModel)
    parts.push_back(frame->InitializeAsync(vm->MemberListFrameViewModel, token));
  plat::Task<> all = plat::WhenAll(std::move(parts));
  co_await all;
}

// Changes the height alone; the width set in the layout stays.
void UIRankingDetail::SetBackgroundHeight(float height) {
  if (const auto rect = background.Get(*this)) rect->sizeDelta.y = height;
}

// Shows the button exactly when the shown community is not the player's own. Without a view model
// or community data it leaves the button as it is.
void UIRankingDetail::ShowJoinButton() {
  if (const auto data = _viewModel ? _viewModel->CommunityData : nullptr) ShowDetailLinked(joinButton, *this, !data->IsJoined);
}

// Brings the page up to date after a join. CommunityData is not loaded again: the button follows
// the IsJoined flag that OnJoinUserGroupApiAsync has already set. Callers must make sure that the
// view model exists.
plat::Task<> UIRankingDetail::RefreshCommunityDisplayAsync(plat::CancellationToken token) {
  const auto vm = _viewModel;
  const std::weak_ptr<UIRankingDetail> weak = WeakSelfOf(*this);
  std::vector<plat::Task<>> loads;
  loads.push_back(vm->OnGetMyCommunityInfoAsync(token));
  // Independent of the load above, so both run together.
  loads.push_back(vm->OnGetGroupTopMemberResultsApiAsync(token));
  plat::Task<> all = plat::WhenAll(std::move(loads));
  co_await all;
  const auto self = weak.lock();
  if (!self) co_return;
  self->ShowJoinButton();
  // Read only now, because the member load replaces MemberListFrameViewModel with a new object;
  // one taken before the await would redraw the old rows.
  if (const auto frame = self->memberListFrame.Get(*self); frame && vm->MemberListFrameViewModel) {
    plat::Task<> redraw = frame->InitializeAsync(vm->MemberListFrameViewModel, token);
    co_await redraw;
  }
}

// Starts the flow as one of the view's tasks and returns at once. The lambda gets a weak reference
// and a token instead of capturing the page.
void UIRankingDetail::OnClickExternalLinkButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIRankingDetail> self, plat::CancellationToken destroy) -> plat::Task<> {
    plat::Task<> flow = self->OnClickExternalLinkButtonImplAsync(destroy);
    co_await flow;
  }));
}

void UIRankingDetail::OnClickJoinButton() {
  ViewTasks().Start(plat::BindWeak(WeakSelfOf(*this), [](plat::WeakRef<UIRankingDetail> self, plat::CancellationToken destroy) -> plat::Task<> {
    plat::Task<> flow = self->OnClickJoinButtonImplAsync(destroy);
    co_await flow;
  }));
}

// Asks for confirmation and then opens the link. It does nothing without a view model, a dialog
// action or a usable link.
plat::Task<> UIRankingDetail::OnClickExternalLinkButtonImplAsync(plat::CancellationToken token) {
  const auto vm = _viewModel;
  // Copied before the dialog opens, so the step after the await does not reach into a page that
  // may be gone.
  const RankingDetailPageActions actions = Actions;
  if (!vm || !actions.OpenExternalLinkDialog) co_return;
  // Fixed at the click: the address opened later is this one, whatever the view model holds by
  // then.
  const std::string link = vm->ExternalLinkToOpen();
  if (link.empty()) co_return;
  plat::Task<std::int64_t> open = actions.OpenExternalLinkDialog(token);
  // The awaited value is the dialog's result hash. Any result other than "Decision" ends the flow
  // without opening the link.
  if (co_await open != kiv::Kiv::H("Decision")) co_return;
  if (actions.OpenUrl) actions.OpenUrl(link);
}

// Runs the join flow and refreshes the display only when it reports true; otherwise the page stays
// as drawn.
plat::Task<> UIRankingDetail::OnClickJoinButtonImplAsync(plat::CancellationToken token) {
  const auto vm = _viewModel;
  if (!vm) co_return;
  const std::weak_ptr<UIRankingDetail> weak = WeakSelfOf(*this);
  plat::Task<bool> join = RankingDetailJoinFlow::RunAsync(vm, Actions, token);
  if (!co_await join) co_return;
  // The join flow can outlast the page, so it is locked again before the refresh.
  const auto self = weak.lock();
  if (!self) co_return;
  plat::Task<> refresh = self->RefreshCommunityDisplayAsync(token);
  co_await refresh;
}

// Adds the click listeners once per page object. Without the flag a second initialization would
// add them again, and one click would start two flows.
void UIRankingDetail::WireControls() {
  if (controlsWired_) return;
  controlsWired_ = true;
  const std::weak_ptr<UIRankingDetail> weak = WeakSelfOf(*this);
  // A link without an object, or an object without a Button, is skipped. The listener outlives
  // this function, so it captures the weak page and the handler by value and does nothing once the
  // page is gone.
  auto connect = [&](const kiv::ComponentLink<plat::Transform>& link, void (UIRankingDetail::*handler)()) {
    const auto root = link.Get(*this);
    const auto button = root ? root->gameObject().GetComponent<plat::Button>() : nullptr;
    if (!button) return;
    button->onClick().AddListener([weak, handler] {
      if (const auto page = weak.lock()) ((*page).*handler)();
    });
  };
  // The three link buttons share one handler, since ExternalLinkToOpen picks the address by
  // display mode and not by the button pressed.
  connect(mainExternalLinkButton, &UIRankingDetail::OnClickExternalLinkButton);
  connect(subExternalLinkButton, &UIRankingDetail::OnClickExternalLinkButton);
  connect(communityMainExternalLinkButton, &UIRankingDetail::OnClickExternalLinkButton);
  connect(joinButton, &UIRankingDetail::OnClickJoinButton);
}

}  // namespace nerolu
