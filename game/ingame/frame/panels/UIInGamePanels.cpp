/*
 * Fills the in-game panels from their view models: the caught-zavo slots, the set display with its
 * status and skill tabs, and the confirmation buttons. InitializeAsync binds a view model, and
 * UpdateViewAsync copies the bound model into the linked components; a link that resolves to
 * nothing is skipped. Parent panels start their child slots or cards as a group and wait for all
 * of them. The set display also writes back: choosing a tab stores the mode in the model and calls
 * the model's action.
 */
#include "game/ingame/frame/panels/UIInGamePanels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/app/asset/AssetUtil.h"
#include "game/app/style/StyleSettings.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Sprite.h"
#include "platform/text/Format.h"

namespace nerolu {

std::string InGamePanelTexts::ZavoCount(std::int32_t count) { return "×" + std::to_string(count); }

// Three decimals are always written, so 12.5 reads 12.500.
std::string InGamePanelTexts::PointValue(const plat::Decimal& points) { return plat::Format("{0:F3}", points); }

// Zero becomes a dash. Other values carry a sign and at most two decimals, so 12.5 reads +12.5%.
// The negative section of the format begins with a space, which puts a blank before the minus. The
// percent sign is added by the outer call, since inside a .NET-style number format it would
// multiply the value by 100.
std::string InGamePanelTexts::SkillValue(float value) {
  if (IsApproximatelyZero(value)) return "-";
  return plat::Format("{0}%", plat::Format("{0:+0.##; -0.##; 0;}", value));
}

// The tolerance is the larger of a millionth of the value and eight times the smallest float. A
// positive value is never below a millionth of itself, so the second term decides: only magnitudes
// under about 1.1e-44 count as zero, and 0.0001 does not. NaN fails the comparison and counts as
// not zero.
bool InGamePanelTexts::IsApproximatelyZero(float value) noexcept {
  const float magnitude = std::fabs(value);
  return magnitude < std::max(1.0e-6f * magnitude, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// ---------------------------------------------------------------------------------------------
// Caught-zavo status

std::int64_t UIGetZavoStatus::ZavoColorStyle(EZavoType zavoType) noexcept {
  // Returns the hash of a style name, which SetZavoIcon turns into a colour. Kinds without a case
  // share the small colour.
  switch (zavoType) {
    case EZavoType::M: return kiv::Kiv::H("MidZavoColor");
    case EZavoType::L: return kiv::Kiv::H("BigZavoColor");
    case EZavoType::X: return kiv::Kiv::H("SquidColor");
    default: return kiv::Kiv::H("SmallZavoColor");
  }
}

plat::Task<> UIGetZavoStatus::InitializeAsync(std::shared_ptr<UIGetZavoStatusViewModel> viewModel,
                                              plat::CancellationToken token) {
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), token, true);
  co_await bind;
}

plat::Task<> UIGetZavoStatus::UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken token) {
  const std::shared_ptr<UIGetZavoStatusViewModel> model = CurrentViewModel();
  if (!model) co_return;
  // The count and points are written before the icon load is awaited, so the numbers do not wait
  // for the asset.
  SetZavoCount(model->ZavoCount);
  SetPointValue(model->PointValue);
  plat::Task<> icon = SetZavoIcon(model->ZavoType, token);
  co_await icon;
}

// Loads the icon for a kind, then sets background colour and sprite together, so the old sprite
// never stands on the new colour. The view may be destroyed or asked for another icon during the
// load, so after the await its members are reached only through the locked pointer.
plat::Task<> UIGetZavoStatus::SetZavoIcon(EZavoType zavoType, plat::CancellationToken token) {
  const bool known = zavoType == EZavoType::S || zavoType == EZavoType::M || zavoType == EZavoType::L ||
                     zavoType == EZavoType::X;
  // An unknown kind is replaced by S before both the colour lookup and the load, which keeps the
  // two matching.
  const EZavoType shown = known ? zavoType : EZavoType::S;
  const plat::Color color = Style::GetImageColor(ZavoColorStyle(shown));
  // A later icon request wins over one still loading.
  const std::uint64_t generation = ++iconGeneration_;
  const std::weak_ptr<UIGetZavoStatus> weak = gameObject().GetComponent<UIGetZavoStatus>();
  plat::Task<std::shared_ptr<plat::Sprite>> loading = AssetUtil::LoadZavoIconAsync(shown, std::move(token));
  const std::shared_ptr<plat::Sprite> sprite = co_await loading;
  const auto self = weak.lock();
  // If M is requested as generation 1 and X as generation 2 before M has loaded, M's load finds 2
  // instead of 1 and leaves the view untouched.
  if (!self || !self->IsAlive() || self->iconGeneration_ != generation) co_return;
  if (const auto bg = self->imgZavoIconBg.Get(*self)) bg->set_color(color);
  if (const auto main = self->imgZavoIconMain.Get(*self)) main->set_spriteName(sprite ? sprite->name() : std::string());
}

void UIGetZavoStatus::SetZavoCount(std::int32_t count) {
  if (const auto text = txtZavoCount.Get(*this)) text->SetText(InGamePanelTexts::ZavoCount(count));
}

void UIGetZavoStatus::SetPointValue(const plat::Decimal& points) {
  if (const auto text = txtPointValue.Get(*this)) text->SetText(InGamePanelTexts::PointValue(points));
}

plat::Task<> UIInGameZavoStatus::InitializeAsync(plat::CancellationToken token) {
  // The view model has to be assigned beforehand; without one the panel stays unbound and the task
  // simply completes.
  if (!_viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(_viewModel, token, true);
  co_await bind;
}

plat::Task<> UIInGameZavoStatus::UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken token) {
  const std::shared_ptr<UIInGameZavoStatusViewModel> model = CurrentViewModel();
  if (!model) co_return;
  std::vector<plat::Task<>> slots;
  // A slot takes part only if both its view and its view model exist. The lambda captures locals
  // by reference, which holds because it is called only before the await.
  const auto bind = [&](const kiv::ComponentLink<UIGetZavoStatus>& link,
                        const std::shared_ptr<UIGetZavoStatusViewModel>& slot) {
    if (const auto view = link.Get(*this); view && slot) slots.push_back(view->InitializeAsync(slot, token));
  };
  bind(zavoStatus1, model->ZavoStatus1);
  bind(zavoStatus2, model->ZavoStatus2);
  bind(zavoStatus3, model->ZavoStatus3);
  bind(zavoStatus4, model->ZavoStatus4);
  plat::Task<> together = plat::WhenAll(std::move(slots));
  co_await together;
}

// ---------------------------------------------------------------------------------------------
// Set display

void UIInGameSetDisplay::Awake() {
  ViewBase::Awake();
  // The two colours are looked up once and reused by SetSkillValueText, so Awake has to run before
  // skill values are written.
  plusColor_ = Style::GetTextColor(PlusColorStyle);
  noneColor_ = Style::GetTextColor(NoneColorStyle);
}

void UIInGameSetDisplay::SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const {
  // The link names a Transform, but what is switched is the object that carries it.
  if (const auto object = link.Get(*this)) object->gameObject().SetActive(active);
}

plat::Task<> UIInGameSetDisplay::InitializeAsync(plat::CancellationToken token) {
  // The loading object stays visible until UpdateViewAsync reaches its end; with no view model it
  // is not hidden here.
  SetObjectActive(loadingObject, true);
  if (const auto tackle = tackleDetailInfo.Get(*this)) tackle->SetDisplayMode(UITackleDetailInfo::DisplayMode::LevelMode);
  if (const auto tab = tabButton.Get(*this)) {
    // The tab keeps these callbacks, so they hold the panel weakly: a tap after the panel is gone
    // does nothing, and the callbacks do not keep it alive.
    const std::weak_ptr<UIInGameSetDisplay> weak = gameObject().GetComponent<UIInGameSetDisplay>();
    tab->OnClickFirstButtonAction = [weak] {
      if (const auto self = weak.lock()) self->OnSelectStatus();
    };
    tab->OnClickSecondButtonAction = [weak] {
      if (const auto self = weak.lock()) self->OnSelectSkill();
    };
  }
  if (_viewModel) {
    plat::Task<> bind = SetViewModelAsync(_viewModel, token, true);
    co_await bind;
  }
}

plat::Task<> UIInGameSetDisplay::UpdateViewAsync(std::int32_t /*updateFlag*/, plat::CancellationToken token) {
  const std::shared_ptr<UIInGameSetDisplayViewModel> model = CurrentViewModel();
  if (!model) co_return;
  // The cast relies on the enum's status and skill modes being 0 and 1, the numbers
  // OnActiveDisplayModeUI tests.
  displayMode_ = static_cast<std::int32_t>(model->DisplayMode);
  // This goes through OnSelectStatus or OnSelectSkill, so a refresh also calls the model's select
  // action, just as a tap does. An action that triggers another refresh would come back here.
  OnActiveDisplayModeUI();
  std::vector<plat::Task<>> cards;
  if (const auto tackle = tackleDetailInfo.Get(*this); tackle && model->TackleDetailInfoData) {
    cards.push_back(tackle->InitializeAsync(model->TackleDetailInfoData, token));
  }
  if (const auto land = landDetailInfo.Get(*this); land && model->LandDetailInfoData) {
    cards.push_back(land->InitializeAsync(model->LandDetailInfoData, token));
  }
  const auto item = itemDetailInfo.Get(*this);
  if (item && model->ItemDetailInfoData) cards.push_back(item->InitializeAsync(model->ItemDetailInfoData, token));
  plat::Task<> together = plat::WhenAll(std::move(cards));
  co_await together;
  // The item card is the one card switched on and off by its data. This happens after the loads,
  // so a set without an item hides the card instead of showing the previous item.
  if (item) item->gameObject().SetActive(model->ItemDetailInfoData != nullptr);
  SetSkillValueText(model->BonusValue, bonusValueText);
  SetSkillValueText(model->AutoRepairValue, autoRepairValueText);
  SetSkillValueText(model->ShieldValue, shieldValueText);
  SetSkillValueText(model->ReelValue, reelValueText);
  SetSkillValueText(model->LureValue, lureValueText);
  SetSkillValueText(model->RevivalValue, revivalValueText);
  // The argument must be set and the string refreshed before Text() is read, or the title would
  // show the previous deck position. Position 3 passes the argument 3.
  if (deckSetLocalizeStringEvent) {
    deckSetLocalizeStringEvent->arguments = {std::to_string(model->DeckPosition.Value)};
    deckSetLocalizeStringEvent->RefreshString();
    if (const auto title = deckSetTitleText.Get(*this)) title->SetText(deckSetLocalizeStringEvent->Text());
  }
  // Hidden last, so the loading object covers the panel until cards, skill values and title are
  // all set. A card load that throws leaves it visible.
  SetObjectActive(loadingObject, false);
}

void UIInGameSetDisplay::SetSkillValueText(float value, const kiv::ComponentLink<UIText>& link) {
  const auto text = link.Get(*this);
  if (!text) return;
  text->SetText(InGamePanelTexts::SkillValue(value));
  // Colour and text use the same zero test, so a dash always has the none colour. Negative values
  // get the plus colour as well.
  text->SetColor(InGamePanelTexts::IsApproximatelyZero(value) ? noneColor_ : plusColor_);
}

// Resets the six skill texts to the dash through the value 0. The cards and the title keep their
// contents until the next UpdateViewAsync.
void UIInGameSetDisplay::SetLoading() {
  SetObjectActive(loadingObject, true);
  for (const auto* link : {&bonusValueText, &autoRepairValueText, &shieldValueText, &reelValueText, &lureValueText,
                           &revivalValueText}) {
    SetSkillValueText(0.0f, *link);
  }
}

void UIInGameSetDisplay::SetDisplayMode(std::int32_t mode) {
  displayMode_ = mode;
  OnActiveDisplayModeUI();
}

// Mode 1 shows skills and mode 0 shows status. Any other number stays stored in displayMode_ but
// leaves the visible tab unchanged and calls no action.
void UIInGameSetDisplay::OnActiveDisplayModeUI() {
  if (displayMode_ == 1) {
    OnSelectSkill();
  } else if (displayMode_ == 0) {
    OnSelectStatus();
  }
}

// The mode is written to the model so that the next UpdateViewAsync, which reads it from there,
// keeps this tab. The action is called last, when panel and model already agree, and also when
// this tab was already showing.
void UIInGameSetDisplay::OnSelectStatus() {
  SetObjectActive(statusObject, true);
  SetObjectActive(skillObject, false);
  displayMode_ = 0;
  if (const auto model = CurrentViewModel()) {
    model->DisplayMode = UIInGameSetDisplayDisplayMode::StatusMode;
    if (model->OnSelectStatusAction) model->OnSelectStatusAction();
  }
}

void UIInGameSetDisplay::OnSelectSkill() {
  SetObjectActive(statusObject, false);
  SetObjectActive(skillObject, true);
  displayMode_ = 1;
  if (const auto model = CurrentViewModel()) {
    model->DisplayMode = UIInGameSetDisplayDisplayMode::SkillMode;
    if (model->OnSelectSkillAction) model->OnSelectSkillAction();
  }
}

// The alive test comes first, so gameObject() is not reached on a destroyed view.
bool UIInGameSetDisplay::IsOpen() const { return IsAlive() && gameObject().activeSelf(); }

plat::Task<> UIInGameSetDisplay::OpenAsync(plat::CancellationToken /*token*/) {
  // IsOpen is also false for a destroyed view, hence the second test. A panel already open is left
  // alone, so its select action is not called again.
  if (!IsOpen() && IsAlive()) {
    gameObject().SetActive(true);
    OnActiveDisplayModeUI();
  }
  co_return;
}

plat::Task<> UIInGameSetDisplay::CloseAsync(plat::CancellationToken /*token*/) {
  // Both tab contents are switched off but displayMode_ is kept: a panel closed on the skill tab
  // (1) reopens there, because OpenAsync applies the stored mode.
  if (IsOpen()) {
    gameObject().SetActive(false);
    SetObjectActive(statusObject, false);
    SetObjectActive(skillObject, false);
  }
  co_return;
}

// ---------------------------------------------------------------------------------------------
// Confirmation display

plat::Task<> UIInGameConfirmationDisplay::InitializeAsync(plat::CancellationToken token) {
  if (!_viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(_viewModel, token, true);
  co_await bind;
}

void UIInGameConfirmationDisplay::OnClickConfirmBtn() {
  // A click before a model is bound, or with no action set, is ignored.
  if (const auto model = CurrentViewModel(); model && model->OnClickConfirmAction) model->OnClickConfirmAction();
}

void UIInGameConfirmationDisplay::OnClickContinueBtn() {
  if (const auto model = CurrentViewModel(); model && model->OnClickContinueAction) model->OnClickContinueAction();
}

}  // namespace nerolu
