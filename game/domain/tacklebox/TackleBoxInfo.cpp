/*
 * Sends the tackle-box operations and keeps the local lists in step with the replies. The
 * repository holds no state: each method fills one operation object and returns the task that runs
 * it. The domain awaits that task and changes its lists only afterwards, so a request that throws
 * leaves them as they were. Opening and minting go further and also update the owned tackles
 * through the tackle service, which therefore has to be set before either is called.
 */
#include "game/domain/tacklebox/TackleBoxInfo.h"

#include <stdexcept>
#include <utility>

#include "game/domain/item/ItemInfo.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/TackleBoxOperations.h"
#include "game/protocol/TackleOperations.h"

namespace nerolu {

// --- repository ------------------------------------------------------------------------------

plat::Task<std::shared_ptr<GetTackleBoxInfoApiResult>> TackleBoxInfoRepository::LoadTackleBoxInfoAsync(
    plat::CancellationToken token) const {
  return RunOperation(std::make_shared<GetTackleBoxInfoGraphQLApi>(), "GetTackleBoxInfoGraphQLApi", token);
}

// Like its neighbours this is not a coroutine: the operation is filled right here, before the task
// is handed back.
plat::Task<std::shared_ptr<PrepareListingTackleBoxApiResult>> TackleBoxInfoRepository::PrepareListingTackleBoxApiAsync(
    TackleBoxId id, std::string price, plat::CancellationToken token) const {
  auto api = std::make_shared<PrepareListingTackleBoxGraphQLApi>();
  api->SetListPrice(price);
  api->SetTackleBoxId(id.ApiValue());
  return RunOperation(std::move(api), "PrepareListingTackleBoxGraphQLApi", token);
}

plat::Task<std::shared_ptr<ListTackleBoxApiResult>> TackleBoxInfoRepository::ListTackleBoxApiAsync(
    ObjectId id, std::string price, plat::CancellationToken token) const {
  auto api = std::make_shared<ListTackleBoxGraphQLApi>();
  api->SetListPrice(price);
  api->SetTackleBoxId(id.ApiValue());
  return RunOperation(std::move(api), "ListTackleBoxGraphQLApi", token);
}

plat::Task<std::shared_ptr<CancelListingTackleBoxApiResult>> TackleBoxInfoRepository::CancelListingTackleBoxAsync(
    TackleBoxId id, plat::CancellationToken token) const {
  auto api = std::make_shared<CancelListingTackleBoxGraphQLApi>();
  api->SetTackleBoxId(id.ApiValue());
  return RunOperation(std::move(api), "CancelListingTackleBoxGraphQLApi", token);
}

plat::Task<std::shared_ptr<OpenTackleBoxApiResult>> TackleBoxInfoRepository::OpenTackleBoxAsync(
    TackleBoxId id, plat::CancellationToken token) const {
  auto api = std::make_shared<OpenTackleBoxGraphQLApi>();
  api->SetTackleBoxId(id.ApiValue());
  return RunOperation(std::move(api), "OpenTackleBoxGraphQLApi", token);
}

plat::Task<std::shared_ptr<MintTackleBoxApiResult>> TackleBoxInfoRepository::MintTackleBoxAsync(
    TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const {
  auto api = std::make_shared<MintTackleBoxGraphQLApi>();
  api->SetParentTackleAId(parentTackleAId.ApiValue());
  api->SetParentTackleBId(parentTackleBId.ApiValue());
  return RunOperation(std::move(api), "MintTackleBoxGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetTackleInfoApiResult>> TackleBoxInfoRepository::GetUseMintTackleAsync(
    TackleId parentTackleAId, TackleId parentTackleBId, plat::CancellationToken token) const {
  auto api = std::make_shared<GetTackleInfoGraphQLApi>();
  auto query = std::make_shared<TacklesQueryInput>();
  // Both parents go into one query, so a single request refreshes them. It runs directly from this
  // repository and so bypasses the tackle service's loading guard, cached flag and load time.
  query->ids = std::vector<std::uint64_t>{parentTackleAId.ApiValue(), parentTackleBId.ApiValue()};
  api->SetTacklesInput(query);
  return RunOperation(std::move(api), "GetTackleInfoGraphQLApi", token);
}

plat::Task<std::shared_ptr<GetTackleBoxesApiResult>> TackleBoxInfoRepository::AddOrUpdateTackleBoxApiAsync(
    TackleBoxId id, plat::CancellationToken token) const {
  auto api = std::make_shared<GetTackleBoxesGraphQLApi>();
  auto query = std::make_shared<TackleBoxesQueryInput>();
  // A filter with one id; the reply is still a list, which is why the domain has to look for the
  // box in it.
  query->ids = std::vector<std::uint64_t>{id.ApiValue()};
  api->SetTackleBoxesInput(query);
  return RunOperation(std::move(api), "GetTackleBoxesGraphQLApi", token);
}

// --- domain ----------------------------------------------------------------------------------

void TackleBoxInfoDomain::Inject(plat::di::IObjectResolver& resolver) {
  // A missing tackle service is not reported here. It surfaces when opening or minting asks for it
  // through TackleService(); loading and listing boxes work without it.
  tackleInfoService_ = resolver.TryResolve<ITackleInfoService>();
  itemInfoService_ = resolver.TryResolve<ItemInfoService>();
}

// Turns a missing service into an exception instead of a null dereference. The reference borrows
// from tackleInfoService_, so that pointer must go on holding the service while a caller uses the
// reference across an await.
ITackleInfoService& TackleBoxInfoDomain::TackleService() const {
  if (!tackleInfoService_) throw std::logic_error("TackleBoxInfoDomain: no tackle service was injected");
  return *tackleInfoService_;
}

plat::Task<> TackleBoxInfoDomain::LoadTackleBoxInfoAsync(plat::CancellationToken token) {
  auto result = co_await tackleBoxInfoRepository_.LoadTackleBoxInfoAsync(token);
  SetTackleBoxInfo(*result);
}

void TackleBoxInfoDomain::SetTackleBoxInfo(const GetTackleBoxInfoApiResult& result) {
  // Replaces the whole list, so boxes absent from the reply disappear. The type needs its full
  // qualification because the accessor of the same name hides it inside the class.
  tackleBoxEntityList_ = ::nerolu::TackleBoxEntityList(result.tackleBoxes);
}

plat::Task<> TackleBoxInfoDomain::PrepareListingTackleBoxApiAsync(TackleBoxId id, std::string price,
                                                                 plat::CancellationToken token) {
  auto result = co_await tackleBoxInfoRepository_.PrepareListingTackleBoxApiAsync(std::move(id), std::move(price), token);
  // Stores the prepared listing only; the box list stays untouched until the box is really listed.
  SetPrepareListingTackleBox(*result);
}

void TackleBoxInfoDomain::SetPrepareListingTackleBox(const PrepareListingTackleBoxApiResult& result) {
  prepareListingTackleBoxEntity_ = ::nerolu::PrepareListingTackleBoxEntity(result.prepareListingTackleBox);
}

plat::Task<TackleBoxEntity> TackleBoxInfoDomain::ListTackleBoxApiAsync(ObjectId id, std::string price,
                                                                       plat::CancellationToken token) {
  auto result = co_await tackleBoxInfoRepository_.ListTackleBoxApiAsync(std::move(id), std::move(price), token);
  co_return SetListTackleBox(*result);
}

plat::Task<TackleBoxEntity> TackleBoxInfoDomain::CancelListingTackleBoxAsync(TackleBoxId id, plat::CancellationToken token) {
  auto result = co_await tackleBoxInfoRepository_.CancelListingTackleBoxAsync(std::move(id), token);
  co_return SetCancelListingTackleBox(*result);
}

TackleBoxEntity TackleBoxInfoDomain::SetListTackleBox(const ListTackleBoxApiResult& result) {
  return AddOrUpdateTackleBox(Required(result.listTackleBox, "listTackleBox"));
}

TackleBoxEntity TackleBoxInfoDomain::SetCancelListingTackleBox(const CancelListingTackleBoxApiResult& result) {
  return AddOrUpdateTackleBox(Required(result.cancelListingTackleBox, "cancelListingTackleBox"));
}

plat::Task<TackleEntity> TackleBoxInfoDomain::OpenTackleBoxAsync(TackleBoxId id, plat::CancellationToken token) {
  // Fetched before the request goes out. If the service were missed only after the reply, the
  // server would have opened the box with no place here to store the tackle.
  ITackleInfoService& tackles = TackleService();
  // The id is passed as a copy, not moved, because it is needed again to remove the box.
  auto result = co_await tackleBoxInfoRepository_.OpenTackleBoxAsync(id, token);
  // Checked before either list changes: a reply without a tackle throws while the box is still in
  // the list.
  auto tackle = Required(result->openTackleBox, "openTackleBox");
  RemoveTackleBoxEntity(id);
  tackles.AddTackleEntity(tackle);
  co_return TackleEntity(tackle);
}

// The mint list holds the latest mint only, while the owned list grows: with 5 owned boxes and a
// mint of 2, the mint list has 2 entries and the owned list 7. An owned list that was never loaded
// stays absent, so the new boxes alone cannot pass for the full set.
void TackleBoxInfoDomain::SetMintTackleBoxInfo(const MintTackleBoxApiResult& result) {
  mintTackleBoxEntityList_ = ::nerolu::TackleBoxEntityList(result.mintTackleBox);
  if (tackleBoxEntityList_.TackleBoxes)
    for (const auto& box : *mintTackleBoxEntityList_.TackleBoxes) tackleBoxEntityList_.TackleBoxes->push_back(box);
}

plat::Task<> TackleBoxInfoDomain::MintTackleBoxAsync(TackleId parentTackleAId, TackleId parentTackleBId,
                                                     plat::CancellationToken token) {
  // Fetched first for the same reason as in opening: a missing service has to fail before anything
  // is minted.
  ITackleInfoService& tackles = TackleService();
  // The ids are copied here and moved only into the second request, which is their last use.
  auto minted = co_await tackleBoxInfoRepository_.MintTackleBoxAsync(parentTackleAId, parentTackleBId, token);
  // Stored before the parents are fetched. If that second request throws, the caller gets the
  // error although the mint went through and its boxes are already in the lists.
  SetMintTackleBoxInfo(*minted);
  auto parents = co_await tackleBoxInfoRepository_.GetUseMintTackleAsync(std::move(parentTackleAId),
                                                                         std::move(parentTackleBId), token);
  // An absent list of parents is skipped without an error. The result of SetTackle is dropped on
  // purpose, since a parent that is not held locally needs no update.
  if (parents->tackles)
    for (const auto& parent : *parents->tackles) (void)tackles.SetTackle(parent);
}

plat::Task<TackleBoxEntity> TackleBoxInfoDomain::AddOrUpdateTackleBoxApiAsync(TackleBoxId id,
                                                                              plat::CancellationToken token) {
  // Copies the id because the error text below still needs it.
  auto result = co_await tackleBoxInfoRepository_.AddOrUpdateTackleBoxApiAsync(id, token);
  // The order of the tests matters: an absent list, then an empty one, then a null first entry,
  // each guarding the access after it. An id without a value adds nothing to the message.
  if (!result->tackleBoxes || result->tackleBoxes->empty() || !result->tackleBoxes->front())
    throw DomainCallException("GetTackleBoxesGraphQLApi: the reply holds no box " + id.Value.value_or(""));
  // Only the first entry is used, as the query asked for a single id.
  co_return AddOrUpdateTackleBox(result->tackleBoxes->front());
}

void TackleBoxInfoDomain::RemoveTackleBoxEntity(const TackleBoxId& id) { RemoveAllWithId(tackleBoxEntityList_.TackleBoxes, id.Value); }

// The common last step of listing, cancelling and re-reading a box. A null box is rejected before
// the list is touched.
TackleBoxEntity TackleBoxInfoDomain::AddOrUpdateTackleBox(std::shared_ptr<TackleBox> tackleBox) {
  return AddOrUpdate(tackleBoxEntityList_.TackleBoxes, std::move(Required(tackleBox, "tackleBox")));
}

}  // namespace nerolu
