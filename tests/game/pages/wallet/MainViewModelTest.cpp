// The wallet page's main view model: online it takes the wallet page's own parameter and
// sets the header and footer for the page; offline (the test twin) it leaves all of it as
// the previous page left it.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/PageParameterBase.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/UIWalletV2TopRepository.h"
#include "game/ui/card/transfer/UITransferNFT.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

// Checks how the wallet page's main view model loads with the process online and offline. A helper
// sets the online flag, registers the fixture's header and footer in a container and has the view
// model created from it. Tests load a parameter, then read the result from the model and from
// those same header and footer objects. The online flag is shared by the whole process, so the
// fixture saves it first and puts it back afterwards.
class OtherPageParameter final : public kiv::PageParameterBase {};

class WalletMainViewModelTest : public ::testing::Test {
 protected:
  // Each test picks online or offline; the next test finds the process as it was.
  void SetUp() override { wasOnline_ = kiv::Kiv::IsOnline(); }
  void TearDown() override { kiv::Kiv::SetOnline(wasOnline_); }

  // The flag has to be set before Create, which picks the offline twin or the online model by it.
  // The container stays in a member, so it outlives this call along with the model.
  std::shared_ptr<UIWalletV2TopMainViewModel> Make(bool online) {
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(footer);
    builder.RegisterInstance(header);
    container = builder.Build(nullptr);
    return UIWalletV2TopMainViewModel::Create(*container);
  }

  // Expects loading to finish without suspending, so results can be read at once. A failed
  // assertion leaves only this helper, not the calling test.
  static void Load(UIWalletV2TopMainViewModel& model, std::any parameter) {
    auto task = model.LoadAsync("Home", std::move(parameter), {});
    ASSERT_TRUE(task.IsCompleted());
  }

  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<plat::di::Container> container;

 private:
  bool wasOnline_ = false;
};

TEST_F(WalletMainViewModelTest, OnlineTakesItsOwnParameterAndSetsTheFrame) {
  // Both modes start at values other than the expected ones, so the checks below can pass only if
  // loading changed them.
  header->DisplayMode = UIPageHeaderDisplayMode::Show;
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  auto model = Make(true);
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->FromBuyZavo = true;
  // std::any matches the exact stored type, so the parameter is wrapped as a pointer to the
  // interface, not to its own class.
  Load(*model, std::shared_ptr<kiv::IPageParameter>(parameter));
  EXPECT_EQ(model->BeforePageName, "Home");
  EXPECT_EQ(model->PageParameter, parameter);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_TRUE(footer->IsAutoClearCallback);
}

TEST_F(WalletMainViewModelTest, AParameterOfAnotherTypeOrNoneIsTreatedAsNone) {
  auto model = Make(true);
  // The interface pointer is of the usual type, but the object behind it is not the wallet page's
  // parameter, so the model ends up with null.
  Load(*model, std::shared_ptr<kiv::IPageParameter>(std::make_shared<OtherPageParameter>()));
  EXPECT_EQ(model->PageParameter, nullptr);
  Load(*model, std::any());
  EXPECT_EQ(model->PageParameter, nullptr);
}

TEST_F(WalletMainViewModelTest, OfflineTheTwinIgnoresTheParameterAndLeavesTheFrame) {
  header->DisplayMode = UIPageHeaderDisplayMode::Show;
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  auto model = Make(false);
  // Confirms that the offline flag selected the twin; without this the unchanged frame below would
  // prove little.
  ASSERT_NE(std::dynamic_pointer_cast<UIWalletV2TopTestMainViewModel>(model), nullptr);
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  parameter->NftViewModel = std::make_shared<UITransferNFTViewModel>();
  Load(*model, std::shared_ptr<kiv::IPageParameter>(parameter));
  EXPECT_EQ(model->PageParameter, nullptr);
  EXPECT_TRUE(model->BeforePageName.empty());
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
}

TEST_F(WalletMainViewModelTest, TheRepositoryRunsTheSameInitialisationEvenOffline) {
  auto model = Make(false);
  UIWalletV2TopRepository repository;
  // The repository works on the model assigned here, so this comes before its load.
  repository.MainViewModel = model;
  auto parameter = std::make_shared<UIWalletV2TopPageParameter>();
  auto task = repository.LoadAsync("Home", std::shared_ptr<kiv::IPageParameter>(parameter), {});
  ASSERT_TRUE(task.IsCompleted());
  // The twin ignores a parameter passed to its own LoadAsync, yet holds this one, so the
  // repository's route does not depend on that override.
  EXPECT_EQ(model->PageParameter, parameter);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
}

}  // namespace
}  // namespace nerolu
