// The game's save records behind the save-file reader: the first byte picks the input's
// form (0: the bytes of a whole save file, else the decrypted JSON text of a record), the
// rest is the input, read into every game record as the loader reads it. Failures must be
// the reader's own exceptions; a record that reads must write and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/EncryptionUtil.h"
#include "framework/data/SaveFileCodec.h"
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"
#include "game/protocol/save/SaveRecords.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/numeric/Exceptions.h"

namespace {

template <class T>
void ReadRecord(const std::string& json) {
  T record;
  try {
    record.DeserializeJson(json);
  } catch (const nlohmann::json::exception&) {
    return;
  }
  T again;
  again.DeserializeJson(record.SerializeJson(false));
  if (again.SerializeJson(false) != record.SerializeJson(false)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool configured = [] {
    kiv::EncryptionUtil::SetEncryptKey("FuzzKeyOf32LettersAndDigits01234");
    return true;
  }();
  (void)configured;
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  std::string json;
  if (data[0] == 0) {
    try {
      json = kiv::SaveFileCodec::Decode(input);
    } catch (const plat::FormatException&) {
      return 0;
    } catch (const plat::CryptographicException&) {
      return 0;
    }
  } else {
    json.assign(reinterpret_cast<const char*>(input.data()), input.size());
  }
  using namespace nerolu;
  ReadRecord<UISettingData>(json);
  ReadRecord<LocalNotificationData>(json);
  ReadRecord<WalletTransactionHistoryData>(json);
  ReadRecord<IapPurchaseReceiptSaveData>(json);
  ReadRecord<NewsData>(json);
  ReadRecord<ShopPromotionData>(json);
  ReadRecord<AppReviewData>(json);
  ReadRecord<UISortFilterAvatarCraftListData>(json);
  ReadRecord<UISortFilterZavoListData>(json);
  ReadRecord<UISortFilterItemCraftListData>(json);
  ReadRecord<UISortFilterLandListData>(json);
  ReadRecord<UISortFilterMarketTackleListData>(json);
  ReadRecord<UISortFilterOtherListData>(json);
  ReadRecord<UISortFilterTackleBoxListData>(json);
  ReadRecord<UISortFilterTackleListData>(json);
  ReadRecord<UISortFilterTokenCraftListData>(json);
  ReadRecord<LocalUserData>(json);
  ReadRecord<FlagMasterDataTableSaveFileAdapter::FlagData>(json);
  return 0;
}
