#pragma once
// The wallet page's overlays and hidings held for one step: each scope undoes its own
// change once, at Close or when it ends (a return, a failure or the state being left), so
// no overlay stays counted open and nothing stays hidden.

#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

/// The counted loading overlay; `force` closes it with its count reset (the create-type
/// states' close).
class WalletPageLoadingScope {
 public:
  explicit WalletPageLoadingScope(bool force = false) : force_(force) { kiv::KivUI::OpenLoading(); }
  ~WalletPageLoadingScope() { Close(); }
  WalletPageLoadingScope(const WalletPageLoadingScope&) = delete;
  WalletPageLoadingScope& operator=(const WalletPageLoadingScope&) = delete;
  void Close() {
    if (!open_) return;
    open_ = false;
    kiv::KivUI::CloseLoading(force_);
  }

 private:
  bool force_;
  bool open_ = true;
};

/// The "Confirming" overlay over the wait for a submitted transaction.
class WalletPageConfirmingScope {
 public:
  WalletPageConfirmingScope() { UIUtil::OpenConfirmingLoading(); }
  ~WalletPageConfirmingScope() { Close(); }
  WalletPageConfirmingScope(const WalletPageConfirmingScope&) = delete;
  WalletPageConfirmingScope& operator=(const WalletPageConfirmingScope&) = delete;
  void Close() {
    if (!open_) return;
    open_ = false;
    UIUtil::CloseConfirmingLoading(false);
  }

 private:
  bool open_ = true;
};

/// The page's contents hidden (a page whose object is gone is left alone).
template <class Page>
class WalletPageHiddenContentsScope {
 public:
  explicit WalletPageHiddenContentsScope(Page& page) : page_(page.WeakPage()) {
    if (const auto p = page_.lock()) p->SetContentsActive(false);
  }
  ~WalletPageHiddenContentsScope() {
    if (const auto p = page_.lock()) p->SetContentsActive(true);
  }
  WalletPageHiddenContentsScope(const WalletPageHiddenContentsScope&) = delete;
  WalletPageHiddenContentsScope& operator=(const WalletPageHiddenContentsScope&) = delete;

 private:
  std::weak_ptr<Page> page_;
};

/// The page footer's object inactive.
class WalletPageFooterInactiveScope {
 public:
  WalletPageFooterInactiveScope() : footer_(UIUtil::GetPageFooter()) {
    if (const auto footer = footer_.lock()) footer->gameObject().SetActive(false);
  }
  ~WalletPageFooterInactiveScope() {
    if (const auto footer = footer_.lock()) footer->gameObject().SetActive(true);
  }
  WalletPageFooterInactiveScope(const WalletPageFooterInactiveScope&) = delete;
  WalletPageFooterInactiveScope& operator=(const WalletPageFooterInactiveScope&) = delete;

 private:
  std::weak_ptr<UIPageFooter> footer_;
};

}  // namespace nerolu
