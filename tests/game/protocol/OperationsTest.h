#pragma once
// The per-operation check of the protocol tests, free of the operations' types. Each family
// of operations has a table (<Family>OperationsTest.cpp): a row names an operation, says how
// its setters are called and gives the variables object that must be sent. One plain
// function (OperationsTest::CheckFamily, in OperationsTest.cpp) runs every row against the
// scripted game-server peer: the exact request body, the result read from the MessagePack
// reply (written by the npm MessagePack writer) equal to the one read from its JSON twin, one
// update event per successful mutation, the variant reply with unknown, missing and
// case-differing keys, a nil "data", and the record's writers read back.
//
// A row's only code of its own is what Row<Api> makes: a factory of the data API and a
// handful of one-line casts; the data API is made by NewApi (NewApi.h), so a family's file
// compiles none of its operations' request code.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/api/IDataApi.h"
#include "framework/data/model/IDataModel.h"
#include "framework/data/model/KivDataModel.h"
#include "tests/game/protocol/NewApi.h"

namespace kiv {
struct MessagePackBounds;
}
namespace kiv::test {
class GameServerPeer;
}

namespace nerolu::test {

inline constexpr std::uint64_t kMaxId = std::numeric_limits<std::uint64_t>::max();

/// A result record type's calls, each on the record as an IDataModel.
struct RecordCalls {
  std::shared_ptr<const kiv::IDataModel> (*readJsonText)(const std::string& text);
  bool (*equal)(const kiv::IDataModel& a, const kiv::IDataModel& b);  // the record's operator==
  std::vector<std::uint8_t> (*toMessagePack)(const kiv::IDataModel& record);
  std::shared_ptr<const kiv::IDataModel> (*fromMessagePack)(std::span<const std::uint8_t> bytes,
                                                           const kiv::MessagePackBounds& bounds);
  std::shared_ptr<const kiv::IDataModel> (*stored)();  // KivDataModel::Get of the type
};

template <class T>
RecordCalls RecordCallsOf() {
  return {[](const std::string& text) -> std::shared_ptr<const kiv::IDataModel> { return T::ReadJsonText(text); },
          [](const kiv::IDataModel& a, const kiv::IDataModel& b) {
            return static_cast<const T&>(a) == static_cast<const T&>(b);
          },
          [](const kiv::IDataModel& record) { return static_cast<const T&>(record).ToMessagePack(); },
          [](std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds)
              -> std::shared_ptr<const kiv::IDataModel> { return T::FromMessagePack(bytes, bounds); },
          []() -> std::shared_ptr<const kiv::IDataModel> { return kiv::KivDataModel::Get<T>(); }};
}

/// One data API of a row's operation.
struct OperationApi {
  std::shared_ptr<kiv::IDataApi> api;
  const std::string* query = nullptr;  // the data API's Query member
  bool isMutation = false;
  /// The record the data API's last run stored (its GetResult).
  std::function<std::shared_ptr<const kiv::IDataModel>()> result;
};

/// One operation of a family's table.
struct OperationRow {
  std::string name;  // the manifest's name, also the name of its fixture replies
  std::string_view operationText;
  std::string variables;  // the variables object the setters make, as JSON text
  /// A new data API of the operation, its setters called or (false) not.
  std::function<OperationApi(bool withInputs)> make;
  RecordCalls record;
};

/// The row of `Api`: `set` calls its setters, which must send `variables`.
template <class Api>
OperationRow Row(std::string name, void (*set)(Api&), std::string variables) {
  using Result = typename decltype(std::declval<Api&>().GetResult())::element_type;
  return {std::move(name), Api::OperationText, std::move(variables),
          [set](bool withInputs) {
            auto api = NewApi<Api>();
            if (withInputs) set(*api);
            return OperationApi{api, &api->Query, api->IsMutation(),
                                [api]() -> std::shared_ptr<const kiv::IDataModel> { return api->GetResult(); }};
          },
          RecordCallsOf<Result>()};
}

/// A new input record filled by `fill`.
template <class Input>
std::shared_ptr<Input> Make(void (*fill)(Input&)) {
  auto input = std::make_shared<Input>();
  fill(*input);
  return input;
}

/// A family's table, under the manifest's family name; each table is registered, so that
/// a test can tell every family of the manifest has one.
class OperationFamily {
 public:
  OperationFamily(std::string family, std::vector<OperationRow> (*rows)());
  [[nodiscard]] const std::string& Name() const noexcept { return family_; }
  [[nodiscard]] std::vector<OperationRow> Rows() const { return rows_(); }

  /// The names of the families whose tables are linked into the program.
  [[nodiscard]] static const std::vector<std::string>& Registered();

 private:
  std::string family_;
  std::vector<OperationRow> (*rows_)();
};

/// The scripted game-server peer behind the GraphQL sender, the data model store, the
/// data-API executor and a count of the update events.
class OperationsTest : public ::testing::Test {
 public:
  OperationsTest();
  ~OperationsTest() override;
  void TearDown() override;

  /// Checks that the table has exactly the manifest's operations of its family, then runs
  /// each row in the manifest's order (see the header's comment).
  void CheckFamily(const OperationFamily& family);
  /// Runs `api` through KivDataApi to its end.
  void Run(const std::shared_ptr<kiv::IDataApi>& api);
  [[nodiscard]] kiv::test::GameServerPeer& Server();
  /// The PostServerDataUpdate events published so far.
  [[nodiscard]] int Updates() const;

 private:
  void RunRow(const OperationRow& row, bool isMutation);

  struct Peer;
  std::unique_ptr<Peer> peer_;
};

}  // namespace nerolu::test
