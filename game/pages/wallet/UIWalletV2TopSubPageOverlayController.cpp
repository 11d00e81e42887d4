/*
 * Switches the wallet tab between its base view and a sub-page by setting object activity. The
 * links are resolved anew for each operation, and those that find nothing are passed over.
 * OpenOverlayPage notifies a sub-page before its object becomes active, whereas ReturnBasePage
 * hides it first and notifies it afterwards. The two DisplayOnly operations change activity
 * without notifying, so a sub-page can step aside and come back.
 */
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"

#include <utility>

#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// Closes the counted loading overlay once when the return ends, however it ends.
class OverlayReturnLoadingGuard {
 public:
  // As a local of a coroutine the guard lives in its frame, so the overlay stays open across the
  // awaits.
  OverlayReturnLoadingGuard() { kiv::KivUI::OpenLoading(); }
  ~OverlayReturnLoadingGuard() { kiv::KivUI::CloseLoading(false); }
  // A copy would close the overlay a second time for a single opening.
  OverlayReturnLoadingGuard(const OverlayReturnLoadingGuard&) = delete;
  OverlayReturnLoadingGuard& operator=(const OverlayReturnLoadingGuard&) = delete;
};

// `target` must not be null, which Targets ensures. The object is asked for again, as
// SetTargetEnable may have run since the list was built.
void SetOverlayObjectActive(const std::shared_ptr<UIWalletV2TopSubPageOverlayTarget>& target, bool active) {
  if (auto* object = target->gameObjectOrNull()) object->SetActive(active);
}

}  // namespace

UIWalletV2TopSubPageOverlayController::UIWalletV2TopSubPageOverlayController(
    const UIWalletV2TopSubPageOverlayController& other)
    : Cloneable(other), basePage(kiv::ComponentLink<plat::Transform>::CopyFor(other.basePage, other)) {
  overlayPageList.reserve(other.overlayPageList.size());
  for (const auto& link : other.overlayPageList)
    overlayPageList.push_back(kiv::ComponentLink<UIWalletV2TopSubPageOverlayTarget>::CopyFor(link, other));
}

// The strong pointers keep the sub-pages alive while a caller loops over them and calls into them.
std::vector<std::shared_ptr<UIWalletV2TopSubPageOverlayTarget>> UIWalletV2TopSubPageOverlayController::Targets()
    const {
  std::vector<std::shared_ptr<UIWalletV2TopSubPageOverlayTarget>> targets;
  targets.reserve(overlayPageList.size());
  for (const auto& link : overlayPageList)
    if (auto target = link.Get(*this); target && target->gameObjectOrNull()) targets.push_back(std::move(target));
  return targets;
}

plat::GameObject* UIWalletV2TopSubPageOverlayController::BaseObject() const {
  const auto base = basePage.Get(*this);
  return base ? base->gameObjectOrNull() : nullptr;
}

std::shared_ptr<IUIWalletV2TopSubPageOverlayBasePage> UIWalletV2TopSubPageOverlayController::BaseView() const {
  auto* object = BaseObject();
  return object ? object->GetComponent<IUIWalletV2TopSubPageOverlayBasePage>() : nullptr;
}

bool UIWalletV2TopSubPageOverlayController::IsOverlayPageOpen() const {
  for (const auto& target : Targets())
    if (target->gameObject().activeSelf()) return true;
  return false;
}

void UIWalletV2TopSubPageOverlayController::OpenOverlayPage(int overlayPageId) {
  const auto self = std::static_pointer_cast<UIWalletV2TopSubPageOverlayController>(SharedSelf());
  for (const auto& target : Targets()) {
    // Set on every sub-page, and before SetTargetEnable, so one that is being enabled can already
    // reach the controller.
    target->OverlayController = self;
    // With id 2 (Swap), the sub-page reporting 2 is enabled and shown, while those reporting 0 and
    // 1 are disabled and hidden.
    const bool match = overlayPageId == target->GetOverlayPageId();
    target->SetTargetEnable(match);
    SetOverlayObjectActive(target, match);
  }
  if (auto* base = BaseObject()) base->SetActive(false);
}

void UIWalletV2TopSubPageOverlayController::DisplayOnlyPage(int overlayPageId) {
  for (const auto& target : Targets()) SetOverlayObjectActive(target, overlayPageId == target->GetOverlayPageId());
  if (auto* base = BaseObject()) base->SetActive(false);
}

void UIWalletV2TopSubPageOverlayController::DisplayOnlyBasePage() {
  for (const auto& target : Targets()) SetOverlayObjectActive(target, false);
  if (auto* base = BaseObject()) base->SetActive(true);
}

plat::Task<> UIWalletV2TopSubPageOverlayController::ReturnBasePage(
    UIWalletV2TopSubPageOverlayTarget::PreReturnCompleteFunc preReturnCompleteFunc, std::any parameter,
    plat::CancellationToken token) {
  // Held in the coroutine frame because members are used after the awaits, when the caller may
  // have dropped its last reference.
  const auto keepAlive = SharedSelf();
  // Declared after keepAlive and so destroyed before it: the overlay closes before the controller
  // can be released.
  const OverlayReturnLoadingGuard loading;
  int overlayPageId = UIWalletV2TopNoOverlayPage;
  for (const auto& target : Targets()) {
    // Read before the next line clears the flag. If several are active, the last in the list wins;
    // if none is, as after DisplayOnlyBasePage, the id stays -1.
    if (target->gameObject().activeSelf()) overlayPageId = target->GetOverlayPageId();
    SetOverlayObjectActive(target, false);
    target->SetTargetEnable(false);
  }
  if (auto* base = BaseObject()) base->SetActive(true);
  if (preReturnCompleteFunc) {
    plat::Task<> before = preReturnCompleteFunc(token);
    co_await before;
  }
  // Looked up only after the first await, so a base object lost in the meantime gives null and the
  // reload is skipped.
  if (const auto view = BaseView()) {
    plat::Task<> reload = view->ReturnOverlayPageToBasePageAsync(overlayPageId, std::move(parameter), token);
    co_await reload;
  }
}

}  // namespace nerolu
