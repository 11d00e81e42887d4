#pragma once
// UICommunityJoinDialog, key "CommunityJoin": joining a community. In Default the player
// picks a community from the list (each pick runs the page's join preview; a refusal with
// reasons shows them in the framework's alert), then "Join" leads to the confirm stage,
// where "Confirm" closes with "Decision" and cancel goes back to the list; each stage
// change happens 10 frames after the tap. DirectJoin and LeaveAndJoin show the community
// the page chose in the confirm stage at once (LeaveAndJoin with the notice that the
// current community is left first); the page ran the join preview before opening, so the
// join button is pressable there, whatever an earlier Default opening left. A mode or
// stage sets the two buttons' handlers afresh, so each button runs exactly one. A link of
// an entry is offered through the external-link dialog and reaches the browser only as an
// absolute http(s) address.
//
// Template fields (paths from the dialog's object), besides the dialog base's (but
// "cancelButton", which is this dialog's own): "scrollContent" (the scrolled content
// area, a rectangle), "scrollContentBg" (the entries' holder), "communityContentPrefab"
// (the entry template, a UICommonCommunityContent), "communityNameTxt" (UIText),
// "listArea", "confirmArea", "leaveCautionArea" (objects), "joinButton" and
// "cancelButton" (UIButton).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/community/UICommonCommunityContent.h"
#include "game/ui/dialog/community/UICommunityJoinDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIExternalLinkDialogViewModel;

class UICommunityJoinDialog : public UIGameDialog<UICommunityJoinDialog, UICommunityJoinDialogViewModel> {
 public:
  /// Layout units: one entry's height, and the list's height besides its entries.
  static constexpr float CommunityContentHeight = 124.0f;
  static constexpr float EmptyHeight = 36.0f;
  /// Frame updates between a stage tap and the stage change.
  static constexpr int StageChangeFrames = 10;

  UICommunityJoinDialog() = default;
  UICommunityJoinDialog(const UICommunityJoinDialog& other);
  /// Names the view (and its list entry) for templates under their class names.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::RectTransform> scrollContent;
  kiv::ComponentLink<plat::Transform> scrollContentBg;
  kiv::ComponentLink<UICommonCommunityContent> communityContentPrefab;
  kiv::ComponentLink<UIText> communityNameTxt;
  kiv::ComponentLink<plat::Transform> listArea;
  kiv::ComponentLink<plat::Transform> confirmArea;
  kiv::ComponentLink<plat::Transform> leaveCautionArea;
  kiv::ComponentLink<UIButton> joinButton;
  kiv::ComponentLink<UIButton> cancelButton;

  void Inject(plat::di::IObjectResolver& resolver) override;
  /// The view model's LoadAsync, then the view model bound with a forced redraw.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;
  /// Hides the list, the confirm stage and the caution, then builds the display mode.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;

  plat::Task<> SetDisplayModeAsync(UICommunityJoinDialogDisplayMode mode, plat::CancellationToken cancelToken);
  plat::Task<> SetDefaultModeAsync(plat::CancellationToken cancelToken);
  plat::Task<> SetDirectJoinModeAsync(plat::CancellationToken cancelToken);
  plat::Task<> SetLeaveAndJoinModeAsync(plat::CancellationToken cancelToken);

  /// An entry was picked: takes its community, hides the other markers, runs the preview
  /// and follows its answer. Previews run one at a time and only the latest pick's answer
  /// counts; the join button waits for it (a failed preview leaves it as the pick found it).
  plat::Task<> OnClickCommunityContent(std::shared_ptr<UICommonCommunityContent> entry, plat::CancellationToken cancelToken);
  /// An entry's link: asks through the external-link dialog, then opens a web address.
  plat::Task<> OnClickExternalLinkAction(std::string url, plat::CancellationToken cancelToken);

  // The button handlers: each starts its ImplAsync on the dialog's destruction token.
  void OnClickJoinButton();
  void OnClickConfirmButton();
  void OnClickCancelButton();
  void OnClickBackButton();
  plat::Task<> OnClickJoinButtonImplAsync(plat::CancellationToken cancelToken);
  plat::Task<> OnClickConfirmButtonImplAsync(plat::CancellationToken cancelToken);
  plat::Task<> OnClickCancelButtonImplAsync(plat::CancellationToken cancelToken);
  plat::Task<> OnClickBackButtonImplAsync(plat::CancellationToken cancelToken);
  /// Takes the handlers off both buttons.
  void RemoveButtonHandlers();

  /// The handler the join or the cancel button runs now ("" for none).
  [[nodiscard]] const char* JoinButtonHandler() const noexcept;
  [[nodiscard]] const char* CancelButtonHandler() const noexcept;
  /// The live entries the list holds, in order.
  [[nodiscard]] std::vector<std::shared_ptr<UICommonCommunityContent>> CommunityContents() const;


 protected:
  void Awake() override;

 private:
  enum class Handler { None, Join, Confirm, Cancel, Back, BaseCancel };
  void SetButtonHandlers(Handler join, Handler cancel);
  void RunHandler(Handler handler);
  /// Starts a stage or closing handler under the decision guard; presses are ignored while one runs.
  template <class Impl>
  void StartButtonWork(Impl impl);
  void ShowArea(const kiv::ComponentLink<plat::Transform>& link, bool shown) const;
  void SetJoinLabel(const std::string& text) const;
  void SetJoinPressable(bool pressable) const;
  void ShowConfirmStage(bool alsoCaution);
  void ShowListStage();

  std::uint64_t pickCount_ = 0;
  bool isPreviewRunning_ = false;
  Handler joinHandler_ = Handler::None;
  Handler cancelHandler_ = Handler::None;
  std::vector<std::weak_ptr<UICommonCommunityContent>> contents_;
  std::shared_ptr<UIExternalLinkDialogViewModel> externalLinkViewModel_;
};

/// The results UICommunityJoinDialog closes with.
struct UICommunityJoinDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
  static constexpr std::int64_t Cancel = kiv::Kiv::H("Cancel");
};

}  // namespace nerolu
