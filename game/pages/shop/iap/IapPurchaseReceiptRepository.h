#pragma once
// IapPurchaseReceiptRepository: the local store of the receipts sent to the game server
// and not yet accepted, in the save file "IapPurchaseReceiptSaveData" (newest first).
// Receipts are told apart by their transaction id (read from the stored receipt text), so
// several pending purchases of one shop item each keep their own entry; a receipt stored
// again under its transaction id is replaced in place. Every operation holds the save
// file's lock (SaveFileLocks) from its read to its write, so overlapping changes (a
// purchase storing while a resend removes) each keep the other's.
//
// Each change reads the record (which puts it in the data store), changes it in place and
// writes it. Failures of the save layer reach the caller. Stateless; main thread.
//
//   co_await repository->SaveReceiptDataAsync({id, "gem_100", receiptText}, token);
//   co_await repository->RemoveReceiptDataByTransactionIdAsync("GPA.0000-1", token);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/protocol/ValueObjects.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class IapPurchaseReceiptRepository {
 public:
  using Token = plat::CancellationToken;

  /// Stores a receipt: the entry of the same transaction id (a receipt text that reads
  /// with a non-empty transaction id) gets this shop item, product and text in its place;
  /// otherwise the receipt goes first in the list.
  plat::Task<> SaveReceiptDataAsync(LocalIapPurchaseReceiptData receiptData, Token token = {});
  /// The stored receipts, newest first (empty without a file).
  plat::Task<std::vector<LocalIapPurchaseReceiptData>> LoadReceiptDataListAsync(Token token = {});
  /// The first stored receipt of the shop item, or none.
  plat::Task<std::optional<LocalIapPurchaseReceiptData>> FindReceiptDataByShopIdAsync(ShopItemId shopItemId,
                                                                                      Token token = {});
  /// Removes the receipts of that transaction id (none for an empty id); the file is
  /// written also when nothing was removed.
  plat::Task<> RemoveReceiptDataByTransactionIdAsync(std::string transactionId, Token token = {});
  /// Removes every receipt of the shop item; the file is written also when nothing was removed.
  plat::Task<> RemoveReceiptDataByShopIdAsync(ShopItemId shopItemId, Token token = {});
  /// Deletes the save file.
  plat::Task<> DeleteAllReceiptDataAsync(Token token = {});
};

}  // namespace nerolu
