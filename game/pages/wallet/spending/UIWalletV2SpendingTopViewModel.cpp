/*
 * Loads the spending side's balances, NFTs and transfer history into display rows, and previews
 * and sends withdrawals to the wallet. LoadAsync runs the loaders one after another, since the
 * balances use the rate read before them and the list frame takes the finished history rows. A
 * prepare call stores the dialog's model and gives the confirmation a callback into this object;
 * the matching send reads what to move from that stored dialog, so it fails unless a prepare came
 * first.
 */
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/EnvUtil.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/WalletUsdRate.h"
#include "game/pages/wallet/backup/WalletApiReplies.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/CostsContainer.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/bridge/UIBridgeTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

namespace {

constexpr std::string_view kSpendingTopLogPrefix = "Spending tab: ";

/// The fee line of a confirmation: the first currency cost of the preview.
template <class Confirm>
void FillSpendingTopFee(Confirm& confirm, const std::optional<std::vector<std::shared_ptr<Cost>>>& costs) {
  // Works for both the token and the NFT confirmation, which share the two fee fields. Costs that
  // are not currency are passed over, and a preview without a currency cost is logged but does not
  // stop the withdrawal.
  const auto currency = CostsContainer(costs).GetCurrencyCosts();
  if (currency.empty() || !currency.front()) {
    kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "a withdrawal preview names no currency fee.");
    return;
  }
  const auto& first = currency.front();
  // An amount that is missing or that TryParse rejects ends as a default Decimal, so a bad fee
  // text does not throw out of the prepare.
  confirm.GasFee = plat::Decimal::TryParse(first->amount.value_or("")).value_or(plat::Decimal());
  confirm.GasFeeTokenType = LocalUserWalletUtil::ConvertCostTypeToTokenType(first->typeValue());
}

// Builds the row for both PreLoad's placeholders and the loaded balances. An empty usdValue means
// that no dollar equivalent is known for the row.
std::shared_ptr<UIDisplayTokenViewModel> SpendingTokenRow(ETokenType tokenType, TokenAmount amount,
                                                          std::optional<plat::Decimal> usdValue) {
  auto row = std::make_shared<UIDisplayTokenViewModel>();
  row->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(tokenType);
  row->TokenName = LocalUserWalletUtil::GetDisplayTokenName(tokenType);
  row->TransferValue = amount;
  row->UsdValue = std::move(usdValue);
  return row;
}

// The bounds are inclusive and compare enumerator order, so a rarity declared after LEGENDARY
// would be left out of the list until the upper bound is moved.
bool IsShownTackleRarity(ETackleRarity rarity) {
  return rarity >= ETackleRarity::COMMON && rarity <= ETackleRarity::LEGENDARY;
}
bool IsShownTackleBoxRarity(ETackleBoxRarity rarity) {
  return rarity >= ETackleBoxRarity::COMMON && rarity <= ETackleBoxRarity::LEGENDARY;
}

/// The row's game id and chain id; false (logged) when the record cannot be moved: no id
/// that is an unsigned 64-bit number, or a chain id that is no unsigned number.
bool FillSpendingNftIds(UITransferNFTViewModel& nft, const std::optional<std::string>& id,
                        const std::optional<std::string>& nftTokenId, std::string_view kind) {
  // Logs the reason and returns false, so that a check below can reject the record in one
  // statement.
  const auto skip = [&](const std::string& why) {
    kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "a spending " + std::string(kind) +
                            " is left out: " + why + ".");
    return false;
  };
  if (!id || id->empty()) return skip("it has no id");
  try {
    std::size_t used = 0;
    // std::stoull accepts a sign and turns "-1" into 18446744073709551615 without an error, so a
    // leading sign is refused before parsing.
    if (id->front() == '-' || id->front() == '+') return skip("its id is no unsigned number");
    (void)std::stoull(*id, &used, 10);
    // std::stoull stops at the first character that is no digit: "12a" parses as 12 with used = 2,
    // while the text has 3 characters, so the id is refused.
    if (used != id->size()) return skip("its id is no unsigned number");
  } catch (const std::exception&) {
    // Reached when there are no digits at all (invalid_argument) or when the number is too large
    // (out_of_range), as with 18446744073709551616.
    return skip("its id is no unsigned 64-bit number");
  }
  // The id is kept as text and parsed again by SpendingItemIdOf when a withdrawal is prepared or
  // sent. The chain id is optional: a missing or empty one still leaves a valid row, and a
  // malformed one rejects the record.
  nft.AssetId = *id;
  if (nftTokenId && !nftTokenId->empty() && !nft.TrySetTokenId(*nftTokenId))
    return skip("its token id is no unsigned number");
  return true;
}

// The row comes back without ids. The caller has to run FillSpendingNftIds on it and drop the row
// when that returns false.
std::shared_ptr<UICommonTransferNFTListItemViewModel> SpendingNftRow(ENonFungibleTokenType kind,
                                                                     std::shared_ptr<UIRaritySymbolViewModel> rarity,
                                                                     std::string imageUrl) {
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Spending;
  nft->TransferNFTType = kind;
  nft->RaritySymbolViewModel = std::move(rarity);
  nft->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(std::move(imageUrl));
  auto row = std::make_shared<UICommonTransferNFTListItemViewModel>();
  row->TransferNftViewModel = std::move(nft);
  return row;
}

// Items are confirmed under the type Other. A kind outside these three throws, which ends the
// prepare before a preview is requested.
UIConfirmTransferNFTDialogNftType ConfirmNftTypeOf(ENonFungibleTokenType kind) {
  switch (kind) {
    case ENonFungibleTokenType::TACKLE: return UIConfirmTransferNFTDialogNftType::Tackle;
    case ENonFungibleTokenType::TACKLE_BOX: return UIConfirmTransferNFTDialogNftType::TackleBox;
    case ENonFungibleTokenType::ITEM: return UIConfirmTransferNFTDialogNftType::Other;
    default: break;
  }
  throw std::out_of_range("A spending NFT of kind " + std::to_string(static_cast<int>(kind)) +
                          " cannot be withdrawn.");
}

// Parses the whole text or throws: "42" gives 42, while "42x" stops with used = 2 against a size
// of 3. Text without digits or beyond 64 bits already throws inside std::stoull.
std::uint64_t SpendingItemIdOf(const std::string& assetId) {
  std::size_t used = 0;
  const auto id = std::stoull(assetId, &used, 10);
  // The sign is tested on the text because std::stoull wraps a negative number to a large positive
  // one and still reports all characters as used.
  if (used != assetId.size() || assetId.empty() || assetId.front() == '-')
    throw std::invalid_argument("The NFT's id \"" + assetId + "\" is no unsigned number.");
  return id;
}

}  // namespace

UIWalletV2SpendingTopViewModel::UIWalletV2SpendingTopViewModel() : kiv::ViewModelBase(true) {
  // Keeps the pointer non-null before PreLoad or LoadAsync has run; InitCommon later replaces this
  // model with one in spending mode.
  SpendingSwitchingDisplayOfTokenAndNftViewModel = std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>();
}

UIWalletV2SpendingTopViewModel::~UIWalletV2SpendingTopViewModel() = default;

std::shared_ptr<UIWalletV2SpendingTopViewModel> UIWalletV2SpendingTopViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  // The choice between the online and the offline model is made once, here; a model that already
  // exists does not change kind when the connection does. Ownership by shared_ptr matters as well,
  // because the Bind methods call weak_from_this.
  std::shared_ptr<UIWalletV2SpendingTopViewModel> model = kiv::Kiv::IsOnline()
                                                              ? std::make_shared<UIWalletV2SpendingTopViewModel>()
                                                              : std::make_shared<UIWalletV2SpendingTopTestMainViewModel>();
  model->InjectFrom(resolver);
  return model;
}

// A dependency that cannot be resolved stays null. The loaders and SetDisplayMode skip the work
// that needs a missing list frame, wallet controller or create-wallet dialog, whereas the Bind
// methods throw when their confirmation is missing.
void UIWalletV2SpendingTopViewModel::InjectFrom(plat::di::IObjectResolver& resolver) {
  MainViewModel = resolver.TryResolve<UIWalletV2TopMainViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  ConfirmCreateWalletDialogViewModel = resolver.TryResolve<UIConfirmCreateWalletDialogViewModel>();
  ConfirmTransferTokenDialogViewModel = resolver.TryResolve<UIConfirmTransferTokenDialogViewModel>();
  ConfirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  AuthenticationDialogViewModel = resolver.TryResolve<UIAuthenticationDialogViewModel>();
  // The type is fully qualified because the member of the same name hides the class inside this
  // scope.
  LocalUserWalletController = resolver.TryResolve<::nerolu::LocalUserWalletController>();
}

void UIWalletV2SpendingTopViewModel::InitCommon() {
  // A new model is made instead of clearing the old one, so rows, pull-downs and display mode all
  // start fresh. The loaders append their rows; without this step a reload would show the tokens
  // twice, and PreLoad's placeholders would stay beside the real balances.
  SpendingSwitchingDisplayOfTokenAndNftViewModel = std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>();
  SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayMode = UIDisplayTokenDisplayMode::Spending;
}

void UIWalletV2SpendingTopViewModel::PreLoad() {
  // The body runs once per object, since running it again after a load would replace the loaded
  // rows with placeholders.
  if (_isPreLoaded) return;
  _isPreLoaded = true;
  InitCommon();
  if (!LocalUserWalletController) return;
  for (const auto& [tokenType, data] : LocalUserWalletController->Repository().GetSupportTokenDataMap()) {
    // OnGetSpendingInfoAsync walks the same map with the same filter, so the placeholders and the
    // loaded rows cover the same tokens. Change both together.
    if (!data || data->IsWalletOnly) continue;
    // InvalidValue marks an amount that is not known yet, as distinct from a balance of zero.
    SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList.push_back(
        SpendingTokenRow(tokenType, TokenAmount(TokenAmount::InvalidValue), std::nullopt));
  }
}

plat::Task<> UIWalletV2SpendingTopViewModel::LoadAsync(plat::CancellationToken cancel) {
  // Discards the placeholders or the rows of an earlier load before the loaders append theirs.
  InitCommon();
  // The rate comes before the balances because OnGetSpendingInfoAsync uses _usdRateUt to work out
  // the dollar value of the UT row.
  plat::Task<> rate = OnGetUsdAutoRatesAsync(cancel);
  co_await rate;
  // Checked after each step, so a cancelled load throws here and starts no further request.
  cancel.ThrowIfCancellationRequested();
  plat::Task<> balances = OnGetSpendingInfoAsync(cancel);
  co_await balances;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> history = OnLoadSpendingTransactionDataAsync(cancel);
  co_await history;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> nfts = OnGetSpendingNftInfoAsync(cancel);
  co_await nfts;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> gate = IsWalletAddressSavedToGameServerAsync(cancel);
  co_await gate;
  cancel.ThrowIfCancellationRequested();
  // Runs last because it hands the history rows to the list frame. A load that is cancelled or
  // fails earlier does not reach it and leaves the frame's settings untouched.
  SetDisplayMode();
}

plat::Task<> UIWalletV2SpendingTopViewModel::OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) {
  // Cleared before the read, so that a read that throws leaves no rate from an earlier load; the
  // conversion then receives an empty rate.
  _usdRateUt.reset();
  plat::Task<std::optional<plat::Decimal>> read = ReadUtUsdRateAsync(cancel);
  _usdRateUt = co_await read;
}

plat::Task<> UIWalletV2SpendingTopViewModel::OnGetSpendingInfoAsync(plat::CancellationToken cancel) {
  plat::Task<LocalUserWalletSpendingInfo> read = LocalUserWalletUtil::GetSpendingInfoAsync(cancel);
  const LocalUserWalletSpendingInfo info = co_await read;
  cancel.ThrowIfCancellationRequested();
  // Without the controller the supported tokens are unknown, so no rows are added and the load
  // goes on with its next step.
  if (!LocalUserWalletController) co_return;
  // Taken after the await on purpose: InitCommon may replace the display model while the read is
  // suspended, and a reference fetched earlier could then point into a destroyed object.
  auto& rows = SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList;
  for (const auto& [tokenType, data] : LocalUserWalletController->Repository().GetSupportTokenDataMap()) {
    if (!data || data->IsWalletOnly) continue;
    // Stays at its default for a supported token that is none of the three below; such a token
    // still gets a row.
    plat::Decimal amount;
    std::optional<plat::Decimal> usd;
    switch (tokenType) {
      case ETokenType::UT:
        amount = info.CoinUtValue;
        // UT is the one token here with a dollar value, as _usdRateUt is its rate; the GT and NT
        // rows keep an empty usd.
        usd = UsdEquivalentText::CalcUtUsdValue(info.CoinUtValue, _usdRateUt);
        break;
      case ETokenType::GT: amount = info.CoinGtValue; break;
      case ETokenType::NT: amount = info.CoinNtValue; break;
      default: break;
    }
    rows.push_back(SpendingTokenRow(tokenType, TokenAmount(amount), std::move(usd)));
  }
}

plat::Task<> UIWalletV2SpendingTopViewModel::OnLoadSpendingTransactionDataAsync(plat::CancellationToken cancel) {
  // Empties the list before the request, so that a failed read leaves no rows of an earlier load.
  SpendingTransferHistoryListData.clear();
  plat::Task<std::vector<LocalUserWalletTransactionData>> read =
      LocalUserWalletUtil::LoadSpendingTransactionDataListAsync(cancel);
  const std::vector<LocalUserWalletTransactionData> entries = co_await read;
  cancel.ThrowIfCancellationRequested();
  // Rebuilt from scratch, so an earlier load that was cancelled leaves nothing behind.
  SpendingTransferHistoryListData.clear();
  SpendingTransferHistoryListData.reserve(entries.size());
  // The two place names are looked up once and reused for all entries.
  const std::string spending = kiv::KivLocalize::CommonStr("Spending");
  const std::string wallet = kiv::KivLocalize::CommonStr("Wallet");
  for (const auto& entry : entries) {
    // The direction decides both names: SPENDING_TO_CHAIN reads from Spending to Wallet, and
    // CHAIN_TO_SPENDING the other way round.
    const bool toChain = entry.direction == saved::ESpendingTransferHistoryDirection::SPENDING_TO_CHAIN;
    const bool toSpending = entry.direction == saved::ESpendingTransferHistoryDirection::CHAIN_TO_SPENDING;
    // With any other direction the names could not be chosen, so the entry is logged and skipped
    // while the rest of the history still loads.
    if (!toChain && !toSpending) {
      kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "a history entry of unknown direction (" +
                              std::to_string(static_cast<int>(entry.direction)) + ") is left out.");
      continue;
    }
    auto detail = std::make_shared<UITokenTransferHistoryDetailInfoViewModel>();
    detail->TransactionHash = entry.transactionHash;
    detail->TransferFromName = toChain ? spending : wallet;
    detail->TransferToName = toChain ? wallet : spending;
    detail->PaymentValue = entry.paymentAmount;
    // This cast and the ones below carry numbers from the stored entry straight into display
    // enums, so the enumerators on both sides must keep matching values.
    detail->TransferHistoryType = static_cast<TransferHistoryType>(entry.direction);
    detail->PaymentTokenType = static_cast<ETokenType>(entry.paymentTokenType);
    detail->NftId = entry.nftId;
    detail->NftType = static_cast<ENonFungibleTokenType>(entry.nftType);
    detail->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(entry.nftImageUrl);
    // Entry dates are treated as UTC and shifted to local time for display.
    detail->TransactionDate = EnvUtil::ConvertUtcToLocal(entry.Date());
    detail->TransferHistoryStatus = static_cast<ESpendingTransferHistoryStatus>(entry.status);
    auto row = std::make_shared<UICommonTransferHistoryListItemViewModel>();
    row->DetailInfoViewModel = std::move(detail);
    SpendingTransferHistoryListData.push_back(std::move(row));
  }
}

plat::Task<> UIWalletV2SpendingTopViewModel::OnGetSpendingNftInfoAsync(plat::CancellationToken cancel) {
  plat::Task<LocalUserWalletSpendingNftInfo> read = LocalUserWalletUtil::GetSpendingNftInfoAsync(cancel);
  const LocalUserWalletSpendingNftInfo info = co_await read;
  cancel.ThrowIfCancellationRequested();

  // The rows are sorted into one list per kind first and attached to the pull-downs at the end. A
  // record that cannot be shown is skipped by itself and does not fail the load.
  std::vector<std::shared_ptr<UICommonTransferNFTListItemViewModel>> tackles, boxes, squids;
  tackles.reserve(info.NftTackles.size());
  for (const auto& tackle : info.NftTackles) {
    if (!tackle) continue;
    const ETackleRarity rarity = tackle->rarityValue();
    if (!IsShownTackleRarity(rarity)) {
      kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "a spending tackle of unknown rarity is left out.");
      continue;
    }
    // A broken tackle shows its separate broken picture. If the chosen picture has no address, the
    // row is kept with an empty one.
    auto row = SpendingNftRow(ENonFungibleTokenType::TACKLE,
                              std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default),
                              (tackle->broken ? tackle->brokenImageUrl : tackle->imageUrl).value_or(""));
    // The helper has already logged the reason, so a rejected record is dropped without a second
    // message.
    if (!FillSpendingNftIds(*row->TransferNftViewModel, tackle->id, tackle->nftTokenId, "tackle")) continue;
    // Level, durability and the broken flag are set for tackles alone; boxes and items get no
    // status model.
    auto status = std::make_shared<UITackleStatusViewModel>();
    status->Level = tackle->level;
    status->Hp = tackle->durabilityHearts;
    status->IsBroken = tackle->broken;
    row->TransferNftViewModel->TackleStatusViewModel = std::move(status);
    tackles.push_back(std::move(row));
  }
  boxes.reserve(info.NftTackleBoxes.size());
  for (const auto& box : info.NftTackleBoxes) {
    if (!box) continue;
    const ETackleBoxRarity rarity = box->rarityValue();
    if (!IsShownTackleBoxRarity(rarity)) {
      kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) +
                              "a spending tackle box of unknown rarity is left out.");
      continue;
    }
    auto row = SpendingNftRow(ENonFungibleTokenType::TACKLE_BOX,
                              std::make_shared<UIRaritySymbolViewModel>(rarity, EUIRaritySymbolDisplayType::Default),
                              box->imageUrl.value_or(""));
    if (!FillSpendingNftIds(*row->TransferNftViewModel, box->id, box->nftTokenId, "tackle box")) continue;
    boxes.push_back(std::move(row));
  }
  squids.reserve(info.NftSquids.size());
  for (const auto& item : info.NftSquids) {
    if (!item) continue;
    // The picture comes from the master record, which is dereferenced below, so an item without
    // one cannot become a row.
    if (!item->itemMaster) {
      kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "a spending item without its master is left out.");
      continue;
    }
    // An item takes its rarity symbol from its stars, and unlike tackles and boxes it passes
    // through no range check.
    auto row = SpendingNftRow(ENonFungibleTokenType::ITEM,
                              std::make_shared<UIRaritySymbolViewModel>(item->stars, EUIRaritySymbolDisplayType::Default),
                              item->itemMaster->imageUrl.value_or(""));
    if (!FillSpendingNftIds(*row->TransferNftViewModel, item->id, item->nftTokenId, "item")) continue;
    squids.push_back(std::move(row));
  }

  // Without the controller there is no list of supported kinds, so the rows built above are
  // dropped and no pull-down appears.
  if (!LocalUserWalletController) co_return;
  auto& pullDowns = SpendingSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList;
  // The pull-downs follow the supported kinds, not the records found: with three tackles and no
  // boxes, a supported tackle box kind still gets a pull-down with an empty list.
  for (const auto& [kind, data] : LocalUserWalletController->Repository().GetSupportNftDataMap()) {
    if (!data) continue;
    auto pullDown = std::make_shared<UITransferNFTPullDownViewModel>();
    pullDown->DisplayNftType = data->TokenType;
    // Each pull-down gets a list frame model of its own, separate from the one that shows the
    // transfer history.
    pullDown->ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
    switch (data->TokenType) {
      case ENonFungibleTokenType::TACKLE: pullDown->TransferNftViewModelListData = tackles; break;
      case ENonFungibleTokenType::TACKLE_BOX: pullDown->TransferNftViewModelListData = boxes; break;
      case ENonFungibleTokenType::ITEM: pullDown->TransferNftViewModelListData = squids; break;
      default:
        // A kind the spending side does not hold (XT1) gets no pull-down.
        kiv::KivLog::WarningLog(std::string(kSpendingTopLogPrefix) + "the supported NFT kind " +
                                std::to_string(static_cast<int>(data->TokenType)) + " has no spending list.");
        // Inside the switch this continues the surrounding loop, so the pull-down made above is
        // discarded and push_back is not reached.
        continue;
    }
    pullDowns.push_back(std::move(pullDown));
  }
}

plat::Task<> UIWalletV2SpendingTopViewModel::IsWalletAddressSavedToGameServerAsync(plat::CancellationToken cancel) {
  plat::Task<bool> read = LocalUserWalletUtil::IsWalletAddressSavedToGameServerAsync(cancel);
  const bool saved = co_await read;
  cancel.ThrowIfCancellationRequested();
  // The flag is the inverse of the reply: creating a wallet is offered while the game server has
  // no wallet address saved, and withheld once it has one.
  if (ConfirmCreateWalletDialogViewModel) ConfirmCreateWalletDialogViewModel->IsEnableCreateWallet = !saved;
}

void UIWalletV2SpendingTopViewModel::SetDisplayMode() {
  // Nothing is shown without a list frame. Otherwise the frame is limited to transfer history
  // rows, and it needs the rows already built, which is why LoadAsync calls this at its end.
  if (!ListFrameViewModel) return;
  ListFrameViewModel->DisplayDataList = CommonListRows::Of(SpendingTransferHistoryListData);
  ListFrameViewModel->DisplayType = CommonListType::TransferHistory;
  ListFrameViewModel->CreateTypeList = {CommonListType::TransferHistory};
}

std::string UIWalletV2SpendingTopViewModel::ReceivingAccountId() const {
  // The receiving account is the user's mail address, or an empty string when there is none. The
  // offline model overrides this method, and both Bind methods go through it.
  return LocalUserWalletUtil::GetMailAddress().value_or("");
}

void UIWalletV2SpendingTopViewModel::BindTokenWithdrawal(const std::shared_ptr<UITransferTokenDialogViewModel>& dialog) {
  // OnSendTokenFromSpendingToWalletAsync reads the token and amount from this stored model, so
  // binding another dialog also changes what a later send moves.
  SpendingTransferTokenDialogViewModel = dialog;
  if (!ConfirmTransferTokenDialogViewModel) throw std::logic_error("The token confirmation's view model is missing.");
  auto& confirm = *ConfirmTransferTokenDialogViewModel;
  // This object owns the confirmation's model and that model stores the callback. A shared_ptr in
  // the capture would close a cycle and keep both alive, so the callback holds a weak one.
  const std::weak_ptr<UIWalletV2SpendingTopViewModel> weak = weak_from_this();
  confirm.SendTokenFromSpendingToWalletAsync = [weak](plat::CancellationToken cancel) -> plat::Task<SendTokenToWalletReply> {
    const auto self = weak.lock();
    // The confirmation can outlive the tab; a send started after that throws instead of using a
    // destroyed object.
    if (!self) throw std::logic_error("The spending tab's view model has ended.");
    return self->OnSendTokenFromSpendingToWalletAsync(cancel);
  };
  confirm.DisplayMode = UIConfirmTransferTokenDialogDisplayMode::TransferMode;
  // A null dialog is tolerated here, unlike in BindNftWithdrawal: the confirmation gets the type
  // NUM and an invalid amount, and a later send throws because no dialog is stored.
  confirm.TokenType = std::make_shared<UITokenImgViewModel>(dialog ? dialog->TokenType() : ETokenType::NUM);
  confirm.AmountResult = dialog ? dialog->AmountValue : TokenAmount(TokenAmount::InvalidValue);
  confirm.AccountId = ReceivingAccountId();
}

void UIWalletV2SpendingTopViewModel::BindNftWithdrawal(const std::shared_ptr<UITransferNFTDialogViewModel>& dialog) {
  // Tested before anything is stored, so a null dialog leaves an earlier binding as it was.
  if (!dialog) throw std::invalid_argument("An NFT withdrawal needs its dialog's view model.");
  SpendingTransferNftDialogViewModel = dialog;
  if (!ConfirmTransferNftDialogViewModel) throw std::logic_error("The NFT confirmation's view model is missing.");
  auto& confirm = *ConfirmTransferNftDialogViewModel;
  // Weak for the same reason as in BindTokenWithdrawal: the callback is stored in a model that
  // this object owns.
  const std::weak_ptr<UIWalletV2SpendingTopViewModel> weak = weak_from_this();
  confirm.SendNftFromSpendingToWalletAsync = [weak](plat::CancellationToken cancel) -> plat::Task<SendNftToWalletReply> {
    const auto self = weak.lock();
    if (!self) throw std::logic_error("The spending tab's view model has ended.");
    return self->OnSendNftFromSpendingToWalletAsync(cancel);
  };
  confirm.DisplayMode = UIConfirmTransferNFTDialogDisplayMode::TransferMode;
  // Throws for a kind that cannot be withdrawn, which keeps the prepare from requesting a preview
  // for it.
  confirm.UIConfirmTransferNftDialogNftType = ConfirmNftTypeOf(dialog->UITransferNftDialogNftType);
  confirm.TokenId = dialog->TokenId;
  confirm.AssetId = dialog->AssetId;
  // The confirmation gets an image model of its own with the same address, or with an empty one if
  // the dialog has no picture, so the two dialogs do not share image state.
  confirm.UrlImageViewModel =
      std::make_shared<UIUrlImageViewModel>(dialog->UrlImageViewModel ? dialog->UrlImageViewModel->ImageUrl : std::string());
  confirm.TransferNftType = dialog->UITransferNftDialogNftType;
  confirm.AccountId = ReceivingAccountId();
}

plat::Task<bool> UIWalletV2SpendingTopViewModel::OnPrepareSendTokenFromSpendingToWalletAsync(
    std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) {
  // Has to come before the request: it checks that the confirmation's model exists, which the code
  // after the await dereferences without a test.
  BindTokenWithdrawal(transferTokenDialogViewModel);
  const ETokenType tokenType = transferTokenDialogViewModel ? transferTokenDialogViewModel->TokenType() : ETokenType::NUM;
  const TokenAmount amount =
      transferTokenDialogViewModel ? transferTokenDialogViewModel->AmountValue : TokenAmount(TokenAmount::InvalidValue);
  plat::Task<PrepareSendTokenToWalletReply> prepare =
      LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(tokenType, amount.ApiValue(), cancel);
  const PrepareSendTokenToWalletReply reply = co_await prepare;
  cancel.ThrowIfCancellationRequested();
  // A reply without a record says nothing about whether the withdrawal is allowed, so it counts as
  // a failure and not as a refusal.
  if (!reply.Record) throw std::runtime_error("The withdrawal preview has no answer.");
  auto& confirm = *ConfirmTransferTokenDialogViewModel;
  // A refusal is a normal result: with requestable false, the joined reasons become the alert
  // text, the transfer is disabled, the fee is still filled in and the method returns false.
  if (!reply.Record->requestable) confirm.AlertDialogMessage = JoinWalletApiReasons(reply.Record->reasons);
  confirm.IsEnableTransfer = reply.Record->requestable;
  FillSpendingTopFee(confirm, reply.Record->costs);
  co_return reply.Record->requestable;
}

plat::Task<SendTokenToWalletReply> UIWalletV2SpendingTopViewModel::OnSendTokenFromSpendingToWalletAsync(
    plat::CancellationToken cancel) {
  // The local copy keeps the dialog's model alive during the await, even if another prepare
  // replaces the member meanwhile.
  const auto dialog = SpendingTransferTokenDialogViewModel;
  if (!dialog) throw std::logic_error("No token withdrawal has been prepared.");
  // Token and amount come from the dialog's model at this moment, not from the confirmation, so
  // they must not change between the preview and the send if both are to describe the same
  // transfer.
  plat::Task<SendTokenToWalletReply> send =
      LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(dialog->TokenType(), dialog->AmountValue.ApiValue(), cancel);
  co_return co_await send;
}

plat::Task<bool> UIWalletV2SpendingTopViewModel::OnPrepareSendNftFromSpendingToWalletAsync(
    std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) {
  // Throws on a null dialog, which is why the lines below use the pointer without a test.
  BindNftWithdrawal(transferNftDialogViewModel);
  const ENonFungibleTokenType kind = transferNftDialogViewModel->UITransferNftDialogNftType;
  // An id that is no number throws here, before a preview is requested.
  const std::uint64_t itemId = SpendingItemIdOf(transferNftDialogViewModel->AssetId);
  plat::Task<PrepareSendNftToWalletReply> prepare =
      LocalUserWalletUtil::PrepareSendNftFromSpendingToWalletAsync(kind, itemId, cancel);
  const PrepareSendNftToWalletReply reply = co_await prepare;
  cancel.ThrowIfCancellationRequested();
  if (!reply.Record) throw std::runtime_error("The NFT withdrawal preview has no answer.");
  auto& confirm = *ConfirmTransferNftDialogViewModel;
  // The reply is handled as in the token prepare: a refusal sets the alert text and disables the
  // transfer, and the return value repeats the server's answer.
  if (!reply.Record->requestable) confirm.AlertDialogMessage = JoinWalletApiReasons(reply.Record->reasons);
  confirm.IsEnableTransfer = reply.Record->requestable;
  FillSpendingTopFee(confirm, reply.Record->costs);
  co_return reply.Record->requestable;
}

plat::Task<SendNftToWalletReply> UIWalletV2SpendingTopViewModel::OnSendNftFromSpendingToWalletAsync(
    plat::CancellationToken cancel) {
  // Set by BindNftWithdrawal; without an earlier prepare it is null and the send throws. The local
  // copy keeps the model alive through the await.
  const auto dialog = SpendingTransferNftDialogViewModel;
  if (!dialog) throw std::logic_error("No NFT withdrawal has been prepared.");
  plat::Task<SendNftToWalletReply> send = LocalUserWalletUtil::SendNftFromSpendingToWalletAsync(
      dialog->UITransferNftDialogNftType, SpendingItemIdOf(dialog->AssetId), cancel);
  co_return co_await send;
}

plat::Task<bool> UIWalletV2SpendingTopViewModel::OnPrepareBridgeFromSpendingToWalletAsync(
    std::shared_ptr<UIBridgeTokenDialogViewModel> bridgeTokenDialogViewModel, plat::CancellationToken cancel) {
  // A null dialog sends the invalid amount to the preview and leaves the answer to the server.
  const TokenAmount amount =
      bridgeTokenDialogViewModel ? bridgeTokenDialogViewModel->AmountValue : TokenAmount(TokenAmount::InvalidValue);
  // The bridge preview asks about NT whatever the dialog holds. It binds no confirmation and
  // stores no dialog, so it does not prepare a token send.
  plat::Task<PrepareSendTokenToWalletReply> prepare =
      LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(ETokenType::NT, amount.ApiValue(), cancel);
  const PrepareSendTokenToWalletReply reply = co_await prepare;
  // A missing record counts as a plain no, where the two withdrawal prepares throw; the reasons
  // and the fee are not passed on.
  co_return reply.Record && reply.Record->requestable;
}

}  // namespace nerolu
