/*
 * Drives the result page from one long coroutine, InitializeMainUIAsync, which loads the view
 * model, fills the parts and the rows, and binds the model last. Inject has to run before it, as
 * it supplies that model. The page's UpdateViewAsync does nothing, so a refresh redraws none of
 * the texts written here. Balloon placement and the X alert run as tasks adopted by ViewTasks
 * under the view's destruction token, and the callbacks hold the page only weakly.
 */
#include "game/ingame/result/UIInGameResult.h"

#include <utility>
#include <vector>

#include "framework/device/share/SharePlayer.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/effect/ShareMessage.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/util/ProjectConst.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ingame/result/InGameResultTexts.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "game/ingame/result/UIInGameResultMainViewModel.h"
#include "game/ingame/result/UIResultContent.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/time/DateTime.h"

namespace nerolu {

namespace {

// T is deduced from the link, so each line of the copy constructor needs only the field and the
// source page.
template <class T>
kiv::ComponentLink<T> ResultPageLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

}  // namespace

// The injected services and homeListener_ are not copied: a clone needs its own Inject, and it
// adds its own home listener on its first initialisation. ownerGuard_ takes its default
// initialiser and so refers to the clone, not to the source.
UIInGameResult::UIInGameResult(const UIInGameResult& other)
    : Cloneable(other),
      playerIconBtn(ResultPageLink(other.playerIconBtn, other)),
      UserNameText(ResultPageLink(other.UserNameText, other)),
      CommunityNameText(ResultPageLink(other.CommunityNameText, other)),
      txtNowDatetime(ResultPageLink(other.txtNowDatetime, other)),
      scrollContentRect(ResultPageLink(other.scrollContentRect, other)),
      scrollContentBg(ResultPageLink(other.scrollContentBg, other)),
      resultContentPrefab(ResultPageLink(other.resultContentPrefab, other)),
      coolerBoxObj(ResultPageLink(other.coolerBoxObj, other)),
      zavoAreaBg(ResultPageLink(other.zavoAreaBg, other)),
      weightTotalText(ResultPageLink(other.weightTotalText, other)),
      playTimeText(ResultPageLink(other.playTimeText, other)),
      playTimeContent(ResultPageLink(other.playTimeContent, other)),
      turboZavoLogo(ResultPageLink(other.turboZavoLogo, other)),
      gameIdText(ResultPageLink(other.gameIdText, other)),
      horizontalLayoutGroup(ResultPageLink(other.horizontalLayoutGroup, other)),
      resultShareBalloon(ResultPageLink(other.resultShareBalloon, other)),
      zavoPointIconAndValue(ResultPageLink(other.zavoPointIconAndValue, other)),
      energyPointIconAndValue(ResultPageLink(other.energyPointIconAndValue, other)),
      txtUsd(ResultPageLink(other.txtUsd, other)),
      balloonAreaRect(ResultPageLink(other.balloonAreaRect, other)),
      shareBalloonImageRect(ResultPageLink(other.shareBalloonImageRect, other)),
      homeButtonOverlapRect(ResultPageLink(other.homeButtonOverlapRect, other)),
      balloonCanvasGroup(ResultPageLink(other.balloonCanvasGroup, other)),
      homeButton(ResultPageLink(other.homeButton, other)) {}

// The code below tests _viewModel and _cloudFadeViewModel for null before using them, and passes
// _shareSettings on as a plain pointer.
void UIInGameResult::Inject(plat::di::IObjectResolver& resolver) {
  _animalService = resolver.TryResolve<AnimalService>();
  _viewModel = resolver.TryResolve<UIInGameResultMainViewModel>();
  _cloudFadeViewModel = resolver.TryResolve<UICloudFadeViewModel>();
  _shareSettings = resolver.TryResolve<ShareSettings>();
}

void UIInGameResult::SetShown(const kiv::ComponentLink<plat::RectTransform>& link, bool shown) {
  // A link without a target is ignored, so callers can switch optional parts without testing them
  // first.
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

plat::Task<> UIInGameResult::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                                   plat::CancellationToken token) {
  // Between the first await and the lock further down the page may be destroyed, so that stretch
  // uses only locals and parameters. The copied pointer keeps the view model alive for it.
  const std::weak_ptr<UIInGameResult> weak = WeakSelfOf(*this);
  const auto viewModel = _viewModel;
  // The page can be initialised again on a later visit; the homeListener_ test keeps it at one
  // listener, since a second would change the page twice per click. Adding it before the awaits
  // also gives a page without a view model its way home.
  if (const auto button = homeButton.Get(*this); button && !homeListener_) {
    homeListener_ = button->onClick().AddListener([weak] {
      if (const auto self = weak.lock()) self->OnOpenHome();
    });
  }
  plat::Task<> base = UIMainBase::InitializeMainUIAsync(beforePageName, pageName, parameter, token);
  co_await base;
  if (!viewModel) co_return;  // no scope built the page: it shows its scene as it is

  plat::Task<> load = viewModel->LoadAsync(beforePageName, parameter, token);
  co_await load;
  // Ends here if the page went away during the load. Otherwise this strong reference keeps it
  // alive to the end of the coroutine, which is what makes the member accesses after the later
  // awaits valid.
  auto self = weak.lock();
  if (!self) co_return;

  {
    std::vector<plat::Task<>> parts;
    if (const auto icon = playerIconBtn.Get(*this)) parts.push_back(icon->InitializeAsync(viewModel->PlayerIconBtnViewModel, token));
    if (const auto zavo = zavoPointIconAndValue.Get(*this))
      parts.push_back(zavo->InitializeAsync(viewModel->ZavoPointIconAndValueViewModel, token));
    if (const auto energy = energyPointIconAndValue.Get(*this))
      parts.push_back(energy->InitializeAsync(viewModel->EnergyPointIconAndValueViewModel, token));
    plat::Task<> all = plat::WhenAll(std::move(parts));
    co_await all;
  }
  // Comes after the parts have finished, because it reads whether the zavo part is active.
  UpdateUsdText();

  const auto container = scrollContentBg.Get(*this);
  std::shared_ptr<UIResultContent> lastRow;
  if (container) {
    // The rows of an earlier visit leave the list now and go at the end of the frame.
    std::vector<plat::GameObject*> old;
    // The children are gathered before any is detached, since detaching shifts the indices: with
    // three rows, removing index 0 moves the third row to index 1, and a loop going on from there
    // would skip the second.
    for (int i = 0; i < container->childCount(); ++i) old.push_back(&container->GetChild(i).gameObject());
    for (auto* object : old) {
      // Destroy alone would leave the old rows in the container for the rest of the frame, where
      // they would spoil the childCount test below and stand among the new rows.
      object->transform().SetParent(nullptr, false);
      plat::Object::Destroy(object);
    }
    const auto templateRow = resultContentPrefab.Get(*this);
    std::vector<plat::Task<>> rows;
    for (const auto& rowModel : viewModel->ResultContentViewModelList) {
      auto row = kiv::Kiv::InstantiatePrefab<UIResultContent>(templateRow ? templateRow->gameObject().SharedFromThis() : nullptr);
      // The template is an inactive object, so its copy has to be switched on.
      row->gameObject().SetActive(true);
      rows.push_back(row->InitializeAsync(rowModel, token));
      row->transform().SetParent(container.get(), false);
      lastRow = row;
    }
    plat::Task<> all = plat::WhenAll(std::move(rows));
    co_await all;
    // Counting children equals counting this game's rows only because the earlier ones were
    // detached above.
    if (container->childCount() == 0) {
      SetShown(coolerBoxObj, true);
      SetShown(zavoAreaBg, false);
    } else if (lastRow) {
      // Only the final row loses its bar: of three rows, the third.
      lastRow->HiddenBar();
    }
  }
  // At 122 per row plus 36, three rows give 3 * 122 + 36 = 402.
  if (const auto list = scrollContentRect.Get(*this))
    list->sizeDelta.y = ResultTexts::ResultListHeight(viewModel->ResultContentViewModelList.size());

  if (const auto name = UserNameText.Get(*this)) name->SetText(viewModel->UserName);
  if (const auto community = CommunityNameText.Get(*this)) community->SetText(viewModel->CommunityName);
  if (const auto date = txtNowDatetime.Get(*this))
    date->SetText(InGameResultTexts::DateText(kiv::KivLocalize::GetSelectLocaleCode(), plat::DateTime::Now()));
  const auto weightText = weightTotalText.Get(*this);
  // Without a finish record (the offline page) there is no weight to write.
  if (weightText && !viewModel->TotalWeight.empty())
    weightText->SetText(ResultTexts::WeightText(viewModel->TotalWeight, ResultTexts::TotalWeightSizeTag));
  if (const auto gameId = gameIdText.Get(*this)) gameId->SetText("GameID: " + viewModel->GameId);
  AnimalUtil::DeActiveAnimal(_animalService, ProjectConst::AnimalSeagullGroup);
  // Both branches set the logo and the play time block, so a page reused for the other kind of
  // game does not keep the earlier state.
  if (viewModel->IsTurbo) {
    SetShown(turboZavoLogo, true);
    SetShown(playTimeContent, false);
  } else {
    SetShown(turboZavoLogo, false);
    if (const auto playTime = playTimeText.Get(*this)) playTime->SetText(viewModel->PlayTime);
    SetShown(playTimeContent, true);
  }
  // Has to follow the writing of the weight, because the fit depends on the text shown.
  ResultTexts::ApplyWidthFit(weightText, horizontalLayoutGroup.Get(*this));

  const bool balloon = VersionInfoUtil::IsResultShareBalloonEnable();
  SetShown(resultShareBalloon, balloon);
  if (balloon && !resultShareBalloon.IsEmpty()) {
    // The balloon stays active but invisible until it is placed, as the placement gives up on an
    // inactive object. The task is adopted rather than awaited: it waits for the page to become
    // active, and awaiting it would hold back the binding below. The destruction token lets it run
    // on after this call has ended.
    SetBalloonVisible(false);
    ViewTasks().Adopt(AdjustBalloonAreaPositionWhenReadyAsync(GetCancellationTokenOnDestroy()));
  }

  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIInGameResult::UpdateUsdText() {
  const auto usd = txtUsd.Get(*this);
  if (!usd || !_viewModel) return;
  const auto zavo = zavoPointIconAndValue.Get(*this);
  // activeInHierarchy also hides the line when a parent of the zavo part is off. The value is
  // dereferenced below only when this is true, which guarantees that it is present.
  const bool shown = zavo && zavo->gameObject().activeInHierarchy() && _viewModel->UsdValue.has_value();
  usd->gameObject().SetActive(shown);
  if (shown) usd->SetText("≈ " + UsdEquivalentText::Format(*_viewModel->UsdValue) + " USD");
}

void UIInGameResult::SetBalloonVisible(bool visible) {
  if (const auto group = balloonCanvasGroup.Get(*this)) {
    group->set_alpha(visible ? 1.0f : 0.0f);
    // Alpha alone would leave an invisible balloon that still catches clicks meant for what lies
    // under it.
    group->set_blocksRaycasts(visible);
  }
}

plat::Task<> UIInGameResult::AdjustBalloonAreaPositionWhenReadyAsync(plat::CancellationToken token) {
  const auto balloon = resultShareBalloon.Get(*this);
  // Leaves before the guard below exists, so a balloon that is switched off is never made visible
  // from here.
  if (!balloon || !balloon->gameObject().activeSelf()) co_return;
  SetBalloonVisible(false);
  const std::weak_ptr<UIInGameResult> weak = WeakSelfOf(*this);
  const std::weak_ptr<plat::GameObject> balloonObject = balloon->gameObject().SharedFromThis();
  // Visible again however the wait ends, as long as the balloon is still shown.
  struct ShowAtEnd {
    // Weak references, so that a long wait does not keep a closed page alive and the destructor
    // can tell that the page or the balloon is gone.
    std::weak_ptr<UIInGameResult> page;
    std::weak_ptr<plat::GameObject> balloon;
    // Being a destructor, this also runs when a wait ends with an exception, where statements
    // after the co_await lines would be skipped.
    ~ShowAtEnd() {
      const auto self = page.lock();
      const auto object = balloon.lock();
      if (self && object && object->activeSelf()) self->SetBalloonVisible(true);
    }
  } showAtEnd{weak, balloonObject};
  // A destroyed page counts as ready, which ends the wait instead of polling on; the lock after
  // the waits then fails and nothing is placed.
  const auto ready = [&weak] {
    const auto self = weak.lock();
    return !self || self->gameObject().activeInHierarchy();
  };
  co_await plat::WaitUntil(ready, plat::PlayerLoopTiming::Update, token);
  // Gives the page, now active, one more frame before its rectangles are measured.
  co_await plat::NextFrame(plat::PlayerLoopTiming::LateUpdate, token);
  if (const auto self = weak.lock()) self->AdjustBalloonAreaPosition();
}

// Brings the layout up to date within the call. The overlap test reads world positions straight
// afterwards and would otherwise work with those from before pending layout changes.
void UIInGameResult::ForceRebuildBalloonLayout() {
  for (const auto* link : {&balloonAreaRect, &shareBalloonImageRect, &homeButtonOverlapRect})
    if (const auto rect = link->Get(*this)) plat::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
  plat::Canvas::ForceUpdateCanvases();
}

void UIInGameResult::AdjustBalloonAreaPosition() {
  const auto balloon = resultShareBalloon.Get(*this);
  if (!balloon || !balloon->gameObject().activeSelf()) return;
  ForceRebuildBalloonLayout();
  const auto area = balloonAreaRect.Get(*this);
  const auto image = shareBalloonImageRect.Get(*this);
  const auto home = homeButtonOverlapRect.Get(*this);
  // The image and the home button are both required, while the area is optional. Without an
  // overlap neither position is touched.
  if (!image || !home || !IsOverlapping(GetWorldRect(*image), GetWorldRect(*home))) return;
  // Both values are absolute anchored positions, not offsets, so running this again gives the same
  // place.
  if (area) area->anchoredPosition.x = BalloonAreaPositionXWhenOverlapped;
  image->anchoredPosition.x = ShareBalloonImagePositionXWhenOverlapped;
  // Applies the move at once; the waiting coroutine makes the balloon visible as soon as this
  // returns.
  ForceRebuildBalloonLayout();
}

// A 100 by 40 rectangle with a centred pivot is (-50, -20, 100, 40) locally; with its pivot at
// (300, 200) the result is (250, 180, 100, 40).
glm::vec4 UIInGameResult::GetWorldRect(const plat::RectTransform& rect) {
  // Headless rectangles carry no rotation or scale of their own: the world corners are the
  // local rectangle moved to the pivot's world position.
  const glm::vec4 local = rect.rect();
  const glm::vec3 origin = rect.position();
  return {origin.x + local.x, origin.y + local.y, local.z, local.w};
}

bool UIInGameResult::IsOverlapping(const glm::vec4& a, const glm::vec4& b) noexcept {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

void UIInGameResult::OnOpenHome() {
  if (_cloudFadeViewModel) _cloudFadeViewModel->IsDisplayCountDownEnable = false;
  kiv::KivPage::ChangePage(EventHome, nullptr, true);
}

void UIInGameResult::OnClickShare() {
  // Without a view model the share text is still built, with zero points.
  const plat::Decimal points = _viewModel ? _viewModel->ZavoPoints() : plat::Decimal::Zero;
  kiv::SharePlayer::Share(InGameResultTexts::NativeShareText(points, _shareSettings.get()));
}

void UIInGameResult::OnClickShareX() {
  const plat::Decimal points = _viewModel ? _viewModel->ZavoPoints() : plat::Decimal::Zero;
  const std::string text = InGameResultTexts::XShareText(points, _shareSettings.get(),
                                                         _viewModel ? _viewModel->InvitationUrl : std::nullopt);
  const std::weak_ptr<UIInGameResult> weak = WeakSelfOf(*this);
  // The callback may come after the page has closed, hence the weak reference. A reported failure
  // leads to the same alert whatever its cause.
  kiv::SharePlayer::ShareToX(text, {}, {}, [weak](bool succeeded) {
    if (succeeded) return;
    if (const auto self = weak.lock())
      self->ViewTasks().Adopt(self->ShowXAppNotFoundAlertAsync(self->GetCancellationTokenOnDestroy()));
  });
}

plat::Task<> UIInGameResult::ShowXAppNotFoundAlertAsync(plat::CancellationToken token) {
  plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
      kiv::KivLocalize::CommonStr("Error"), kiv::KivLocalize::Str(StringTable, "XNotAvailableMessage"),
      kiv::KivLocalize::CommonStr("Ok"), std::string(), token);
  (void)co_await alert;
}

}  // namespace nerolu
