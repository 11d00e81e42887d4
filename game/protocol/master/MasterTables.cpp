// The master tables' indexes and JSON forms.

#include <stdexcept>
#include <string_view>
#include <utility>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/Kiv.h"
#include "game/protocol/master/FlagMasterDataTable.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/master/TipsMasterDataTable.h"
#include "game/protocol/save/StrictJson.h"

namespace nerolu {

namespace {

using Json = nlohmann::json;
using kiv::ReadOptional;

// Each position is the enumerator's numeric value, and the conversions below rely on that: keep
// this order in step with EFlagSaveStrageType.
constexpr std::string_view kStrageTypeNames[] = {"Server", "ClientDevice", "NUM"};

Json Parse(const std::string& text) {
  Json json = Json::parse(text);
  // Valid JSON of another shape, such as a bare array of rows, is refused here; malformed text has
  // already thrown in parse.
  if (!json.is_object()) throw Json::type_error::create(302, "a master table is a JSON object", &json);
  return json;
}

}  // namespace

void to_json(Json& j, const FlagMasterDataTableData& d) {
  // These names must match those in from_json below and in the MessagePack reader, or one of the
  // forms loses the member.
  j = Json{{"FlagId", d.FlagId}, {"StrageType", d.StrageType}, {"DefaultValue", d.DefaultValue},
           {"Discription", d.Discription}};
}
void from_json(const Json& j, FlagMasterDataTableData& d) {
  ReadOptional(j, "FlagId", d.FlagId);
  ReadOptional(j, "StrageType", d.StrageType);
  ReadOptional(j, "DefaultValue", d.DefaultValue);
  ReadOptional(j, "Discription", d.Discription);
}
void to_json(Json& j, const TipsMasterDataTableData& d) {
  j = Json{{"Id", d.Id}, {"LocalizeStringId", d.LocalizeStringId}, {"AssetName", d.AssetName}};
}
void from_json(const Json& j, TipsMasterDataTableData& d) {
  strict_json::ReadInteger(j, "Id", d.Id);
  ReadOptional(j, "LocalizeStringId", d.LocalizeStringId);
  ReadOptional(j, "AssetName", d.AssetName);
}

EFlagSaveStrageType FlagMasterDataTableData::StrageTypeValue() const {
  // The position of the matching name is the result: "ClientDevice" is found at 1 and gives
  // ClientDevice.
  for (std::size_t i = 0; i < std::size(kStrageTypeNames); ++i)
    if (kStrageTypeNames[i] == StrageType) return static_cast<EFlagSaveStrageType>(i);
  return EFlagSaveStrageType::Server;
}

void FlagMasterDataTableData::SetStrageTypeValue(EFlagSaveStrageType value) {
  // A negative value becomes a huge unsigned index, so the single upper check covers both ends. An
  // unnamed value such as 7 is stored as "7", which StrageTypeValue then reads as Server.
  const auto index = static_cast<std::size_t>(value);
  StrageType = index < std::size(kStrageTypeNames) ? std::string(kStrageTypeNames[index])
                                                   : std::to_string(static_cast<std::int32_t>(value));
}

bool FlagMasterDataTable::SearchFlagId(std::string_view flagName, const FlagMasterDataTableData*& row) const {
  // The lookup compares hashes only, so the name must be hashed by the same function that
  // InitializeDataModel uses.
  row = FindById(kiv::Kiv::H(flagName));
  return row != nullptr;
}

const FlagMasterDataTableData* FlagMasterDataTable::FindById(std::int64_t flagId) const {
  const auto position = byFlagId_.Find(flagId);
  // The pointer leads into DataList and is valid only until that list is replaced or resized. The
  // stored positions fit the list as it was when the index was last built.
  return position ? &DataList[*position] : nullptr;
}

bool FlagMasterDataTable::SearchStrageType(EFlagSaveStrageType type,
                                           std::vector<const FlagMasterDataTableData*>& rows) const {
  rows.clear();
  const auto index = static_cast<std::size_t>(type);
  const std::string_view name = index < std::size(kStrageTypeNames) ? kStrageTypeNames[index] : std::string_view();
  // Rows are grouped by their stored text, not by StrageTypeValue: a row with an unknown text
  // counts as Server there but is not in the Server list here.
  const auto it = byStrageType_.find(kiv::Kiv::H(name));
  if (it == byStrageType_.end()) return false;
  rows.reserve(it->second.size());
  for (const std::size_t i : it->second) rows.push_back(&DataList[i]);
  return true;
}

void FlagMasterDataTable::InitializeDataModel() {
  // Room for all rows is made up front, so the inserts below never grow the index: 100 rows get
  // 256 slots, the first power of two that holds 200.
  byFlagId_.Reset(DataList.size());
  byStrageType_.clear();
  // Rows share few storage types: the lists of the first few texts met are found by
  // comparing the text, without hashing it again; any further text goes to the map.
  constexpr std::size_t kRecentTypes = 4;
  // The views point at texts in DataList, which does not change during the loop. The list pointers
  // stay valid while the map grows, because std::unordered_map does not move its elements when it
  // rehashes.
  std::pair<std::string_view, std::vector<std::size_t>*> recent[kRecentTypes];
  std::size_t recentCount = 0;
  for (std::size_t i = 0; i < DataList.size(); ++i) {
    const auto& row = DataList[i];
    // Keys are hashes, so two different names with an equal hash would be refused as well.
    if (!byFlagId_.Insert(kiv::Kiv::H(row.FlagId), static_cast<std::uint32_t>(i)))
      throw std::invalid_argument("FlagMasterDataTable: the flag \"" + row.FlagId + "\" is listed twice");
    std::vector<std::size_t>* list = nullptr;
    for (std::size_t k = 0; k < recentCount && list == nullptr; ++k)
      if (recent[k].first == row.StrageType) list = recent[k].second;
    if (list == nullptr) {
      // The first row of a type creates its list. For Server, ClientDevice, Server the first two
      // rows come through here and the third is matched in recent, leaving Server with 0 and 2 and
      // ClientDevice with 1.
      list = &byStrageType_[kiv::Kiv::H(row.StrageType)];
      if (recentCount < kRecentTypes) recent[recentCount++] = {row.StrageType, list};
    }
    // Positions are added in rising order, which gives SearchStrageType its list order.
    list->push_back(i);
  }
}

void FlagMasterDataTable::DeserializeJson(const std::string& json) {
  // Reading into a fresh table means that a parse or conversion error leaves the current rows
  // alone, and that no old row survives a successful read.
  FlagMasterDataTable read;
  read.FromJson(Parse(json));
  DataList = std::move(read.DataList);
  // The indexes hold positions in the old list, so they must be rebuilt once the new rows are in
  // place.
  InitializeDataModel();
}

Json FlagMasterDataTable::ToJson() const { return Json{{"DataList", DataList}}; }
// Changes the rows without touching the indexes; a caller that wants lookups runs
// InitializeDataModel next, as DeserializeJson does.
void FlagMasterDataTable::FromJson(const Json& json) { ReadOptional(json, "DataList", DataList); }

bool TipsMasterDataTable::SearchId(std::int64_t id, const TipsMasterDataTableData*& row) const {
  // The key is compared as a full 64-bit value, so an id beyond the range of a row's Id is simply
  // not found and never wraps onto another tip.
  const auto position = byId_.Find(id);
  row = position ? &DataList[*position] : nullptr;
  return row != nullptr;
}

void TipsMasterDataTable::InitializeDataModel() {
  byId_.Reset(DataList.size());
  // Stops at the first repeat: Ids 3, 5, 3 throw at the third row and name tip 3.
  for (std::size_t i = 0; i < DataList.size(); ++i)
    if (!byId_.Insert(DataList[i].Id, static_cast<std::uint32_t>(i)))
      throw std::invalid_argument("TipsMasterDataTable: the tip " + std::to_string(DataList[i].Id) + " is listed twice");
}

void TipsMasterDataTable::DeserializeJson(const std::string& json) {
  // The same order as for the flag table: read aside, replace the rows, then rebuild the index.
  TipsMasterDataTable read;
  read.FromJson(Parse(json));
  DataList = std::move(read.DataList);
  InitializeDataModel();
}

Json TipsMasterDataTable::ToJson() const { return Json{{"DataList", DataList}}; }
void TipsMasterDataTable::FromJson(const Json& json) { ReadOptional(json, "DataList", DataList); }

void to_json(Json& j, const GameMasterData& d) {
  // Sets one member at a time, so anything j already holds under other names stays, whereas the
  // row writers above replace j as a whole.
  j["AppTitle"] = d.AppTitle;
  j["TermsOfUseContent"] = d.TermsOfUseContent;
  j["PrivacyPolicyContent"] = d.PrivacyPolicyContent;
  j["CreditsContent"] = d.CreditsContent;
  j["XUrl"] = d.XUrl;
  j["DiscordUrl"] = d.DiscordUrl;
  j["TermsOfUseUrl"] = d.TermsOfUseUrl;
  j["UserPrivacyUrl"] = d.UserPrivacyUrl;
  j["Copyright"] = d.Copyright;
}
void from_json(const Json& j, GameMasterData& d) {
  // The same names as in the GameMasterData reader for MessagePack; a new member has to be added
  // in both, and in to_json.
  ReadOptional(j, "AppTitle", d.AppTitle);
  ReadOptional(j, "TermsOfUseContent", d.TermsOfUseContent);
  ReadOptional(j, "PrivacyPolicyContent", d.PrivacyPolicyContent);
  ReadOptional(j, "CreditsContent", d.CreditsContent);
  ReadOptional(j, "XUrl", d.XUrl);
  ReadOptional(j, "DiscordUrl", d.DiscordUrl);
  ReadOptional(j, "TermsOfUseUrl", d.TermsOfUseUrl);
  ReadOptional(j, "UserPrivacyUrl", d.UserPrivacyUrl);
  ReadOptional(j, "Copyright", d.Copyright);
}

void to_json(Json& j, const MasterBuildData& d) {
  // Adds to j member by member, as for GameMasterData.
  j["AppVersion"] = d.AppVersion;
  j["BundleNo"] = d.BundleNo;
  j["StoreVersion"] = d.StoreVersion;
}
void from_json(const Json& j, MasterBuildData& d) {
  ReadOptional(j, "AppVersion", d.AppVersion);
  ReadOptional(j, "BundleNo", d.BundleNo);
  ReadOptional(j, "StoreVersion", d.StoreVersion);
}

}  // namespace nerolu
