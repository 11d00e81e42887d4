// The transfer history card: the names shortened past 13 characters, the icons and areas
// by history and contract type, the pending and failed badges of both histories, the
// signed amounts rounded to each token's display places (checked against Python's decimal
// module with halves to even), NFT entries, the three date forms in English and Japanese
// against the local date in several zones (one across the date line, checked against the C
// library's calendar), and a history type outside the four.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui/card/transfer/UITokenTransferHistoryDetailInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/time/UtcClock.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/game/ui/cards/WalletCardTestSupport.h"

namespace nerolu::test {
namespace {

using History = TransferHistoryType;

// A card with its links filled by hand, so a test can read back what a draw wrote. The constructor
// creates engine objects and components, so a rig is built inside a running test, after the
// fixture's SetUp. The tests run one engine frame after building it and before the first draw.
struct HistoryRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITokenTransferHistoryDetailInfo> card;
  // The order here is the order of the names in Shown(): areas first, then icons. An expected text
  // such as "swap swapIcon " depends on it, so reordering the list breaks the comparisons.
  std::vector<std::pair<const char*, std::shared_ptr<plat::GameObject>>> areas;
  std::shared_ptr<plat::Image> badge;
  std::shared_ptr<UIUrlImage> picture;

  HistoryRig() {
    object = plat::GameObject::CreateUI("History");
    card = object->AddComponent<UITokenTransferHistoryDetailInfo>();
    // Makes one label under the card's object and stores its control in the given link. The rest
    // of the text rig is dropped, because the tests reach the label again through the link.
    const auto text = [this](const char* name, kiv::ComponentLink<UIText>& link) {
      auto rig = MakeText(name, 400.0f, object.get());
      link.Set(rig.control);
    };
    text("From", card->transferSourceText);
    text("To", card->transferDestinationText);
    text("Value", card->paymentValueText);
    text("Unit", card->paymentTokenText);
    text("SwapPay", card->swapPaymentValueText);
    text("SwapPayUnit", card->swapPaymentTokenText);
    text("SwapGet", card->swapGetValueText);
    text("SwapGetUnit", card->swapGetTokenText);
    text("Date", card->transactionDateText);
    text("BadgeText", card->statusFrameText);
    text("NftId", card->nftIdText);
    areas = {{"token", LinkedChild(*object, "TokenArea", card->paymentTokenArea)},
             {"swap", LinkedChild(*object, "SwapArea", card->swapArea)},
             {"nft", LinkedChild(*object, "NftArea", card->nftArea)},
             {"transfer", LinkedChild(*object, "TransferIcon", card->transferStatusIcon)},
             {"receipt", LinkedChild(*object, "ReceiptIcon", card->receiptStatusIcon)},
             {"swapIcon", LinkedChild(*object, "SwapIcon", card->swapStatusIcon)},
             {"bridge", LinkedChild(*object, "BridgeIcon", card->bridgeStatusIcon)}};
    // The badge image sits on an object of its own, because the tests tell a shown badge from a
    // hidden one by that object's active flag.
    auto badgeObject = plat::GameObject::CreateUI("Badge", object.get());
    badge = badgeObject->AddComponent<plat::Image>();
    card->statusFrame.Set(badge);
    auto pictureObject = plat::GameObject::CreateUI("Picture", object.get());
    picture = pictureObject->AddComponent<UIUrlImage>();
    card->nftImage.Set(picture);
  }
  [[nodiscard]] std::string Text(const kiv::ComponentLink<UIText>& link) const { return link.Get(*card)->GetText(); }
  [[nodiscard]] std::string Shown() const { return ShownNames(areas); }
};

class TransferHistoryCardTest : public WalletCardFixture {
 protected:
  // Gives an entry that draws without further setup: both names are short enough to stay whole and
  // the date is the clock's present, so its text is the "Today" form. The statuses, NFT id and
  // swap fields keep the model's defaults until a test sets them.
  std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> Entry(History type, const std::string& value, ETokenType token) {
    auto model = std::make_shared<UITokenTransferHistoryDetailInfoViewModel>();
    model->TransferHistoryType = type;
    model->PaymentValue = value;
    model->PaymentTokenType = token;
    model->TransferFromName = "Spending";
    model->TransferToName = "Wallet";
    model->TransactionDate = plat::DateTime::Now();
    return model;
  }
  // Drives the draw to its end before returning, so the labels can be read on the next line. An
  // exception inside the draw comes out of RunUntilComplete.
  void Draw(HistoryRig& rig, std::shared_ptr<UITokenTransferHistoryDetailInfoViewModel> model) {
    auto init = rig.card->InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
  }
  // Holds the present at 2026-03-05 09:05 UTC, which makes "Today" and the year comparison
  // repeatable. The date test repeats this instant as Unix seconds, so the two have to change
  // together.
  plat::ManualUtcClock clock{plat::DateTime(2026, 3, 5, 9, 5, 0, 0, plat::DateTimeKind::Utc)};
};

TEST_F(TransferHistoryCardTest, NamesPastThirteenCharactersKeepTheirFirstEightAndLastSix) {
  struct Case {
    std::string name;
    std::string shown;
  };
  // The limit lies between 13 and 14 characters. At 14 the first eight and last six still cover
  // the whole name, so "12345678901234" loses nothing and just gains the line break and dots. The
  // Japanese name has 14 characters in 42 bytes of UTF-8, so a count or cut by bytes would give
  // another text.
  const Case cases[] = {
      {"", ""},
      {"Spending", "Spending"},
      {"1234567890123", "1234567890123"},
      {"12345678901234", "12345678\n....901234"},
      {"0x52908400098527886E0F7030069857D2E4169EE7", "0x529084\n....169EE7"},
      {"ウォレットのアドレスですよね", "ウォレットのアド\n....レスですよね"},  // counted in characters, not bytes
  };
  HistoryRig rig;
  engine.RunFrame(kStep);
  for (const Case& c : cases) {
    auto model = Entry(History::Transfer, "1", ETokenType::UT);
    model->TransferFromName = c.name;
    // One character longer than the source, so the 13-character row tests both sides of the limit
    // in one draw: the source stays whole while the destination "1234567890123x" becomes
    // "12345678", a line break and "....90123x".
    model->TransferToName = c.name + "x";
    Draw(rig, model);
    EXPECT_EQ(rig.Text(rig.card->transferSourceText), c.shown) << c.name;
    // The expected text comes from the card's own function, so this proves that the destination is
    // shortened with 8 and 6. What the function returns is pinned by the literals for the source
    // and by the two direct calls below.
    EXPECT_EQ(rig.Text(rig.card->transferDestinationText), UITokenTransferHistoryDetailInfo::ShortenText(c.name + "x", 8, 6));
  }
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::ShortenText("1234567890123", 8, 6), "1234567890123");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::ShortenText("12345678901234", 8, 6), "12345678\n....901234");
}

TEST_F(TransferHistoryCardTest, BadgesFollowTheStatusOfTheirOwnHistory) {
  using S = ESpendingTransferHistoryStatus;
  using W = saved::WalletTransactionStatus;
  struct Case {
    // Selects which of the two statuses the card has to read: the chain's for wallet history, the
    // spending one otherwise.
    bool wallet;
    S spending;
    W chain;
    const char* badge;  // "" for none
  };
  // The status that does not count is mostly set to contradict the expected badge. In the row with
  // spending DONE and chain Error, a card reading the wrong field would show "Failed" instead of
  // no badge. The fourth row also follows a failed one on the same card, so the draw has to hide a
  // badge that was showing.
  const Case cases[] = {
      {false, S::TRANSACTING, W::Success, "Pending"}, {false, S::REVERTED, W::Pending, "Failed"},
      {false, S::CANCELED, W::Pending, "Failed"},     {false, S::DONE, W::Error, ""},
      {true, S::TRANSACTING, W::Success, ""},         {true, S::DONE, W::Pending, "Pending"},
      {true, S::DONE, W::Fail, "Failed"},             {true, S::REVERTED, W::Error, "Failed"},
  };
  HistoryRig rig;
  engine.RunFrame(kStep);
  for (const Case& c : cases) {
    auto model = Entry(History::Receipt, "5", ETokenType::UT);
    model->IsWalletHistory = c.wallet;
    model->TransferHistoryStatus = c.spending;
    model->WalletTransactionStatus = c.chain;
    Draw(rig, model);
    const std::string what = std::string(c.wallet ? "wallet " : "spending ") + std::to_string(static_cast<int>(c.spending)) +
                             "/" + std::to_string(static_cast<int>(c.chain));
    EXPECT_EQ(rig.badge->gameObject().activeSelf(), *c.badge != '\0') << what;
    // With the badge hidden, its text and colours are left unchecked, since they may still be
    // those of an earlier row.
    if (*c.badge == '\0') continue;
    EXPECT_EQ(rig.Text(rig.card->statusFrameText), c.badge) << what;
    const bool pending = std::string(c.badge) == "Pending";
    EXPECT_EQ(rig.card->statusFrameText.Get(*rig.card)->GetColor(), pending ? kPendingText : kFailedText) << what;
    EXPECT_EQ(rig.badge->color(), pending ? kPendingBadge : kFailedBadge) << what;
  }
}

TEST_F(TransferHistoryCardTest, AmountsAreSignedByTypeAndRoundedToTheTokensPlacesWithHalvesToEven) {
  struct Case {
    History type;
    std::string value;
    ETokenType token;
    const char* text;
    const char* unit;
  };
  // Halves go to the even digit: 1.005 becomes 1.00, 1.015 becomes 1.02, and 2.5 at no places
  // becomes 2. The 1.015 row needs decimal arithmetic, because a binary double holds that value
  // slightly below the half and would give 1.01. The sign follows the history type and not the
  // rounded value, so 0.00005 shows as -0.0000, and a bridge has no sign. Text that is no number
  // under the card's rules passes through with its sign.
  const Case cases[] = {
      {History::Transfer, "abc", ETokenType::UT, "-abc", "$NUT"},
      {History::Receipt, "5", ETokenType::UT, "+5", "$NUT"},
      {History::Receipt, "1.005", ETokenType::UT, "+1.00", "$NUT"},
      {History::Receipt, "1.015", ETokenType::UT, "+1.02", "$NUT"},
      {History::Receipt, "1.50", ETokenType::UT, "+1.50", "$NUT"},  // the text's places stay
      {History::Transfer, "0.00005", ETokenType::GT, "-0.0000", "$NRLU"},
      {History::Transfer, "2.5", ETokenType::NT, "-2", "POL"},
      {History::Bridge, "5", ETokenType::NT, "5", "POL"},
      {History::Bridge, "", ETokenType::USDC, "", "$USDC"},
      {History::Transfer, "1e3", ETokenType::UT, "-1e3", "$NUT"},  // no exponent in the number rules
  };
  HistoryRig rig;
  engine.RunFrame(kStep);
  for (const Case& c : cases) {
    Draw(rig, Entry(c.type, c.value, c.token));
    EXPECT_EQ(rig.Text(rig.card->paymentValueText), c.text) << c.value;
    EXPECT_EQ(rig.Text(rig.card->paymentTokenText), c.unit) << c.value;
    // The table holds no swap, so the last branch stands for Transfer. All rows show the token
    // area and differ in the icon alone.
    EXPECT_EQ(rig.Shown(), std::string("token ") + (c.type == History::Bridge ? "bridge " : c.type == History::Receipt ? "receipt " : "transfer "))
        << c.value;
  }
  // Random amounts of many magnitudes against the decimal module, receipts of UT (2 places).
  const auto oracle = OracleCases("display2", 41, 200);
  // Stops the test here if the oracle returned nothing; the loop below would otherwise run zero
  // times and pass without checking an amount.
  ASSERT_EQ(oracle.size(), 200u) << "the decimal oracle ran";
  for (const auto& [input, expected] : oracle) {
    // The oracle gives the rounded number without a sign, so a receipt is used and its plus is put
    // in front of the expected text.
    Draw(rig, Entry(History::Receipt, input, ETokenType::UT));
    EXPECT_EQ(rig.Text(rig.card->paymentValueText), "+" + expected) << input;
  }
}

TEST_F(TransferHistoryCardTest, ASwapShowsBothSignedValuesWithTheirOwnRoundingAndAnNftEntryItsIdAndPicture) {
  HistoryRig rig;
  engine.RunFrame(kStep);
  // The two sides use tokens with different places, so mixing them up would show. 10.125 at two
  // places is a half and goes to the even 10.12, while 3.14159 at four places goes to 3.1416.
  auto swap = Entry(History::Swap, "10.125", ETokenType::UT);
  swap->GetValue = "3.14159";
  swap->GetTokenType = ETokenType::GT;
  Draw(rig, swap);
  EXPECT_EQ(rig.Shown(), "swap swapIcon ");
  EXPECT_EQ(rig.Text(rig.card->swapPaymentValueText), "-10.12");
  EXPECT_EQ(rig.Text(rig.card->swapGetValueText), "+3.1416");
  EXPECT_EQ(rig.Text(rig.card->swapPaymentTokenText), "$NUT");
  EXPECT_EQ(rig.Text(rig.card->swapGetTokenText), "$NRLU");
  // The entry left this field alone; the draw writes the kind it found back into the model.
  EXPECT_EQ(swap->TransferContractType, TransferContractType::Token);

  auto nft = Entry(History::Receipt, "", ETokenType::NUM);
  nft->NftId = "12345";
  nft->TransferContractType = TransferContractType::Token;  // overwritten by the draw
  nft->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Nft/tackle.png");
  // Read before the NFT draw, so the later comparison holds whatever text the swap draw left in
  // the label.
  const std::string valueBefore = rig.Text(rig.card->paymentValueText);
  Draw(rig, nft);
  EXPECT_EQ(nft->TransferContractType, TransferContractType::Nft);
  EXPECT_EQ(rig.Shown(), "nft receipt ");
  EXPECT_TRUE(rig.picture->gameObject().activeSelf());
  EXPECT_EQ(rig.Text(rig.card->nftIdText), "#12345");
  // Compares pointers: the picture has to hold the entry's own view model, not another one with
  // the same path.
  EXPECT_EQ(rig.picture->CurrentViewModel(), nft->UrlImageViewModel);
  EXPECT_EQ(rig.Text(rig.card->paymentValueText), valueBefore) << "an NFT entry writes no amount";

  // Back to a token entry: the NFT area and picture go again.
  Draw(rig, Entry(History::Transfer, "1", ETokenType::UT));
  EXPECT_EQ(rig.Shown(), "token transfer ");
  EXPECT_FALSE(rig.picture->gameObject().activeSelf());
}

TEST_F(TransferHistoryCardTest, AHistoryTypeOutsideTheFourFailsTheDrawAfterNamesBadgeAndDate) {
  HistoryRig rig;
  engine.RunFrame(kStep);
  // A valid entry first, so the label and the icons have a known state ("-7", token and transfer)
  // that the refused draw must leave as it is.
  Draw(rig, Entry(History::Transfer, "7", ETokenType::UT));
  auto model = Entry(static_cast<History>(9), "8", ETokenType::UT);
  model->TransferFromName = "Somebody else";
  model->TransferHistoryStatus = ESpendingTransferHistoryStatus::TRANSACTING;
  // The task is created outside the EXPECT_THROW on purpose: the exception is expected from
  // running it, not from the call that starts it.
  auto init = rig.card->InitializeAsync(model, {});
  EXPECT_THROW(engine.RunUntilComplete(init), std::out_of_range);
  EXPECT_EQ(rig.Text(rig.card->transferSourceText), "Somebody else");
  EXPECT_EQ(rig.Text(rig.card->statusFrameText), "Pending");
  // The time is formatted from the model's own date, so this line holds in whatever zone the test
  // runs.
  EXPECT_EQ(rig.Text(rig.card->transactionDateText), "Today, " + plat::FormatDateTime(model->TransactionDate, "HH:mm"));
  EXPECT_EQ(rig.Text(rig.card->paymentValueText), "-7") << "no amount of the refused entry";
  EXPECT_EQ(rig.Shown(), "token transfer ") << "the icons stay as they were";
}

/// The date text computed from the C library's calendar: `utc` is the entry's instant, `now`
/// the clock's.
std::string ExpectedDate(std::time_t utc, std::time_t now, bool english, const std::string& today) {
  // Month names are written out because strftime would take them from the C locale of the process.
  static const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm entry{};
  std::tm current{};
  // Converts under the zone last given to SetZone. POSIX does not oblige localtime_r to look at TZ
  // again, so this relies on the tzset call made there.
  localtime_r(&utc, &entry);
  localtime_r(&now, &current);
  char buffer[64];
  // The day of the year needs the year beside it: 5 March is day 63 (counted from zero) in both
  // 2025 and 2026, and the offset of -365 days lands exactly there.
  if (entry.tm_year == current.tm_year && entry.tm_yday == current.tm_yday) {
    std::snprintf(buffer, sizeof buffer, "%s, %02d:%02d", today.c_str(), entry.tm_hour, entry.tm_min);
  } else if (entry.tm_year == current.tm_year) {
    if (english)
      std::snprintf(buffer, sizeof buffer, "%s %d %02d:%02d", kMonths[static_cast<std::size_t>(entry.tm_mon)], entry.tm_mday,
                    entry.tm_hour, entry.tm_min);
    else
      std::snprintf(buffer, sizeof buffer, "%02d/%02d %02d:%02d", entry.tm_mon + 1, entry.tm_mday, entry.tm_hour, entry.tm_min);
  } else if (english) {
    std::snprintf(buffer, sizeof buffer, "%s %d, %d", kMonths[static_cast<std::size_t>(entry.tm_mon)], entry.tm_mday,
                  entry.tm_year + 1900);
  } else {
    // tm counts years from 1900 and months from zero, hence the two additions. Any other year,
    // later ones included, reaches this form or the English one above, and neither carries a time.
    std::snprintf(buffer, sizeof buffer, "%d/%02d/%02d", entry.tm_year + 1900, entry.tm_mon + 1, entry.tm_mday);
  }
  return buffer;
}

TEST_F(TransferHistoryCardTest, DatesReadTodaySameYearOrEarlierYearAgainstTheLocalDateInEveryZone) {
  const std::int64_t now = 1772701500;  // 2026-03-05 09:05 UTC, the clock's instant
  // Chosen around the borders of day and year. Nine hours and four minutes back is 00:01 UTC,
  // still today there but 19:01 of the day before in the EST zone. Fourteen hours and a minute
  // ahead is 23:06 UTC, already the next morning in JST. Minus 64 days is 31 December 2025, the
  // nearest day of the earlier year.
  const std::int64_t offsets[] = {0,           -60,          -9 * 3600 - 4 * 60, 14 * 3600 + 60, 30 * 24 * 3600,
                                  -31 * 86400, -64 * 86400,  -365 * 86400,       -400 * 86400,   -790 * 86400};
  // POSIX zone texts count westward, so "JST-9" is nine hours ahead of UTC and "HST10" ten behind,
  // where the clock still reads 4 March, 23:05. The last zone changes to summer time on the second
  // Sunday of March, so its entry 30 days ahead has a different UTC offset from the present.
  for (const char* zone : {"UTC0", "JST-9", "HST10", "LINT-14", "EST5EDT,M3.2.0,M11.1.0"}) {
    SetZone(zone);
    for (const char* locale : {"en-US", "ja"}) {
      SelectLocale(locale);
      HistoryRig rig;
      engine.RunFrame(kStep);
      for (const std::int64_t offset : offsets) {
        const std::time_t at = static_cast<std::time_t>(now + offset);
        auto model = Entry(History::Receipt, "1", ETokenType::UT);
        model->TransactionDate = plat::DateTime::FromUnixTimeSeconds(at).ToLocalTime();  // as the wallet page fills it
        Draw(rig, model);
        const std::string today = std::string(locale) == "ja" ? "今日" : "Today";
        EXPECT_EQ(rig.Text(rig.card->transactionDateText),
                  ExpectedDate(at, static_cast<std::time_t>(now), std::string(locale) == "en-US", today))
            << zone << " " << locale << " " << offset;
      }
    }
  }
  // The forms the wallet shows, spelled out: English and another locale at UTC.
  SetZone("UTC0");
  // Taken after the zone is back at UTC, where the clock's date is 5 March; the literals below are
  // written against that day.
  const plat::DateTime today = plat::DateTime::Today();
  SelectLocale("en-US");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2026, 3, 5, 9, 5, 0), today), "Today, 09:05");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2026, 3, 4, 9, 5, 0), today), "Mar 4 09:05");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2026, 2, 5, 9, 5, 0), today), "Feb 5 09:05")
      << "the same day of another month is no today";
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2024, 3, 5, 9, 5, 0), today), "Mar 5, 2024");
  SelectLocale("ja");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2026, 1, 5, 9, 5, 0), today), "01/05 09:05");
  EXPECT_EQ(UITokenTransferHistoryDetailInfo::DateText(plat::DateTime(2024, 3, 5, 9, 5, 0), today), "2024/03/05");
}

}  // namespace
}  // namespace nerolu::test
