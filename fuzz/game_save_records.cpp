// The game's save records behind the save-file reader, each read as the loader reads it.

#include "fuzz/SaveRecordFuzz.h"
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"
#include "game/protocol/save/SaveRecords.h"

// The using-directive sits inside the function, so the short record names below resolve without
// opening nerolu to the whole file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nerolu;
  // The record types reach the harness only as these template arguments, so a new save record is
  // not fuzzed here until it is added to the list. FlagData is nested in its adapter class and
  // needs the qualified name.
  return FuzzSaveRecords<UISettingData, LocalNotificationData, WalletTransactionHistoryData, IapPurchaseReceiptSaveData,
                         NewsData, ShopPromotionData, AppReviewData, UISortFilterAvatarCraftListData,
                         UISortFilterZavoListData, UISortFilterItemCraftListData, UISortFilterLandListData,
                         UISortFilterMarketTackleListData, UISortFilterOtherListData, UISortFilterTackleBoxListData,
                         UISortFilterTackleListData, UISortFilterTokenCraftListData, LocalUserData,
                         FlagMasterDataTableSaveFileAdapter::FlagData>(data, size);
}
