/*
 * Reads, changes and rewrites one save record of purchase receipts, each operation under the same
 * file lock. The read leaves the record in the data store and hands back a shared pointer to it;
 * the operation edits through that pointer, and the write, which is given no data, saves what the
 * store then holds. A change therefore has to keep the order lock, read, edit, write. Deleting the
 * file is the one operation that needs neither read nor write.
 */
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/data/api/KivDataApi.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/pages/shop/iap/IapPurchaseReceiptUtil.h"
#include "game/protocol/save/SaveDataApis.h"

namespace nerolu {

namespace {

const std::string& SaveName() { return SavaDataConst::IapPurchaseReceiptSaveFileName; }

// The record as the data store holds it after the read; a failed read throws.
plat::Task<std::shared_ptr<IapPurchaseReceiptSaveData>> Read(plat::CancellationToken token) {
  auto read = std::make_shared<IapPurchaseReceiptDataReadApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(read, token);
  co_await run;
  // A null result counts as a failure even when the type says success, so the operations below use
  // the pointer unchecked.
  if (read->ResultType() != kiv::DataApiResultType::Success || !read->GetResult())
    throw std::runtime_error("the purchase receipts could not be read");
  co_return read->GetResult();
}

plat::Task<> Write(plat::CancellationToken token) {
  auto write = std::make_shared<IapPurchaseReceiptDataWriteApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, token);
  co_await run;
  if (write->ResultType() != kiv::DataApiResultType::Success)
    throw std::runtime_error("the purchase receipts could not be written");
}

}  // namespace

plat::Task<> IapPurchaseReceiptRepository::SaveReceiptDataAsync(LocalIapPurchaseReceiptData receiptData, Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto record = co_await Read(token);
  auto& list = record->ReceiptDataList;
  const std::string transactionId = IapPurchaseReceiptUtil::TransactionIdOf(receiptData.receipt);
  // An empty id takes list.end() and so inserts: receipts whose text does not read all give the
  // empty id and would otherwise overwrite one another. With ids A, B stored, saving B keeps the
  // order A, B and renews B's entry, while saving C gives C, A, B.
  const auto same = transactionId.empty()
                        ? list.end()
                        : std::find_if(list.begin(), list.end(), [&](const LocalIapPurchaseReceiptData& stored) {
                            return IapPurchaseReceiptUtil::TransactionIdOf(stored.receipt) == transactionId;
                          });
  if (same != list.end()) {
    *same = std::move(receiptData);
  } else {
    list.insert(list.begin(), std::move(receiptData));
  }
  co_await Write(token);
}

plat::Task<std::vector<LocalIapPurchaseReceiptData>> IapPurchaseReceiptRepository::LoadReceiptDataListAsync(
    Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto record = co_await Read(token);
  // Returns a copy, since the lock ends with this coroutine and a later operation may edit the
  // record while the caller still walks the list.
  co_return record->ReceiptDataList;
}

plat::Task<std::optional<LocalIapPurchaseReceiptData>> IapPurchaseReceiptRepository::FindReceiptDataByShopIdAsync(
    ShopItemId shopItemId, Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto record = co_await Read(token);
  for (const auto& stored : record->ReceiptDataList)
    if (stored.shopItemId == shopItemId.Value) co_return stored;
  co_return std::nullopt;
}

plat::Task<> IapPurchaseReceiptRepository::RemoveReceiptDataByTransactionIdAsync(std::string transactionId,
                                                                                 Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto record = co_await Read(token);
  auto& list = record->ReceiptDataList;
  // Entries without a readable id compare equal to an empty one, so without this check an empty
  // argument would erase them all.
  if (!transactionId.empty()) {
    std::erase_if(list, [&](const LocalIapPurchaseReceiptData& stored) {
      return IapPurchaseReceiptUtil::TransactionIdOf(stored.receipt) == transactionId;
    });
  }
  co_await Write(token);
}

plat::Task<> IapPurchaseReceiptRepository::RemoveReceiptDataByShopIdAsync(ShopItemId shopItemId, Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto record = co_await Read(token);
  std::erase_if(record->ReceiptDataList,
                [&](const LocalIapPurchaseReceiptData& stored) { return stored.shopItemId == shopItemId.Value; });
  co_await Write(token);
}

plat::Task<> IapPurchaseReceiptRepository::DeleteAllReceiptDataAsync(Token token) {
  auto lock = co_await SaveFileLocks::LockAsync(SaveName(), token);
  auto remove = std::make_shared<IapPurchaseReceiptDataDeleteApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(remove, token);
  co_await run;
}

}  // namespace nerolu
