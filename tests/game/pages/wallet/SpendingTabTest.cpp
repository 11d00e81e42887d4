// The spending tab view over its view model and the local game server: a showing loads
// once and announces itself, the loaded rows never hold NT, a tab shown for an NFT
// transfer opens on the NFT side, the rows' transfer buttons hand their rows to the page,
// the display mode moves the NFT area's inset and the pull-downs the history, pulls
// during a load are dropped, a new showing cancels the old load, and every load leaves
// the loading overlay where it found it, also when it fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopSpendingTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/spending/UIWalletV2TopSpendingTop.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UIDisplayToken.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFT.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/SpendingTestSupport.h"

namespace nerolu::test {
namespace {

// Holds a spending tab built by hand, with its own scope for the view model below the spending
// fixture's scope. Most tests leave out the switch between tokens and NFTs and look at the view
// model's data instead; AddSwitch brings in the real part for the test that needs its rows. Loads
// are followed through the announcement the tab publishes and through the count of open loading
// levels.
class SpendingTabTest : public SpendingFixture {
 protected:
  void SetUp() override {
    SpendingFixture::SetUp();
    tabScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "TabScope", spendingScope, [](plat::di::ContainerBuilder& builder) {
          // Only the view model is registered here; whatever its factory resolves besides has to
          // come from the parent scope.
          builder.Register<UIWalletV2SpendingTopViewModel>(
              [](plat::di::IObjectResolver& r) { return UIWalletV2SpendingTopViewModel::Create(r); });
        });
    tabObject = plat::GameObject::CreateUI("SpendingTop");
    auto common = plat::GameObject::CreateUI("Common", tabObject.get());
    auto history = plat::GameObject::CreateUI("History", tabObject.get());
    auto area = plat::GameObject::CreateUI("NftArea", tabObject.get());
    tab = tabObject->AddComponent<UIWalletV2TopSpendingTop>();
    frame = history->AddComponent<UICommonListFrame>();
    tab->commonRoot.Set(common->GetComponent<plat::Transform>());
    tab->transferHistoryListFrame.Set(frame);
    areaRect = area->GetComponent<plat::RectTransform>();
    // A horizontal value that is not zero lets the display mode test see that moving the top inset
    // leaves it at 12.
    areaRect->set_offsetMax({12.0f, -1.0f});
    tab->transferNftListAreaRect.Set(areaRect);
    // Injected once the links are set, so the view model finds the tab's parts in place.
    tab->Inject(*tabScope->container());
    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(tabObject.get()),
        [this](const kiv::EventParameter& ep) {
          // The id is noted for every event, and the two transfer events also leave the row they
          // carry, so a test can check which row was handed over and not just that one was.
          published.push_back(ep.Id);
          if (const auto* token = dynamic_cast<const SendSpendingTokenEventParameter*>(&ep))
            tokenRows.push_back(token->DisplayTokenViewModel);
          if (const auto* nft = dynamic_cast<const SendSpendingNftEventParameter*>(&ep)) nftRows.push_back(nft->DisplayNftViewModel);
        },
        WalletV2Event::EventAtt);
  }
  void TearDown() override {
    // The asset helper is dropped before the loader it was built on is disposed of. Both are empty
    // unless AddSwitch ran. The tab's scope is released before the base fixture takes down its
    // parent.
    assets.reset();
    if (assetLoader) assetLoader->Dispose();
    kiv::KivEvent::UnSubscribe(events);
    if (tabObject) plat::Object::DestroyImmediate(tabObject.get());
    tabScope.reset();
    SpendingFixture::TearDown();
  }

  void Show(bool isPreNftTransfer = false) {
    // Goes straight to the tab, with no enabler or page event between. The flag tells the tab that
    // it is shown for an NFT transfer.
    tab->SetTargetEnable(true, std::make_shared<UIWalletV2TopSpendingTopExtraParameter>(isPreNftTransfer));
  }
  [[nodiscard]] std::size_t Loaded() const {
    // Counts finished loads. A cancelled or failed load publishes no announcement, so tests that
    // expect one of those have to wait on something else.
    return static_cast<std::size_t>(std::count(published.begin(), published.end(), WalletV2Event::PostLoadSpendingTop));
  }
  [[nodiscard]] bool HistoryShown() const { return frame->gameObject().activeSelf(); }
  /// Puts the client's display switch into the tab, from its templates (the rows' icons
  /// through the game's asset loader).
  std::shared_ptr<UISwitchingDisplayOfTokenAndNFT> AddSwitch() {
    loaderObject = plat::GameObject::Create("Loader");
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    // The loader has to finish starting before anything is loaded through it, and the templates
    // have to be copied under the test's root before the part is instantiated from them.
    auto started = assetLoader->OnAllServiceInitializedAsync({});
    RunToEnd(started);
    assets = std::make_unique<AssetUtil>(assetLoader);
    const char* source = std::getenv("KIV_SOURCE_DIR");
    // An ASSERT would not compile here, because it returns without a value and this method returns
    // the part. The fallback to "." in the copy keeps a path from being built from a null pointer.
    EXPECT_NE(source, nullptr);
    namespace fs = std::filesystem;
    fs::create_directories(root() / "Game/UI/Parts");
    fs::copy(fs::path(source ? source : ".") / "assets/Game/UI/Parts", root() / "Game/UI/Parts",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto place = UISwitchingDisplayOfTokenAndNFT::InstantiateAsync(tabObject->transform(), {});
    auto part = RunToEnd(place);
    // Linking the part is what lets the tab fill it, so this method has to run before the showing
    // whose rows are to be looked at.
    tab->switchingDisplayOfTokenAndNft.Set(part);
    return part;
  }
  // Gives the switch's view model, which exists without the part itself; AddSwitch returns the
  // view.
  [[nodiscard]] const std::shared_ptr<UISwitchingDisplayOfTokenAndNFTViewModel>& Switch() const {
    return tab->ViewModel()->SpendingSwitchingDisplayOfTokenAndNftViewModel;
  }

  std::shared_ptr<plat::GameObject> loaderObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<plat::di::LifetimeScope> tabScope;
  std::shared_ptr<plat::GameObject> tabObject;
  std::shared_ptr<UIWalletV2TopSpendingTop> tab;
  std::shared_ptr<UICommonListFrame> frame;
  std::shared_ptr<plat::RectTransform> areaRect;
  kiv::Handle events;
  std::vector<std::int64_t> published;
  std::vector<std::shared_ptr<UIDisplayTokenViewModel>> tokenRows;
  std::vector<std::shared_ptr<UITransferNFTViewModel>> nftRows;
};

TEST_F(SpendingTabTest, AShowingLoadsOnceWithoutNtAndItsRowsHandThemselvesToThePage) {
  Server().SetBalance(UserId(), {"3", "7", "12.5"});
  const int before = LoadingCount();
  Show();
  // Checked with no frame run in between, so the overlay has to open within the call that shows
  // the tab.
  EXPECT_GT(LoadingCount(), before) << "covered while it loads";
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 1u; }));
  EXPECT_EQ(LoadingCount(), before);
  // The history is asked for once per load, which makes this request a count of the loads on the
  // server's side.
  EXPECT_EQ(peers->Count("spendingTransferHistories"), 1u);

  std::vector<ETokenType> types;
  for (const auto& row : Switch()->DisplayTokenDataList) types.push_back(row->TokenTypeViewModel->TokenType());
  EXPECT_EQ(types, (std::vector<ETokenType>{ETokenType::UT, ETokenType::GT, ETokenType::USDC})) << "the tab never shows NT";
  EXPECT_EQ(Switch()->InitDisplayTab, UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList);

  // A token row's and an NFT row's transfer buttons publish the very rows.
  const auto ut = Switch()->DisplayTokenDataList.front();
  ASSERT_TRUE(ut->OnTransferButtonClicked);
  // The row is passed to its own handler, as a press on its button would do. The comparison below
  // is by pointer, so a copy with equal values would not pass.
  auto press = ut->OnTransferButtonClicked(ut, {});
  RunToEnd(press);
  ASSERT_EQ(tokenRows.size(), 1u);
  EXPECT_EQ(tokenRows[0], ut);
  EXPECT_EQ(published.back(), WalletV2Event::TransferSpendingToken);
  const auto& tackles = Switch()->DisplayTransferNftPullDownDataList.front()->TransferNftViewModelListData;
  // Stops the test here if the group is empty, since taking the front of an empty list is
  // undefined.
  ASSERT_FALSE(tackles.empty());
  const auto nft = tackles.front()->TransferNftViewModel;
  auto pressNft = nft->OnTransferButtonClicked(nft, {});
  RunToEnd(pressNft);
  ASSERT_EQ(nftRows.size(), 1u);
  EXPECT_EQ(nftRows[0], nft);
  EXPECT_EQ(published.back(), WalletV2Event::TransferSpendingNft);
}

TEST_F(SpendingTabTest, ATabShownForAnNftTransferOpensOnTheNftSideAndRefreshesOntoItAgain) {
  Show(true);
  // The load must be over before the refresh, because a pull during a load is dropped and the
  // second announcement would never come.
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 1u; }));
  EXPECT_EQ(Switch()->InitDisplayTab, UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList);
  // The pull carries no flag, so the NFT side can only come from what the tab kept of its last
  // showing.
  tab->RefreshItems(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 2u; }));
  EXPECT_EQ(Switch()->InitDisplayTab, UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList) << "the refresh keeps the side";
}

TEST_F(SpendingTabTest, PullsDuringALoadAreDroppedAndANewShowingCancelsTheOldLoad) {
  const int before = LoadingCount();
  Show();
  // Pulled while the showing's load runs, and twice more quickly after it: one reload.
  tab->RefreshItems(nullptr);
  // The first pull fell into the showing's load and adds nothing. Of the two that follow, the
  // first starts a load and the second falls into it, which makes 2 announcements and 2 requests
  // out of one showing and three pulls.
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 1u; }));
  tab->RefreshItems(nullptr);
  tab->RefreshItems(nullptr);
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 2u; }));
  // A wrongly started extra load gets time to finish, so it would show up in the counts below.
  Frames(30);
  EXPECT_EQ(Loaded(), 2u);
  EXPECT_EQ(peers->Count("spendingTransferHistories"), 2u);
  EXPECT_EQ(LoadingCount(), before);

  // Shown again twice in a row: the first of the two loads is cancelled.
  Show();
  // Unlike a pull, a showing is not dropped during a load: it replaces the load. The total goes
  // from 2 to 3 and not to 4.
  Show();
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 3u; }));
  Frames(30);
  EXPECT_EQ(Loaded(), 3u);
  // The cancelled load ends while the newer one may still be running, so its clean-up must leave
  // both the loading state and the overlay count right.
  EXPECT_FALSE(tab->IsLoading());
  EXPECT_EQ(LoadingCount(), before);
  // Hidden mid-load: nothing is announced.
  Show();
  // Hiding cancels too: the total stays at 3 and the overlay's level is given back although no
  // announcement follows.
  tab->SetTargetEnable(false, nullptr);
  Frames(60);
  EXPECT_EQ(Loaded(), 3u);
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(SpendingTabTest, AFailedLoadClosesItsOverlayAndReachesTheErrorPath) {
  const int before = LoadingCount();
  // Arms a single failure, which is why the pull at the end of the test succeeds.
  Server().FailNextWithError("spendingTransferHistories", "INTERNAL_SERVER_ERROR", "the ledger is down");
  const std::size_t failuresBefore = failures.size();
  Show();
  // Waits on the loading state, since a failed load has no announcement to wait for.
  ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  Frames(5);
  EXPECT_EQ(Loaded(), 0u);
  EXPECT_EQ(LoadingCount(), before);
  // An error may arrive in either list, so their sizes are added up.
  EXPECT_GT(failures.size() + errorCodes.size(), failuresBefore) << "reported, not swallowed";
  // The next pull loads again.
  tab->RefreshItems(nullptr);
  // Reaching 1 also shows that the failure ended the loading state; otherwise this pull would have
  // been dropped as one made during a load.
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 1u; }));
  EXPECT_EQ(LoadingCount(), before);
}

TEST_F(SpendingTabTest, TheDisplayModeMovesTheNftAreaAndOpenPullDownsHideTheHistory) {
  // The handlers are called directly, with no switch and no load, so just the tab's own layout is
  // tested.
  tab->OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList);
  EXPECT_EQ(areaRect->offsetMax().y, UIWalletV2TopSpendingTop::NftListOffsetMaxY);
  EXPECT_EQ(areaRect->offsetMax().x, 12.0f) << "the horizontal inset stays";
  // The flag tells whether the history is to be seen: false, for an open pull-down, hides it and
  // true brings it back.
  tab->OnChangeNftPullDown(false);
  EXPECT_FALSE(HistoryShown());
  tab->OnChangeNftPullDown(true);
  EXPECT_TRUE(HistoryShown());
  // Hides the history once more, so that the last check proves the change of side restores it.
  tab->OnChangeNftPullDown(false);
  tab->OnChangeTokenAndNftDisplayMode(UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList);
  EXPECT_EQ(areaRect->offsetMax().y, UIWalletV2TopSpendingTop::TokenListOffsetMaxY);
  EXPECT_TRUE(HistoryShown()) << "switching sides shows the history again";
}

TEST_F(SpendingTabTest, TheSwitchBuildsPlaceholdersWithoutNtTakesTheLoadedAmountsAndOpensOnTheNftSideAfterAnNftMove) {
  BindSpendingWallet(R"({
    "supportTokenList": [
      {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
      {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true},
      {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4}
    ],
    "supportNftList": []
  })");
  // The fixture's SetUp has already injected a view model, before this wallet was bound. A new
  // scope and a second injection give the tab one that is created afterwards.
  tabScope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
      "TabScope", spendingScope, [](plat::di::ContainerBuilder& builder) {
        builder.Register<UIWalletV2SpendingTopViewModel>(
            [](plat::di::IObjectResolver& r) { return UIWalletV2SpendingTopViewModel::Create(r); });
      });
  tab->Inject(*tabScope->container());
  const auto part = AddSwitch();
  ASSERT_TRUE(part);
  Server().SetBalance(UserId(), {"3", "7", "12.5"});

  Show();
  // The placeholders are up before the server answers.
  ASSERT_TRUE(RunUntil([&] { return part->IsInited(); }));
  std::vector<ETokenType> built;
  for (const auto& entry : part->DisplayTokenRows()) built.push_back(entry.first->TokenTypeViewModel->TokenType());
  // The supported list is UT, NT, GT; with NT left out the other two keep their order. USDC is
  // missing because this wallet does not list it.
  EXPECT_EQ(built, (std::vector<ETokenType>{ETokenType::UT, ETokenType::GT})) << "no NT row, not even a placeholder";
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 1u; }));
  // Gives the part a moment after the announcement to take over the loaded models.
  Frames(2);
  ASSERT_EQ(part->DisplayTokenRows().size(), 2u);
  EXPECT_EQ(part->DisplayTokenRows()[0].first, Switch()->DisplayTokenDataList[0]) << "the rows took the loaded models";
  // The third figure set on the server, 12.5, is the one that reaches the UT row.
  EXPECT_EQ(part->DisplayTokenRows()[0].first->TransferValue, TokenAmount(plat::Decimal::Parse("12.5")));
  EXPECT_EQ(part->CurrentUISwitchingDisplayOfTokenAndNftDisplayMode(), UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList);

  // Shown again after an NFT moved: the NFT side, and its inset.
  Show(true);
  ASSERT_TRUE(RunUntil([&] { return Loaded() == 2u; }));
  EXPECT_EQ(part->CurrentUISwitchingDisplayOfTokenAndNftDisplayMode(), UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList);
  EXPECT_EQ(areaRect->offsetMax().y, UIWalletV2TopSpendingTop::NftListOffsetMaxY);
  // Here the inset changes through the switch's own button, which shows that the part reports to
  // the tab; the test before this one called the tab's handler itself.
  part->OnSelectTokenBtn();
  EXPECT_EQ(areaRect->offsetMax().y, UIWalletV2TopSpendingTop::TokenListOffsetMaxY);
}

}  // namespace
}  // namespace nerolu::test
