// The wallet notices opened through UIUtil on their real templates: the receive dialog's
// address and QR code (read back by the framework's decoder and by zbarimg), its mismatch
// warning, copy and long-press close on the stepped clock; the colour entries of the
// transaction notice; the explorer page in the web view against a loopback web server; the
// no-wallet, fatal-error and recovery-phrase-error notices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/device/qr/QRCodeDecoder.h"
#include "framework/device/webview/WebViewController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/EnvUtil.h"
#include "game/ui/dialog/UIDialogLongPressClose.h"
#include "game/ui/dialog/wallet/UINoWalletDialog.h"
#include "game/ui/dialog/wallet/UIReceiveWalletDialog.h"
#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialog.h"
#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"
#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/device/Clipboard.h"
#include "platform/ui/text/RichText.h"
#include "tests/game/ui/dialog/wallet/WalletDialogTestSupport.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/platform/crypto/CryptoTestSupport.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// Opens the wallet notices through UIUtil on their templates, taps their buttons and checks the
// texts, sprites and results that come out. What a dialog shows comes from its view model, filled
// before the opening starts, and its colours from the chain chosen with SetChain. An opening stays
// pending while frames are stepped, and RunToEnd drives it to its result, so one dialog has closed
// before the next one opens. The receive tests share a replaceable device address; the history
// test loads its page from a loopback server and looks at the requests that server has seen.
constexpr const char* kDeviceAddress = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";

// Supplies the device's address to the receive dialog from a member instead of from a wallet, and
// keeps a folder for the picture and text file that pass between the test and zbarimg.
class WalletNoticeDialogsTest : public WalletDialogFixture {
 protected:
  void SetUp() override {
    WalletDialogFixture::SetUp();
    receive = Model<UIReceiveWalletDialogViewModel>();
    // The callback reads the member when it is called, so a case changes the device's address by
    // assigning `localAddress`, even after SetUp. A nullopt means that the device has no wallet.
    receive->LocalWalletAddress = [this]() -> std::optional<std::string> { return localAddress; };
  }
  [[nodiscard]] std::shared_ptr<UIReceiveWalletDialog> Receive() const { return DialogAs<UIReceiveWalletDialog>("ReceiveWallet"); }
  /// The code's pixels as zbarimg reads them: a PNG, top row first.
  std::filesystem::path WriteCodePng(const plat::Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const auto pixels = texture.GetRawTextureData();
    // Raw texture data starts at the bottom row and a PNG at the top one, so row 0 of this copy is
    // taken from row h - 1. With a 240 pixel wide code, one row is 240 * 4 = 960 bytes.
    std::vector<std::uint8_t> top(pixels.size());
    for (int row = 0; row < h; ++row)
      std::copy_n(pixels.data() + static_cast<std::size_t>(h - 1 - row) * w * 4, w * 4, top.data() + static_cast<std::size_t>(row) * w * 4);
    // a quiet zone around it, which the dialog's code (margin 0) leaves to its frame
    const int pad = 16;
    const int pw = w + 2 * pad;
    // Filled with 255 in all four channels, which makes the border opaque white. A 240 pixel code
    // with 16 pixels on either side becomes 272 by 272.
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(pw) * (h + 2 * pad) * 4, 255);
    // Each code row moves down and right by the border. The first pixel of a 240 pixel code lands
    // at byte (16 * 272 + 16) * 4 = 17472.
    for (int row = 0; row < h; ++row)
      std::copy_n(top.data() + static_cast<std::size_t>(row) * w * 4, w * 4,
                  padded.data() + (static_cast<std::size_t>(row + pad) * pw + pad) * 4);
    const auto png = plat::EncodePng(pw, h + 2 * pad, padded);
    const auto path = folder.File("code.png");
    plat::test::WriteFile(path, png);
    return path;
  }

  std::shared_ptr<UIReceiveWalletDialogViewModel> receive;
  std::optional<std::string> localAddress = std::string(kDeviceAddress);
  test_support::TemporaryFolder folder;
};

TEST_F(WalletNoticeDialogsTest, TheReceiveCodeDecodesBackToTheDevicesAddress) {
  // the server's copy in another letter case is the same address
  std::string serverCopy = kDeviceAddress;
  // The parameter is an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold.
  std::transform(serverCopy.begin(), serverCopy.end(), serverCopy.begin(), [](unsigned char c) { return std::tolower(c); });
  receive->Address = serverCopy;
  auto opening = OpenShown(&UIUtil::OpenReceiveWalletDialogAsync, "ReceiveWallet");
  // The label keeps the device's own mixed-case spelling and not the lower-case copy from the
  // server.
  EXPECT_EQ(LabelText("ReceiveWallet", "Panel/Address"), kDeviceAddress);
  EXPECT_FALSE(IsObjectShown("ReceiveWallet", "Panel/Mismatch"));
  ASSERT_TRUE(IsObjectShown("ReceiveWallet", "Panel/QrArea/Code"));
  // Held in a local because the pixels are needed again for the PNG after the dialog has closed.
  const auto texture = Receive()->QrTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 240) << "sized to the code's area";
  EXPECT_EQ(Find("ReceiveWallet", "Panel/QrArea/Code")->GetComponent<plat::RawImage>()->texture(), texture);

  kiv::QRCodeDecoder decoder;
  // The decoder has to be told that the rows start at the bottom. Read in the other order, the
  // code would be mirrored.
  EXPECT_EQ(decoder.Decode(texture->GetRawTextureData(), texture->width(), texture->height(),
                           kiv::QRCodeDecoder::RowOrder::BottomRowFirst),
            std::optional<std::string>(kDeviceAddress));
  EXPECT_TRUE(Tap("ReceiveWallet", "Buttons/Copy"));
  EXPECT_EQ(RunToEnd(opening), UIReceiveWalletDialogResult::Decision);

  const auto png = WriteCodePng(*texture);
  // This stands after the framework decoder's checks on purpose: GTEST_SKIP returns from the test
  // body, so on a machine without the tool only the lines below it go unchecked.
  if (plat::test::RunCommand("command -v zbarimg").status != 0) {
    GTEST_SKIP() << "zbarimg is not installed (zbar-tools, scripts/setup.sh): the second decoder's check is skipped";
  }
  const auto readBack = folder.File("code.txt");
  // With --raw the symbology prefix is left out, so the file holds just the decoded text and a
  // line end.
  const auto zbar = plat::test::RunCommand("zbarimg --quiet --raw --nodbus " + plat::test::Quote(png) + " > " +
                                           plat::test::Quote(readBack));
  ASSERT_EQ(zbar.status, 0) << zbar.output;
  const auto bytes = plat::test::ReadFile(readBack);
  // The line end after the decoded text is not part of the address and is cut off before
  // comparing.
  std::string read(bytes.begin(), bytes.end());
  while (!read.empty() && (read.back() == '\n' || read.back() == '\r')) read.pop_back();
  EXPECT_EQ(read, kDeviceAddress);
}

// The warning needs an address on both sides and a difference between them; the code needs a
// device address and no warning. An empty server copy therefore still gives a code, while a device
// without a wallet gives neither, although the server holds an address.
TEST_F(WalletNoticeDialogsTest, AServerAddressOtherThanTheDevicesWarnsAndShowsNoCode) {
  struct Case {
    const char* what;
    std::optional<std::string> local;
    std::string server;
    std::string label;
    bool warning;
    bool code;
  };
  const Case cases[] = {
      {"the same address", std::string(kDeviceAddress), kDeviceAddress, kDeviceAddress, false, true},
      {"the server holds another address", std::string(kDeviceAddress), "0x1111111111111111111111111111111111111111",
       kDeviceAddress, true, false},
      {"the server holds none yet", std::string(kDeviceAddress), "", kDeviceAddress, false, true},
      {"no wallet on the device", std::nullopt, kDeviceAddress, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    localAddress = c.local;
    receive->Address = c.server;
    // One model serves all four cases, so both addresses are in place before it is marked changed
    // and the dialog opens.
    receive->SetChanged();
    auto opening = OpenShown(&UIUtil::OpenReceiveWalletDialogAsync, "ReceiveWallet");
    EXPECT_EQ(LabelText("ReceiveWallet", "Panel/Address"), c.label);
    EXPECT_EQ(IsObjectShown("ReceiveWallet", "Panel/Mismatch"), c.warning);
    EXPECT_EQ(IsObjectShown("ReceiveWallet", "Panel/QrArea/Code"), c.code);
    // Hiding the object is not enough: when no code may be shown, there must be no texture either.
    EXPECT_EQ(Receive()->QrTexture() != nullptr, c.code);
    // copy takes what the label shows
    plat::Clipboard::set_text("before");
    EXPECT_TRUE(Tap("ReceiveWallet", "Buttons/Copy"));
    EXPECT_EQ(RunToEnd(opening), UIReceiveWalletDialogResult::Decision);
    // Without a wallet the label is empty, and the clipboard has to go from "before" to empty,
    // which proves that copy ran in that case too.
    EXPECT_EQ(plat::Clipboard::text(), c.label);
  }
}

TEST_F(WalletNoticeDialogsTest, TheReceiveGuardClosesOnlyAfterTheWholeHoldOnTheSteppedClock) {
  auto opening = OpenShown(&UIUtil::OpenReceiveWalletDialogAsync, "ReceiveWallet");
  // The press is given to the component directly and not through pointer events, so that its start
  // and end fall on exact frames.
  const auto guard = Find("ReceiveWallet", "TouchGuardUnder")->GetComponent<UIDialogLongPressClose>();
  ASSERT_TRUE(guard);
  // 500 ms is 15 frames of the fixed step: released after 14, nothing closes
  guard->BeginPress();
  Frames(14);
  guard->EndPress();
  // Thirty frames are a full second, so a timer that kept running after the release would have
  // closed the dialog by now.
  Frames(30);
  EXPECT_FALSE(opening.IsCompleted());
  EXPECT_TRUE(IsShown("ReceiveWallet"));
  guard->BeginPress();
  Frames(14);
  EXPECT_FALSE(opening.IsCompleted()) << "the new press waits the whole time";
  // 14 + 3 = 17 frames are about 567 ms, past the 500 ms that the fixture sets.
  Frames(3);
  // A long press ends the opening with the framework's Cancel hash, unlike the copy button, which
  // gives Decision.
  EXPECT_EQ(RunToEnd(opening, 10), kiv::Kiv::H("Cancel"));
}

TEST_F(WalletNoticeDialogsTest, TheSubmitNoticeTakesTheSpendingEntryOnTheSpendingSideWhateverTheChain) {
  // `chain` is the chain that is selected and `entry` the colour entry expected for it. They
  // differ on the spending side, where the NoChain entry is taken for Polygon and Base alike.
  struct Case {
    UITransactionSubmitDialogDisplayMode mode;
    ChangeColorChainEnum chain;
    ChangeColorChainEnum entry;
    const char* bg;
  };
  const Case cases[] = {
      {UITransactionSubmitDialogDisplayMode::Spending, ChangeColorChainEnum::Polygon, ChangeColorChainEnum::NoChain, "bg_spending"},
      {UITransactionSubmitDialogDisplayMode::Spending, ChangeColorChainEnum::Base, ChangeColorChainEnum::NoChain, "bg_spending"},
      {UITransactionSubmitDialogDisplayMode::Wallet, ChangeColorChainEnum::Polygon, ChangeColorChainEnum::Polygon, "bg_polygon"},
      {UITransactionSubmitDialogDisplayMode::Wallet, ChangeColorChainEnum::Base, ChangeColorChainEnum::Base, "bg_base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.chain));
    SetChain(c.chain);
    Model<UITransactionSubmitDialogViewModel>()->DisplayMode = c.mode;
    Model<UITransactionSubmitDialogViewModel>()->SetChanged();
    auto opening = OpenShown(&UIUtil::OpenTransactionSubmitDialogAsync, "TransactionSubmit");
    const auto view = DialogAs<UITransactionSubmitDialog>("TransactionSubmit");
    // Ends the test when no entry was found, since the next line reaches into the optional.
    ASSERT_TRUE(view->ColorData().has_value());
    EXPECT_EQ(view->ColorData()->chainEnum, c.entry);
    // The entry chosen must also have reached the panel: its sprite is checked apart from the
    // data.
    EXPECT_EQ(Find("TransactionSubmit", "Panel")->GetComponent<plat::Image>()->spriteName(), c.bg);
    EXPECT_TRUE(Tap("TransactionSubmit", "Buttons/Center"));
    EXPECT_EQ(RunToEnd(opening), UITransactionSubmitDialogResult::Decision);
  }
}

TEST_F(WalletNoticeDialogsTest, TheSimpleNoticesShowTheirTextsAndCloseWithTheirOwnResults) {
  // Base stays selected until Polygon is set further down, so the fatal-error notice must show
  // bg_base and the recovery-phrase-error notice bg_polygon.
  SetChain(ChangeColorChainEnum::Base);
  Model<UINoWalletDialogViewModel>()->MessageText = "You have no wallet yet.";
  auto noWallet = OpenShown(&UIUtil::OpenNoWalletDialogAsync, "NoWallet");
  EXPECT_EQ(LabelText("NoWallet", "Panel/Message"), "You have no wallet yet.");
  EXPECT_TRUE(Tap("NoWallet", "Buttons/CreateWallet"));
  EXPECT_EQ(RunToEnd(noWallet), UINoWalletDialogResult::Decision);

  auto fatal = Model<UIWalletFatalErrorDialogViewModel>();
  fatal->ErrorTitle = "Wallet error";
  fatal->ErrorMessage = "The wallet cannot be read.";
  auto fatalOpening = OpenShown(&UIUtil::OpenWalletFatalErrorDialogAsync, "WalletFatalError");
  EXPECT_EQ(LabelText("WalletFatalError", "Panel/Title"), "Wallet error");
  EXPECT_EQ(LabelText("WalletFatalError", "Panel/Message"), "The wallet cannot be read.");
  EXPECT_EQ(Find("WalletFatalError", "Panel")->GetComponent<plat::Image>()->spriteName(), "bg_base");
  EXPECT_TRUE(Tap("WalletFatalError", "Buttons/Decision"));
  const std::int64_t fatalResult = RunToEnd(fatalOpening);
  // The result is a signed 64-bit number and this constant has its top bit set, so as a signed
  // value it is negative. The cast compares the same bits as unsigned.
  EXPECT_EQ(static_cast<std::uint64_t>(fatalResult), 0xcf3ac2b5a4e040c3ULL);
  // The button is named Decision, yet its result is not the hash of that word; a caller comparing
  // with H("Decision") would miss this closing.
  EXPECT_NE(fatalResult, kiv::Kiv::H("Decision"));

  SetChain(ChangeColorChainEnum::Polygon);
  auto phraseError = OpenShown(&UIUtil::OpenRecoveryPhraseErrorDialogAsync, "RecoveryPhraseError");
  EXPECT_EQ(Find("RecoveryPhraseError", "Panel")->GetComponent<plat::Image>()->spriteName(), "bg_polygon");
  EXPECT_EQ(Find("RecoveryPhraseError", "Buttons/Decision")->GetComponent<plat::Image>()->spriteName(),
            "decisionButton_polygon");
  EXPECT_TRUE(Tap("RecoveryPhraseError", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(phraseError), UIRecoveryPhraseErrorDialogResult::Decision);

  // Either button ends the opening, so the dialog is opened afresh for each one. The paths here
  // lack the leading "Panel/", which is added at the tap.
  for (const auto& [button, result] : {std::pair{"Buttons/GoogleDrive", UISaveRecoveryPhraseDialogResult::GoogleDrive},
                                       std::pair{"Buttons/RecoveryPhrase", UISaveRecoveryPhraseDialogResult::RecoveryPhrase}}) {
    auto save = OpenShown(&UIUtil::OpenSaveRecoveryPhraseDialogAsync, "SaveRecoveryPhrase");
    EXPECT_TRUE(Tap("SaveRecoveryPhrase", std::string("Panel/") + button));
    EXPECT_EQ(RunToEnd(save), result);
  }
}

TEST_F(WalletNoticeDialogsTest, TheDriveExplanationWidensOnceInChineseHoweverOftenItOpens) {
  struct Case {
    const char* locale;
    float spacing;
  };
  // If the widening piled up, the three zh-CN openings would show 50, 100 and 150. English then
  // has to come back to 0, and zh-Hant has to widen again after it.
  const Case cases[] = {{"zh-CN", 50.0f}, {"zh-CN", 50.0f}, {"zh-CN", 50.0f}, {"en-US", 0.0f}, {"zh-Hant", 50.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const auto locale = kiv::KivLocalize::GetLocaleFromActiveLocaleList(c.locale);
    ASSERT_TRUE(locale.has_value());
    kiv::KivLocalize::SetSelectLocale(*locale);
    auto opening = OpenShown(&UIUtil::OpenSaveRecoveryPhraseDialogAsync, "SaveRecoveryPhrase");
    Frames(2);
    EXPECT_FLOAT_EQ(Find("SaveRecoveryPhrase", "Panel/GoogleDriveText")->GetComponent<plat::RichText>()->lineSpacing(),
                    c.spacing);
    EXPECT_TRUE(Tap("SaveRecoveryPhrase", "Panel/Buttons/RecoveryPhrase"));
    EXPECT_EQ(RunToEnd(opening), UISaveRecoveryPhraseDialogResult::RecoveryPhrase);
  }
  // The locale is chosen through a static call and not through the fixture, so en-US is selected
  // again for whatever runs next.
  kiv::KivLocalize::SetSelectLocale(*kiv::KivLocalize::GetLocaleFromActiveLocaleList("en-US"));
}

// Sets web credentials and serves the explorer page from a loopback server. Because credentials
// really are configured, a request without an authorization header shows that they were withheld
// and not that there were none to send.
class TransactionHistoryDialogTest : public WalletDialogFixture {
 protected:
  void SetUp() override {
    WalletDialogFixture::SetUp();
    // the build's web credentials are set: the explorer must still not get them
    const std::string iv = "WalletHistoryIv!";
    // User and password are encrypted under the same IV that is handed over with them. The IV is
    // 16 characters long, one AES block, and the `key` member is built before SetUp runs, so the
    // key is already in place.
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("web-user", iv),
                                  kiv::EncryptionUtil::EncryptAesBase64("web pass", iv), iv);
  }
  void TearDown() override {
    // These settings are made through a static call and would otherwise stay set for the tests
    // that follow.
    EnvUtil::SetBasicAuthSettings("", "", "");
    WalletDialogFixture::TearDown();
  }
  // Finds the controller through the dialog's own reference on every call. The dialog is
  // dereferenced unchecked, so it must have been opened first.
  [[nodiscard]] std::shared_ptr<kiv::WebViewController> Controller() const {
    const auto view = DialogAs<UITransactionHistoryDialog>("TransactionHistory");
    return view->webViewController.Get(*view);
  }

  plat::test::LocalHttpServer explorer;
  // 32 characters, the key length of AES-256. As a member it is in force from before SetUp until
  // after TearDown.
  test_support::ScopedEncryptKey key{"WalletHistoryKey32LettersDigits0"};
};

TEST_F(TransactionHistoryDialogTest, TheExplorerPageGetsNoCredentialsAndOnlyBackCloses) {
  SetChain(ChangeColorChainEnum::Polygon);
  const std::string url = explorer.Url("/hello");
  Model<UITransactionHistoryDialogViewModel>()->WebViewUrl = url;
  auto opening = OpenShown(&UIUtil::OpenTransactionHistoryDialogAsync, "TransactionHistory");
  // The page arrives over a real loopback connection, so the wait is for the button to appear and
  // not for a fixed number of frames.
  ASSERT_TRUE(RunUntil([&] { return IsObjectShown("TransactionHistory", "Buttons/Back"); })) << "shown once loaded";
  EXPECT_TRUE(IsObjectShown("TransactionHistory", "Buttons/Browser"));
  EXPECT_FALSE(IsObjectShown("TransactionHistory", "CenterLoading"));
  ASSERT_TRUE(Controller()->webView());
  EXPECT_EQ(Controller()->webView()->url(), url);
  // Without this check the header loop would pass on an empty list, having looked at no request at
  // all.
  ASSERT_FALSE(explorer.Seen().empty());
  for (const auto& seen : explorer.Seen()) EXPECT_EQ(seen.HeaderCount("AUTHORIZATION"), 0U) << seen.path;
  EXPECT_EQ(Controller()->objectFuncMapper().GetEventCount("OnClickBack"), 0) << "nothing of the dialog to call";
  EXPECT_EQ(Find("TransactionHistory", "Buttons/Back/Arrow")->GetComponent<plat::Image>()->color(),
            ChangeColorDefine::GetColor(ChangeColorChainEnum::Polygon, ChangeColorDefineColorType::Main));

  // The list of opened URLs is reached through a static call and may already hold entries, so the
  // two taps are counted from here.
  const std::size_t openedBefore = plat::Application::OpenedUrls().size();
  EXPECT_TRUE(Tap("TransactionHistory", "Buttons/Browser"));
  Frames(2);
  // The second tap shows that the button keeps working: every tap adds one opened URL.
  EXPECT_TRUE(Tap("TransactionHistory", "Buttons/Browser"));
  Frames(2);
  const auto opened = plat::Application::OpenedUrls();
  ASSERT_EQ(opened.size(), openedBefore + 2);
  EXPECT_EQ(opened.back(), url);
  EXPECT_FALSE(opening.IsCompleted()) << "the browser button leaves the dialog open";

  EXPECT_TRUE(Tap("TransactionHistory", "Buttons/Back"));
  EXPECT_EQ(RunToEnd(opening), UITransactionHistoryDialogResult::Decision);
  // The controller can still be looked up after the closing; it is its web view that has to be
  // gone.
  EXPECT_EQ(Controller()->webView(), nullptr) << "back destroys the web view";
}

}  // namespace
}  // namespace nerolu::test
