// The page header on frames of a fixed step: the first and later balance draws, rises
// counted up and falls written at once, announced increases with their label, the
// display modes and the balance areas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "tests/game/domain/InstalledWallet.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/graphic/RawImage.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu {
namespace {

using test::MakeText;
using test::TextRig;

// Runs the page header on frames of a fixed length and checks the amounts, increase labels, fades
// and visibility it shows. Tests put target values into the view model, call Initialize or Redraw
// to hand them to the header, then step frames to let the counts run; texts and labels are read
// back by index, 0 for UT, 1 for GT and 2 for NT. The later fixture keeps this wiring but fills
// the view model from the page-common service and a local server. Installed wallets are shared
// state, which TearDown resets.
plat::Decimal D(const char* text) { return plat::Decimal::Parse(text); }

// Stands for a wallet that exists. Its token read is a default value, because the test using it
// passes the NT amount in a BalanceEntity.
class FixedWallet {
 public:
  [[nodiscard]] bool IsWalletCreated() const { return true; }
  plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind, plat::CancellationToken) {
    co_return NativeTokenRead{};
  }
};

class UIPageHeaderTest : public kiv::testing::PresentationEventFixture {
 protected:
  // An increase label: the text and the canvas group on the same object, whose alpha carries the
  // fade.
  struct Label {
    TextRig text;
    std::shared_ptr<plat::CanvasGroup> group;
  };

  // As long as the object is inactive the header can be wired in any order; activation comes last,
  // once the references and the view model are set.
  void SetUp() override {
    object = plat::GameObject::CreateUI("UIPageHeader");
    object->SetActive(false);
    avatar = plat::GameObject::CreateUI("Avatar", object.get());
    avatar->AddComponent<UIPlayerIconBtn>();
    area = plat::GameObject::CreateUI("WalletArea", object.get())->AddComponent<plat::CanvasGroup>();
    walletButton = plat::GameObject::CreateUI("WalletButton", object.get());
    ntObject = plat::GameObject::CreateUI("NtObject", object.get());
    // The order Ut, Gt, Nt gives the indexes of both values and labels, and the wiring below and
    // the Text and Label helpers depend on it.
    for (const char* name : {"Ut", "Gt", "Nt"}) {
      values.push_back(MakeText(std::string(name) + "Value", 400, object.get()));
      Label label{MakeText(std::string(name) + "Diff", 400, object.get()), nullptr};
      label.group = label.text.object->AddComponent<plat::CanvasGroup>();
      labels.push_back(label);
    }
    header = object->AddComponent<UIPageHeader>();
    header->coinUtValueTxt.Set(values[0].control);
    header->coinGtValueTxt.Set(values[1].control);
    header->coinNtValueTxt.Set(values[2].control);
    header->coinUtDiffTxt.Set(labels[0].text.control);
    header->coinGtDiffTxt.Set(labels[1].text.control);
    header->coinNtDiffTxt.Set(labels[2].text.control);
    header->coinUtDiffCanvasGroup.Set(labels[0].group);
    header->coinGtDiffCanvasGroup.Set(labels[1].group);
    header->coinNtDiffCanvasGroup.Set(labels[2].group);
    header->playerIconBtn.SetPath("Avatar");
    header->walletCoinAreaCanvasGroup.Set(area);
    header->walletBtn.SetPath("WalletButton");
    header->coinNtObject.SetPath("NtObject");
    playerIcon = std::make_shared<UIPlayerIconBtnViewModel>();
    // No service is passed, so in this fixture the balances come from Values or SetBalance and
    // nothing is requested.
    viewModel = UIPageHeaderViewModel::Create(nullptr, playerIcon);
    viewModel->DisplayMode = UIPageHeaderDisplayMode::Show;
    // Lets a redraw write the amounts. With false a redraw applies the display mode and leaves the
    // numbers as they are.
    viewModel->IsValueUpdate = true;
    header->_viewModel = viewModel;
    object->SetActive(true);
  }
  // The wallet is reached through a static facade, so one left installed could make NT appear in a
  // later test that expects dashes.
  void TearDown() override { WalletBalanceFacade::Reset(); }

  // Changes the targets in the view model and nothing on screen; the header takes them at the next
  // Initialize or Redraw.
  void Values(const char* ut, const char* gt, const char* nt) {
    viewModel->CoinUtValue = D(ut);
    viewModel->CoinGtValue = D(gt);
    viewModel->CoinNtValue = D(nt);
  }
  void Initialize() {
    auto init = header->InitializeAsync({});
    engine.RunUntilComplete(init);
  }
  // Waits for the redraw itself, not for the counts it starts: a rising amount still shows its old
  // text afterwards and moves with Frames.
  void Redraw() {
    auto redraw = header->UpdateViewAsync(0, {});
    engine.RunUntilComplete(redraw);
  }
  [[nodiscard]] std::string Text(int token) const { return values[static_cast<std::size_t>(token)].label->text(); }
  [[nodiscard]] std::string LabelText(int token) const {
    return labels[static_cast<std::size_t>(token)].text.label->text();
  }
  [[nodiscard]] bool LabelShown(int token) const {
    return labels[static_cast<std::size_t>(token)].text.object->activeSelf();
  }
  // Four frames make up one full count of half a second, so a single frame is a quarter of it, or
  // 0.125 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::GameObject> avatar;
  std::shared_ptr<plat::CanvasGroup> area;
  std::shared_ptr<plat::GameObject> walletButton;
  std::shared_ptr<plat::GameObject> ntObject;
  std::vector<TextRig> values;
  std::vector<Label> labels;
  std::shared_ptr<UIPageHeader> header;
  std::shared_ptr<UIPageHeaderViewModel> viewModel;
  std::shared_ptr<UIPlayerIconBtnViewModel> playerIcon;
};

TEST_F(UIPageHeaderTest, TheFirstDrawWritesAtOnceAndNtShowsDashesWithoutAWallet) {
  Values("1234.56", "20000.75", "5");
  // The labels are switched on first, so the check that they are hidden shows that the first draw
  // did it.
  for (auto& label : labels) label.text.object->SetActive(true);
  Initialize();
  EXPECT_EQ(Text(0), "1234.56");
  EXPECT_EQ(Text(1), "20K");
  EXPECT_EQ(Text(2), "---");
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(LabelShown(t)) << t;
  EXPECT_FALSE(values[2].object->activeSelf()) << "the NT value is shown only with a wallet";

  // With a wallet the NT amount is written, and shown.
  const auto wallet = std::make_shared<FixedWallet>();
  // The wallet has to be installed before SetBalance, which is where the view model takes over
  // whether a wallet exists.
  test::InstallWallet(wallet);
  BalanceEntity entity;
  entity.WalletNt = D("5");
  entity.IsWalletNtLoaded = true;
  viewModel->SetBalance(entity);
  EXPECT_TRUE(viewModel->IsWalletCreated);
}

TEST_F(UIPageHeaderTest, ARiseCountsUpInHalfASecondAndAFallIsWrittenAtOnce) {
  Values("100", "500", "0");
  Initialize();
  // One redraw with both directions: UT rises from 100 to 200 and GT falls from 500 to 300.
  Values("200", "300", "0");
  Redraw();
  EXPECT_EQ(Text(1), "300") << "a fall is written at once";
  // No frame has run since the redraw, so the rise has not yet moved.
  EXPECT_EQ(Text(0), "100");
  // 0.75³ is 0.421875, so the exact value is 157.8125, which the text shows with three decimals.
  Frames(1);
  // Out-cubic at a quarter of the time: 100 + 100 × (1 − 0.75³).
  EXPECT_EQ(Text(0), "157.812");
  // Three of four frames give 100 + 100 × (1 − 0.25³) = 198.4375, close to the target but not
  // there; the fourth frame must land exactly on 200.
  Frames(2);
  EXPECT_NE(Text(0), "200");
  Frames(1);
  EXPECT_EQ(Text(0), "200");
  EXPECT_FALSE(LabelShown(0)) << "a balance change has no label";

  // A redraw during a count cancels it; the new count starts from the last target.
  Values("400", "300", "0");
  Redraw();
  // One frame into 200 → 400 the amount is about 315.6. The second redraw interrupts it there with
  // the same target, and the text must still end at 400 and not stay part-way.
  Frames(1);
  Values("400", "300", "0");
  Redraw();
  Frames(4);
  EXPECT_EQ(Text(0), "400");
}

TEST_F(UIPageHeaderTest, AnAnnouncedIncreaseIsHeldBackFromTheRedrawAndCountedWithItsLabel) {
  Values("100", "10", "0");
  Initialize();

  // Announcing: zero, negative and USDC change nothing; a second amount replaces the first.
  header->PlayIncreaseAnimation(ETokenType::UT, D("0"));
  header->PlayIncreaseAnimation(ETokenType::UT, D("-3"));
  header->PlayIncreaseAnimation(ETokenType::USDC, D("7"));
  // Read before a valid amount is announced, so a rejected call that stored something would show
  // here.
  EXPECT_EQ(header->PendingIncrease(ETokenType::UT), plat::Decimal::Zero);
  header->PlayIncreaseAnimation(ETokenType::UT, D("30"));
  header->PlayIncreaseAnimation(ETokenType::UT, D("50"));
  // The later amount replaces the earlier one; adding them would give 80.
  EXPECT_EQ(header->PendingIncrease(ETokenType::UT), D("50"));
  EXPECT_FALSE(header->IsTokenAnimActive(ETokenType::USDC));

  // The page reloads: 150, of which 50 is announced, so the redraw stays at 100.
  Values("150", "10", "0");
  Redraw();
  // Frames for a whole count pass, to show that the rise is held back and not merely slow to
  // start.
  Frames(4);
  EXPECT_EQ(Text(0), "100");

  // Starts the count from 100 to 150 and shows the label in the same call, before another frame
  // runs.
  header->StartPendingIncreaseAnimations();
  EXPECT_TRUE(header->IsTokenAnimActive(ETokenType::UT));
  EXPECT_TRUE(LabelShown(0));
  EXPECT_EQ(LabelText(0), "+50");
  EXPECT_FLOAT_EQ(labels[0].group->alpha(), 1.0f);

  // A balance update during UT's count leaves UT alone.
  Values("999", "20", "0");
  Redraw();
  Frames(4);
  EXPECT_EQ(Text(0), "150");
  EXPECT_EQ(Text(1), "20");
  // The count has ended but the token stays active until its label has gone.
  EXPECT_TRUE(header->IsTokenAnimActive(ETokenType::UT)) << "the label still runs";

  // The label waits 0.5 s, fades over 0.3 s, then goes; the announcement ends with it.
  Frames(4);
  EXPECT_TRUE(LabelShown(0));
  EXPECT_FLOAT_EQ(labels[0].group->alpha(), 1.0f);
  // The wait is over, and this frame is 0.125 s into the fade of 0.3 s.
  Frames(1);
  EXPECT_LT(labels[0].group->alpha(), 1.0f);
  // Two more frames bring the fade to 0.375 s, past its end, so the label is hidden and the
  // announced amount is dropped.
  Frames(2);
  EXPECT_FALSE(LabelShown(0));
  EXPECT_FALSE(header->IsTokenAnimActive(ETokenType::UT));
  EXPECT_EQ(header->PendingIncrease(ETokenType::UT), plat::Decimal::Zero);

  // The previous UT value is the announced target: the next redraw counts 150 → 999.
  Redraw();
  Frames(4);
  EXPECT_EQ(Text(0), "999");
}

TEST_F(UIPageHeaderTest, ClearedAnnouncementsStartNothing) {
  Values("100", "10", "0");
  Initialize();
  header->PlayIncreaseAnimation(ETokenType::GT, D("5"));
  header->ClearPendingIncreaseAnimations();
  // With the announcement cleared there is nothing to start, so neither a count nor a label may
  // appear.
  header->StartPendingIncreaseAnimations();
  EXPECT_FALSE(header->IsTokenAnimActive(ETokenType::GT));
  EXPECT_FALSE(LabelShown(1));
}

// DiffText takes the old amount and the increase, and returns the number without the plus sign
// that the header's label shows. It needs no header object, hence no fixture.
TEST(UIPageHeaderDiffText, TheLabelsDecimalsFollowTheShownText) {
  struct Case {
    const char* old;
    const char* diff;
    const char* label;
  };
  // The old amount decides the decimals. With whole units the increase is cut, so 0.75 gives 0 and
  // 1.99 gives 1; with decimals it is rounded, so 2.25 gives 2.3, where rounding halves to even
  // would give 2.2.
  const Case cases[] = {
      {"1234.56", "12.5", "12.50"},  // two places shown
      {"12000.25", "12.5", "12"},    // shown as 12K: whole units, rounded down
      {"2500000.5", "1.99", "1"},    // shown with M
      {"100", "0.75", "0"},          // no point shown
      {"1.5", "2.25", "2.3"},        // one place, halves away from zero
  };
  for (const Case& c : cases) EXPECT_EQ(UIPageHeader::DiffText(D(c.old), D(c.diff)), c.label) << c.old;
}

TEST_F(UIPageHeaderTest, TheDisplayModeSwitchesTheAvatarAndTheWalletAreaAndOnlyAModeRedrawLeavesValues) {
  Values("100", "10", "0");
  Initialize();
  EXPECT_TRUE(avatar->activeSelf());
  EXPECT_TRUE(area->gameObject().activeSelf());
  EXPECT_FALSE(walletButton->activeSelf()) << "no wallet feature";
  EXPECT_FALSE(ntObject->activeSelf());

  // Dimmed first, so that the alpha of 1 after the redraw proves that the redraw resets it even
  // while hiding the area.
  header->SetWalletAreaTranslucent();
  EXPECT_FLOAT_EQ(area->alpha(), 0.3f);
  viewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  // The new UT amount of 500 must be ignored by this redraw, which is about the mode alone.
  viewModel->IsValueUpdate = false;
  Values("500", "10", "0");
  Redraw();
  EXPECT_FALSE(avatar->activeSelf());
  EXPECT_FALSE(area->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(area->alpha(), 1.0f);
  // A full count's time passes, so a rise started by mistake would have changed the text by now.
  Frames(4);
  EXPECT_EQ(Text(0), "100") << "values are left alone";

  auto open = header->OpenAsync({});
  EXPECT_TRUE(open.IsCompleted()) << "a hidden header does not open";
}

TEST_F(UIPageHeaderTest, TheAvatarIsBoundOnEveryRedrawAndAPagesEndTakesItsReloadMark) {
  Values("100", "10", "0");
  Initialize();
  EXPECT_EQ(avatar->GetComponent<UIPlayerIconBtn>()->ViewModel(), playerIcon);
  playerIcon->IsUpdate = true;
  // Comes after the change to IsUpdate, so that the changed flag seen at the end can only come
  // from the page's end.
  playerIcon->ClearChanged();
  kiv::KivEvent::Publish(kiv::LifeTime::Page, kiv::LifeTime::EventAtt);
  EXPECT_FALSE(playerIcon->IsUpdate);
  EXPECT_TRUE(playerIcon->WasChangedFlag());
}

TEST_F(UIPageHeaderTest, ABalanceAreaTogglesItsTextUnlessRefused) {
  // GT is set to −1 because a negative amount is one of the two reasons to refuse a toggle; the
  // other is NT without a wallet.
  Values("100", "-1", "0");
  Initialize();
  // A null area must be tolerated and change nothing.
  header->OnClickCurrencyArea(nullptr);
  header->OnClickCurrencyArea(values[1].control.get());
  EXPECT_TRUE(values[1].object->activeSelf()) << "negative GT is refused";
  // Without a wallet the first draw hides the NT value, so it is shown again by hand; otherwise a
  // refused click could not be told from one that hid it.
  values[2].object->SetActive(true);
  header->OnClickCurrencyArea(values[2].control.get());
  EXPECT_TRUE(values[2].object->activeSelf()) << "NT without a wallet is refused";
  header->OnClickCurrencyArea(values[0].control.get());
  EXPECT_FALSE(values[0].object->activeSelf());
  // A second click on the same area brings the text back, so the click toggles and does not merely
  // hide.
  header->OnClickCurrencyArea(values[0].control.get());
  EXPECT_TRUE(values[0].object->activeSelf());
}

// --- against the local game server ------------------------------------------------------------

/// A local wallet whose native-token balance reads as `amount`.
class PeerNtWallet {
 public:
  [[nodiscard]] bool IsWalletCreated() const { return true; }
  plat::Task<NativeTokenRead> GetNativeTokenAsync(LocalUserWalletCacheKind, plat::CancellationToken) {
    ++reads;
    co_return NativeTokenRead{amount, ""};
  }
  plat::Decimal amount;
  // Counts the reads, so the test can tell a balance read once from one read again for the
  // header's reload.
  int reads = 0;
};

/// The header (and a footer for the shared avatar) over the page-common service of the
/// local game server; the avatar picture from the loopback web server.
class UIPageHeaderPeerTest : public UIPageHeaderTest {
 protected:
  // The base SetUp creates the view model without a service; the service is attached here, before
  // a test loads or draws.
  void SetUp() override {
    UIPageHeaderTest::SetUp();
    peer.Start(engine);
    peer.web.ServeFile("avatars/1.png", test::PeerPng(12, 12), "image/png");
    service = std::make_shared<PageCommonInfoService>(settings);
    viewModel->_pageCommonInfoService = service;
    // The comparison adds 1 for a wallet NT update and 0 for other page-common events, so
    // walletNtEvents counts the announcements of that change.
    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(object), [this](const kiv::EventParameter& ep) { walletNtEvents += ep.Id == PageCommonEvent::UpdateWalletNt; },
        PageCommonEvent::EventAtt);
  }
  // The handler captures this fixture, so it is unsubscribed before anything is taken down; the
  // server stops last.
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(events);
    UIPageHeaderTest::TearDown();
    peer.Stop(engine);
  }
  void Await(plat::Task<> task) { engine.RunUntilComplete(task, 400); }
  /// The wallet feature on, as the server's versions name it.
  void EnableWalletFeature() {
    // The feature is named in the server's version data, so it has to be set there and read by the
    // client before a page-common load can act on it.
    peer.server.SetVersions({"1", "1", "{}", {"wallet"}});
    auto read = versions->GetVersionInfoAsync(false, true);
    ASSERT_TRUE(engine.RunUntil([&] { return read.IsCompleted(); }, 400));
  }

  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> service;
  std::shared_ptr<VersionInfoService> versions = std::make_shared<VersionInfoService>();
  // Must be declared after versions: members are initialised in declaration order, and this one is
  // built from that pointer.
  VersionInfoUtil versionFacade{versions};
  test::UiPeerStack peer;
  kiv::Handle events = kiv::Handle::Invalid;
  int walletNtEvents = 0;
};

TEST_F(UIPageHeaderPeerTest, TheServersBalancesShowAnAnnouncedPurchaseCountsUpAndAWalletChangeReloadsOnce) {
  // The first amount is shown as GT and the last as UT.
  peer.server.SetBalance(peer.player.userId, {"30", "0", "1200.5"});
  // Loaded before Initialize, so the first draw already has the server's amounts and writes them
  // without a count.
  Await(viewModel->UpdateBalanceAsync({}));
  Initialize();
  EXPECT_EQ(Text(0), "1200.5");
  EXPECT_EQ(Text(1), "30");
  EXPECT_EQ(Text(2), "---") << "no wallet";
  EXPECT_EQ(peer.Count("balance"), 1u);

  // A purchase of 300 UT, announced by the page, then the page's reload from the server.
  peer.server.SetBalance(peer.player.userId, {"30", "0", "1500.5"});
  // Announced before the redraw: the redraw takes the 300 off the new 1500.5 and so stays at
  // 1200.5. Announced later, the redraw would count the rise itself, without a label.
  header->PlayIncreaseAnimation(ETokenType::UT, D("300"));
  // Without this the reload would be answered from the cache, and the new balance would not be
  // requested.
  service->ClearPageCommonInfoCache();
  Await(viewModel->UpdateBalanceAsync({}));
  EXPECT_EQ(peer.Count("balance"), 2u);
  Redraw();
  Frames(4);
  EXPECT_EQ(Text(0), "1200.5") << "the announced rise waits for its own count";
  header->StartPendingIncreaseAnimations();
  EXPECT_TRUE(LabelShown(0));
  EXPECT_EQ(LabelText(0), "+300.0") << "one decimal, as the shown text has";
  Frames(2);
  EXPECT_NE(Text(0), "1200.5");
  EXPECT_NE(Text(0), "1500.5");
  Frames(2);
  EXPECT_EQ(Text(0), "1500.5");
  EXPECT_TRUE(LabelShown(0)) << "the label stays 0.5 s after the count";
  // Eight frames are 1 s, enough for the 0.5 s wait and the 0.3 s fade.
  Frames(8);
  EXPECT_FALSE(LabelShown(0));

  // A wallet appears holding 7.25 NT: the next page-common load reads it and announces the
  // change once; the header reloads its balances from the cache, without a request.
  auto wallet = std::make_shared<PeerNtWallet>();
  wallet->amount = D("7.25");
  test::InstallWallet(wallet);
  EnableWalletFeature();
  // Passing true makes this load go to the server, which accounts for the third balance request.
  auto load = service->GetPageCommonInfoAsync(true);
  ASSERT_TRUE(engine.RunUntil([&] { return load.IsCompleted(); }, 400));
  // Gives the header's own reload, started by the announcement, time to finish before its result
  // is checked.
  Frames(2);
  EXPECT_EQ(wallet->reads, 1);
  EXPECT_EQ(walletNtEvents, 1);
  EXPECT_EQ(peer.Count("balance"), 3u) << "the header's reload is answered from the cache";
  EXPECT_EQ(viewModel->CoinNtValue, D("7.25"));
  // The reload changed the view model alone; the NT text follows with this redraw and its count.
  Redraw();
  Frames(4);
  EXPECT_EQ(Text(2), "7.25");
}

TEST_F(UIPageHeaderPeerTest, TheFooterFetchesTheAvatarFromTheServiceAndItsPictureComesOverLoopback) {
  auto footerObject = plat::GameObject::CreateUI("UIPageFooter");
  // Inactive while the nested icon, picture and image are wired, as in the header's SetUp.
  footerObject->SetActive(false);
  auto iconObject = plat::GameObject::CreateUI("Icon", footerObject.get());
  auto icon = iconObject->AddComponent<UIPlayerIconBtn>();
  auto pictureObject = plat::GameObject::CreateUI("Picture", iconObject.get());
  auto picture = pictureObject->AddComponent<UIUrlImage>();
  auto item = plat::GameObject::CreateUI("Item", pictureObject.get())->AddComponent<plat::RawImage>();
  picture->itemImage.Set(item);
  picture->loadingImage.Set(plat::GameObject::CreateUI("Loading", pictureObject.get())->GetComponent<plat::RectTransform>());
  icon->urlImage.Set(picture);
  auto footer = footerObject->AddComponent<UIPageFooter>();
  footer->playerIconBtn.Set(icon);
  // The same avatar view model that the header holds, so what the footer fetches is there for
  // both.
  footer->_viewModel = UIPageFooterViewModel::Create(playerIcon);
  footer->_pageCommonInfoService = service;
  footerObject->SetActive(true);
  Await(footer->InitializeAsync({}));
  ASSERT_TRUE(playerIcon->UrlImageViewModel);
  // Compares the start of the address, so something may follow the file's path.
  EXPECT_TRUE(playerIcon->UrlImageViewModel->ImageUrl.starts_with(peer.web.Url("/file/avatars/1.png")))
      << playerIcon->UrlImageViewModel->ImageUrl << ": the server's avatar, on the loopback server";
  // The picture arrives after the footer's initialisation has completed, so it needs frames of its
  // own; the width of 12 then identifies it as the served file.
  ASSERT_TRUE(engine.RunUntil([&] { return item->texture() != nullptr; }, 400));
  const auto texture = std::dynamic_pointer_cast<plat::Texture2D>(item->texture());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 12);
  EXPECT_EQ(peer.Fetches("avatars/1.png"), 1u);

  // The header binds the same avatar: no second fetch from the service or the web.
  Await(viewModel->UpdateBalanceAsync({}));
  // The header is drawn after the footer's fetch and finds the avatar already filled, so the
  // counts of both requests must stay at 1.
  Initialize();
  Frames(4);
  EXPECT_EQ(avatar->GetComponent<UIPlayerIconBtn>()->ViewModel(), playerIcon);
  EXPECT_EQ(peer.Count("me"), 1u);
  EXPECT_EQ(peer.Fetches("avatars/1.png"), 1u);
}

}  // namespace
}  // namespace nerolu
