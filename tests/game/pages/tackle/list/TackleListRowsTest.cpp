// The tackle list's row pairing: n cards give ceil(n / 2) rows, only the last row single,
// the same row list object refilled, and the cache rebuilt from the rows in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"

namespace nerolu::test {
namespace {

std::vector<UICommonZavoListItemViewModel::ListData> PairingZavoCards(int n) {
  std::vector<UICommonZavoListItemViewModel::ListData> cards;
  for (int i = 1; i <= n; ++i) {
    auto card = std::make_shared<UIZavoDetailInfoViewModel>();
    card->ZavoName = std::to_string(i);
    cards.push_back({card});
  }
  return cards;
}

std::vector<std::vector<std::string>> Names(const std::vector<std::shared_ptr<UICommonZavoListItemViewModel>>& rows) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : rows) {
    auto& names = out.emplace_back();
    for (const auto& entry : *row->ZavoDetailDataList) names.push_back(entry.DetailInfo->ZavoName);
  }
  return out;
}

TEST(TackleListRows, PairsCardsTwoToARowTheLastAloneWhenOdd) {
  using Rows = std::vector<std::vector<std::string>>;
  const struct {
    int cards;
    Rows rows;
  } cases[] = {
      {0, {}},
      {1, {{"1"}}},
      {2, {{"1", "2"}}},
      {3, {{"1", "2"}, {"3"}}},
      {5, {{"1", "2"}, {"3", "4"}, {"5"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<UICommonZavoListItemViewModel>> rows(7);  // stale rows are dropped
    const auto* object = &rows;
    PairTackleListRows(rows, PairingZavoCards(c.cards));
    EXPECT_EQ(Names(rows), c.rows) << c.cards << " cards";
    EXPECT_EQ(&rows, object);
    const auto cache = TackleListEntriesOfRows(rows, &UICommonZavoListItemViewModel::ZavoDetailDataList);
    ASSERT_EQ(cache.size(), static_cast<std::size_t>(c.cards));
    for (int i = 0; i < c.cards; ++i) EXPECT_EQ(cache[i].DetailInfo->ZavoName, std::to_string(i + 1));
  }
}

}  // namespace
}  // namespace nerolu::test
