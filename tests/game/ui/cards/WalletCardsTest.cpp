// The transfer-NFT and token-choice cards: both sides of the NFT card by kind, the feature
// switches read at every draw, the current chain's button sprite (kept when the colour list
// has no entry for it), asset-id slots and statuses of a reused card, the two button
// handlers, the 256-bit token id; the token card's cover, selected mark and its chain
// sprite after a chain change, and the display name with the chain's name.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/util/ProjectUtil.h"
#include "game/domain/version/VersionInfo.h"
#include "game/protocol/AccountRecords.h"
#include "game/ui/card/swap/UISwapTokenSelectDetailInfo.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "platform/engine/GameObject.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/game/ui/cards/WalletCardTestSupport.h"

namespace nerolu::test {
namespace {

// The image is empty because the tests compare sprites by name alone.
std::shared_ptr<plat::Sprite> ChainSprite(const std::string& name) { return std::make_shared<plat::Sprite>(name, plat::RgbaImage{}); }

// An NFT card with three picture frames, three asset-id slots, two status slots and the buttons of
// both sides. The three readers below turn what is active into one text, so a test row can state
// the whole visible state, including what must be hidden.
struct NftRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UITransferNFT> card;
  std::shared_ptr<UIUrlImage> picture;
  // Index 0 is the tackle frame, 1 the box and 2 the rest. Frames() and the check of the picture's
  // target both count on this order.
  std::vector<std::shared_ptr<plat::RawImage>> frames;
  std::vector<std::shared_ptr<UIAssetId>> ids;
  std::vector<TextRig> idTexts;
  std::vector<std::shared_ptr<UITackleStatus>> statuses;
  std::vector<std::pair<const char*, std::shared_ptr<plat::GameObject>>> areas;
  std::shared_ptr<UIButton> spendingButton, walletButton, externalButton;

  NftRig() {
    object = plat::GameObject::CreateUI("Nft");
    card = object->AddComponent<UITransferNFT>();
    picture = plat::GameObject::CreateUI("Picture", object.get())->AddComponent<UIUrlImage>();
    card->urlImage.Set(picture);
    // The links are walked by pointer in the same order as the names in Frames(), so the two lists
    // have to change together.
    for (auto* link : {&card->tackleImage, &card->tackleBoxImage, &card->otherImage}) {
      frames.push_back(plat::GameObject::CreateUI("Frame", object.get())->AddComponent<plat::RawImage>());
      link->Set(frames.back());
    }
    // As the test table shows, slot 0 serves the spending side, slot 1 a tackle on the wallet side
    // and slot 2 the other kinds there.
    for (int i = 0; i < 3; ++i) {
      auto idObject = plat::GameObject::CreateUI("Id" + std::to_string(i), object.get());
      auto id = idObject->AddComponent<UIAssetId>();
      idTexts.push_back(MakeText("Text", 200.0f, idObject.get()));
      id->text.Set(idTexts.back().control);
      ids.push_back(id);
      card->assetIdList.emplace_back().Set(id);
    }
    // Status 0 belongs to the spending side and status 1 to the wallet side.
    for (int i = 0; i < 2; ++i) {
      statuses.push_back(plat::GameObject::CreateUI("Status" + std::to_string(i), object.get())->AddComponent<UITackleStatus>());
      card->tackleStatusList.emplace_back().Set(statuses.back());
    }
    areas = {{"spendingButtons", LinkedChild(*object, "SpendingButtons", card->spendingBtnArea)},
             {"walletButtons", LinkedChild(*object, "WalletButtons", card->walletBtnArea)},
             {"spendingData", LinkedChild(*object, "SpendingData", card->spendingTransferData)},
             {"walletData", LinkedChild(*object, "WalletData", card->walletTransferData)}};
    // The image and the button component share one object with the UIButton, and hiding a button
    // means switching that object off. GetImage later gives the name of the sprite on that image.
    const auto button = [this](const char* name, kiv::ComponentLink<UIButton>& link) {
      auto buttonObject = plat::GameObject::CreateUI(name, object.get());
      auto control = buttonObject->AddComponent<UIButton>();
      control->image.Set(buttonObject->AddComponent<plat::Image>());
      control->button.Set(buttonObject->AddComponent<plat::Button>());
      link.Set(control);
      return control;
    };
    spendingButton = button("SpendingTransfer", card->spendingTransferButton);
    walletButton = button("WalletTransfer", card->walletTransferButton);
    externalButton = button("ExternalTransfer", card->externalTransferButton);
    // There is deliberately no entry for NoChain: the sprite test uses that value as the chain for
    // which the list has nothing.
    card->colorDataList = {{ChangeColorChainEnum::Polygon, ChainSprite("button_polygon")},
                           {ChangeColorChainEnum::Base, ChainSprite("button_base")}};
  }
  [[nodiscard]] std::string Frames() const {
    std::string shown;
    const char* names[] = {"tackle", "box", "other"};
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (frames[i]->gameObject().activeSelf()) shown += std::string(names[i]) + " ";
    return shown;
  }
  // Writes slot number and text together, such as "1:#101 ", so both a wrong slot and an old id in
  // the right slot show up.
  [[nodiscard]] std::string Ids() const {
    std::string shown;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i]->gameObject().activeSelf()) shown += std::to_string(i) + ":" + idTexts[i].control->GetText() + " ";
    return shown;
  }
  [[nodiscard]] std::string Statuses() const {
    std::string shown;
    for (std::size_t i = 0; i < statuses.size(); ++i)
      if (statuses[i]->gameObject().activeSelf()) shown += std::to_string(i) + " ";
    return shown;
  }
};

class WalletCardsTest : public WalletCardFixture {
 protected:
  void SetUp() override {
    WalletCardFixture::SetUp();
    // The lambda reads chainKind at the time of the call, so a test changes the current chain by
    // assigning the member, and the cards see it at their next draw.
    ProjectUtil::SetCurrentChainKindSource([this] { return std::optional<ChangeColorChainEnum>(chainKind); });
  }
  void TearDown() override {
    // The source goes first because its lambda points at this fixture, which is about to end. The
    // base class comes last, since the cards and facades above rest on its objects.
    ProjectUtil::SetCurrentChainKindSource(nullptr);
    versionFacade.Dispose();
    WalletCardFixture::TearDown();
  }
  void SetFeatures(const std::vector<std::string>& features) {
    // Starts as an explicit array: a plain json value would be null, and an empty feature list
    // would then be written as null instead of [].
    nlohmann::json names = nlohmann::json::array();
    for (const auto& feature : features) names.push_back(feature);
    // Sends the names through the reader of the version answer, as JSON text of the form
    // {"versions":{"features":[...]}}, so the switches arrive the way the protocol type reads
    // them.
    versions->Domain()->SetVersionInfo(GetVersionApiResult::ReadJsonText(nlohmann::json{{"versions", {{"features", names}}}}.dump()));
  }
  static std::shared_ptr<UITransferNFTViewModel> Nft(UITransferNFTDisplayMode mode, ENonFungibleTokenType type, std::string id,
                                                     bool withStatus) {
    auto model = std::make_shared<UITransferNFTViewModel>();
    model->DisplayMode = mode;
    model->TransferNFTType = type;
    model->AssetId = std::move(id);
    model->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("Nft/picture.png");
    // Without the flag the status model stays null, which is how boxes and items are given to the
    // card.
    if (withStatus) model->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
    return model;
  }
  void Draw(NftRig& rig, std::shared_ptr<UITransferNFTViewModel> model) {
    auto init = rig.card->InitializeAsync(std::move(model), {});
    engine.RunUntilComplete(init);
  }

  ChangeColorChainEnum chainKind = ChangeColorChainEnum::Polygon;
  // Declared before the facade because members are initialised in order and the facade takes this
  // service in its initialiser.
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  VersionInfoUtil versionFacade{versions};
};

TEST_F(WalletCardsTest, EachKindAndSideShowsItsFrameStatusAssetIdAndButtonsAndFollowsTheSwitches) {
  using Mode = UITransferNFTDisplayMode;
  using Kind = ENonFungibleTokenType;
  struct Case {
    const char* what;
    Mode mode;
    Kind kind;
    bool status;
    std::vector<std::string> features;
    const char* frames;
    const char* statuses;
    const char* ids;
    const char* areas;
    bool walletTransferShown;
  };
  // The two switches act differently. "disable_withdraw_nft" removes the whole button area of the
  // spending side, while "disable_deposit_nft" hides just the transfer button of the wallet side
  // and leaves its area showing. The wallet item row sets the withdrawal switch to prove that it
  // does not touch that side.
  const Case cases[] = {
      {"tackle, spending", Mode::Spending, Kind::TACKLE, true, {}, "tackle ", "0 ", "0:#101 ",
       "spendingButtons spendingData ", true},
      {"tackle, spending, withdrawals off", Mode::Spending, Kind::TACKLE, true, {"disable_withdraw_nft"}, "tackle ", "0 ",
       "0:#101 ", "spendingData ", true},
      {"tackle, wallet", Mode::Wallet, Kind::TACKLE, true, {}, "tackle ", "1 ", "1:#101 ", "walletButtons walletData ", true},
      {"box, wallet", Mode::Wallet, Kind::TACKLE_BOX, false, {}, "box ", "", "2:#101 ", "walletButtons walletData ", true},
      {"box, wallet, deposits off", Mode::Wallet, Kind::TACKLE_BOX, false, {"disable_deposit_nft"}, "box ", "", "2:#101 ",
       "walletButtons walletData ", false},
      {"item, wallet", Mode::Wallet, Kind::ITEM, false, {"disable_withdraw_nft"}, "other ", "", "2:#101 ",
       "walletButtons walletData ", true},
      {"item, spending", Mode::Spending, Kind::ITEM, false, {}, "other ", "", "0:#101 ", "spendingButtons spendingData ", true},
  };
  for (const Case& c : cases) {
    // Each card first shows another NFT: nothing of it may stay.
    NftRig fresh;
    NftRig* rig = &fresh;
    {
      // Set before the draws, because the card looks at the switches while it draws.
      SetFeatures(c.features);
      engine.RunFrame(kStep);
      // A wallet tackle with a status lights id slot 1, status 1 and both wallet areas. The
      // spending rows must hide all of these, the wallet box and item rows must move the id to
      // slot 2, and the wallet tackle row must replace #999 in the same slot.
      Draw(*rig, Nft(Mode::Wallet, Kind::TACKLE, "999", true));  // an earlier NFT on the same card
      Draw(*rig, Nft(c.mode, c.kind, "101", c.status));
      // The kind's frame is the picture's (which shows it once loaded); the others are hidden.
      EXPECT_TRUE(rig->Frames().empty() || rig->Frames() == c.frames) << c.what << ": " << rig->Frames();
      EXPECT_EQ(rig->Statuses(), c.statuses) << c.what;
      EXPECT_EQ(rig->Ids(), c.ids) << c.what;
      EXPECT_EQ(ShownNames(rig->areas), c.areas) << c.what;
      // The spending rows skip this block, since the wallet buttons lie in an area that is hidden
      // there.
      if (c.mode == Mode::Wallet) {
        EXPECT_EQ(rig->walletButton->gameObject().activeSelf(), c.walletTransferShown) << c.what;
        EXPECT_EQ(rig->walletButton->GetImage(), "button_polygon") << c.what;
        EXPECT_EQ(rig->externalButton->GetImage(), "button_polygon") << c.what;
      }
      // Checks the target of the picture directly, because the frame itself may still be hidden
      // while the picture is loading, which the first check of this block allows for.
      EXPECT_EQ(rig->picture->ItemImage(), rig->frames[c.kind == Kind::TACKLE ? 0 : c.kind == Kind::TACKLE_BOX ? 1 : 2])
          << c.what << ": the picture draws into the kind's frame";
    }
  }
}

TEST_F(WalletCardsTest, TheWalletButtonsTakeTheCurrentChainsSpriteAtEveryDrawAndKeepTheirsForAChainWithoutOne) {
  NftRig rig;
  engine.RunFrame(kStep);
  auto model = Nft(UITransferNFTDisplayMode::Wallet, ENonFungibleTokenType::ITEM, "7", false);
  Draw(rig, model);
  EXPECT_EQ(rig.walletButton->GetImage(), "button_polygon");
  // Changing the chain by itself notifies no card. The redraw comes from SetChanged on the model
  // followed by FrameAndUpdate.
  chainKind = ChangeColorChainEnum::Base;
  EXPECT_EQ(rig.walletButton->GetImage(), "button_polygon") << "a drawn card keeps its sprite until it draws again";
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(rig.walletButton->GetImage(), "button_base");
  EXPECT_EQ(rig.externalButton->GetImage(), "button_base");
  chainKind = ChangeColorChainEnum::NoChain;
  // Two redraws in a row, so the sprite is shown to stay through repeated draws for a chain
  // without an entry, not just through the first one.
  model->SetChanged();
  FrameAndUpdate();
  model->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(rig.walletButton->GetImage(), "button_base") << "no entry for the chain: the sprite stays";
  // Separates the two facts: the lookup for the present chain finds nothing, and yet the buttons
  // still hold the sprite of the chain before.
  EXPECT_EQ(rig.card->ColorData(), nullptr);
  EXPECT_EQ(ShownNames(rig.areas), "walletButtons walletData ") << "the side is still laid out";
}

TEST_F(WalletCardsTest, EachButtonCallsOnlyItsOwnHandlerWithTheCardsViewModel) {
  NftRig rig;
  engine.RunFrame(kStep);
  auto model = Nft(UITransferNFTDisplayMode::Wallet, ENonFungibleTokenType::TACKLE, "7", true);
  std::vector<std::string> calls;
  Draw(rig, model);
  rig.card->OnClickExternalTransferButton();  // no handlers yet: nothing happens
  engine.RunFrame(kStep);
  // A shared pointer captured here would make the model own a handler that owns the model, and
  // neither would be released. The weak one still lets the handler check which model it was given.
  const std::weak_ptr<UITransferNFTViewModel> weak = model;  // the handlers live in the model
  model->OnTransferButtonClicked = [&calls, weak](std::shared_ptr<UITransferNFTViewModel> given, plat::CancellationToken) {
    calls.push_back(given == weak.lock() ? "transfer" : "transfer of another model");
    return plat::Task<>::CompletedTask();
  };
  model->OnExternalTransferButtonClicked = [&calls, weak](std::shared_ptr<UITransferNFTViewModel> given, plat::CancellationToken) {
    calls.push_back(given == weak.lock() ? "external" : "external of another model");
    return plat::Task<>::CompletedTask();
  };
  // One press on the external button has to add exactly one entry; a card that ran both handlers
  // would add "transfer" as well.
  rig.card->OnClickExternalTransferButton();
  engine.RunFrame(kStep);
  EXPECT_EQ(calls, std::vector<std::string>{"external"});
  rig.card->OnClickTransferButton();
  rig.card->OnClickTransferButton();  // a second press runs the handler again
  engine.RunFrame(kStep);
  EXPECT_EQ(calls, (std::vector<std::string>{"external", "transfer", "transfer"}));
  // The exception comes from the call itself, before a task is run. The cast drops the returned
  // task, which the test has no use for.
  EXPECT_THROW((void)rig.card->OpenAsync(nullptr, {}), std::logic_error);
}

TEST_F(WalletCardsTest, TokenIdsAreUnsigned256BitDecimalTexts) {
  UITransferNFTViewModel model;
  // The value is 2^64 + 1, so storing it in 64 bits would leave 1. It is asserted because the loop
  // below uses it as the value that refused texts must not disturb.
  ASSERT_TRUE(model.TrySetTokenId("18446744073709551617"));  // above 2^64
  EXPECT_EQ(model.TokenId.ToString(), "18446744073709551617");
  // The long number is 2^256, one more than the largest value 256 bits can hold. The others cover
  // a sign, empty text, a fraction and hexadecimal notation.
  for (const char* refused : {"-1", "", "1.5", "0x10",
                              "115792089237316195423570985008687907853269984665640564039457584007913129639936"}) {
    EXPECT_FALSE(model.TrySetTokenId(refused)) << refused;
    EXPECT_EQ(model.TokenId.ToString(), "18446744073709551617") << "a refused text leaves the id";
  }
}

// A token card with its coin image, name, selection mark and cover. Hand-filled links let a test
// compare what is visible after a draw.
struct TokenRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UISwapTokenSelectDetailInfo> card;
  TextRig name;
  std::shared_ptr<plat::Image> selected;
  std::shared_ptr<plat::GameObject> cover;
  std::shared_ptr<plat::Image> icon;

  TokenRig() {
    object = plat::GameObject::CreateUI("Token");
    card = object->AddComponent<UISwapTokenSelectDetailInfo>();
    auto tokenObject = plat::GameObject::CreateUI("Icon", object.get());
    auto tokenImg = tokenObject->AddComponent<UITokenImg>();
    icon = tokenObject->AddComponent<plat::Image>();
    tokenImg->drawingImage.Set(icon);
    card->tokenImg.Set(tokenImg);
    name = MakeText("Name", 300.0f, object.get());
    card->tokenNameText.Set(name.control);
    // The selection mark's image and rectangle come from one object, so its active flag tells
    // whether the token is marked.
    auto mark = plat::GameObject::CreateUI("Selected", object.get());
    selected = mark->AddComponent<plat::Image>();
    card->selectedImage.Set(selected);
    card->selectedRect.Set(mark->GetComponent<plat::RectTransform>());
    card->bgRect.Set(plat::GameObject::CreateUI("Bg", object.get())->GetComponent<plat::RectTransform>());
    cover = LinkedChild(*object, "Cover", card->disabledObject);
    // The mark's sprite is chosen from this list by the current chain, separately from the coin's
    // sprite, which comes from the token cache.
    card->colorDataList = {{ChangeColorChainEnum::Polygon, ChainSprite("mark_polygon")},
                           {ChangeColorChainEnum::Base, ChainSprite("mark_base")}};
  }
};

TEST_F(WalletCardsTest, TheTokenCardShowsItsCoverMarkAndChainSpriteAndNamesTheChainWhereTheTokenAsks) {
  auto cache = std::make_shared<TokenSpriteCache>();
  // Sprites are named after the token's enum number, and the check below builds the expected name
  // in the same way. The cache covers both token types used in the table.
  for (const ETokenType type : {ETokenType::UT, ETokenType::USDC}) cache->Set(type, ChainSprite("coin_" + std::to_string(static_cast<int>(type))));
  struct Case {
    ETokenType token;
    bool enabled;
    bool selected;
    const char* name;
  };
  // Selection and the enabled state vary separately: the USDC row is marked although it cannot be
  // chosen. It is also the one token whose settings ask for the chain's name, so UT has to stay
  // without brackets.
  const Case cases[] = {{ETokenType::UT, true, true, "Nerolu Utility"},
                        {ETokenType::USDC, false, true, "USD Coin (Polygon Test)"},
                        {ETokenType::UT, false, false, "Nerolu Utility"}};
  for (const Case& c : cases) {
    TokenRig rig;
    engine.RunFrame(kStep);
    auto model = std::make_shared<UISwapTokenSelectDetailInfoViewModel>();
    model->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(c.token, cache);
    model->IsEnableSelect = c.enabled;
    model->IsSelected = c.selected;
    // This first draw also fixes whether the card can be tapped, taken from the model's
    // IsEnableSelect.
    auto init = rig.card->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(rig.name.control->GetText(), c.name);
    EXPECT_EQ(rig.icon->spriteName(), "coin_" + std::to_string(static_cast<int>(c.token)));
    EXPECT_EQ(rig.cover->activeSelf(), !c.enabled) << c.name;
    EXPECT_EQ(rig.card->IsEnableSelect(), c.enabled) << c.name;
    EXPECT_EQ(rig.selected->gameObject().activeSelf(), c.selected) << "the mark follows IsSelected even without tapping";
    EXPECT_EQ(rig.selected->spriteName(), "mark_polygon");

    // A chain change shows on the next draw; tapping stays as the initialisation set it.
    chainKind = ChangeColorChainEnum::Base;
    // Both flags are turned round, so the mark and the cover have to change on the redraw. For the
    // first row (enabled, selected) the mark goes and the cover appears, while the card itself
    // still reports that it can be tapped.
    model->IsSelected = !c.selected;
    model->IsEnableSelect = !c.enabled;
    model->SetChanged();
    FrameAndUpdate();
    EXPECT_EQ(rig.selected->spriteName(), "mark_base");
    EXPECT_EQ(rig.selected->gameObject().activeSelf(), !c.selected);
    EXPECT_EQ(rig.cover->activeSelf(), c.enabled);
    EXPECT_EQ(rig.card->IsEnableSelect(), c.enabled) << "a redraw does not change tapping";
    // Put back because the next row's first draw expects "mark_polygon" again.
    chainKind = ChangeColorChainEnum::Polygon;
  }
}

}  // namespace
}  // namespace nerolu::test
