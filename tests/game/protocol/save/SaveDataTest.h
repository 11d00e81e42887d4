#pragma once
// The save-data tests, split by the families of save files (the settings, the sort-filter
// selections, the local user and its wallet, the app's other single files; one
// <Family>SaveDataTest.cpp each): their fixture, and the check of a save file's read, write
// and delete APIs (CheckSaveFile), one plain function over a row of type-erased calls. A
// row's only code of its own is what SaveFileApisOf makes: the three APIs' factories and the
// store's two calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/api/IDataApi.h"
#include "framework/data/model/IDataModel.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {

class SaveDataTest : public SaveDataFixture {
 public:
  void TearDown() override {
    SaveDataHooks::ResetAll();
    SaveDataFixture::TearDown();
  }

  /// Writes `record` as the file `name` at `version`, outside the APIs.
  template <class T>
  void Store(const std::string& name, T record, std::int32_t version) {
    auto write = kiv::SaveFileSaveLoader::SaveAsync<T>(name, version, record, {});
    engine.RunUntilComplete(write);
  }
};

/// A save file's three data APIs, each new, and its record in the store.
struct SaveFileApis {
  struct Read {
    std::shared_ptr<kiv::IDataApi> api;
    std::string fileName;
    std::int32_t requiredVersion = 0;
    std::shared_ptr<const kiv::IDataModel> defaultData;
    const bool* isVersionChanged = nullptr;  // the API's flag, set by its run
  };
  struct Write {
    std::shared_ptr<kiv::IDataApi> api;
    std::string fileName;
    std::int32_t version = 0;
  };
  struct Delete {
    std::shared_ptr<kiv::IDataApi> api;
    std::string fileName;
  };
  Read (*read)();
  Write (*write)();
  Delete (*remove)();
  std::shared_ptr<const kiv::IDataModel> (*stored)();  // KivDataModel::Get of the record type
  bool (*contains)();                                 // KivDataModel::Contains of the record type
};

template <class T, class ReadApi, class WriteApi, class DeleteApi>
SaveFileApis SaveFileApisOf() {
  return {[] {
            auto api = std::make_shared<ReadApi>();
            return SaveFileApis::Read{api, api->FileName, api->RequiredVersion, api->DefaultData, &api->IsVersionChanged};
          },
          [] {
            auto api = std::make_shared<WriteApi>();
            return SaveFileApis::Write{api, api->FileName, api->Version};
          },
          [] {
            auto api = std::make_shared<DeleteApi>();
            return SaveFileApis::Delete{api, api->FileName};
          },
          []() -> std::shared_ptr<const kiv::IDataModel> { return kiv::KivDataModel::Get<T>(); },
          [] { return kiv::KivDataModel::Contains<T>(); }};
}

/// One save file: the three APIs' fields, what a read without a file stores, and that write
/// and delete go to that very file.
struct SaveFileCase {
  std::string record;
  std::string name;
  std::int32_t version;
  nlohmann::json defaults;  // the default record's JSON, version aside
  SaveFileApis apis;
};

/// Checks the save file's APIs (see SaveFileCase) from no file to a written file and back.
inline void CheckSaveFile(SaveDataTest& t, const SaveFileCase& c) {
  const auto read = c.apis.read();
  const auto write = c.apis.write();
  const auto remove = c.apis.remove();
  EXPECT_EQ(read.fileName, c.name);
  EXPECT_EQ(read.requiredVersion, c.version);
  EXPECT_EQ(write.fileName, c.name);
  EXPECT_EQ(write.version, c.version);
  EXPECT_EQ(remove.fileName, c.name);
  ASSERT_NE(read.defaultData, nullptr);
  EXPECT_NE(read.defaultData, c.apis.read().defaultData) << "each API gets its own default record";

  t.Run(read.api);
  EXPECT_TRUE(*read.isVersionChanged) << "no file";
  auto stored = c.apis.stored();
  EXPECT_EQ(stored, read.defaultData);
  nlohmann::json expected = c.defaults;
  expected["version"] = 0;
  EXPECT_EQ(nlohmann::json::parse(stored->SerializeJson(false)), expected);
  EXPECT_FALSE(t.Exists(c.name)) << "a default record is not written by the read";

  t.Run(write.api);
  expected["version"] = c.version;
  EXPECT_EQ(t.DecryptWithOpenssl(c.name), expected);
  const auto again = c.apis.read();
  t.Run(again.api);
  EXPECT_FALSE(*again.isVersionChanged) << "read back at its version";

  t.Run(remove.api);
  EXPECT_FALSE(t.Exists(c.name));
  EXPECT_FALSE(c.apis.contains());
}

/// Checks every row, after checking that the `openssl` command line is there.
inline void CheckSaveFiles(SaveDataTest& t, const std::vector<SaveFileCase>& cases) {
  ASSERT_EQ(plat::test::RunCommand("openssl version").status, 0) << "the openssl command line is required";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    CheckSaveFile(t, c);
  }
}

}  // namespace nerolu::test
