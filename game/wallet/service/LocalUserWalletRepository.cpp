/*
 * Keeps the wallet's token, NFT and contract tables, guards the stored recovery phrase, and turns
 * the service's requests into chain and server calls. Loading comes first: it builds rows from the
 * settings, selects the chain, fetches the contracts from the game server and writes their
 * addresses and ABIs into the rows that balance and NFT reads use. Operations that need the phrase
 * read it from the save file, and walletInactive_ makes a stored phrase look absent until it is
 * saved again. The offline variant builds the tables only.
 */
#include "game/wallet/service/LocalUserWalletRepository.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/EnumText.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/WalletServerCalls.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

namespace {

// Goes on searching behind the inserted text, so a replacement that contains the pattern is not
// expanded again: replacing a by aa in aba gives aabaa and ends. The pattern must not be empty,
// because it would match everywhere and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The parts by which two URLs are compared: scheme and host in lower case, and a port that is
// filled in even when the URL leaves it out.
struct Origin {
  std::string scheme;
  std::string host;
  int port = 0;
};

// Gives no value for text it cannot split, so callers treat a malformed URL as one that does not
// match. The scheme HTTPS with the authority user@Host and no port becomes https, host and 443.
std::optional<Origin> ParseOrigin(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
  Origin o;
  for (char c : url.substr(0, schemeEnd)) o.scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string_view rest = url.substr(schemeEnd + 3);
  // The path, query and fragment are cut off before the search for an at sign; otherwise one
  // inside the path would pass for the end of the user info and shift the host.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // The last at sign ends the user info. Taking the first would leave a part of it in the host:
  // a@b@host has to give host.
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host = rest;
  std::string_view port;
  // An IPv6 literal contains colons itself, so its port is looked for only behind the closing
  // bracket. The brackets stay in the host: [::1]:8080 gives [::1] and 8080.
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = rest.substr(0, close + 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return std::nullopt;
      port = rest.substr(close + 2);
    }
  } else if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  for (char c : host) o.host.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // A missing port and a bare colon are treated alike and get the scheme's default. Any scheme
  // other than https and http has no default here and needs an explicit port.
  if (port.empty()) {
    if (o.scheme == "https") o.port = 443;
    else if (o.scheme == "http") o.port = 80;
    else return std::nullopt;
  } else {
    // Digits only and five at most, so std::stoi below can neither fail to parse nor overflow.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    o.port = std::stoi(std::string(port));
  }
  return o;
}

// Carries the error text along, so a failed read that the chain client reports in its reply stays
// a value and is not turned into an exception.
WalletBalance FromReply(kiv::TokenBalanceReply reply) { return {reply.Balance, std::move(reply.ErrorMessage)}; }

}  // namespace

// Returned by reference so that it can be assigned; one phrase is shared by the whole process. The
// offline repository hands it out, and the save path refuses it.
std::string& LocalUserWalletRepository::OfflineTestPhrase() {
  static std::string phrase;
  return phrase;
}

// Translates the client's contract kinds into the server's. A token kind missing here is looked up
// in the chain settings by ResolveContracts, but an NFT kind missing here makes the load throw.
LocalUserWalletRepository::LocalUserWalletRepository(std::shared_ptr<kiv::EvmChainController> evmChainController,
                                                     std::shared_ptr<EvmProjectChainController> evmProjectChainController)
    : ContractClinentServerMappingMap{{EClientContractKind::NT, EContractKind::NT},
                                      {EClientContractKind::GT, EContractKind::GT},
                                      {EClientContractKind::UT, EContractKind::UT},
                                      {EClientContractKind::ITEM, EContractKind::ITEM},
                                      {EClientContractKind::LAND, EContractKind::LAND},
                                      {EClientContractKind::TACKLE, EContractKind::TACKLE},
                                      {EClientContractKind::TACKLE_BOX, EContractKind::TACKLE_BOX},
                                      {EClientContractKind::MARKET_SERVICE, EContractKind::MARKET_SERVICE},
                                      {EClientContractKind::SHOP_SERVICE, EContractKind::SHOP_SERVICE}},
      evmChainController_(std::move(evmChainController)),
      evmProjectChainController_(std::move(evmProjectChainController)) {}

// The choice is made once, at creation: going online later does not turn an offline repository
// into an online one.
std::shared_ptr<LocalUserWalletRepository> LocalUserWalletRepository::Create(
    std::shared_ptr<kiv::EvmChainController> evmChainController,
    std::shared_ptr<EvmProjectChainController> evmProjectChainController) {
  if (kiv::Kiv::IsOnline())
    return std::make_shared<LocalUserWalletRepository>(std::move(evmChainController), std::move(evmProjectChainController));
  return std::make_shared<LocalUserWalletOfflineRepository>(std::move(evmChainController),
                                                            std::move(evmProjectChainController));
}

// --- tables --------------------------------------------------------------------------------

void LocalUserWalletRepository::InitCommon(std::shared_ptr<const LocalUserWalletSettings> settings) {
  // The settings must not be null. The new maps are built in locals and stored at the end, so a
  // type listed twice, which throws, leaves the previous maps whole.
  settings_ = std::move(settings);
  SupportTokenMap tokens;
  for (const auto& row : settings_->supportTokenList)
    if (!tokens.emplace(row.tokenType, std::make_shared<LocalUserWalletSupportTokenData>(row)).second)
      throw std::invalid_argument("The token type " + EnumText(row.tokenType) + " is listed twice.");
  SupportNftMap nfts;
  for (const auto& row : settings_->supportNftList)
    if (!nfts.emplace(row.tokenType, std::make_shared<LocalUserWalletSupportNftData>(row)).second)
      throw std::invalid_argument("The NFT type " + EnumText(row.tokenType) + " is listed twice.");
  // Keyed by the hash of the type's name, as GetTokenUnitName looks it up. NT shows the currency
  // symbol of the current chain, or empty text without one; the other types show the name from the
  // settings.
  std::map<std::int64_t, std::string> units;
  const auto chain = evmChainController_ ? evmChainController_->CurrentChainSettings : nullptr;
  for (const auto& row : settings_->supportTokenList)
    units[kiv::Kiv::H(EnumText(row.tokenType))] =
        row.tokenType == ETokenType::NT ? (chain ? chain->currencySymbol : std::string()) : row.tokenName;
  supportTokenMap_ = std::move(tokens);
  supportNftMap_ = std::move(nfts);
  tokenUnitNameDictionary_ = std::move(units);
}

// A kind this client does not know is skipped, so a server that offers more contracts does not
// stop the load. A kind listed twice throws, since nothing tells which address is the right one.
void LocalUserWalletRepository::FillContractDataMap(const std::vector<LocalUserWalletSupportContractData>& contracts) {
  ContractDataMap map;
  for (const auto& contract : contracts) {
    if (contract.contractKind == EContractKind::Unknown || contract.contractKind == EContractKind::NUM) {
      kiv::KivLog::WarningLog("A contract of a kind this client does not know is skipped.");
      continue;
    }
    if (!map.emplace(contract.contractKind, contract).second)
      throw std::invalid_argument("The server reports two " + EnumText(contract.contractKind) + " contracts.");
  }
  // Stored only after the whole list was accepted; a duplicate leaves the earlier table in place.
  contractDataMap_ = std::move(map);
}

void LocalUserWalletRepository::ResolveContracts() {
  // The conditional yields a temporary copy, whose life the const reference extends to the end of
  // the method. Before any contracts are stored it is an empty map, and at() below then throws for
  // a mapped kind.
  const auto& contracts = contractDataMap_ ? *contractDataMap_ : ContractDataMap{};
  const auto chain = evmChainController_ ? evmChainController_->CurrentChainSettings : nullptr;
  for (auto& [type, row] : supportTokenMap_) {
    const auto mapped = ContractClinentServerMappingMap.find(row->ContractKind);
    if (mapped != ContractClinentServerMappingMap.end()) {
      // A token of a mapped kind has to be in the server's list: at() throws std::out_of_range
      // otherwise, and the load ends there instead of going on with a row that has no valid
      // address.
      const auto& contract = contracts.at(mapped->second);
      row->ContractAddress = contract.address;
      row->AbiJson = contract.abiJson;
    } else if (chain) {
      // Kinds outside the mapping are resolved by name from the chain settings. When the chain has
      // no entry, the row keeps the address and ABI it was copied with.
      if (const auto token = chain->GetTokenAddress(ClientContractKindName(row->ContractKind))) {
        row->ContractAddress = token->tokenAddress;
        row->AbiJson = token->tokenAbi;
      }
    }
  }
  for (auto& [type, row] : supportNftMap_) {
    // Both lookups throw on a miss, because NFT rows have no second source in the chain settings.
    const auto& contract = contracts.at(ContractClinentServerMappingMap.at(row->ContractKind));
    row->ContractAddress = contract.address;
    row->AbiJson = contract.abiJson;
  }
}

// An unknown name is returned as it came, so the caller always has a text to show.
std::string LocalUserWalletRepository::GetTokenUnitName(std::string_view unitName) const {
  const auto it = tokenUnitNameDictionary_.find(kiv::Kiv::H(unitName));
  return it == tokenUnitNameDictionary_.end() ? std::string(unitName) : it->second;
}

// Replaces the whole dictionary: a type missing from unitNames loses its unit and is shown by its
// own name afterwards.
void LocalUserWalletRepository::SetTokenUnitNames(const std::map<std::string, std::string>& unitNames) {
  std::map<std::int64_t, std::string> units;
  for (const auto& [name, unit] : unitNames) units[kiv::Kiv::H(name)] = unit;
  tokenUnitNameDictionary_ = std::move(units);
}

// The reference points into a row owned by the map, so it must not be kept across an InitCommon,
// which replaces the rows.
const LocalUserWalletSupportTokenData& LocalUserWalletRepository::TokenRow(ETokenType type) const {
  const auto it = supportTokenMap_.find(type);
  if (it == supportTokenMap_.end()) throw std::out_of_range("The token type " + EnumText(type) + " is not supported.");
  return *it->second;
}

const LocalUserWalletSupportNftData& LocalUserWalletRepository::NftRow(ENonFungibleTokenType type) const {
  const auto it = supportNftMap_.find(type);
  if (it == supportNftMap_.end()) throw std::out_of_range("The NFT type " + EnumText(type) + " is not supported.");
  return *it->second;
}

// Empty text stands both for a contract list that is not loaded yet and for a kind absent from it.
// Unlike TokenRow this lookup does not throw.
std::string LocalUserWalletRepository::GetContractAddress(EContractKind kind) const {
  if (!contractDataMap_) return {};
  const auto it = contractDataMap_->find(kind);
  return it == contractDataMap_->end() ? std::string() : it->second.address;
}

std::string LocalUserWalletRepository::GetContractAbi(EContractKind kind) const {
  if (!contractDataMap_) return {};
  const auto it = contractDataMap_->find(kind);
  return it == contractDataMap_->end() ? std::string() : it->second.abiJson;
}

// --- load ----------------------------------------------------------------------------------

bool LocalUserWalletRepository::IsGameServerOrigin(std::string_view url, std::string_view gameServerUrl) {
  // Whole origins are compared, not prefixes, so a longer host that merely begins with the
  // server's name does not match. Default ports are filled in: on https, a URL with port 443
  // equals one without a port.
  if (gameServerUrl.empty()) return false;
  const auto a = ParseOrigin(url);
  const auto b = ParseOrigin(gameServerUrl);
  return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

// Plain http is accepted for the local machine only. The host is compared exactly, which works
// because ParseOrigin has put it in lower case and kept the brackets of the IPv6 form.
bool LocalUserWalletRepository::IsFetchableMetadataUrl(std::string_view url) {
  const auto o = ParseOrigin(url);
  if (!o) return false;
  if (o->scheme == "https") return true;
  return o->scheme == "http" && (o->host == "127.0.0.1" || o->host == "localhost" || o->host == "[::1]");
}

// The order matters: the chain is selected before the relay URL takes its id, the contracts are
// fetched before ResolveContracts needs them, and the wallet's state is settled before its address
// is read for the upload. An exception in an early step leaves out all later ones.
plat::Task<> LocalUserWalletRepository::LoadAsync(std::shared_ptr<const LocalUserWalletSettings> settings,
                                                  plat::CancellationToken token) {
  InitCommon(std::move(settings));
  const std::string chainName = kiv::KivConfig::String(kiv::Kiv::H("Chain"), "");
  evmChainController_->SelectCurrentChain(chainName);
  // The game's controller makes the deposits and lists: it runs on the same chain.
  if (evmProjectChainController_ && evmProjectChainController_.get() != evmChainController_.get())
    evmProjectChainController_->SelectCurrentChain(chainName);
  const std::string relay = kiv::KivConfig::String(kiv::Kiv::H("RarozeVovovuRovIre"), "");
  if (!relay.empty()) {
    const std::string gameServerUrl = kiv::KivConfig::String(kiv::Kiv::H("GameServerUrl"), "");
    const auto chain = evmChainController_->CurrentChainSettings;
    // The server URL goes in first, then the chain id. A template that ends in {ChainId} gives a
    // URL ending in 137 on chain 137, and with nothing in that place when no chain is current.
    const std::string url =
        ReplaceAll(ReplaceAll(relay, "{GameServerUrl}", gameServerUrl), "{ChainId}", chain ? chain->chainId : "");
    kiv::EvmChainController::CustomRpcUrl = url;
    // The product header and the access token are added only for a relay on the game server's own
    // origin, so a relay on another host is not given the app's token.
    if (IsGameServerOrigin(url, gameServerUrl)) {
      const std::string version = kiv::KivConfig::String(kiv::Kiv::H("App.Version"), "");
      // The product header can be done without, so a failure to set it becomes a warning and the
      // access token is still added afterwards.
      try {
        kiv::EvmChainController::SetProductInfoHeaderValue(WalletAppHooks::Text(WalletAppHooks::GetAppTitle), version);
      } catch (const std::exception&) {
        kiv::KivLog::WarningLog("The product header is left out: the title or version is not an HTTP token.");
      }
      kiv::EvmChainController::AddDefaultHeaderValue("X-App-Access-Token",
                                                     WalletAppHooks::Text(WalletAppHooks::GetAccessToken), true);
    }
  }
  // The phrase is kept: flags live in save files that a version change deletes.
  const bool createdOrImported =
      createOrImportFlag_ ? createOrImportFlag_() : kiv::KivFlag::Is(ProjectFlagConst::WalletCreateOrImport);
  // A phrase found without the flag stays in the file but is inactive: LoadSecretRecoveryPhrase
  // then returns no value, and saving the same phrase again brings the wallet back.
  walletInactive_ = !createdOrImported &&
                    LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored();
  const auto info = co_await WalletServerCalls::GetWalletInfoAsync(token);
  // A reply without a user clears the mail address, so one from an earlier load does not linger.
  mailAddress_ = info->me ? info->me->email : std::nullopt;
  // Null entries are dropped and missing texts become empty, so an incomplete contract still fills
  // the place of its kind in the table.
  std::vector<LocalUserWalletSupportContractData> contracts;
  if (info->contracts)
    for (const auto& c : *info->contracts)
      if (c) contracts.push_back({c->abiJson.value_or(""), c->address.value_or(""), c->kindValue()});
  FillContractDataMap(contracts);
  ResolveContracts();
  // The upload needs a user without an address on the server and a local phrase that yields one.
  // An address the server already holds is not overwritten here.
  const auto address = LocalWalletAddress();
  if (info->me && !info->me->walletAddress && address && !address->empty())
    co_await SaveWalletAddressToGameServerAsync(token);
  // Hashes of earlier deposits and payments that the server has not registered yet.
  co_await SendTransactionHashToServerAsync(token);
}

CreatePhraseReply LocalUserWalletRepository::CreateSecretRecoveryPhrase() {
  return evmChainController_->CreateSecretRecoveryPhrase();
}

// Selects no chain and fetches no contracts, so the rows keep the addresses and ABIs they were
// copied with from the settings.
plat::Task<> LocalUserWalletOfflineRepository::LoadAsync(std::shared_ptr<const LocalUserWalletSettings> settings,
                                                         plat::CancellationToken) {
  InitCommon(std::move(settings));
  co_return;
}

// Hands out the same test phrase on each call and not a new one. Without a test phrase the failure
// is reported in the reply, not thrown.
CreatePhraseReply LocalUserWalletOfflineRepository::CreateSecretRecoveryPhrase() {
  if (OfflineTestPhrase().empty())
    return {{}, kiv::CreateSecretRecoveryPhraseResult::Failed, std::string("No phrase can be created offline.")};
  return {OfflineTestPhrase(), kiv::CreateSecretRecoveryPhraseResult::Success, std::string()};
}

// --- the stored wallet ---------------------------------------------------------------------

std::optional<std::string> LocalUserWalletRepository::LoadSecretRecoveryPhrase() const {
  // The inactive check comes first, so a hidden wallet looks like no wallet to callers. An
  // unreadable record gives no value either; SaveSecretRecoveryPhrase has to tell these cases
  // apart and therefore reads the entry's state itself.
  if (walletInactive_) return std::nullopt;
  auto entry = LocalUserWalletSaveFileUtil::ReadLocalWalletEntry();
  if (entry.state != LocalWalletEntryState::Stored) return std::nullopt;
  // Moved out, not copied, so the caller holds the text and is the one who has to wipe it.
  return std::move(entry.record.SecretRecoveryPhrase);
}

// No value means that no active wallet could be read; empty text means that a phrase is there but
// did not convert. Callers test for both before they use the address.
std::optional<std::string> LocalUserWalletRepository::LocalWalletAddress() const {
  auto phrase = LoadSecretRecoveryPhrase();
  if (!phrase) return std::nullopt;
  auto reply = evmChainController_->ConvertSecretRecoveryPhraseToWalletAddress(*phrase);
  // Wiped as soon as the address is derived, so that the secret does not stay behind in freed
  // memory.
  kiv::chain::Wipe(*phrase);
  return reply.Result == kiv::ConvertSecretRecoveryPhraseToWalletAddressResult::Success ? reply.WalletAddress
                                                                                       : std::string();
}

namespace {

// Wipes its text on destruction, so early returns and exceptions are covered as well. The
// destructor's body runs before the string member is freed, which is why the text can still be
// overwritten there.
struct WipedPhrase {
  std::string text;
  ~WipedPhrase() { kiv::chain::Wipe(text); }
};

}  // namespace

// Applies the same test as the save, including its normalization, so a page can check what was
// typed before it tries to store it.
bool LocalUserWalletRepository::IsStorableSecretRecoveryPhrase(std::string_view typed) {
  const WipedPhrase phrase{kiv::chain::NormalizePhrase(typed)};
  return IsStorableNormalizedPhrase(phrase.text);
}

// Expects text that is already normalized; the comparison with the test phrase below is exact.
bool LocalUserWalletRepository::IsStorableNormalizedPhrase(const std::string& phrase) {
  if (!OfflineTestPhrase().empty()) {
    // The test phrase is normalized too, so a difference in case or spacing cannot let it through.
    const WipedPhrase test{kiv::chain::NormalizePhrase(OfflineTestPhrase())};
    if (phrase == test.text) {
      kiv::KivLog::WarningLog("The build's test phrase is never saved as a wallet.");
      return false;
    }
  }
  // The chain client's check of a phrase to keep: the words, their count and the checksum.
  try {
    // An invalid_argument, thrown for a phrase that cannot be checked, counts as not storable;
    // other exceptions pass on to the caller.
    return kiv::chain::PhraseChecksumMatches(phrase);
  } catch (const std::invalid_argument&) {
    return false;
  }
}

bool LocalUserWalletRepository::SaveSecretRecoveryPhrase(const std::string& typed) {
  // Stored as its words in lower case joined by single spaces, whatever case and blanks
  // were typed or pasted, so that the record is the phrase the account is made of.
  const WipedPhrase phrase{kiv::chain::NormalizePhrase(typed)};
  if (!IsStorableNormalizedPhrase(phrase.text)) return false;
  auto entry = LocalUserWalletSaveFileUtil::ReadLocalWalletEntry();
  // An unreadable record is left alone, because writing over it would end any chance of reading it
  // later.
  if (entry.state == LocalWalletEntryState::Unreadable) return false;
  // While the wallet is inactive, only the very phrase in the file is accepted, and it reactivates
  // the wallet; a different one leaves the file as it is. With an active wallet, a different
  // phrase replaces the stored one.
  if (walletInactive_ && entry.state == LocalWalletEntryState::Stored) {
    const WipedPhrase stored{kiv::chain::NormalizePhrase(*entry.record.SecretRecoveryPhrase)};
    // Wiped already here, because the return below would skip the wipe that follows.
    kiv::chain::Wipe(*entry.record.SecretRecoveryPhrase);
    // The inactive wallet's phrase goes only with the player's confirmation.
    if (stored.text != phrase.text) return false;
  }
  // The record just read is changed in place, so its other fields are written back as they were.
  if (entry.record.SecretRecoveryPhrase) kiv::chain::Wipe(*entry.record.SecretRecoveryPhrase);
  entry.record.SecretRecoveryPhrase = phrase.text;
  const bool saved = LocalUserWalletSaveFileUtil::SaveLocalWalletData(entry.record);
  // Done whether or not the write succeeded, since the record holds a second copy of the phrase.
  kiv::chain::Wipe(*entry.record.SecretRecoveryPhrase);
  // Cleared only after a successful write; a failed one leaves the wallet hidden, in step with the
  // file.
  if (saved) walletInactive_ = false;
  return saved;
}

kiv::ConvertToPrivateKeyReply LocalUserWalletRepository::ConvertSecretRecoveryPhraseToPrivateKey(
    std::string_view phrase) const {
  return evmChainController_->ConvertSecretRecoveryPhraseToPrivateKey(phrase);
}

kiv::ConvertToWalletAddressReply LocalUserWalletRepository::ConvertSecretRecoveryPhraseToWalletAddress(
    std::string_view phrase) const {
  return evmChainController_->ConvertSecretRecoveryPhraseToWalletAddress(phrase);
}

// Returns bare address text, where the conversions from a phrase return a reply with a result
// code.
std::string LocalUserWalletRepository::ConvertPrivateKeyToWalletAddress(std::string_view privateKey) const {
  return evmChainController_->ConvertPrivateKeyToWalletAddress(privateKey);
}

// An inactive or unreadable wallet counts as none and throws as well, since the phrase comes from
// LoadSecretRecoveryPhrase.
kiv::EvmAccountPtr LocalUserWalletRepository::GetAccount() const {
  auto phrase = LoadSecretRecoveryPhrase();
  if (!phrase) throw std::logic_error("No wallet is stored.");
  auto account = evmChainController_->SpToAccount(*phrase);
  kiv::chain::Wipe(*phrase);
  return account;
}

// --- server --------------------------------------------------------------------------------

plat::Task<> LocalUserWalletRepository::SaveWalletAddressToGameServerAsync(plat::CancellationToken token) {
  const auto address = LocalWalletAddress();
  if (!address || address->empty())
    kiv::KivEvent::OnError("E0008", "LocalUserWalletRepository", "", "Server upload walletAddress is null.", true,
                           "LocalUserWalletRepository::SaveWalletAddressToGameServerAsync");
  co_await WalletServerCalls::UpdateMyWalletAddressAsync(*address, token);
}

// Asks the server on each call and, through the method below, also refreshes mailAddress_.
plat::Task<bool> LocalUserWalletRepository::IsWalletAddressSavedToGameServerAsync(plat::CancellationToken token) {
  co_return (co_await GetSavedServerWalletAddressAsync(token)).has_value();
}

// No value stands both for a server without a user record and for a user without an address.
plat::Task<std::optional<std::string>> LocalUserWalletRepository::GetSavedServerWalletAddressAsync(
    plat::CancellationToken token) {
  const auto info = co_await WalletServerCalls::GetWalletInfoAsync(token);
  mailAddress_ = info->me ? info->me->email : std::nullopt;
  co_return info->me ? info->me->walletAddress : std::nullopt;
}

// --- balances, NFTs, metadata --------------------------------------------------------------

namespace {
// Turns an absent phrase into an exception and returns it by value, so the reads below can pass it
// straight into the chain call without a named copy of their own.
std::string RequirePhrase(const LocalUserWalletRepository& repository) {
  auto phrase = repository.LoadSecretRecoveryPhrase();
  if (!phrase) throw std::logic_error("No wallet is stored.");
  return std::move(*phrase);
}
}  // namespace

plat::Task<WalletBalance> LocalUserWalletRepository::GetNativeTokenAsync(plat::CancellationToken token) {
  co_return FromReply(co_await evmChainController_->GetNativeTokenUseSpAsync(RequirePhrase(*this), token));
}

// The chain id travels with the request, so a balance on another chain can be read while the
// current chain stays selected.
plat::Task<WalletBalance> LocalUserWalletRepository::GetNativeTokenWithChainIdAsync(std::string chainId,
                                                                                    plat::CancellationToken token) {
  co_return FromReply(
      co_await evmChainController_->GetNativeTokenUseSpWithChainIdAsync(RequirePhrase(*this), std::move(chainId), token));
}

plat::Task<WalletBalance> LocalUserWalletRepository::GetNativeTokenUsePkAsync(std::string privateKey,
                                                                              plat::CancellationToken token) {
  co_return FromReply(co_await evmChainController_->GetNativeTokenUsePkAsync(std::move(privateKey), token));
}

// The row is looked up first, so an unsupported type throws before the phrase is read. NT gets no
// special treatment here; the service sends it to GetNativeTokenAsync instead.
plat::Task<WalletBalance> LocalUserWalletRepository::GetTokenAsync(ETokenType tokenType, plat::CancellationToken token) {
  const auto& row = TokenRow(tokenType);
  co_return FromReply(
      co_await evmChainController_->GetTokenUseSpAsync(row.ContractAddress, row.AbiJson, RequirePhrase(*this), token));
}

// Reads with the given key and does not touch the stored phrase, so it also works while no wallet
// is stored.
plat::Task<WalletBalance> LocalUserWalletRepository::GetTokenAsync(ETokenType tokenType, std::string privateKey,
                                                                   plat::CancellationToken token) {
  const auto& row = TokenRow(tokenType);
  co_return FromReply(
      co_await evmChainController_->GetTokenUsePkAsync(row.ContractAddress, row.AbiJson, std::move(privateKey), token));
}

// NFT lists come from the game's chain controller, balances and token URLs from the general one.
// LoadAsync selects the same chain on both, so their answers belong together.
plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletRepository::GetNftListAsync(ENonFungibleTokenType tokenType,
                                                                                       plat::CancellationToken token) {
  const auto& row = NftRow(tokenType);
  auto ids = co_await evmProjectChainController_->GetNftListUseSpAsync(RequirePhrase(*this), row.ContractAddress,
                                                                       row.AbiJson, token);
  co_return std::make_shared<NftTokenIdList>(std::move(ids));
}

plat::Task<std::shared_ptr<NftTokenIdList>> LocalUserWalletRepository::GetNftListUsePkAsync(
    ENonFungibleTokenType tokenType, std::string privateKey, plat::CancellationToken token) {
  const auto& row = NftRow(tokenType);
  auto ids =
      co_await evmProjectChainController_->GetNftListUsePkAsync(std::move(privateKey), row.ContractAddress, row.AbiJson, token);
  co_return std::make_shared<NftTokenIdList>(std::move(ids));
}

// Passes the contract's address but no ABI, unlike the balance and list reads, so a row with an
// empty ABI does not matter to this method itself.
plat::Task<kiv::TokenUrlReply> LocalUserWalletRepository::GetNftTokenUrlAsync(ENonFungibleTokenType tokenType,
                                                                              std::uint32_t tokenId,
                                                                              plat::CancellationToken token) {
  const auto& row = NftRow(tokenType);
  co_return co_await evmChainController_->GetNftTokenUrlUseSpAsync(tokenId, RequirePhrase(*this), row.ContractAddress, token);
}

plat::Task<kiv::TokenUrlReply> LocalUserWalletRepository::GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                                   std::uint32_t tokenId,
                                                                                   std::string privateKey,
                                                                                   plat::CancellationToken token) {
  const auto& row = NftRow(tokenType);
  co_return co_await evmChainController_->GetNftTokenUrlUsePkAsync(tokenId, std::move(privateKey), row.ContractAddress,
                                                                   token);
}

std::optional<std::string> LocalUserWalletRepository::GetChainNftJsonURL(ENonFungibleTokenType tokenType,
                                                                         std::uint32_t tokenId) const {
  const char* path = nullptr;
  switch (tokenType) {
    case ENonFungibleTokenType::TACKLE: path = "/tackles/"; break;
    case ENonFungibleTokenType::TACKLE_BOX: path = "/tackle_boxes/"; break;
    case ENonFungibleTokenType::ITEM: path = "/items/"; break;
    // A type without a path gives no value, which the service reports as null metadata.
    default: return std::nullopt;
  }
  const auto chain = evmChainController_->CurrentChainSettings;
  // The server URL has to end in a slash, because the next part is appended directly. For ITEM
  // number 12 on chain 137 the result is that URL followed by chains/137/items/12.
  return WalletAppHooks::Text(WalletAppHooks::GetGameServerUrl) + "chains/" + (chain ? chain->chainId : std::string()) +
         path + std::to_string(tokenId);
}

// Without a current chain the answer is false, which makes the service compose the game server's
// metadata URL instead of asking a contract.
bool LocalUserWalletRepository::IsMainNet() const {
  const auto chain = evmChainController_->CurrentChainSettings;
  return chain && chain->isMainNet;
}

// The scaling belongs to the token's row, so a type that is not in the settings throws
// std::out_of_range.
plat::Decimal LocalUserWalletRepository::ConvertTokenToDisplayValue(ETokenType tokenType, const plat::Decimal& value) const {
  return TokenRow(tokenType).ConvertToDisplayValue(value);
}

std::pair<plat::Decimal, plat::Decimal> LocalUserWalletRepository::ConvertTokenToDisplayValueDecimalPlacesOnly(
    ETokenType tokenType, const plat::Decimal& value) const {
  return TokenRow(tokenType).ConvertToDisplayValueDecimalPlacesOnly(value);
}

// --- spending ------------------------------------------------------------------------------

plat::Task<LocalUserWalletSpendingInfo> LocalUserWalletRepository::LoadSpendingBalance(plat::CancellationToken token) {
  co_return co_await evmProjectChainController_->LoadSpendingBalance(token);
}

plat::Task<LocalUserWalletSpendingNftInfo> LocalUserWalletRepository::LoadSpendingNftAsync(plat::CancellationToken token) {
  const auto reply = co_await WalletServerCalls::GetSpendingNftInfoAsync(token);
  // A missing list is an error, while an empty one is a valid answer. Taking the first for the
  // second would show the player as owning nothing.
  if (!reply->tackles || !reply->tackleBoxes || !reply->items)
    throw WalletServerError("The spending NFT reply lacks a list.");
  LocalUserWalletSpendingNftInfo info;
  for (const auto& tackle : *reply->tackles) {
    if (!tackle) continue;
    const auto& methods = tackle->methodAvailabilities;
    // A tackle without an availability list passes. With a list, even an empty one, it needs an
    // entry for TRANSFER that is available.
    const bool passes = !methods || std::any_of(methods->begin(), methods->end(), [](const auto& m) {
      return m && m->tackleMethodValue() == ETackleMethod::TRANSFER && m->available;
    });
    if (passes) info.NftTackles.push_back(tackle);
  }
  // Boxes are not tested for transfer here; only null entries are left out.
  for (const auto& box : *reply->tackleBoxes)
    if (box) info.NftTackleBoxes.push_back(box);
  for (const auto& item : *reply->items) {
    if (!item) continue;
    const auto& methods = item->methodAvailabilities;
    // Differs from the tackles when the list is absent: the item's master record decides then, and
    // an item without a master record is left out.
    const bool passes = methods ? std::any_of(methods->begin(), methods->end(),
                                              [](const auto& m) {
                                                return m && m->itemMethodValue() == EItemMethod::TRANSFER && m->available;
                                              })
                                : (item->itemMaster && item->itemMaster->transferableToChain);
    if (passes) info.NftSquids.push_back(item);
  }
  co_return info;
}

}  // namespace nerolu
