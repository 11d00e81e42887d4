// A chain call of a send that fails for a moment: the local chain behind a relay that
// answers one request of a chosen method with an HTTP status and no body (as a fault
// proxy or a gateway does), everything else forwarded. The confirmation shows the failure
// in place and keeps its decision off, nothing is sent, no overlay stays counted open, the
// failed request leaves a log line; cancelling returns to the form, whose next transfer
// goes through.

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "tests/game/pages/wallet/transfer/WalletSendTestSupport.h"

namespace nerolu::test {
namespace {

/// Forwards JSON-RPC requests to `upstream`; once armed, the next request of the armed
/// method is answered with the armed status and an empty body instead (not forwarded).
class OneFaultRelay {
 public:
  explicit OneFaultRelay(std::string upstream) : upstream_(std::move(upstream)) {
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      const auto body = nlohmann::json::parse(req.body, nullptr, false);
      const std::string method = body.is_object() ? body.value("method", std::string()) : std::string();
      {
        std::lock_guard lock(mutex_);
        methods_.push_back(method);
        if (!armedMethod_.empty() && method == armedMethod_) {
          armedMethod_.clear();
          ++faults_;
          res.status = armedStatus_;
          return;
        }
      }
      httplib::Client client(upstream_);
      client.set_read_timeout(20, 0);
      const auto answer = client.Post("/", req.body, "application/json");
      if (!answer) {
        res.status = 599;
        return;
      }
      res.status = answer->status;
      res.set_content(answer->body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~OneFaultRelay() {
    server_.stop();
    thread_.join();
  }
  OneFaultRelay(const OneFaultRelay&) = delete;
  OneFaultRelay& operator=(const OneFaultRelay&) = delete;

  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Arm(std::string method, int status) {
    std::lock_guard lock(mutex_);
    armedMethod_ = std::move(method);
    armedStatus_ = status;
  }
  [[nodiscard]] int Faults() const {
    std::lock_guard lock(mutex_);
    return faults_;
  }
  [[nodiscard]] std::vector<std::string> Methods() const {
    std::lock_guard lock(mutex_);
    return methods_;
  }

 private:
  std::string upstream_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::string armedMethod_;
  int armedStatus_ = 502;
  int faults_ = 0;
  std::vector<std::string> methods_;
};

class WalletSendChainFaultTest : public WalletSendFixture {
 protected:
  void SetUp() override {
    WalletSendFixture::SetUp();
    if (HasFatalFailure()) return;
    // Both controllers reach the chain through the relay from here on.
    relay = std::make_unique<OneFaultRelay>(WalletTabChain().Url());
    for (kiv::EvmChainController* chain : {static_cast<kiv::EvmChainController*>(evm.get()),
                                           static_cast<kiv::EvmChainController*>(projectChain.get())}) {
      auto relayed = std::make_shared<kiv::EvmChainSettings>(*chain->GetCurrentChainSettings());
      relayed->chainRpcEndPointUrl = relay->Url();
      chain->CurrentChainSettings = relayed;
    }
  }
  void TearDown() override {
    WalletSendFixture::TearDown();
    relay.reset();
  }

  /// Opens the send-token page and runs a UT send of `amount` up to its confirmation.
  void ReachConfirmation(const std::string& amount) {
    tokenModel->SelectedTokenType = ETokenType::UT;
    OpenSubPage(1);
    Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
    Type(tokenForm->amountInputField.Get(*tokenForm), amount);
    tokenForm->OnClickTransferBtn();
    ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferToken") && LoadingCount() == 0; }, 20000));
    ASSERT_TRUE(Model<UIConfirmTransferTokenDialogViewModel>()->IsEnableTransfer);
  }

  std::unique_ptr<OneFaultRelay> relay;
};

TEST_F(WalletSendChainFaultTest, AFailedGasPriceShowsOnTheConfirmationAndTheNextTransferGoesThrough) {
  const plat::Decimal before = BalanceOf(ETokenType::UT, second);
  ReachConfirmation("0.25");
  const auto confirm = Model<UIConfirmTransferTokenDialogViewModel>();

  plat::MemoryLogSink log;
  relay->Arm("eth_gasPrice", 502);
  PressWhenShown("ConfirmTransferToken", "Buttons/Decision");
  ASSERT_TRUE(RunUntil([&] { return !confirm->IsEnableTransfer && LoadingCount() == 0; }, 20000))
      << "faults " << relay->Faults() << ", loading " << LoadingCount();
  Frames(3);  // the view's redraw of the changed model
  EXPECT_EQ(relay->Faults(), 1);
  for (const std::string& method : relay->Methods()) EXPECT_NE(method, "eth_sendRawTransaction") << "nothing is sent";

  // The confirmation stays open with the failure in place and its decision off.
  EXPECT_TRUE(IsShown("ConfirmTransferToken"));
  EXPECT_FALSE(IsShown("TransactionSubmit"));
  EXPECT_NE(confirm->AlertDialogMessage.find("eth_gasPrice"), std::string::npos) << confirm->AlertDialogMessage;
  EXPECT_TRUE(IsObjectShown("ConfirmTransferToken", "FeeError"));
  EXPECT_EQ(LabelText("ConfirmTransferToken", "FeeError/Message/Label"), confirm->AlertDialogMessage);
  EXPECT_FALSE(IsInteractable("ConfirmTransferToken", "Buttons/Decision"));
  EXPECT_EQ(BalanceOf(ETokenType::UT, second), before);
  EXPECT_TRUE(failures.empty()) << "the failure is the send's result, not a failed task";

  // The failed request is in the log with its method and the status.
  bool logged = false;
  for (const auto& message : log.messages())
    logged = logged || (message.condition.find("network failure: eth_gasPrice") != std::string::npos &&
                        message.condition.find("502") != std::string::npos);
  EXPECT_TRUE(logged) << "no log line names the failed request";

  // The player's way on: cancel, back on the form, the transfer again.
  PressWhenShown("ConfirmTransferToken", "Buttons/Cancel");
  ASSERT_TRUE(RunUntil(
      [&] {
        return !IsShown("ConfirmTransferToken") && !tokenForm->IsTransferRunning() &&
               tokenForm->gameObject().activeInHierarchy();
      },
      20000));
  EXPECT_TRUE(base->returns.empty()) << "the page stays open on its form";
  tokenForm->OnClickTransferBtn();
  ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferToken") && LoadingCount() == 0; }, 20000));
  EXPECT_TRUE(confirm->IsEnableTransfer) << "a new opening is enabled again";
  const std::size_t returned = base->returns.size();
  PressWhenShown("ConfirmTransferToken", "Buttons/Decision");
  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntil([&] { return base->returns.size() > returned && LoadingCount() == 0; }, 20000));
  EXPECT_EQ(BalanceOf(ETokenType::UT, second) - before, plat::Decimal::Parse("0.25"));
  EXPECT_TRUE(failures.empty());
}

// The native send as a player makes it: the form opens on UT, whose balance read meets a
// 503 on its call, the native coin is chosen, and the first estimate meets a 503 too. Both
// stay on the form (no failed task, no error dialog); the next transfer goes through.
TEST_F(WalletSendChainFaultTest, AFailedTokenReadAndAFailedNativeEstimateStayOnTheForm) {
  relay->Arm("eth_call", 503);
  tokenModel->SelectedTokenType = ETokenType::UT;
  OpenSubPage(1);  // fails the test on any failed task
  EXPECT_EQ(relay->Faults(), 1) << "the form's UT read went through the relay";

  tokenModel->SelectTokenAction = [this](plat::CancellationToken) {
    tokenModel->SelectedTokenType = ETokenType::NT;
    return plat::Task<>::CompletedTask();
  };
  tokenForm->OnClickTokenSelectBtn();
  ASSERT_TRUE(RunUntil([&] { return LoadingCount() == 0 && !tokenForm->IsLoading(); }, 20000));
  EXPECT_EQ(tokenModel->SelectedTokenPayableValue.Value, BalanceOf(ETokenType::NT, WalletTabChain().Account(0)));

  const plat::Decimal before = BalanceOf(ETokenType::NT, second);
  Type(tokenForm->toAddressInputField.Get(*tokenForm), second);
  Type(tokenForm->amountInputField.Get(*tokenForm), "0.01");
  relay->Arm("eth_estimateGas", 503);
  tokenForm->OnClickTransferBtn();
  ASSERT_TRUE(RunUntil([&] { return relay->Faults() == 2 && !tokenForm->IsTransferRunning() && LoadingCount() == 0; },
                       20000))
      << "faults " << relay->Faults();
  EXPECT_FALSE(IsShown("ConfirmTransferToken")) << "no confirmation without a fee";
  EXPECT_TRUE(ShowsError(tokenForm->amountInputField.Get(*tokenForm))) << "the failure shows on the form";
  EXPECT_EQ(authOpens, 0);
  EXPECT_TRUE(failures.empty()) << "the failure is the estimate's result, not a failed task";

  tokenForm->OnClickTransferBtn();
  ASSERT_TRUE(RunUntil([&] { return IsShown("ConfirmTransferToken") && LoadingCount() == 0; }, 20000));
  EXPECT_TRUE(Model<UIConfirmTransferTokenDialogViewModel>()->IsEnableTransfer);
  const std::size_t returned = base->returns.size();
  PressWhenShown("ConfirmTransferToken", "Buttons/Decision");
  PressWhenShown("TransactionSubmit", "Buttons/Center");
  ASSERT_TRUE(RunUntil([&] { return base->returns.size() > returned && LoadingCount() == 0; }, 20000));
  EXPECT_EQ(BalanceOf(ETokenType::NT, second) - before, plat::Decimal::Parse("0.01"));
  EXPECT_EQ(relay->Faults(), 2);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace nerolu::test
