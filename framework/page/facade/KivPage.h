#pragma once
// KivPage: the static page facade through which views, view models and game services ask
// the page changer to change pages and read the current page. The container builds one
// instance with the page changer; Dispose (or destruction) forgets it.
//
// Changes are started and not awaited: a change already running drops the request (the
// page changer decides). CurrentPageName, IsPageEnable and IsCurrentPage answer without
// a page changer (empty, false, false); the other operations then do nothing or return
// null.
//
//   KivPage::ChangePage("next");
//   auto header = KivPage::GetAddUI<UIPageHeader>(Kiv::H("UIPageHeader"));

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/page/change/PageChanger.h"

namespace kiv {

class KivPage {
 public:
  explicit KivPage(std::shared_ptr<PageChanger> pageChanger);
  ~KivPage();
  KivPage(const KivPage&) = delete;
  KivPage& operator=(const KivPage&) = delete;
  /// Forgets the page changer this instance set.
  void Dispose() noexcept;

  /// Fires the current page's event `pageEventName` without waiting. With
  /// `isCancelSamePage`, an event that leads to the current page does nothing.
  static void ChangePage(const std::string& pageEventName, std::shared_ptr<IPageParameter> pageParameter = nullptr,
                         bool isCancelSamePage = true, bool isNotPushPageHistory = false,
                         bool isForceFadeEnable = false);
  /// Changes to the page named `pageName` (OutAndIn) without waiting. With
  /// `isCancelSamePage`, the current page's own name does nothing.
  static void ChangePageName(const std::string& pageName, std::shared_ptr<IPageParameter> pageParameter = nullptr,
                             bool isCancelSamePage = true, bool isNotPushPageHistory = false,
                             bool isEnableFade = false, std::string fadeName = std::string(PageChanger::DefaultFadeName));
  /// Fires "back" without waiting, never checking for the same page.
  static void HistoryBack();
  /// Drops the newest history entry without changing page.
  static void PopPageHistory();
  /// Completes once the page change under way has ended (at once without a page changer
  /// or a change); see PageChanger::WaitPageChangeEndAsync. What must not be dropped while a
  /// change runs (a return to the title, a reboot, a maintenance notice) waits on it.
  [[nodiscard]] static plat::Task<> WaitPageChangeEndAsync(plat::CancellationToken token = {});

  /// The current page's name; empty without a page changer or a current page.
  [[nodiscard]] static std::string CurrentPageName();
  /// True while a page changer is set.
  [[nodiscard]] static bool IsPageEnable();
  /// Whether the current page's settings name is `pageName` (ordinal, case-sensitive).
  [[nodiscard]] static bool IsCurrentPage(const std::string& pageName);
  /// Ordinal equality of the two names.
  [[nodiscard]] static bool IsPageEnd(const std::string& checkPageName, const std::string& endPageName);

  [[nodiscard]] static std::shared_ptr<PageChanger::PageData> GetCurrentPageData();
  [[nodiscard]] static std::shared_ptr<PageChanger::PageData> GetPrevPageData();
  /// The current page's cancel token; none without a current page or its token source.
  [[nodiscard]] static std::optional<plat::CancellationToken> GetCurrentPageCancelToken();
  [[nodiscard]] static std::shared_ptr<IPageParameter> CurrentPageParameter();
  [[nodiscard]] static std::shared_ptr<UIMainBase> CurrentPageMainUI();
  [[nodiscard]] static std::shared_ptr<PageSceneViewControllerBase> CurrentPageViewController();

  /// An added UI of the current page (PageChanger::GetAddUI).
  [[nodiscard]] static std::shared_ptr<plat::RectTransform> GetAddUI(
      std::int64_t addUIId, std::int64_t layerId = PageChanger::InvalidLayerIdHash);
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> GetAddUI(std::int64_t addUIId,
                                                   std::int64_t layerId = PageChanger::InvalidLayerIdHash) {
    auto changer = Changer();
    return changer ? changer->GetAddUI<T>(addUIId, layerId) : nullptr;
  }
  /// Registers an object that animates with the current page.
  static void SetAnimatablePageObject(std::shared_ptr<IAnimatablePageObject> animatablePageObject);
  /// The next change leaves the camera colour alone.
  static void SetDisableCameraBgColor();
  /// Does nothing.
  static void SetEnablePageLauncher(bool isEnable);

  /// The page changer set, or null.
  [[nodiscard]] static std::shared_ptr<PageChanger> Changer();

 private:
  std::weak_ptr<PageChanger> bound_;
  bool isBound_ = false;
};

}  // namespace kiv
