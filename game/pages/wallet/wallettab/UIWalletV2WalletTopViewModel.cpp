/*
 * Loads and keeps what the wallet tab shows, and passes its sends, swaps, deposits, bridge
 * transfers and wallet creation on to the wallet layer. Create picks the online or the offline
 * class and injects its dependencies. PreLoad puts in placeholder rows, and LoadAsync replaces
 * them with balances, NFTs and history. The rows live in one display object that InitCommon
 * renews, and the methods that append to it count on a fresh one. A deposit has to be prepared
 * before it is sent, because preparing stores the dialog the send step reads. Dependencies may be
 * null and are tested where they are used.
 */
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/WalletUsdRate.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopTestMainViewModel.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/WalletOperations.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/dialog/swap/UIConfirmSwapDialogViewModel.h"
#include "game/ui/dialog/swap/UISlippageToleranceDialogViewModel.h"
#include "game/ui/dialog/swap/UISwapTokenSelectDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferNFTDialogViewModel.h"
#include "game/ui/dialog/transfer/UITransferTokenDialogViewModel.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "platform/async/Awaitables.h"
#include "platform/numeric/NumberParse.h"

namespace nerolu {

namespace {

constexpr std::string_view kWalletTabLogPrefix = "Wallet tab: ";

// Data that cannot be shown goes through here as a warning instead of an exception, so one bad NFT
// or history entry costs its own row and not the whole load.
void WalletTabSkipLog(const std::string& what) {
  kiv::KivLog::WarningLog(std::string(kWalletTabLogPrefix) + what);
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts to unsigned char are needed since std::tolower is undefined for a negative char other than
// EOF.
bool WalletTabSameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns a view into the caller's text, so that text must outlive the result. A text of spaces
// only ends as an empty view, which the loops test before they touch front or back.
std::string_view WalletTabTrimmed(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

/// A rarity shown on a card (COMMON to LEGENDARY) by its name, letter case ignored.
template <class Rarity>
std::optional<Rarity> WalletTabRarityOf(const std::optional<std::string>& text) {
  // A missing rarity is treated like an unknown one: both give null, and the caller then leaves
  // the NFT out.
  if (!text) return std::nullopt;
  const auto& names = EnumTraits<Rarity>::names;
  // The index doubles as the enum's value, so the names have to stand in the order of the values,
  // starting at 0 without gaps.
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto value = static_cast<Rarity>(i);
    // Names outside the range COMMON to LEGENDARY are passed over before any comparison, so
    // metadata that spells one of them out still gives null.
    if (value < Rarity::COMMON || value > Rarity::LEGENDARY) continue;
    if (WalletTabSameLetters(names[i], WalletTabTrimmed(*text))) return value;
  }
  return std::nullopt;
}

/// Broken only when the text reads as the boolean true ("True", "true", surrounding spaces).
bool WalletTabIsBroken(const std::optional<std::string>& text) {
  // Missing text, "1" and "yes" all count as not broken, while " True " is trimmed and matches.
  return text && WalletTabSameLetters(WalletTabTrimmed(*text), "true");
}

// Builds the row for both PreLoad, which passes an invalid amount and no dollar value, and the
// loaded balances, so placeholder and final rows differ in their values only.
std::shared_ptr<UIDisplayTokenViewModel> WalletTabTokenRow(ETokenType tokenType, TokenAmount amount,
                                                           std::optional<plat::Decimal> usdValue,
                                                           std::shared_ptr<UIBridgeTokenViewModel> bridge) {
  auto row = std::make_shared<UIDisplayTokenViewModel>();
  row->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(tokenType);
  row->TokenName = LocalUserWalletUtil::GetDisplayTokenName(tokenType);
  row->TransferValue = amount;
  row->UsdValue = std::move(usdValue);
  // NT and USDC rows have their transfer button off; every other token type has it on. The balance
  // plays no part, so a row of amount 0 keeps an active button.
  row->IsTransferButtonActive = tokenType != ETokenType::NT && tokenType != ETokenType::USDC;
  // Both callers pass an object here even for a token without a bridge. In that case its fields
  // are simply left as they were constructed.
  row->BridgeTokenViewModel = std::move(bridge);
  return row;
}

/// The unit name of a history entry's token ("" for a type without one).
std::string WalletTabUnitName(saved::ETokenType type) {
  // The saved enum is cast by number, so it has to keep the same values as the game's ETokenType.
  // If they drift apart, stored entries get another token's unit.
  switch (static_cast<ETokenType>(type)) {
    case ETokenType::UT: return LocalUserWalletUtil::GetTokenUnitName(std::string_view("UT"));
    case ETokenType::GT: return LocalUserWalletUtil::GetTokenUnitName(std::string_view("GT"));
    case ETokenType::NT: return LocalUserWalletUtil::GetTokenUnitName(std::string_view("NT"));
    case ETokenType::USDC: return LocalUserWalletUtil::GetTokenUnitName(std::string_view("USDC"));
    default: return {};
  }
}

// Wraps one NFT in the two objects a list row needs. The tackle status is left unset, since only
// tackle has one and the caller adds it afterwards.
std::shared_ptr<UICommonTransferNFTListItemViewModel> WalletTabNftItem(ENonFungibleTokenType kind, std::uint32_t tokenId,
                                                                       const NftUrlData& metadata,
                                                                       std::shared_ptr<UIRaritySymbolViewModel> rarity,
                                                                       std::string imageUrl) {
  auto nft = std::make_shared<UITransferNFTViewModel>();
  nft->DisplayMode = UITransferNFTDisplayMode::Wallet;
  nft->TransferNFTType = kind;
  nft->RaritySymbolViewModel = std::move(rarity);
  nft->TokenId = plat::UInt256(tokenId);
  // Metadata without an id still gives a row, with an empty AssetId.
  nft->AssetId = metadata.Id().value_or("");
  nft->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(std::move(imageUrl));
  auto item = std::make_shared<UICommonTransferNFTListItemViewModel>();
  item->TransferNftViewModel = std::move(nft);
  return item;
}

// Used for the log text alone. Any kind other than the two named reads as "item".
const char* WalletTabKindName(ENonFungibleTokenType kind) {
  switch (kind) {
    case ENonFungibleTokenType::TACKLE: return "tackle";
    case ENonFungibleTokenType::TACKLE_BOX: return "tackle box";
    default: return "item";
  }
}

/// One NFT's row, or null (logged) when its metadata cannot be shown.
std::shared_ptr<UICommonTransferNFTListItemViewModel> WalletTabNftRow(ENonFungibleTokenType kind, std::uint32_t tokenId,
                                                                      const NftUrlData& metadata) {
  // Logs the reason and gives back a null row, so each failed test below can leave the function in
  // a single statement.
  const auto skip = [&](const std::string& why) -> std::shared_ptr<UICommonTransferNFTListItemViewModel> {
    WalletTabSkipLog(std::string("the ") + WalletTabKindName(kind) + " " + std::to_string(tokenId) + " is left out: " +
                     why + ".");
    return nullptr;
  };
  // Tackle needs a rarity, a level and a durability, a tackle box needs a rarity only, and the
  // remaining kinds are shown whatever their metadata says.
  switch (kind) {
    case ENonFungibleTokenType::TACKLE: {
      const auto rarity = WalletTabRarityOf<ETackleRarity>(metadata.Rarity());
      if (!rarity) return skip("its rarity \"" + metadata.Rarity().value_or("") + "\" names no rarity");
      // The level must be a whole number of 32 bits, while the durability below may have a
      // fraction: a level of "12" with hearts of "3.5" passes both tests. A missing field is
      // handed to the parser as empty text.
      const auto level = plat::TryParse<std::int32_t>(metadata.Level().value_or(""));
      if (!level) return skip("its level \"" + metadata.Level().value_or("") + "\" is no whole number");
      const auto hearts = plat::TryParse<float>(metadata.DurabilityHearts().value_or(""));
      if (!hearts) return skip("its durability \"" + metadata.DurabilityHearts().value_or("") + "\" is no number");
      const bool broken = WalletTabIsBroken(metadata.Broken());
      // The broken flag picks the picture as well as the status. A broken tackle whose metadata
      // has no broken image gets an empty address, not the picture of the intact one.
      auto item = WalletTabNftItem(kind, tokenId, metadata,
                                   std::make_shared<UIRaritySymbolViewModel>(*rarity, EUIRaritySymbolDisplayType::Default),
                                   (broken ? metadata.BrokenImageUrl() : metadata.ImageUrl()).value_or(""));
      auto status = std::make_shared<UITackleStatusViewModel>();
      status->Level = *level;
      status->Hp = *hearts;
      status->IsBroken = broken;
      // Attached after the shared builder has run. The pointer inside the item can be used without
      // a test because WalletTabNftItem sets it each time.
      item->TransferNftViewModel->TackleStatusViewModel = std::move(status);
      return item;
    }
    case ENonFungibleTokenType::TACKLE_BOX: {
      const auto rarity = WalletTabRarityOf<ETackleBoxRarity>(metadata.Rarity());
      if (!rarity) return skip("its rarity \"" + metadata.Rarity().value_or("") + "\" names no rarity");
      return WalletTabNftItem(kind, tokenId, metadata,
                              std::make_shared<UIRaritySymbolViewModel>(*rarity, EUIRaritySymbolDisplayType::Default),
                              metadata.ImageUrl().value_or(""));
    }
    default:
      // The rarity symbol is fixed to COMMON, and the metadata's own rarity is not looked at, so
      // an item is not left out for lacking one.
      return WalletTabNftItem(
          kind, tokenId, metadata,
          std::make_shared<UIRaritySymbolViewModel>(ETackleRarity::COMMON, EUIRaritySymbolDisplayType::Default),
          metadata.ImageUrl().value_or(""));
  }
}

/// A token's wallet balance through the cache; 0 without a read for a token the wallet's
/// settings do not name.
plat::Task<plat::Decimal> WalletTabSupportedBalanceAsync(std::shared_ptr<LocalUserWalletController> controller,
                                                         ETokenType tokenType, plat::CancellationToken cancel) {
  // The controller comes in as a shared pointer by value, so the coroutine's frame keeps it alive.
  // Support is tested before the read because the wallet layer refuses tokens outside its
  // settings.
  if (!controller || !controller->Repository().GetSupportTokenDataMap().contains(tokenType)) co_return plat::Decimal();
  plat::Task<WalletBalance> read = LocalUserWalletUtil::GetTokenAsync(tokenType, LocalUserWalletCacheKind::UseCache, cancel);
  // The amount can be TokenAmount::InvalidValue, which marks a balance that could not be read. It
  // is passed on as it is, so a caller that calculates with it has to test for it first.
  co_return (co_await read).amount;
}

}  // namespace

// The display object is made here already, so it can be dereferenced before InitCommon has run.
// InitCommon later replaces it with one set to wallet mode.
UIWalletV2WalletTopViewModel::UIWalletV2WalletTopViewModel()
    : kiv::ViewModelBase(true),
      WalletSwitchingDisplayOfTokenAndNftViewModel(std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>()),
      BaseInfoPopupViewModel(std::make_shared<UIHelpPopupViewModel>()) {
  BaseInfoPopupViewModel->PopupStringContent = kiv::KivLocalize::Str("HelpString", "iBtn_Wallet_Base");
}

UIWalletV2WalletTopViewModel::~UIWalletV2WalletTopViewModel() = default;

// The choice is made once, when the model is made. Going online or offline afterwards does not
// change the class of a model that already exists.
std::shared_ptr<UIWalletV2WalletTopViewModel> UIWalletV2WalletTopViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIWalletV2WalletTopViewModel> model = kiv::Kiv::IsOnline()
                                                            ? std::make_shared<UIWalletV2WalletTopViewModel>()
                                                            : std::make_shared<UIWalletV2WalletTopTestMainViewModel>();
  model->InjectFrom(resolver);
  return model;
}

// Each of these may come out null. The methods in this file test the ones they use, and either
// skip the step, take a fallback or throw std::logic_error.
void UIWalletV2WalletTopViewModel::InjectFrom(plat::di::IObjectResolver& resolver) {
  MainViewModel = resolver.TryResolve<UIWalletV2TopMainViewModel>();
  ListFrameViewModel = resolver.TryResolve<UICommonListFrameViewModel>();
  ConfirmTransferNftDialogViewModel = resolver.TryResolve<UIConfirmTransferNFTDialogViewModel>();
  ConfirmTransferTokenDialogViewModel = resolver.TryResolve<UIConfirmTransferTokenDialogViewModel>();
  ReceiveWalletDialogViewModel = resolver.TryResolve<UIReceiveWalletDialogViewModel>();
  SwapTokenSelectDialogViewModel = resolver.TryResolve<UISwapTokenSelectDialogViewModel>();
  SlippageToleranceDialogViewModel = resolver.TryResolve<UISlippageToleranceDialogViewModel>();
  WalletSecretPhraseViewModel = resolver.TryResolve<UIWalletV2SecretPhraseViewModel>();
  TransactionSubmitDialogViewModel = resolver.TryResolve<UITransactionSubmitDialogViewModel>();
  AuthenticationDialogViewModel = resolver.TryResolve<UIAuthenticationDialogViewModel>();
  ConfirmSwapDialogViewModel = resolver.TryResolve<UIConfirmSwapDialogViewModel>();
  ConfirmCreateWalletDialogViewModel = resolver.TryResolve<UIConfirmCreateWalletDialogViewModel>();
  // The type is qualified because the member has the same name, and inside the class the bare name
  // would find the member.
  LocalUserWalletController = resolver.TryResolve<::nerolu::LocalUserWalletController>();
  WalletWalletMakePasscodeViewModel = resolver.TryResolve<UIWalletV2WalletMakePasscodeViewModel>();
  WalletNewImportWalletViewModel = resolver.TryResolve<UIWalletNewImportWalletViewModel>();
  _flagController = resolver.TryResolve<kiv::FlagController>();
}

// Makes a new display object instead of emptying the old one, so whoever still holds the earlier
// pointer goes on seeing the earlier rows and has to fetch the new one. It also refills the swap
// picker.
void UIWalletV2WalletTopViewModel::InitCommon() {
  WalletSwitchingDisplayOfTokenAndNftViewModel = std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>();
  WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayMode = UIDisplayTokenDisplayMode::Wallet;
  if (!SwapTokenSelectDialogViewModel) return;
  auto& picker = SwapTokenSelectDialogViewModel->TokenListViewModel;
  // The list is a reference into the dialog's own view model, and it is emptied before the
  // controller is tested. Without a controller the picker therefore ends empty and keeps no old
  // tokens.
  picker.clear();
  if (!LocalUserWalletController) return;
  for (const auto& [tokenType, data] : LocalUserWalletController->Repository().GetSupportTokenDataMap()) {
    if (!data) continue;
    auto detail = std::make_shared<UISwapTokenSelectDetailInfoViewModel>();
    detail->IsEnableSelect = true;
    detail->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(data->TokenType);
    auto item = std::make_shared<UICommonSwapTokenSelectListItemViewModel>();
    item->DetailInfoViewModel = std::move(detail);
    picker.push_back(std::move(item));
  }
}

// Runs once per model. A second call returns at once, so it cannot add the placeholder rows again
// or throw away rows that LoadAsync has put in since.
void UIWalletV2WalletTopViewModel::PreLoad() {
  if (_isPreLoaded) return;
  _isPreLoaded = true;
  InitCommon();
  if (!LocalUserWalletController) return;
  for (const auto& [tokenType, data] : LocalUserWalletController->Repository().GetSupportTokenDataMap()) {
    if (!data) continue;
    // Made for every token. It is filled only when the settings give a bridge chain key, and a
    // token without one gets a bridge object with its fields left unset.
    auto bridge = std::make_shared<UIBridgeTokenViewModel>();
    if (!data->BridgeChainKey.empty()) {
      bridge->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(data->TokenType);
      // The settings hold a key and not the chain id itself. The id comes from the configuration,
      // with an empty text when the configuration has none.
      bridge->ChainId = kiv::KivConfig::String(kiv::Kiv::H(data->BridgeChainKey), "");
      bridge->BridgeValue = TokenAmount(TokenAmount::InvalidValue);
    }
    // The invalid amount marks the balance as unknown, so a row that is still waiting can be told
    // apart from one whose balance is really 0.
    WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList.push_back(
        WalletTabTokenRow(data->TokenType, TokenAmount(TokenAmount::InvalidValue), std::nullopt, std::move(bridge)));
  }
}

// The steps run one after the other, and the order matters: the rate has to be there before the
// token rows, since the UT row takes its dollar value from it. The check after each await keeps a
// cancelled load from starting the next step.
plat::Task<> UIWalletV2WalletTopViewModel::LoadAsync(plat::CancellationToken cancel) {
  // Has to come first. The token and NFT steps only append, so without a new display object a
  // second load would show each row twice, and the placeholders of PreLoad would stay on top.
  InitCommon();
  plat::Task<> rate = OnGetUsdAutoRatesAsync(cancel);
  co_await rate;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> tokens = OnGetWalletTokenAsync(cancel);
  co_await tokens;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> nfts = OnGetWalletNftAsync(cancel);
  co_await nfts;
  cancel.ThrowIfCancellationRequested();
  plat::Task<> history = OnLoadWalletTransactionDataAsync(cancel);
  co_await history;
  cancel.ThrowIfCancellationRequested();
  // Reached only when all four steps have ended without a cancellation. Until then the list frame
  // keeps the row type it had before.
  SetDisplayMode();
}

// The old rate is dropped before the read starts. If the read throws or is cancelled, the UT row
// has no rate to work with, not one left from an earlier load.
plat::Task<> UIWalletV2WalletTopViewModel::OnGetUsdAutoRatesAsync(plat::CancellationToken cancel) {
  _usdRateUt.reset();
  plat::Task<std::optional<plat::Decimal>> read = ReadUtUsdRateAsync(cancel);
  _usdRateUt = co_await read;
}

// Reads the balances first and builds the rows afterwards, so a cancellation during the first four
// reads adds no row. The reads for bridged tokens happen inside the loop and can stop it halfway;
// the next LoadAsync starts with a new display object.
plat::Task<> UIWalletV2WalletTopViewModel::OnGetWalletTokenAsync(plat::CancellationToken cancel) {
  // The four balances, one after the other, through the cache. The wallet layer reads
  // only the tokens of its settings (it refuses any other): one it does not support reads 0.
  plat::Task<plat::Decimal> utRead = WalletTabSupportedBalanceAsync(LocalUserWalletController, ETokenType::UT, cancel);
  const plat::Decimal ut = co_await utRead;
  cancel.ThrowIfCancellationRequested();
  plat::Task<plat::Decimal> gtRead = WalletTabSupportedBalanceAsync(LocalUserWalletController, ETokenType::GT, cancel);
  const plat::Decimal gt = co_await gtRead;
  cancel.ThrowIfCancellationRequested();
  // NT is read without the support test, since it goes through the native token's own call and not
  // through the token settings.
  plat::Task<WalletBalance> ntRead = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, cancel);
  const plat::Decimal nt = (co_await ntRead).amount;
  cancel.ThrowIfCancellationRequested();
  plat::Task<plat::Decimal> usdcRead = WalletTabSupportedBalanceAsync(LocalUserWalletController, ETokenType::USDC, cancel);
  const plat::Decimal usdc = co_await usdcRead;
  cancel.ThrowIfCancellationRequested();
  // The rows come from the settings, so without a controller there is nothing to list, and the
  // balances just read are dropped.
  if (!LocalUserWalletController) co_return;

  // Keeps hold of the current display object. If InitCommon replaces the member while a bridged
  // balance is awaited below, the remaining rows still go to the object this run began with and do
  // not mix into the new one.
  const auto rows = WalletSwitchingDisplayOfTokenAndNftViewModel;
  for (const auto& [tokenType, data] : LocalUserWalletController->Repository().GetSupportTokenDataMap()) {
    if (!data) continue;
    auto bridge = std::make_shared<UIBridgeTokenViewModel>();
    if (!data->BridgeChainKey.empty()) {
      const std::string chainId = kiv::KivConfig::String(kiv::Kiv::H(data->BridgeChainKey), "");
      // Reads the native balance on the bridge chain, not this token's own balance there. It is
      // awaited once per bridged token, so each bridge in the settings lengthens the load.
      plat::Task<WalletBalance> other = LocalUserWalletUtil::GetNativeTokenWithChainIdAsync(chainId, cancel);
      const plat::Decimal otherAmount = (co_await other).amount;
      cancel.ThrowIfCancellationRequested();
      bridge->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(data->TokenType);
      bridge->ChainId = chainId;
      bridge->BridgeValue = TokenAmount(otherAmount);
    }
    // Starts at 0 with no dollar value, and that is what a supported token outside the four cases
    // shows. Of the four, only UT can get a dollar value.
    plat::Decimal amount;
    std::optional<plat::Decimal> usd;
    switch (data->TokenType) {
      case ETokenType::UT:
        amount = ut;
        // A balance that could not be read (shown as unknown) has no dollar value either.
        if (ut != plat::Decimal(TokenAmount::InvalidValue)) usd = UsdEquivalentText::CalcUtUsdValue(ut, _usdRateUt);
        break;
      case ETokenType::GT: amount = gt; break;
      case ETokenType::NT: amount = nt; break;
      case ETokenType::USDC: amount = usdc; break;
      default: break;
    }
    // Appended in the order of the settings' map, which PreLoad follows as well, so a placeholder
    // and its final row stand in the same place.
    rows->DisplayTokenDataList.push_back(WalletTabTokenRow(data->TokenType, TokenAmount(amount), std::move(usd), std::move(bridge)));
  }
}

// Works in three passes: the token ids of each kind, then the metadata of each token, then the
// pull-downs. The pull-downs are added after the last await, so a cancelled run leaves none of
// them behind.
plat::Task<> UIWalletV2WalletTopViewModel::OnGetWalletNftAsync(plat::CancellationToken cancel) {
  // The position in this array is the index into ids and lists, and the switch further down names
  // the same positions: 0 for tackle, 1 for tackle box, 2 for item. A new or moved kind needs all
  // of these changed together.
  const ENonFungibleTokenType kinds[] = {ENonFungibleTokenType::TACKLE, ENonFungibleTokenType::TACKLE_BOX,
                                         ENonFungibleTokenType::ITEM};
  std::shared_ptr<NftTokenIdList> ids[3];
  for (std::size_t k = 0; k < 3; ++k) {
    // The wallet layer reads only the kinds of its settings (it refuses any other), and
    // only those get a pull-down.
    if (!LocalUserWalletController || !LocalUserWalletController->Repository().GetSupportNftDataMap().contains(kinds[k]))
      continue;
    plat::Task<std::shared_ptr<NftTokenIdList>> read =
        LocalUserWalletUtil::GetNftListAsync(kinds[k], LocalUserWalletCacheKind::UseCache, cancel);
    ids[k] = co_await read;
    cancel.ThrowIfCancellationRequested();
  }
  std::vector<std::shared_ptr<UICommonTransferNFTListItemViewModel>> lists[3];
  for (std::size_t k = 0; k < 3; ++k) {
    // Null for a kind the settings do not name, which was passed over above, and for a read that
    // gave no list.
    if (!ids[k]) continue;
    for (const std::uint32_t tokenId : *ids[k]) {
      // One fetch per token, each awaited before the next, so the time grows with the number of
      // NFTs held. The check after each fetch lets a long collection be cancelled partway.
      plat::Task<std::shared_ptr<NftUrlData>> fetch = LocalUserWalletUtil::GetChainTackleJsonAsync(kinds[k], tokenId, cancel);
      const std::shared_ptr<NftUrlData> metadata = co_await fetch;
      cancel.ThrowIfCancellationRequested();
      // A token without metadata is dropped here without a log entry. One whose metadata is there
      // but unusable is logged by WalletTabNftRow, which then gives null.
      if (!metadata) continue;
      if (auto row = WalletTabNftRow(kinds[k], tokenId, *metadata)) lists[k].push_back(std::move(row));
    }
  }

  if (!LocalUserWalletController) co_return;
  auto& pullDowns = WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList;
  // The settings decide which pull-downs appear and in which order. With three tackles held and no
  // boxes, a supported tackle box kind still gets its pull-down, with an empty list.
  for (const auto& [kind, data] : LocalUserWalletController->Repository().GetSupportNftDataMap()) {
    if (!data) continue;
    auto pullDown = std::make_shared<UITransferNFTPullDownViewModel>();
    pullDown->DisplayNftType = data->TokenType;
    // Each pull-down has a list frame of its own, apart from the member ListFrameViewModel, which
    // shows the transfer history.
    pullDown->ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
    switch (data->TokenType) {
      case ENonFungibleTokenType::TACKLE: pullDown->TransferNftViewModelListData = lists[0]; break;
      case ENonFungibleTokenType::TACKLE_BOX: pullDown->TransferNftViewModelListData = lists[1]; break;
      case ENonFungibleTokenType::ITEM: pullDown->TransferNftViewModelListData = lists[2]; break;
      default:
        // A kind the wallet tab does not list (XT1) gets no pull-down.
        WalletTabSkipLog("the supported NFT kind " + std::to_string(static_cast<int>(data->TokenType)) +
                         " has no wallet list.");
        // Inside the switch, continue belongs to the for loop, so it skips the push_back below. A
        // break would add a pull-down without rows.
        continue;
    }
    pullDowns.push_back(std::move(pullDown));
  }
}

// Rebuilds the history from the wallet's stored entries. The list is emptied before the read, so
// old rows do not stay in it during the wait. No await follows the second clear, so the rebuild
// cannot be interleaved with another load.
plat::Task<> UIWalletV2WalletTopViewModel::OnLoadWalletTransactionDataAsync(plat::CancellationToken cancel) {
  WalletTransferHistoryDataList.clear();
  plat::Task<std::vector<LocalUserWalletTransactionData>> read = LocalUserWalletUtil::LoadWalletTransactionDataListAsync(cancel);
  const std::vector<LocalUserWalletTransactionData> entries = co_await read;
  cancel.ThrowIfCancellationRequested();
  // Rebuilt from scratch, so an earlier load that was cancelled leaves nothing behind.
  WalletTransferHistoryDataList.clear();
  WalletTransferHistoryDataList.reserve(entries.size());
  // Fetched once before the loop, since both names are the same for every entry that needs them.
  const std::string spending = kiv::KivLocalize::CommonStr("Spending");
  const std::string wallet = kiv::KivLocalize::CommonStr("Wallet");
  for (const auto& entry : entries) {
    auto detail = std::make_shared<UITokenTransferHistoryDetailInfoViewModel>();
    // The direction decides the two names and the history type. None covers transfers from
    // spending to the wallet, so it is a real case here and not a missing value.
    switch (entry.sendWalletDirection) {
      case saved::EWalletTransferHistoryDirection::None:
        detail->TransferFromName = spending;
        detail->TransferToName = wallet;
        detail->TransferHistoryType = TransferHistoryType::Transfer;
        break;
      case saved::EWalletTransferHistoryDirection::WalletToWallet:
        detail->TransferFromName = wallet;
        // The recipient is another wallet, which has no name to show, so its address takes the
        // name's place.
        detail->TransferToName = entry.toAddress;
        detail->TransferHistoryType = TransferHistoryType::Transfer;
        break;
      case saved::EWalletTransferHistoryDirection::WalletToSpending:
        detail->TransferFromName = wallet;
        detail->TransferToName = spending;
        detail->TransferHistoryType = TransferHistoryType::Receipt;
        break;
      case saved::EWalletTransferHistoryDirection::WalletToSameWallet:
        // In a swap both ends are the same wallet, so the names are the units of the two tokens:
        // one paying UT for GT shows the unit of UT as the source and that of GT as the target.
        detail->TransferFromName = WalletTabUnitName(entry.paymentTokenType);
        detail->TransferToName = WalletTabUnitName(entry.getTokenType);
        detail->TransferHistoryType = TransferHistoryType::Swap;
        break;
      case saved::EWalletTransferHistoryDirection::WalletToBridge:
        detail->TransferFromName = "Ethereum";
        detail->TransferToName = "Base";
        detail->TransferHistoryType = TransferHistoryType::Bridge;
        break;
      default:
        WalletTabSkipLog("a history entry of unknown direction (" +
                         std::to_string(static_cast<int>(entry.sendWalletDirection)) + ") is left out.");
        // Leaves the half-filled detail behind and goes on with the next entry. The row is pushed
        // only at the end of the loop's body, so nothing has to be taken back.
        continue;
    }
    // Only std::invalid_argument, which stands for an unreadable date, costs the entry its row.
    // Any other exception leaves the method and ends the load.
    try {
      detail->TransactionDate = EnvUtil::ConvertUtcToLocal(entry.Date());
    } catch (const std::invalid_argument&) {
      WalletTabSkipLog("a history entry with the unreadable date \"" + entry.dateString + "\" is left out.");
      continue;
    }
    detail->TransactionHash = entry.transactionHash;
    detail->IsWalletHistory = true;
    detail->PaymentValue = entry.paymentAmount;
    // The saved enums for token, NFT kind and status are cast by number, so their values have to
    // stay in step with the game's enums. Changing the order on one side alone would relabel
    // entries already on the device.
    detail->PaymentTokenType = static_cast<ETokenType>(entry.paymentTokenType);
    detail->GetValue = entry.getAmount;
    detail->GetTokenType = static_cast<ETokenType>(entry.getTokenType);
    detail->NftId = entry.nftId;
    detail->NftType = static_cast<ENonFungibleTokenType>(entry.nftType);
    detail->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(entry.nftImageUrl);
    detail->ChainId = entry.chainId;
    detail->TransferHistoryStatus = static_cast<ESpendingTransferHistoryStatus>(entry.status);
    detail->WalletTransactionStatus = entry.walletTransactionStatus;
    auto row = std::make_shared<UICommonTransferHistoryListItemViewModel>();
    row->DetailInfoViewModel = std::move(detail);
    WalletTransferHistoryDataList.push_back(std::move(row));
  }
  // The frame is handed the new rows here, so a caller that reloads only the history has them
  // shown. The row type is not touched; that is SetDisplayMode's part.
  if (ListFrameViewModel) ListFrameViewModel->DisplayDataList = CommonListRows::Of(WalletTransferHistoryDataList);
}

// Gives the shared list frame the history rows together with their type, so that a frame last used
// for other rows does not keep that type.
void UIWalletV2WalletTopViewModel::SetDisplayMode() {
  if (!ListFrameViewModel) return;
  ListFrameViewModel->DisplayDataList = CommonListRows::Of(WalletTransferHistoryDataList);
  ListFrameViewModel->DisplayType = CommonListType::TransferHistory;
  ListFrameViewModel->CreateTypeList = {CommonListType::TransferHistory};
}

// Reads the address the server holds before it touches the dialog, so a cancelled or failed read
// leaves the dialog as it was.
plat::Task<> UIWalletV2WalletTopViewModel::SetReceiveWalletDialog(plat::CancellationToken cancel) {
  plat::Task<std::optional<std::string>> read = LocalUserWalletUtil::GetSavedServerWalletAddressAsync(cancel);
  const std::optional<std::string> saved = co_await read;
  cancel.ThrowIfCancellationRequested();
  if (!ReceiveWalletDialogViewModel) co_return;
  // The dialog shows the server's record and warns when it differs from the address of
  // the phrase on this device.
  ReceiveWalletDialogViewModel->Address = saved.value_or("");
  // Stored as a function and not as a value, so the dialog gets the address as it is at the moment
  // it asks. It captures nothing and does not depend on how long this model lives. Null means that
  // no wallet service is bound.
  ReceiveWalletDialogViewModel->LocalWalletAddress = []() -> std::optional<std::string> {
    if (!LocalUserWalletUtil::IsServiceBound()) return std::nullopt;
    return LocalUserWalletUtil::LocalWalletAddress();
  };
}

// Answers for a single token with the same reads as OnGetWalletTokenAsync, without touching the
// rows. UT, GT and USDC give 0 when the settings do not name them, and a type outside the four
// gives 0 without a read.
plat::Task<plat::Decimal> UIWalletV2WalletTopViewModel::GetWalletTokenAsync(ETokenType tokenType,
                                                                           plat::CancellationToken cancel) {
  switch (tokenType) {
    case ETokenType::UT:
    case ETokenType::GT:
    case ETokenType::USDC: {
      plat::Task<plat::Decimal> read = WalletTabSupportedBalanceAsync(LocalUserWalletController, tokenType, cancel);
      co_return co_await read;
    }
    case ETokenType::NT: {
      plat::Task<WalletBalance> read = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, cancel);
      co_return (co_await read).amount;
    }
    default: co_return plat::Decimal();
  }
}

plat::Task<bool> UIWalletV2WalletTopViewModel::IsExistNftTokenAsync(ENonFungibleTokenType nftType, std::uint32_t tokenId,
                                                                    plat::CancellationToken cancel) {
  // Dropped first, so the UseCache read below cannot answer with a list from before a transfer.
  // Only this kind's entry is cleared, and asking with UseCache lets later readers share the new
  // list.
  LocalUserWalletUtil::ClearCache(nftType);
  plat::Task<std::shared_ptr<NftTokenIdList>> read =
      LocalUserWalletUtil::GetNftListAsync(nftType, LocalUserWalletCacheKind::UseCache, cancel);
  const std::shared_ptr<NftTokenIdList> ids = co_await read;
  // A null list counts as not held, so the answer is false both when the token is gone and when no
  // list came back.
  co_return ids && std::find(ids->begin(), ids->end(), tokenId) != ids->end();
}

// An account without a stored mail address gives an empty text. The deposit confirmations show
// this value as the account id.
std::string UIWalletV2WalletTopViewModel::GetMailAddress() { return LocalUserWalletUtil::GetMailAddress().value_or(""); }

plat::Task<> UIWalletV2WalletTopViewModel::IsFinishDownloadDataAsync(plat::CancellationToken cancel) {
  // The local copy keeps the offer alive while the coroutine waits. It lives in the coroutine's
  // frame, so the reference the lambda takes to it holds until the wait is over.
  const auto offer = ConfirmCreateWalletDialogViewModel;
  if (!offer) throw std::logic_error("The create-wallet offer's view model is missing.");
  // Ends when the offer's flag turns true or the token is cancelled. A flag still true from an
  // earlier round ends it straight away, which is why ResetFinishDownloadData belongs before a new
  // wait.
  co_await plat::WaitUntil([&offer] { return offer->IsFinishDownloadData; }, cancel);
}

void UIWalletV2WalletTopViewModel::ResetFinishDownloadData() {
  if (ConfirmCreateWalletDialogViewModel) ConfirmCreateWalletDialogViewModel->IsFinishDownloadData = false;
}

// --- actions: sends and swaps are the wallet layer's, unchanged ---

plat::Task<kiv::TransactionFeeReply> UIWalletV2WalletTopViewModel::GetSendTokenGsFeeAsync(ETokenType tokenType,
                                                                                         std::string amount,
                                                                                         std::string toAddress,
                                                                                         plat::CancellationToken cancel) {
  // Returned without an await, so the caller gets the wallet layer's own task. The amount goes
  // through as text, without a conversion to a number that could round it.
  return LocalUserWalletUtil::GetSendTokenTransactionFeeAsync(tokenType, std::move(amount), std::move(toAddress),
                                                              std::move(cancel));
}

plat::Task<kiv::SendTokenReply> UIWalletV2WalletTopViewModel::SendTokenToOtherWalletAsync(ETokenType tokenType,
                                                                                         std::string amount,
                                                                                         std::string toAddress,
                                                                                         plat::CancellationToken cancel) {
  return LocalUserWalletUtil::SendTokenToOtherWalletAsync(tokenType, std::move(amount), std::move(toAddress), std::nullopt,
                                                          std::move(cancel));
}

plat::Task<kiv::TransactionFeeReply> UIWalletV2WalletTopViewModel::GetSendNftGasFeeAsync(ENonFungibleTokenType nftType,
                                                                                        std::uint32_t tokenId,
                                                                                        std::string toAddress,
                                                                                        plat::CancellationToken cancel) {
  return LocalUserWalletUtil::GetSendNftTransactionFeeAsync(nftType, tokenId, std::move(toAddress), std::move(cancel));
}

plat::Task<kiv::SendTokenReply> UIWalletV2WalletTopViewModel::SendNftToOtherWalletAsync(ENonFungibleTokenType nftType,
                                                                                       std::uint32_t tokenId,
                                                                                       std::string toAddress,
                                                                                       plat::CancellationToken cancel) {
  return LocalUserWalletUtil::SendNftToOtherWalletAsync(nftType, tokenId, std::move(toAddress), std::nullopt,
                                                        std::move(cancel));
}

plat::Task<kiv::SwapQuoteReply> UIWalletV2WalletTopViewModel::GetSwapTokenInfoAsync(ETokenType fromType, std::string amount,
                                                                                   ETokenType toType,
                                                                                   float slippageTolerance,
                                                                                   plat::CancellationToken cancel) {
  // The wallet layer takes the amount first and then the two tokens, unlike the parameters here.
  // AutoFeeValue is the same constant SwapTokenAsync passes, so the quote and the swap ask for the
  // same fee setting.
  return LocalUserWalletUtil::GetSwapResultUseUniSwapV3Async(std::move(amount), fromType, toType,
                                                             kiv::EvmChainController::AutoFeeValue, slippageTolerance,
                                                             std::move(cancel));
}

plat::Task<kiv::SwapReply> UIWalletV2WalletTopViewModel::SwapTokenAsync(ETokenType fromType, std::string amount,
                                                                       ETokenType toType, float slippageTolerance,
                                                                       plat::CancellationToken cancel) {
  // Asks for the swap anew with the arguments given and uses no earlier quote. To match what the
  // user saw, the caller has to pass the values the quote was made with.
  return LocalUserWalletUtil::SwapUseUniSwapV3Async(std::move(amount), fromType, toType,
                                                    kiv::EvmChainController::AutoFeeValue, slippageTolerance,
                                                    std::move(cancel));
}

// --- actions: creation and import -----------------------------------------------------------

plat::Task<> UIWalletV2WalletTopViewModel::SaveMadePasscodeAsync(plat::CancellationToken cancel) {
  // Copied into the coroutine's frame before the save starts, so a ClearOnboardingSecrets call
  // during the await does not change the text being stored.
  const std::string passcode = WalletWalletMakePasscodeViewModel ? WalletWalletMakePasscodeViewModel->Passcode : std::string();
  plat::Task<> save = LocalUserDataUtil::SavePassCodeAsync(passcode, cancel);
  co_await save;
}

// Sets the same flag by either route: the injected controller when there is one, otherwise the
// static KivFlag. Both are awaited, so the flag's write has ended when this returns.
plat::Task<> UIWalletV2WalletTopViewModel::SetWalletCreatedFlagAsync(plat::CancellationToken cancel) {
  if (_flagController) {
    plat::Task<> set = _flagController->SetAsync(ProjectFlagConst::WalletCreateOrImport, true, cancel);
    co_await set;
  } else {
    plat::Task<> set = kiv::KivFlag::SetAsync(ProjectFlagConst::WalletCreateOrImport, true, cancel);
    co_await set;
  }
}

plat::Task<bool> UIWalletV2WalletTopViewModel::StoreWalletAsync(std::string phrase, plat::CancellationToken cancel) {
  // A phrase the store refuses stores nothing, not even the passcode made for it.
  if (!LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(phrase)) {
    // The phrase came in by value, so this wipes the coroutine's own copy. The text in the
    // caller's view model is not touched by it.
    kiv::chain::Wipe(phrase);
    co_return false;
  }
  // The passcode goes in before the phrase, so a stored phrase does not exist without the passcode
  // made for it. A cancellation right after this step leaves the passcode saved and no phrase.
  plat::Task<> passcode = SaveMadePasscodeAsync(cancel);
  co_await passcode;
  cancel.ThrowIfCancellationRequested();
  // The result is kept in a variable so that the phrase can be wiped before the outcome is looked
  // at, whether the store took it or not.
  const bool stored = LocalUserWalletUtil::SaveSecretRecoveryPhrase(phrase);
  kiv::chain::Wipe(phrase);
  if (!stored) co_return false;
  // The flag is set only once the phrase is stored, so a refused save does not mark the account as
  // having a wallet.
  plat::Task<> flag = SetWalletCreatedFlagAsync(cancel);
  co_await flag;
  cancel.ThrowIfCancellationRequested();
  co_return true;
}

// Stores the phrase the secret phrase view model holds, then registers the new address. When the
// store refuses the phrase it returns false, and the server is not contacted.
plat::Task<bool> UIWalletV2WalletTopViewModel::FinishCreateWalletAsync(plat::CancellationToken cancel) {
  plat::Task<bool> store = StoreWalletAsync(
      WalletSecretPhraseViewModel ? WalletSecretPhraseViewModel->SecretPhrase : std::string(), cancel);
  if (!co_await store) co_return false;
  // A new wallet is always the account's: its address is registered whatever the server held.
  plat::Task<> registered = LocalUserWalletUtil::SaveWalletAddressToGameServerAsync(cancel);
  co_await registered;
  co_return true;
}

// Takes the typed phrase through the same steps as a new wallet and differs only in the
// registration: the server is asked first, and an address it already holds is left in place.
plat::Task<bool> UIWalletV2WalletTopViewModel::FinishImportWalletAsync(plat::CancellationToken cancel) {
  plat::Task<bool> store = StoreWalletAsync(
      WalletNewImportWalletViewModel ? WalletNewImportWalletViewModel->ImportWalletSecretPhrase : std::string(), cancel);
  if (!co_await store) co_return false;
  // An import never replaces an address the server already holds.
  plat::Task<bool> saved = LocalUserWalletUtil::IsWalletAddressSavedToGameServerAsync(cancel);
  const bool serverHoldsOne = co_await saved;
  cancel.ThrowIfCancellationRequested();
  // True is returned on both sides of this test, so the caller is not told whether the address was
  // registered now or had been there before.
  if (!serverHoldsOne) {
    plat::Task<> registered = LocalUserWalletUtil::SaveWalletAddressToGameServerAsync(cancel);
    co_await registered;
  }
  co_return true;
}

// Tells whether the phrase gives the address the server has on record. It takes no token from its
// caller, so the read starts with a default one and cannot be cancelled from outside.
plat::Task<bool> UIWalletV2WalletTopViewModel::IsMatchServerWalletAddressAsync(std::string recoveryPhrase) {
  plat::Task<std::optional<std::string>> read = LocalUserWalletUtil::GetSavedServerWalletAddressAsync({});
  const std::optional<std::string> server = co_await read;
  const auto [derived, result] = LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(recoveryPhrase);
  // Wiped as soon as the address is derived and ahead of the returns below, since the comparison
  // needs only the address.
  kiv::chain::Wipe(recoveryPhrase);
  // A failed conversion, a missing derived address or an empty server record all count as no
  // match, so the caller cannot tell them apart by the answer.
  if (result == kiv::ConvertSecretRecoveryPhraseToWalletAddressResult::Failed || !derived || !server) co_return false;
  // The same account whatever the letter case of either text: their 20 bytes are compared.
  if (!kiv::chain::IsAddressText(*server) || !kiv::chain::IsAddressText(*derived)) co_return false;
  // Both texts have passed IsAddressText by now, so only well-formed addresses are parsed. Texts
  // that differ only in "0xAB" against "0xab" give equal bytes here, where comparing the strings
  // would call them different.
  co_return kiv::chain::ParseAddress(*server) == kiv::chain::ParseAddress(*derived);
}

// Three steps decide: the store has to accept the phrase, then the server is asked for a saved
// address, and then the phrase either has to match that address or, with none saved, merely
// convert to one.
plat::Task<bool> UIWalletV2WalletTopViewModel::IsEnableImportWalletAsync(std::string recoveryPhrase) {
  // Only a phrase the store takes may go on to the passcode: the address alone does not
  // look at the checksum.
  if (!LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(recoveryPhrase)) {
    kiv::chain::Wipe(recoveryPhrase);
    co_return false;
  }
  plat::Task<bool> saved = LocalUserWalletUtil::IsWalletAddressSavedToGameServerAsync({});
  const bool serverHoldsOne = co_await saved;
  if (serverHoldsOne) {
    // Only the phrase of the account's own wallet may be imported.
    plat::Task<bool> match = IsMatchServerWalletAddressAsync(std::move(recoveryPhrase));
    // The phrase was moved into the match call, which wipes its own copy, so this branch has no
    // wipe of its own.
    co_return co_await match;
  }
  // With no address on the server there is nothing to compare with, so it is enough that the
  // conversion reports Success. The address itself is not used.
  const auto converted = LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(recoveryPhrase);
  kiv::chain::Wipe(recoveryPhrase);
  co_return converted.second == kiv::ConvertSecretRecoveryPhraseToWalletAddressResult::Success;
}

// Clears the view models that hold the made passcode and the typed import phrase. It belongs after
// FinishCreateWalletAsync or FinishImportWalletAsync, because those still read their input from
// these objects.
void UIWalletV2WalletTopViewModel::ClearOnboardingSecrets() {
  if (WalletWalletMakePasscodeViewModel) WalletWalletMakePasscodeViewModel->Clear();
  if (WalletNewImportWalletViewModel) WalletNewImportWalletViewModel->Clear();
}

// Lets the import page ask this model whether a phrase may be imported. It relies on
// weak_from_this, so the model must already be owned by a shared pointer: bound from the
// constructor, the pointer would be empty and the check would refuse every phrase.
void UIWalletV2WalletTopViewModel::BindImportWalletCheck() {
  if (!WalletNewImportWalletViewModel) return;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weak = weak_from_this();
  WalletNewImportWalletViewModel->IsEnableImportWalletAction = [weak](std::string recoveryPhrase) -> plat::Task<bool> {
    const auto self = weak.lock();
    // A model that has ended gives a finished task with false, so the page simply sees a phrase
    // that may not be imported. The deposit callbacks throw in the same situation.
    if (!self) return plat::Task<bool>::FromResult(false);
    return self->IsEnableImportWalletAsync(std::move(recoveryPhrase));
  };
}

// --- actions: deposits from the wallet into spending -------------------------------------------

plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>>
UIWalletV2WalletTopViewModel::OnPrepareSendTokenFromWalletToSpendingAsync(
    std::shared_ptr<UITransferTokenDialogViewModel> transferTokenDialogViewModel, plat::CancellationToken cancel) {
  // Both tests come before anything is changed, so a missing view model leaves the previously
  // prepared deposit as it was.
  if (!transferTokenDialogViewModel) throw std::invalid_argument("A token deposit needs its dialog's view model.");
  if (!ConfirmTransferTokenDialogViewModel) throw std::logic_error("The token confirmation's view model is missing.");
  // Kept for OnSendTokenFromWalletToSpendingAsync, which reads the token and amount from this
  // dialog again when the user confirms. The dialog therefore has to keep its values until the
  // send has begun, or the deposit would differ from the one confirmed.
  WalletTransferTokenDialogViewModel = transferTokenDialogViewModel;
  const ETokenType tokenType = transferTokenDialogViewModel->TokenType();
  const TokenAmount amount = transferTokenDialogViewModel->AmountValue;

  // The fee is compared with the NT balance whatever token is deposited, so that balance is read
  // even for a deposit of UT or GT.
  plat::Task<WalletBalance> native = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, cancel);
  const plat::Decimal available = (co_await native).amount;
  cancel.ThrowIfCancellationRequested();

  auto& confirm = *ConfirmTransferTokenDialogViewModel;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weak = weak_from_this();
  // Captures a weak pointer, since the dialog's view model stores the callback and a shared one
  // would keep this model alive. The task is the send method's own, reached through a virtual
  // call.
  confirm.SendTokenFromWalletToSpendingAsync = [weak](plat::CancellationToken token) -> plat::Task<SendSpendingTokenReply> {
    const auto self = weak.lock();
    if (!self) throw std::logic_error("The wallet tab's view model has ended.");
    return self->OnSendTokenFromWalletToSpendingAsync(std::move(token));
  };
  confirm.DisplayMode = UIConfirmTransferTokenDialogDisplayMode::DepositMode;
  confirm.TokenType = std::make_shared<UITokenImgViewModel>(tokenType);
  confirm.AmountResult = amount;
  confirm.AccountId = GetMailAddress();

  plat::Task<kiv::TransactionFeeReply> estimate =
      LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(tokenType, amount.Value.ToString(), cancel);
  const kiv::TransactionFeeReply fee = co_await estimate;
  cancel.ThrowIfCancellationRequested();
  // A failed estimate goes back in the tuple with the estimate's message, and the fee is not
  // compared. The caller has to look at the first value before it uses the second.
  if (fee.Result == kiv::GetGasResult::Failed)
    co_return std::tuple<kiv::GetGasResult, bool, std::string>{kiv::GetGasResult::Failed, false,
                                                               fee.ErrorMessage.value_or("")};
  confirm.GasFee = fee.TransactionFee;
  // Equal is covered: the whole NT balance may go to the fee.
  const bool covered = fee.TransactionFee <= available;
  // With 0.5 NT available, a fee of 0.5 enables the transfer, while a fee of 0.6 disables it and
  // sets the shortage message.
  confirm.IsEnableTransfer = covered;
  if (!covered) confirm.AlertDialogMessage = kiv::KivLocalize::CommonStr("AmountShortageGasFee");
  // Success speaks for the estimate alone. A fee that is known but too high comes back as Success
  // with false, and its text is in the confirmation's view model, not in the tuple.
  co_return std::tuple<kiv::GetGasResult, bool, std::string>{kiv::GetGasResult::Success, covered, std::string()};
}

plat::Task<SendSpendingTokenReply> UIWalletV2WalletTopViewModel::OnSendTokenFromWalletToSpendingAsync(
    plat::CancellationToken cancel) {
  // The local copy keeps the dialog alive across the await, even if another deposit is prepared
  // meanwhile and replaces the member. Without a prepared deposit the answer is a Failed reply and
  // no exception.
  const auto dialog = WalletTransferTokenDialogViewModel;
  if (!dialog) co_return SendSpendingTokenReply{std::string(), SendSpendingTokenResult::Failed, "No deposit is prepared."};
  plat::Task<SendSpendingTokenReply> send = LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(
      dialog->TokenType(), dialog->AmountValue.Value.ToString(), std::nullopt, cancel);
  co_return co_await send;
}

plat::Task<bool> UIWalletV2WalletTopViewModel::OnPrepareSendNftFromWalletToSpendingAsync(
    std::shared_ptr<UITransferNFTDialogViewModel> transferNftDialogViewModel, plat::CancellationToken cancel) {
  // Both tests come before the member is set. Unlike the token deposit, the outcome is a single
  // bool, so the reason for a refusal is left in the confirmation's view model.
  if (!transferNftDialogViewModel) throw std::invalid_argument("An NFT deposit needs its dialog's view model.");
  if (!ConfirmTransferNftDialogViewModel) throw std::logic_error("The NFT confirmation's view model is missing.");
  WalletTransferNftDialogViewModel = transferNftDialogViewModel;
  const ENonFungibleTokenType kind = transferNftDialogViewModel->UITransferNftDialogNftType;
  const std::uint32_t tokenId = transferNftDialogViewModel->TokenId;

  // An NFT deposit also pays its fee in NT, so this is the amount the estimate is held against
  // further down.
  plat::Task<WalletBalance> native = LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, cancel);
  const plat::Decimal available = (co_await native).amount;
  cancel.ThrowIfCancellationRequested();

  auto& confirm = *ConfirmTransferNftDialogViewModel;
  const std::weak_ptr<UIWalletV2WalletTopViewModel> weak = weak_from_this();
  confirm.SendNftFromWalletToSpendingAsync = [weak](plat::CancellationToken token) -> plat::Task<SendSpendingTokenReply> {
    const auto self = weak.lock();
    if (!self) throw std::logic_error("The wallet tab's view model has ended.");
    return self->OnSendNftFromWalletToSpendingAsync(std::move(token));
  };
  confirm.DisplayMode = UIConfirmTransferNFTDialogDisplayMode::DepositMode;
  // Translates the kind into the dialog's own enum, with ITEM shown as Other. Any other kind
  // throws here, before a fee estimate is asked for.
  switch (kind) {
    case ENonFungibleTokenType::TACKLE: confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Tackle; break;
    case ENonFungibleTokenType::TACKLE_BOX:
      confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::TackleBox;
      break;
    case ENonFungibleTokenType::ITEM: confirm.UIConfirmTransferNftDialogNftType = UIConfirmTransferNFTDialogNftType::Other; break;
    default:
      throw std::out_of_range("An NFT of kind " + std::to_string(static_cast<int>(kind)) + " cannot be deposited.");
  }
  confirm.TokenId = tokenId;
  confirm.AssetId = transferNftDialogViewModel->AssetId;
  confirm.UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(
      transferNftDialogViewModel->UrlImageViewModel ? transferNftDialogViewModel->UrlImageViewModel->ImageUrl : std::string());
  confirm.TransferNftType = kind;
  confirm.AccountId = GetMailAddress();

  plat::Task<kiv::TransactionFeeReply> estimate =
      LocalUserWalletUtil::GetTransferNftToServerTransactionFeeAsync(kind, tokenId, cancel);
  const kiv::TransactionFeeReply fee = co_await estimate;
  cancel.ThrowIfCancellationRequested();
  // Starts as not covered, so only the middle branch can enable the transfer. With 0.4 NT
  // available, a fee of 0.4 enables it, a fee of 0.5 gives the shortage text, and a failed
  // estimate gives its own message.
  bool covered = false;
  if (fee.Result == kiv::GetGasResult::Failed) {
    confirm.AlertDialogMessage = fee.ErrorMessage.value_or("");
  } else if (fee.TransactionFee <= available) {
    covered = true;
  } else {
    confirm.AlertDialogMessage = kiv::KivLocalize::CommonStr("AmountShortageGasFee");
  }
  confirm.IsEnableTransfer = covered;
  // Set in all three cases. After a failed estimate it is whatever fee the reply carries, so
  // IsEnableTransfer has to be read along with it.
  confirm.GasFee = fee.TransactionFee;
  co_return covered;
}

plat::Task<SendSpendingTokenReply> UIWalletV2WalletTopViewModel::OnSendNftFromWalletToSpendingAsync(
    plat::CancellationToken cancel) {
  // Reads the kind and token id from the dialog that the prepare method stored, not from the
  // confirmation. Holding a copy keeps the dialog in existence until the send has ended.
  const auto dialog = WalletTransferNftDialogViewModel;
  if (!dialog) co_return SendSpendingTokenReply{std::string(), SendSpendingTokenResult::Failed, "No deposit is prepared."};
  plat::Task<SendSpendingTokenReply> send = LocalUserWalletUtil::SendNftFromWalletToSpendingAsync(
      dialog->UITransferNftDialogNftType, dialog->TokenId, std::nullopt, cancel);
  co_return co_await send;
}

// --- actions: the bridge, signed inside the wallet layer with the wallet's own account ----------

plat::Task<std::pair<plat::Decimal, std::string>> UIWalletV2WalletTopViewModel::GeBridgeEstimateGasAsync(
    std::string chainId, plat::Decimal ethAmount, plat::CancellationToken cancel) {
  // The strings and amount are moved into the wallet layer's call, so they must not be read again
  // after this statement.
  plat::Task<kiv::BridgeFeeReply> estimate =
      LocalUserWalletUtil::GeBridgeEstimateGasAsync(std::move(chainId), std::move(ethAmount), cancel);
  kiv::BridgeFeeReply fee = co_await estimate;
  // Reduces the reply to the fee and a message. An estimate without an error gives an empty text,
  // so the caller tells failure by a message that is not empty, not by the amount.
  co_return std::pair<plat::Decimal, std::string>{fee.Fee, fee.ErrorMessage.value_or("")};
}

plat::Task<BridgeTokenReply> UIWalletV2WalletTopViewModel::BridgeTokenAsync(std::string chainId, plat::Decimal amount,
                                                                           plat::CancellationToken cancel) {
  // Passes only the chain id and the amount, with no fee from the earlier estimate. The reply
  // comes back unchanged, so judging its result is left to the caller.
  plat::Task<BridgeTokenReply> bridge =
      LocalUserWalletUtil::BridgeTokenToOtherWalletAsync(std::move(chainId), std::move(amount), cancel);
  co_return co_await bridge;
}

}  // namespace nerolu
