#pragma once
// UIRankingReward: the view of the ranking reward page ("RankingReward"): the season's name
// and term, the zavo tabs of its prizes and the prize rows of the chosen tab, one copy of the
// row template per prize under the scroll content. Without a season, or once its term has
// ended (also when it ends while the page is open: a tab choice then shows it), the page shows
// its out-of-term area instead. Drawn by direct calls, not by change flags.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/main/UIMainBase.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class CommonListItemDetailInfoBase;
class UICommonListFrame;
class UIRankingRewardContent;
class UIRankingRewardContentPart;
class UIRankingRewardMainViewModel;
class UIText;

class UIRankingReward final : public plat::Cloneable<UIRankingReward, kiv::UIMainBase>, public plat::di::IInjectable {
 public:
  using CardPtr = std::shared_ptr<CommonListItemDetailInfoBase>;

  UIRankingReward() = default;
  UIRankingReward(const UIRankingReward& other);

  void Inject(plat::di::IObjectResolver& resolver) override;
  [[nodiscard]] const std::shared_ptr<UIRankingRewardMainViewModel>& ViewModelOfPage() const noexcept { return _viewModel; }

  kiv::ComponentLink<UIText> seasonText;
  kiv::ComponentLink<UIText> termText;
  /// The prize rows' parent, shown only with rows.
  kiv::ComponentLink<plat::Transform> scrollContentBg;
  /// The row copied once per prize (kept hidden outside the rows' parent).
  kiv::ComponentLink<UIRankingRewardContent> rowTemplate;
  /// The reward copied by each row once per reward (kept hidden).
  kiv::ComponentLink<UIRankingRewardContentPart> rewardPartTemplate;
  kiv::ComponentLink<UICommonListFrame> listFrameZavoTabButton;
  /// Everything shown while the season runs, and what is shown instead when it does not.
  kiv::ComponentLink<plat::Transform> rewardDataArea;
  kiv::ComponentLink<plat::Transform> outOfTermArea;

  plat::Task<> InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                     plat::CancellationToken token) override;
  plat::Task<> TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) override { co_return; }
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override { co_return; }
  void StartMainUI() override { _isInitialized = false; }

  plat::Task<> OnClickZavoTabButton(CardPtr component, bool isLong, CardPtr currentSelectInfo);
  plat::Task<> UpdateListView(plat::CancellationToken token);
  [[nodiscard]] const std::optional<std::uint64_t>& SelectedZavoTabButtonId() const noexcept {
    return _selectedZavoTabButtonId;
  }

 private:
  void ShowTerm(bool inTerm);
  plat::Task<> SelectTabAsync(std::optional<std::uint64_t> zavoId, plat::CancellationToken token);

  std::shared_ptr<UIRankingRewardMainViewModel> _viewModel;
  std::optional<std::uint64_t> _selectedZavoTabButtonId;
  bool _isInitialized = true;
  /// Counts the row rebuilds: a rebuild that a later one overtook leaves the rows to it.
  std::uint64_t _rowsGeneration = 0;
};

}  // namespace nerolu
