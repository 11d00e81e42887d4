// The app-boot page: what its preparation leaves behind (master data and flags from the
// built-in or the downloaded files, build data, the push sign-in, the game-server sender
// as the local game server receives its requests), the sort-filter clean-up over stored
// files and its save-name locks, and the page event it moves on with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/data/cache/WebTextureLoader.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/save/SaveFileLocks.h"
#include "game/app/save/SortFilterSaveFiles.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/boot/UIAppBoot.h"
#include "game/protocol/FishingOperations.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/protocol/save/SaveDataApis.h"
#include "platform/assets/AssetStore.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/PushSdk.h"
#include "platform/native/SecureStorage.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/peers/gameserver/LocalGameServer.h"

namespace nerolu {
namespace {

/// Writes a selection of record type T under `saveName` with the given IsSaveFilter.
template <class T>
plat::Task<> StoreSelection(std::string saveName, bool keep) {
  // Everything but IsSaveFilter stays at the record type's default. The name is taken by value, so
  // the coroutine owns it even if the caller's string goes away while the save is suspended.
  auto record = SaveFileOf<T>::Default();
  record->IsSaveFilter = keep;
  co_await kiv::SaveFileSaveLoader::SaveAsync(saveName, SaveFileOf<T>::Version, *record, {});
}

using Store = std::function<plat::Task<>(std::string, bool)>;

/// The clean-up's twelve selections with the record type each is stored as.
const std::vector<Store>& SelectionWriters() {
  // Position is the key: entry i writes the file of SortFilterSelections()[i], so the two lists
  // must keep the same order and length. The type alone can't identify a selection, since the
  // tackle list type stands at indices 0, 3 and 10 and the item craft type at 2 and 8.
  static const std::vector<Store> writers{
      StoreSelection<UISortFilterTackleListData>,      StoreSelection<UISortFilterLandListData>,
      StoreSelection<UISortFilterItemCraftListData>,   StoreSelection<UISortFilterTackleListData>,
      StoreSelection<UISortFilterTackleBoxListData>,   StoreSelection<UISortFilterZavoListData>,
      StoreSelection<UISortFilterOtherListData>,       StoreSelection<UISortFilterTokenCraftListData>,
      StoreSelection<UISortFilterItemCraftListData>,   StoreSelection<UISortFilterAvatarCraftListData>,
      StoreSelection<UISortFilterTackleListData>,      StoreSelection<UISortFilterMarketTackleListData>};
  return writers;
}

using ConfigValues = std::vector<std::pair<std::string, std::string>>;
ConfigValues NoConfig() { return {}; }

// Builds the services a boot preparation touches over files in the scratch folder. The constructor
// writes the asset files and starts the user repository before a test body runs, so a test only
// adds its own config, stored user or replaced file.
class AppBootPageTest : public test::SaveDataFixture {
 protected:
  AppBootPageTest() {
    // The two places differ in both title and number of flags, so either value tells which one a
    // preparation has read.
    for (const char* place : {"Local", "Remote"}) {
      const std::string title = std::string("Nerolu ") + place;
      Put(std::string("Assets/Project/Runtime/Asset/") + place + "/MasterData/GameMasterData.json",
          R"({"AppTitle": ")" + title + R"("})");
      // The list is left open here and closed with "]}" when it is written, which lets the Remote
      // pass append its second flag: Local ends with one entry, Remote with two.
      std::string flags = R"({"DataList": [{"FlagId": "SampleFlag", "StrageType": "ClientDevice", "DefaultValue": false})";
      if (std::string(place) == "Remote")
        flags += R"(, {"FlagId": "WalletSwapApprove", "StrageType": "Server", "DefaultValue": true})";
      Put(std::string("Assets/Project/Runtime/Asset/") + place + "/MasterData/FlagMasterDataTable.json", flags + "]}");
    }
    // The version "106" comes back in the X-App-Version check, which shows that the header was
    // filled from this file.
    Put("StreamingAssets/ProjectBuildData.json", R"({"AppVersion": "106", "BundleNo": "42", "StoreVersion": "1.2.0"})");
    plat::Application::set_streamingAssetsPath((assetsRoot() / "StreamingAssets").string());

    // LocalUserDataUtil's static calls in the tests work on this repository, so it is initialised
    // to the end before a test can save through them.
    repository = std::make_shared<LocalUserDataRepository>(store, secure);
    userFacade = std::make_unique<LocalUserDataUtil>(repository);
    auto start = repository->InitializeServiceAsync({});
    engine.RunUntilComplete(start);

    // One sender serves the GraphQL facade, EnvUtil and the page's services. That is why a test
    // can look at the hooks on `sender` to see what the preparation installed.
    senderObject = plat::GameObject::Create("GraphQLRequestSender");
    auto http = senderObject->AddComponent<kiv::GraphQLHttp>();
    sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    graphQl = std::make_unique<kiv::KivGraphQL>(sender);
    env = std::make_unique<EnvUtil>(EnvUtil::Services{store, sender, httpSender, textures, repository});
    // The push state is shared by the whole process, so an id signed in by an earlier test must
    // not reach the ExternalId checks.
    plat::native::PushSdk::Reset();
  }
  // The first call is made for its side effect: reading the after-download mark clears it, so it
  // can't change the page event in a later test. The rest undoes process-wide state and disposes
  // the services, users before what they use: env before the sender's facade, the user facade
  // before its repository.
  ~AppBootPageTest() override {
    (void)kiv::KivBootController::IsAssetDownloadAfterBoot();
    flags->SetAdapter(nullptr);
    env->Dispose();
    graphQl->Dispose();
    userFacade->Dispose();
    repository->Dispose();
    events->Dispose();
    plat::Application::set_streamingAssetsPath("");
  }

  void Await(plat::Task<> task) { engine.RunUntilComplete(task); }
  [[nodiscard]] std::filesystem::path assetsRoot() const { return scratch.path() / "assets"; }
  // Opening the stream truncates an existing file, so a test can replace what the constructor
  // wrote. The stream is a temporary, closed at the end of the statement, so the text is on disk
  // before a preparation reads it.
  void Put(const std::string& address, const std::string& text) {
    const auto path = assetsRoot() / address;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  UIAppBoot::Services Services() {
    return UIAppBoot::Services{sender, exceptionHandler, flags, nullptr, nullptr, nullptr, nullptr};
  }
  // `keep` needs one entry per selection, because the indexing is unchecked. Each save is finished
  // before the next starts, so all files exist on return.
  void StoreAll(const std::vector<bool>& keep) {
    const auto& selections = SortFilterSaveFiles::SortFilterSelections();
    for (std::size_t i = 0; i < selections.size(); ++i)
      Await(SelectionWriters()[i](selections[i].saveName, keep[i]));
  }

  // assetsRoot() can be called in this initialiser because it reads only `scratch`, which exists
  // before this class's members. Making it depend on a member declared below would read that
  // member before its construction.
  plat::AssetStore assets{plat::AssetStoreSettings{assetsRoot(), scratch.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(scratch.File("secure/storage.bin"));
  std::shared_ptr<LocalUserDataRepository> repository;
  std::unique_ptr<LocalUserDataUtil> userFacade;
  std::shared_ptr<plat::GameObject> senderObject;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> graphQl;
  std::shared_ptr<kiv::HttpRequestSender> httpSender = std::make_shared<kiv::HttpRequestSender>();
  std::shared_ptr<kiv::WebTextureLoader> textures = std::make_shared<kiv::WebTextureLoader>(nullptr);
  std::unique_ptr<EnvUtil> env;
  std::shared_ptr<kiv::ExceptionHandler> exceptionHandler = std::make_shared<kiv::ExceptionHandler>();
  std::shared_ptr<kiv::FlagController> flags = std::make_shared<kiv::FlagController>();
};

TEST_F(AppBootPageTest, PreparationLoadsTheRightMasterDataAndSetsUpTheSenderAsTheServerSeesIt) {
  struct Case {
    bool downloadedBefore;
    const char* title;
    std::int32_t flagCount;
  };
  // Both cases run on one fixture, the second over what the first left behind, so each pass sets
  // every input it checks.
  for (const Case& c : {Case{false, "Nerolu Local", 1}, Case{true, "Nerolu Remote", 2}}) {
    SCOPED_TRACE(c.title);
    auto clock = std::make_shared<kiv::test::ManualClock>();
    // A new server for each case starts with an empty log, so the single entry expected below is
    // this case's own request and also shows that the preparation sent none.
    kiv::test::LocalGameServer server(clock);
    const auto player = server.CreatePlayer("angler@example.com");
    test::ScopedConfig config({{"GameServerUrl", server.BaseUrl()}, {"GraphQL.EndPoint", "graphql"}});
    // These saves must come before the preparation, which takes the push id and access token from
    // the stored user and picks Local or Remote by the stored flag.
    Await(LocalUserDataUtil::SaveSignInUpAsync("user-7", player.accessToken, {}));
    Await(LocalUserDataUtil::SaveIsLoadedRemoteMasterAsync(c.downloadedBefore, {}));
    // Both hooks are emptied so that finding them set afterwards proves this pass installed them,
    // not the previous one.
    sender->OnCheckProjectErrorFunc = nullptr;
    exceptionHandler->OnPreExceptionAsyncAction = nullptr;

    Await(UIAppBoot::PrepareAsync(Services(), {}));

    EXPECT_EQ(kiv::KivDataModel::Get<GameMasterData>()->AppTitle, c.title);
    EXPECT_EQ(flags->GetAllFlagNum(), c.flagCount) << "the flag store reads the same place as the master data";
    EXPECT_TRUE(kiv::SaveFileSaveLoader::IsSaveFileExist(UIAppBoot::FlagSaveFileName));
    EXPECT_EQ(plat::native::PushSdk::ExternalId(), "user-7");
    EXPECT_TRUE(sender->OnCheckProjectErrorFunc);
    EXPECT_TRUE(exceptionHandler->OnPreExceptionAsyncAction);

    // Without "MessagePackEnable" the master files were JSON, yet replies are asked as MessagePack.
    auto api = std::make_shared<CheckInGameGraphQLApi>();
    Await(kiv::KivDataApi::ExecuteAsync(api));
    ASSERT_EQ(api->ResultType(), kiv::DataApiResultType::Success);
    const auto log = server.Log();
    // Asserted rather than expected, because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].path, "/graphql") << "the endpoint joins the server and the path";
    EXPECT_EQ(log[0].Header("Accept"), "application/vnd.msgpack");
    EXPECT_EQ(log[0].Header("X-App-Version"), "106") << "build data is read before the headers";
    EXPECT_EQ(log[0].Header("X-App-Access-Token"), player.accessToken);
    // Only the header's presence is checked, not its value.
    EXPECT_EQ(log[0].headers.count("X-App-Platform"), 1u);
  }
}

TEST_F(AppBootPageTest, WithoutAStoredUserThereIsNoPushSignIn) {
  test::ScopedConfig config(NoConfig());
  // Nothing was saved for a user, so the id stays as the constructor's reset left it. The
  // preparation also has to finish without a server address.
  Await(UIAppBoot::PrepareAsync(Services(), {}));
  EXPECT_EQ(plat::native::PushSdk::ExternalId(), "");
}

TEST_F(AppBootPageTest, FaultyMasterDataEndsThePreparationBeforeTheFlagsAndTheSender) {
  test::ScopedConfig config(NoConfig());
  // Only the Local table is replaced, since a fixture with no remote-master flag saved reads that
  // place. The repeated FlagId makes the load throw, while GameMasterData.json stays well formed.
  Put("Assets/Project/Runtime/Asset/Local/MasterData/FlagMasterDataTable.json",
      R"({"DataList": [{"FlagId": "SampleFlag"}, {"FlagId": "SampleFlag"}]})");
  EXPECT_ANY_THROW(Await(UIAppBoot::PrepareAsync(Services(), {})));
  EXPECT_FALSE(sender->OnCheckProjectErrorFunc) << "a failed load leaves the sender alone";
  EXPECT_EQ(flags->Adapter(), nullptr);
}

TEST_F(AppBootPageTest, OnlySelectionsTheUserKeptSurviveTheCleanUp) {
  const auto& selections = SortFilterSaveFiles::SortFilterSelections();
  // Guards the indexing in StoreAll: a selection added without its writer stops the test here
  // instead of reading past the end.
  ASSERT_EQ(selections.size(), SelectionWriters().size());
  // The mixed row keeps indices 0, 3, 5, 6, 9 and 11. Index 10 has the same record type as 0 and 3
  // but is dropped, so the decision has to follow each file's own flag and not its type.
  for (const std::vector<bool>& keep :
       {std::vector<bool>(12, false), std::vector<bool>(12, true),
        std::vector<bool>{true, false, false, true, false, true, true, false, false, true, false, true}}) {
    // Writes all twelve files again, because the previous round may have deleted some of them.
    StoreAll(keep);
    Await(UIAppBoot::CleanSortFiltersAsync({}));
    for (std::size_t i = 0; i < selections.size(); ++i) {
      EXPECT_EQ(kiv::SaveFileSaveLoader::IsSaveFileExist(selections[i].saveName), keep[i]) << selections[i].name;
    }
  }
  // Nothing stored: the defaults are read (not kept) and nothing fails.
  for (const auto& s : selections) std::filesystem::remove(kiv::SaveFileSaveLoader::MakePath(s.saveName));
  Await(UIAppBoot::CleanSortFiltersAsync({}));
  EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist(selections[0].saveName));
}

TEST_F(AppBootPageTest, TheCleanUpWaitsForAnotherWriterOfTheSameSelection) {
  const auto& selections = SortFilterSaveFiles::SortFilterSelections();
  // No selection is kept, so the lock alone can explain a file that is still there.
  StoreAll(std::vector<bool>(12, false));
  // Another screen is in the middle of a read-change-write of the third selection.
  plat::TaskCompletionSource<> release;
  // The lambda captures nothing and takes its inputs by value. The closure dies at the end of this
  // statement while the coroutine lives on, so captures would dangle, whereas parameters are
  // copied into the coroutine's frame.
  auto holder = [](std::string saveName, plat::TaskCompletionSource<> done) -> plat::Task<> {
    // The lock lives in the coroutine's frame, so it is held until `done` completes and the body
    // ends.
    auto lock = co_await SaveFileLocks::LockAsync(saveName, {});
    co_await done.GetTask();
  }(selections[2].saveName, release);
  // Started but not awaited: waiting here would never end, as the lock is released only further
  // down.
  auto clean = UIAppBoot::CleanSortFiltersAsync({});
  engine.StepFrames(5);
  EXPECT_FALSE(clean.IsCompleted());
  EXPECT_TRUE(kiv::SaveFileSaveLoader::IsSaveFileExist(selections[2].saveName)) << "its file is not touched meanwhile";
  EXPECT_TRUE(kiv::SaveFileSaveLoader::IsSaveFileExist(selections[3].saveName)) << "later selections wait in order";
  // Completes the task the holder waits on through its copy of the source; the holder then
  // returns, its lock goes, and the clean-up can go on from the third selection.
  release.TrySetResult();
  engine.RunUntilComplete(clean);
  for (const auto& s : selections) EXPECT_FALSE(kiv::SaveFileSaveLoader::IsSaveFileExist(s.saveName)) << s.name;
}

TEST(AppBootMoveOnTest, GameBootOnlyOnTheFirstBootAfterAnAssetDownload) {
  (void)kiv::KivBootController::IsAssetDownloadAfterBoot();
  // The discarded read above clears a mark another test may have left, so this starts from a boot
  // with no download.
  EXPECT_EQ(UIAppBoot::NextPageEvent(), "next");
  // The mark is good for one read: CheckOnly leaves it set, the first NextPageEvent() consumes it
  // and answers "game_boot", and the second finds it gone and answers "next".
  kiv::KivBootController::SetAssetDownloadAfterBoot();
  EXPECT_TRUE(kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly()) << "the preparation only peeks";
  EXPECT_EQ(UIAppBoot::NextPageEvent(), "game_boot");
  EXPECT_EQ(UIAppBoot::NextPageEvent(), "next") << "the next boot goes to the title";
}

}  // namespace
}  // namespace nerolu
