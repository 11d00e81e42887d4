#pragma once
// The root fields that the local game server serves and what each one does to the model.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameSchema.h"

namespace kiv::test::gameserver {

/// An application error of the server: a reply error whose extensions carry `code`.
class AppError : public std::runtime_error {
 public:
  AppError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  [[nodiscard]] const std::string& Code() const { return code_; }

 private:
  std::string code_;
};

/// What a resolver works on.
class TackleJsonCache;

struct Context {
  ModelState& state;
  PlayerState* player = nullptr;  // the signed-in player, if any
  std::int64_t nowMs = 0;
  TackleJsonCache* tackleJsons = nullptr;  // the tackle list's kept answers (none: built each time)
};

struct RootField {
  std::string name;
  bool mutation = false;
  bool open = false;  // served without a signed-in player
  std::vector<std::pair<std::string, std::string>> arguments;  // name -> type text
  std::string unionName;  // the union type of the result, if it is one
  std::function<json(Context&, const json& args)> resolve;
};

/// The served root fields, by name.
[[nodiscard]] const RootField* FindRootField(const std::string& name);
/// The root fields of the holdings' domains (DomainResolvers.cpp): the deck's cell count,
/// the zavo collection, the tackle and tackle-box operations; none for another name.
[[nodiscard]] const RootField* FindDomainRootField(const std::string& name);
/// The root fields of the domain frame (FrameResolvers.cpp): the tickets; none for another name.
[[nodiscard]] const RootField* FindFrameRootField(const std::string& name);
/// The tackle operations of the detail page (TackleDetailResolvers.cpp): level-ups, boosts,
/// skill unlocks and power-ups, attribute points; none for another name.
[[nodiscard]] const RootField* FindTackleDetailRootField(const std::string& name);
/// At the start of each request: ends the level-ups whose time has come and notes which
/// holdings a deck cell holds and the request's time (for the availabilities).
void SettleTackleWork(ModelState& state, std::int64_t nowMs);
/// The method availabilities of a tackle and of an item, each condition with its reason.
[[nodiscard]] json TackleAvailabilitiesJson(const TackleState& tackle);
[[nodiscard]] json ItemAvailabilitiesJson(const ItemState& item);
/// Waits, when a test set the model's turbo reply gate, until it opens (FrameResolvers.cpp).
void HoldTurboReply(Context& c);
/// Whether a tackle may still be minted into a box.
[[nodiscard]] bool IsMintable(const TackleState& tackle);
/// Minting with timed tackle work: a COMMON tackle mints once, the others seven times, each
/// mint followed by a cool time (the tackle's `mintableAt`) before the next.
inline constexpr std::int64_t kTackleMintCoolTimeMs = 48LL * 3600 * 1000;
[[nodiscard]] int TackleMintLimit(const TackleState& tackle);
/// Why `tackle` may not be a parent of a mint at `nowMs` with timed tackle work (level below
/// 5, broken, listed, cool time running, minted as often as its rarity allows).
[[nodiscard]] std::vector<std::string> TackleMintRefusals(const TackleState& tackle, std::int64_t nowMs);

/// The records as the resolvers answer them, and the signed-in player (APP_UNAUTHORIZED without one).
[[nodiscard]] json TackleRecordJson(const TackleState& tackle);
[[nodiscard]] json ItemMasterRecordJson(const std::string& id, const std::string& kind);
[[nodiscard]] json ItemRecordJson(const ItemState& item);
[[nodiscard]] json DeckRecordJson(const PlayerState& player);
PlayerState& SignedInPlayer(Context& c);

/// Brings the player's stored energy up to `nowMs` (refills since the last settlement).
void SettleEnergy(PlayerState& player, std::int64_t nowMs, std::int64_t refillMs);
/// The player's energy at `nowMs` without changing the record.
[[nodiscard]] Amount EnergyAt(const PlayerState& player, std::int64_t nowMs, std::int64_t refillMs);

/// Whether a holdings query asks for what may move from spending to the chain
/// (`nftTransferable`); and the TRANSFER entry such an answer carries (SpendingTransfers.cpp).
[[nodiscard]] bool IsNftTransferableQuery(const json& args);
void AddTransferAvailability(json& record, const char* typeName, const char* methodField, bool available);
/// Whether the holding sits on one of the player's deck cells (an item when `item`, else a tackle).
[[nodiscard]] bool IsOnDeck(const PlayerState& player, std::uint64_t id, bool item);

/// A new player with the starting holdings (one land, one tackle).
PlayerState& NewPlayer(ModelState& state, std::int64_t nowMs, const std::string& email, bool guest);
/// A fresh random access token for the player.
std::string IssueToken(ModelState& state, std::uint64_t playerId);

std::uint64_t AddLandTo(ModelState& state, PlayerState& player);
std::uint64_t AddTackleTo(ModelState& state, PlayerState& player, std::int64_t nowMs, const std::string& rarity);
std::uint64_t AddItemTo(ModelState& state, PlayerState& player, std::int64_t nowMs, const std::string& itemMasterId,
                        const std::string& kind);

}  // namespace kiv::test::gameserver
