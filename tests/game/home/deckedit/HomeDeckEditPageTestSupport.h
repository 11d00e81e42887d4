/*
 * Provides the base fixture on which the deck editor's page tests build. SetUp installs a loading
 * overlay and an exception handler, BuildDeck puts a known deck on the server, and OpenEditor
 * opens the page and takes its view model. Centre and Select then drive the page from state to
 * state, each waiting until the overlay has closed. The log helpers count or decode the requests
 * recorded after a mark taken with LogSize. Tests therefore build the deck first, open the page
 * second and take a mark just before the step they check.
 */
#pragma once
// The home page with a five-cell deck against the local game server, a loading overlay
// that can be watched, the page's unobserved failures collected, and the requests' logs
// read back: shared by the editor's page tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/home/page/UIHome.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/TackleRecords.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "tests/game/home/HomePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {

namespace gs = kiv::test::gameserver;

// Derived fixtures that override SetUp, TearDown or RegisterMoreServices must call these versions
// too, as the overlay, the failure list and the item service come from here.
class HomeDeckEditPageTest : public HomePageTest {
 public:
  void SetUp() override {
    HomePageTest::SetUp();
    // Component types have to be registered before the prefab below is loaded, because it names
    // UILoading by its type string.
    kiv::UIComponentRegistry::RegisterAll();
    Put("UI/Loading.prefab", nlohmann::json{{"name", "Loading"}, {"rect", true}, {"components", {{{"$type", "UILoading"}}}}});
    Put("Settings/Loading.json",
        nlohmann::json{{"loadingSettingsDataList",
                        {{{"name", "Loading"}, {"loadingAssetRef", "UI/Loading.prefab"}, {"isFrameworkUI", true}}}}});
    loadingObject = plat::GameObject::Create("UILoadingProvider");
    // Opening a page loads a scene; the provider has to survive that, or the overlay could no
    // longer be watched.
    plat::Object::DontDestroyOnLoad(loadingObject.get());
    loading = loadingObject->AddComponent<kiv::UILoadingProvider>();
    loading->SettingsList().emplace_back("Settings/Loading.json");
    loading->SetUILayerName("Header");
    loading->SetUILayer(layer);
    // The services are started with the provider, so it must already have its settings, layer name
    // and layer at this point.
    StartServices(loading);
    facade = std::make_unique<kiv::KivUI>(kiv::KivUI::Services{.loadingProvider = loading});
    // Errors in tasks nobody awaits end up here instead of getting lost. The handler captures this
    // fixture, so the previous one is kept and put back in TearDown.
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        failures.push_back(x.what());
      } catch (...) {
        // An exception without a message still leaves an entry, so a check for an empty list
        // notices it.
        failures.push_back("?");
      }
    });
    flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  }
  void TearDown() override {
    // Put back first, so the handler that captures this fixture is no longer installed while the
    // rest is torn down.
    plat::SetUnobservedExceptionHandler(previousHandler_);
    HomePageTest::TearDown();
    facade.reset();
    plat::ComponentRegistry::Unregister("UILoading");
  }

  /// The player's items, which the edited cell's item slot and the item picker read.
  void RegisterMoreServices(plat::di::ContainerBuilder& builder) override {
    builder.RegisterInstance<ItemInfoService>(std::make_shared<ItemInfoService>(settings));
  }

  /// 1: land 1; 2: land 2 + tackle C; 3: land 3 + tackle A; 4: land 4; 5: land 5 + tackle B;
  /// six cells open, so cell 6 has no land.
  void BuildDeck(int cells = 6) {
    const auto user = peer.player.userId;
    // The server assigns the ids, so a, b, c and the lands hold usable values only after this
    // call.
    a = peer.server.AddTackle(user);
    b = peer.server.AddTackle(user);
    c = peer.server.AddTackle(user);
    for (auto& l : lands) l = peer.server.AddLand(user);
    peer.server.EditState([&](gs::ModelState& state) {
      auto& p = state.players.at(user);
      // Cells from an earlier setup are dropped, so the deck holds exactly the five set below.
      p.deck.clear();
      p.deck[1] = gs::DeckCell{lands[0], std::nullopt, std::nullopt};
      p.deck[2] = gs::DeckCell{lands[1], c, std::nullopt};
      p.deck[3] = gs::DeckCell{lands[2], a, std::nullopt};
      p.deck[4] = gs::DeckCell{lands[3], std::nullopt, std::nullopt};
      p.deck[5] = gs::DeckCell{lands[4], b, std::nullopt};
    });
    peer.server.SetMaximumDeckItemsCount(user, cells, 16);
  }
  /// The whole deck as BuildDeck leaves it on the server, with `changes` applied.
  [[nodiscard]] nlohmann::json Deck(const std::function<void(nlohmann::json&)>& changes = {}) const {
    // Cells without a tackle have no tackleId member at all, the same form SentDecksSince
    // produces, so both can be compared directly. Changes address a cell by its position minus
    // one.
    nlohmann::json d = nlohmann::json::array({
        {{"position", 1}, {"landId", lands[0]}},
        {{"position", 2}, {"landId", lands[1]}, {"tackleId", c}},
        {{"position", 3}, {"landId", lands[2]}, {"tackleId", a}},
        {{"position", 4}, {"landId", lands[3]}},
        {{"position", 5}, {"landId", lands[4]}, {"tackleId", b}},
    });
    if (changes) changes(d);
    return d;
  }

  void OpenEditor() {
    OpenHome(true);
    ASSERT_NE(home, nullptr);
    // The view model belongs to the opened page, so helpers that use it, such as Select and
    // CachedTackleOn, work only after this.
    viewModel = home->services().viewModel;
    ASSERT_NE(viewModel, nullptr);
  }
  /// Steps frames until the page is in `state` with no overlay open, or fails.
  void SettleIn(std::int64_t state) {
    // The state alone is not enough: the page can reach it while a request still holds the overlay
    // open.
    ASSERT_TRUE(engine.RunUntil([&] { return home->CheckState(state) && !kiv::KivUI::IsOpenLoading(); }, 400))
        << "state " << state;
    engine.StepFrames(3);
  }
  void Centre() {
    home->OnMoveDeck(FishingDeckMoveState::Center);
    SettleIn(UIHomeStateConst::CenterDeckIdle);
  }
  void Select(int position) {
    home->OnSelectDeckCell(DeckPosition(position), false);
    SettleIn(UIHomeStateConst::CenterDeckModify);
    // Confirms that the requested cell is the one being edited, since the state is the same for
    // every cell.
    ASSERT_EQ(viewModel->CurrentSelectDeckPosition, DeckPosition(position));
  }
  // Looks at the object's own active flag only; a link that resolves to nothing counts as hidden.
  [[nodiscard]] bool Shown(const kiv::ComponentLink<plat::RectTransform>& link) const {
    const auto target = link.Get(*home);
    return target && target->gameObject().activeSelf();
  }

  // A mark for the helpers below: entries from this index on were logged after the call.
  [[nodiscard]] std::size_t LogSize() const { return peer.server.Log().size(); }
  // Counts root fields, not requests: one request with deck and tackles at its root adds one to
  // the count of each.
  [[nodiscard]] std::size_t CountSince(std::size_t from, const std::string& field) const {
    std::size_t n = 0;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i)
      for (const auto& f : log[i].rootFields) n += f == field ? 1 : 0;
    return n;
  }
  /// The `deckItemInputs` of every setDeckItems since `from`, absent members left out.
  [[nodiscard]] std::vector<nlohmann::json> SentDecksSince(std::size_t from) const {
    std::vector<nlohmann::json> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      bool isSave = false;
      for (const auto& f : log[i].rootFields) isSave = isSave || f == "setDeckItems";
      if (!isSave) continue;
      nlohmann::json inputs = nlohmann::json::parse(log[i].variablesJson).at("deckItemInputs");
      // Null members are removed so that they equal absent ones: a cell with position 4, a landId
      // and a null tackleId becomes just position and landId, as Deck() writes it.
      for (auto& in : inputs)
        for (auto it = in.begin(); it != in.end();) it = it->is_null() ? in.erase(it) : std::next(it);
      out.push_back(inputs);
    }
    return out;
  }
  /// The tackle ids asked for by the "tackles" requests since `from`.
  [[nodiscard]] std::multiset<std::string> ReloadedTacklesSince(std::size_t from) const {
    std::multiset<std::string> out;
    const auto log = peer.server.Log();
    for (std::size_t i = from; i < log.size(); ++i) {
      bool isTackles = false;
      for (const auto& f : log[i].rootFields) isTackles = isTackles || f == "tackles";
      if (!isTackles) continue;
      // The variable's name is not fixed, so every object variable with an ids member is read. Ids
      // given as strings or as numbers both end up as plain text, so 42 and "42" compare equal to
      // Text(42).
      const nlohmann::json vars = nlohmann::json::parse(log[i].variablesJson);
      for (const auto& [name, value] : vars.items())
        if (value.is_object() && value.contains("ids"))
          for (const auto& id : value.at("ids")) out.insert(id.is_string() ? id.get<std::string>() : id.dump());
    }
    return out;
  }
  /// The tackle id the view model's deck cache holds on a cell, "-" for none.
  [[nodiscard]] std::string CachedTackleOn(int position) const {
    const DeckItem* it = viewModel->TryGetDeckItemAt(DeckPosition(position));
    // A cell that is not cached, has no tackle or has a tackle without an id gives the same "-".
    return it && it->tackle && it->tackle->id ? *it->tackle->id : "-";
  }
  static std::string Text(std::uint64_t id) { return std::to_string(id); }

  std::shared_ptr<plat::GameObject> loadingObject;
  std::shared_ptr<kiv::UILoadingProvider> loading;
  std::unique_ptr<kiv::KivUI> facade;
  std::shared_ptr<UIHomeMainViewModel> viewModel;
  // Filled by the exception handler from SetUp. Tests that provoke failures in a loop clear it
  // themselves.
  std::vector<std::string> failures;
  std::uint64_t a = 0, b = 0, c = 0, item = 0;
  std::array<std::uint64_t, 5> lands{};

 private:
  plat::UnobservedExceptionHandler previousHandler_;
};

}  // namespace nerolu::test
