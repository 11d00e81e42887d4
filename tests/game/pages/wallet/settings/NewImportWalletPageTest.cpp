// The phrase import page as its template builds it: the centre button usable and the error
// bubble hidden only while the field holds twelve words.

#include <string>

#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/wallet/settings/UINewImportWallet.h"
#include "game/pages/wallet/settings/UINewImportWalletMainViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

// Builds the import page from its prefab, types texts into its input field and checks after each
// that the centre button and the error bubble hold opposite states. The fixture registers the page
// components before the prefab is built, and the test supplies a footer view model before
// initialising the page. One page serves all the rows, so usability must also fall back after a
// good phrase.
class NewImportWalletPageTest : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    PagesComponentRegistry::RegisterAll();
  }
};

TEST_F(NewImportWalletPageTest, TheCentreButtonWaitsForExactlyTwelveWords) {
  const auto object = FromPrefab("Game/UI/UINewImportWallet.prefab", "");
  const auto page = object->GetComponent<UINewImportWallet>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(page->ViewModelOfPage());
  page->ViewModelOfPage()->PageFooterViewModel = std::make_shared<UIPageFooterViewModel>();
  Await(page->InitializeMainUIAsync("WalletV2Top", "NewImportWallet", {}, {}));
  EXPECT_FALSE(page->IsImportUsable());
  const auto input = At(*object, "Phrase")->GetComponent<plat::InputField>();
  const std::string eleven = "ozone drill grab fiber curtain grace pudding thank cruise elder eight";
  // Splitting the doubled spaces row at single spaces gives fifteen pieces, three of them empty,
  // so empty pieces must not count. The line break row has no space and so is one piece.
  const struct {
    const char* name;
    std::string text;
    bool usable;
  } rows[] = {
      {"eleven words", eleven, false},
      {"twelve words", eleven + " picnic", true},
      {"thirteen words", eleven + " picnic zoo", false},
      {"doubled spaces still count twelve", "ozone  drill grab fiber curtain grace pudding thank cruise elder eight  picnic ",
       true},
      {"line breaks alone separate nothing", "ozone\ndrill\ngrab\nfiber\ncurtain\ngrace\npudding\nthank\ncruise\nelder\neight\npicnic",
       false},
      {"empty", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    input->set_text(row.text);
    EXPECT_EQ(page->IsImportUsable(), row.usable);
    // Even an empty field shows the bubble.
    EXPECT_EQ(At(*object, "ErrorBubble")->activeSelf(), !row.usable);
  }
}

}  // namespace
}  // namespace nerolu::test
