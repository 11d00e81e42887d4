// Services whose scope ends while their calls are still out: the caller drops
// the task, the scope is disposed and released (as a reboot does), and only
// then does the server answer. The late completion must find its service alive,
// store nothing anyone can see, publish no event and leave the other services'
// caches alone. AddressSanitizer reports the freed service if a coroutine
// outlives it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/core/event/KivEvent.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/ServiceBuilder.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "platform/async/CancellationToken.h"
#include "platform/di/Container.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

using plat::di::Container;

// Ends a scope under a running call and watches for late effects. The one test walks a table of
// calls and runs each of them twice, without and with a caller's token: build a scope, prepare it,
// start the call and drop its task, dispose and release the scope, then step frames so that an
// answer can arrive. Effects are seen through a counter of published events, the server's request
// counts, and the services and lists that a case keeps beyond the scope. Snapshots are taken
// before the frames run, and the checks compare against them.
class ServiceLifetimeTest : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // Page-common events and framework events both raise the same counter, so one number shows
    // whether anything was published. The callbacks hold this, which is why TearDown must end the
    // subscriptions.
    for (std::int64_t attribute : {PageCommonEvent::EventAtt, kiv::Kiv::H("KivFramework")})
      subscriptions.push_back(kiv::KivEvent::Subscribe(
          events.get(), [this](const kiv::EventParameter&) { ++published; }, attribute));
  }
  void TearDown() override {
    for (auto& s : subscriptions) kiv::KivEvent::UnSubscribe(s);
    // The test releases each scope itself, so one is left here only when a run ended early, for
    // example by an exception.
    if (scope && !scope->IsDisposed()) scope->Dispose();
    DomainPeerFixture::TearDown();
  }
  // Unlike a setter, it leaves the fixture's scope alone: the caller stores the result. Each call
  // gives a new container over the same settings.
  std::shared_ptr<Container> Build() {
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(settings);
    ServiceBuilder::ContainerBuild(nullptr, builder);
    return builder.Build();
  }

  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<Container> scope;
  std::vector<kiv::Handle> subscriptions;
  int published = 0;
};

/// What a case keeps of the scope past its end, to see that the late answer
/// left it alone.
struct Kept {
  // Holding the service keeps it alive after the scope, so a late patch would have a living target
  // and would show in the list.
  std::shared_ptr<TackleInfoService> tackles;
  // The entity list points at the list object the service itself uses, so a change made in place
  // is visible from here.
  TackleEntityList tackleList;
  std::shared_ptr<ItemInfoService> items;
  ItemEntityList itemList;
  std::shared_ptr<PageCommonInfoService> pageCommon;
};

// One row of the table. A case without preparation has a null prepare, and start must not wait for
// its call, because the scope has to end while the call is running.
struct LateCase {
  const char* name;
  const char* rootField;                                                 // the request answered late
  std::function<void(ServiceLifetimeTest&, Container&, Kept&)> prepare;  // on the live scope
  std::function<void(Container&, plat::CancellationToken)> start;        // starts the call and drops it
};

TEST_F(ServiceLifetimeTest, ACallWhoseScopeEndsBeforeTheAnswerEndsQuietly) {
  const auto recipeId = RecipeId(kiv::test::gameserver::kFirstSeededId + 31);
  // The first seven rows are reads and need no preparation. The last four change something on the
  // server, and their prepare step first brings the service they could touch into a known state.
  const LateCase cases[] = {
      {"guarded page-common read", "balance", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<PageCommonInfoService>()->GetPageCommonInfoAsync(false, token);
       }},
      {"guarded tackle read", "tackles", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<TackleInfoService>()->GetTackleInfoAsync(true, token);
       }},
      {"expiring box read", "tackleBoxes", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<TackleBoxInfoService>()->GetTackleBoxInfoAsync(false, token);
       }},
      {"expiring ticket read", "tickets", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<TicketInfoService>()->GetTicketInfoAsync(false, token);
       }},
      {"expiring whale read", "currentWhales", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<WhaleInfoService>()->GetWhaleCurrentAsync(false, token);
       }},
      {"flag-only deck read", "deck", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<DeckInfoService>()->GetDeckInfoAsync(false, token);
       }},
      {"flag-only land read", "lands", nullptr,
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<LandInfoService>()->GetLandInfoAsync(false, token);
       }},
      {"tackle upgrade", "upgradeTackleLevel",
       [](ServiceLifetimeTest& t, Container& s, Kept& kept) {
         // The upgrade needs a loaded list, because start takes the tackle to upgrade from it.
         kept.tackles = s.Resolve<TackleInfoService>();
         kept.tackleList = t.Await(kept.tackles->GetTackleInfoAsync(false));
       },
       [](Container& s, plat::CancellationToken token) {
         auto tackles = s.Resolve<TackleInfoService>();
         // The list cannot be empty: every run adds a tackle on the server before prepare loads
         // it.
         const auto& first = tackles->Domain()->TackleEntityList().Tackles->front();
         (void)tackles->UpgradeTackleLevelAsync(TackleId(*first.Tackle->id), token);
       }},
      {"box opening (patches the tackle service)", "openTackleBox",
       [](ServiceLifetimeTest& t, Container& s, Kept& kept) {
         // The call goes to the box service, but its result is patched into the tackle service, so
         // that is the one kept and loaded.
         kept.tackles = s.Resolve<TackleInfoService>();
         kept.tackleList = t.Await(kept.tackles->GetTackleInfoAsync(false));
       },
       [this](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<TackleBoxInfoService>()->OpenTackleBoxAsync(TackleBoxId(server.AddTackleBox(player.userId)),
                                                                     token);
       }},
      {"craft (patches the item service)", "performRecipe",
       [&](ServiceLifetimeTest& t, Container& s, Kept& kept) {
         // No start phase runs in this fixture, so the case initializes the recipe service by hand
         // before reading the recipes.
         auto recipes = s.Resolve<RecipeInfoService>();
         (void)recipes->InitializeServiceAsync({});
         // Crafting changes owned items, so the item list is loaded beforehand. Without it there
         // would be nothing in which a late patch could show.
         kept.items = s.Resolve<ItemInfoService>();
         kept.itemList = t.Await(kept.items->GetItemInfoAsync(false));
         (void)t.Await(recipes->GetRecipeInfoAsync(false));
       },
       [&](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<RecipeInfoService>()->PerformRecipeAsync(recipeId, token);
       }},
      {"leaving a group (clears page-common)", "leaveUserGroup",
       [](ServiceLifetimeTest&, Container& s, Kept& kept) {
         kept.pageCommon = s.Resolve<PageCommonInfoService>();
         // Sets the cached flag without a request. A late clear would drop it again, which the
         // last check of the run looks for.
         kept.pageCommon->ForceEnablePageCommonInfoCache();
       },
       [](Container& s, plat::CancellationToken token) {
         (void)s.Resolve<UserGroupInfoService>()->LeaveUserGroupAsync(token);
       }},
  };
  plat::CancellationTokenSource caller;  // never cancelled: the scope's end alone gives the calls up
  // Eleven cases with two token choices make 22 runs, all against the same server and player.
  for (const auto& c : cases)
    for (const bool callerToken : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (callerToken ? ", with the caller's token" : ""));
      // These pile up from run to run, so the lists differ each time and are compared with the
      // run's own snapshot, not with fixed ids.
      server.AddTackle(player.userId, "RARE");
      server.AddItem(player.userId, "1002");
      scope = Build();
      Kept kept;
      if (c.prepare) c.prepare(*this, *scope, kept);
      const auto tackleIds = IdsOf(kept.tackleList);
      const auto itemIds = IdsOf(kept.itemList);
      // Earlier runs of the same case may have counted already, so the check needs a baseline
      // taken just before the call.
      const auto requests = Count(c.rootField);

      c.start(*scope, callerToken ? caller.Token() : plat::CancellationToken::None());
      // Disposing ends the services, and the reset then drops the fixture's reference. After that
      // a service lives on only if something else holds it, such as the running call or kept.
      scope->Dispose();
      scope.reset();
      // Read after the disposal, so events sent while the call started or the scope ended do not
      // count against the late answer.
      const int publishedBefore = published;
      // Whether the request still goes out or is given up, whatever answer
      // comes is late. (the stepped frames wait for the sender's background
      // work to come back).
      (void)engine.RunUntil([] { return false; }, 60);
      // With a baseline of 1, a count of 1 means the request was given up before it went out and 2
      // means it was sent once. A count of 3 would mean a disposed service had asked again.
      EXPECT_LE(Count(c.rootField), requests + 1);

      EXPECT_EQ(published, publishedBefore) << "a disposed service published";
      // For cases that kept no list, both sides come from the same empty entity list and the check
      // has no effect.
      EXPECT_EQ(IdsOf(kept.tackleList), tackleIds) << "the tackle service's list changed";
      EXPECT_EQ(IdsOf(kept.itemList), itemIds) << "the item service's list changed";
      // Set only by the group case; in the other ten the pointer is null.
      if (kept.pageCommon) {
        EXPECT_TRUE(kept.pageCommon->IsCachedPageCommonInfo()) << "page-common was cleared";
      }
    }
}

}  // namespace
}  // namespace nerolu::test
