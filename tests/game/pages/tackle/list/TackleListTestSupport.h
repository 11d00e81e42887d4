/*
 * Builds a tackle list view model for each test and gives the test the means to drive it and to
 * read its rows as plain strings. SetUp prepares the online flag, the data path and the helper
 * services, then calls MakeViewModel, which puts the fixture's members into a new container. Those
 * members outlive the view model, so a test can change or replace them and call MakeViewModel
 * again to get a new page. Run finishes one task at a time, the row readers turn the lists into
 * nested vectors, and SavedRecord reads what a save left on disk.
 */
#pragma once
// The tackle list's view model as the page's scope builds it, against the local game
// server: the domain services of the inventories, the shared dialog, header, footer and
// list-frame view models in a container, the marker store and project utilities with
// badge windows of 24 hours (tackle boxes, other items) and 6 hours (zavo, tackles), and
// the save layer on a temporary folder under a known key. Holdings of the peer are made
// at the peer's now; the client clock is set by hours from it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/marker/MarkerController.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/app/util/MarkerUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/ticket/UITicketDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/protocol/save/SaveTestSupport.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/InventorySeed.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {

// 32 characters, the byte length of an AES-256 key. The fixture's key member and SavedRecord both
// use this constant, so writing and decrypting agree.
inline constexpr const char* kTackleListSaveKey = "TackleListTestKey0123456789abcdZ";

// GoogleTest makes a new fixture object for each test, so services, choices and folders start
// fresh every time.
class TackleListPeerFixture : public DomainPeerFixture {
 public:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    // The online flag is static and outlives the fixture, so its old value is kept for TearDown to
    // put back.
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    // Each test gets its own folder, so no test finds a save file left by another. The path is set
    // before the services start and before any load.
    plat::Application::set_persistentDataPath(folder.path().string());
    // The services were given this settings object when the members were built, so it is changed
    // in place. A new object here would not be the one they were given.
    settings->acquiredTimeElapsed = {24, 6};
    // The marker controller joins the scope before Start, and MarkerUtil is built on it only after
    // that.
    markers = scope.AddService(std::make_shared<kiv::MarkerController>());
    scope.Start(engine);
    markerUtil = std::make_unique<MarkerUtil>(markers);
    projectUtil = std::make_unique<ProjectUtil>(std::make_shared<kiv::DataModelContainer>(), settings,
                                                std::make_shared<ProjectLocalizeSettings>());
    // The player's starting tackle is on the chain, so it is never listed.
    for (const auto id : server.TackleIds(player.userId)) server.SetTackleOnChain(player.userId, id, "1");
    // The client clock starts level with the peer's, so a holding made now has an age of about
    // zero, and the badge windows count from there.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs()));
    // This comes last because the new view model is built from the members and the clock prepared
    // above.
    MakeViewModel();
  }
  void TearDown() override {
    // The view model goes before the container that built it, then the helpers go, and the base
    // fixture is torn down last.
    viewModel.reset();
    if (root) root->Dispose();
    projectUtil->Dispose();
    markerUtil->Dispose();
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }

  /// A new page's view model over the same services and shared view models (one list frame
  /// per page, so a new frame too).
  void MakeViewModel() {
    viewModel.reset();
    // On the first call, from SetUp, there is no container yet, so root is still null.
    if (root) root->Dispose();
    frame = std::make_shared<UICommonListFrameViewModel>();
    plat::di::ContainerBuilder builder;
    // The container is given the fixture's own objects, so a test that sets or reads tackleChoices
    // works on the same object as the view model.
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<DeckInfoService>(deck);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(boxes);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.RegisterInstance<TicketInfoService>(tickets);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UICommonListFrameViewModel>(frame);
    builder.RegisterInstance<UISortFilterTackleListDialogViewModel>(tackleChoices);
    builder.RegisterInstance<UISortFilterTackleBoxListDialogViewModel>(boxChoices);
    builder.RegisterInstance<UISortFilterZavoListDialogViewModel>(zavoChoices);
    builder.RegisterInstance<UISortFilterOtherListDialogViewModel>(otherChoices);
    root = builder.Build();
    // Create takes what it needs from the finished container, so a new dependency of the view
    // model has to be registered before Build.
    viewModel = UITackleListMainViewModel::Create(*root);
  }

  /// The client clock `hours` after the peer's now.
  void HoursLater(double hours) {
    // The hours count from the peer's present time, not from the last call: HoursLater(5) followed
    // by HoursLater(2) leaves the client 2 hours ahead. An hour is 3,600,000 ms, so 1.5 gives
    // 5,400,000, and fractions of a millisecond are cut.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(peerClock->NowMs() + static_cast<std::int64_t>(hours * 3600000.0)));
  }
  // Finishes the task before the test goes on and drops its result. A test that needs two tasks
  // open at once has to hold them itself.
  void Run(plat::Task<> task) { (void)Await(task); }

  /// Edits one held tackle of the player in the peer's model.
  template <class Edit>
  void EditTackle(std::uint64_t id, Edit edit) {
    // at() refuses an unknown player or tackle instead of adding an empty one. The edit must take
    // the tackle by reference for its change to stay in the peer's model.
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId).tackles.at(id)); });
  }
  template <class Edit>
  void EditItem(std::uint64_t id, Edit edit) {
    server.EditState([&](kiv::test::gameserver::ModelState& s) { edit(s.players.at(player.userId).items.at(id)); });
  }

  // Turns a row list into ids while keeping the row borders: a row of a and b followed by a row of
  // c gives {{a, b}, {c}}. The member pointer picks which of the row type's lists to read, and
  // idOf picks the string of a card. Each row must have its list set and each entry its
  // DetailInfo, since both are dereferenced without a check.
  template <class Row, class IdOf>
  static std::vector<std::vector<std::string>> RowIds(const std::vector<std::shared_ptr<Row>>& rows,
                                                      std::optional<std::vector<typename Row::ListData>> Row::*entries,
                                                      IdOf idOf) {
    std::vector<std::vector<std::string>> out;
    for (const auto& row : rows) {
      auto& ids = out.emplace_back();
      // shared_ptr has no ->* operator, so the row is dereferenced first and the member pointer
      // applied to the result.
      for (const auto& entry : *((*row).*entries)) ids.push_back(idOf(*entry.DetailInfo));
    }
    return out;
  }
  std::vector<std::vector<std::string>> TackleRows() const {
    // A card without an id appears as an empty string instead of being left out, so the row
    // lengths stay true.
    return RowIds(viewModel->TackleListData, &UICommonTackleListItemViewModel::TackleDetailDataList,
                  [](const UITackleDetailInfoViewModel& c) { return c.TackleId.Value.value_or(""); });
  }
  std::vector<std::vector<std::string>> BoxRows() const {
    return RowIds(viewModel->TackleBoxListData, &UICommonTackleBoxListItemViewModel::TackleBoxDetailDataList,
                  [](const UITackleBoxDetailInfoViewModel& c) { return c.TackleBoxId.Value.value_or(""); });
  }
  std::vector<std::vector<std::string>> OtherRows() const {
    return RowIds(viewModel->OtherListData, &UICommonOtherListItemViewModel::OtherDetailDataList,
                  [](const UIOtherDetailInfoViewModel& c) { return c.OtherItemId.Value.value_or(""); });
  }
  std::vector<std::vector<std::string>> ZavoRows() const {
    // Zavo rows are read by name, not by id, so two zavo with the same name look alike in the
    // result.
    return RowIds(viewModel->ZavoListData, &UICommonZavoListItemViewModel::ZavoDetailDataList,
                  [](const UIZavoDetailInfoViewModel& c) { return c.ZavoName; });
  }
  // For checks of the order alone: {{1, 2}, {3}} becomes {1, 2, 3}.
  static std::vector<std::string> Flat(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
    return out;
  }

  /// The save file's JSON as `openssl enc -d -aes-256-cbc` reads it.
  nlohmann::json SavedRecord(const std::string& saveName) {
    // The decryption is handed the scratch folder to work in, apart from the save folder that the
    // tests inspect.
    return DecryptSaveFileWithOpenssl(saveName, kTackleListSaveKey, scratch);
  }
  [[nodiscard]] static bool SaveFileExists(const std::string& saveName) {
    // Uses the loader's own path rule, so it looks exactly where a save would write.
    return std::filesystem::exists(kiv::SaveFileSaveLoader::MakePath(saveName));
  }

  bool wasOnline = false;
  test_support::TemporaryFolder folder;
  test_support::TemporaryFolder scratch;
  test_support::ScopedEncryptKey key{kTackleListSaveKey};
  test_support::FrameworkScope scope;
  std::shared_ptr<kiv::MarkerController> markers;
  std::unique_ptr<MarkerUtil> markerUtil;
  // Members are initialised in the order they are declared, and the services below take settings
  // in their initialisers, so it must stay above them.
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::unique_ptr<ProjectUtil> projectUtil;
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<DeckInfoService> deck = std::make_shared<DeckInfoService>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  // Takes pageCommon and tackles as well, so both must stay declared before it.
  std::shared_ptr<TackleBoxInfoService> boxes = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles);
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<TicketInfoService> tickets = std::make_shared<TicketInfoService>(settings);
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  // These four choice objects are shared by successive view models. Replacing them before
  // MakeViewModel is what makes a restart; keeping them gives a new page in the same session.
  std::shared_ptr<UISortFilterTackleListDialogViewModel> tackleChoices = std::make_shared<UISortFilterTackleListDialogViewModel>();
  std::shared_ptr<UISortFilterTackleBoxListDialogViewModel> boxChoices =
      std::make_shared<UISortFilterTackleBoxListDialogViewModel>();
  std::shared_ptr<UISortFilterZavoListDialogViewModel> zavoChoices = std::make_shared<UISortFilterZavoListDialogViewModel>();
  std::shared_ptr<UISortFilterOtherListDialogViewModel> otherChoices = std::make_shared<UISortFilterOtherListDialogViewModel>();
  // These three stay null until MakeViewModel fills them. Members are destroyed in reverse order,
  // so the view model would still go before its container.
  std::shared_ptr<UICommonListFrameViewModel> frame;
  std::shared_ptr<plat::di::Container> root;
  std::shared_ptr<UITackleListMainViewModel> viewModel;
};

}  // namespace nerolu::test
