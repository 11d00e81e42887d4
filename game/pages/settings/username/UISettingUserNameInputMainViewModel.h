#pragma once
// UISettingUserNameInputMainViewModel: the user name page's view model. It loads the name
// the server holds (`me`), sends a new one (`updateMyName`) and keeps what the server said:
// whether the name was taken and, when it was not, the server's reasons one per line. The
// client judges nothing about a name; the server's rules decide.
//
// An accepted name makes the ranking season and its results stale (they show names), so
// both caches are cleared and the next ranking page asks the server again.
//
// Made once per page by Create: online this class, offline
// UISettingUserNameInputTestMainViewModel, which sends nothing and accepts any name.
//
//   auto vm = UISettingUserNameInputMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("", {}, token);               // SettingName from `me`
//   co_await vm->UpdateMyNameApiAsync("Angler", token);  // IsChangeName, ErrorMessage

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class RankingInfoService;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;

class UISettingUserNameInputMainViewModel : public UIProjectMainViewModelBase,
                                            public std::enable_shared_from_this<UISettingUserNameInputMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline the test view model.
  [[nodiscard]] static std::shared_ptr<UISettingUserNameInputMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UISettingUserNameInputMainViewModel();
  ~UISettingUserNameInputMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  /// The player's name as the server last gave it; none until a `me` reply succeeds.
  std::optional<std::string> SettingName;
  /// `updated` of the last update reply.
  bool IsChangeName = false;
  /// The last reply's reasons joined with "\n" when the name was not taken; none when it
  /// was, and none after loading.
  std::optional<std::string> ErrorMessage;
  /// Whether the last update came back with a reply record; without one (a failed or
  /// cancelled request) IsChangeName and ErrorMessage are as they were and the page stays.
  bool HasUpdateReply = false;

  /// The footer's centre and back buttons, the header hidden; then the name from `me`.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The `me` query: SettingName when the reply succeeds, else unchanged.
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken token);
  /// Sends `userName` and records the outcome; an accepted name clears the ranking caches.
  virtual plat::Task<> UpdateMyNameApiAsync(std::string userName, plat::CancellationToken token);

  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();

 protected:
  std::shared_ptr<RankingInfoService> _rankingInfoService;
};

}  // namespace nerolu
