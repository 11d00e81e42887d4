#pragma once
// UITackleMintMainViewModel: the tackle mint page's view model. It holds the two parents
// (the left one preset from the page parameter), the mintable tackles as rows of two cards
// with the candidate filter for a slot, the squids owned, the DSR of the server's mint
// information, the preview of the chosen pair (costs, whether minting is possible with the
// server's reasons, the probability text) and the mint itself, which clears the affected
// caches and counts the mint for analytics. The slots are virtual so that the offline twin
// (UITackleMintTestMainViewModel, made by Create while offline) answers in their place.
// Nothing is caught: a failing call reaches its caller, and what an earlier call set stays.
//
//   auto vm = UITackleMintMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("tackle_detail", parameter, token);
//   vm->UpdateTackleListData(false, true);                       // the right slot's candidates
//   co_await vm->OnPrepareMintingTackleBoxApiAsync(left, right, token);
//   if (vm->IsEnableMint) co_await vm->OnMintTackleBoxApiAsync(left, right, token);

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

struct TackleBox;
class TackleBoxInfoService;
class ItemInfoService;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UICommonListFrameViewModel;
class UIAlertZavoButtonDialogViewModel;
class UITackleDetailInfoViewModel;
class UIHelpPopupViewModel;

class UITackleMintMainViewModel : public UIProjectMainViewModelBase,
                                  public std::enable_shared_from_this<UITackleMintMainViewModel> {
 public:
  using ListData = UICommonTackleListItemViewModel::ListData;

  /// The lowest level a parent may have.
  static constexpr std::int32_t kMinParentLevel = 5;

  /// The page scope's factory: online this class, offline UITackleMintTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UITackleMintMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleMintMainViewModel();
  ~UITackleMintMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UICommonListFrameViewModel> ListFrameViewModel;
  std::shared_ptr<UIAlertZavoButtonDialogViewModel> AlertZavoButtonDialogViewModel;

  // --- what the page shows --------------------------------------------------------------------
  /// The candidate rows, two cards a row.
  std::vector<std::shared_ptr<UICommonTackleListItemViewModel>> TackleListViewModel;
  /// Every card of the last load, before filtering.
  std::vector<ListData> AllTackleDataList;
  std::shared_ptr<UITackleDetailInfoViewModel> LeftTackleDetailInfoViewModel;
  std::shared_ptr<UITackleDetailInfoViewModel> RightTackleDetailInfoViewModel;
  /// Made anew by each preview; null before the first.
  std::shared_ptr<UIHelpPopupViewModel> ProbabilityPopupViewModel;
  /// The candidates shown after the last filtering, in display order.
  std::vector<::nerolu::TackleId> TackleIdList;
  /// The tackle detail page's arrow list, handed back to it by the back button.
  std::vector<::nerolu::TackleId> TackleDetailTackleIdList;
  /// The tackle the page was opened on (the left parent at first).
  ::nerolu::TackleId FirstTackleId;
  bool IsSetLeftTackle = false;
  bool IsSetRightTackle = false;
  /// The last preview allowed the mint.
  bool IsEnableMint = false;
  /// The zavo cost of the last preview, as the server wrote it.
  std::string ZavoValue = "0";
  /// The squid cost of the last preview.
  std::int32_t SquidValue = 0;
  /// The squids (items of kind XT1) owned.
  std::int32_t PossessionValue = 0;
  /// The DSR of the server's mint information.
  std::int32_t DsrNum = 0;
  ::nerolu::TackleBoxId MintedTackleBoxAId;
  ::nerolu::TackleBoxId MintedTackleBoxBId;
  UITackleBoxGetDisplayMode TackleBoxGetDisplayMode = UITackleBoxGetDisplayMode::OneTackleBox;
  /// The minted boxes' records, in order.
  std::vector<std::shared_ptr<TackleBox>> TackleBoxList;

  std::shared_ptr<::nerolu::TackleBoxInfoService> _tackleBoxInfoService;
  std::shared_ptr<::nerolu::ItemInfoService> _itemInfoService;

  /// More than one box was minted.
  [[nodiscard]] bool IsGreatSuccess() const noexcept { return TackleBoxList.size() > 1; }

  // --- slots ----------------------------------------------------------------------------------
  /// The parameter (a UITackleMintPageParameter presets the left parent), the frame's modes,
  /// the mintable tackles, the squids owned, the DSR, then the list frame's data.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// Reloads the mintable tackles (from the cache) and rebuilds the rows from all of them.
  virtual plat::Task<> OnGetTacklesApiAsync(plat::CancellationToken token, bool notify);
  /// The candidates for a slot: every loaded tackle but the chosen parents and those that
  /// cannot mint (level below 5, broken, in mint cool time, listed, minted to the limit).
  /// `targetIsLeft` names the slot being chosen; the rows do not depend on it.
  virtual void UpdateTackleListData(std::optional<bool> targetIsLeft, bool notify);
  /// The preview of minting from A (left) and B (right).
  virtual plat::Task<> OnPrepareMintingTackleBoxApiAsync(::nerolu::TackleId parentTackleAId,
                                                         ::nerolu::TackleId parentTackleBId, plat::CancellationToken token);
  /// The mint; the minted boxes' ids, the acquisition page's mode and the boxes' records.
  virtual plat::Task<> OnMintTackleBoxApiAsync(::nerolu::TackleId parentTackleAId, ::nerolu::TackleId parentTackleBId,
                                               plat::CancellationToken token);
  /// The DSR of the server's mint information; a reply that is not Success changes nothing.
  virtual plat::Task<> TackleBoxMintInfoApiAsync(plat::CancellationToken token);

  // --- helpers --------------------------------------------------------------------------------
  /// Counts the squids owned into PossessionValue (`isRefresh` first drops the item cache).
  plat::Task<> GetXt1ItemCountAsync(bool isRefresh, plat::CancellationToken token);
  /// U+2605 repeated (position of the rarity name among ETackleRarity's values) + 1 times,
  /// clamped to 1..5. A text that names no rarity throws.
  [[nodiscard]] static std::string GetStarsForRarity(const std::string& rarity);
  /// The rows of two cards (a last odd card alone); `notify` hands them to the list frame.
  void AddTacklesToList(const std::vector<ListData>& entries, bool notify);
};

}  // namespace nerolu
