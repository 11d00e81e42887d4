// The shop card on the stepped clock: stock, ticket and bonus balloons drawn from decoded
// shop records, the bonus balloon's size against values computed here from the text
// metrics (a code point of a 20-point label is 10 wide, a line as high as the font), the
// protrusion, the bob, the bonus icon from an asset address (only the current bonus's),
// the line check that makes a sixth line scrollable, and a card drawn full and then sparse.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/ui/card/shop/BonusBalloon.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "tests/game/ui/CardTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Checks the shop card in two stages: first the bonus balloon's layout and bob alone, then the
// whole card drawn from view models. The expected sizes rest on these two metrics, which turn a
// glyph count into a width and a line count into a height. The card tests build a rig, run a
// frame, draw a model and step the engine until the typed-out explanation is complete, because the
// scroll check and the icon load finish in later frames. Bonuses and tickets pass through the real
// record decoders.
constexpr float kGlyph = 10.0f;   // width of one code point of a 20-point label
constexpr float kLine = 20.0f;    // height of one line of a 20-point label

/// A balloon: its rectangle, an icon and a text in a horizontal row (paddings 10 and 10).
struct BalloonRig {
  std::shared_ptr<plat::GameObject> object, row, icon;
  std::shared_ptr<plat::RectTransform> rect;
  std::shared_ptr<plat::HorizontalLayoutGroup> group;
  TextRig text;

  // The row can be switched off before its icon and text are added, to show that the layout
  // measures correctly in an inactive row as well.
  explicit BalloonRig(plat::GameObject* parent = nullptr, bool rowInactive = false) {
    object = plat::GameObject::CreateUI("Balloon", parent);
    rect = std::dynamic_pointer_cast<plat::RectTransform>(object->GetComponent<plat::Transform>());
    row = plat::GameObject::CreateUI("Row", object.get());
    group = row->AddComponent<plat::HorizontalLayoutGroup>();
    group->paddingLeft = 10.0f;
    group->paddingRight = 10.0f;
    if (rowInactive) row->SetActive(false);
    icon = plat::GameObject::CreateUI("Icon", row.get());
    text = MakeText("Text", 100.0f, row.get());
    // Leaves the label's width to the layout under test; with wrapping on, text wider than that
    // goes onto further lines.
    text.control->isSkipAdjustWidth = true;
    text.label->set_enableWordWrapping(true);
  }
  // In order: the greatest balloon width, the icon width, the gap between icon and text, the
  // padding above and below, and the least height. The call resizes the balloon and its label and
  // returns the protrusion.
  float Adjust() const { return BonusBalloonLayout::Adjust(rect, text.control, 850.0f, 96.0f, 20.0f, 24.0f, 80.0f); }
};

using ShopBalloonTest = CardViewFixture;

TEST_F(ShopBalloonTest, TheBalloonFitsItsTextUpToTheMaximumAndNeverBelowTheMinimumHeight) {
  // What the text cannot use: left padding, icon, gap and right padding make 136, which leaves 850
  // - 136 = 714 for the text.
  const float fixed = 10.0f + 96.0f + 20.0f + 10.0f;
  const float room = 850.0f - fixed;
  struct Case {
    std::size_t glyphs;
    bool rowInactive;
  };
  // 30 glyphs are 300 wide on one line, 48 + 20 = 68 high, raised to 80. 3 glyphs shrink the
  // balloon to 166 wide. 100 glyphs are 1000 wide and wrap at 714 into 2 lines, 88 high. 250
  // glyphs need 4 lines, 128 high, in an inactive row.
  for (const Case c : {Case{30, false}, Case{3, false}, Case{100, false}, Case{250, true}}) {
    BalloonRig rig(nullptr, c.rowInactive);
    rig.text.control->SetText(std::string(c.glyphs, 'b'));
    rig.Adjust();
    // Expected sizes computed here from the metrics.
    const float natural = static_cast<float>(c.glyphs) * kGlyph;
    const float width = natural < room ? natural : room;
    const float lines = std::ceil(natural / width);
    const float height = std::max(80.0f, 2.0f * 24.0f + lines * kLine);
    EXPECT_FLOAT_EQ(rig.text.LabelRect().sizeDelta.x, width) << c.glyphs;
    EXPECT_FLOAT_EQ(rig.rect->sizeDelta.x, fixed + width) << c.glyphs;
    EXPECT_FLOAT_EQ(rig.rect->sizeDelta.y, height) << c.glyphs;
    // The rig never sets the spacing, so this value was written by Adjust from its gap argument.
    EXPECT_FLOAT_EQ(rig.group->spacing, 20.0f);
  }
  // Repeats two of the cases with literal results, so that an error in the formula above cannot
  // hide the same error in the layout.
  BalloonRig one;
  one.text.control->SetText(std::string(30, 'b'));
  one.Adjust();
  EXPECT_FLOAT_EQ(one.rect->sizeDelta.x, 436.0f) << "a one-line text 300 wide";
  BalloonRig wide;
  wide.text.control->SetText(std::string(100, 'b'));
  wide.Adjust();
  EXPECT_FLOAT_EQ(wide.text.LabelRect().sizeDelta.x, 714.0f) << "a wide text wraps at 714";
  EXPECT_FLOAT_EQ(wide.rect->sizeDelta.y, 48.0f + 2.0f * kLine);

  auto bare = plat::GameObject::CreateUI("Bare");
  auto bareRect = std::dynamic_pointer_cast<plat::RectTransform>(bare->GetComponent<plat::Transform>());
  TextRig bareText = MakeText("Text", 100.0f, bare.get());
  // An odd size that no layout would produce, so the check below shows that the rectangle was left
  // untouched.
  bareRect->sizeDelta = {1.0f, 2.0f};
  EXPECT_FLOAT_EQ(BonusBalloonLayout::Adjust(bareRect, bareText.control, 850, 96, 20, 24, 80), 0.0f) << "no row";
  EXPECT_EQ(bareRect->sizeDelta, glm::vec2(1.0f, 2.0f));
  // A missing balloon gives 0 as well, so a caller needs no check of its own.
  EXPECT_FLOAT_EQ(BonusBalloonLayout::Adjust(nullptr, bareText.control, 850, 96, 20, 24, 80), 0.0f);
}

TEST_F(ShopBalloonTest, TheProtrusionIsHowFarTheBottomEdgeReachesBelowTheAnchor) {
  struct Case {
    float y;
    float pivot;
    float protrusion;
  };
  // A short text: the balloon is 80 high.
  for (const Case c : {Case{20.0f, 0.5f, 20.0f}, Case{40.0f, 0.5f, 0.0f}, Case{50.0f, 0.5f, 0.0f}, Case{0.0f, 1.0f, 80.0f}}) {
    BalloonRig rig;
    rig.text.control->SetText("bonus");
    // Position and pivot must be set before Adjust, which computes the protrusion from them in the
    // same call.
    rig.rect->anchoredPosition.y = c.y;
    rig.rect->pivot.y = c.pivot;
    EXPECT_FLOAT_EQ(rig.Adjust(), c.protrusion) << c.y << " " << c.pivot;
  }
}

TEST_F(ShopBalloonTest, TheBalloonBobsAroundItsFirstPositionAndStandsStillWithoutAPeriod) {
  for (const float period : {1.5f, 0.0f}) {
    auto object = plat::GameObject::CreateUI("Bob");
    // Kept inactive until the period is set, so the animation is first enabled with its final
    // period and position.
    object->SetActive(false);
    auto rect = std::dynamic_pointer_cast<plat::RectTransform>(object->GetComponent<plat::Transform>());
    rect->anchoredPosition = {5.0f, 100.0f};
    auto bob = object->AddComponent<BonusBalloonAnimation>();
    bob->period = period;
    object->SetActive(true);
    std::vector<float> heights;
    for (int frame = 0; frame < 6; ++frame) {
      engine.RunFrame(kStep);
      heights.push_back(rect->anchoredPosition.y);
    }
    for (std::size_t i = 0; i < heights.size(); ++i) {
      // Computed here: the bob at the frame's elapsed time.
      const float elapsed = static_cast<float>(i + 1) * kStep;
      // The swing is 6 units either side of the base. A period of 0 is kept out of the division
      // and means no movement.
      const float expected = period > 0 ? 100.0f + 6.0f * std::sin(2.0f * 3.14159265f * elapsed / period) : 100.0f;
      EXPECT_NEAR(heights[i], expected, 1e-3) << period << " frame " << i;
    }
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 5.0f);
    object->SetActive(false);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 100.0f) << "disabling puts it back";
    // Moves the balloon while it is disabled. Enabling puts a bobbing one back to its remembered
    // 100 without waiting for a frame, while one without a period keeps the 300.
    rect->anchoredPosition.y = 300.0f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, period > 0 ? 100.0f : 300.0f) << "the base is remembered once";
  }
}

// --- the card ---------------------------------------------------------------------------------

std::shared_ptr<ShopItemBonus> BonusOf(const nlohmann::json& record) {
  // Goes through JSON text and the record's own reader, so a key left out by a test is absent just
  // as in a server reply.
  auto decoded = ShopItemBonus::ReadJsonText(record.dump());
  // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return void.
  // On failure the caller receives the null.
  EXPECT_TRUE(decoded);
  return decoded;
}

std::shared_ptr<UserTicket> TicketOf(int amount) {
  // The whole amount is entered as all-purpose and none as purpose-limited, so the parts add up to
  // the total.
  auto decoded = UserTicket::ReadJsonText(nlohmann::json{{"amount", amount}, {"allPurposeAmount", amount}, {"purposeLimitedAmount", 0}}.dump());
  EXPECT_TRUE(decoded);
  return decoded;
}

/// A shop card with every part: title, explanation in a scroll view, stock balloon, ticket
/// balloon, buy button (with its inner button), bonus balloon with icon and bob.
struct ShopCardRig {
  std::shared_ptr<plat::GameObject> object, stockArea, ticketArea;
  std::shared_ptr<UIShopDetailInfo> card;
  TextRig title, explanation, stock, ticket;
  std::shared_ptr<plat::ScrollRect> scroll;
  std::shared_ptr<plat::Image> scrollImage;
  std::shared_ptr<UIBuyButton> buy;
  std::shared_ptr<plat::Button> buyInner;
  // Held by pointer because the balloon needs the card object as its parent, and that object is
  // created in the constructor's body. A plain member would already have been built without a
  // parent.
  std::unique_ptr<BalloonRig> balloon;
  std::shared_ptr<plat::RawImage> icon;

  ShopCardRig() {
    object = plat::GameObject::CreateUI("ShopCard");
    card = object->AddComponent<UIShopDetailInfo>();
    title = MakeText("Title", 400.0f, object.get());
    card->titleText.Set(title.control);
    auto scrollObject = plat::GameObject::CreateUI("Scroll", object.get());
    scroll = scrollObject->AddComponent<plat::ScrollRect>();
    scrollImage = scrollObject->AddComponent<plat::Image>();
    card->scrollRect.Set(scroll);
    card->scrollViewImage.Set(scrollImage);
    explanation = MakeText("Explanation", 100.0f, scrollObject.get());
    explanation.control->isSkipAdjustWidth = true;
    explanation.label->set_enableWordWrapping(true);
    card->itemExplanationText.Set(explanation.control);
    stockArea = LinkedChild(*object, "StockArea", card->balloonArea);
    stock = MakeText("Stock", 400.0f, stockArea.get());
    card->stockQuantityText.Set(stock.control);
    ticketArea = LinkedChild(*object, "TicketArea", card->ticketBalloonArea);
    ticket = MakeText("Ticket", 400.0f, ticketArea.get());
    card->ticketStockText.Set(ticket.control);
    auto buyObject = plat::GameObject::CreateUI("Buy", object.get());
    buy = buyObject->AddComponent<UIBuyButton>();
    auto innerObject = plat::GameObject::CreateUI("Inner", buyObject.get());
    buyInner = innerObject->AddComponent<plat::Button>();
    auto innerControl = innerObject->AddComponent<UIButton>();
    innerControl->button.Set(buyInner);
    // Three levels are linked here: the buy button holds a UIButton, which holds the plain button.
    // Buyable() reads the innermost one, where the result is visible to the player.
    buy->buyButton.Set(innerControl);
    card->buyButton.Set(buy);
    balloon = std::make_unique<BalloonRig>(object.get());
    // With the balloon centred on its position, this leaves half its height minus 20 below the
    // anchor: 20 for a balloon 80 high, 24 for one 88 high.
    balloon->rect->anchoredPosition.y = 20.0f;
    icon = balloon->icon->AddComponent<plat::RawImage>();
    card->bonusBalloon.Set(balloon->rect);
    card->bonusBalloonText.Set(balloon->text.control);
    card->bonusIcon.Set(icon);
  }
  [[nodiscard]] bool Buyable() const { return buyInner->interactable(); }
};

class ShopCardTest : public CardViewFixture {
 protected:
  void SetUp() override {
    // One ticket has a text of its own; other amounts, zero included, fill the placeholder of the
    // plural text.
    StartLocalization({{"Left", "Left"}, {"TicketLeft", "1 ticket left"}, {"TicketsLeft", "{0} tickets left"}});
    // The images differ in width, 3 and 5, so a test can tell from the loaded texture which
    // address it came from.
    for (const auto& [name, width] : {std::pair{"Bonus/coin.png", 3}, std::pair{"Bonus/gem.png", 5}}) {
      // Four bytes per pixel and two rows: 24 bytes for the image 3 wide, 40 for the one 5 wide.
      const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 2 * 4, 0x7F);
      const auto png = plat::EncodePng(width, 2, rgba);
      Put(name, std::string(png.begin(), png.end()));
    }
  }
  std::shared_ptr<UIShopDetailInfoViewModel> Model() {
    auto model = std::make_shared<UIShopDetailInfoViewModel>();
    model->Title = "Starter Pack";
    model->ItemExplanation = "bbbbb";
    model->BuyButtonViewModel = std::make_shared<UIBuyButtonViewModel>();
    return model;
  }
  /// Draws and runs frames until the explanation is revealed whole and the icon loaded.
  void Draw(ShopCardRig& rig, std::shared_ptr<UIShopDetailInfoViewModel> model) {
    // Copied before the model is moved into the card, because the loop below still compares
    // against it.
    const std::string explanation = model->ItemExplanation;
    auto init = rig.card->InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
    // The explanation appears gradually, so the draw's task may end before the text is whole. The
    // limit of 400 frames of 0.015 s gives it 6 s and then lets the test's own checks report the
    // failure.
    for (int i = 0; i < 400 && rig.explanation.control->GetText() != explanation; ++i) engine.RunFrame(0.015f);
    Step(0.5);
  }
};

TEST_F(ShopCardTest, StockTicketsAndBonusFollowTheModelAndTheButtonIsBuyableUnlessSoldOut) {
  struct Case {
    const char* name;
    std::optional<int> initial, current;
    bool stockShown;
    const char* stockText;
    bool buyable;
  };
  // The stock balloon needs both numbers: a current stock of 4 without an initial one shows
  // nothing and the item stays buyable. A current stock of 0 still shows "0/10" but blocks the
  // button.
  const Case cases[] = {
      {"3 of 10", 10, 3, true, "3/10 Left", true},
      {"sold out", 10, 0, true, "0/10 Left", false},
      {"unlimited", std::nullopt, std::nullopt, false, "", true},
      {"only the current stock", std::nullopt, 4, false, "", true},
  };
  for (const Case& c : cases) {
    ShopCardRig rig;
    engine.RunFrame(kStep);
    auto model = Model();
    model->InitialStockQuantity = c.initial;
    model->StockQuantity = c.current;
    Draw(rig, model);
    EXPECT_EQ(rig.stockArea->activeSelf(), c.stockShown) << c.name;
    EXPECT_EQ(rig.stock.control->GetText(), c.stockText) << c.name;
    EXPECT_EQ(rig.Buyable(), c.buyable) << c.name;
    EXPECT_EQ(rig.title.control->GetText(), "Starter Pack");
    EXPECT_EQ(rig.explanation.control->GetText(), "bbbbb");
  }

  struct TicketCase {
    int amount;
    const char* text;
    bool usable;
  };
  // An amount of 0 keeps the ticket balloon visible with the plural text, while CanUseTicket turns
  // false.
  for (const TicketCase c : {TicketCase{1, "1 ticket left", true}, TicketCase{3, "3 tickets left", true}, TicketCase{0, "0 tickets left", false}}) {
    ShopCardRig rig;
    engine.RunFrame(kStep);
    auto model = Model();
    model->availableTicket = TicketOf(c.amount);
    Draw(rig, model);
    EXPECT_TRUE(rig.ticketArea->activeSelf());
    EXPECT_EQ(rig.ticket.control->GetText(), c.text);
    EXPECT_EQ(model->CanUseTicket(), c.usable);
  }

  struct BonusCase {
    nlohmann::json record;
    const char* text;
  };
  // The second record lacks the initial quantity, so its stock line is dropped although the
  // current quantity is there.
  const BonusCase bonuses[] = {
      {{{"description", "Extra gems"}, {"stockQuantity", 2}, {"initialStockQuantity", 5}, {"imageUrl", ""}}, "Extra gems\n2/5 Left"},
      {{{"description", "Extra gems"}, {"stockQuantity", 2}, {"imageUrl", ""}}, "Extra gems"},
  };
  for (const BonusCase& c : bonuses) {
    ShopCardRig rig;
    engine.RunFrame(kStep);
    auto model = Model();
    model->Bonus = BonusOf(c.record);
    Draw(rig, model);
    EXPECT_TRUE(rig.balloon->object->activeSelf());
    EXPECT_EQ(rig.balloon->text.control->GetText(), c.text);
    EXPECT_FALSE(rig.icon->gameObject().activeSelf()) << "an empty address hides the icon";
    EXPECT_FALSE(rig.card->HasBonusIcon());
    // 80 high (two lines: 48 + 2 x 20 = 88), centred 20 above the anchor.
    const float height = std::string(c.text).find('\n') != std::string::npos ? 88.0f : 80.0f;
    // Two lines give 88 / 2 - 20 = 24, and the single line held at the least height gives 80 / 2 -
    // 20 = 20.
    EXPECT_FLOAT_EQ(rig.card->BonusProtrusion(), height / 2.0f - 20.0f);
    EXPECT_FALSE(model->CanUseTicket());
  }
}

TEST_F(ShopCardTest, TheBonusIconLoadsFromAnAssetAddressAndOnlyTheCurrentBonusSetsIt) {
  ShopCardRig rig;
  engine.RunFrame(kStep);
  auto coin = Model();
  coin->Bonus = BonusOf({{"description", "Coins"}, {"imageUrl", "Bonus/coin.png"}});
  auto gem = Model();
  gem->Bonus = BonusOf({{"description", "Gems"}, {"imageUrl", "Bonus/gem.png"}});
  // Two draws before any load ends: the coin's load must not set the texture.
  auto first = rig.card->InitializeAsync(coin, {});
  auto second = rig.card->InitializeAsync(gem, {});
  // Both draws must end, the overtaken one too; the extra second then gives a late coin image time
  // to arrive and do harm.
  engine.RunUntilComplete(first);
  engine.RunUntilComplete(second);
  Step(1.0);
  ASSERT_TRUE(rig.icon->texture());
  // 5 is the width of the gem image; the coin image would give 3.
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Texture2D>(rig.icon->texture())->width(), 5);
  EXPECT_TRUE(rig.card->HasBonusIcon());
  EXPECT_EQ(rig.card->BonusIconPosition(), rig.icon->transform().position());

  // A model without a bonus hides the balloon and also resets the protrusion, which would
  // otherwise keep the gem balloon's value.
  auto none = Model();
  Draw(rig, none);
  EXPECT_FALSE(rig.balloon->object->activeSelf());
  EXPECT_FLOAT_EQ(rig.card->BonusProtrusion(), 0.0f);
}

TEST_F(ShopCardTest, ASixthLineMakesTheExplanationScrollableWithinAFrameAndAReusedCardStartsOver) {
  ShopCardRig rig;
  engine.RunFrame(kStep);
  auto five = Model();
  five->ItemExplanation = std::string(50, 'b');  // five lines of 10 at width 100
  Draw(rig, five);
  EXPECT_EQ(rig.explanation.label->lineCount(), 5) << rig.explanation.LabelRect().sizeDelta.x << " '" << rig.explanation.label->text() << "'";
  EXPECT_FALSE(rig.card->IsScrollEnabled());
  EXPECT_FALSE(rig.scroll->vertical());
  EXPECT_FALSE(rig.scrollImage->raycastTarget());
  // Taken once the text is at rest, so any later increase would mean measuring without a change.
  const auto measured = rig.card->LineMeasureCount();
  Step(1.0);
  EXPECT_EQ(rig.card->LineMeasureCount(), measured) << "no measuring while nothing changes";

  auto six = Model();
  // At 10 glyphs to a line, the 51st starts the sixth line, the first count at which scrolling is
  // switched on.
  six->ItemExplanation = std::string(51, 'b');
  six->StockQuantity = 0;
  six->InitialStockQuantity = 3;
  six->Bonus = BonusOf({{"description", "Gems"}, {"imageUrl", "Bonus/gem.png"}});
  six->availableTicket = TicketOf(3);
  // Draw is not used here because it steps another half second at the end. The scroll state has to
  // be right as soon as the last character is shown.
  auto init = rig.card->InitializeAsync(six, {});
  engine.RunUntilComplete(init);
  for (int i = 0; i < 400 && rig.explanation.control->GetText() != six->ItemExplanation; ++i) engine.RunFrame(0.015f);
  EXPECT_TRUE(rig.card->IsScrollEnabled());
  EXPECT_TRUE(rig.scroll->vertical());
  EXPECT_TRUE(rig.scrollImage->raycastTarget());
  Step(0.5);
  EXPECT_FALSE(rig.Buyable());
  EXPECT_TRUE(rig.ticketArea->activeSelf());
  EXPECT_TRUE(rig.balloon->object->activeSelf());
  EXPECT_TRUE(rig.icon->texture());

  // The same card for a sparse item: nothing of the last one stays.
  auto sparse = std::make_shared<UIShopDetailInfoViewModel>();
  // The previous item was sold out, scrollable and had a ticket and a bonus, so each check below
  // fails if that state is carried over.
  Draw(rig, sparse);
  EXPECT_FALSE(rig.card->IsScrollEnabled());
  EXPECT_FALSE(rig.scroll->vertical());
  EXPECT_FALSE(rig.scrollImage->raycastTarget());
  EXPECT_TRUE(rig.Buyable()) << "an unlimited item is buyable";
  EXPECT_FALSE(rig.stockArea->activeSelf());
  EXPECT_FALSE(rig.ticketArea->activeSelf());
  EXPECT_FALSE(rig.balloon->object->activeSelf());
  EXPECT_FLOAT_EQ(rig.card->BonusProtrusion(), 0.0f);
  EXPECT_EQ(rig.title.control->GetText(), "");
}

}  // namespace
}  // namespace nerolu::test
