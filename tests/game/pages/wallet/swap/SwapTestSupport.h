/*
 * Runs the swap sub-page over a real wallet layer and a local chain, one fixture object for each
 * test. SetUp brings the wallet layer up; the test then calls MakeScope, BuildPage and
 * OpenSwapPage in that order, since the page is injected from the scope and its load starts on
 * opening. From there the form helpers find the page's parts by path and drive them through the
 * same events the user's input raises. The chain helpers ask the chain peer directly, so an
 * expected amount does not come from the code it is compared with.
 */
#pragma once
// The swap sub-page's tests: the wallet page's fixture (the client's dialogs, string tables
// and view models, the counted loading overlay) with the wallet layer over the local chain
// with its swap deployment (UT is the pools' TKA, GT their six-decimal TTK, NT the chain's
// coin; the chain's pairs are NT/UT and UT/GT), a flag store in memory, and the swap page
// cut from the wallet page's template as the client ships it, under an overlay controller
// whose base view records the returns. The wallet tab's view model is the real one, or a
// double whose quotes and balances the test answers.

#include <gtest/gtest.h>

#include <any>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "framework/chain/settings/EvmChainSettings.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwap.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapTop.h"
#include "game/pages/wallet/subpages/swap/UIWalletV2WalletSwapViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "platform/ui/control/InputField.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/MemoryFlagAdapter.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

// One chain serves the whole process and starts at the first call. What a swap moves therefore
// stays moved for later tests, so balances are compared as a difference from a reading taken just
// before.
inline kiv::test::ChainPeer& SwapPageChain() {
  static kiv::test::ChainPeer chain(true);
  return chain;
}

// The places here limit how a balance is shown, not what may be quoted: with 2 places a UT balance
// of 1.239 reads 1.23, while an NT amount of 0.00001 is still quoted as typed in spite of NT's 4.
inline const char* const kSwapPageSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4, "isNative": true}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

/// The wallet tab's view model with the quotes and balances the test gives: each quote
/// waits until the test answers it; a balance is the one set for its token.
class SwapTabDouble final : public UIWalletV2WalletTopViewModel {
 public:
  // Entries are not removed, so an index stays good for the whole test: after quotes for 1, 2, 3
  // and 5, the one for 5 is index 3. The cancellation registration is kept beside the reply it
  // ends.
  struct Quote {
    std::string amount;
    ETokenType from;
    ETokenType to;
    std::shared_ptr<plat::TaskCompletionSource<kiv::SwapQuoteReply>> reply;
    std::shared_ptr<plat::CancellationRegistration> cancelled;
  };
  /// A quote not answered yet ends with cancellation when its token is cancelled, as the
  /// wallet layer's does.
  plat::Task<kiv::SwapQuoteReply> GetSwapTokenInfoAsync(ETokenType fromType, std::string amount, ETokenType toType,
                                                        float, plat::CancellationToken token) override {
    // The reply is shared by the list, the task's giver and the cancellation callback, so it lives
    // until the last of them lets go. The Try forms let a late Answer follow a cancellation: the
    // first outcome stands and the second changes nothing.
    auto reply = std::make_shared<plat::TaskCompletionSource<kiv::SwapQuoteReply>>();
    auto cancelled = std::make_shared<plat::CancellationRegistration>(token.Register([reply] { reply->TrySetCanceled(); }));
    quotes.push_back({std::move(amount), fromType, toType, reply, std::move(cancelled)});
    return reply->GetTask();
  }
  plat::Task<kiv::SwapReply> SwapTokenAsync(ETokenType, std::string amount, ETokenType, float,
                                            plat::CancellationToken) override {
    // Only the amount is recorded, and the swap succeeds at once whatever the pair or slippage.
    // The balances map is left alone, so a test that expects moved balances needs the real wallet
    // layer.
    swaps.push_back(std::move(amount));
    kiv::SwapReply reply;
    reply.Result = kiv::SwapTokenResult::Success;
    // Shaped like a real transaction hash: 0x and 64 hex digits, which is 32 bytes.
    reply.SwapTransactionHash = "0x" + std::string(64, 'a');
    reply.ResultValue = "1";
    return plat::Task<kiv::SwapReply>::FromResult(reply);
  }
  plat::Task<plat::Decimal> GetWalletTokenAsync(ETokenType tokenType, plat::CancellationToken) override {
    // A token the test set no balance for reads as zero, not as a failure.
    const auto it = balances.find(tokenType);
    return plat::Task<plat::Decimal>::FromResult(it == balances.end() ? plat::Decimal::Zero : it->second);
  }
  /// Answers the quote `index` (in asking order) with `amount` received and `fee`, or
  /// with the failure text `error`.
  void Answer(std::size_t index, const char* amount, const char* fee = "0.001", const char* error = nullptr) {
    kiv::SwapQuoteReply reply;
    // With an error text the amount and fee are not read, so both may be null, as in Answer(3,
    // nullptr, nullptr, "QuoteFailed"). Without one, both must be decimal text. A failed reply
    // carries -1 as its amount, which cannot be taken for a real quote of zero.
    if (error) {
      reply.Result = kiv::SwapTokenResult::Failed;
      reply.DestAmount = plat::Decimal::MinusOne;
      reply.ErrorMessage = error;
    } else {
      reply.Result = kiv::SwapTokenResult::Success;
      reply.DestAmount = plat::Decimal::Parse(amount);
      reply.TransactionFee = plat::Decimal::Parse(fee);
    }
    // An index not asked for yet throws here, so a test first waits until the list has grown to
    // the size it needs.
    quotes.at(index).reply->TrySetResult(reply);
  }

  std::vector<Quote> quotes;
  std::vector<std::string> swaps;
  std::map<ETokenType, plat::Decimal> balances;
};

/// The base view under the sub-pages: records each return.
class SwapRecordingBase final : public plat::Cloneable<SwapRecordingBase>, public IUIWalletV2TopSubPageOverlayBasePage {
 public:
  plat::Task<> ReturnOverlayPageToBasePageAsync(int overlayPageId, std::any, plat::CancellationToken) override {
    // The id is the one the page was opened with, so a return from the swap page records 2. The
    // task ends at once, and the way back does not wait on the base view.
    returns.push_back(overlayPageId);
    co_return;
  }
  std::vector<int> returns;
};

// Everything a test touches is a member here, and many members are strong references. A test that
// checks that the page is freed must let go of each of them first.
class SwapPageFixture : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    StartWalletLayer();
    // The adapter is the fixture's own store, so a test can look in flagStore->set to see whether
    // the notice's acceptance was written.
    flagController->SetAdapter(flagStore);
    flags = std::make_unique<kiv::KivFlag>(flagController);
  }
  void TearDown() override {
    // The page goes first, and immediately, because its components were injected from the scope
    // and work on the wallet layer; both must still be there while it is torn down. The pointer is
    // null when the page was never built or the test has already released it.
    if (pageRoot) plat::Object::DestroyImmediate(pageRoot.get());
    pageRoot.reset();
    scope.reset();
    flags.reset();
    StopWalletLayer();
    WalletPageFixture::TearDown();
  }

  void StartWalletLayer() {
    kiv::test::ChainPeer& chain = SwapPageChain();
    // Set before anything is saved, so that the wallet files land in this test's temporary folder.
    plat::Application::set_persistentDataPath(saves.path().string());
    StartPeers();
    const auto& game = chain.Game();
    // The game server must name the same token contracts that the pools trade. With other UT or GT
    // addresses, the wallet's balances would belong to tokens the swap does not move.
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", chain.Swap("ttk"), ""},
                     {"UT", chain.Swap("tka"), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")}};
    });
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // These hooks are process-wide and capture this fixture, so StopWalletLayer has to clear them
    // before the fixture is gone.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    kiv::Kiv::SetOnline(true);
    // The wallet is saved before the controller starts. A test that wants another wallet must set
    // walletPhrase before SetUp, as SwapBuyZavoGuideTest does in its constructor.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({walletPhrase}));
    auto configProvider = std::make_shared<kiv::ConfigProvider>();
    // The chain name given here is the one both chain controllers select below.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}}});
    configProvider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(configProvider);

    kiv::test::ChainFixture::ResetProcessState();
    // The general local chain's settings are taken as a copy, then pointed at the swap deployment.
    // All changes must come before the push below, which stores a const copy that later edits of
    // this one would not reach.
    auto local = kiv::test::LocalChain(chain.Url());
    local.uniSwapV2RouterAddress = chain.Swap("v2Router");
    local.uniSwapV3RouterAddress = chain.Swap("v3Router");
    local.uniSwapV3QuoterAddress = chain.Swap("quoter");
    local.uniSwapV3FactoryAddress = chain.Swap("v3Factory");
    local.wEthAddress = chain.Swap("weth");
    local.bridgeAddress = chain.Swap("bridge");
    // Order matters: the page opens on the first pair, NT to UT, and goes back to it on a new
    // visit.
    local.swappableTokenList = {{"NT", "", "UT", ""}, {"UT", "", "GT", ""}};
    auto controllerSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    controllerSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(local));
    evmObject = plat::GameObject::Create("EvmChain");
    evm = evmObject->AddComponent<kiv::EvmChainController>();
    evm->chainControllerSettings = controllerSettings;
    // Each chain controller is run to the end of its start before a chain is selected on it, and
    // the wallet objects are built only after that.
    auto evmStart = evm->InitializeServiceAsync({});
    RunToEnd(evmStart);
    evm->SelectCurrentChain("local");
    kivWallet = std::make_unique<kiv::KivWallet>(evm);
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = controllerSettings;
    auto projectStart = projectChain->InitializeServiceAsync({});
    RunToEnd(projectStart);
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(evm, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    walletObject = plat::GameObject::Create("ChainWallet");
    controller = walletObject->AddComponent<LocalUserWalletController>();
    cache = walletObject->AddComponent<LocalUserWalletCacheController>();
    // The settings come from the text above as a finished task, so the wallet layer waits for no
    // asset.
    controller->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kSwapPageSettings)));
    });
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
    // This comes last because the controller must already have its repository and settings source,
    // and the cache must read through it.
    auto walletReady = controller->OnAllServiceInitializedAsync({});
    RunToEnd(walletReady);
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "ETH"}});
  }
  void StopWalletLayer() {
    // Torn down from the users to the used: first the two wrappers, then the objects that hold the
    // controllers, in the reverse of their creation. An object is null if the start stopped early
    // at its assertion, because TearDown still runs then.
    wallet.reset();
    kivWallet.reset();
    for (auto* object : {walletObject.get(), projectObject.get(), evmObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    kiv::Kiv::SetOnline(false);
    config.reset();
    kiv::test::ChainFixture::ResetProcessState();
  }

  /// The page scope with the wallet tab's view model: the real one, or `tab` in its place.
  void MakeScope(std::shared_ptr<UIWalletV2WalletTopViewModel> tab = nullptr) {
    // The view models are registered as the fixture's own instances, so what the page writes to
    // swapModel or mainModel is what the test reads.
    scope = plat::di::LifetimeScope::Create<plat::di::LifetimeScope>(
        "SwapPageScope", rootScope, [this, tab](plat::di::ContainerBuilder& builder) {
          builder.RegisterInstance(controller);
          builder.RegisterInstance(flagController);
          builder.RegisterInstance(swapModel);
          builder.Register<UICommonListFrameViewModel>();
          builder.RegisterInstance(mainModel);
          if (tab) {
            // Registered under the base type, because that is the type the page asks for; under
            // its own type the double would not be found.
            builder.RegisterInstance<UIWalletV2WalletTopViewModel>(tab);
          } else {
            builder.Register<UIWalletV2WalletTopViewModel>(
                [](plat::di::IObjectResolver& r) { return UIWalletV2WalletTopViewModel::Create(r); });
          }
        });
    tabModel = scope->container()->Resolve<UIWalletV2WalletTopViewModel>();
    // The real view model is made by Create with the resolver at hand. The double is a ready
    // instance that skips that step, so its dependencies are injected here.
    if (tab) tab->InjectFrom(*scope->container());
  }

  /// The swap page of the wallet page's template, under an overlay controller beside a
  /// recording base view, injected from the page scope.
  void BuildPage() {
    // The template is read from the source tree, so the environment must name that folder; the
    // test fails here if it does not.
    const char* source = std::getenv("KIV_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::filesystem::path(source) / "assets/Game/UI/UIWalletV2Top.prefab");
    const nlohmann::json prefab = nlohmann::json::parse(in);
    const nlohmann::json* swapNode = FindNode(prefab, "Swap");
    ASSERT_NE(swapNode, nullptr) << "the wallet page's template has no swap page";
    // The names are tied together: "../Base" is looked up from WalletOverlay, so Base has to be
    // its sibling, and the page list names the child copied in from the template.
    const nlohmann::json tree = {
        {"name", "WalletTab"},
        {"rect", true},
        {"children",
         {{{"name", "Base"}, {"rect", true}},
          {{"name", "WalletOverlay"},
           {"rect", true},
           {"components",
            {{{"$type", "UIWalletV2TopSubPageOverlayController"}, {"basePage", "../Base"}, {"overlayPageList", {"Swap"}}}}},
           {"children", {*swapNode}}}}}};
    Put("Tests/SwapPage.prefab", tree);
    auto handle = store.LoadAsset<plat::GameObject>("Tests/SwapPage.prefab");
    if (handle.Status() != plat::AsyncOperationStatus::Succeeded) {
      // Rethrowing is the way to get the load's own message into the test's failure. FAIL then
      // leaves BuildPage before the missing result is used.
      try {
        std::rethrow_exception(handle.OperationException());
      } catch (const std::exception& e) {
        FAIL() << "the swap page did not load: " << e.what();
      }
    }
    pageRoot = plat::GameObject::Instantiate(*handle.Result());
    base = pageRoot->transform().Find("Base")->gameObject().AddComponent<SwapRecordingBase>();
    overlay = pageRoot->transform().Find("WalletOverlay")->gameObject().GetComponent<UIWalletV2TopSubPageOverlayController>();
    top = pageRoot->transform().Find("WalletOverlay/Swap")->gameObject().GetComponent<UIWalletV2WalletSwapTop>();
    ASSERT_TRUE(overlay && top);
    // The form is reached through the page's own reference and not by a path, so a template that
    // lost that link fails here.
    view = top->walletSwap.Get(*top);
    ASSERT_TRUE(view) << "the swap page names its form";
    // Both are injected before the page is opened, since opening starts the load. The scope is
    // dereferenced, so MakeScope must have run.
    top->Inject(*scope->container());
    view->Inject(*scope->container());
  }
  static const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    // Depth first, a node before its children, so the first match in document order wins. The
    // pointer leads into the document passed in, which must outlive it; null means no such name.
    if (node.value("name", std::string()) == name) return &node;
    if (const auto it = node.find("children"); it != node.end())
      for (const auto& child : *it)
        if (const auto* found = FindNode(child, name)) return found;
    return nullptr;
  }

  /// Opens the swap page as the wallet tab's swap button does and runs its load to the end.
  void OpenSwapPage() {
    ASSERT_TRUE(overlay && view) << "the swap page was not built";
    overlay->OpenOverlayPage(2);
    // Both conditions are needed: the loading count is also zero before the load has begun, and
    // the form can be active while the load still runs.
    ASSERT_TRUE(RunUntil([&] { return view->gameObject().activeInHierarchy() && LoadingCount() == 0; }, 20000))
        << "the swap page's load did not end";
  }

  // --- the form --------------------------------------------------------------------------------
  [[nodiscard]] plat::GameObject& FormObject(const std::string& path) const {
    auto* found = view->gameObject().transform().Find(path);
    // A wrong path stops the test with the path in the message, where a null reference would give
    // no hint.
    if (!found) throw std::runtime_error("the swap form has nothing at " + path);
    return found->gameObject();
  }
  [[nodiscard]] std::string FormText(const std::string& path) const {
    const auto label = FormObject(path).GetComponent<plat::Text>();
    // The marker keeps a part without a text component apart from one whose text is empty.
    return label ? label->text() : std::string("<no label>");
  }
  // Reads the part's own switch, so the answer does not change while the whole form is hidden
  // behind the verification.
  [[nodiscard]] bool FormShown(const std::string& path) const { return FormObject(path).activeSelf(); }
  /// Types `text` into the amount field and leaves it.
  void EnterAmount(const std::string& text) {
    const auto field = FormObject("Amount/Field").GetComponent<plat::InputField>();
    ASSERT_TRUE(field);
    // The text is set silently and then reported once as the end of editing, so one entry leads to
    // one reading of the amount. Both steps carry the same text, whether the page takes it from
    // the event or from the field.
    field->SetTextWithoutNotify(text);
    field->onEndEdit().Invoke(text);
  }
  [[nodiscard]] std::string FieldText() const {
    const auto field = FormObject("Amount/Field").GetComponent<plat::InputField>();
    return field ? field->text() : std::string();
  }
  void Press(const std::string& path) {
    const auto button = FormObject(path).GetComponent<plat::Button>();
    ASSERT_TRUE(button) << path;
    // The click event is raised directly, without asking whether the button could be tapped at
    // that moment.
    button->onClick().Invoke();
  }

  // --- the chain's own answers -------------------------------------------------------------------
  static std::string SwapLower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for a negative char.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  static plat::Decimal SwapUnits(const std::string& base, int decimals) {
    // The unit is built by exact decimal steps, not with a floating-point power. With 18 decimals
    // "1500000000000000000" gives 1.5; with 0 decimals the unit stays 1.
    plat::Decimal unit(1);
    for (int i = 0; i < decimals; ++i) unit = unit * plat::Decimal(10);
    return plat::Decimal::Parse(base) / unit;
  }
  /// `after` - `before` of two base-unit amounts in decimal text (balances can exceed what a
  /// decimal holds; their difference here does not).
  static std::string BaseUnitsDifference(const std::string& after, const std::string& before) {
    // Takes plain digits only and holds values below 2^128, about 3.4 * 10^38. `after` must not be
    // the smaller one, as unsigned subtraction would wrap round.
    const auto read = [](const std::string& text) {
      unsigned __int128 value = 0;
      for (const char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
      return value;
    };
    unsigned __int128 difference = read(after) - read(before);
    std::string digits;
    // Digits come out lowest first and are put in front: 125 - 40 is 85, which gives "5" and then
    // "85". The loop runs at least once, so equal balances give "0" and not an empty text.
    do {
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(difference % 10)));
      difference /= 10;
    } while (difference != 0);
    return digits;
  }
  /// The test account's balance of the ERC-20 token at `contract`, in base units.
  static std::string TokenBaseUnits(const std::string& contract) {
    kiv::test::ChainPeer& chain = SwapPageChain();
    const auto reply = chain.Request({{"op", "call"},
                                      {"to", contract},
                                      {"signature", "balanceOf(address) view returns (uint256)"},
                                      {"args", {chain.Account(0)}}});
    // The result is a list with one entry for each returned value. It is kept as text because a
    // uint256 can exceed every built-in integer type.
    return reply.at("result").at(0).get<std::string>();
  }
  /// QuoterV2's answer for `amountIn` (base units) of `in` to `out` in the pool of `fee`;
  /// empty when that pool quotes nothing.
  static std::string QuoterAnswer(const std::string& in, const std::string& out, const std::string& amountIn, int fee) {
    kiv::test::ChainPeer& chain = SwapPageChain();
    try {
      // The arguments are nested one level deeper because the function takes a single struct. A
      // price limit of 0 means no limit. The pool's fee is in millionths, so 500 is 0.05% and 3000
      // is 0.3%. The first of the four results is the amount received.
      const auto reply = chain.Request(
          {{"op", "call"},
           {"to", chain.Swap("quoter")},
           {"signature",
            "quoteExactInputSingle((address tokenIn,address tokenOut,uint256 amountIn,uint24 fee,uint160 "
            "sqrtPriceLimitX96)) returns (uint256,uint160,uint32,uint256)"},
           {"args", {{in, out, amountIn, fee, "0"}}}});
      return reply.at("result").at(0).get<std::string>();
    } catch (const std::exception&) {
      // A missing pool makes the call fail, which is an expected answer when several fees are
      // tried. The caller skips empty texts and asserts that at least one pool quoted.
      return "";
    }
  }

  /// The wallet's phrase (the chain's funded test account unless a test names another).
  std::string walletPhrase = kiv::test::ChainPeer::kPhrase;
  // The folders are declared before the members that keep files in them; members are destroyed in
  // reverse order, so the folders go after those.
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  std::shared_ptr<plat::GameObject> evmObject, projectObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> evm;
  std::unique_ptr<kiv::KivWallet> kivWallet;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  // Made anew with each fixture, so no test starts with the approval notice already accepted by
  // another.
  std::shared_ptr<test_support::MemoryFlagAdapter> flagStore = std::make_shared<test_support::MemoryFlagAdapter>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  std::unique_ptr<kiv::KivFlag> flags;
  std::shared_ptr<UIWalletV2WalletSwapViewModel> swapModel = std::make_shared<UIWalletV2WalletSwapViewModel>();
  std::shared_ptr<UIWalletV2TopMainViewModel> mainModel = std::make_shared<UIWalletV2TopMainViewModel>();
  std::shared_ptr<plat::di::LifetimeScope> scope;
  // Resolved once in MakeScope and held here, so the page's tab view model also lives as long as
  // this pointer does.
  std::shared_ptr<UIWalletV2WalletTopViewModel> tabModel;
  std::shared_ptr<plat::GameObject> pageRoot;
  std::shared_ptr<SwapRecordingBase> base;
  std::shared_ptr<UIWalletV2TopSubPageOverlayController> overlay;
  std::shared_ptr<UIWalletV2WalletSwapTop> top;
  std::shared_ptr<UIWalletV2WalletSwap> view;
};

}  // namespace nerolu::test
