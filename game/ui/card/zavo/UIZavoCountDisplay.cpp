/*
 * Shows how many zavos are owned and needed, as a single row and as a group of such rows. A row
 * picks its text, frame and picture by display mode and by the model's IsFished flag, then loads
 * the image into the chosen picture. The group clears its parent and clones a template row for
 * each model, drawing one at a time and attaching it afterwards. A newer group draw cancels the
 * one still running, through the shared rebuildSource_.
 */
#include "game/ui/card/zavo/UIZavoCountDisplay.h"

#include <exception>
#include <utility>

#include "framework/core/util/Kiv.h"
#include "game/ui/card/base/CardSupport.h"
#include "game/ui/controls/ControlSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

using card::CopyLink;
using card::CopyLinkList;
using card::ShowLinked;

namespace {

// Gives null for an index past the end, so a shorter list loses that one element and callers need
// a single null test.
template <class T>
std::shared_ptr<T> LinkAt(const std::vector<kiv::ComponentLink<T>>& links, std::size_t index, const plat::Component& owner) {
  return index < links.size() ? links[index].Get(owner) : nullptr;
}

}  // namespace

UIZavoCountDisplay::UIZavoCountDisplay(const UIZavoCountDisplay& other)
    : Cloneable(other),
      urlImage(CopyLink(other.urlImage, other)),
      zavoImage(CopyLinkList(other.zavoImage, other)),
      zavoCountTxt(CopyLinkList(other.zavoCountTxt, other)),
      frameImage(CopyLinkList(other.frameImage, other)) {}

// Colours the owned number red while it is below the needed one: with 2 of 5 the 2 is wrapped in a
// colour tag. 5 of 5 gives plain "5/5", and a surplus is not capped, so 7 of 5 gives "7/5".
std::string UIZavoCountDisplay::CardCountText(std::int32_t owned, std::int32_t needed) {
  const std::string ownedText = std::to_string(owned);
  const std::string neededText = std::to_string(needed);
  return owned < needed ? "<color=#FF0000>" + ownedText + "</color>/" + neededText : ownedText + "/" + neededText;
}

plat::Task<> UIZavoCountDisplay::InitializeAsync(std::shared_ptr<UIZavoCountDisplayViewModel> viewModel, plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIZavoCountDisplay::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  if (!model) co_return;
  // This replaces the picture in the model itself, so whoever later sets IsFished must also supply
  // the real picture again.
  if (!model->IsFished) model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(kSecretZavoAddress);
  // Must precede the image load, since it decides which picture the image draws into.
  SetDisplayMode(model->ZavoCountDisplayMode);
  if (const auto image = urlImage.Get(*this)) {
    plat::Task<> bind = image->InitializeAsync(model->UrlImageViewModel, std::move(token));
    co_await bind;
  }
}

void UIZavoCountDisplay::ShowAt(const std::vector<kiv::ComponentLink<plat::RawImage>>& links, std::size_t index, bool shown) const {
  if (index < links.size()) ShowLinked(links[index], *this, shown);
}

// Stores the mode in the model, so later draws keep it, and does nothing before a model is bound.
// Pictures 0 and 1 serve the two modes when IsFished is set, 2 and 3 when it is not: Dialog with
// an unfished zavo gives frame 1 and picture 3.
void UIZavoCountDisplay::SetDisplayMode(UIZavoCountDisplayMode mode) {
  const auto model = CurrentViewModel();
  if (!model) return;
  model->ZavoCountDisplayMode = mode;
  const bool seen = model->IsFished;
  std::size_t frame = 0;
  std::size_t picture = 0;
  switch (mode) {
    case UIZavoCountDisplayMode::DetailInfo:
      if (const auto text = LinkAt(zavoCountTxt, 0, *this))
        text->SetText(CardCountText(model->CurrentZavoCount, model->NeededZavoCount), false);
      frame = 0;
      picture = seen ? 0 : 2;
      break;
    case UIZavoCountDisplayMode::Dialog:
      if (const auto text = LinkAt(zavoCountTxt, 1, *this)) text->SetText(std::to_string(model->NeededZavoCount), false);
      frame = 1;
      picture = seen ? 1 : 3;
      break;
    // An unknown mode leaves texts and visibility as they were, though the model already holds it.
    default: return;
  }
  for (std::size_t i = 0; i < frameImage.size(); ++i) ShowLinked(frameImage[i], *this, i == frame);
  // Covers the four known pictures; ShowAt skips those the list lacks, and entries beyond the
  // fourth are untouched.
  for (std::size_t i = 0; i < 4; ++i) ShowAt(zavoImage, i, i == picture);
  if (const auto image = urlImage.Get(*this)) image->SetItemImage(LinkAt(zavoImage, picture, *this));
}

// --- group -----------------------------------------------------------------------------------

UIZavoCountDisplayGroup::UIZavoCountDisplayGroup(const UIZavoCountDisplayGroup& other)
    : Cloneable(other),
      parentPrefab(CopyLink(other.parentPrefab, other)),
      zavoCountDisplayPrefab(CopyLink(other.zavoCountDisplayPrefab, other)) {}

plat::Task<> UIZavoCountDisplayGroup::InitializeAsync(std::shared_ptr<UIZavoCountDisplayGroupViewModel> viewModel,
                                                      plat::CancellationToken token) {
  if (!viewModel) co_return;
  plat::Task<> bind = SetViewModelAsync(std::move(viewModel), std::move(token), true);
  co_await bind;
}

plat::Task<> UIZavoCountDisplayGroup::UpdateViewAsync(std::int32_t, plat::CancellationToken token) {
  const auto model = CurrentViewModel();
  const auto parent = parentPrefab.Get(*this);
  const auto templateRow = zavoCountDisplayPrefab.Get(*this);
  if (!model || !parent) co_return;
  // A rebuild still running stops here: its rows are destroyed below with the others.
  if (rebuildSource_) rebuildSource_->Cancel();
  // Linked to the caller's token, so either the caller or a newer draw can stop this rebuild.
  rebuildSource_.emplace(plat::CancellationTokenSource::CreateLinkedTokenSource({token}));
  // Taken as a local because a later draw replaces rebuildSource_ while this one waits; reading
  // the member then would give the wrong token.
  const plat::CancellationToken rebuildToken = rebuildSource_->Token();

  // Counting down keeps the remaining indexes valid even if a destroyed child leaves the parent at
  // once.
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    auto& child = parent->GetChild(i).gameObject();
    // The template may sit under the same parent and is still needed for cloning.
    if (templateRow && &child == &templateRow->gameObject()) continue;
    plat::Object::Destroy(&child);
  }
  if (!templateRow) co_return;
  const auto templateObject = std::static_pointer_cast<plat::GameObject>(templateRow->gameObject().SharedSelf());
  const auto weakParent = std::weak_ptr<plat::Transform>(parent);
  // A copy of the list, so changes to the model's list during the waits cannot disturb the loop.
  const auto rows = model->ZavoCountDisplayViewModelList;
  for (const auto& rowModel : rows) {
    rebuildToken.ThrowIfCancellationRequested();
    const auto row = kiv::Kiv::InstantiatePrefab<UIZavoCountDisplay>(templateObject);
    row->gameObject().SetActive(true);
    bool drawn = true;
    try {
      plat::Task<> draw = row->InitializeAsync(rowModel, rebuildToken);
      co_await draw;
    } catch (const plat::OperationCanceledException&) {
      // The row has no parent yet, so the clearing loop of a later draw would not find it; it has
      // to be destroyed here.
      plat::Object::Destroy(&row->gameObject());
      throw;
    } catch (const std::exception& e) {
      // Any other failure costs the row its picture but not its place, and the remaining rows are
      // still built.
      drawn = false;
      plat::Debug::LogWarning(std::string("A zavo row failed to draw: ") + e.what());
    }
    const auto target = weakParent.lock();
    // Checked again after the wait, as the parent may be gone or a newer draw may have begun.
    // Cancellation ends in an exception, a lost parent in a quiet return.
    if (!target || !target->IsAlive() || rebuildToken.IsCancellationRequested()) {
      plat::Object::Destroy(&row->gameObject());
      rebuildToken.ThrowIfCancellationRequested();
      co_return;
    }
    if (!drawn)
      if (const auto image = row->urlImage.Get(*row); image && image->ItemImage()) image->ItemImage()->set_texture(nullptr);
    // Attached only after its draw ended, so rows appear in model order and none shows half-drawn.
    row->transform().SetParent(target.get(), false);
  }
}

// Stops a rebuild that is still waiting from adding rows to a destroyed group.
void UIZavoCountDisplayGroup::OnDestroy() {
  if (rebuildSource_) rebuildSource_->Cancel();
  ViewBase::OnDestroy();
}

}  // namespace nerolu
