// The create, import and cloud-drive import tops, as the page shows them through their
// enablers: shown, a top hides the page's common area and announces itself each time; the
// page's states then show one step at a time, each injected from the page's scope and
// started afresh; the passcode step's end and back go to the page as events, and only the
// create and cloud-drive flows mark the wallet cache empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnabler.h"
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/cache/NftUrlData.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

/// Counts how often the top injects the step.
template <class View>
class InjectCounting final : public View {
 public:
  void Inject(plat::di::IObjectResolver& resolver) override {
    // Counts before handing on to the real step, so the step still gets what the page's scope
    // gives it and behaves as usual while the tests read the tally.
    ++injects;
    View::Inject(resolver);
  }
  int injects = 0;
};

/// The chain behind the wallet cache: every balance read answers 7 and is counted.
class OnboardingChainReads final : public ILocalUserWalletChainReads {
 public:
  plat::Task<WalletBalance> GetTokenAsync(ETokenType, plat::CancellationToken) override {
    ++reads;
    // Seven can be told apart from the zero a wallet marked empty shows, so CacheAnswersAlone can
    // tell from the amount, as well as from the count, where a balance came from.
    co_return WalletBalance{plat::Decimal(7), std::nullopt};
  }
  plat::Task<std::shared_ptr<NftTokenIdList>> GetNftListAsync(ENonFungibleTokenType, plat::CancellationToken) override {
    ++reads;
    co_return std::make_shared<NftTokenIdList>(NftTokenIdList{1});
  }
  plat::Task<std::shared_ptr<NftUrlData>> GetChainTackleJsonAsync(ENonFungibleTokenType, std::uint32_t,
                                                                  plat::CancellationToken) override {
    // Answers null and leaves the count alone, unlike the two reads above.
    co_return nullptr;
  }
  int reads = 0;
};

// Builds a small page by hand: a common area, three tops with their steps, one enabler for each
// top and the scope that the steps are injected from. Tests drive it either through Show, which
// takes the event path by way of the enablers, or by calling SetDisplayMode on a top directly.
// What the page would hear is collected in `published`.
class OnboardingTopsTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    page = plat::GameObject::CreateUI("Page");
    // The page is off while it is put together and goes on once the tops, enablers and scope have
    // their paths. Switching it on earlier would let components run with links that are not set
    // yet.
    page->SetActive(false);
    common = plat::GameObject::CreateUI("Common", page.get());
    auto tops = plat::GameObject::CreateUI("Tops", page.get());
    auto enablers = plat::GameObject::CreateUI("Enablers", page.get());

    auto createObject = plat::GameObject::CreateUI("Create", tops.get());
    create = createObject->AddComponent<UIWalletV2CreateWalletTop>();
    // The path starts at the top itself: from Page/Tops/Create, one step up is Tops, two is Page,
    // and Common lies below that. Moving a top to another depth means changing this path too.
    create->commonRoot.SetPath("../../Common");
    createPasscode = Step<UIWalletV2WalletMakePasscode>(*createObject, "MakePasscode", create->walletMakePasscode);
    createPhrase = Step<UIWalletV2SecretPhrase>(*createObject, "SecretPhrase", create->walletSecretPhrase);
    createTest = Step<UIWalletV2InputSecretPhrase>(*createObject, "InputSecretPhrase", create->walletInputSecretPhrase);

    auto importObject = plat::GameObject::CreateUI("Import", tops.get());
    import = importObject->AddComponent<UIWalletV2ImportWalletTop>();
    import->commonRoot.SetPath("../../Common");
    // The import flow runs the other way round from the create flow: the phrase is typed first and
    // the passcode is made after it, so this top has no phrase display or phrase test.
    importPhrase = Step<UIWalletV2NewImportWallet>(*importObject, "NewImportWallet", import->newImportWallet);
    importPasscode = Step<UIWalletV2WalletMakePasscode>(*importObject, "MakePasscode", import->walletMakePasscode);

    auto driveObject = plat::GameObject::CreateUI("Drive", tops.get());
    drive = driveObject->AddComponent<UIWalletV2GoogleDriveImportWalletTop>();
    drive->commonRoot.SetPath("../../Common");
    drivePasscode = Step<UIWalletV2WalletMakePasscode>(*driveObject, "MakePasscode", drive->walletMakePasscode);

    // Each enabler ties one display state to one top. Its target is again relative, so from
    // Enablers/CreateEnabler the path ../../Tops/Create leads up to the page and down to the top.
    // Spending has no enabler here, which the first test uses to hide the tops.
    for (const auto& [kind, name] : {std::pair{UIWalletV2TopDisplayState::CreateWallet, "Create"},
                                     std::pair{UIWalletV2TopDisplayState::ImportWallet, "Import"},
                                     std::pair{UIWalletV2TopDisplayState::GoogleDriveImportWallet, "Drive"}}) {
      auto enabler = plat::GameObject::CreateUI(std::string(name) + "Enabler", enablers.get())
                         ->AddComponent<UIWalletV2TopDisplayStateEnabler>();
      enabler->walletKind = kind;
      enabler->target.SetPath(std::string("../../Tops/") + name);
    }
    // The scope sits on the page, so its paths start there and need no steps upwards. It names the
    // same three tops the enablers point at.
    scope = page->AddComponent<UIWalletV2TopLifeTimeScope>();
    scope->createWalletTop.SetPath("Tops/Create");
    scope->importWalletTop.SetPath("Tops/Import");
    scope->googleDriveImportWalletTop.SetPath("Tops/Drive");
    page->SetActive(true);

    walletObject = plat::GameObject::Create("Wallet");
    cache = walletObject->AddComponent<LocalUserWalletCacheController>();
    // The counting chain has to be in place before a balance is read, or CacheAnswersAlone would
    // compare a tally that never moves.
    cache->SetChainReads(chain);
    // Kept for the whole test because CacheAnswersAlone reads through the class's static call and
    // has no instance of its own to pass.
    wallet = std::make_unique<LocalUserWalletUtil>(nullptr, cache);

    events = kiv::KivEvent::Subscribe(
        kiv::KivWeakOwner(page.get()),
        [this](const kiv::EventParameter& ep) {
          // Show publishes its request under the same attribute that is subscribed to here.
          // Without this filter two calls of Show would leave four ids in the list instead of the
          // two announcements the first test expects.
          if (ep.Id != WalletV2Event::ChangeTopDisplayState) published.push_back(ep.Id);
        },
        WalletV2Event::EventAtt);
  }
  void TearDown() override {
    // Unsubscribing comes first because the handler writes into this fixture. The wallet goes
    // before the object whose cache component it was given, and the base fixture is taken down
    // last.
    kiv::KivEvent::UnSubscribe(events);
    wallet.reset();
    plat::Object::DestroyImmediate(walletObject.get());
    plat::Object::DestroyImmediate(page.get());
    WalletPageFixture::TearDown();
  }

  template <class View>
  static std::shared_ptr<InjectCounting<View>> Step(plat::GameObject& top, const char* name,
                                                    kiv::ComponentLink<View>& link) {
    auto object = plat::GameObject::CreateUI(name, &top);
    // The passcode step starts shown and the others start hidden, so a mode has to switch steps
    // off as well as on to pass. Wrapping the literal in std::string compares the text; two plain
    // char pointers would compare addresses.
    object->SetActive(name == std::string("MakePasscode"));  // whatever the scene left
    auto view = object->AddComponent<InjectCounting<View>>();
    // The link finds the step by its name below the top, so the name given here and the object's
    // name must stay the same.
    link.SetPath(name);
    return view;
  }
  static void Show(UIWalletV2TopDisplayState state) {
    kiv::KivEvent::Publish(ChangeUIWalletV2TopDisplayStateEventParameter(WalletV2Event::ChangeTopDisplayState,
                                                                         WalletV2Event::EventAtt, state, nullptr));
  }
  /// Whether the wallet cache answers a balance without asking the chain.
  bool CacheAnswersAlone() {
    // Both conditions are needed. An unchanged count shows that the chain was not asked, and the
    // zero shows that the answer is the one for an empty wallet: a cached 7 would leave the count
    // unchanged too, yet gives false.
    const int before = chain->reads;
    auto read = LocalUserWalletUtil::GetTokenAsync(ETokenType::UT, LocalUserWalletCacheKind::UseCache, {});
    const WalletBalance balance = RunToEnd(read);
    return chain->reads == before && balance.amount == plat::Decimal(0);
  }

  std::shared_ptr<plat::GameObject> page;
  std::shared_ptr<plat::GameObject> common;
  std::shared_ptr<UIWalletV2CreateWalletTop> create;
  std::shared_ptr<UIWalletV2ImportWalletTop> import;
  std::shared_ptr<UIWalletV2GoogleDriveImportWalletTop> drive;
  std::shared_ptr<InjectCounting<UIWalletV2WalletMakePasscode>> createPasscode, importPasscode, drivePasscode;
  std::shared_ptr<InjectCounting<UIWalletV2SecretPhrase>> createPhrase;
  std::shared_ptr<InjectCounting<UIWalletV2InputSecretPhrase>> createTest;
  std::shared_ptr<InjectCounting<UIWalletV2NewImportWallet>> importPhrase;
  std::shared_ptr<UIWalletV2TopLifeTimeScope> scope;
  std::shared_ptr<plat::GameObject> walletObject;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  // Created with the fixture, so it already exists when SetUp hands it to the cache.
  std::shared_ptr<OnboardingChainReads> chain = std::make_shared<OnboardingChainReads>();
  std::unique_ptr<LocalUserWalletUtil> wallet;
  kiv::Handle events;
  // Ids in the order they arrived; the tests compare the whole list, so an extra or repeated event
  // fails them as surely as a missing one.
  std::vector<std::int64_t> published;
};

TEST_F(OnboardingTopsTest, EachTopShownHidesTheCommonAreaAndAnnouncesItselfEveryTime) {
  struct Case {
    UIWalletV2TopDisplayState state;
    std::int64_t load;
  } cases[] = {
      {UIWalletV2TopDisplayState::CreateWallet, WalletV2Event::PostLoadCreateWalletTop},
      {UIWalletV2TopDisplayState::ImportWallet, WalletV2Event::PostLoadImportWalletTop},
      {UIWalletV2TopDisplayState::GoogleDriveImportWallet, WalletV2Event::PostLoadGoogleDriveImportWalletTop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    published.clear();
    // The common area is switched on again before each showing. Otherwise the second check would
    // pass merely because the first showing had hidden it.
    common->SetActive(true);
    Show(c.state);
    EXPECT_FALSE(common->activeSelf());
    common->SetActive(true);
    Show(c.state);  // shown again: the page starts the flow over
    EXPECT_FALSE(common->activeSelf());
    // One id for each showing, and nothing from the other two tops, whose enablers receive the
    // same request.
    EXPECT_EQ(published, (std::vector<std::int64_t>{c.load, c.load}));
  }
  // Hidden, a top announces nothing and leaves the common area alone.
  published.clear();
  common->SetActive(true);
  // The drive top is still shown from the last row, so this request really hides a top instead of
  // finding them all hidden already.
  Show(UIWalletV2TopDisplayState::Spending);
  EXPECT_TRUE(published.empty());
  EXPECT_TRUE(common->activeSelf());
}

TEST_F(OnboardingTopsTest, EachModeShowsOnlyItsStepInjectedAndStartedAfresh) {
  using Views = std::vector<plat::Component*>;
  // A row with `shown` equal to the number of views stands for a mode value outside the known
  // ones: 3 for the create top's three steps, 2 for the import top's two. No index matches it, so
  // each step must end hidden and unstarted.
  struct Case {
    const char* name;
    std::function<void()> setMode;
    Views views;           // the top's steps
    std::size_t shown;     // which of them the mode shows (views.size(): none)
  } cases[] = {
      {"create: passcode", [&] { create->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::CreatePc); },
       {createPasscode.get(), createPhrase.get(), createTest.get()}, 0},
      {"create: phrase", [&] { create->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::DisplaySp); },
       {createPasscode.get(), createPhrase.get(), createTest.get()}, 1},
      {"create: phrase test", [&] { create->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::InputTestSp); },
       {createPasscode.get(), createPhrase.get(), createTest.get()}, 2},
      {"create: no such mode", [&] { create->SetDisplayMode(static_cast<EUIWalletV2CreateWalletTopDisplayMode>(5)); },
       {createPasscode.get(), createPhrase.get(), createTest.get()}, 3},
      {"import: phrase", [&] { import->SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode::InputSp); },
       {importPhrase.get(), importPasscode.get()}, 0},
      {"import: passcode", [&] { import->SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode::CreatePc); },
       {importPhrase.get(), importPasscode.get()}, 1},
      {"import: no such mode", [&] { import->SetDisplayMode(static_cast<EUIWalletV2ImportWalletTopDisplayMode>(-1)); },
       {importPhrase.get(), importPasscode.get()}, 2},
      {"cloud drive: passcode",
       [&] { drive->SetDisplayMode(EUIWalletV2GoogleDriveImportWalletTopDisplayMode::CreatePc); }, {drivePasscode.get()}, 0},
  };
  // The steps share no base that offers the count, so the kind is found by casting. The last line
  // takes whatever is left for the import phrase step; a new kind of step needs its own branch
  // here and in `injections`.
  const auto initializations = [](plat::Component* view) {
    if (auto* v = dynamic_cast<UIWalletV2WalletMakePasscode*>(view)) return v->InitializeCount();
    if (auto* v = dynamic_cast<UIWalletV2SecretPhrase*>(view)) return v->InitializeCount();
    if (auto* v = dynamic_cast<UIWalletV2InputSecretPhrase*>(view)) return v->InitializeCount();
    return dynamic_cast<UIWalletV2NewImportWallet*>(view)->InitializeCount();
  };
  const auto injections = [](plat::Component* view) {
    if (auto* v = dynamic_cast<InjectCounting<UIWalletV2WalletMakePasscode>*>(view)) return v->injects;
    if (auto* v = dynamic_cast<InjectCounting<UIWalletV2SecretPhrase>*>(view)) return v->injects;
    if (auto* v = dynamic_cast<InjectCounting<UIWalletV2InputSecretPhrase>*>(view)) return v->injects;
    return dynamic_cast<InjectCounting<UIWalletV2NewImportWallet>*>(view)->injects;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one set of views, so the tallies keep growing from row to row. The create
    // passcode step, for example, is started twice by the first row and must show a difference of
    // 0 in the second.
    std::vector<int> startsBefore, injectsBefore;
    for (auto* view : c.views) {
      startsBefore.push_back(initializations(view));
      injectsBefore.push_back(injections(view));
    }
    c.setMode();
    // The second call finds the step already shown. A top that started its step only on becoming
    // visible would give 1 start here, not 2.
    c.setMode();
    for (std::size_t i = 0; i < c.views.size(); ++i) {
      EXPECT_EQ(c.views[i]->gameObject().activeSelf(), i == c.shown) << "step " << i;
      EXPECT_EQ(initializations(c.views[i]) - startsBefore[i], i == c.shown ? 2 : 0) << "step " << i;
      // Injection does not depend on the mode: hidden steps are injected as well, and so are all
      // steps of a row with an unknown mode.
      EXPECT_EQ(injections(c.views[i]) - injectsBefore[i], 2) << "every step is injected at every call";
    }
  }
}

TEST_F(OnboardingTopsTest, ThePasscodeStepsEndAndBackGoToThePageAndOnlyNewWalletsZeroTheCache) {
  struct Case {
    const char* name;
    // Shows the passcode step and hands back the live view. The lambdas spell out the reference as
    // their return type, since a deduced one would be a value and not the view on the page.
    std::function<UIWalletV2WalletMakePasscode&()> start;
    std::int64_t finished;
    std::int64_t back;
    bool zeroesCache;
  } cases[] = {
      {"create",
       [&]() -> UIWalletV2WalletMakePasscode& {
         create->SetDisplayMode(EUIWalletV2CreateWalletTopDisplayMode::CreatePc);
         return *createPasscode;
       },
       WalletV2Event::Post_CreateWalletTop_DisplaySp, WalletV2Event::BackSpendingTop, true},
      {"import",
       [&]() -> UIWalletV2WalletMakePasscode& {
         import->SetDisplayMode(EUIWalletV2ImportWalletTopDisplayMode::CreatePc);
         return *importPasscode;
       },
       WalletV2Event::Post_ImportWalletTop_CreatePc, WalletV2Event::Back_ImportWallet_inputSp, false},
      {"cloud drive",
       [&]() -> UIWalletV2WalletMakePasscode& {
         drive->SetDisplayMode(EUIWalletV2GoogleDriveImportWalletTopDisplayMode::CreatePc);
         return *drivePasscode;
       },
       WalletV2Event::Post_GoogleDriveImportWalletTop_DisplaySp, WalletV2Event::BackSpendingTop, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without an empty cache at the start, a balance left by the row before could answer in place
    // of the chain.
    cache->ClearAllCache();
    published.clear();
    auto& passcode = c.start();
    // Back and Finish are both pressed after a single start, so the step's handlers must still be
    // in place once the player has backed out.
    passcode.Back();
    EXPECT_EQ(published, std::vector<std::int64_t>{c.back});
    EXPECT_FALSE(CacheAnswersAlone()) << "backing out leaves the cache as it was";
    // The check above has just read a balance, so the cache is emptied again and the next result
    // depends on Finish alone.
    cache->ClearAllCache();
    published.clear();
    passcode.Finish();
    EXPECT_EQ(published, std::vector<std::int64_t>{c.finished});
    // For the create and drive rows the cache answers 0 unasked. For the import row the read goes
    // through to the chain and brings back 7, so the result is false.
    EXPECT_EQ(CacheAnswersAlone(), c.zeroesCache);
  }
}

}  // namespace
}  // namespace nerolu::test
