// The spending tab's history as the client ships it: the page template's history frame
// builds its list from the transfer-history list template, whose cards show what the
// spending view model loaded from the local game server (amount with its sign, unit, the
// pending frame of a move still transacting, its text from the common string table).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/text/Text.h"
#include "tests/game/pages/wallet/SpendingTestSupport.h"

namespace nerolu::test {
namespace {

using kiv::test::gameserver::TransferRecord;

class SpendingHistoryTemplateTest : public SpendingFixture {
 protected:
  void SetUp() override {
    SpendingFixture::SetUp();
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char* file : {"Game/UI/UIWalletV2Top.prefab", "Game/UI/List/UITransferHistoryList.prefab"}) {
      const auto target = root() / file;
      std::filesystem::create_directories(target.parent_path());
      std::filesystem::copy_file(std::filesystem::path(source) / "assets" / file, target,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    auto handle = store.LoadAsset<plat::GameObject>("Game/UI/UIWalletV2Top.prefab");
    ASSERT_EQ(handle.Status(), plat::AsyncOperationStatus::Succeeded);
    page = plat::GameObject::Instantiate(*handle.Result());
  }
  void TearDown() override {
    if (page) plat::Object::DestroyImmediate(page.get());
    SpendingFixture::TearDown();
  }

  /// The shown texts of each shown card, in the list's order.
  [[nodiscard]] std::vector<std::vector<std::string>> ShownCards(const plat::GameObject& history) const {
    std::vector<std::vector<std::string>> cards;
    for (const auto& card : history.GetComponentsInChildren<UITokenTransferHistoryDetailInfo>()) {
      if (!card->gameObject().activeInHierarchy()) continue;
      auto& texts = cards.emplace_back();
      for (const auto& text : card->gameObject().GetComponentsInChildren<plat::Text>())
        if (text->gameObject().activeInHierarchy() && !text->text().empty()) texts.push_back(text->text());
    }
    return cards;
  }

  std::shared_ptr<plat::GameObject> page;
};

bool HistoryCardHolds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(SpendingHistoryTemplateTest, TheHistoryFrameShowsACardForEachLoadedMove) {
  AddTransfer(TransferRecord{"GT", "CHAIN_TO_SPENDING", "DONE", "1.5", std::nullopt, std::nullopt, 1000, std::nullopt});
  AddTransfer(TransferRecord{"UT", "SPENDING_TO_CHAIN", "TRANSACTING", "2.25", std::nullopt, std::nullopt, 2000,
                             std::nullopt});
  const auto model = MakeViewModel();
  auto load = model->LoadAsync({});
  RunToEnd(load);
  ASSERT_EQ(model->SpendingTransferHistoryListData.size(), 2u);

  auto* history = page->transform().Find("Tops/SpendingTop/History");
  ASSERT_NE(history, nullptr);
  // The spending tab shown, as its display state shows it.
  for (auto* shown = history; shown; shown = shown->parent()) shown->gameObject().SetActive(true);
  const auto frame = history->gameObject().GetComponent<UICommonListFrame>();
  ASSERT_TRUE(frame);
  auto shown = frame->InitializeAsync(model->ListFrameViewModel, {});
  RunToEnd(shown);
  Frames(3);

  const auto cards = ShownCards(history->gameObject());
  ASSERT_EQ(cards.size(), 2u) << "one card a move";
  // Newest first, as the server lists them: the withdrawal, still transacting, then the deposit.
  EXPECT_TRUE(HistoryCardHolds(cards[0], "-2.25")) << testing::PrintToString(cards[0]);
  EXPECT_TRUE(HistoryCardHolds(cards[0], "$Util Token")) << testing::PrintToString(cards[0]);
  EXPECT_TRUE(HistoryCardHolds(cards[0], "Pending")) << testing::PrintToString(cards[0]);
  EXPECT_TRUE(HistoryCardHolds(cards[1], "+1.5")) << testing::PrintToString(cards[1]);
  EXPECT_TRUE(HistoryCardHolds(cards[1], "$Game Token")) << testing::PrintToString(cards[1]);
  EXPECT_FALSE(HistoryCardHolds(cards[1], "Pending")) << "a settled move shows no status frame";
}

}  // namespace
}  // namespace nerolu::test
