// The app's other single files (local notifications, the review prompt, store receipts, news,
// the shop promotion): their APIs and default records, and writes of one file in call order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "game/protocol/save/SaveDataApis.h"
#include "tests/game/protocol/save/SaveDataTest.h"

namespace nerolu {
namespace {

using nlohmann::json;
using test::CheckSaveFiles;
using test::SaveDataTest;
using test::SaveFileApisOf;

TEST_F(SaveDataTest, EveryAppStateFileHasItsNameVersionAndDefaultRecord) {
  const json noList = json::array();
  CheckSaveFiles(*this, {
      {"LocalNotificationData", "LocalNotificationData", 1, json::object(),
       SaveFileApisOf<LocalNotificationData, LocalNotificationDataReadApi, LocalNotificationDataWriteApi,
                      LocalNotificationDataDeleteApi>()},
      {"AppReviewData", "AppReviewDataSaveFileData", 1, {{"LastReviewDateStr", ""}},
       SaveFileApisOf<AppReviewData, AppReviewDataReadApi, AppReviewDataWriteApi, AppReviewDataDeleteApi>()},
      {"IapPurchaseReceiptSaveData", "IapPurchaseReceiptSaveData", 1, {{"ReceiptDataList", noList}},
       SaveFileApisOf<IapPurchaseReceiptSaveData, IapPurchaseReceiptDataReadApi, IapPurchaseReceiptDataWriteApi,
                      IapPurchaseReceiptDataDeleteApi>()},
      {"NewsData", "HomeNewsDataSaveFileData", 1, {{"PublishedAtStr", ""}},
       SaveFileApisOf<NewsData, NewsDataReadApi, NewsDataWriteApi, NewsDataDeleteApi>()},
      {"ShopPromotionData", "ShopShopPromotionSaveFileData", 1, {{"IsPromotionPlayed", false}},
       SaveFileApisOf<ShopPromotionData, ShopPromotionDataReadApi, ShopPromotionDataWriteApi,
                      ShopPromotionDataDeleteApi>()},
  });
}

TEST_F(SaveDataTest, WritesOfOneFileLandWholeInCallOrder) {
  auto record = kiv::KivDataModel::Set<AppReviewData>(std::make_shared<AppReviewData>());
  std::vector<plat::Task<>> runs;
  for (const char* date : {"2026-01-01", "2026-02-02", "2026-03-03"}) {
    record->LastReviewDateStr = date;
    runs.push_back(kiv::KivDataApi::ExecuteAsync(std::make_shared<AppReviewDataWriteApi>()));
    // The write is on disk when the call returns: the next change cannot overtake it.
    EXPECT_EQ(json::parse(*kiv::SaveFileSaveLoader::ReadJsonText(SavaDataConst::AppReviewSaveFileName, nullptr)),
              (json{{"version", 1}, {"LastReviewDateStr", date}}));
  }
  for (auto& run : runs) engine.RunUntilComplete(run);
  EXPECT_EQ(DecryptWithOpenssl(SavaDataConst::AppReviewSaveFileName)["LastReviewDateStr"], "2026-03-03");
}

}  // namespace
}  // namespace nerolu
