/*
 * Sends the tackle operations and files their replies. The repository keeps no state: it fills one
 * API object per operation and hands it to RunOperation. The domain awaits the reply and then
 * stores it in one of three ways: a load replaces a whole list, a prepare step fills its own
 * entity, and a changed tackle is merged into the owned list through AddOrUpdateTackle. Unlocking
 * and repairing also fetch the tackle again afterwards. State is written only once a reply has
 * arrived, so an operation whose first request throws leaves the cache as it was.
 */
#include "game/domain/tackle/TackleInfo.h"

#include <charconv>
#include <utility>

#include "game/protocol/MarketOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"

namespace nerolu {

namespace {

// A query for one id. (Built outside the coroutines: gcc 12 miscompiles braced lists in them.)
std::shared_ptr<TacklesQueryInput> IdsQuery(std::uint64_t id) {
  auto query = std::make_shared<TacklesQueryInput>();
  // The braces matter: {42} makes a list holding the one id 42, while parentheses would make a
  // list of 42 zeros.
  query->ids = std::vector<std::uint64_t>{id};
  return query;
}

/// The unsigned number of an id text, none for an empty text, "-1" or anything else.
std::optional<std::uint64_t> UsableId(const TackleId& id) {
  if (!id.Value || id.Value->empty()) return std::nullopt;
  const std::string& text = *id.Value;
  std::uint64_t value = 0;
  // For an unsigned type from_chars takes neither a sign nor leading spaces, so "-1", "+7" and "
  // 7" all end in an error here.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both checks are needed. A number too large for 64 bits sets the error, but "12a" sets none: it
  // yields 12 and leaves end at the "a", so only the comparison with the end of the text refuses
  // it. "007" passes and gives 7.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Serves the operations whose sole argument is the tackle id. Api must be default-constructible
// and have SetTackleId; operations with further arguments build their object themselves.
template <class Api>
std::shared_ptr<Api> WithTackleId(const TackleId& id) {
  auto api = std::make_shared<Api>();
  api->SetTackleId(id.ApiValue());
  return api;
}

}  // namespace

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetTackleInfoApiResult>> TackleInfoRepository::GetTackleInfoAsync(
    std::shared_ptr<TacklesQueryInput> tackleQueryInput, plat::CancellationToken token) const {
  // The repository methods are plain functions, not coroutines: the API object is filled in during
  // the call, and its ownership then moves into RunOperation.
  auto api = std::make_shared<GetTackleInfoGraphQLApi>();
  if (tackleQueryInput) api->SetTacklesInput(tackleQueryInput);
  return RunOperation(std::move(api), "GetTackleInfoGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareUpgradingTackleLevelApiResult>> TackleInfoRepository::PrepareUpgradingTackleLevelAsync(
    TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<PrepareUpgradingTackleLevelGraphQLApi>(id), "PrepareUpgradingTackleLevelGraphQLApi",
                      token);
}

plat::Task<std::shared_ptr<UpgradeTackleLevelApiResult>> TackleInfoRepository::UpgradeTackleLevelAsync(
    TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<UpgradeTackleLevelGraphQLApi>(id), "UpgradeTackleLevelGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareBoostingTackleLevelUpgradeApiResult>>
TackleInfoRepository::PrepareBoostingTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<PrepareBoostingTackleLevelUpgradeGraphQLApi>(id),
                      "PrepareBoostingTackleLevelUpgradeGraphQLApi", token);
}

plat::Task<std::shared_ptr<BoostTackleLevelUpgradeApiResult>> TackleInfoRepository::BoostTackleLevelUpgradeAsync(
    TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<BoostTackleLevelUpgradeGraphQLApi>(id), "BoostTackleLevelUpgradeGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareUnlockingTackleSkillApiResult>> TackleInfoRepository::PrepareUnlockingTackleSkillAsync(
    TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<PrepareUnlockingTackleSkillGraphQLApi>(id), "PrepareUnlockingTackleSkillGraphQLApi",
                      token);
}

plat::Task<std::shared_ptr<UnlockTackleSkillApiResult>> TackleInfoRepository::UnlockTackleSkillAsync(
    TackleId id, std::optional<std::string> retryToken, plat::CancellationToken token) const {
  auto api = std::make_shared<UnlockTackleSkillGraphQLApi>();
  api->SetTackleId(id.ApiValue());
  if (retryToken) api->SetRetryToken(retryToken);
  return RunOperation(std::move(api), "UnlockTackleSkillGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareListingTackleApiResult>> TackleInfoRepository::PrepareListingTackleAsync(
    TackleId id, std::string price, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareListingTackleGraphQLApi>();
  api->SetListPrice(price);
  api->SetTackleId(id.ApiValue());
  return RunOperation(std::move(api), "PrepareListingTackleGraphQLApi", token);
}

// Takes an ObjectId where the prepare and cancel steps take a TackleId; its ApiValue still goes to
// SetTackleId.
plat::Task<std::shared_ptr<ListTackleApiResult>> TackleInfoRepository::ListTackleAsync(ObjectId id, std::string price,
                                                                                      plat::CancellationToken token) const {
  auto api = std::make_shared<ListTackleGraphQLApi>();
  api->SetListPrice(price);
  api->SetTackleId(id.ApiValue());
  return RunOperation(std::move(api), "ListTackleGraphQLApi", token);
}

plat::Task<std::shared_ptr<CancelListingTackleApiResult>> TackleInfoRepository::CancelListingTackleAsync(
    TackleId id, plat::CancellationToken token) const {
  return RunOperation(WithTackleId<CancelListingTackleGraphQLApi>(id), "CancelListingTackleGraphQLApi", token);
}

plat::Task<std::shared_ptr<ConsumeRemainingPointApiResult>> TackleInfoRepository::ConsumeRemainingPointAsync(
    TackleId id, std::shared_ptr<ConsumeRemainingPointInput> points, plat::CancellationToken token) const {
  auto api = std::make_shared<ConsumeRemainingPointGraphQLApi>();
  api->SetTackleId(id.ApiValue());
  api->SetPoints(points);
  return RunOperation(std::move(api), "ConsumeRemainingPointGraphQLApi", token);
}

plat::Task<std::shared_ptr<PrepareMintingTackleBoxApiResult>> TackleInfoRepository::PrepareMintingTackleBoxAsync(
    TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareMintingTackleBoxGraphQLApi>();
  api->SetParentTackleAId(parentTackleAId.ApiValue());
  api->SetParentTackleBId(parentTackleBId.ApiValue());
  return RunOperation(std::move(api), "PrepareMintingTackleBoxGraphQLApi", token);
}

// Both ids have the same type, so the compiler does not notice a swap: the first is the tackle to
// repair, the second the one used up for it. RepairTackleApiAsync keeps the same order.
plat::Task<std::shared_ptr<PrepareRepairingTackleApiResult>> TackleInfoRepository::PrepareRepairingTackleAsync(
    TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareRepairingTackleGraphQLApi>();
  api->SetConsumingTackleId(consumingTackleId.ApiValue());
  api->SetTackleId(tackleId.ApiValue());
  return RunOperation(std::move(api), "PrepareRepairingTackleGraphQLApi", token);
}

plat::Task<std::shared_ptr<RepairTackleApiResult>> TackleInfoRepository::RepairTackleApiAsync(
    TackleId tackleId, TackleId consumingTackleId, plat::CancellationToken token) const {
  auto api = std::make_shared<RepairTackleGraphQLApi>();
  api->SetConsumingTackleId(consumingTackleId.ApiValue());
  api->SetTackleId(tackleId.ApiValue());
  return RunOperation(std::move(api), "RepairTackleGraphQLApi", token);
}

// --- domain ----------------------------------------------------------------------------------

plat::Task<TackleEntityList> TackleInfoDomain::LoadTackleInfoAsync(std::shared_ptr<TacklesQueryInput> tackleQueryInput,
                                                                   plat::CancellationToken token) {
  // Must be noted before the move below, which leaves the pointer null. Tested afterwards, every
  // query would look like a full load and its partial result would replace the owned list.
  const bool filtered = tackleQueryInput != nullptr;
  auto result = co_await tackleInfoRepository_.GetTackleInfoAsync(std::move(tackleQueryInput), token);
  // The leading ::nerolu:: is needed because inside the class TackleEntityList names the accessor,
  // which hides the type. The other entities built in this class follow the same rule.
  if (filtered) co_return ::nerolu::TackleEntityList(result->tackles);
  SetTackleInfo(*result);
  co_return tackleEntityList_;
}

// This load is filtered too, but it calls the repository directly so that the result can be kept,
// in a list separate from the owned one.
plat::Task<> TackleInfoDomain::LoadMintableTackleInfoAsync(plat::CancellationToken token) {
  auto query = std::make_shared<TacklesQueryInput>();
  query->tackleBoxMintable = true;
  auto result = co_await tackleInfoRepository_.GetTackleInfoAsync(std::move(query), token);
  SetMintableTackleInfo(*result);
}

void TackleInfoDomain::SetTackleInfo(const GetTackleInfoApiResult& result) {
  tackleEntityList_ = ::nerolu::TackleEntityList(result.tackles);
}

// Nothing else in the domain writes this list. AddOrUpdateTackle and SetTackle patch the owned
// list, so the mintable one is renewed only by another mintable load.
void TackleInfoDomain::SetMintableTackleInfo(const GetTackleInfoApiResult& result) {
  mintableTackleEntityList_ = ::nerolu::TackleEntityList(result.tackles);
}

// The upgrade, boost, unlock, listing, point and repair operations all end here. Required refuses
// a missing record before the list is touched. With tackles 5 and 8 cached, a record for 8
// replaces the second entry and a record for 9 is appended.
TackleEntity TackleInfoDomain::AddOrUpdateTackle(std::shared_ptr<Tackle> tackle) {
  return AddOrUpdate(tackleEntityList_.Tackles, std::move(Required(tackle, "tackle")));
}

// For changes to tackles that may not be owned: unlike AddOrUpdateTackle it never appends, and the
// result tells the caller whether an entry was replaced.
bool TackleInfoDomain::SetTackle(std::shared_ptr<Tackle> tackle) {
  return ReplaceIfCached(tackleEntityList_.Tackles, std::move(tackle));
}

// The pattern of the prepare steps: the answer is not returned but kept in its own entity, to be
// read through the accessor once the task is done. The owned list stays unchanged, and a later
// prepare of the same kind replaces the answer.
plat::Task<> TackleInfoDomain::PrepareUpgradingTackleLevelAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.PrepareUpgradingTackleLevelAsync(std::move(id), token);
  prepareUpgradingTackleLevelEntity_ = ::nerolu::PrepareUpgradingTackleLevelEntity(result->prepareUpgradingTackleLevel);
}

plat::Task<TackleEntity> TackleInfoDomain::UpgradeTackleLevelAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.UpgradeTackleLevelAsync(std::move(id), token);
  // The reply carries the changed tackle itself, so no second request is needed to bring the cache
  // up to date.
  co_return AddOrUpdateTackle(result->upgradeTackleLevel);
}

plat::Task<> TackleInfoDomain::PrepareBoostingTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.PrepareBoostingTackleLevelUpgradeAsync(std::move(id), token);
  prepareBoostingTackleLevelUpgradeEntity_ =
      ::nerolu::PrepareBoostingTackleLevelUpgradeEntity(result->prepareBoostingTackleLevelUpgrade);
}

plat::Task<TackleEntity> TackleInfoDomain::BoostTackleLevelUpgradeAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.BoostTackleLevelUpgradeAsync(std::move(id), token);
  co_return AddOrUpdateTackle(result->boostTackleLevelUpgrade);
}

plat::Task<> TackleInfoDomain::PrepareUnlockingTackleSkillAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.PrepareUnlockingTackleSkillAsync(std::move(id), token);
  prepareUnlockingTackleSkillEntity_ = ::nerolu::PrepareUnlockingTackleSkillEntity(result->prepareUnlockingTackleSkill);
}

plat::Task<UnlockTackleSkillEntity> TackleInfoDomain::UnlockTackleSkillAsync(TackleId id,
                                                                             std::optional<std::string> retryToken,
                                                                             plat::CancellationToken token) {
  // The id is copied, not moved, because the fetch and the error text below still need it.
  auto result = co_await tackleInfoRepository_.UnlockTackleSkillAsync(id, std::move(retryToken), token);
  unlockTackleSkillEntity_ = ::nerolu::UnlockTackleSkillEntity(result->unlockTackleSkill);
  // Copied before the next wait: another unlock on this domain may replace the member while this
  // one is suspended, and the caller must get its own answer.
  const auto stored = unlockTackleSkillEntity_;
  auto fetched = co_await tackleInfoRepository_.GetTackleInfoAsync(IdsQuery(id.ApiValue()), token);
  // A throw here does not mean that the unlock failed. Its answer has already arrived and is
  // stored; only the refresh of the cached tackle is missing. A list whose first record is null
  // passes this check and is refused by AddOrUpdateTackle.
  if (!fetched->tackles || fetched->tackles->empty())
    throw DomainCallException("GetTackleInfoGraphQLApi: the reply holds no tackle " + id.Value.value_or(""));
  (void)AddOrUpdateTackle(fetched->tackles->front());
  co_return stored;
}

plat::Task<> TackleInfoDomain::PrepareListingTackleAsync(TackleId id, std::string price, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.PrepareListingTackleAsync(std::move(id), std::move(price), token);
  SetPrepareListingTackle(*result);
}

// Public and separate from the request, so a caller that already holds such a reply can store it
// in the same way.
void TackleInfoDomain::SetPrepareListingTackle(const PrepareListingTackleApiResult& result) {
  prepareListingTackleEntity_ = ::nerolu::PrepareListingTackleEntity(result.prepareListingTackle);
}

plat::Task<TackleEntity> TackleInfoDomain::ListTackleAsync(ObjectId id, std::string price, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.ListTackleAsync(std::move(id), std::move(price), token);
  co_return SetListTackle(*result);
}

plat::Task<TackleEntity> TackleInfoDomain::CancelListingTackleAsync(TackleId id, plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.CancelListingTackleAsync(std::move(id), token);
  co_return SetCancelListingTackle(*result);
}

// Required is given the reply's own field name here; AddOrUpdateTackle repeats the check under the
// general name "tackle".
TackleEntity TackleInfoDomain::SetListTackle(const ListTackleApiResult& result) {
  return AddOrUpdateTackle(Required(result.listTackle, "listTackle"));
}

// The tackle stays in the owned list when its listing is withdrawn: its record is replaced, not
// removed.
TackleEntity TackleInfoDomain::SetCancelListingTackle(const CancelListingTackleApiResult& result) {
  return AddOrUpdateTackle(Required(result.cancelListingTackle, "cancelListingTackle"));
}

plat::Task<TackleEntity> TackleInfoDomain::ConsumeRemainingPointAsync(TackleId id,
                                                                      std::shared_ptr<ConsumeRemainingPointInput> points,
                                                                      plat::CancellationToken token) {
  auto result = co_await tackleInfoRepository_.ConsumeRemainingPointAsync(std::move(id), std::move(points), token);
  // The cached tackle comes from the server's record; the points sent are not added to it locally.
  co_return AddOrUpdateTackle(result->consumeRemainingPoint);
}

plat::Task<> TackleInfoDomain::PrepareMintingTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId,
                                                            plat::CancellationToken token) {
  auto result =
      co_await tackleInfoRepository_.PrepareMintingTackleBoxAsync(std::move(parentTackleAId), std::move(parentTackleBId), token);
  prepareMintingTackleBoxEntity_ = ::nerolu::PrepareMintingTackleBoxEntity(result->prepareMintingTackleBox);
}

plat::Task<> TackleInfoDomain::PrepareRepairingTackleAsync(TackleId tackleId, TackleId consumingTackleId,
                                                           plat::CancellationToken token) {
  auto result =
      co_await tackleInfoRepository_.PrepareRepairingTackleAsync(std::move(tackleId), std::move(consumingTackleId), token);
  prepareRepairingTackleEntity_ = ::nerolu::PrepareRepairingTackleEntity(result->prepareRepairingTackle);
}

plat::Task<RepairTackleEntity> TackleInfoDomain::RepairTackleApiAsync(TackleId tackleId, TackleId consumingTackleId,
                                                                      plat::CancellationToken token) {
  // Both ids are passed as copies, since the removal and the fetch below still use them.
  auto result = co_await tackleInfoRepository_.RepairTackleApiAsync(tackleId, consumingTackleId, token);
  repairTackleEntity_ = ::nerolu::RepairTackleEntity(result->repairTackle);
  // Taken before the last wait for the same reason as in UnlockTackleSkillAsync: the member may
  // hold another repair's answer by the time this one returns.
  const auto stored = repairTackleEntity_;
  (void)AddOrUpdateTackle(Required(stored.RepairTackleResult, "repairTackle")->tackle);
  // Comes after the check of the reply, so an answer without the repaired tackle throws while the
  // consumed one is still listed. Repairing 5 with 8 in a list of 5 and 8 stores the new record of
  // 5 and leaves only that entry.
  RemoveAllWithId(tackleEntityList_.Tackles, consumingTackleId.Value);
  (void)co_await AddOrUpdateTackleApiAsync(std::move(tackleId), token);
  // If the last fetch finds nothing, it yields an empty entity that is ignored, and the record
  // from the repair reply stays cached. If it throws, this line is not reached, but the list
  // changes above remain.
  co_return stored;
}

// The lenient counterpart of the fetch in UnlockTackleSkillAsync: a tackle that is not found gives
// an empty entity instead of an exception, so callers must check the result.
plat::Task<TackleEntity> TackleInfoDomain::AddOrUpdateTackleApiAsync(TackleId id, plat::CancellationToken token) {
  const auto number = UsableId(id);
  if (!number) co_return TackleEntity{};
  auto result = co_await tackleInfoRepository_.GetTackleInfoAsync(IdsQuery(*number), token);
  // The order keeps each test valid: the list must exist before it is asked for its size, and have
  // an entry before the first is read. The null test keeps Required in AddOrUpdateTackle from
  // throwing.
  if (!result->tackles || result->tackles->empty() || !result->tackles->front()) co_return TackleEntity{};
  // The first record is enough because the query names one id: "42" becomes 42, the query asks for
  // {42}, and the record that comes back is stored.
  co_return AddOrUpdateTackle(result->tackles->front());
}

}  // namespace nerolu
