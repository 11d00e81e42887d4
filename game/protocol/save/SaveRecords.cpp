#include "game/protocol/save/SaveRecords.h"

#include <cstdio>

#include "framework/core/JsonField.h"
#include "framework/data/SecretRedactor.h"

namespace nerolu {

namespace {

using kiv::ReadOptional;
using Json = nlohmann::json;

template <class T>
void ReadOptionalList(const Json& j, const char* key, std::optional<std::vector<T>>& list) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) list = it->get<std::vector<T>>();
}
template <class T>
void WriteOptionalList(Json& j, const char* key, const std::optional<std::vector<T>>& list) {
  if (list) j[key] = *list;
}

template <class List>
void WriteTackleFilter(Json& j, const TackleListFilterFields<List>& d) {
  constexpr bool optionalLists = !std::is_same_v<List, std::vector<std::string>>;
  const auto list = [&](const char* key, const List& value) {
    if constexpr (optionalLists) {
      WriteOptionalList(j, key, value);
    } else {
      j[key] = value;
    }
  };
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  list("FilterDisplayLureList", d.FilterDisplayLureList);
  list("FilterDisplayReelList", d.FilterDisplayReelList);
  list("FilterDisplayRarityList", d.FilterDisplayRarityList);
  list("FilterDisplayAvailableList", d.FilterDisplayAvailableList);
  list("FilterDisplaySkillEffectList", d.FilterDisplaySkillEffectList);
  list("FilterDisplaySkillRangeList", d.FilterDisplaySkillRangeList);
  j["FilterDisplayMintTimesTop"] = d.FilterDisplayMintTimesTop;
  j["FilterDisplayMintTimesBottom"] = d.FilterDisplayMintTimesBottom;
  j["IsSaveFilter"] = d.IsSaveFilter;
}

template <class List>
void ReadTackleFilter(const Json& j, TackleListFilterFields<List>& d) {
  constexpr bool optionalLists = !std::is_same_v<List, std::vector<std::string>>;
  const auto list = [&](const char* key, List& value) {
    if constexpr (optionalLists) {
      ReadOptionalList(j, key, value);
    } else {
      ReadOptional(j, key, value);
    }
  };
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  list("FilterDisplayLureList", d.FilterDisplayLureList);
  list("FilterDisplayReelList", d.FilterDisplayReelList);
  list("FilterDisplayRarityList", d.FilterDisplayRarityList);
  list("FilterDisplayAvailableList", d.FilterDisplayAvailableList);
  list("FilterDisplaySkillEffectList", d.FilterDisplaySkillEffectList);
  list("FilterDisplaySkillRangeList", d.FilterDisplaySkillRangeList);
  ReadOptional(j, "FilterDisplayMintTimesTop", d.FilterDisplayMintTimesTop);
  ReadOptional(j, "FilterDisplayMintTimesBottom", d.FilterDisplayMintTimesBottom);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

}  // namespace

// The plain records inside lists are read and written through these.
void to_json(Json& j, const LocalNotificationScheduleData& d) {
  j = Json{{"Id", d.Id}, {"Kind", d.Kind}, {"UniqueId", d.UniqueId}};
}
void from_json(const Json& j, LocalNotificationScheduleData& d) {
  ReadOptional(j, "Id", d.Id);
  ReadOptional(j, "Kind", d.Kind);
  ReadOptional(j, "UniqueId", d.UniqueId);
}

void to_json(Json& j, const LocalUserWalletTransactionData& d) {
  j = Json::object();
  j["contractKind"] = d.contractKind;
  j["paymentTokenType"] = d.paymentTokenType;
  j["nftType"] = d.nftType;
  j["paymentAmount"] = d.paymentAmount;
  j["getTokenType"] = d.getTokenType;
  j["getAmount"] = d.getAmount;
  j["transactionHash"] = d.transactionHash;
  j["direction"] = d.direction;
  j["fromAddress"] = d.fromAddress;
  j["toAddress"] = d.toAddress;
  j["nftId"] = d.nftId;
  j["nftImageUrl"] = d.nftImageUrl;
  j["status"] = d.status;
  j["sendWalletDirection"] = d.sendWalletDirection;
  j["dateString"] = d.dateString;
  j["walletTransactionStatus"] = d.walletTransactionStatus;
  j["chainId"] = d.chainId;
}
void from_json(const Json& j, LocalUserWalletTransactionData& d) {
  ReadOptional(j, "contractKind", d.contractKind);
  ReadOptional(j, "paymentTokenType", d.paymentTokenType);
  ReadOptional(j, "nftType", d.nftType);
  ReadOptional(j, "paymentAmount", d.paymentAmount);
  ReadOptional(j, "getTokenType", d.getTokenType);
  ReadOptional(j, "getAmount", d.getAmount);
  ReadOptional(j, "transactionHash", d.transactionHash);
  ReadOptional(j, "direction", d.direction);
  ReadOptional(j, "fromAddress", d.fromAddress);
  ReadOptional(j, "toAddress", d.toAddress);
  ReadOptional(j, "nftId", d.nftId);
  ReadOptional(j, "nftImageUrl", d.nftImageUrl);
  ReadOptional(j, "status", d.status);
  ReadOptional(j, "sendWalletDirection", d.sendWalletDirection);
  ReadOptional(j, "dateString", d.dateString);
  ReadOptional(j, "walletTransactionStatus", d.walletTransactionStatus);
  ReadOptional(j, "chainId", d.chainId);
}

void to_json(Json& j, const LocalIapPurchaseReceiptData& d) {
  j = Json{{"shopItemId", d.shopItemId}, {"productId", d.productId}, {"receipt", d.receipt}};
}
void from_json(const Json& j, LocalIapPurchaseReceiptData& d) {
  ReadOptional(j, "shopItemId", d.shopItemId);
  ReadOptional(j, "productId", d.productId);
  ReadOptional(j, "receipt", d.receipt);
}

plat::DateTime LocalUserWalletTransactionData::Date() const {
  if (dateString.empty()) return plat::DateTime::UtcNow();
  return plat::DateTime::Parse(dateString).ToUniversalTime();
}

void LocalUserWalletTransactionData::SetDate(const plat::DateTime& value) {
  const plat::DateTime utc = value.ToUniversalTime();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                utc.Minute(), utc.Second());
  dateString = text;
}

void to_json(Json& j, const UISettingData& d) {
  j["Fps"] = d.Fps;
  j["BgmVolume"] = d.BgmVolume;
  j["SeVolume"] = d.SeVolume;
  j["AdVolume"] = d.AdVolume;
  j["IsVibration"] = d.IsVibration;
  j["Language"] = d.Language;
}
void from_json(const Json& j, UISettingData& d) {
  ReadOptional(j, "Fps", d.Fps);
  ReadOptional(j, "BgmVolume", d.BgmVolume);
  ReadOptional(j, "SeVolume", d.SeVolume);
  ReadOptional(j, "AdVolume", d.AdVolume);
  ReadOptional(j, "IsVibration", d.IsVibration);
  ReadOptional(j, "Language", d.Language);
}

void to_json(Json& j, const LocalNotificationData& d) { WriteOptionalList(j, "ScheduleList", d.ScheduleList); }
void from_json(const Json& j, LocalNotificationData& d) { ReadOptionalList(j, "ScheduleList", d.ScheduleList); }

void to_json(Json& j, const WalletTransactionHistoryData& d) { j["TransactionDataList"] = d.TransactionDataList; }
void from_json(const Json& j, WalletTransactionHistoryData& d) {
  ReadOptional(j, "TransactionDataList", d.TransactionDataList);
}

void to_json(Json& j, const IapPurchaseReceiptSaveData& d) { j["ReceiptDataList"] = d.ReceiptDataList; }
void from_json(const Json& j, IapPurchaseReceiptSaveData& d) { ReadOptional(j, "ReceiptDataList", d.ReceiptDataList); }

void to_json(Json& j, const NewsData& d) { j["PublishedAtStr"] = d.PublishedAtStr; }
void from_json(const Json& j, NewsData& d) { ReadOptional(j, "PublishedAtStr", d.PublishedAtStr); }

void to_json(Json& j, const ShopPromotionData& d) { j["IsPromotionPlayed"] = d.IsPromotionPlayed; }
void from_json(const Json& j, ShopPromotionData& d) { ReadOptional(j, "IsPromotionPlayed", d.IsPromotionPlayed); }

void to_json(Json& j, const AppReviewData& d) { j["LastReviewDateStr"] = d.LastReviewDateStr; }
void from_json(const Json& j, AppReviewData& d) { ReadOptional(j, "LastReviewDateStr", d.LastReviewDateStr); }

void to_json(Json& j, const UISortFilterAvatarCraftListData& d) {
  j["FilterDisplayGenderList"] = d.FilterDisplayGenderList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterAvatarCraftListData& d) {
  ReadOptional(j, "FilterDisplayGenderList", d.FilterDisplayGenderList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterZavoListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplayTypeList"] = d.FilterDisplayTypeList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterZavoListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplayTypeList", d.FilterDisplayTypeList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterItemCraftListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplaySkillEffectList"] = d.FilterDisplaySkillEffectList;
  j["FilterDisplaySkillRangeList"] = d.FilterDisplaySkillRangeList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterItemCraftListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplaySkillEffectList", d.FilterDisplaySkillEffectList);
  ReadOptional(j, "FilterDisplaySkillRangeList", d.FilterDisplaySkillRangeList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterLandListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplayMajorZavoList"] = d.FilterDisplayMajorZavoList;
  j["FilterDisplayAvailability"] = d.FilterDisplayAvailability;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterLandListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplayMajorZavoList", d.FilterDisplayMajorZavoList);
  ReadOptional(j, "FilterDisplayAvailability", d.FilterDisplayAvailability);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterMarketTackleListData& d) { WriteTackleFilter(j, d); }
void from_json(const Json& j, UISortFilterMarketTackleListData& d) { ReadTackleFilter(j, d); }

void to_json(Json& j, const UISortFilterOtherListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplayTypeList"] = d.FilterDisplayTypeList;
  j["FilterDisplaySkillEffectList"] = d.FilterDisplaySkillEffectList;
  j["FilterDisplaySkillRangeList"] = d.FilterDisplaySkillRangeList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterOtherListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplayTypeList", d.FilterDisplayTypeList);
  ReadOptional(j, "FilterDisplaySkillEffectList", d.FilterDisplaySkillEffectList);
  ReadOptional(j, "FilterDisplaySkillRangeList", d.FilterDisplaySkillRangeList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterTackleBoxListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplayRarityList"] = d.FilterDisplayRarityList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterTackleBoxListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplayRarityList", d.FilterDisplayRarityList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const UISortFilterTackleListData& d) { WriteTackleFilter(j, d); }
void from_json(const Json& j, UISortFilterTackleListData& d) { ReadTackleFilter(j, d); }

void to_json(Json& j, const UISortFilterTokenCraftListData& d) {
  j["SortDisplayOrder"] = d.SortDisplayOrder;
  j["FilterDisplayZavoTypeList"] = d.FilterDisplayZavoTypeList;
  j["IsSaveFilter"] = d.IsSaveFilter;
}
void from_json(const Json& j, UISortFilterTokenCraftListData& d) {
  ReadOptional(j, "SortDisplayOrder", d.SortDisplayOrder);
  ReadOptional(j, "FilterDisplayZavoTypeList", d.FilterDisplayZavoTypeList);
  ReadOptional(j, "IsSaveFilter", d.IsSaveFilter);
}

void to_json(Json& j, const LocalUserData& d) {
  j["UserId"] = d.UserId;
  j["AccessToken"] = d.AccessToken;
  j["IsEnableBiometric"] = d.IsEnableBiometric;
  j["PassCode"] = d.PassCode;
  j["TowStepVerificationSecretKey"] = d.TowStepVerificationSecretKey;
  j["TowStepVerificationOtpUri"] = d.TowStepVerificationOtpUri;
  WriteOptionalList(j, "SendToServerTransactionHashList", d.SendToServerTransactionHashList);
  j["IsStartGame"] = d.IsStartGame;
  j["IsLoadedRemoteMaster"] = d.IsLoadedRemoteMaster;
  j["MaxOwnedTackleRarity"] = d.MaxOwnedTackleRarity;
  j["DownloadAssetVersion"] = d.DownloadAssetVersion;
}
void from_json(const Json& j, LocalUserData& d) {
  ReadOptional(j, "UserId", d.UserId);
  ReadOptional(j, "AccessToken", d.AccessToken);
  ReadOptional(j, "IsEnableBiometric", d.IsEnableBiometric);
  ReadOptional(j, "PassCode", d.PassCode);
  ReadOptional(j, "TowStepVerificationSecretKey", d.TowStepVerificationSecretKey);
  ReadOptional(j, "TowStepVerificationOtpUri", d.TowStepVerificationOtpUri);
  ReadOptionalList(j, "SendToServerTransactionHashList", d.SendToServerTransactionHashList);
  ReadOptional(j, "IsStartGame", d.IsStartGame);
  ReadOptional(j, "IsLoadedRemoteMaster", d.IsLoadedRemoteMaster);
  ReadOptional(j, "MaxOwnedTackleRarity", d.MaxOwnedTackleRarity);
  ReadOptional(j, "DownloadAssetVersion", d.DownloadAssetVersion);
}

ETackleRarity LocalUserData::MaxOwnedTackleRarityValue() const {
  const auto& names = EnumTraits<ETackleRarity>::names;
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == MaxOwnedTackleRarity) return static_cast<ETackleRarity>(i);
  return ETackleRarity::COMMON;
}

void LocalUserData::SetMaxOwnedTackleRarityValue(ETackleRarity value) { MaxOwnedTackleRarity = EnumText(value); }

std::string LocalUserData::ToString() const {
  return kiv::SecretRedactor::RedactJson(nlohmann::ordered_json::parse(SerializeJson(false))).dump();
}

}  // namespace nerolu
