/*
 * Picks the asset address each read API loads from and turns decoded MessagePack objects into
 * master data records. The constructors only hand an address and the chosen form to their base
 * class. The header's convert adaptor leads to the Read overloads, which walk a map through
 * ForEachMember and match members by name; the two tables first go through ReadRows to reach their
 * rows. The typed readers check an object's type before they touch its union, so a mismatch ends
 * the whole read with an exception.
 */
#include "game/protocol/master/MasterDataReadAssetApis.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/protocol/master/DataModelJsonAddressConst.h"

namespace nerolu {

namespace {

// The constants name the local copy; the remote address is derived from it, so a new asset needs
// only one constant.
std::string AddressFor(const std::string& local, bool isRemote) {
  return isRemote ? DataModelJsonAddressConst::RemoteAddress(local) : local;
}

// Calls read(key, value) for every member of a map with a string key.
template <class F>
void ForEachMember(const msgpack::object& o, F&& read) {
  if (o.type != msgpack::type::MAP) throw msgpack::type_error();
  for (std::uint32_t i = 0; i < o.via.map.size; ++i) {
    const auto& kv = o.via.map.ptr[i];
    // A key that is not a string cannot be a member name, so its entry is passed over instead of
    // failing the read.
    if (kv.key.type != msgpack::type::STR) continue;
    if (kv.val.type == msgpack::type::NIL) continue;
    // The key is a view into the decoded object's memory, not a copy: use it only during the call.
    // A key that occurs twice is read twice, and the later value wins.
    read(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size), kv.val);
  }
}

void ReadText(const msgpack::object& o, std::string& out) {
  if (o.type != msgpack::type::STR) throw msgpack::type_error();
  // MessagePack text has a length and no closing zero, so the size must be passed along.
  out.assign(o.via.str.ptr, o.via.str.size);
}

void ReadBool(const msgpack::object& o, bool& out) {
  if (o.type != msgpack::type::BOOLEAN) throw msgpack::type_error();
  out = o.via.boolean;
}

void ReadInt32(const msgpack::object& o, std::int32_t& out) {
  // msgpack keeps non-negative numbers in u64 and negative ones in i64, so each sign has its own
  // range check. 2147483647 is accepted, 2147483648 throws, and so does a floating-point value.
  if (o.type == msgpack::type::POSITIVE_INTEGER && o.via.u64 <= static_cast<std::uint64_t>(INT32_MAX)) {
    out = static_cast<std::int32_t>(o.via.u64);
  } else if (o.type == msgpack::type::NEGATIVE_INTEGER && o.via.i64 >= INT32_MIN) {
    out = static_cast<std::int32_t>(o.via.i64);
  } else {
    throw msgpack::type_error();
  }
}

template <class Row, class ReadRow>
void ReadRows(const msgpack::object& o, std::vector<Row>& rows, ReadRow readRow) {
  ForEachMember(o, [&](std::string_view key, const msgpack::object& value) {
    if (key != "DataList") return;
    if (value.type != msgpack::type::ARRAY) throw msgpack::type_error();
    // The rows are built aside and moved in at the end, so a bad row leaves the old list whole. An
    // empty array does replace the list with an empty one; a map without DataList leaves it alone.
    std::vector<Row> read(value.via.array.size);
    for (std::uint32_t i = 0; i < value.via.array.size; ++i) {
      // A nil row keeps its place as a default row: row, nil, row gives three entries, and the
      // later positions do not shift.
      if (value.via.array.ptr[i].type == msgpack::type::NIL) continue;
      readRow(value.via.array.ptr[i], read[i]);
    }
    rows = std::move(read);
  });
}

}  // namespace

GameMasterDataReadAssetApi::GameMasterDataReadAssetApi(bool isRemote, bool isMessagePack)
    : ReadAssetDataApi(AddressFor(DataModelJsonAddressConst::GameMasterData, isRemote), isMessagePack) {}
FlagMasterDataTableReadAssetApi::FlagMasterDataTableReadAssetApi(bool isRemote, bool isMessagePack)
    : ReadAssetDataApi(AddressFor(DataModelJsonAddressConst::FlagMasterDataTable, isRemote), isMessagePack) {}
TipsMasterDataTableReadAssetApi::TipsMasterDataTableReadAssetApi(bool isRemote, bool isMessagePack)
    : ReadAssetDataApi(AddressFor(DataModelJsonAddressConst::TipsMasterDataTable, isRemote), isMessagePack) {}

void MasterDataMessagePack::Read(const msgpack::object& o, GameMasterData& v) {
  // Members are written straight into v as they are met, so a type error part of the way through
  // leaves the earlier ones already set.
  ForEachMember(o, [&](std::string_view key, const msgpack::object& value) {
    if (key == "AppTitle") ReadText(value, v.AppTitle);
    else if (key == "TermsOfUseContent") ReadText(value, v.TermsOfUseContent);
    else if (key == "PrivacyPolicyContent") ReadText(value, v.PrivacyPolicyContent);
    else if (key == "CreditsContent") ReadText(value, v.CreditsContent);
    else if (key == "XUrl") ReadText(value, v.XUrl);
    else if (key == "DiscordUrl") ReadText(value, v.DiscordUrl);
    else if (key == "TermsOfUseUrl") ReadText(value, v.TermsOfUseUrl);
    else if (key == "UserPrivacyUrl") ReadText(value, v.UserPrivacyUrl);
    else if (key == "Copyright") ReadText(value, v.Copyright);
  });
}

// Fills DataList only. The lookups need InitializeDataModel to run afterwards, because the indexes
// still describe the earlier rows.
void MasterDataMessagePack::Read(const msgpack::object& o, FlagMasterDataTable& v) {
  ReadRows(o, v.DataList, [](const msgpack::object& row, FlagMasterDataTableData& r) {
    // The four member names differ in length: one comparison per member.
    ForEachMember(row, [&](std::string_view key, const msgpack::object& value) {
      // The length only selects the candidate; the comparison is still needed, as an unknown key
      // can have the same length. If a member is renamed, its case number must change with it:
      // "FlagId" is 6, "DefaultValue" 12.
      switch (key.size()) {
        case 6:
          if (key == "FlagId") ReadText(value, r.FlagId);
          break;
        case 10:
          if (key == "StrageType") ReadText(value, r.StrageType);
          break;
        case 12:
          if (key == "DefaultValue") ReadBool(value, r.DefaultValue);
          break;
        case 11:
          if (key == "Discription") ReadText(value, r.Discription);
          break;
        default:
          break;
      }
    });
  });
}

void MasterDataMessagePack::Read(const msgpack::object& o, TipsMasterDataTable& v) {
  ReadRows(o, v.DataList, [](const msgpack::object& row, TipsMasterDataTableData& r) {
    ForEachMember(row, [&](std::string_view key, const msgpack::object& value) {
      // Id is the one number in a row, so it gets the range check of ReadInt32; text in its place
      // throws.
      if (key == "Id") ReadInt32(value, r.Id);
      else if (key == "LocalizeStringId") ReadText(value, r.LocalizeStringId);
      else if (key == "AssetName") ReadText(value, r.AssetName);
    });
  });
}

}  // namespace nerolu
