// The wallet root fields: the registered wallet address, the game's contracts, the dollar
// rates, moves from spending to the chain and their history, transaction hashes of moves
// from the chain, and the backup key of the wallet's cloud backup.

#include <cctype>
#include <set>

#include "tests/peers/gameserver/MarketSettlement.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/peers/gameserver/SecondFactors.h"
#include "tests/peers/gameserver/SocialResolvers.h"

namespace kiv::test::gameserver {

namespace {

// A fixed fee for every move to the chain, paid in GT from spending.
constexpr std::int64_t kTransferFeeGt = 1;

json Typed(const char* typeName) {
  json j = json::object();
  j["__typename"] = typeName;
  return j;
}

// Never throws: a missing key, a null, another JSON type or an `in` that is no object all read as
// the empty string. Callers therefore test for empty text, not for the key's presence.
std::string TextOf(const json& in, const char* key) {
  return in.is_object() && in.contains(key) && in[key].is_string() ? in[key].get<std::string>() : std::string();
}

// Builds a contract entry for the list that `contracts` answers when none is configured. "0x", 39
// zeros and one digit make the 42 characters of an Ethereum address, so `n` must stay within 1 to
// 9: `n` = 3 ends the address in "03", while 10 would append ':', which is no hex digit.
json ContractJson(const char* kind, int n) {
  json j = Typed("ContractsData");
  j["abiJson"] = "[]";
  std::string address = "0x";
  for (int i = 0; i < 39; ++i) address.push_back('0');
  address.push_back(static_cast<char>('0' + n));
  j["address"] = address;
  j["kind"] = kind;
  return j;
}

// `payable` compares the GT balance with the fee alone. A player with 1 GT who asks to move 1 GT
// sees a payable cost and is still refused, because TokenMoveRefusals then needs 2 GT.
json FeeCosts(const PlayerState& p) {
  json cost = Typed("Cost");
  cost["amount"] = Amount::Whole(kTransferFeeGt).Text();
  cost["payable"] = p.gt >= Amount::Whole(kTransferFeeGt);
  cost["ticket"] = nullptr;
  cost["type"] = "GT";
  return json::array({cost});
}

// Why a token move cannot be requested; the amount is parsed into `amount`.
std::vector<std::string> TokenMoveRefusals(PlayerState& p, const json& in, Amount& amount) {
  std::vector<std::string> reasons;
  const std::string token = TextOf(in, "tokenType");
  const auto parsed = Amount::Parse(TextOf(in, "amount"));
  if (token == "USDC") reasons.emplace_back("USDC is not held in spending.");
  // Without a usable amount the balance checks have nothing to compare, so the list goes back
  // early and `amount` keeps the caller's value. Callers may use `amount` only when the list is
  // empty.
  if (!parsed || *parsed <= Amount{}) {
    reasons.emplace_back("The amount must be above zero.");
    return reasons;
  }
  amount = *parsed;
  const Amount fee = Amount::Whole(kTransferFeeGt);
  // A GT move takes amount and fee from the same balance: moving 5 GT needs 6. Moving 5 UT needs 5
  // UT and, apart from that, 1 GT, which is why the separate fee check below leaves GT out; with
  // it, one shortage could be reported twice.
  const Amount needed = token == "GT" ? amount + fee : amount;
  if (SpendingOf(p, token) < needed) reasons.emplace_back("The " + token + " balance is not enough.");
  if (token != "GT" && p.gt < fee) reasons.emplace_back("The GT balance does not cover the fee.");
  return reasons;
}

// Why an NFT move cannot be requested.
std::vector<std::string> NftMoveRefusals(const PlayerState& p, const json& in) {
  const std::string type = TextOf(in, "nftType");
  // Read before the kind is known, so `itemId` must be present and a number whatever `nftType`
  // says.
  const auto id = in["itemId"].get<std::uint64_t>();
  std::vector<std::string> reasons;
  if (type == "TACKLE") {
    if (!p.tackles.count(id)) reasons.emplace_back("The tackle is not yours.");
    // A request that passes erases the tackle, so one still placed on the deck is refused;
    // otherwise a deck cell would keep the id of a tackle that the player no longer has.
    for (const auto& [pos, cell] : p.deck)
      if (cell.tackleId == id) reasons.emplace_back("The tackle is on the deck.");
  } else if (type == "ITEM" || type == "XT1") {
    if (!p.items.count(id)) reasons.emplace_back("The item is not yours.");
    for (const auto& [pos, cell] : p.deck)
      if (cell.itemId == id) reasons.emplace_back("The item is on the deck.");
  } else {
    // A missing `nftType` reads as empty text and ends here too. The fee and game checks below
    // still run, so that the player sees every reason at once.
    reasons.emplace_back("This kind of NFT cannot be moved here.");
  }
  if (p.gt < Amount::Whole(kTransferFeeGt)) reasons.emplace_back("The GT balance does not cover the fee.");
  if (p.game) reasons.emplace_back("A fishing game is in progress.");
  return reasons;
}

// The answer of both prepare mutations. The reasons come from the same function that the matching
// request runs, so preview and request agree as long as the player's state stays the same in
// between.
json Preview(const char* type, const PlayerState& p, const std::vector<std::string>& reasons) {
  json j = Typed(type);
  j["costs"] = FeeCosts(p);
  j["reasons"] = reasons;
  j["requestable"] = reasons.empty();
  return j;
}

bool IsHexHash(const std::string& hash) {
  // 66 characters are "0x" and the 64 hex digits of a 32-byte hash. The size is tested first, so
  // the two index reads stay inside the string; digits may be in either letter case, but the
  // prefix needs a small 'x'.
  if (hash.size() != 66 || hash[0] != '0' || hash[1] != 'x') return false;
  for (std::size_t i = 2; i < hash.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(hash[i]))) return false;
  return true;
}

// The second factor that key operations ask for.
std::vector<std::string> AttestationRefusals(const PlayerState& p, const json& in, std::int64_t nowMs) {
  // An empty list lets the key operation go on. Authenticator codes come first: a player with both
  // factors must give a code, and a passkey does not stand in for it.
  const std::string otp = TextOf(in, "otpToken");
  if (p.social.otpSecret) {
    if (otp.empty()) return {"The authenticator code is required."};
    if (!OtpCodeAccepted(*p.social.otpSecret, otp, nowMs)) return {"The authenticator code is not valid."};
    return {};
  }
  if (p.social.webAuthnRegistered) {
    if (TextOf(in, "webAuthnPublicKeyCredential").empty()) return {"The passkey is required."};
    return {};
  }
  return {"Set up authenticator codes or a passkey first."};
}

// Tests the characters alone. The URL-safe alphabet has '-' and '_' where plain Base64 has '+' and
// '/', so a key with either of the latter is refused; '=' padding passes, empty text does not.
bool IsBase64Url(const std::string& text) {
  if (text.empty()) return false;
  for (const char ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_' && ch != '=') return false;
  return true;
}

}  // namespace

void AddWalletRootFields(std::vector<RootField>& f) {
  // Each pair in `args` is an argument's name and its GraphQL type. The resolvers index arguments
  // typed with "!" without a check and test the others first. They capture nothing and take all
  // state from the Context, so they can outlive this call.
  auto query = [&](std::string name, std::function<json(Context&, const json&)> fn,
                   std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), false, false, std::move(args), "", std::move(fn)});
  };
  auto mutation = [&](std::string name, std::function<json(Context&, const json&)> fn,
                      std::vector<std::pair<std::string, std::string>> args = {}) {
    f.push_back(RootField{std::move(name), true, false, std::move(args), "", std::move(fn)});
  };

  query("contracts", [](Context& c, const json&) {
    json out = json::array();
    for (const auto& contract : c.state.contracts) {
      json j = Typed("ContractsData");
      j["abiJson"] = contract.abiJson;
      j["address"] = contract.address;
      j["kind"] = contract.kind;
      out.push_back(std::move(j));
    }
    if (!out.empty()) return out;
    // The numbers follow the order of the list, GT ending in "01" and NT in "09", so a kind put in
    // the middle shifts the addresses after it. Configured contracts replace this list as a whole;
    // the two are not merged.
    int n = 1;
    for (const char* kind : {"GT", "UT", "ITEM", "LAND", "TACKLE", "TACKLE_BOX", "MARKET_SERVICE", "SHOP_SERVICE", "NT"})
      out.push_back(ContractJson(kind, n++));
    return out;
  });
  // Acts on the field added last, so it must directly follow that field's `query` call. The two
  // open fields answer without a player; every other resolver here begins with SignedInPlayer.
  f.back().open = true;
  query("usdAutoRates", [](Context& c, const json&) {
    json j = Typed("UsdAutoRates");
    j["ut"] = c.state.social.usdRateUt;
    return j;
  });
  f.back().open = true;
  mutation(
      "updateMyWalletAddress",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string address = a["walletAddress"].get<std::string>();
        std::vector<std::string> reasons;
        if (!IsEthAddress(address)) reasons.emplace_back("The wallet address is not valid.");
        // The player's own entry is skipped, so sending the address already held succeeds again.
        for (const auto& [id, other] : c.state.players)
          if (id != p.id && other.social.walletAddress && *other.social.walletAddress == address)
            reasons.emplace_back("The wallet address belongs to another player.");
        // Stored before `me` is built, so a successful reply shows the new address and a refused
        // one the old.
        if (reasons.empty()) p.social.walletAddress = address;
        json j = Typed("UpdateMyResult");
        j["me"] = PlayerMyselfJson(p);
        j["reasons"] = reasons;
        j["updated"] = reasons.empty();
        return j;
      },
      {{"walletAddress", "EthAddress!"}});

  // Spending to chain
  mutation(
      "prepareRequestingTransferringFungibleToken",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        Amount amount;
        return Preview("PrepareRequestingTransferringFungibleTokenResult", p,
                       TokenMoveRefusals(p, a["requestTransferringFungibleTokenInput"], amount));
      },
      {{"requestTransferringFungibleTokenInput", "RequestTransferringFungibleTokenInput!"}});
  mutation(
      "requestTransferringFungibleToken",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const json& in = a["requestTransferringFungibleTokenInput"];
        Amount amount;
        // The checks run again here, since a client may skip the preview or the balances may have
        // changed after it. Nothing is charged unless all of them pass.
        const auto reasons = TokenMoveRefusals(p, in, amount);
        if (reasons.empty()) {
          const std::string token = TextOf(in, "tokenType");
          // The fee is in GT whatever the token: with 10 UT and 3 GT, moving 4 UT leaves 6 UT and
          // 2 GT. `balance` is a reference, so the subtraction changes the player's state and not
          // a copy.
          p.gt = p.gt - Amount::Whole(kTransferFeeGt);
          Amount& balance = SpendingOf(p, token);
          balance = balance - amount;
          p.social.transfers.push_back(
              TransferRecord{token, "SPENDING_TO_CHAIN", "TRANSACTING", amount.Text(), std::nullopt, std::nullopt, c.nowMs, std::nullopt});
        }
        json j = Typed("RequestTransferringFungibleTokenResult");
        j["balance"] = PlayerBalanceJson(p);
        j["reasons"] = reasons;
        j["success"] = reasons.empty();
        return j;
      },
      {{"requestTransferringFungibleTokenInput", "RequestTransferringFungibleTokenInput!"}});
  mutation(
      "prepareRequestingTransferringNonFungibleToken",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        return Preview("PrepareRequestingTransferringNonFungibleTokenResult", p,
                       NftMoveRefusals(p, a["requestTransferringNonFungibleTokenInput"]));
      },
      {{"requestTransferringNonFungibleTokenInput", "RequestTransferringNonFungibleTokenInput!"}});
  mutation(
      "requestTransferringNonFungibleToken",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const json& in = a["requestTransferringNonFungibleTokenInput"];
        const auto reasons = NftMoveRefusals(p, in);
        if (reasons.empty()) {
          const auto id = in["itemId"].get<std::uint64_t>();
          const std::string type = TextOf(in, "nftType");
          p.gt = p.gt - Amount::Whole(kTransferFeeGt);
          const std::string picture = std::string("https://assets.nerolu.invalid/") + (type == "TACKLE" ? "tackles/" : "items/") +
                                      std::to_string(id) + ".png";
          // NftMoveRefusals lets only TACKLE, ITEM and XT1 through, so the other branch is an
          // item. The NFT leaves the player at once, while its record still says TRANSACTING.
          if (type == "TACKLE")
            p.tackles.erase(id);
          else
            p.items.erase(id);
          // XT1 is recorded as ITEM, so a history filtered by kind finds it under "ITEM". An NFT
          // record carries an id and a picture but no amount; a token record is the reverse.
          p.social.transfers.push_back(TransferRecord{type == "TACKLE" ? "TACKLE" : "ITEM", "SPENDING_TO_CHAIN", "TRANSACTING",
                                                      std::nullopt, std::to_string(id), std::nullopt, c.nowMs, picture});
        }
        json j = Typed("RequestTransferringNonFungibleTokenResult");
        j["reasons"] = reasons;
        j["success"] = reasons.empty();
        return j;
      },
      {{"requestTransferringNonFungibleTokenInput", "RequestTransferringNonFungibleTokenInput!"}});

  // Chain to spending: the hash is registered once; the move waits for the chain.
  mutation(
      "registerTransactionHash",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string hash = a["transactionHash"].get<std::string>();
        if (!IsHexHash(hash)) throw AppError("APP_INVALID_TRANSACTION_HASH", "The transaction hash is not valid.");
        // Looks through all players, the caller included. A hash that anyone has registered
        // answers false and adds no second record, while a malformed one is an error.
        for (const auto& [id, other] : c.state.players)
          for (const auto& known : other.social.registeredHashes)
            if (known == hash) return json(false);
        p.social.registeredHashes.push_back(hash);
        p.social.transfers.push_back(
            TransferRecord{"UT", "CHAIN_TO_SPENDING", "TRANSACTING", std::nullopt, std::nullopt, hash, c.nowMs, std::nullopt});
        // The shop settlement needs a chain node to ask, so it runs only with a relay configured.
        // The true below says that the hash was registered, not that it paid for something.
        SettleMarketPaymentHash(c.state, p, hash, c.nowMs);
        if (!c.state.chainRelayUpstream.empty())
          SettleShopPaymentHash(c.state, p, hash, c.nowMs, HttpChainRpc(c.state.chainRelayUpstream));
        return json(true);
      },
      {{"transactionHash", "HexBinary!"}});
  query(
      "spendingTransferHistories",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        std::set<std::string> kinds;
        // An absent or null filter lists everything, but an empty `kinds` array is still a filter
        // and matches nothing.
        const bool filtered = a.contains("query") && a["query"].is_object() && a["query"].contains("kinds") &&
                              a["query"]["kinds"].is_array();
        if (filtered)
          for (const auto& k : a["query"]["kinds"]) kinds.insert(k.get<std::string>());
        json out = json::array();
        // Records are appended as moves happen, so walking backwards gives the newest first.
        for (auto it = p.social.transfers.rbegin(); it != p.social.transfers.rend(); ++it) {
          if (filtered && !kinds.count(it->kind)) continue;
          json j = Typed("SpendingTransferHistory");
          j["decimalValue"] = it->decimalValue ? json(*it->decimalValue) : json(nullptr);
          j["direction"] = it->direction;
          j["idValue"] = it->idValue ? json(*it->idValue) : json(nullptr);
          j["imageUrl"] = it->imageUrl ? json(*it->imageUrl) : json(nullptr);
          j["kind"] = it->kind;
          // Taken from the player and not from the record: after a change of wallet address, older
          // moves show the new one as well.
          j["oppositeAddress"] = p.social.walletAddress ? json(*p.social.walletAddress) : json(nullptr);
          j["recordedAt"] = FormatIsoMs(it->recordedAtMs);
          j["status"] = it->status;
          j["transactionHash"] = it->transactionHash ? json(*it->transactionHash) : json(nullptr);
          out.push_back(std::move(j));
        }
        return out;
      },
      {{"query", "SpendingTransferHistoriesQueryInput"}});

  // The backup key: read and saved with a second factor; a locked key is never changed.
  mutation(
      "encryptionKey",
      [](Context& c, const json& a) {
        const PlayerState& p = SignedInPlayer(c);
        auto reasons = AttestationRefusals(p, a["authAttestationInput"], c.nowMs);
        // Makes an empty list also mean that a key exists, which the dereference of
        // `encryptionKey` below relies on.
        if (reasons.empty() && !p.social.encryptionKey) reasons.emplace_back("No backup key is saved.");
        // Overrides the outcome above, even a passed second factor: `ok` is false with no reason
        // given, so a client must go by `ok` and not by an empty `reasons`.
        if (p.social.encryptionKeyRefusedSilently) {
          json refused = Typed("EncryptionKeyResult");
          refused["encryptionKey"] = nullptr;
          refused["ok"] = false;
          refused["reasons"] = json::array();
          return refused;
        }
        json j = Typed("EncryptionKeyResult");
        j["encryptionKey"] = reasons.empty() ? json(*p.social.encryptionKey) : json(nullptr);
        j["ok"] = reasons.empty();
        j["reasons"] = reasons;
        return j;
      },
      {{"authAttestationInput", "AuthAttestationInput!"}});
  mutation(
      "saveEncryptionKey",
      [](Context& c, const json& a) {
        PlayerState& p = SignedInPlayer(c);
        const std::string key = a["encryptionKey"].get<std::string>();
        auto reasons = AttestationRefusals(p, a["authAttestationInput"], c.nowMs);
        if (!IsBase64Url(key)) reasons.emplace_back("The backup key is not URL-safe Base64.");
        if (p.social.encryptionKeyLocked) reasons.emplace_back("The backup key is locked.");
        // When `encryptionKeyKeptOnSave` is set, it is stored in place of the key sent. The reply
        // then says saved, and only `savedEncryptionKey` shows that another key was kept.
        if (reasons.empty()) p.social.encryptionKey = p.social.encryptionKeyKeptOnSave.value_or(key);
        json j = Typed("SaveEncryptionKeyResult");
        j["reasons"] = reasons;
        j["saved"] = reasons.empty();
        j["savedEncryptionKey"] = p.social.encryptionKey ? json(*p.social.encryptionKey) : json(nullptr);
        return j;
      },
      {{"authAttestationInput", "AuthAttestationInput!"}, {"encryptionKey", "Base64UrlBinary!"}});
  mutation("lockEncryptionKey", [](Context& c, const json&) {
    PlayerState& p = SignedInPlayer(c);
    // Without this test a player with no key could lock the empty slot, and saveEncryptionKey
    // would then refuse the first key. Locking again answers true; reading the key does not depend
    // on the lock.
    if (!p.social.encryptionKey) return json(false);
    p.social.encryptionKeyLocked = true;
    return json(true);
  });
}

}  // namespace kiv::test::gameserver
