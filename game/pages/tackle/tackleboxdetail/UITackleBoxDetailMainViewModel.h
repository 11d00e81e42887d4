#pragma once
// UITackleBoxDetailMainViewModel: the tackle box detail page's view model. It reads one box
// from the tackle-box cache (no server call), builds its image, rarity, listing label,
// parent cards and rarity-probability help, reads the market's token and the header's
// balances, fills the shared listing and transfer dialogs, and runs the box's server
// operations (open, listing preview, listing, withdrawal) through TackleBoxInfoService.
// The slots are virtual so that the offline twin (UITackleBoxDetailTestMainViewModel, made
// by Create while offline) answers in their place. Nothing is caught.
//
//   auto vm = UITackleBoxDetailMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("tackle_list", parameter, token);
//   co_await vm->OnOpenTackleBoxApiAsync(vm->TackleBoxId, token);  // the cut scene's model is filled

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

struct TackleBox;
class TackleBoxInfoService;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTackleSellDialogViewModel;
class UITransferNFTDialogViewModel;
class UITackleSellDialogViewModel;
class UIEditTacklePriceDialogViewModel;
class UITackleBoxOpenCutSceneViewModel;
class UIRaritySymbolViewModel;
class UIUrlImageViewModel;
class UISellLabelViewModel;
class UITackleDetailInfoViewModel;
class UIHelpPopupViewModel;

enum class UITackleBoxDetailDisplayMode : std::int32_t { ShelfMode = 0, SellMode = 1 };

class UITackleBoxDetailMainViewModel : public UIProjectMainViewModelBase,
                                       public std::enable_shared_from_this<UITackleBoxDetailMainViewModel> {
 public:
  /// The asset id of the box cards this page fills.
  static constexpr const char* kDisplayAssetId = "00005";

  /// The page scope's factory: online this class, offline UITackleBoxDetailTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UITackleBoxDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UITackleBoxDetailMainViewModel();
  ~UITackleBoxDetailMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> ConfirmTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTackleSellDialogViewModel> ConfirmTackleSellDialogViewModel;
  std::shared_ptr<UITransferNFTDialogViewModel> TransferNftDialogViewModel;
  std::shared_ptr<UITackleSellDialogViewModel> TackleSellDialogViewModel;
  std::shared_ptr<UIEditTacklePriceDialogViewModel> EditTacklePriceDialogViewModel;
  std::shared_ptr<UITackleBoxOpenCutSceneViewModel> TackleBoxOpenCutSceneViewModel;

  // --- what the page shows --------------------------------------------------------------------
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  std::string DisplayAssetId = kDisplayAssetId;
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  /// The box names both tackles it was minted from.
  bool HasParentTackles = false;
  /// Always two cards: parent A, then parent B; or two empty cards.
  std::vector<std::shared_ptr<UITackleDetailInfoViewModel>> MintedFromTackleDetailInfoViewModelList;
  std::shared_ptr<UIHelpPopupViewModel> ProbabilityPopupViewModel;
  UITackleBoxDetailDisplayMode DisplayMode = UITackleBoxDetailDisplayMode::ShelfMode;
  ::nerolu::TackleBoxId TackleBoxId;
  /// The last listing preview allowed listing.
  bool IsEnableListing = false;
  /// An open has succeeded (never set back).
  bool IsEnableOpening = false;
  /// The reasons of the last listing preview, one per line.
  std::string AlertDialogMessage;
  /// The box's rarity as an ETackleBoxRarity value.
  std::int32_t TackleBoxRarityValue = 0;
  /// A local wallet exists.
  bool IsTransferableToChain = false;
  /// The ids the arrows step through.
  std::vector<::nerolu::TackleBoxId> TackleBoxIdList;

  std::shared_ptr<::nerolu::TackleBoxInfoService> tackleBoxInfoService;

  // --- slots ----------------------------------------------------------------------------------
  /// Frame settings, the parameter (a UITackleBoxDetailPageParameter), the box, the market,
  /// the four dialogs, then whether a wallet exists.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The cached box of that id (no server call).
  virtual plat::Task<> OnGetTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId);
  /// Opens the box and fills the box-open cut scene's model with the tackle obtained.
  virtual plat::Task<> OnOpenTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, plat::CancellationToken token);
  /// The market's token onto the labels and dialogs; the header's balances.
  virtual plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token);
  /// `price`: the text the player typed.
  virtual plat::Task<> OnPrepareListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, std::string price,
                                                         plat::CancellationToken token);
  /// `price`: the preview's list price, as the confirmation dialog passes it.
  virtual plat::Task<> OnListTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId, std::string price,
                                               plat::CancellationToken token);
  virtual plat::Task<> OnCancelListingTackleBoxApiAsync(::nerolu::TackleBoxId tackleBoxId,
                                                        plat::CancellationToken token);

  // --- helpers --------------------------------------------------------------------------------
  void SetTackleBox(const TackleBox& tackleBox);
  /// U+2605 repeated (position of the rarity name among ETackleBoxRarity's values) + 1
  /// times, clamped to 1..5.
  [[nodiscard]] static std::string GetStarsForRarity(const std::string& rarity);
  void UpdateTackleBoxDetailSellPriceOfViewModel();
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  void InitializeTackleSellDialogViewModel();
  void InitializeEditTacklePriceDialogViewModel();
  void InitializeTransferNftDialogViewModel();
  void InitializeConfirmTransferNftDialogViewModel();
};

}  // namespace nerolu
