// The tackle list end to end: the owned tackles read from the local game server through
// TackleInfoService, filled into card view models by SetTackle, paired into rows and shown
// by the list frame from a tackle list template and its row template (loaded by address);
// the pictures the server names come from a loopback web server, where a held-back reply
// proves that a pool row rebound meanwhile shows its newer picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/GameUIComponentRegistry.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/component/UIComponentTypes.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/list/ScrollRect.h"
#include "platform/ui/list/VirtualList.h"
#include "platform/ui/text/RichText.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"

namespace nerolu::test {
namespace {

constexpr float kTacklePeerFrame = 0.05f;

/// What the scene holds for a tackle list: its scroll view over the child "Content", the
/// virtualised list of rows made from the row template at `rowTemplate`, the list's link
/// to it. Wired when the list's copy wakes.
class TackleListSceneWiring : public plat::Cloneable<TackleListSceneWiring, plat::Behaviour> {
 public:
  TackleListSceneWiring() = default;
  TackleListSceneWiring(const TackleListSceneWiring& other) = default;
  std::string rowTemplate;
  static inline plat::AssetStore* store = nullptr;

 protected:
  void Awake() override {
    auto& object = gameObject();
    const auto scroll = object.AddComponent<plat::ScrollRect>();
    scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
    auto* content = object.transform().Find("Content");
    if (content) scroll->set_content(content->gameObject().GetComponent<plat::RectTransform>());
    const auto rows = object.AddComponent<plat::VirtualList>();
    rows->set_scrollRect(scroll);
    if (store) {
      auto handle = store->LoadAsset<plat::GameObject>(rowTemplate);
      if (handle.Status() == plat::AsyncOperationStatus::Succeeded) rows->rowTemplate = handle.Result();
    }
    if (const auto list = object.GetComponent<UICommonTackleList>()) list->scrollRect = rows;
  }
};

nlohmann::json TackleListPeerCardTemplate(const char* name) {
  const nlohmann::json picture = {
      {"name", "Picture"},
      {"rect", true},
      {"components", {{{"$type", "UIUrlImage"}, {"itemImage", "Item"}, {"loadingImage", "Loading"}, {"failedText", "Failed"}}}},
      {"children",
       {{{"name", "Item"}, {"rect", true}, {"components", {{{"$type", "RawImage"}}}}},
        {{"name", "Loading"}, {"rect", true}},
        {{"name", "Failed"}, {"rect", true}}}}};
  const nlohmann::json level = {{"name", "Level"},
                                {"rect", true},
                                {"components", {{{"$type", "UIText"}, {"text", "Label"}}}},
                                {"children", {{{"name", "Label"}, {"rect", true}, {"components", {{{"$type", "RichText"}}}}}}}};
  return {{"name", name},
          {"rect", true},
          {"components", {{{"$type", "UITackleDetailInfo"}, {"urlImage", "Picture"}, {"levelValueList", {"Level"}}}}},
          {"children", {picture, level}}};
}

class TackleListPeerTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    plat::UIComponentTypes::RegisterAll();
    GameUIComponentRegistry::RegisterAll();
    plat::ComponentRegistry::Register<plat::RawImage>("RawImage");
    plat::ComponentRegistry::Register<plat::RichText>("RichText");
    plat::ComponentRegistry::Register<TackleListSceneWiring>(
        "TackleListSceneWiring",
        [](TackleListSceneWiring& c, const nlohmann::json& j) { c.rowTemplate = j.value("rowTemplate", std::string()); });
    TackleListSceneWiring::store = &store;
    Put("UI/TackleRow.prefab",
        nlohmann::json{{"name", "TackleRow"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UICommonTackleListItem"},
                          {"tackleDetailLeft", "Left"},
                          {"tackleDetailRight", "Right"},
                          {"displayListType", 0}}}},
                       {"children", {TackleListPeerCardTemplate("Left"), TackleListPeerCardTemplate("Right")}}});
    Put("UI/TackleList.prefab",
        nlohmann::json{{"name", "TackleList"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UICommonTackleList"}},
                         {{"$type", "TackleListSceneWiring"}, {"rowTemplate", "UI/TackleRow.prefab"}}}},
                       {"children", {{{"name", "Content"}, {"rect", true}}}}});
    peer.Start(engine);

    frameObject = plat::GameObject::CreateUI("Frame");
    frame = frameObject->AddComponent<UICommonListFrame>();
    frame->listScrollArea.Set(plat::GameObject::CreateUI("Area", frameObject.get())->GetComponent<plat::RectTransform>());
    frame->displayList = {{CommonListType::Tackle, "UI/TackleList.prefab"}};
    frame->commonListSetting = std::make_shared<UICommonListSetting>();
    auto model = std::make_shared<UICommonListFrameViewModel>();
    model->CreateTypeList = {CommonListType::Tackle};
    auto init = frame->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
  }
  void TearDown() override {
    frame->Clear();
    engine.StepFrames(2);
    peer.Stop(engine);
    kiv::AddressableController::UnloadAll();
    kiv::AddressableController::Clear();
    TackleListSceneWiring::store = nullptr;
    plat::ComponentRegistry::Unregister("TackleListSceneWiring");
  }

  /// `count` tackles on the server, each with a picture `8 + i` wide on the web server
  /// (those in `held` answered only once the gate opens); their ids in order.
  std::vector<std::string> AddTackles(int count, const std::vector<int>& held = {}) {
    // A new player holds a starter tackle already: `count` in all.
    for (int i = static_cast<int>(peer.server.TackleIds(peer.player.userId).size()); i < count; ++i)
      peer.server.AddTackle(peer.player.userId, i % 2 ? "EPIC" : "COMMON");
    std::vector<std::string> ids;
    int i = 0;
    for (const auto tackle : peer.server.TackleIds(peer.player.userId)) {
      const auto id = std::to_string(tackle);
      const bool gated = std::find(held.begin(), held.end(), i) != held.end();
      peer.web.ServeFile("tackles/" + id + ".png", PeerPng(8 + i, 4), "image/png", gated);
      widths[id] = 8 + i++;
      ids.push_back(id);
    }
    return ids;
  }
  /// The server's tackles as rows of two card view models, filled from the decoded records.
  std::vector<std::any> ReadRows() {
    auto read = tackles->GetTackleInfoAsync(true);
    EXPECT_TRUE(engine.RunUntil([&] { return read.IsCompleted(); }));
    const TackleEntityList list = read.Result();
    std::vector<std::any> rows;
    std::vector<UICommonTackleListItemViewModel::ListData> pair;
    if (list.List())
      for (const auto& entity : *list.List()) {
        auto model = std::make_shared<UITackleDetailInfoViewModel>();
        model->SetTackle(*entity.Record());
        pair.push_back({model});
        if (pair.size() == 2) rows.emplace_back(std::make_shared<UICommonTackleListItemViewModel>(std::move(pair))), pair.clear();
      }
    if (!pair.empty()) rows.emplace_back(std::make_shared<UICommonTackleListItemViewModel>(std::move(pair)));
    return rows;
  }
  [[nodiscard]] std::shared_ptr<plat::VirtualList> Rows() const {
    const auto list = frame->ListOf(CommonListType::Tackle);
    return list ? list->gameObject().GetComponent<plat::VirtualList>() : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kTacklePeerFrame);
  }
  /// Runs frames until every picture of the shown rows has come (or 200 frames passed).
  void UntilPicturesSettle() {
    engine.RunUntil([&] {
      const auto rows = Rows();
      for (std::size_t p = 0; rows && p < rows->PoolSize(); ++p) {
        const auto row = rows->PoolRow(p);
        if (!row || !row->activeSelf()) continue;
        for (const auto* side : {"Left", "Right"}) {
          const auto* card = row->transform().Find(side);
          if (!card || !card->gameObject().activeSelf()) continue;
          if (PictureWidth(card->gameObject()) != widths[CardId(card->gameObject())]) return false;
        }
      }
      return true;
    }, 200);
  }
  static std::string CardId(const plat::GameObject& card) {
    const auto info = card.GetComponent<UITackleDetailInfo>();
    const auto model = info ? info->CurrentViewModel() : nullptr;
    return model ? model->TackleId.Value.value_or("") : "";
  }
  static int PictureWidth(const plat::GameObject& card) {
    const auto* picture = card.transform().Find("Picture");
    const auto* item = picture ? picture->Find("Item") : nullptr;
    const auto raw = item ? item->gameObject().GetComponent<plat::RawImage>() : nullptr;
    const auto texture = raw ? std::dynamic_pointer_cast<plat::Texture2D>(raw->texture()) : nullptr;
    return texture ? texture->width() : 0;
  }

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::map<std::string, int> widths;
  std::shared_ptr<plat::GameObject> frameObject;
  std::shared_ptr<UICommonListFrame> frame;
};

TEST_F(TackleListPeerTest, TheServersTacklesFillTheTemplatesRowsWithTheirPictures) {
  const auto ids = AddTackles(5);
  const auto rows = ReadRows();
  ASSERT_EQ(rows.size(), 3u);
  frame->ChangeDisplayType(CommonListType::Tackle, rows, nullptr, false);
  Frames(2);
  const auto list = Rows();
  ASSERT_TRUE(list) << "the tackle list's copy holds its own scroll list";
  EXPECT_EQ(list->ItemCount(), 3u);
  EXPECT_EQ(list->CurrentPosition(), 0.0f);
  UntilPicturesSettle();

  std::vector<std::string> shown;
  for (std::size_t index = 0; index < 3; ++index) {
    const auto row = list->RowObjectOf(index);
    ASSERT_TRUE(row) << index;
    EXPECT_TRUE(row->activeSelf());
    for (const auto* side : {"Left", "Right"}) {
      const auto& card = row->transform().Find(side)->gameObject();
      if (!card.activeSelf()) continue;
      const auto id = CardId(card);
      shown.push_back(id);
      EXPECT_EQ(PictureWidth(card), widths[id]) << "the card's own picture, from the address the server named";
      const auto info = card.GetComponent<UITackleDetailInfo>();
      EXPECT_EQ(info->CurrentDisplayMode(), UITackleDetailInfo::DisplayMode::PointValueMode);
    }
  }
  EXPECT_EQ(shown, ids) << "two cards a row, in the server's order; the odd last row hides its right card";
  for (const auto& id : ids) EXPECT_EQ(peer.Fetches("tackles/" + id + ".png"), 1u) << id;
  EXPECT_EQ(peer.Count("tackles"), 1u);
}

TEST_F(TackleListPeerTest, APoolRowReboundWhileItsPictureIsHeldShowsTheNewerPicture) {
  // Sixteen tackles, eight rows over a pool of seven: scrolling one row down gives the
  // first pool row the eighth item while the first row's left picture is still held.
  // While a reply is held, frames are stepped one by one (RunUntil would wait for it).
  const auto ids = AddTackles(16, {0});
  const std::string held = "tackles/" + ids[0] + ".png";
  frame->ChangeDisplayType(CommonListType::Tackle, ReadRows(), nullptr, false);
  const auto list = Rows();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->PoolSize(), 7u);
  const auto stepUntil = [this](const std::function<bool()>& done) {
    for (int i = 0; i < 200000 && !done(); ++i) engine.StepFrame();
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return peer.Fetches(held) == 1; }));
  const auto first = list->PoolRow(0);
  ASSERT_EQ(list->IndexOfRow(0), 0u);
  const auto& left = first->transform().Find("Left")->gameObject();
  EXPECT_EQ(CardId(left), ids[0]);
  EXPECT_EQ(PictureWidth(left), 0) << "held back";

  list->MovePosition(100.0f);
  ASSERT_EQ(list->IndexOfRow(0), 7u);
  EXPECT_EQ(list->PoolRow(0), first);
  EXPECT_EQ(CardId(left), ids[14]);
  ASSERT_TRUE(stepUntil([&] { return PictureWidth(left) == widths[ids[14]]; })) << "the newer picture first";

  // The held reply ends last: it draws nothing over the newer picture.
  peer.web.OpenGate();
  ASSERT_TRUE(engine.RunUntil([&] { return !kiv::KivWebTexture::IsLoading(peer.web.Url("/file/" + held)); }));
  engine.StepFrames(4);
  UntilPicturesSettle();
  EXPECT_EQ(CardId(left), ids[14]);
  EXPECT_EQ(PictureWidth(left), widths[ids[14]]);

  // Scrolled back, the first row's card shows its own picture again.
  list->MovePosition(0.0f);
  UntilPicturesSettle();
  EXPECT_EQ(CardId(left), ids[0]);
  EXPECT_EQ(PictureWidth(left), widths[ids[0]]);
}

}  // namespace
}  // namespace nerolu::test
