/*
 * Converts the game's save records to and from JSON, and gives three of them small helpers for
 * dates, rarity names and log text. A compile-time list of member descriptors for each record ties
 * a stored name to a field. The generated to_json and from_json walk that list, so writing and
 * reading cannot disagree about names. The lists leave out `version`, so these conversions neither
 * write nor read it. Nothing here opens a file, and the descriptors hold no record data.
 */
#include "game/protocol/save/SaveRecords.h"

#include <cstdio>
#include <optional>
#include <tuple>
#include <type_traits>

#include "framework/core/serialize/JsonField.h"
#include "framework/data/log/SecretRedactor.h"
#include "game/protocol/save/StrictJson.h"

namespace nerolu {

namespace {

using Json = nlohmann::json;

// The variable is a compile-time constant so that Member can discard the branch that does not fit
// its type: dereferencing the value would not compile for a plain integer or bool.
template <class T>
inline constexpr bool kIsOptional = false;
// Matches std::optional around whatever type it holds, so optional numbers such as
// PassCodeFailedCount take the same path as optional lists.
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// One stored member of a record: its name in the file and where it lives. Integer members
// are read strictly; an optional member (a list that may be absent) is written only when
// it holds a value and read only when present and not null.
template <class Record, class Value>
struct Member {
  // Not owned: the lists below pass string literals, which live as long as the program.
  const char* name;
  // A pointer to member names a field without naming an object, so one descriptor serves every
  // instance of the record, objects of a derived type included.
  Value Record::* field;
  // Has an effect only for integer, bool and enumeration fields. Text, float, list and optional
  // fields ignore it, so PassCodeFailedCount is read through the optional path even though it
  // holds an integer.
  bool strictInteger = false;

  void Write(Json& j, const Record& d) const {
    const Value& value = d.*field;
    if constexpr (kIsOptional<Value>) {
      // Absent and empty stay distinct: a ScheduleList without a value adds no key, while one that
      // holds an empty list is stored as [].
      if (value) j[name] = *value;
    } else {
      // Written even when it holds its default, so an empty plain list becomes []. Enumerations go
      // out as numbers: a contractKind of TACKLE is stored as 4.
      j[name] = value;
    }
  }

  void Read(const Json& j, Record& d) const {
    Value& value = d.*field;
    if constexpr (kIsOptional<Value>) {
      // A missing or null member leaves the field as it was instead of clearing it, so the result
      // depends on what the record held before. The null test is needed because get would throw
      // when asked to make a list or a number from null; a value of another unsuitable type, such
      // as text where a list belongs, still throws.
      if (const auto it = j.find(name); it != j.end() && !it->is_null()) value = it->get<typename Value::value_type>();
    } else if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
      // This is a run-time choice, so both calls must compile for each integer, bool and
      // enumeration type used in a list.
      if (strictInteger) {
        strict_json::ReadInteger(j, name, value);
      } else {
        // std::is_integral counts bool as an integer type. In the lists below, bool fields are the
        // ones that arrive here, because the plain integers and enumerations are all declared with
        // Integer.
        kiv::ReadOptional(j, name, value);
      }
    } else {
      kiv::ReadOptional(j, name, value);
    }
  }
};

// Both template arguments are deduced from the pointer to member. Record becomes the class that
// declares the field, which may be a base of the record being stored.
template <class Record, class Value>
constexpr Member<Record, Value> Field(const char* name, Value Record::* field) {
  return {name, field};
}
// For plain integers and enumerations; a numeric field declared with Field instead would silently
// lose the strict reading.
template <class Record, class Value>
constexpr Member<Record, Value> Integer(const char* name, Value Record::* field) {
  return {name, field, true};
}

// The members of each record, in the order they are stored. The one list drives both
// writing and reading.
template <class Record>
constexpr auto MembersOf();

// Each use specialises MembersOf for one record, and the alias R keeps the entries short. A
// specialisation has to stand before the conversions that call it, and a record without one fails
// to compile there.
#define NEROLU_RECORD_MEMBERS(Record, ...)     \
  template <>                                 \
  constexpr auto MembersOf<Record>() {        \
    using R = Record;                         \
    return std::tuple{__VA_ARGS__};           \
  }

// The quoted text is the file format, while the pointer is only the C++ side. A field can be
// renamed freely, but changing its text means that values stored under the old key are no longer
// found.
NEROLU_RECORD_MEMBERS(LocalNotificationScheduleData, Integer("Id", &R::Id), Integer("Kind", &R::Kind),
                      Field("UniqueId", &R::UniqueId))
NEROLU_RECORD_MEMBERS(LocalUserWalletTransactionData, Integer("contractKind", &R::contractKind),
                      Integer("paymentTokenType", &R::paymentTokenType), Integer("nftType", &R::nftType),
                      Field("paymentAmount", &R::paymentAmount), Integer("getTokenType", &R::getTokenType),
                      Field("getAmount", &R::getAmount), Field("transactionHash", &R::transactionHash),
                      Integer("direction", &R::direction), Field("fromAddress", &R::fromAddress),
                      Field("toAddress", &R::toAddress), Field("nftId", &R::nftId),
                      Field("nftImageUrl", &R::nftImageUrl), Integer("status", &R::status),
                      Integer("sendWalletDirection", &R::sendWalletDirection), Field("dateString", &R::dateString),
                      Integer("walletTransactionStatus", &R::walletTransactionStatus),
                      Field("chainId", &R::chainId))
NEROLU_RECORD_MEMBERS(LocalIapPurchaseReceiptData, Integer("shopItemId", &R::shopItemId),
                      Field("productId", &R::productId), Field("receipt", &R::receipt))
NEROLU_RECORD_MEMBERS(UISettingData, Field("Fps", &R::Fps), Integer("BgmVolume", &R::BgmVolume),
                      Integer("SeVolume", &R::SeVolume), Integer("AdVolume", &R::AdVolume),
                      Field("IsVibration", &R::IsVibration), Field("Language", &R::Language))
NEROLU_RECORD_MEMBERS(LocalNotificationData, Field("ScheduleList", &R::ScheduleList))
NEROLU_RECORD_MEMBERS(WalletTransactionHistoryData, Field("TransactionDataList", &R::TransactionDataList))
NEROLU_RECORD_MEMBERS(IapPurchaseReceiptSaveData, Field("ReceiptDataList", &R::ReceiptDataList))
NEROLU_RECORD_MEMBERS(NewsData, Field("PublishedAtStr", &R::PublishedAtStr))
NEROLU_RECORD_MEMBERS(ShopPromotionData, Field("IsPromotionPlayed", &R::IsPromotionPlayed))
NEROLU_RECORD_MEMBERS(AppReviewData, Field("LastReviewDateStr", &R::LastReviewDateStr))
NEROLU_RECORD_MEMBERS(UISortFilterAvatarCraftListData, Field("FilterDisplayGenderList", &R::FilterDisplayGenderList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterZavoListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplayTypeList", &R::FilterDisplayTypeList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterItemCraftListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplaySkillEffectList", &R::FilterDisplaySkillEffectList),
                      Field("FilterDisplaySkillRangeList", &R::FilterDisplaySkillRangeList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterLandListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplayMajorZavoList", &R::FilterDisplayMajorZavoList),
                      Field("FilterDisplayAvailability", &R::FilterDisplayAvailability),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterOtherListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplayTypeList", &R::FilterDisplayTypeList),
                      Field("FilterDisplaySkillEffectList", &R::FilterDisplaySkillEffectList),
                      Field("FilterDisplaySkillRangeList", &R::FilterDisplaySkillRangeList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterTackleBoxListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplayRarityList", &R::FilterDisplayRarityList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(UISortFilterTokenCraftListData, Field("SortDisplayOrder", &R::SortDisplayOrder),
                      Field("FilterDisplayZavoTypeList", &R::FilterDisplayZavoTypeList),
                      Field("IsSaveFilter", &R::IsSaveFilter))
NEROLU_RECORD_MEMBERS(LocalUserData, Field("UserId", &R::UserId), Field("AccessToken", &R::AccessToken),
                      Field("IsEnableBiometric", &R::IsEnableBiometric), Field("PassCode", &R::PassCode),
                      Field("TowStepVerificationSecretKey", &R::TowStepVerificationSecretKey),
                      Field("TowStepVerificationOtpUri", &R::TowStepVerificationOtpUri),
                      Field("SendToServerTransactionHashList", &R::SendToServerTransactionHashList),
                      Field("IsStartGame", &R::IsStartGame), Field("IsLoadedRemoteMaster", &R::IsLoadedRemoteMaster),
                      Field("MaxOwnedTackleRarity", &R::MaxOwnedTackleRarity),
                      Field("DownloadAssetVersion", &R::DownloadAssetVersion),
                      Field("PassCodeFailedCount", &R::PassCodeFailedCount),
                      Field("PassCodeLockedUntilTicks", &R::PassCodeLockedUntilTicks))

// The two tackle list selections share their ten members through a common base.
template <class List>
constexpr auto TackleFilterMembers() {
  using R = TackleListFilterFields<List>;
  // The pointers belong to the shared base, and a reference to either selection converts to it.
  // List decides how absence is stored: the market's optional lists are left out when they hold no
  // value, while the plain lists of the other selection are written as [] when empty.
  return std::tuple{Field("SortDisplayOrder", &R::SortDisplayOrder),
                    Field("FilterDisplayLureList", &R::FilterDisplayLureList),
                    Field("FilterDisplayReelList", &R::FilterDisplayReelList),
                    Field("FilterDisplayRarityList", &R::FilterDisplayRarityList),
                    Field("FilterDisplayAvailableList", &R::FilterDisplayAvailableList),
                    Field("FilterDisplaySkillEffectList", &R::FilterDisplaySkillEffectList),
                    Field("FilterDisplaySkillRangeList", &R::FilterDisplaySkillRangeList),
                    Field("FilterDisplayMintTimesTop", &R::FilterDisplayMintTimesTop),
                    Field("FilterDisplayMintTimesBottom", &R::FilterDisplayMintTimesBottom),
                    Field("IsSaveFilter", &R::IsSaveFilter)};
}

// Adds to j without clearing it first. A LocalNotificationData without a ScheduleList therefore
// leaves j exactly as it was passed in.
template <class Record, class Fields>
void WriteMembers(Json& j, const Record& d, const Fields& members) {
  // The comma fold visits the members from left to right. Json keeps its object keys sorted by
  // name, so the list order sets the order of the visits, not that of the keys in j.
  std::apply([&](const auto&... member) { (member.Write(j, d), ...); }, members);
}
template <class Record, class Fields>
void ReadMembers(const Json& j, Record& d, const Fields& members) {
  // There is no rollback: if a member throws, those before it in the list already have their new
  // values and those after it keep the old ones.
  std::apply([&](const auto&... member) { (member.Read(j, d), ...); }, members);
}

}  // namespace

// The functions sit in the records' own namespace, outside the unnamed one, because nlohmann finds
// them by argument-dependent lookup and they must match the friends declared in the header. The
// list is passed as an expression since the two tackle selections take theirs from
// TackleFilterMembers, not MembersOf.
#define NEROLU_RECORD_JSON(Record, members)                                        \
  void to_json(Json& j, const Record& d) { WriteMembers(j, d, members); }          \
  void from_json(const Json& j, Record& d) { ReadMembers(j, d, members); }

// The three element records come first on purpose. The header declares no conversions for them, so
// these definitions must already be visible when the records that hold lists of them are
// converted.
NEROLU_RECORD_JSON(LocalNotificationScheduleData, MembersOf<LocalNotificationScheduleData>())
NEROLU_RECORD_JSON(LocalUserWalletTransactionData, MembersOf<LocalUserWalletTransactionData>())
NEROLU_RECORD_JSON(LocalIapPurchaseReceiptData, MembersOf<LocalIapPurchaseReceiptData>())
NEROLU_RECORD_JSON(UISettingData, MembersOf<UISettingData>())
NEROLU_RECORD_JSON(LocalNotificationData, MembersOf<LocalNotificationData>())
NEROLU_RECORD_JSON(WalletTransactionHistoryData, MembersOf<WalletTransactionHistoryData>())
NEROLU_RECORD_JSON(IapPurchaseReceiptSaveData, MembersOf<IapPurchaseReceiptSaveData>())
NEROLU_RECORD_JSON(NewsData, MembersOf<NewsData>())
NEROLU_RECORD_JSON(ShopPromotionData, MembersOf<ShopPromotionData>())
NEROLU_RECORD_JSON(AppReviewData, MembersOf<AppReviewData>())
NEROLU_RECORD_JSON(UISortFilterAvatarCraftListData, MembersOf<UISortFilterAvatarCraftListData>())
NEROLU_RECORD_JSON(UISortFilterZavoListData, MembersOf<UISortFilterZavoListData>())
NEROLU_RECORD_JSON(UISortFilterItemCraftListData, MembersOf<UISortFilterItemCraftListData>())
NEROLU_RECORD_JSON(UISortFilterLandListData, MembersOf<UISortFilterLandListData>())
NEROLU_RECORD_JSON(UISortFilterMarketTackleListData, TackleFilterMembers<std::optional<std::vector<std::string>>>())
NEROLU_RECORD_JSON(UISortFilterOtherListData, MembersOf<UISortFilterOtherListData>())
NEROLU_RECORD_JSON(UISortFilterTackleBoxListData, MembersOf<UISortFilterTackleBoxListData>())
NEROLU_RECORD_JSON(UISortFilterTackleListData, TackleFilterMembers<std::vector<std::string>>())
NEROLU_RECORD_JSON(UISortFilterTokenCraftListData, MembersOf<UISortFilterTokenCraftListData>())
NEROLU_RECORD_JSON(LocalUserData, MembersOf<LocalUserData>())

#undef NEROLU_RECORD_JSON
#undef NEROLU_RECORD_MEMBERS

plat::DateTime LocalUserWalletTransactionData::Date() const {
  // The current time is not stored, so repeated calls on a record without a date give different
  // results.
  if (dateString.empty()) return plat::DateTime::UtcNow();
  return plat::DateTime::Parse(dateString).ToUniversalTime();
}

void LocalUserWalletTransactionData::SetDate(const plat::DateTime& value) {
  // The conversion comes before the fields are taken, since it can change the day and year as well
  // as the hour. At UTC+9, local 2024-01-01 08:30:05.9 becomes 2023-12-31T23:30:05Z, with the
  // fraction dropped.
  const plat::DateTime utc = value.ToUniversalTime();
  // A four-digit year gives 20 characters plus the terminator, so 32 leaves room to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                utc.Minute(), utc.Second());
  dateString = text;
}

ETackleRarity LocalUserData::MaxOwnedTackleRarityValue() const {
  const auto& names = EnumTraits<ETackleRarity>::names;
  // The position in names is taken as the enumeration value, so the table must follow the values
  // from 0 without gaps: a match at index 2 returns the member whose value is 2.
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == MaxOwnedTackleRarity) return static_cast<ETackleRarity>(i);
  return ETackleRarity::COMMON;
}

// Overwrites without comparing, so a lower rarity replaces a higher one; keeping the maximum is up
// to the caller. Reading the value back depends on EnumText giving the same spelling as the names
// table.
void LocalUserData::SetMaxOwnedTackleRarityValue(ETackleRarity value) { MaxOwnedTackleRarity = EnumText(value); }

std::string LocalUserData::ToString() const {
  // Masking works on a parsed copy, so the record keeps its real values. ordered_json preserves
  // the member order of the serialised text. The redactor receives nothing but the JSON, so a new
  // secret field has to be one that it recognises there.
  return kiv::SecretRedactor::RedactJson(nlohmann::ordered_json::parse(SerializeJson(false))).dump();
}

}  // namespace nerolu
