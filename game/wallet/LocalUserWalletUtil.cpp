/*
 * Forwards static wallet calls to two services found through program-wide slots: the controller,
 * mostly by way of its repository, and the balance cache. Constructing an instance fills the slots
 * and Dispose empties them, unless a later instance has taken them over. Most calls begin with
 * Controller() or Cache(), which turn a missing service into std::logic_error and otherwise return
 * a strong pointer that keeps the service alive for the call. The work done here rather than
 * forwarded is small: the "$" prefix, explorer links, name parsing, cost type conversion, emptying
 * the stored phrase and a fallback table of unit names.
 */
#include "game/wallet/LocalUserWalletUtil.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/chain/EvmChainController.h"
#include "framework/core/facade/FacadeSlot.h"
#include "framework/core/util/Kiv.h"
#include "game/protocol/EnumText.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

namespace {

// The services of the facade object that bound them last (held weakly).
kiv::FacadeSlot<LocalUserWalletController> g_walletController{"LocalUserWalletUtil.LocalUserWalletController"};
// Looked up apart from the controller slot, so a cache that has ended makes Cache() throw while
// calls that need just the controller go on working.
kiv::FacadeSlot<LocalUserWalletCacheController> g_walletCache{"LocalUserWalletUtil.LocalUserWalletCacheController"};

// The slot is asked once and the result kept, because a service held weakly could end between a
// test and a second lookup. The strong pointer returned keeps it alive while the caller holds it.
std::shared_ptr<LocalUserWalletController> Controller() {
  auto controller = g_walletController.Get();
  if (!controller) throw std::logic_error("The wallet service is not available.");
  return controller;
}
std::shared_ptr<LocalUserWalletCacheController> Cache() {
  auto cache = g_walletCache.Get();
  if (!cache) throw std::logic_error("The wallet cache is not available.");
  return cache;
}
// Returns a plain reference, which does not extend the service's life, so callers hold the shared
// pointer for as long as they use the repository. In Repo(Controller()).X() the temporary pointer
// lasts to the end of the full expression, which covers the call.
LocalUserWalletRepository& Repo(const std::shared_ptr<LocalUserWalletController>& c) { return c->Repository(); }

// The controller when one is bound and not disposed, else null.
std::shared_ptr<LocalUserWalletController> BoundController() { return g_walletController.Get(); }
// The unit names while no wallet service is bound (name hash -> display unit).
std::map<std::int64_t, std::string>& UnboundUnitNames() {
  // A local static is built on first use, so the table needs no set-up call, and it outlives the
  // facade objects that come and go.
  static std::map<std::int64_t, std::string> table;
  return table;
}
// A bound repository decides alone. Otherwise the name's hash is looked up, and a name without an
// entry comes back as it is: with just "GT" -> "GEM" in the table, "GT" gives "GEM" and "UT" gives
// "UT".
std::string UnitName(std::string_view name) {
  if (const auto controller = BoundController()) return Repo(controller).GetTokenUnitName(name);
  const auto& table = UnboundUnitNames();
  const auto it = table.find(kiv::Kiv::H(name));
  return it == table.end() ? std::string(name) : it->second;
}

// Dollar("GT", false) gives "$GT" and Dollar("NT", true) gives "NT". The caller passes the flag
// because the text may already be a display unit, which no longer tells the token.
std::string Dollar(std::string name, bool isNt) { return isNt ? name : "$" + name; }

// The reference leads into the chain controller's settings, so callers copy the field they need
// while c is held. With no chain selected this throws, which is why links can fail even with a
// service bound.
const kiv::EvmChainSettings& CurrentChain(const std::shared_ptr<LocalUserWalletController>& c) {
  const auto& chain = Repo(c).EvmChainController()->CurrentChainSettings;
  if (!chain) throw std::logic_error(kiv::EvmChainController::NoChainSelectedMessage());
  return *chain;
}

}  // namespace

LocalUserWalletUtil::LocalUserWalletUtil(std::shared_ptr<LocalUserWalletController> controller,
                                         std::shared_ptr<LocalUserWalletCacheController> cache)
    : boundController_(controller), boundCache_(cache) {
  // The object's own address is the owner key: Dispose hands the same pointer to Unbind, so it
  // releases just what this object bound.
  g_walletController.Bind(controller, this);
  g_walletCache.Bind(cache, this);
}

// Inside a destructor the virtual call runs this class's Dispose, not a derived override, so a
// derived class must release its own things. After an explicit Dispose the steps run a second time
// and must bear that.
LocalUserWalletUtil::~LocalUserWalletUtil() { Dispose(); }

void LocalUserWalletUtil::Dispose() {
  // A later facade object's services stay bound.
  g_walletController.Unbind(this);
  g_walletCache.Unbind(this);
  boundController_.reset();
  boundCache_.reset();
}

// --- phrase and accounts -------------------------------------------------------------------

std::optional<std::string> LocalUserWalletUtil::LocalWalletAddress() { return Controller()->LocalWalletAddress(); }

// Asks the slot directly instead of Controller(), so a missing service reads as false and not as
// an exception. The local pointer makes sure the object tested is the one called.
bool LocalUserWalletUtil::IsWalletCreated() {
  const auto controller = g_walletController.Get();
  return controller && controller->IsWalletCreated();
}

bool LocalUserWalletUtil::IsServiceBound() { return BoundController() != nullptr; }

std::optional<std::string> LocalUserWalletUtil::LoadSecretRecoveryPhrase() { return Repo(Controller()).LoadSecretRecoveryPhrase(); }

bool LocalUserWalletUtil::SaveSecretRecoveryPhrase(const std::string& phrase) {
  return Repo(Controller()).SaveSecretRecoveryPhrase(phrase);
}

bool LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(std::string_view phrase) {
  return LocalUserWalletRepository::IsStorableSecretRecoveryPhrase(phrase);
}

bool LocalUserWalletUtil::IsSecretRecoveryPhraseCreated() { return LoadSecretRecoveryPhrase().has_value(); }

CreatePhraseReply LocalUserWalletUtil::CreateSecretRecoveryPhrase() { return Repo(Controller()).CreateSecretRecoveryPhrase(); }

kiv::ConvertToPrivateKeyReply LocalUserWalletUtil::ConvertSecretRecoveryPhraseToPrivateKey(std::string_view phrase) {
  return Repo(Controller()).ConvertSecretRecoveryPhraseToPrivateKey(phrase);
}

std::string LocalUserWalletUtil::ConvertPrivateKeyToWalletAddress(std::string_view privateKey) {
  return Repo(Controller()).ConvertPrivateKeyToWalletAddress(privateKey);
}

std::pair<std::optional<std::string>, kiv::ConvertSecretRecoveryPhraseToWalletAddressResult>
LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(const std::optional<std::string>& phrase) {
  // Settled before Controller() is called, so a missing or empty phrase gives Failed even with no
  // service bound, where any other phrase would throw.
  if (!phrase || phrase->empty()) return {std::nullopt, kiv::ConvertSecretRecoveryPhraseToWalletAddressResult::Failed};
  auto reply = Repo(Controller()).ConvertSecretRecoveryPhraseToWalletAddress(*phrase);
  return {std::move(reply.WalletAddress), reply.Result};
}

kiv::EvmAccountPtr LocalUserWalletUtil::GetAccount() { return Controller()->GetAccount(); }
kiv::EvmAccountPtr LocalUserWalletUtil::GetAccount(std::string_view phrase) { return Controller()->GetAccount(phrase); }

// Works on the save file itself, so it also runs with no service bound. The whole record is read
// and written back with an empty phrase, which keeps its other fields as they were read.
bool LocalUserWalletUtil::ClearLocalWalletData() {
  auto entry = LocalUserWalletSaveFileUtil::ReadLocalWalletEntry();
  // Going on from an unreadable entry would overwrite it with a record that does not hold its
  // contents.
  if (entry.state == LocalWalletEntryState::Unreadable) return false;
  entry.record.SecretRecoveryPhrase = std::string();
  const bool saved = LocalUserWalletSaveFileUtil::SaveLocalWalletData(entry.record);
  // The running repository is reactivated only once the emptied record is stored; after a failed
  // save it keeps its state and the caller gets false.
  if (saved) {
    if (const auto controller = g_walletController.Get())
      controller->Repository().ReactivateWallet();
  }
  return saved;
}

bool LocalUserWalletUtil::IsWalletInactive() { return Repo(Controller()).IsWalletInactive(); }

// --- names and links -----------------------------------------------------------------------

std::string LocalUserWalletUtil::GetDisplayTokenName(ETokenType tokenType) {
  const auto c = Controller();
  const auto& row = Repo(c).TokenRow(tokenType);
  // Without the flag the chain is not asked for, so the name is available with no chain selected.
  // With it, "ABC" on a chain displayed as "Main" gives "ABC (Main)". Neither form gets a "$".
  if (!row.IsDisplayWidthChainName) return row.TokenName;
  return row.TokenName + " (" + CurrentChain(c).chainDisplayName + ")";
}

std::string LocalUserWalletUtil::GetTokenName(ETokenType tokenType) {
  return Dollar(Repo(Controller()).TokenRow(tokenType).TokenName, tokenType == ETokenType::NT);
}

std::string LocalUserWalletUtil::GetTokenUnitName(std::string_view unitName) {
  return Dollar(UnitName(unitName), unitName == "NT");
}

std::string LocalUserWalletUtil::GetTokenUnitName(ETokenType tokenType) {
  return Dollar(UnitName(EnumText(tokenType)), tokenType == ETokenType::NT);
}

void LocalUserWalletUtil::SetTokenUnitNames(const std::map<std::string, std::string>& unitNames) {
  if (const auto controller = BoundController()) {
    Repo(controller).SetTokenUnitNames(unitNames);
    return;
  }
  auto& table = UnboundUnitNames();
  // Clearing first makes this a replacement and not a merge: after {GT: GEM} and then {UT: ORE},
  // "GT" stands for itself again.
  table.clear();
  for (const auto& [name, unit] : unitNames) table[kiv::Kiv::H(name)] = unit;
}

std::string LocalUserWalletUtil::GetNonFungibleTokenName(ENonFungibleTokenType tokenType) {
  return Repo(Controller()).NftRow(tokenType).TokenName;
}

// The index of the matching name is cast to the enum, so the names must stand in value order,
// starting at zero and without gaps.
ETokenType LocalUserWalletUtil::ParseTokenType(std::string_view tokenName) {
  const auto& names = EnumTraits<ETokenType>::names;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto& name = names[i];
    // The sizes are compared first because this form of std::equal reads as many characters from
    // tokenName as name has. The casts matter too: std::tolower is undefined for a negative char
    // value other than EOF.
    if (name.size() == tokenName.size() &&
        std::equal(name.begin(), name.end(), tokenName.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return static_cast<ETokenType>(i);
  }
  return ETokenType::NUM;
}

// Maps case by case and not by a cast, so the two enums need not share numbers. A cost type added
// later lands in the default branch and throws until it gets a case.
ETokenType LocalUserWalletUtil::ConvertCostTypeToTokenType(ECostType costType) {
  switch (costType) {
    case ECostType::GT: return ETokenType::GT;
    case ECostType::NT: return ETokenType::NT;
    case ECostType::UT: return ETokenType::UT;
    case ECostType::NUM: return ETokenType::NUM;
    default: throw std::out_of_range("Cannot convert " + EnumText(costType) + " to ETokenType (Parameter 'costType')");
  }
}

// The link is copied into the result before the temporary pointer from Controller() is released,
// so the settings reference is still held when it is read.
std::string LocalUserWalletUtil::GetScanUrl() { return CurrentChain(Controller()).scanUrl; }
// The path is simply appended, so scanUrl is expected without a trailing slash: base S and block
// 12 give S/block/12.
std::string LocalUserWalletUtil::GetScanBlockUrl(std::string_view blockId) { return GetScanUrl() + "/block/" + std::string(blockId); }
std::string LocalUserWalletUtil::GetScanTransactionUrl(std::string_view hash) { return GetScanUrl() + "/tx/" + std::string(hash); }
std::string LocalUserWalletUtil::GetScanWalletUrl(std::string_view address) {
  return GetScanUrl() + "/address/" + std::string(address);
}
std::string LocalUserWalletUtil::GetScanContractUrl(EContractKind kind) {
  return GetScanUrl() + "/token/" + GetContractAddress(kind);
}
std::string LocalUserWalletUtil::GetScanTransactionUrlByChainId(std::string_view chainId, std::string_view hash) {
  const auto chain = Repo(Controller()).EvmChainController()->GetChainSettingsByChainId(chainId);
  return (chain ? chain->scanUrl : std::string()) + "/tx/" + std::string(hash);
}
std::string LocalUserWalletUtil::GetContractAddress(EContractKind kind) { return Repo(Controller()).GetContractAddress(kind); }
std::string LocalUserWalletUtil::GetContractAbi(EContractKind kind) { return Repo(Controller()).GetContractAbi(kind); }
std::optional<std::string> LocalUserWalletUtil::GetMailAddress() { return Repo(Controller()).MailAddress(); }

// --- server --------------------------------------------------------------------------------

plat::Task<> LocalUserWalletUtil::SaveWalletAddressToGameServerAsync(plat::CancellationToken token) {
  // As a local of the coroutine, c lives in its frame and holds the service across suspension,
  // which the weak slot would not do. A missing service throws inside the body, so the error goes
  // through the task's promise. The coroutines below follow the same pattern.
  const auto c = Controller();
  co_await Repo(c).SaveWalletAddressToGameServerAsync(token);
}
plat::Task<bool> LocalUserWalletUtil::IsWalletAddressSavedToGameServerAsync(plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).IsWalletAddressSavedToGameServerAsync(token);
}
plat::Task<std::optional<std::string>> LocalUserWalletUtil::GetSavedServerWalletAddressAsync(plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).GetSavedServerWalletAddressAsync(token);
}
plat::Task<LocalUserWalletSpendingInfo> LocalUserWalletUtil::GetSpendingInfoAsync(plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).LoadSpendingBalance(token);
}
plat::Task<LocalUserWalletSpendingNftInfo> LocalUserWalletUtil::GetSpendingNftInfoAsync(plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).LoadSpendingNftAsync(token);
}

// --- balances, NFTs, metadata --------------------------------------------------------------

plat::Task<WalletBalance> LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind cacheKind,
                                                                   plat::CancellationToken token) {
  const auto cache = Cache();
  co_return co_await cache->GetTokenAsync(ETokenType::NT, cacheKind, token);
}
plat::Task<WalletBalance> LocalUserWalletUtil::GetNativeTokenWithChainIdAsync(std::string chainId,
                                                                              plat::CancellationToken token) {
  const auto c = Controller();
  // The parameter is the coroutine's own copy, so moving it on leaves the caller's string
  // untouched.
  co_return co_await Repo(c).GetNativeTokenWithChainIdAsync(std::move(chainId), token);
}
plat::Task<WalletBalance> LocalUserWalletUtil::GetNativeTokenUsePkAsync(std::string privateKey,
                                                                        plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).GetNativeTokenUsePkAsync(std::move(privateKey), token);
}
plat::Task<WalletBalance> LocalUserWalletUtil::GetTokenAsync(ETokenType tokenType, LocalUserWalletCacheKind cacheKind,
                                                             plat::CancellationToken token) {
  const auto cache = Cache();
  co_return co_await cache->GetTokenAsync(tokenType, cacheKind, token);
}
plat::Task<WalletBalance> LocalUserWalletUtil::GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                             plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await c->GetTokenAsync(tokenType, std::move(privateKey), token);
}
plat::Decimal LocalUserWalletUtil::ConvertTokenToDisplayValue(ETokenType tokenType, const plat::Decimal& value) {
  return Repo(Controller()).ConvertTokenToDisplayValue(tokenType, value);
}
std::pair<plat::Decimal, plat::Decimal> LocalUserWalletUtil::ConvertTokenToDisplayValueDecimalPlacesOnly(
    ETokenType tokenType, const plat::Decimal& value) {
  return Repo(Controller()).ConvertTokenToDisplayValueDecimalPlacesOnly(tokenType, value);
}
plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                LocalUserWalletCacheKind cacheKind,
                                                                                plat::CancellationToken token) {
  const auto cache = Cache();
  co_return co_await cache->GetNftListAsync(tokenType, cacheKind, token);
}
plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                std::string privateKey,
                                                                                plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).GetNftListUsePkAsync(tokenType, std::move(privateKey), token);
}
std::optional<std::string> LocalUserWalletUtil::GetChainNftJsonURL(ENonFungibleTokenType tokenType, std::uint32_t tokenId) {
  return Repo(Controller()).GetChainNftJsonURL(tokenType, tokenId);
}
plat::Task<kiv::TokenUrlReply> LocalUserWalletUtil::GetNftTokenUrlAsync(ENonFungibleTokenType tokenType,
                                                                        std::uint32_t tokenId,
                                                                        plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await Repo(c).GetNftTokenUrlAsync(tokenType, tokenId, token);
}
plat::Task<kiv::TokenUrlReply> LocalUserWalletUtil::GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                             std::uint32_t tokenId,
                                                                             std::string privateKey,
                                                                             plat::CancellationToken token) {
  const auto c = Controller();
  co_return co_await c->GetNftTokenUrlUsePkAsync(tokenType, tokenId, std::move(privateKey), token);
}
plat::Task<std::shared_ptr<NftUrlData>> LocalUserWalletUtil::GetChainTackleJsonAsync(ENonFungibleTokenType tokenType,
                                                                                     std::uint32_t tokenId,
                                                                                     plat::CancellationToken token) {
  const auto cache = Cache();
  co_return co_await cache->GetChainTackleJsonAsync(tokenType, tokenId, token);
}
void LocalUserWalletUtil::ClearCache(ETokenType tokenType) { Cache()->ClearCache(tokenType); }
void LocalUserWalletUtil::ClearCache(ENonFungibleTokenType tokenType) { Cache()->ClearCache(tokenType); }
void LocalUserWalletUtil::ClearAllCache() { Cache()->ClearAllCache(); }
void LocalUserWalletUtil::SetAllZeroCache() { Cache()->SetAllZeroCache(); }

// Gives other source files the lookups of the unnamed namespace, whose slots and helpers cannot be
// named from there.
std::shared_ptr<LocalUserWalletController> LocalUserWalletUtil::RequireService() { return Controller(); }
std::shared_ptr<LocalUserWalletController> LocalUserWalletUtil::FindService() { return BoundController(); }

}  // namespace nerolu
