#pragma once
// UIOtherDetailMainViewModel: the other-item detail page's view model. It reads one item
// from the item cache (no server call) and shows its picture, name, rarity, weight or
// skill, deck cell and listing; it derives from the item's method availabilities whether
// it may be listed and moved to the chain (with a wallet, or for listing with the
// in-app-market feature, the server decides; otherwise never, and the message's last line
// turns red); it reads the market's token and the header's balances, fills the shared
// listing and transfer dialogs, and runs the listing preview, listing and withdrawal
// through ItemInfoService. The slots are virtual so that the offline twin
// (UIOtherDetailTestMainViewModel, made by Create while offline) answers in their place.
// Nothing is caught.
//
//   auto vm = UIOtherDetailMainViewModel::Create(resolver);
//   co_await vm->LoadAsync("tackle_list", parameter, token);

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/protocol/ValueObjects.h"
#include "game/ui/facade/UIProjectMainViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

struct Item;
class ItemInfoService;
class UIPageFooterViewModel;
class UIPageHeaderViewModel;
class UIConfirmTransferNFTDialogViewModel;
class UIConfirmTackleSellDialogViewModel;
class UITransferNFTDialogViewModel;
class UITackleSellDialogViewModel;
class UIEditTacklePriceDialogViewModel;
class UIRaritySymbolViewModel;
class UIUrlImageViewModel;
class UISellLabelViewModel;
class UISkillValueViewModel;
class UIHelpPopupViewModel;

enum class UIOtherDetailDisplayMode : std::int32_t { ShelfMode = 0, SellMode = 1 };

class UIOtherDetailMainViewModel : public UIProjectMainViewModelBase,
                                   public std::enable_shared_from_this<UIOtherDetailMainViewModel> {
 public:
  /// The page scope's factory: online this class, offline UIOtherDetailTestMainViewModel.
  [[nodiscard]] static std::shared_ptr<UIOtherDetailMainViewModel> Create(plat::di::IObjectResolver& resolver);

  UIOtherDetailMainViewModel();
  ~UIOtherDetailMainViewModel() override;

  void Inject(plat::di::IObjectResolver& resolver);

  // --- shared view models (injected) ----------------------------------------------------------
  std::shared_ptr<UIPageFooterViewModel> PageFooterViewModel;
  std::shared_ptr<UIPageHeaderViewModel> PageHeaderViewModel;
  std::shared_ptr<UIConfirmTransferNFTDialogViewModel> ConfirmTransferNftDialogViewModel;
  std::shared_ptr<UIConfirmTackleSellDialogViewModel> ConfirmTackleSellDialogViewModel;
  std::shared_ptr<UITransferNFTDialogViewModel> TransferNftDialogViewModel;
  std::shared_ptr<UITackleSellDialogViewModel> TackleSellDialogViewModel;
  std::shared_ptr<UIEditTacklePriceDialogViewModel> EditTacklePriceDialogViewModel;

  // --- what the page shows --------------------------------------------------------------------
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  ItemId OtherItemId;
  std::shared_ptr<::nerolu::UIUrlImageViewModel> UIUrlImageViewModel;
  /// The item is listed (status "FOR_SALE").
  bool IsShowSellLabel = false;
  std::shared_ptr<UISellLabelViewModel> SellLabelViewModel;
  std::string OtherItemName;
  /// Kilograms; 0 when the item has none.
  float Weight = 0;
  UIOtherDetailDisplayMode DisplayMode = UIOtherDetailDisplayMode::ShelfMode;
  /// The last listing preview allowed listing at that price.
  bool IsEnableListing = false;
  /// The last listing preview's reasons, one per line.
  std::string AlertDialogMessage;
  bool IsHasSkill = false;
  std::shared_ptr<UIRaritySymbolViewModel> SkillEffectRaritySymbolViewModel;
  std::shared_ptr<UIRaritySymbolViewModel> SkillRangeRaritySymbolViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillEffectData;
  std::shared_ptr<UISkillValueViewModel> SkillRangeData;
  std::shared_ptr<UISkillValueViewModel> SkillPowerData;
  std::shared_ptr<UIHelpPopupViewModel> SkillEffectHelpPopupViewModel;
  /// Whether the sell button works, and the conditions shown when it does not.
  bool IsListableOnMarket = false;
  std::string ListingUnavailableMessage;
  /// Whether the transfer button works, and the conditions shown when it does not.
  bool IsTransferableToChain = false;
  std::string TransferUnavailableMessage;
  /// The deck cell (1 to 16) holding the item, 0 when it is on none.
  std::int32_t ZoneNum = 0;
  /// The ids the arrows step through.
  std::vector<ItemId> OtherItemIdList;

  std::shared_ptr<ItemInfoService> itemInfoService;

  // --- slots ----------------------------------------------------------------------------------
  /// Frame settings, the parameter (a UIOtherDetailPageParameter; any other keeps the
  /// fields), the item, the market, the deck, then the four dialogs.
  virtual plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken token);
  /// The cached item of that id (no server call).
  virtual plat::Task<> OnGetOtherItemApiAsync(std::string id, plat::CancellationToken token);
  virtual plat::Task<> OnGetMarketInfoApiAsync(plat::CancellationToken token);
  virtual plat::Task<> OnGetDeckApiAsync(plat::CancellationToken token);
  /// `price`: the text the player typed.
  virtual plat::Task<> OnPrepareListingItemApiAsync(ItemId id, std::string price, plat::CancellationToken token);
  /// `price`: the preview's list price, as the confirmation dialog passes it.
  virtual plat::Task<> OnListItemApiAsync(ItemId id, std::string price, plat::CancellationToken token);
  virtual plat::Task<> OnCancelListingItemApiAsync(ItemId id, plat::CancellationToken token);

  // --- helpers --------------------------------------------------------------------------------
  void SetOtherItem(const Item& item);
  void UpdateItemSellPriceOfViewModel();
  /// The message with its last line (split on "\n", empty parts kept) wrapped in red.
  [[nodiscard]] static std::string DecorateLastLineAsError(std::string_view message);
  void InitializePageFooterViewModel();
  void InitializePageHeaderViewModel();
  void InitializeTackleSellDialogViewModel();
  void InitializeEditTacklePriceDialogViewModel();
  void InitializeTransferNftDialogViewModel();
  void InitializeConfirmTransferNftDialogViewModel();
};

}  // namespace nerolu
