#include "tests/game/pages/market/MarketPageFixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/device/webview/WebViewController.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/shop/ShopPageRegistrations.h"
#include "game/pages/shop/market/UIMarketStateConst.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"
#include "platform/native/WebView.h"
#include "platform/net/WebRequest.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

// Keeps the names of counted events only; one-shot events are accepted and dropped, so a test
// cannot see them in the list.
class MarketAnalyticsRecorder final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& eventName, const kiv::AnalyticsEventParameters*) override {
    events.push_back(eventName);
  }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<std::string> events;
};

// Keeps the wallet's secure entries in memory, so a test's wallet data ends with the fixture and
// never reaches the device's storage.
class MarketSecureStore final : public ISecureDataRepository {
 public:
  bool Save(const std::string& key, const std::string& value) override {
    entries[key] = value;
    return true;
  }
  [[nodiscard]] SecureReadResult Read(const std::string& key) override {
    const auto it = entries.find(key);
    // A missing key returns the default result, which keeps it apart from a key that was found
    // with an empty value.
    if (it == entries.end()) return {};
    return {SecureReadState::Found, it->second};
  }
  bool Delete(const std::string& key) override {
    // Deleting a key that is not there also succeeds, so a wallet can be cleared without checking
    // first.
    entries.erase(key);
    return true;
  }
  std::map<std::string, std::string> entries;
};

// Counts the trace entries that start with the prefix. The colon matters: "Tackle" also counts
// "TackleBox:3", while "Tackle:" does not.
std::size_t MarketScript::Count(const std::string& prefix) const {
  return static_cast<std::size_t>(
      std::count_if(trace.begin(), trace.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
}

namespace {

// Takes the next scripted answer for a dialog, oldest first. It gives 0 once none is left, and an
// opener that was never scripted simply gets an empty queue.
std::int64_t NextAnswer(MarketScript& script, const std::string& opener) {
  auto& queue = script.answers[opener];
  if (queue.empty()) return 0;
  const std::int64_t answer = queue.front();
  queue.pop_front();
  return answer;
}

// Sets the picture and mode that the cut scene action later writes to the trace, so the item call
// has to run before the scene is played.
void ShowReward(UIMarketMainViewModel& vm, const std::string& url, UIRewardsCutSceneDisplayMode mode) {
  if (!vm.RewardsCutSceneViewModel) return;
  vm.RewardsCutSceneViewModel->UrlImageData = std::make_shared<UIUrlImageViewModel>(url);
  vm.RewardsCutSceneViewModel->DisplayMode = mode;
}

}  // namespace

plat::Task<> RecordingMarketViewModel::OnGetTackleApiAsync(std::string id, plat::CancellationToken) {
  script->trace.push_back("Tackle:" + id);
  ShowReward(*this, "https://assets.example/tackles/" + id + ".png", UIRewardsCutSceneDisplayMode::Tackle);
  co_return;
}
plat::Task<> RecordingMarketViewModel::OnGetTackleBoxApiAsync(std::string id, plat::CancellationToken) {
  script->trace.push_back("TackleBox:" + id);
  ShowReward(*this, "https://assets.example/boxes/" + id + ".png", UIRewardsCutSceneDisplayMode::TackleBox);
  co_return;
}
plat::Task<> RecordingMarketViewModel::OnGetOtherItemApiAsync(std::string id, plat::CancellationToken) {
  script->trace.push_back("Item:" + id);
  ShowReward(*this, "https://assets.example/items/" + id + ".png", UIRewardsCutSceneDisplayMode::Squid);
  co_return;
}
plat::Task<> RecordingMarketViewModel::OnGetHeaderInfoApiAsync(plat::CancellationToken) {
  script->trace.push_back("Header");
  co_return;
}
// The parameter type is written with its full namespace because the member named PayRequest hides
// the type inside this class.
plat::Task<std::string> RecordingMarketViewModel::OnBuyMarketItemOnChainPayApiAsync(::nerolu::PayRequest request,
                                                                                    plat::CancellationToken) {
  PayRequest.reset();
  script->trace.push_back("Pay:" + request.PaymentId.ToString());
  std::string error;
  // Each payment uses up one scripted error, and an empty text means success. With one error
  // "busy" queued, the first payment returns "busy" and the second goes through.
  if (!script->payErrors.empty()) {
    error = script->payErrors.front();
    script->payErrors.pop_front();
  }
  co_return error;
}

MarketPageFixture::MarketPageFixture() = default;
MarketPageFixture::~MarketPageFixture() = default;

std::int64_t MarketPageFixture::Decision() { return kiv::Kiv::H("Decision"); }
std::int64_t MarketPageFixture::Cancel() { return kiv::Kiv::H("Cancel"); }

void MarketPageFixture::SetUp() {
  DialogFixture::SetUp();
  // Remembered before it is changed, so that TearDown restores the earlier value instead of
  // assuming one.
  wasOnline = kiv::Kiv::IsOnline();
  kiv::Kiv::SetOnline(true);
  // The local server presents its own certificate, so requests to it fail until that certificate
  // is trusted.
  plat::WebRequest::SetTestTrustedCertificates(tls.CertificatePem());
  config = std::make_unique<ScopedConfig>(
      std::vector<std::pair<std::string, std::string>>{{"MarketServerUrl", tls.Url("/")}, {"MarketPageUrl", "page/market"}});
  // Sixteen characters, the AES block size. The same text has to go to the encryption and to the
  // settings, or the credentials would not decrypt to what was encrypted.
  const std::string iv = "MarketBasicAuth!";
  EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("market-user", iv),
                                kiv::EncryptionUtil::EncryptAesBase64("market pass", iv), iv);
  secureStore = std::make_shared<MarketSecureStore>();
  LocalUserWalletSaveFileUtil::SetRepository(secureStore);
  BindWallet("local", "", nullptr, {}, "1337");
  analyticsObject = plat::GameObject::Create("AnalyticsController");
  analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
  recorder = std::make_shared<MarketAnalyticsRecorder>();
  analytics->Adapters.push_back(recorder);
  analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
  // Sends these events into the same list as the adapter above. The lambda holds its own reference
  // to the recorder, which TearDown releases by clearing the sender.
  AnalyticsUtil::SetEventCountSender(
      [recorder = recorder](const std::string& name, const AnalyticsParameters&) { recorder->events.push_back(name); });
  // Has to come before OpenPage, which reads the prefab and expects to find the UIMarket component
  // on it.
  ShopPageRegistrations::RegisterComponents();
  projectSettings = std::make_shared<ProjectSettings>();
  projectSettings->reloadBackGroundTimeSec = 30.0f;

  // The page's state settings, as the client's assets hold them.
  const std::filesystem::path assets = NEROLU_PROJECT_ASSETS;
  // Parsing throws when the asset cannot be opened, so a wrong asset path stops the setup here and
  // not later in the page.
  std::ifstream states(assets / std::string(UIMarketStateConst::FileAddress));
  Put(std::string(UIMarketStateConst::FileAddress), nlohmann::json::parse(states));

  // The fixture, the view model and the page's actions all use this one script, so answers a test
  // adds after opening the page still take effect.
  viewModel->script = script;
  viewModel->RewardsCutSceneViewModel = std::make_shared<UIRewardsCutSceneViewModel>();
  viewModel->MarketConfirmationDialogViewModel = std::make_shared<UIMarketConfirmationDialogViewModel>();
  viewModel->MarketPurchaseDialogViewModel = std::make_shared<UIMarketPurchaseDialogViewModel>();
  plat::di::ContainerBuilder builder;
  // Registered under the base type, so whatever asks the container for the main view model
  // receives the recording one.
  builder.RegisterInstance<UIMarketMainViewModel>(viewModel);
  builder.RegisterInstance<ProjectSettings>(projectSettings);
  builder.RegisterInstance<LocalUserWalletController>(walletController);
  pageContainer = builder.Build();
}

void MarketPageFixture::TearDown() {
  // The page goes first, while the wallet, analytics and settings it may use are still in place.
  // The check covers a test that never opened the page.
  if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
  page.reset();
  pageContainer.reset();
  AnalyticsUtil::SetEventCountSender(nullptr);
  analyticsFacade.reset();
  if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
  UnbindWallet();
  LocalUserWalletSaveFileUtil::SetRepository(nullptr);
  EnvUtil::SetBasicAuthSettings("", "", "");
  config.reset();
  plat::WebRequest::SetTestTrustedCertificates("");
  kiv::Kiv::SetOnline(wasOnline);
  DialogFixture::TearDown();
}

// Must run after SetUp. The prefab is read as a detached template and the page is an instance of
// it, so the template can go when this returns.
void MarketPageFixture::OpenPage() {
  const std::filesystem::path assets = NEROLU_PROJECT_ASSETS;
  std::ifstream in(assets / "Game/UI/UIMarket.prefab");
  const auto templ = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(in));
  pageObject = plat::GameObject::Instantiate(*templ);
  page = pageObject->GetComponent<UIMarket>();
  // A failed assertion only leaves this function; the calling test carries on, with no page.
  ASSERT_NE(page, nullptr);
  page->Inject(*pageContainer);
  // Read at each request for the token, so a test can change accessToken while the page is open.
  page->accessTokenSource = [this] { return accessToken; };
  MarketPageActions actions;
  // The captures live in the lambda objects and not in the coroutines they start, so page->actions
  // must outlive any dialog or cut scene that is still waiting.
  const auto s = script;
  const auto vm = viewModel;
  // Acts as the open confirmation dialog until an answer other than the decision closes it or a
  // payment succeeds. For example, with the answers Decision, Decision, Cancel and a first payment
  // returning "busy", the first answer pays and fails, the second is ignored because the error is
  // showing, and Cancel closes the dialog.
  actions.OpenMarketConfirmationDialog = [s, vm](plat::CancellationToken token) -> plat::Task<std::int64_t> {
    const auto dialog = vm->MarketConfirmationDialogViewModel;
    s->trace.push_back("Confirm:" + dialog->Content + "|" + dialog->Price.ToString() + "|" + dialog->ErrorMessage);
    for (;;) {
      const std::int64_t answer = NextAnswer(*s, "Confirm");
      // An empty queue answers 0, which also leaves here, so a script that runs out closes the
      // dialog instead of looping forever.
      if (answer != Decision()) co_return answer;
      if (!dialog->ErrorMessage.empty() && !s->decideDespiteError) continue;  // the decision button is off
      // Lets a test change something between the user's choice and the payment, such as the wallet
      // or the token.
      if (s->beforeDecision) s->beforeDecision();
      plat::Task<std::string> pay = dialog->OnDecisionFuncAsync(token);
      const std::string error = co_await pay;
      if (error.empty()) co_return answer;
      dialog->ErrorMessage = error;  // shown in the open dialog
      s->trace.push_back("ConfirmError:" + error);
    }
  };
  // Needs no scripted answer, since it confirms at once and leaves only the item name in the
  // trace.
  actions.OpenMarketPurchaseDialog = [s, vm](plat::CancellationToken) -> plat::Task<std::int64_t> {
    s->trace.push_back("Purchase:" + vm->MarketPurchaseDialogViewModel->ItemName);
    co_return Decision();
  };
  actions.PlayRewardsCutScene = [s, vm](plat::CancellationToken) -> plat::Task<> {
    const auto& scene = vm->RewardsCutSceneViewModel;
    s->trace.push_back("Rewards:" + std::to_string(static_cast<int>(scene->DisplayMode)) + ":" +
                       (scene->UrlImageData ? scene->UrlImageData->ImageUrl : std::string()));
    // A test that sets heldCutScene keeps the scene playing until it completes that source, which
    // makes it possible to act in the middle of the scene.
    if (s->heldCutScene) {
      plat::Task<bool> wait = s->heldCutScene->GetTask();
      (void)co_await wait;
    }
  };
  actions.OpenAlert = [s](std::string title, std::string, plat::CancellationToken) -> plat::Task<std::int64_t> {
    s->trace.push_back("Alert:" + title);
    co_return kiv::Kiv::H("Ok");
  };
  // Set before the page is initialised, so the scripted dialogs are already in place for anything
  // the first state opens.
  page->actions = std::move(actions);
  plat::Task<> init = page->InitializeMainUIAsync("Home", "Market", {}, {});
  RunToEnd(init);
  // The view may exist before it is shown or has an address, so all three are awaited before the
  // page is expected to settle.
  ASSERT_TRUE(RunUntil([&] { return View() && View()->shown() && !View()->url().empty(); })) << "the site is not shown";
  UntilSettled();
}

void MarketPageFixture::SetWalletCreated(bool created) {
  if (created)
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({"test test test test test test test test test test test junk"}));
  else
    LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
  // Asks the wallet code itself, so a save or delete that did not reach its storage is noticed
  // here and not in the page's behaviour.
  ASSERT_EQ(LocalUserWalletUtil::IsWalletCreated(), created);
}

// Null until the page is open, and View builds on this, so both can be polled while the page is
// still loading.
std::shared_ptr<kiv::WebViewController> MarketPageFixture::Controller() const {
  return page ? page->webViewController.Get(*page) : nullptr;
}

std::shared_ptr<plat::native::WebView> MarketPageFixture::View() const {
  const auto controller = Controller();
  return controller ? controller->webView() : nullptr;
}

void MarketPageFixture::SiteSends(const std::string& pathAndQuery) {
  // The site speaks to the client by navigating to the client's own scheme, so a message is sent
  // as an address. The view must already exist.
  View()->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://" + pathAndQuery);
  // Gives the message a few frames to be picked up, but does not wait for the flow it starts;
  // UntilSettled does that.
  Frames(3);
}

bool MarketPageFixture::IsSettled() const {
  const auto machine = page->StateMachine();
  // Idle alone is not enough, because a state may be stacked on top or a market flow may still be
  // running while the idle state is current.
  return machine && page->CheckState(UIMarketStateConst::Idle) && machine->StackCount() == 0 &&
         !page->IsMarketFlowRunning() && SiteLive();
}

bool MarketPageFixture::SiteLive() const {
  const auto view = View();
  return view && view->shown() && view->gameObject().activeSelf();
}

// Waits with a limit and reports the parts of the condition one by one when it runs out. A stacked
// count of 99 means there was no state machine.
void MarketPageFixture::UntilSettled() {
  const auto machine = page->StateMachine();
  EXPECT_TRUE(RunUntil([&] { return IsSettled(); }, 600))
      << "not settled: idle " << page->CheckState(UIMarketStateConst::Idle) << ", stacked "
      << (machine ? machine->StackCount() : 99) << ", flow " << page->IsMarketFlowRunning() << ", shown "
      << SiteLive() << ", failures " << FailureTexts();
}

std::string MarketPageFixture::FailureTexts() const {
  std::string out;
  for (const auto& failure : failures) {
    try {
      // An exception pointer gives access to its text only by being thrown again and caught.
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      out += std::string("[") + e.what() + "]";
    } catch (...) {
      out += "[?]";
    }
  }
  return out;
}

std::vector<std::string> MarketPageFixture::ScriptsSince(std::size_t from) const {
  const auto& all = View()->evaluatedScripts();
  // The start is clamped to the size, so asking from 5 when 3 scripts have run gives an empty list
  // and not an invalid range. The view must exist.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

// Take this count before an action and pass it to ScriptsSince to get only the scripts that the
// action ran.
std::size_t MarketPageFixture::ScriptCount() const { return View() ? View()->evaluatedScripts().size() : 0; }

// Runs the page's script calls in a real JavaScript engine, which checks their quoting and
// escaping as a site would read them. A call back(1) on the proxy comes back as [["back",[1]]].
// Needs node on the path.
std::string MarketPageFixture::NodeReads(const std::vector<std::string>& callTexts) {
  test_support::TemporaryFolder folder;
  const auto path = folder.File("read.js");
  {
    // The inner block closes the file, and so flushes it, before node opens it.
    std::ofstream out(path);
    out << "const calls=[];const $WEB_VIEW_PROXY={initialize:(...a)=>calls.push(['initialize',a]),"
           "back:(...a)=>calls.push(['back',a]),buyCurrentItem:(...a)=>calls.push(['buyCurrentItem',a])};\n";
    for (const auto& text : callTexts) out << text << ";\n";
    out << "process.stdout.write(JSON.stringify(calls));\n";
  }
  std::string result;
  FILE* pipe = ::popen(("node '" + path.string() + "'").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("node did not start");
  // Longer output arrives in pieces of at most 255 characters, which are joined in the result.
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result += buffer.data();
  // A call that is not valid JavaScript, or names a function the proxy lacks, makes node exit with
  // an error, and it surfaces here.
  if (::pclose(pipe) != 0) throw std::runtime_error("node could not run the page's calls");
  return result;
}

plat::GameObject* MarketPageFixture::Find(const std::string& key, const std::string& path) const {
  // Only the market page is looked up here; other keys go to the dialog fixture, and a missing
  // page or path gives null.
  if (key != "Market") return DialogFixture::Find(key, path);
  if (!pageObject) return nullptr;
  auto* found = pageObject->transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

std::vector<std::string> MarketPageFixture::EventNames() const { return recorder->events; }

}  // namespace nerolu::test
