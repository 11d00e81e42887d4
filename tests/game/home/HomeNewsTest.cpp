// The news line and its save record: opening a news item stores its publication time in
// "HomeNewsDataSaveFileData" (checked by deciphering the file with `openssl enc -d` and
// reading the time with another ISO 8601 parser), only forward: an older item writes
// nothing; the unread news is the first listed item published after the stored time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <date/date.h>

#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/PageCommonRecords.h"
#include "game/protocol/save/SavaDataConst.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {
namespace {

std::shared_ptr<NewsItem> HomeNewsItem(const char* title, const char* publishedAt) {
  auto item = std::make_shared<NewsItem>();
  item->title = title;
  item->url = std::string("https://news.example/") + title;
  item->publishedAt = publishedAt;
  return item;
}

class HomeNewsTest : public SaveDataFixture {
 protected:
  void SetUp() override {
    viewModel->NewsTextViewModel = news;
  }
  /// Opens the listed news as the news area's tap does and waits for its save.
  void Open(const char* title, const char* publishedAt) {
    viewModel->ShowNews(HomeNewsItem(title, publishedAt));
    ASSERT_EQ(news->NewsList.size(), 1u);
    ASSERT_TRUE(news->OnClickNewsCallback);
    auto save = viewModel->SaveNewsDataAsync(news->NewsList.front(), {});
    engine.RunUntilComplete(save);
  }
  [[nodiscard]] std::optional<UINewsData> Unread() {
    auto unread = viewModel->GetUnreadNewsAsync({});
    return engine.RunUntilComplete(unread);
  }

  std::shared_ptr<UIHomeMainViewModel> viewModel = std::make_shared<UIHomeMainViewModel>();
  std::shared_ptr<UINewsAreaViewModel> news = std::make_shared<UINewsAreaViewModel>();
};

TEST_F(HomeNewsTest, OpeningNewsStoresItsTimeForwardOnly) {
  const std::string file = SavaDataConst::NewsDataSaveFileName;
  viewModel->ShowNews(HomeNewsItem("noon", "2026-12-28T12:00:00Z"));
  EXPECT_TRUE(Unread().has_value()) << "nothing opened yet: the listed news is unread";
  EXPECT_FALSE(Exists(file)) << "reading writes nothing";

  Open("noon", "2026-12-28T12:00:00Z");
  ASSERT_TRUE(Exists(file));
  const auto stored = DecryptWithOpenssl(file);
  const std::string text = stored.at("PublishedAtStr").get<std::string>();
  std::istringstream in(text);
  date::sys_time<std::chrono::nanoseconds> parsed;
  in >> date::parse("%FT%TZ", parsed);
  ASSERT_FALSE(in.fail()) << text;
  EXPECT_EQ(parsed, date::sys_days{date::year{2026} / 12 / 28} + std::chrono::hours{12}) << text;
  EXPECT_FALSE(Unread().has_value()) << "the opened news is read";

  // An older item changes nothing in the file.
  const auto before = plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath(file));
  Open("morning", "2026-12-28T11:00:00Z");
  EXPECT_EQ(plat::test::ReadFile(kiv::SaveFileSaveLoader::MakePath(file)), before);

  // A newer listed item is the unread one; an undated one never is.
  viewModel->ShowNews(HomeNewsItem("evening", "2026-12-28T13:00:00Z"));
  const auto unread = Unread();
  ASSERT_TRUE(unread.has_value());
  EXPECT_EQ(unread->Title, "evening");
  viewModel->ShowNews(HomeNewsItem("undated", ""));
  EXPECT_FALSE(Unread().has_value());
}

TEST_F(HomeNewsTest, NoNewsOrNoTitleShowsTheDashLineWithoutAnAddress) {
  for (const auto& item : {std::shared_ptr<NewsItem>(), HomeNewsItem("", "2026-12-28T12:00:00Z")}) {
    viewModel->ShowNews(item);
    ASSERT_EQ(news->NewsList.size(), 1u);
    EXPECT_EQ(news->NewsList.front().Title, "---");
    EXPECT_FALSE(news->NewsList.front().Url.has_value());
  }
}

}  // namespace
}  // namespace nerolu::test
