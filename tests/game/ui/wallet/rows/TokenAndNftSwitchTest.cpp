// The token and NFT display switch from its template: the token rows built once in list
// order with bridge rows by chain id and the server's bridge switch, rebinds by token type
// (missing and extra types), the pull-downs rebuilt every time with their names, counts,
// heights and arrow, one open at a time with the reports the tab hears, the sides and their
// reports, the chain colours, a rebind made while the first build still awaits its rows, and
// the list-animation skip that the pull-downs leave to the screen that raised it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/app/util/ChangeColorDefine.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Application.h"
#include "tests/game/ui/wallet/rows/WalletRowsTestSupport.h"

namespace nerolu::test {
namespace {

using SwitchMode = UISwitchingDisplayOfTokenAndNFTDisplayMode;

// The one amount serves as name, transfer value and bridge value, so a token's row and its bridge
// row show the same number ("NT:2 bridge:2"). The bridged token's type is NT whatever `type` is.
// Without a `bridgeChain` the token gets no bridge row, even with the bridge switched on.
std::shared_ptr<UIDisplayTokenViewModel> Token(ETokenType type, const char* amount, const char* bridgeChain = "") {
  auto model = std::make_shared<UIDisplayTokenViewModel>();
  model->TokenTypeViewModel->SetTokenType(type);
  model->TokenName = std::string("name ") + amount;
  model->TransferValue = TokenAmount(plat::Decimal::Parse(amount));
  model->BridgeTokenViewModel->ChainId = bridgeChain;
  model->BridgeTokenViewModel->TokenTypeViewModel->SetTokenType(ETokenType::NT);
  model->BridgeTokenViewModel->BridgeValue = TokenAmount(plat::Decimal::Parse(amount));
  return model;
}

// The type is stored on the NFT itself, apart from the kind of the pull-down that holds it; a
// pull-down lists only the entries whose type matches its own kind.
std::shared_ptr<UICommonTransferNFTListItemViewModel> Nft(ENonFungibleTokenType type, const char* id) {
  auto entry = std::make_shared<UICommonTransferNFTListItemViewModel>();
  entry->TransferNftViewModel = std::make_shared<UITransferNFTViewModel>();
  entry->TransferNftViewModel->TransferNFTType = type;
  entry->TransferNftViewModel->AssetId = id;
  entry->TransferNftViewModel->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>("");
  return entry;
}

// `kind` and the types of `nfts` may differ on purpose: an entry of another kind stays in this
// list but is neither shown nor counted.
std::shared_ptr<UITransferNFTPullDownViewModel> PullDown(ENonFungibleTokenType kind,
                                                         std::vector<std::shared_ptr<UICommonTransferNFTListItemViewModel>> nfts) {
  auto model = std::make_shared<UITransferNFTPullDownViewModel>();
  model->DisplayNftType = kind;
  model->TransferNftViewModelListData = std::move(nfts);
  return model;
}

// The defaults describe a token-side start in the spending form without pull-downs, so a test
// names only what it is about. The models are shared, not copied, which lets tests compare
// pointers with the rows afterwards.
std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel> Holdings(
    std::vector<std::shared_ptr<UIDisplayTokenViewModel>> tokens,
    std::vector<std::shared_ptr<UITransferNFTPullDownViewModel>> pullDowns = {}, SwitchMode tab = SwitchMode::TokenList,
    UIDisplayTokenDisplayMode mode = UIDisplayTokenDisplayMode::Spending) {
  auto model = std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>();
  model->DisplayTokenDataList = std::move(tokens);
  model->DisplayTransferNftPullDownDataList = std::move(pullDowns);
  model->InitDisplayTab = tab;
  model->DisplayMode = mode;
  return model;
}

/// The three kinds the tabs list, with two tackles, one box and one item (and a tackle in
/// the item list, which its pull-down leaves out).
std::vector<std::shared_ptr<UITransferNFTPullDownViewModel>> ThreeKinds() {
  using Kind = ENonFungibleTokenType;
  // Tests index the pull-downs in this order: 0 is the tackles, 1 the boxes and 2 the items.
  return {PullDown(Kind::TACKLE, {Nft(Kind::TACKLE, "1"), Nft(Kind::TACKLE, "2")}),
          PullDown(Kind::TACKLE_BOX, {Nft(Kind::TACKLE_BOX, "3")}),
          PullDown(Kind::ITEM, {Nft(Kind::ITEM, "4"), Nft(Kind::TACKLE, "5")})};
}

class TokenAndNftSwitchTest : public WalletRowsFixture {
 protected:
  // Makes a bare part with its listeners attached but not initialised. Setting the listeners first
  // means that a report made by the very first initialisation is recorded too, which the test of
  // the sides relies on.
  void SetUp() override {
    WalletRowsFixture::SetUp();
    holder = plat::GameObject::CreateUI("Tab");
    auto made = UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(holder->transform(), {});
    part = engine.RunUntilComplete(made);
    ASSERT_TRUE(part);
    part->OnChangeDisplayModeAction = [this](SwitchMode mode) { modeReports.push_back(mode); };
    part->OnChangeNftPullDownAction = [this](bool isAllClose) { pullDownReports.push_back(isAllClose); };
  }
  // With `isInit` true the token rows are built, unless an earlier build has already succeeded;
  // with false the existing rows are bound to the new models by token type. The pull-downs are
  // rebuilt by a rebind as well. Returns once the task has finished, but labels and destroyed
  // objects may need one more frame.
  void Init(const std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel>& model, bool isInit) {
    auto init = part->InitializeAsync(model, isInit, {});
    Run(init);
  }
  /// What the token side shows, top to bottom: "UT:1.00 " for a token row, "bridge:5 " for a bridge row.
  [[nodiscard]] std::string TokenSide() const {
    std::string shown;
    // Walks the children in sibling order, so the string also proves the order of the rows. Rows
    // that are being destroyed are still children until the frame ends, which is why a test that
    // replaces rows runs a frame before it reads this.
    const auto area = part->tokenListArea.Get(*part);
    for (int i = 0; i < area->childCount(); ++i) {
      const auto& object = area->GetChild(i).gameObject();
      if (const auto row = object.GetComponent<UIDisplayToken>()) {
        // The type comes from the row's model and the amount from its label. After a rebind the
        // label may still show the old amount until the row updates, so a frame is run first where
        // token rows were bound again.
        const auto model = row->CurrentViewModel();
        shown += EnumText(model ? model->TokenTypeViewModel->TokenType() : ETokenType::Unknown) + ":" +
                 row->transferValue.Get(*row)->GetText() + " ";
      } else if (const auto bridge = object.GetComponent<UIBridgeToken>()) {
        shown += "bridge:" + bridge->transferValue.Get(*bridge)->GetText() + " ";
      }
    }
    return shown;
  }
  // Clicks through the button's own event, as a user would, and then gives the pull-down ten
  // frames to settle before its height, arrow or reports are read.
  void Tap(const std::shared_ptr<UITransferNFTPullDown>& pullDown) {
    pullDown->PullDownButton()->Button()->onClick().Invoke();
    for (int i = 0; i < 10; ++i) FrameAndUpdate();
  }
  // Looks at the object's own active flag only, so the state of its parents does not matter.
  [[nodiscard]] bool Shown(const kiv::ComponentLink<plat::Transform>& link) const { return link.Get(*part)->gameObject().activeSelf(); }

  std::shared_ptr<plat::GameObject> holder;
  std::shared_ptr<UISwitchingDisplayOfTokenAndNFT> part;
  // The sides in the order the part reported them.
  std::vector<SwitchMode> modeReports;
  // One entry per report: true when the tap left no pull-down open, false when one is open.
  std::vector<bool> pullDownReports;
};

TEST_F(TokenAndNftSwitchTest, TheFirstBuildMakesARowPerTokenInOrderWithBridgeRowsByChainAndSwitchAndLaterBuildsKeepThem) {
  // The bridge feature is set before the build because it decides whether bridge rows are made at
  // all.
  SetFeatures({"wallet_bridge"});
  const auto first = Holdings({Token(ETokenType::UT, "1.5"), Token(ETokenType::NT, "2", "11155111"), Token(ETokenType::GT, "3", "")});
  Init(first, true);
  EXPECT_TRUE(part->IsInited());
  // Only NT has a chain id, so there is one bridge row, and it stands directly below its own
  // token, ahead of GT.
  EXPECT_EQ(TokenSide(), "UT:1.5 NT:2 bridge:2 GT:3 ");
  ASSERT_EQ(part->BridgeTokenRows().size(), 1u);
  // A bridge row is kept with the model of the token it belongs to, not with the bridge model
  // inside it.
  EXPECT_EQ(part->BridgeTokenRows()[0].first.get(), first->DisplayTokenDataList[1].get());
  for (const auto& [model, row] : part->DisplayTokenRows()) EXPECT_EQ(row->CurrentDisplayMode, UIDisplayTokenDisplayMode::Spending);

  // Both the changed amount and the extra USDC token have to be ignored, since the part already
  // counts as initialised.
  Init(Holdings({Token(ETokenType::UT, "9"), Token(ETokenType::USDC, "9")}), true);
  EXPECT_EQ(TokenSide(), "UT:1.5 NT:2 bridge:2 GT:3 ") << "a later build leaves the rows bound to their first models";
  EXPECT_EQ(part->DisplayTokenRows()[0].second->CurrentViewModel().get(), first->DisplayTokenDataList[0].get());

  // With the bridge switched off nothing gets a bridge row; an empty list builds nothing.
  SetFeatures({});
  // A new part is needed, because the first one would keep its rows whatever the feature says. The
  // token has the same chain id as before, so only the switch differs.
  auto made = UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(holder->transform(), {});
  const auto other = engine.RunUntilComplete(made);
  auto build = other->InitializeAsync(Holdings({Token(ETokenType::NT, "2", "11155111")}), true, {});
  Run(build);
  EXPECT_TRUE(other->BridgeTokenRows().empty());
  EXPECT_EQ(other->tokenListArea.Get(*other)->childCount(), 1);
  auto madeEmpty = UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(holder->transform(), {});
  const auto empty = engine.RunUntilComplete(madeEmpty);
  auto none = empty->InitializeAsync(Holdings({}), true, {});
  Run(none);
  EXPECT_TRUE(empty->IsInited());
  EXPECT_EQ(empty->tokenListArea.Get(*empty)->childCount(), 0);
  EXPECT_EQ(empty->nftListArea.Get(*empty)->childCount(), 0) << "no pull-down for an empty list";
}

TEST_F(TokenAndNftSwitchTest, ABuildThatFailsPartWayKeepsItsRowsAndTheNextBuildStartsAfresh) {
  SetFeatures({"wallet_bridge"});
  // The token template stays valid, so the build fails only when it reaches the bridge row of the
  // NT token.
  part->bridgeTokenTemplate = "Game/UI/Parts/Wallet/NoSuchBridgeRow.prefab";
  auto failing = part->InitializeAsync(Holdings({Token(ETokenType::UT, "1"), Token(ETokenType::NT, "2", "1")}), true, {});
  // Waits only for the task to end, since a fault is the expected outcome and is read from the
  // task afterwards.
  engine.RunUntil([&] { return failing.IsCompleted(); });
  EXPECT_TRUE(failing.IsFaulted()) << "the missing template fails the build";
  EXPECT_FALSE(part->IsInited());
  // UT and NT both have their token rows by the time the bridge row of NT fails.
  EXPECT_EQ(part->DisplayTokenRows().size(), 2u) << "the rows made before the failure stay";

  part->bridgeTokenTemplate = UIBridgeToken::TemplateAddress;
  // The part is not initialised, so this build makes rows again. Other types and amounts are used
  // to show that nothing of the failed build remains: UT:1 and NT:2 must be gone.
  Init(Holdings({Token(ETokenType::GT, "4"), Token(ETokenType::NT, "5", "1")}), true);
  FrameAndUpdate();  // destruction ends with the frame
  EXPECT_TRUE(part->IsInited());
  EXPECT_EQ(TokenSide(), "GT:4 NT:5 bridge:5 ");
}

TEST_F(TokenAndNftSwitchTest, ARebindBindsRowsByTokenTypeAndKeepsRowsOfMissingTypesWithoutMakingRowsForExtraOnes) {
  SetFeatures({"wallet_bridge"});
  // An amount of -1 stands for a value not loaded yet and is shown as "---".
  Init(Holdings({Token(ETokenType::UT, "-1"), Token(ETokenType::GT, "-1"), Token(ETokenType::NT, "-1", "11155111")}), true);
  EXPECT_EQ(TokenSide(), "UT:--- GT:--- NT:--- bridge:--- ");
  // A copy of the list taken before the rebind. The checks below go through these same row
  // pointers, so they prove that the old rows were bound again and not replaced.
  const auto rowsBefore = part->DisplayTokenRows();

  // GT comes before UT here, the reverse of the rows, so binding by position would give each row
  // the other's amount. NT is missing and USDC has no row.
  const auto loaded = Holdings({Token(ETokenType::GT, "5.25"), Token(ETokenType::UT, "3"), Token(ETokenType::USDC, "9")}, {},
                               SwitchMode::TokenList, UIDisplayTokenDisplayMode::Wallet);
  Init(loaded, false);
  FrameAndUpdate();
  EXPECT_EQ(TokenSide(), "UT:3 GT:5.25 NT:--- bridge:--- ") << "no USDC row; the NT row stays as it was";
  // Row 0 is UT and takes entry 1; row 1 is GT and takes entry 0.
  EXPECT_EQ(rowsBefore[0].second->CurrentViewModel().get(), loaded->DisplayTokenDataList[1].get());
  EXPECT_EQ(rowsBefore[1].second->CurrentViewModel().get(), loaded->DisplayTokenDataList[0].get());
  EXPECT_EQ(rowsBefore[0].second->CurrentDisplayMode, UIDisplayTokenDisplayMode::Wallet) << "the form goes to every row";
  // The NT row received no model in this load, so it keeps its earlier form along with its earlier
  // amount.
  EXPECT_EQ(rowsBefore[2].second->CurrentDisplayMode, UIDisplayTokenDisplayMode::Spending);

  // The bridge row takes its new model at once; the kept NT row is found again by a later load.
  const auto nt = Holdings({Token(ETokenType::NT, "7", "11155111")});
  Init(nt, false);
  EXPECT_EQ(part->BridgeTokenRows()[0].second->transferValue.Get(*part->BridgeTokenRows()[0].second)->GetText(), "7")
      << "before any frame";
  FrameAndUpdate();
  EXPECT_EQ(TokenSide(), "UT:3 GT:5.25 NT:7 bridge:7 ");
  // Three token rows and one bridge row, as after the first build.
  EXPECT_EQ(part->tokenListArea.Get(*part)->childCount(), 4) << "rebinds make and destroy no rows";
}

TEST_F(TokenAndNftSwitchTest, ARebindMadeWhileTheFirstBuildAwaitsItsRowsIsTheOneTheRowsEndWith) {
  const auto placeholders = Holdings({Token(ETokenType::UT, "-1"), Token(ETokenType::GT, "-1"), Token(ETokenType::USDC, "-1")});
  const auto loaded = Holdings({Token(ETokenType::UT, "10"), Token(ETokenType::GT, "20"), Token(ETokenType::USDC, "30")});
  // The build is started but not run to its end, so the rebind on the next line arrives while the
  // rows are still awaited.
  auto build = part->InitializeAsync(placeholders, true, {});
  auto rebind = part->InitializeAsync(loaded, false, {});
  // If the build finished at once, the rebind would be an ordinary one and the test would pass
  // without covering the overlap.
  ASSERT_FALSE(build.IsCompleted()) << "the build must still be waiting for its rows for this case";
  // The older call is run to its end first, so its placeholders have their chance to overwrite the
  // loaded models; the rows must still end with the later ones.
  Run(build);
  Run(rebind);
  FrameAndUpdate();
  EXPECT_EQ(TokenSide(), "UT:10 GT:20 USDC:30 ");
  // Both lists have the same types in the same order, so row i must hold entry i of the loaded
  // list.
  for (std::size_t i = 0; i < part->DisplayTokenRows().size(); ++i)
    EXPECT_EQ(part->DisplayTokenRows()[i].second->CurrentViewModel().get(), loaded->DisplayTokenDataList[i].get());
  EXPECT_EQ(part->CurrentViewModel().get(), loaded.get());
}

TEST_F(TokenAndNftSwitchTest, PullDownsNameAndCountTheirKindOpenOneAtATimeAndReportWhetherAllAreClosed) {
  auto kinds = ThreeKinds();
  // A fourth kind that has no display name, to see what happens to its label.
  kinds.push_back(PullDown(ENonFungibleTokenType::XT1, {Nft(ENonFungibleTokenType::XT1, "6")}));
  Init(Holdings({}, kinds, SwitchMode::NftList), true);
  const auto pullDowns = part->PullDowns();
  ASSERT_EQ(pullDowns.size(), 4u);
  std::vector<std::string> names, counts;
  for (const auto& pullDown : pullDowns) {
    names.push_back(pullDown->contentsNameText.Get(*pullDown)->GetText());
    counts.push_back(pullDown->contentsValueText.Get(*pullDown)->GetText());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Tackles", "Capsules", "Items", ""}));
  // The item pull-down holds two entries but counts 1, because the tackle among them is left out.
  EXPECT_EQ(counts, (std::vector<std::string>{"2", "1", "1", "1"}));
  EXPECT_EQ(pullDowns[2]->CurrentViewModel()->ListFrameViewModel->DisplayDataList.size(), 1u) << "the item list lists items only";
  EXPECT_EQ(pullDowns[2]->CurrentViewModel()->ListFrameViewModel->DisplayType, CommonListType::WalletHaveNft);
  ASSERT_TRUE(pullDowns[0]->listFrame.Get(*pullDowns[0])->ListOf(CommonListType::WalletHaveNft)) << "the list template was made";
  // A marker text is put into the label by hand. If the update wrote an empty name for this kind,
  // the marker would be gone after the next frame.
  pullDowns[3]->contentsNameText.Get(*pullDowns[3])->SetText(std::string("layout name"));
  pullDowns[3]->CurrentViewModel()->SetChanged();
  FrameAndUpdate();
  EXPECT_EQ(pullDowns[3]->contentsNameText.Get(*pullDowns[3])->GetText(), "layout name") << "a kind without a name keeps the layout's";
  for (const auto& pullDown : pullDowns)
    EXPECT_EQ(pullDown->iconAreaRect.Get(*pullDown)->childCount(), 1) << "the kind's icon sits in its area";

  // Drops whatever the initialisation may have reported, so the list starts with the first tap.
  pullDownReports.clear();
  Tap(pullDowns[0]);
  // False because a pull-down is now open.
  EXPECT_EQ(pullDownReports, (std::vector<bool>{false}));
  Tap(pullDowns[1]);
  EXPECT_FALSE(pullDowns[0]->IsOpenPullDown()) << "opening one closes the open one";
  EXPECT_TRUE(pullDowns[1]->IsOpenPullDown());
  // Switching from one pull-down to another adds a single false; closing the first one does not
  // report a true in between.
  EXPECT_EQ(pullDownReports, (std::vector<bool>{false, false}));
  Tap(pullDowns[1]);
  EXPECT_EQ(pullDownReports, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(part->IsOpenNftPullDown());
  // Opens one again, so the token side has something to close; the list is then cleared to show
  // that this closing is silent.
  Tap(pullDowns[2]);
  pullDownReports.clear();
  part->OnSelectTokenBtn();
  EXPECT_FALSE(part->IsOpenNftPullDown()) << "the token side closes every pull-down";
  EXPECT_TRUE(pullDownReports.empty()) << "without a report";
  // Returns to the NFT side before the next tap, so the pull-down is opened where a user could
  // reach it.
  part->OnSelectNftBtn();
  Tap(pullDowns[0]);
  pullDownReports.clear();
  part->CloseAllNftPullDown();
  EXPECT_FALSE(pullDowns[0]->IsOpenPullDown());
  EXPECT_TRUE(pullDownReports.empty());

  // A new initialisation rebuilds the pull-downs.
  Init(Holdings({}, ThreeKinds(), SwitchMode::NftList), false);
  // Three kinds replace the four from before. The part's own list is new at once, while the old
  // objects leave the area only when the frame ends, hence the frame before the children are
  // counted.
  EXPECT_EQ(part->PullDowns().size(), 3u);
  FrameAndUpdate();  // destruction ends with the frame
  EXPECT_EQ(part->nftListArea.Get(*part)->childCount(), 3);
}

TEST_F(TokenAndNftSwitchTest, AnOpenPullDownIsItsListHeightPlusHalfItsHeaderWithTheArrowUpAndClosedItsHeaderWithTheArrowDown) {
  Init(Holdings({}, ThreeKinds(), SwitchMode::NftList), true);
  const auto pullDown = part->PullDowns()[0];
  // The link is typed as a plain transform; the anchored position exists only on the rectangle
  // transform.
  const auto arrow = std::dynamic_pointer_cast<plat::RectTransform>(pullDown->pullDownArrow.Get(*pullDown));
  ASSERT_TRUE(arrow);
  // Both offsets below are measured from this resting position, 4 up when open and 4 down when
  // closed, so repeated taps do not make the arrow drift.
  const glm::vec2 rest = pullDown->DefaultArrowPosition();
  EXPECT_EQ(pullDown->ListScrollAreaHeight(), 960.0f);
  EXPECT_EQ(pullDown->MinHeight(), 120.0f);
  EXPECT_FALSE(pullDown->listFrameObject.Get(*pullDown)->gameObject().activeSelf());
  // Measures the size of the rotation without its axis, read anew at each call: 180 degrees is the
  // arrow turned over, 0 the arrow as laid out.
  const auto angle = [&] { return glm::degrees(glm::angle(arrow->localRotation())); };

  Tap(pullDown);
  // The list area of 960 plus half of the 120 header gives 1020.
  EXPECT_EQ(pullDown->MinHeight(), 960.0f + 60.0f);
  EXPECT_EQ(arrow->anchoredPosition, glm::vec2(rest.x, rest.y + 4.0f));
  EXPECT_NEAR(angle(), 180.0f, 1e-3);
  EXPECT_TRUE(pullDown->listFrameObject.Get(*pullDown)->gameObject().activeSelf());
  EXPECT_TRUE(pullDown->listScrollAreaBgImage.Get(*pullDown)->gameObject().activeSelf());
  Tap(pullDown);
  EXPECT_EQ(pullDown->MinHeight(), 120.0f);
  EXPECT_EQ(arrow->anchoredPosition, glm::vec2(rest.x, rest.y - 4.0f));
  EXPECT_NEAR(angle(), 0.0f, 1e-3);
  EXPECT_FALSE(pullDown->listFrameObject.Get(*pullDown)->gameObject().activeSelf());
  EXPECT_FALSE(pullDown->listScrollAreaBgImage.Get(*pullDown)->gameObject().activeSelf());
}

TEST_F(TokenAndNftSwitchTest, TheSidesReportOnlyRealChangesAndMarkTheChosenTab) {
  Init(Holdings({Token(ETokenType::UT, "1")}, ThreeKinds(), SwitchMode::TokenList), true);
  // The token side is where a fresh part already stands, so choosing it is no change.
  EXPECT_TRUE(modeReports.empty()) << "a fresh part starting on the token side reports nothing";
  EXPECT_TRUE(Shown(part->tokenListArea));
  EXPECT_FALSE(Shown(part->nftListArea));
  const auto tokenTab = part->tabTokenBtn.Get(*part);
  const auto nftTab = part->tabNftBtn.Get(*part);
  // There is one marker line, moved under the chosen tab, so its parent tells which tab is marked.
  EXPECT_EQ(part->tabBtnSelectedLine.Get(*part)->transform().parent(), &tokenTab->transform());
  EXPECT_EQ(tokenTab->text.Get(*tokenTab)->color(), kSelectedText);
  EXPECT_EQ(nftTab->text.Get(*nftTab)->color(), kOtherText);
  EXPECT_EQ(part->tabTokenText.Get(*part)->Text()->fontSharedMaterial()->name, "WalletTabBold");

  // Goes through the tab's button and not through OnSelectNftBtn, so the wiring of the click is
  // covered as well.
  nftTab->Button()->onClick().Invoke();
  for (int i = 0; i < 10; ++i) FrameAndUpdate();
  EXPECT_EQ(modeReports, (std::vector<SwitchMode>{SwitchMode::NftList}));
  EXPECT_FALSE(Shown(part->tokenListArea));
  EXPECT_TRUE(Shown(part->nftListArea));
  EXPECT_EQ(part->tabBtnSelectedLine.Get(*part)->transform().parent(), &nftTab->transform());
  // The line is put first among the tab's children, ahead of its label.
  EXPECT_EQ(part->tabBtnSelectedLine.Get(*part)->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(nftTab->text.Get(*nftTab)->color(), kSelectedText);
  EXPECT_EQ(part->tabNftText.Get(*part)->Text()->fontSharedMaterial()->name, "WalletTabBold");
  EXPECT_EQ(part->tabTokenText.Get(*part)->Text()->fontSharedMaterial()->name, "WalletTabNormal");
  part->OnSelectNftBtn();
  EXPECT_EQ(modeReports.size(), 1u) << "the same side again reports nothing";

  // A part initialised onto the NFT side from the token side reports it once.
  modeReports.clear();
  part->OnSelectTokenBtn();
  // Going back to the token side is a real change and reports itself; clearing again leaves only
  // what the initialisation reports.
  modeReports.clear();
  Init(Holdings({Token(ETokenType::UT, "1")}, ThreeKinds(), SwitchMode::NftList), false);
  EXPECT_EQ(modeReports, (std::vector<SwitchMode>{SwitchMode::NftList}));
  EXPECT_EQ(part->CurrentUISwitchingDisplayOfTokenAndNftDisplayMode(), SwitchMode::NftList);
}

TEST_F(TokenAndNftSwitchTest, TheSpendingFormTakesNoChainColoursTheWalletFormTheChainsAndAMissingChainNoChainOnce) {
  // A coloured chain is chosen before the first build, to show that the spending form ignores it.
  chainKind = ChangeColorChainEnum::Polygon;
  auto model = Holdings({}, ThreeKinds(), SwitchMode::NftList, UIDisplayTokenDisplayMode::Spending);
  Init(model, true);
  // Fetches the pull-down at each call, because an initialisation replaces the pull-downs and a
  // kept pointer would go on showing the old button.
  const auto buttonSprite = [this] {
    const auto button = part->PullDowns()[0]->PullDownButton();
    return button->Image()->spriteName();
  };
  EXPECT_EQ(buttonSprite(), "wallet_pulldown_btn");
  EXPECT_EQ(part->tabBtnSelectedLine.Get(*part)->color(),
            ChangeColorDefine::GetColor(ChangeColorChainEnum::NoChain, ChangeColorDefineColorType::Main));
  // The same model is used again with only its form changed, so the new sprite and line colour
  // come from the form alone.
  model->DisplayMode = UIDisplayTokenDisplayMode::Wallet;
  Init(model, false);
  EXPECT_EQ(buttonSprite(), "wallet_pulldown_btn_polygon");
  EXPECT_EQ(part->tabBtnSelectedLine.Get(*part)->color(),
            ChangeColorDefine::GetColor(ChangeColorChainEnum::Polygon, ChangeColorDefineColorType::Main));

  // Created only now, so the warnings counted at the end come from the missing chain and not from
  // the builds above.
  plat::MemoryLogSink log;
  chainKind = ChangeColorChainEnum::Base;
  // Takes the entry of the current chain out of the part's colour data, which leaves nothing to
  // find for it.
  std::erase_if(part->colorDataList, [](const auto& entry) { return entry.chainEnum == ChangeColorChainEnum::Base; });
  // Three updates all miss the same chain, yet the warning must appear once.
  for (int i = 0; i < 3; ++i) {
    model->SetChanged();
    FrameAndUpdate();
  }
  EXPECT_EQ(buttonSprite(), "wallet_pulldown_btn");
  EXPECT_EQ(log.OfType(plat::LogType::Warning).size(), 1u);
}

TEST_F(TokenAndNftSwitchTest, PullDownsLeaveAnotherScreensListAnimationSkipAndTheirOwnRefreshHoldsOneOnEveryExit) {
  // The skip is a shared count and not a flag: raising adds one and lowering takes one away. This
  // one stands for another screen and has to survive until the test lowers it.
  CommonListUtil::SetListAnimationForceEnd(true);  // another screen's load
  ASSERT_EQ(CommonListUtil::ForceEndCount(), 1);
  // Kept in a variable because the two initialisations and the reload below work on the same
  // models.
  auto kinds = ThreeKinds();
  Init(Holdings({}, kinds, SwitchMode::NftList), true);
  Init(Holdings({}, kinds, SwitchMode::NftList), false);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 1) << "building pull-downs lowers no skip they did not raise";

  const auto pullDown = part->PullDowns()[0];
  // Lets the test decide when the server answers, so the refresh can be looked at while it waits.
  plat::TaskCompletionSource<> reply;
  // The function captures locals of the test by reference and uses them after its wait. The model
  // therefore has to keep the function until the refresh is over; it is replaced further down only
  // after Run(refresh) has returned.
  pullDown->CurrentViewModel()->OnGetNftDataApiAsync = [&reply, &kinds](plat::CancellationToken) -> plat::Task<> {
    plat::Task<> wait = reply.GetTask();
    co_await wait;
    // The reload adds a third tackle to the model behind the first pull-down, so its count goes
    // from 2 to 3.
    kinds[0]->TransferNftViewModelListData.push_back(Nft(ENonFungibleTokenType::TACKLE, "7"));
  };
  auto refresh = pullDown->RefreshItems({});
  FrameAndUpdate();
  // One skip of the other screen and one of the refresh.
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 2) << "the refresh holds a skip of its own";
  reply.TrySetResult();
  Run(refresh);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 1);
  // The refresh is over, but the count label is written by the update of the next frame.
  FrameAndUpdate();
  EXPECT_EQ(pullDown->contentsValueText.Get(*pullDown)->GetText(), "3") << "the reloaded list is counted";

  pullDown->CurrentViewModel()->OnGetNftDataApiAsync = [](plat::CancellationToken) -> plat::Task<> {
    throw std::runtime_error("the server is away");
    // Never reached, but it makes the lambda a coroutine, so the exception ends up in the returned
    // task as a fault and is not thrown straight at the caller.
    co_return;
  };
  auto failed = pullDown->RefreshItems({});
  engine.RunUntil([&] { return failed.IsCompleted(); });
  EXPECT_TRUE(failed.IsFaulted());
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 1) << "a failed refresh lowers its skip too";
  // Lowers the skip raised at the start. The count is shared beyond this test, so it has to be
  // back at 0 at the end.
  CommonListUtil::SetListAnimationForceEnd(false);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 0);
}

}  // namespace
}  // namespace nerolu::test
