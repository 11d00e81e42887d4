/*
 * Shows a list of texts one page at a time, with a matching picture, and closes with a skip or a
 * decision. InitializeAsync picks the texts, pictures, button label and layout for the mode, and
 * must do so before the view model is bound, because drawing reads those members. Paging moves one
 * index and redraws through ShowPage, while IsLastPage decides when the button groups swap. Both
 * closing buttons go through StartClose, which can add a page change to run after the close.
 */
#include "game/ui/dialog/tips/UITipsDialog.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/page/facade/KivPage.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

template <class T>
void TipsTemplateLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  // A missing key or a value that is not a string leaves the link as it was.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

// Replaces the list only when the key holds an array. Entries that are not strings are dropped and
// later ones move up: ["a", 3, "b"] becomes a, b, so the second page shows b.
void TipsTemplateNames(const nlohmann::json& j, const char* key, std::vector<std::string>& names) {
  if (const auto it = j.find(key); it != j.end() && it->is_array()) {
    names.clear();
    for (const auto& name : *it)
      if (name.is_string()) names.push_back(name.get<std::string>());
  }
}

// Returns null unless the key holds an object, and the drawing code treats null as no localized
// text. An object with only one of the two entries still yields an event, with the other part left
// at its default.
std::shared_ptr<plat::LocalizeStringEvent> TipsTemplateLocalize(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_object()) return nullptr;
  auto text = std::make_shared<plat::LocalizeStringEvent>();
  if (const auto table = it->find("table"); table != it->end() && table->is_string())
    text->table = plat::TableReference::ByName(table->get<std::string>());
  if (const auto entry = it->find("key"); entry != it->end() && entry->is_string()) text->key = entry->get<std::string>();
  return text;
}

// Makes a separate event for each dialog. Drawing writes page numbers into the counter's event, so
// a shared one would carry one dialog's numbers into another.
std::shared_ptr<plat::LocalizeStringEvent> TipsCopyLocalize(const std::shared_ptr<plat::LocalizeStringEvent>& other) {
  return other ? std::make_shared<plat::LocalizeStringEvent>(*other) : nullptr;
}

}  // namespace

// The page index, mode, active lists and label flag are left out on purpose of this list: a copy
// starts from their initializers and InitializeAsync sets them at opening.
UITipsDialog::UITipsDialog(const UITipsDialog& other)
    : UIGameDialog(other),
      contentText(kiv::ComponentLink<UIText>::CopyFor(other.contentText, other)),
      img(kiv::ComponentLink<plat::Image>::CopyFor(other.img, other)),
      imgList(other.imgList),
      firstFishingImgList(other.firstFishingImgList),
      twoButtonObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.twoButtonObject, other)),
      oneButtonObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.oneButtonObject, other)),
      pageCountLocalizeStringEvent(TipsCopyLocalize(other.pageCountLocalizeStringEvent)),
      pageCountText(kiv::ComponentLink<UIText>::CopyFor(other.pageCountText, other)),
      decisionButtonLocalize(TipsCopyLocalize(other.decisionButtonLocalize)),
      decisionButtonText(kiv::ComponentLink<UIText>::CopyFor(other.decisionButtonText, other)),
      closeButtonObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.closeButtonObject, other)) {}

void UITipsDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITipsDialog>("UITipsDialog",
                                            {{"OnClickSkip", &UITipsDialog::OnClickSkip},
                                             {"OnClickNextBtn", &UITipsDialog::OnClickNextBtn},
                                             {"OnClickDecision", &UITipsDialog::OnClickDecision}},
                                            &UITipsDialog::ReadTemplateFields);
}

void UITipsDialog::ReadTemplateFields(UITipsDialog& dialog, const nlohmann::json& j) {
  TipsTemplateLink(j, "contentText", dialog.contentText);
  TipsTemplateLink(j, "img", dialog.img);
  TipsTemplateNames(j, "imgList", dialog.imgList);
  TipsTemplateNames(j, "firstFishingImgList", dialog.firstFishingImgList);
  TipsTemplateLink(j, "twoButtonObject", dialog.twoButtonObject);
  TipsTemplateLink(j, "oneButtonObject", dialog.oneButtonObject);
  // Assigned outright, unlike the links and lists: a missing key sets this to null instead of
  // keeping the earlier value.
  dialog.pageCountLocalizeStringEvent = TipsTemplateLocalize(j, "pageCountLocalizeStringEvent");
  TipsTemplateLink(j, "pageCountText", dialog.pageCountText);
  dialog.decisionButtonLocalize = TipsTemplateLocalize(j, "decisionButtonLocalize");
  TipsTemplateLink(j, "decisionButtonText", dialog.decisionButtonText);
  TipsTemplateLink(j, "closeButtonObject", dialog.closeButtonObject);
}

void UITipsDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITipsDialogViewModel>();
}

// --- opening --------------------------------------------------------------------------------------

plat::Task<> UITipsDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto viewModel = DialogViewModel();
  if (!viewModel) co_return;
  // An earlier opening may have ended on its last page, so the index and both button groups go
  // back to their starting state.
  pageNumber_ = 0;
  SetShown(twoButtonObject, true);
  SetShown(oneButtonObject, false);

  // Kept in a member so that the decision click follows the mode of this opening, even if the
  // shared view model is changed later.
  mode_ = viewModel->DisplayMode;
  const bool firstFishing = mode_ == EUITipsDialogDisplayMode::FirstFishing;
  if (firstFishing) {
    activeImgList_ = firstFishingImgList;
    activeTextList_ = {kiv::KivLocalize::Str("InGameString", "FirstFishingMessage")};
  } else {
    activeImgList_ = imgList;
    activeTextList_ = viewModel->ContentTextList;
  }

  // A single page never reaches the swap in OnClickNextBtn, so the decision button is shown here.
  // An empty list takes the same path.
  if (activeTextList_.size() <= 1) {
    SetShown(twoButtonObject, false);
    SetShown(oneButtonObject, true);
  }
  if (const auto counter = pageCountText.Get(*this)) counter->gameObject().SetActive(activeTextList_.size() > 1);

  const auto label = decisionButtonText.Get(*this);
  if (firstFishing) {
    decisionButtonLocalizeEnabled_ = false;
    if (label) label->SetText(kiv::KivLocalize::Str("InGameString", "StartUpperCase"));
  } else {
    decisionButtonLocalizeEnabled_ = true;
    // The string is refreshed before it is read, so the label gets the current text. Without the
    // event the label keeps what it had.
    if (decisionButtonLocalize) {
      decisionButtonLocalize->RefreshString();
      if (label) label->SetText(decisionButtonLocalize->Text());
    }
  }

  SetShown(closeButtonObject, !firstFishing);

  if (const auto picture = img.Get(*this)) {
    // Both modes write the size and vertical position, so an opening in one mode undoes the layout
    // left by the other. A transform of another kind is left alone.
    if (auto* rect = dynamic_cast<plat::RectTransform*>(&picture->transform())) {
      rect->sizeDelta = firstFishing ? glm::vec2(FirstFishingImgWidth, FirstFishingImgHeight)
                                     : glm::vec2(DefaultImgWidth, DefaultImgHeight);
      rect->anchoredPosition.y = firstFishing ? FirstFishingImgPosY : DefaultImgPosY;
    }
  }

  // Bound last, because an update calls ShowPage, which needs the lists and index set above.
  plat::Task<> bind = SetViewModelAsync(viewModel, cancelToken, true);
  co_await bind;
}

plat::Task<> UITipsDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  ShowPage();
  return plat::Task<>::CompletedTask();
}

void UITipsDialog::ShowPage() {
  const auto page = static_cast<std::size_t>(pageNumber_);
  // An index past the end clears the text; this happens when the list is empty, since page 0 is
  // then already out of range.
  if (const auto text = contentText.Get(*this))
    text->SetText(page < activeTextList_.size() ? activeTextList_[page] : std::string());
  // Later pages keep the last picture when there are fewer pictures than pages.
  if (const auto picture = img.Get(*this); picture && !activeImgList_.empty())
    picture->set_spriteName(activeImgList_[std::min(page, activeImgList_.size() - 1)]);
  // The arguments must be set before the refresh that formats them. On the first of three pages
  // the index is 0 and the arguments are 1 and 3.
  if (pageCountLocalizeStringEvent) {
    pageCountLocalizeStringEvent->SetArguments(
        {std::int64_t{pageNumber_ + 1}, static_cast<std::int64_t>(activeTextList_.size())});
    pageCountLocalizeStringEvent->RefreshString();
    if (const auto counter = pageCountText.Get(*this)) counter->SetText(pageCountLocalizeStringEvent->Text());
  }
}

// Adding one to the index instead of subtracting one from the size avoids unsigned wrap-around on
// an empty list, which counts as being on the last page. With three pages, index 1 gives 2 >= 3,
// false, and index 2 gives 3 >= 3, true.
bool UITipsDialog::IsLastPage() const noexcept {
  return static_cast<std::size_t>(pageNumber_) + 1 >= activeTextList_.size();
}

// --- buttons ------------------------------------------------------------------------------------------

void UITipsDialog::OnClickNextBtn() {
  if (IsLastPage()) return;
  ++pageNumber_;
  ShowPage();
  // Tested again after the step: with three pages, the click that moves from index 1 to 2 swaps
  // the buttons.
  if (IsLastPage()) {
    SetShown(twoButtonObject, false);
    SetShown(oneButtonObject, true);
  }
}

void UITipsDialog::OnClickSkip() { StartClose(UITipsDialogResult::Skip, false); }

void UITipsDialog::OnClickDecision() { StartClose(UITipsDialogResult::Decision, mode_ == EUITipsDialogDisplayMode::Default); }

void UITipsDialog::StartClose(std::int64_t result, bool toShop) {
  StartDecision([this, result, toShop](plat::CancellationToken token) -> plat::Task<> {
    std::function<void()> afterClose;
    // Captures nothing from the dialog, so it can run once the dialog has closed. For other
    // closings the function stays empty.
    if (toShop) afterClose = [] { kiv::KivPage::ChangePageName("Shop", nullptr, true, false, false, "Color"); };
    plat::Task<> close = CloseAsync(result, std::move(afterClose), std::move(token));
    co_await close;
  });
}

void UITipsDialog::SetShown(const kiv::ComponentLink<plat::Transform>& link, bool shown) const {
  // A link that finds no object is skipped, which lets a template omit the close button.
  if (const auto target = link.Get(*this)) target->gameObject().SetActive(shown);
}

}  // namespace nerolu
