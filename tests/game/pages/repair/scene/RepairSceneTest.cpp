// The tackle repair page as the game opens it: "tackle_repair" from the tackle detail page
// loads the shipped page settings and template, the list frame creates the repair's list
// from its template and shows the materials; a tapped card previews, Repair confirms and
// commits (the server's log holds one preview and one commit), and the repair cut scene's
// close leaves with "back" for the tackle detail page.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/params/UITackleRepairPageParameter.h"
#include "game/pages/tackle/repair/UITackleRepair.h"
#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/cutscene/UIRepairCutSceneViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/tackle/UICommonTackleList.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"

namespace nerolu::test {
namespace {

std::string RepairSceneAsset(const std::string& address) {
  std::ifstream in(std::string(NEROLU_PROJECT_ASSETS) + "/" + address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RepairSceneTest : public DetailPageFixture {
 protected:
  void SetUp() override {
    DetailPageFixture::SetUp();
    for (const char* address : {"Game/UI/List/UITackleRepairTackleList.prefab", "Localization/TackleRepairString.json"})
      Put(address, RepairSceneAsset(address));
  }
  std::size_t Requests(const std::string& rootField) const {
    std::size_t n = 0;
    for (const auto& r : peer.server.Log())
      for (const auto& f : r.rootFields) n += f == rootField ? 1 : 0;
    return n;
  }
};

TEST_F(RepairSceneTest, TheShippedPageShowsTheMaterialsAndRepairsOnceThroughItsFlow) {
  OpenStart(true);
  const auto target = peer.server.AddTackle(peer.player.userId, "RARE");
  const auto material = peer.server.AddTackle(peer.player.userId, "EPIC");
  const auto common = peer.server.AddTackle(peer.player.userId, "COMMON");
  LoadHoldings();
  auto detail = std::make_shared<UITackleDetailPageParameter>();
  detail->TackleId = TackleId(target);
  detail->TackleIdList = {TackleId(target)};
  ChangeTo("tackle_detail_open", detail, "TackleDetail");

  auto repairParameter = std::make_shared<UITackleRepairPageParameter>();
  repairParameter->TackleId = TackleId(target);
  repairParameter->TackleIdList = {TackleId(target)};
  ChangeTo("tackle_repair", repairParameter, "TackleRepair");
  const auto page = std::dynamic_pointer_cast<UITackleRepair>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_TRUE(page);
  const auto viewModel = page->ViewModelOfPage();
  ASSERT_TRUE(viewModel);
  // The EPIC tackle is offered, the COMMON one is not; the frame made the repair's list.
  std::vector<std::string> shown;
  for (const auto& id : viewModel->TackleIdList) shown.push_back(id.Value.value_or(""));
  EXPECT_EQ(shown, std::vector<std::string>{std::to_string(material)});
  const auto frame = page->listFrame.Get(*page);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CurrentListType(), CommonListType::TackleRepair);
  EXPECT_TRUE(frame->ListOf(CommonListType::TackleRepair));
  (void)common;

  // The world outside scripted from here: the repair dialog decides, the cut scene plays.
  std::vector<std::string> trace;
  page->actions.OpenRepairDialog = [&trace](plat::CancellationToken) {
    trace.push_back("Repair");
    return plat::Task<std::int64_t>::FromResult(kiv::Kiv::H("Decision"));
  };
  page->actions.PlayRepairCutScene = [&trace](plat::CancellationToken) {
    trace.push_back("RepairCutScene");
    return plat::Task<>::CompletedTask();
  };
  page->actions.FadeOutWhite = [&trace](plat::CancellationToken) {
    trace.push_back("Fade");
    return plat::Task<>::CompletedTask();
  };

  auto cardObject = plat::GameObject::Create("MaterialCard");
  auto card = cardObject->AddComponent<UITackleDetailInfo>();
  std::shared_ptr<UITackleDetailInfoViewModel> materialCard;
  for (const auto& row : viewModel->TackleListViewModel)
    for (const auto& entry : *row->TackleDetailDataList) materialCard = entry.DetailInfo;
  ASSERT_TRUE(materialCard);
  card->SetViewModel(materialCard, false);
  auto tap = page->OnSelectTackleList(card, false, nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return viewModel->IsRepairReady(); }));
  page->OnClickRepairBtn();
  ASSERT_TRUE(RunFramesUntil([&] { return trace.size() >= 2; }));
  EXPECT_EQ(trace, (std::vector<std::string>{"Repair", "RepairCutScene"}));
  EXPECT_EQ(Requests("prepareRepairingTackle"), 1u);
  EXPECT_EQ(Requests("repairTackle"), 1u);

  const auto repairScene = root->Resolve<UIRepairCutSceneViewModel>();
  ASSERT_TRUE(repairScene && repairScene->OnClickCloseBtnAction);
  auto close = repairScene->OnClickCloseBtnAction();
  EXPECT_EQ(SettledPage(), "TackleDetail");
  EXPECT_EQ(trace.back(), "Fade");
  plat::Object::DestroyImmediate(cardObject.get());
}

}  // namespace
}  // namespace nerolu::test
