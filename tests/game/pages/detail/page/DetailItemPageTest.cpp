// The other-item page's own layout rules: a lone footer button is centred by widening the
// row's insets by half its spacing (rounded half to even), and the listing label is drawn
// at 0.9 opacity exactly while it overlaps the title (edges that only touch do not).

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "framework/page/facade/KivPage.h"
#include "game/domain/item/ItemInfo.h"
#include "game/pages/shop/otherdetail/UIOtherDetail.h"
#include "game/pages/shop/otherdetail/UIOtherDetailMainViewModel.h"
#include "game/pages/shop/params/UIOtherDetailPageParameter.h"
#include "game/ui/controls/button/UIButton.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"

namespace nerolu::test {
namespace {

// Opens the other-item page on one new item and calls its layout methods directly, after changing
// what they work from. The footer test swaps the footer rule and the row's spacing and then calls
// SetDisplayMode; the label test moves the label and then calls SetSellLabelAlpha. The rows of a
// table run one after another on the same page object, so a row also shows that nothing lingers
// from the row before it.
class DetailItemPageTest : public DetailPageFixture {
 protected:
  std::shared_ptr<UIOtherDetail> OpenItem() {
    const auto id = std::to_string(peer.server.AddItem(peer.player.userId, "2001", "SKILL_ITEM"));
    LoadHoldings();
    auto parameter = std::make_shared<UIOtherDetailPageParameter>();
    parameter->OtherItemId = ItemId(id);
    parameter->OtherItemIdList = {ItemId(id)};
    ChangeTo("other_detail_open", parameter, "OtherDetail");
    // The cast gives null when another page is showing, so callers check the result before they
    // use it.
    return std::dynamic_pointer_cast<UIOtherDetail>(kiv::KivPage::CurrentPageMainUI());
  }
};

TEST_F(DetailItemPageTest, ALoneFooterButtonIsCentredByHalfTheSpacingRoundedHalfToEven) {
  OpenStart(true);
  const auto page = OpenItem();
  ASSERT_NE(page, nullptr);
  const auto row = page->shelfModeButtons.Get(*page)->gameObject().GetComponent<plat::HorizontalLayoutGroup>();
  ASSERT_NE(row, nullptr);
  row->spacing = 25.0f;  // the scene's insets are 0: a lone button gets 12.5, rounded to 12
  struct Row {
    const char* name;
    DetailPageFooterRule rule;
    // The last three fields are the expected outcome: which of the two buttons is active, and the
    // inset on both sides of the row.
    bool sell;
    bool transfer;
    float inset;
  };
  // The order of the rows matters. The second expects 0 after the first left 12, and the third
  // expects 12 again and not 24, so the insets must be worked out anew and not added up. With no
  // button at all there is nothing to centre: the inset stays 0 and the whole button area is
  // hidden.
  for (const Row& r : {Row{"market only", {false, false, true, false}, true, false, 12.0f},
                       Row{"wallet", {true, true, false, false}, true, true, 0.0f},
                       Row{"wallet, withdrawals off", {true, true, false, true}, true, false, 12.0f},
                       Row{"neither", {false, false, false, false}, false, false, 0.0f}}) {
    SCOPED_TRACE(r.name);
    // The rule is copied into the function, so the page's action does not refer to the loop's row.
    // It has to be in place before SetDisplayMode runs.
    page->actions.FooterRule = [rule = r.rule] { return rule; };
    page->SetDisplayMode(UIOtherDetailDisplayMode::ShelfMode);
    EXPECT_EQ(page->sellButton.Get(*page)->gameObject().activeSelf(), r.sell);
    EXPECT_EQ(page->transferButton.Get(*page)->gameObject().activeSelf(), r.transfer);
    EXPECT_EQ(page->FooterButtonAreaObj.Get(*page)->gameObject().activeSelf(), r.sell || r.transfer);
    EXPECT_EQ(row->paddingLeft, r.inset);
    EXPECT_EQ(row->paddingRight, r.inset);
  }
  // The first spacing alone would also pass with plain rounding down, 12.5 to 12. This one rules
  // that out, while the 12 above rules out rounding halves up.
  row->spacing = 27.0f;  // 13.5 rounds to 14
  page->actions.FooterRule = [] { return DetailPageFooterRule{false, false, true, false}; };
  page->SetDisplayMode(UIOtherDetailDisplayMode::ShelfMode);
  EXPECT_EQ(row->paddingLeft, 14.0f);
}

TEST_F(DetailItemPageTest, TheListingLabelDimsOnlyWhileItOverlapsTheTitle) {
  OpenStart(true);
  const auto page = OpenItem();
  ASSERT_NE(page, nullptr);
  const auto group = page->sellLabelCanvasGroup.Get(*page);
  ASSERT_NE(group, nullptr);
  auto* title = page->titleRect.Get(*page)->gameObject().rectTransformOrNull();
  auto* label = page->sellLabelRect.Get(*page)->gameObject().rectTransformOrNull();
  ASSERT_NE(title, nullptr);
  ASSERT_NE(label, nullptr);
  // With both rects centred on their positions, the title covers x from -200 to 200 and y from -30
  // to 30, and the label reaches 100 to each side and 30 up and down.
  title->sizeDelta = {400.0f, 60.0f};
  title->set_localPosition({0.0f, 0.0f, 0.0f});
  label->sizeDelta = {200.0f, 60.0f};
  struct Row {
    const char* name;
    glm::vec2 labelAt;
    float alpha;
  };
  // At x 300 the label begins at 200, just where the title ends; at 299 it begins at 199 and
  // overlaps by one unit. The third row keeps that one unit in x but starts at y 30, the title's
  // upper edge, so an overlap on one axis alone does not count. A full-opacity row after a dimmed
  // one shows that the opacity is put back.
  for (const Row& r : {Row{"edges touching", {300.0f, 0.0f}, 1.0f}, Row{"one unit over", {299.0f, 0.0f}, 0.9f},
                       Row{"above, touching", {299.0f, 60.0f}, 1.0f}, Row{"apart", {600.0f, 0.0f}, 1.0f},
                       Row{"inside", {0.0f, 0.0f}, 0.9f}}) {
    SCOPED_TRACE(r.name);
    label->set_localPosition({r.labelAt.x, r.labelAt.y, 0.0f});
    page->SetSellLabelAlpha();
    EXPECT_FLOAT_EQ(group->alpha(), r.alpha);
  }
}

}  // namespace
}  // namespace nerolu::test
