// The wallet tab view over a view model whose loads the test holds and releases: a second
// pull while one runs is dropped; history updates during a load, with a sub-page open or
// with the loading overlay up change nothing; each sub-page's return reloads its side (-1
// reloads nothing); a buy-zavo visit opens the swap only after a load that succeeded; NT
// rows bridge and other rows deposit; an NFT no longer held raises the alert and reloads
// the NFT side instead of any event; a sub-page the overlay does not list is not opened;
// the list-animation skip holds one overlay level only while a reload draws its rows;
// every overlay level opened is closed again; and a sub-page's return still reloading when
// the page goes ends with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/KivWeakOwner.h"
#include "game/pages/wallet/OpenTxhWebViewEventParameter.h"
#include "game/pages/wallet/SendSpendingBridgeEventParameter.h"
#include "game/pages/wallet/SendSpendingNftEventParameter.h"
#include "game/pages/wallet/SendSpendingTokenEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2TopWalletTop.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/list/base/CommonListUtil.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

/// The tab's view model with loads the test holds: each load waits for its gate (or ends at
/// once when none is set) and then fills one NT row, one GT row and one NFT pull-down.
class HeldWalletTabViewModel final : public UIWalletV2WalletTopViewModel {
 public:
  plat::Task<> LoadAsync(plat::CancellationToken cancel) override {
    ++loads;
    InitCommon();
    if (auto gate = nextGate) {
      nextGate.reset();
      // A read that ends with cancellation when its token is cancelled, as the chain's do.
      std::optional<plat::CancellationRegistration> cancelled;
      if (gateEndsOnCancel) cancelled.emplace(cancel.Register([gate] { gate->TrySetCanceled(); }));
      plat::Task<> wait = gate->GetTask();
      co_await wait;
    }
    cancel.ThrowIfCancellationRequested();
    auto& rows = WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList;
    for (const ETokenType type : {ETokenType::NT, ETokenType::GT}) {
      auto row = std::make_shared<UIDisplayTokenViewModel>();
      row->TokenTypeViewModel = std::make_shared<UITokenImgViewModel>(type);
      rows.push_back(std::move(row));
    }
    auto pullDown = std::make_shared<UITransferNFTPullDownViewModel>();
    pullDown->DisplayNftType = ENonFungibleTokenType::TACKLE;
    for (const std::uint32_t id : {1u, 2u}) {
      auto nft = std::make_shared<UITransferNFTViewModel>();
      nft->TransferNFTType = ENonFungibleTokenType::TACKLE;
      nft->TokenId = plat::UInt256(id);
      auto item = std::make_shared<UICommonTransferNFTListItemViewModel>();
      item->TransferNftViewModel = std::move(nft);
      pullDown->TransferNftViewModelListData.push_back(std::move(item));
    }
    WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList.push_back(std::move(pullDown));
    WalletTransferHistoryDataList.assign(1, std::make_shared<UICommonTransferHistoryListItemViewModel>());
  }
  plat::Task<> OnLoadWalletTransactionDataAsync(plat::CancellationToken) override {
    ++historyReads;
    co_return;
  }
  plat::Task<bool> IsExistNftTokenAsync(ENonFungibleTokenType, std::uint32_t tokenId, plat::CancellationToken) override {
    co_return held.contains(tokenId);
  }

  /// Holds the next load until it is set (or fails it).
  std::shared_ptr<plat::TaskCompletionSource<>> HoldNextLoad() {
    nextGate = std::make_shared<plat::TaskCompletionSource<>>();
    return nextGate;
  }

  int loads = 0;
  int historyReads = 0;
  std::set<std::uint32_t> held{1};
  std::shared_ptr<plat::TaskCompletionSource<>> nextGate;
  /// The held load ends with cancellation when its token is cancelled.
  bool gateEndsOnCancel = false;
};

class ViewTestSubPage final : public plat::Cloneable<ViewTestSubPage, UIWalletV2TopSubPageOverlayTarget> {
 public:
  [[nodiscard]] int GetOverlayPageId() const override { return id; }
  int id = -1;
};

class WalletTabViewTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    model->MainViewModel = std::make_shared<UIWalletV2TopMainViewModel>();
    tops = plat::GameObject::CreateUI("Tops");
    auto tabObject = plat::GameObject::CreateUI("WalletTop", tops.get());
    tabObject->SetActive(false);
    plat::GameObject::CreateUI("Common", tabObject.get());
    tab = tabObject->AddComponent<UIWalletV2TopWalletTop>();
    tab->commonRoot.SetPath("Common");
    tab->overlayController.SetPath("../WalletOverlay");
    auto overlayObject = plat::GameObject::CreateUI("WalletOverlay", tops.get());
    overlay = overlayObject->AddComponent<UIWalletV2TopSubPageOverlayController>();
    overlay->basePage.SetPath("../WalletTop");
    // Send NFT and swap; the send-token sub-page is not there.
    for (const int id : {0, 2}) {
      auto page = plat::GameObject::CreateUI("SubPage" + std::to_string(id), overlayObject.get());
      page->SetActive(false);
      auto target = page->AddComponent<ViewTestSubPage>();
      target->id = id;
      subPages[id] = target;
      overlay->overlayPageList.emplace_back();
      overlay->overlayPageList.back().SetPath("SubPage" + std::to_string(id));
    }
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "WalletTabViewScope", rootScope, [this](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance<UIWalletV2WalletTopViewModel>(model);
          builder.RegisterInstance(sendNft);
        });
    tab->Inject(*scope->container());
    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(tops.get()),
        [this](const kiv::EventParameter& ep) {
          published.push_back(ep.Id);
          if (const auto* nft = dynamic_cast<const SendSpendingNftEventParameter*>(&ep)) lastNft = nft->DisplayNftViewModel;
          if (const auto* token = dynamic_cast<const SendSpendingTokenEventParameter*>(&ep))
            lastToken = token->DisplayTokenViewModel;
          if (const auto* bridge = dynamic_cast<const SendSpendingBridgeEventParameter*>(&ep))
            lastBridge = bridge->BridgeTokenViewModel;
        },
        WalletV2Event::EventAtt);
  }
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(events);
    if (tops) plat::Object::DestroyImmediate(tops.get());
    tops.reset();
    EXPECT_EQ(CommonListUtil::ForceEndCount(), 0) << "the tab's list-animation skip outlived it";
    scope.reset();
    WalletPageFixture::TearDown();
  }

  /// Shows the tab as its enabler does: the load starts, then the object is shown.
  void Show(bool isPreNftTransfer = false, bool openSwap = false) {
    tab->SetTargetEnable(true, std::make_shared<UIWalletV2TopWalletTopExtraParameter>(isPreNftTransfer, openSwap));
    tab->gameObject().SetActive(true);
  }
  void ShowLoaded(bool isPreNftTransfer = false, bool openSwap = false) {
    Show(isPreNftTransfer, openSwap);
    ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  }
  [[nodiscard]] int PostLoads() const {
    return static_cast<int>(std::count(published.begin(), published.end(), WalletV2Event::PostLoadWalletTop));
  }
  [[nodiscard]] bool SubPageShown(int id) const { return subPages.at(id)->gameObject().activeSelf(); }
  std::shared_ptr<UIDisplayTokenViewModel> Row(ETokenType type) const {
    for (const auto& row : model->WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTokenDataList)
      if (row->TokenTypeViewModel->TokenType() == type) return row;
    return nullptr;
  }
  std::shared_ptr<UITransferNFTViewModel> Nft(std::size_t index) const {
    return model->WalletSwitchingDisplayOfTokenAndNftViewModel->DisplayTransferNftPullDownDataList.at(0)
        ->TransferNftViewModelListData.at(index)
        ->TransferNftViewModel;
  }

  std::shared_ptr<HeldWalletTabViewModel> model = std::make_shared<HeldWalletTabViewModel>();
  std::shared_ptr<UIWalletV2WalletTransferNftViewModel> sendNft = std::make_shared<UIWalletV2WalletTransferNftViewModel>();
  std::shared_ptr<plat::GameObject> tops;
  std::shared_ptr<UIWalletV2TopWalletTop> tab;
  std::shared_ptr<UIWalletV2TopSubPageOverlayController> overlay;
  std::map<int, std::shared_ptr<ViewTestSubPage>> subPages;
  std::shared_ptr<plat::di::LifetimeScope> scope;
  kiv::Handle events;
  std::vector<std::int64_t> published;
  std::shared_ptr<UITransferNFTViewModel> lastNft;
  std::shared_ptr<UIDisplayTokenViewModel> lastToken;
  std::shared_ptr<UIBridgeTokenViewModel> lastBridge;
};

TEST_F(WalletTabViewTest, ALoadAnnouncesItselfOnceAndClosesItsOverlayWhileASecondPullIsDropped) {
  ShowLoaded();
  EXPECT_EQ(PostLoads(), 1);
  EXPECT_EQ(LoadingCount(), 0);
  EXPECT_EQ(model->loads, 1);

  const auto gate = model->HoldNextLoad();
  tab->RefreshItems(nullptr);
  Frames(2);
  ASSERT_TRUE(tab->IsRefreshLoading());
  tab->RefreshItems(nullptr);  // the second pull while the first runs
  Frames(2);
  EXPECT_EQ(model->loads, 2) << "the second pull started no load";
  gate->TrySetResult();
  ASSERT_TRUE(RunUntil([&] { return !tab->IsRefreshLoading(); }));
  EXPECT_EQ(model->loads, 2);
  EXPECT_EQ(PostLoads(), 2);
  EXPECT_EQ(LoadingCount(), 0);
  // After it a pull runs again.
  tab->RefreshItems(nullptr);
  ASSERT_TRUE(RunUntil([&] { return !tab->IsRefreshLoading() && model->loads == 3; }));
}

TEST_F(WalletTabViewTest, HistoryUpdatesChangeNothingDuringALoadASubPageOrTheLoadingOverlay) {
  const auto gate = model->HoldNextLoad();
  Show();
  Frames(2);
  ASSERT_TRUE(tab->IsLoading());
  EXPECT_FALSE(tab->IsUpdateHistoryEnable());
  tab->UpdateTransactionHistory();
  gate->TrySetResult();
  ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  Frames(2);
  EXPECT_EQ(model->historyReads, 0) << "during a load";

  tab->OnClickSwapBtn();
  ASSERT_TRUE(SubPageShown(2));
  tab->UpdateTransactionHistory();
  Frames(2);
  EXPECT_EQ(model->historyReads, 0) << "with a sub-page open";
  // A sub-page that hid itself for a dialog over the base view counts as closed.
  subPages[2]->DisplayOnlyBasePage();
  EXPECT_TRUE(tab->IsUpdateHistoryEnable());
  overlay->DisplayOnlyBasePage();
  auto back = overlay->ReturnBasePage(nullptr, {}, {});
  RunToEnd(back);

  kiv::KivUI::OpenLoading();
  tab->UpdateTransactionHistory();
  Frames(2);
  EXPECT_EQ(model->historyReads, 0) << "with the loading overlay up";
  kiv::KivUI::CloseLoading(false);

  tab->UpdateTransactionHistory();
  ASSERT_TRUE(RunUntil([&] { return model->historyReads == 1 && LoadingCount() == 0; }));
  ASSERT_EQ(model->WalletTransferHistoryDataList.size(), 1u);
  EXPECT_TRUE(model->WalletTransferHistoryDataList[0]->OnClickOpenWebViewButtonAction) << "the new rows are bound";
}

TEST_F(WalletTabViewTest, EachReturnReloadsItsSideAndMinusOneOnlyRestoresTheFooterAndCommonArea) {
  ShowLoaded();
  struct Case {
    int id;
    int reloads;
    UISwitchingDisplayOfTokenAndNFTDisplayMode side;
  };
  const Case cases[] = {{0, 1, UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList},
                        {1, 1, UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList},
                        {2, 1, UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList},
                        {-1, 0, UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const int before = model->loads;
    tab->commonRoot.Get(*tab)->gameObject().SetActive(false);
    model->WalletSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab = UISwitchingDisplayOfTokenAndNFTDisplayMode::TokenList;
    auto back = tab->ReturnOverlayPageToBasePageAsync(c.id, {}, {});
    RunToEnd(back);
    EXPECT_EQ(model->loads - before, c.reloads);
    EXPECT_EQ(model->WalletSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab, c.side);
    EXPECT_TRUE(tab->commonRoot.Get(*tab)->gameObject().activeSelf());
    EXPECT_EQ(LoadingCount(), 0) << "the reload's list-animation skip ended with it";
    EXPECT_FALSE(tab->HoldsListAnimationSkip());
  }
  EXPECT_EQ(PostLoads(), 1) << "returns publish nothing";
}

TEST_F(WalletTabViewTest, ABuyZavoVisitOpensTheSwapOnlyAfterALoadThatSucceeded) {
  // A failed load opens nothing.
  auto failing = model->HoldNextLoad();
  Show(false, true);
  Frames(2);
  failing->TrySetException(std::make_exception_ptr(std::runtime_error("the chain is away")));
  ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  Frames(2);
  EXPECT_FALSE(SubPageShown(2));
  EXPECT_FALSE(model->MainViewModel->OpenBuyZavoDialogWhenSwapShown);
  EXPECT_EQ(PostLoads(), 0);
  EXPECT_EQ(LoadingCount(), 0);

  // A load cancelled by hiding the tab opens nothing either.
  auto cancelled = model->HoldNextLoad();
  Show(false, true);
  Frames(2);
  tab->SetTargetEnable(false, nullptr);
  cancelled->TrySetResult();
  ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  Frames(2);
  EXPECT_FALSE(SubPageShown(2));
  EXPECT_EQ(LoadingCount(), 0);

  // While the load runs nothing is open; once it has succeeded the swap is, with its guide.
  auto held = model->HoldNextLoad();
  Show(false, true);
  Frames(2);
  EXPECT_FALSE(SubPageShown(2));
  held->TrySetResult();
  ASSERT_TRUE(RunUntil([&] { return !tab->IsLoading(); }));
  EXPECT_TRUE(SubPageShown(2));
  EXPECT_FALSE(tab->gameObject().activeSelf()) << "the swap replaces the base view";
  EXPECT_TRUE(model->MainViewModel->OpenBuyZavoDialogWhenSwapShown);
  EXPECT_EQ(PostLoads(), 1);
}

TEST_F(WalletTabViewTest, RowsAndButtonsHandTheirWorkToThePageOrTheSubPages) {
  ShowLoaded(true);
  EXPECT_EQ(model->WalletSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab,
            UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList)
      << "an NFT deposit's return opens the NFT side";
  const auto nt = Row(ETokenType::NT);
  const auto gt = Row(ETokenType::GT);
  ASSERT_TRUE(nt && gt);
  EXPECT_FALSE(nt->OnTransferButtonClicked) << "NT has no deposit";
  ASSERT_TRUE(nt->BridgeTokenViewModel->OnBridgeButtonClicked);
  ASSERT_TRUE(gt->OnTransferButtonClicked);
  EXPECT_FALSE(gt->BridgeTokenViewModel->OnBridgeButtonClicked);
  ASSERT_TRUE(gt->GetTransferValueAsyncFunc);

  published.clear();
  auto deposit = gt->OnTransferButtonClicked(gt, {});
  RunToEnd(deposit);
  auto bridge = nt->BridgeTokenViewModel->OnBridgeButtonClicked(nt->BridgeTokenViewModel, {});
  RunToEnd(bridge);
  tab->OnClickReceiveBtn();
  model->WalletTransferHistoryDataList.at(0)->OnClickOpenWebViewButtonAction("0xabc", "1337");
  EXPECT_EQ(published, (std::vector<std::int64_t>{WalletV2Event::DepositWalletToken, WalletV2Event::BridgeWalletToken,
                                                  WalletV2Event::WalletReceive, WalletV2Event::OpenTxhWebView}));
  EXPECT_EQ(lastToken, gt);
  EXPECT_EQ(lastBridge, nt->BridgeTokenViewModel);

  // The send-token sub-page is not listed: the button opens nothing and hides nothing.
  tab->OnClickTransferBtn();
  EXPECT_TRUE(tab->gameObject().activeSelf());
  EXPECT_FALSE(overlay->IsOverlayPageOpen());

  // A held NFT: the deposit goes to the page, the send opens its sub-page with it.
  published.clear();
  const auto first = Nft(0);
  auto nftDeposit = first->OnTransferButtonClicked(first, {});
  RunToEnd(nftDeposit);
  EXPECT_EQ(published, std::vector<std::int64_t>{WalletV2Event::DepositWalletNft});
  EXPECT_EQ(lastNft, first);
  auto send = first->OnExternalTransferButtonClicked(first, {});
  RunToEnd(send);
  EXPECT_EQ(sendNft->UITransferNftViewModel, first) << "the sub-page finds the NFT in its view model";
  EXPECT_TRUE(SubPageShown(0));
}

TEST_F(WalletTabViewTest, AnNftNoLongerHeldRaisesTheAlertAndReloadsTheNftSideInsteadOfAnyEvent) {
  ShowLoaded();
  const auto gone = Nft(1);  // token 2: not held
  for (const bool send : {false, true}) {
    SCOPED_TRACE(send ? "send" : "deposit");
    published.clear();
    const int before = model->loads;
    auto press = send ? gone->OnExternalTransferButtonClicked(gone, {}) : gone->OnTransferButtonClicked(gone, {});
    ASSERT_TRUE(RunUntil([&] { return press.IsCompleted() || IsShown("Alert"); }));
    if (IsShown("Alert")) {
      EXPECT_EQ(LabelText("Alert", "Panel/Title"), kiv::KivLocalize::Str("WalletString", "TransferNftErrorTitle"));
      EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
    }
    RunToEnd(press);
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(overlay->IsOverlayPageOpen());
    EXPECT_EQ(model->loads - before, 1) << "the NFT side reloaded";
    EXPECT_EQ(model->WalletSwitchingDisplayOfTokenAndNftViewModel->InitDisplayTab,
              UISwitchingDisplayOfTokenAndNFTDisplayMode::NftList);
    EXPECT_EQ(LoadingCount(), 0);
  }
}

TEST_F(WalletTabViewTest, TheListAnimationSkipMovesTheOverlayCountOnlyOnARealChange) {
  ShowLoaded();
  // Another screen's skip is not the tab's to lower.
  CommonListUtil::SetListAnimationForceEnd(true);
  ASSERT_EQ(LoadingCount(), 1);
  const auto gate = model->HoldNextLoad();
  auto reload = tab->ReloadDisplayAsync(false, {});
  Frames(2);
  EXPECT_FALSE(tab->HoldsListAnimationSkip()) << "not before its rows are drawn";
  gate->TrySetResult();
  RunToEnd(reload);
  EXPECT_FALSE(tab->HoldsListAnimationSkip());
  auto load = tab->LoadAsync(nullptr, {});
  RunToEnd(load);
  EXPECT_EQ(CommonListUtil::ForceEndCount(), 1) << "the full load lowered only its own";
  EXPECT_EQ(LoadingCount(), 1);
  CommonListUtil::SetListAnimationForceEnd(false);
  EXPECT_EQ(LoadingCount(), 0);
}

// The tab gone while its load waits on a read (its page left, or the game rebooted, under a
// chain call): the read's end lets the load end without the tab, and the loading overlay's
// hold is let go.
TEST_F(WalletTabViewTest, ATabGoneWhileItsLoadWaitsLetsTheLoadEndWithoutIt) {
  const auto gate = model->HoldNextLoad();
  Show();
  Frames(2);
  ASSERT_TRUE(tab->IsLoading());
  // No pointer to the tab is kept, not even a weak one: its memory goes at the frame's end.
  plat::Object::DestroyImmediate(tops.get());
  tops.reset();
  tab.reset();
  Frames(2);
  gate->TrySetResult();
  Frames(5);
  EXPECT_EQ(LoadingCount(), 0);
}

// The page left while the tab reloads behind a sub-page's return (a chain read that does
// not answer): the return ends with the page, so the tab, the overlay and the sub-pages go
// with it and the loading overlay is let go; nothing of the return runs on afterwards.
TEST_F(WalletTabViewTest, APageLeftWhileASubPageReturnReloadsTakesTheReturnWithIt) {
  ShowLoaded();
  overlay->OpenOverlayPage(2);
  ASSERT_TRUE(SubPageShown(2));
  model->gateEndsOnCancel = true;
  const auto gate = model->HoldNextLoad();
  const int loadsBefore = model->loads;
  subPages.at(2)->PopOverlayPage();
  ASSERT_TRUE(RunUntil([&] { return model->loads == loadsBefore + 1; }));
  Frames(2);
  ASSERT_GT(LoadingCount(), 0) << "the return reloads behind the loading overlay";

  const std::weak_ptr<UIWalletV2TopWalletTop> weakTab = tab;
  const std::weak_ptr<UIWalletV2TopSubPageOverlayController> weakOverlay = overlay;
  const std::weak_ptr<ViewTestSubPage> weakSubPage = subPages.at(2);
  plat::Object::DestroyImmediate(tops.get());
  tops.reset();
  tab.reset();
  overlay.reset();
  subPages.clear();
  Frames(5);
  EXPECT_TRUE(weakTab.expired()) << "the wallet tab outlived its page";
  EXPECT_TRUE(weakOverlay.expired()) << "the overlay controller outlived its page";
  EXPECT_TRUE(weakSubPage.expired()) << "the sub-page outlived its page";
  EXPECT_EQ(LoadingCount(), 0);
}

}  // namespace
}  // namespace nerolu::test
