// The phrase import step as the wallet page's template builds it: Import usable once every
// word field holds a listed word, the check asked 100 ms of game time after the press and
// only once however often Import is pressed meanwhile, an accepted phrase kept for the page
// and announced, a refused one answered by the balloon and the "WalletLink" count with
// af_success false (the entry kept), no check bound: nothing; a new showing empties the
// fields and hides the balloon.

#include <optional>
#include <string>
#include <vector>

#include "game/pages/wallet/onboarding/UIWalletV2NewImportWallet.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/ui/control/InputField.h"
#include "tests/game/pages/wallet/onboarding/OnboardingTestSupport.h"

namespace nerolu::test {
namespace {

constexpr const char* kImportPhrase = "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic";

class ImportStepTest : public OnboardingFixture {
 protected:
  void Open() {
    view = Step<UIWalletV2NewImportWallet>("Tops/ImportWalletTop/NewImportWallet");
    ASSERT_TRUE(view);
    view->Inject(*container);
    view->Initialize();
    Frames(1);
  }
  [[nodiscard]] std::shared_ptr<plat::InputField> Input(int i) const {
    return At(*step, "Entry/Phrase/Words/Word" + std::to_string(i))->GetComponent<UISecretPhraseOneInputField>()->InputField();
  }
  /// Pastes `text` into the first word field, as the keyboard hands a paste over.
  void Paste(const std::string& text) {
    Input(0)->ActivateInputField();
    Frames(1);
    Input(0)->TypeText(text);
    Frames(4);
  }
  [[nodiscard]] bool BalloonShown() const { return At(*step, "Entry/Bubble")->activeSelf(); }
  [[nodiscard]] std::string BalloonText() const { return At(*step, "Entry/Bubble/Message")->GetComponent<UIText>()->GetText(); }
  /// Binds a check that answers `accepted` when released, recording the phrases asked.
  void BindCheck() {
    import->IsEnableImportWalletAction = [this](std::string asked) -> plat::Task<bool> {
      asks.push_back(asked);
      answer.emplace();
      return answer->GetTask();
    };
  }

  std::shared_ptr<UIWalletV2NewImportWallet> view;
  std::vector<std::string> asks;
  std::optional<plat::TaskCompletionSource<bool>> answer;
};

TEST_F(ImportStepTest, TheCheckDecidesWhetherThePhraseIsKeptOrRefusedWithTheBalloon) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"accepted", true}, {"refused", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asks.clear();
    analytics->links.clear();
    import->Clear();
    BindCheck();
    Open();
    EXPECT_FALSE(CentreUsable());
    Paste(kImportPhrase);
    EXPECT_TRUE(CentreUsable()) << "every field holds a listed word";
    TakePublished();
    TapCentre();
    RunSeconds(0.05);
    EXPECT_TRUE(asks.empty()) << "the check waits 100 ms of game time";
    view->OnClickImportBtn();  // pressed again meanwhile
    RunSeconds(0.1);
    ASSERT_EQ(asks, std::vector<std::string>{kImportPhrase});
    EXPECT_TRUE(view->IsChecking());
    EXPECT_FALSE(CentreUsable()) << "Import waits for the check";
    view->OnClickImportBtn();  // and while the check runs
    (void)answer->TrySetResult(c.accepted);
    Frames(2);
    EXPECT_EQ(asks.size(), 1u) << "one check for one phrase";
    EXPECT_FALSE(view->IsChecking());
    if (c.accepted) {
      EXPECT_EQ(import->ImportWalletSecretPhrase, kImportPhrase);
      EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::Post_ImportWalletTop_InputSp});
      EXPECT_FALSE(BalloonShown());
      EXPECT_TRUE(analytics->links.empty()) << "the page counts a finished import";
    } else {
      EXPECT_EQ(import->ImportWalletSecretPhrase, "");
      EXPECT_TRUE(TakePublished().empty());
      EXPECT_TRUE(BalloonShown());
      EXPECT_EQ(BalloonText(), "This recovery phrase cannot be imported into the wallet of your account.");
      EXPECT_EQ(analytics->links, std::vector<std::string>{"Import:false"});
      EXPECT_EQ(Input(11)->text(), "picnic") << "the entry stays for a correction";
      EXPECT_TRUE(CentreUsable());
      // Shown again: the balloon goes and every field is empty.
      view->Initialize();
      Frames(1);
      EXPECT_FALSE(BalloonShown());
      EXPECT_EQ(Input(0)->text(), "");
    }
  }
}

TEST_F(ImportStepTest, WithoutABoundCheckImportDoesNothingAndBackGoesToTheSpendingTab) {
  Open();
  Paste(kImportPhrase);
  TakePublished();
  view->OnClickImportBtn();
  RunSeconds(0.2);
  EXPECT_TRUE(TakePublished().empty());
  EXPECT_EQ(import->ImportWalletSecretPhrase, "");
  EXPECT_FALSE(BalloonShown());
  TapBack();
  EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::BackSpendingTop});
}

}  // namespace
}  // namespace nerolu::test
