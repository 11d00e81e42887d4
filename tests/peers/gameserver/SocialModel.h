#pragma once
// The local game server's state for the account, wallet, community and ranking features:
// per player (profile, second factors, wallet address, backup key, moves between spending
// and chain) and server-wide (user groups, the ranking season). Plain data inside the model, so a request
// that fails validation leaves no trace here either.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/gameserver/RankingPeerState.h"

namespace kiv::test::gameserver {

/// One move between spending and the chain, as spendingTransferHistories lists it.
struct TransferRecord {
  std::string kind;       // an EContractKind name
  std::string direction;  // SPENDING_TO_CHAIN or CHAIN_TO_SPENDING
  std::string status;     // DONE, TRANSACTING, CANCELED or REVERTED
  std::optional<std::string> decimalValue;  // tokens
  std::optional<std::string> idValue;       // NFTs
  std::optional<std::string> transactionHash;
  std::int64_t recordedAtMs = 0;
  std::optional<std::string> imageUrl;  // NFTs: the holding's picture (under the picture host)
};

/// A registered passkey: its credential id and ES256 public key, and the last sign count.
struct PasskeyRecord {
  std::vector<std::uint8_t> credentialId;
  std::vector<std::uint8_t> x, y;  // the P-256 point
  std::uint32_t signCount = 0;
};

struct SocialPlayerState {
  std::string gender = "SECRET";
  std::optional<std::string> walletAddress;
  std::optional<std::uint64_t> userGroupId;
  std::string userGroupName;  // of the group joined, as `me` shows it
  std::optional<std::string> pendingOtpSecret;  // issued by prepareSettingOtp, until setOtp
  std::optional<std::string> otpSecret;         // set: authenticator codes are on
  bool webAuthnRegistered = false;
  std::vector<PasskeyRecord> passkeys;
  std::optional<std::string> webAuthnChallenge;  // issued by a prepare, consumed by register/verify
  std::optional<std::string> encryptionKey;      // the wallet backup key kept for the player
  bool encryptionKeyLocked = false;
  bool encryptionKeyRefusedSilently = false;  // encryptionKey answers not ok, with no reasons
  // When set, saveEncryptionKey answers saved yet keeps (and names) this key: a server that
  // took another device's key in the meantime.
  std::optional<std::string> encryptionKeyKeptOnSave;
  std::map<std::string, std::string> emailChangeCodes;  // new address -> mailed code
  std::optional<std::string> unregistrationCode;
  std::vector<TransferRecord> transfers;
  std::vector<std::string> registeredHashes;
};

struct UserGroupState {
  std::uint64_t id = 0;
  std::string name;
  std::string score = "0";
  /// The group's outside page: unset, its page under nerolu.invalid; empty, none (null).
  std::optional<std::string> externalUrl;
  /// False: the join preview refuses every player and the join fails (APP_USER_GROUP_CLOSED).
  bool acceptsMembers = true;
};

/// Ids of the seeded groups: above 2^53, apart from the model's counter.
inline constexpr std::uint64_t kFirstSeededId = 18014398509481985ULL;

/// A player whose account was deleted (`unregisterService`), as it was at the deletion.
struct DeletedPlayerRecord {
  std::uint64_t id = 0;
  bool guest = false;
  std::string email;
  std::string name;
  std::int64_t deletedAtMs = 0;
};

struct SocialState {
  std::string usdRateUt = "0.05";  // what usdAutoRates answers as `ut`
  std::map<std::uint64_t, UserGroupState> userGroups = {
      {kFirstSeededId, {kFirstSeededId, "Deep Sea Club", "120.5", std::nullopt, true}},
      {kFirstSeededId + 1, {kFirstSeededId + 1, "Harbour Anglers", "80", std::nullopt, true}},
      {kFirstSeededId + 2, {kFirstSeededId + 2, "Reef Walkers", "0", std::nullopt, true}},
  };
  std::string seasonName = "Season 1";
  std::vector<std::string> seasonTargets = {"1001", "1002"};
  std::int64_t seasonSinceMs = 1735689600000;            // 2025-01-01T00:00:00Z
  std::int64_t seasonUntilMs = 1735689600000 + 2592000000;  // thirty days on
  // The ranking pages' switches (no season, no event, prize flags, link base).
  RankingPeerState ranking;
  // Every account deleted, in order.
  std::vector<DeletedPlayerRecord> deletedPlayers;
};

/// Codes mailed for other purposes than signing in are kept beside the sign-in codes under
/// "<purpose><address>", so that LocalGameServer::MailedCode reads them and no sign-in
/// accepts them.
inline constexpr const char* kEmailChangeMail = "email-change:";
inline constexpr const char* kUnregistrationMail = "unregistration:";

/// Whether `address` is an EVM address text: "0x" and 40 hexadecimal digits.
[[nodiscard]] bool IsEthAddress(const std::string& address);

}  // namespace kiv::test::gameserver
