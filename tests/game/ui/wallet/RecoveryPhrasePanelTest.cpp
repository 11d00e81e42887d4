// The end-of-service phrase panel as the title's template builds it, over the local user
// record (a passcode stored) and the wallet's secure store: the passcode step (a wrong
// entry, then the right one), the warning, the masked phrase revealed only while the
// button is held and masked again on pause or focus loss, the secure screen while the
// phrase shows, the close at each step, a cancelled opening, no stored phrase, and a
// second opening after the first.

#include <string>
#include <vector>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/ui/parts/wallet/UIPressAndReleaseTrigger.h"
#include "platform/engine/Application.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

using Strings = std::vector<std::string>;

// Twelve words with single spaces between them. Masked() has the count of twelve written into it,
// and PanelPhraseWords() splits at each space, so a change here has to respect both.
constexpr const char* kPhrase = "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic";

Strings PanelPhraseWords() {
  Strings words;
  std::string all = kPhrase;
  for (std::size_t at = 0; at <= all.size();) {
    // After the last space find() gives npos, which min() turns into the length, so the last word
    // runs to the end. For "ozone drill" the first round takes 0 to 5 and goes on at 6; the second
    // takes 6 to 11 and sets `at` to 12, past the length of 11, which ends the loop.
    const std::size_t end = std::min(all.find(' ', at), all.size());
    words.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Each test starts OpenAsync and keeps its task without awaiting it, because the panel itself
// waits for presses. The test then presses buttons and steps frames in turn, and reads the panel's
// progress through Step().
class RecoveryPhrasePanelTest : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    // Stored before any opening, so the phrase step has something to show; the test without a
    // phrase deletes it again.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kPhrase}));
    object = FromTitle("RecoveryPhrasePanel");
    object->SetActive(false);  // hidden until opened, as on the title
    panel = object->GetComponent<UIServiceEndRecoveryPhrasePanel>();
    ASSERT_TRUE(panel);
  }

  [[nodiscard]] bool Shown(const std::string& path) const { return At(*object, path)->activeSelf(); }
  // The panel's own object is checked first, since an area can keep its active flag below a hidden
  // panel. Two areas active at once give a text such as "Warning+Phrase", so comparing with a
  // single step also proves that the other two are hidden.
  [[nodiscard]] std::string Step() const {
    if (!object->activeSelf()) return "closed";
    std::string step;
    for (const char* area : {"Passcode", "Warning", "Phrase"})
      if (Shown(area)) step += step.empty() ? area : std::string("+") + area;
    return step;
  }
  void EnterPasscode(const std::string& digits) {
    for (const char digit : digits) Press(*object, std::string("Passcode/Pad/Keys/Key") + digit);
    // Longer than the 0.3 seconds the pad waits after the sixth digit. The check that follows is
    // then run to its end, and two more frames let the panel act on the result.
    RunSeconds(0.4);
    const auto pad = At(*object, "Passcode/Pad")->GetComponent<UIEnterPasscode>();
    engine.RunUntil([&] { return !pad->IsChecking(); }, 200);
    Frames(2);
  }
  /// The rows' texts, number and word ("1 ozone").
  [[nodiscard]] Strings Rows() const {
    Strings rows;
    // Hidden rows are not left out here, so rows remaining from an earlier opening would make the
    // list too long.
    for (const auto& row : At(*object, "Phrase/Display/Rows")->children())
      rows.push_back(LabelOf(*row, "Number") + " " + LabelOf(*row, "Name"));
    return rows;
  }
  [[nodiscard]] Strings Masked() const {
    Strings rows;
    for (std::size_t i = 0; i < 12; ++i) rows.push_back(std::to_string(i + 1) + " -------");
    return rows;
  }
  [[nodiscard]] Strings Revealed() const {
    Strings rows;
    const Strings words = PanelPhraseWords();
    for (std::size_t i = 0; i < words.size(); ++i) rows.push_back(std::to_string(i + 1) + " " + words[i]);
    return rows;
  }
  [[nodiscard]] std::shared_ptr<UIPressAndReleaseTrigger> Reveal() const {
    return At(*object, "Phrase/Reveal")->GetComponent<UIPressAndReleaseTrigger>();
  }
  /// The panel is hidden and holds nothing of the phrase.
  void ExpectClosedAndWiped() {
    // Used after every way the panel can end. Hiding the object would not be enough, so the view
    // models, the rows and the secure screen are checked one by one. Step frames after the end
    // before calling this, as the rows need time to go.
    EXPECT_EQ(Step(), "closed");
    EXPECT_FALSE(panel->PhraseViewModel()->PhraseList.has_value());
    EXPECT_FALSE(panel->IsPhraseDisplayed());
    EXPECT_TRUE(At(*object, "Phrase/Display/Rows")->children().empty());
    EXPECT_FALSE(plat::SecureScreen::isSet());
    EXPECT_FALSE(panel->PasscodeViewModel()->OnFinishEnterPasscodeAction) << "the pad's callback goes with the step";
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIServiceEndRecoveryPhrasePanel> panel;
};

TEST_F(RecoveryPhrasePanelTest, PasscodeThenWarningThenThePhraseMaskedUnlessHeld) {
  auto opening = panel->OpenAsync(false, {});
  Frames(2);
  EXPECT_EQ(Step(), "Passcode");
  EXPECT_EQ(LabelOf(*object, "Passcode/Message"), kiv::KivLocalize::Str("WalletString", "EnterYourPasscode"));
  EXPECT_EQ(At(*object, "Close")->GetComponent<plat::Image>()->color(),
            UIServiceEndRecoveryPhrasePanel::CloseColorOnDarkBackground);
  // The wrong entry comes first in the same opening, which shows that the pad takes a new entry
  // after a failed one.
  EnterPasscode("000000");
  EXPECT_EQ(Step(), "Passcode") << "a wrong passcode keeps the step";
  EXPECT_EQ(LabelOf(*object, "Passcode/Message"), kiv::KivLocalize::CommonStr("IncorrectPasscode"));
  EnterPasscode(kPasscode);
  EXPECT_EQ(Step(), "Warning");
  EXPECT_EQ(LabelOf(*object, "Warning/Next/Label"), kiv::KivLocalize::Str("ViewRecoveryPhraseString", "View"));
  EXPECT_EQ(At(*object, "Close")->GetComponent<plat::Image>()->color(),
            UIServiceEndRecoveryPhrasePanel::CloseColorOnLightBackground);
  EXPECT_FALSE(plat::SecureScreen::isSet());
  Press(*object, "Warning/Next");
  Frames(3);
  EXPECT_EQ(Step(), "Phrase");
  EXPECT_EQ(Rows(), Masked());
  EXPECT_TRUE(plat::SecureScreen::isSet()) << "no screen capture while the phrase step shows";
  EXPECT_TRUE(Shown("Phrase/Display/RecoveryPhraseAttention"));
  EXPECT_FALSE(Shown("Phrase/Display/SecretPhraseAttention"));

  // The trigger is called directly because a plain press has no time between down and up, and the
  // held state is what is checked here.
  Reveal()->OnPointerDown({});
  EXPECT_EQ(Rows(), Revealed());
  Reveal()->OnPointerUp({});
  EXPECT_EQ(Rows(), Masked());
  // Leaving the foreground while holding masks the words.
  Reveal()->OnPointerDown({});
  // No release is sent, so the masking can only come from the pause itself. The focus case below
  // starts with a new press for the same reason.
  plat::Application::RaisePause(true);
  EXPECT_EQ(Rows(), Masked());
  plat::Application::RaisePause(false);
  Reveal()->OnPointerDown({});
  plat::Application::RaiseFocus(false);
  EXPECT_EQ(Rows(), Masked());
  plat::Application::RaiseFocus(true);

  Frames(5);
  EXPECT_FALSE(opening.IsCompleted()) << "the phrase step lasts until the close";
  Press(*object, "Close");
  Frames(2);
  ASSERT_TRUE(opening.IsCompleted());
  ExpectClosedAndWiped();
  // The list holds the changes in order: on once for the phrase step and off once at the close.
  // Revealing and masking in between do not switch it.
  EXPECT_EQ(plat::SecureScreen::Changes(), (std::vector<bool>{true, false}));
}

TEST_F(RecoveryPhrasePanelTest, AnAuthenticatedPlayerStartsAtTheWarning) {
  auto opening = panel->OpenAsync(true, {});
  Frames(2);
  EXPECT_EQ(Step(), "Warning");
  Press(*object, "Warning/Next");
  Frames(3);
  EXPECT_EQ(Rows(), Masked());
  Press(*object, "Close");
  Frames(2);
  EXPECT_TRUE(opening.IsCompleted());
}

TEST_F(RecoveryPhrasePanelTest, TheCloseEndsThePanelAtEveryStepAndLeavesNothingBehind) {
  struct Row {
    const char* step;
    bool isAuthenticated;
    bool confirmWarning;
  };
  // One panel goes through all three openings, so each round also starts from whatever the round
  // before left.
  for (const Row& row : {Row{"Passcode", false, false}, Row{"Warning", true, false}, Row{"Phrase", true, true}}) {
    SCOPED_TRACE(row.step);
    auto opening = panel->OpenAsync(row.isAuthenticated, {});
    Frames(2);
    if (row.confirmWarning) {
      Press(*object, "Warning/Next");
      Frames(3);
      // Not released before the close, so the close has to wipe words that are on show, not masked
      // ones.
      Reveal()->OnPointerDown({});
    }
    EXPECT_EQ(Step(), row.step);
    Press(*object, "Close");
    Frames(2);
    ASSERT_TRUE(opening.IsCompleted());
    ExpectClosedAndWiped();
  }
  EXPECT_EQ(plat::SecureScreen::Changes(), (std::vector<bool>{true, false})) << "only the phrase step set it";
}

TEST_F(RecoveryPhrasePanelTest, ACancelledOpeningCleansUpAsACloseDoes) {
  plat::CancellationTokenSource cancel;
  auto opening = panel->OpenAsync(true, cancel.Token());
  Frames(2);
  Press(*object, "Warning/Next");
  Frames(3);
  Reveal()->OnPointerDown({});
  EXPECT_EQ(Rows(), Revealed());
  // Cancelled while the words are in view. The task still has to complete, and the panel must pass
  // the same checks as after a close.
  cancel.Cancel();
  Frames(2);
  ASSERT_TRUE(opening.IsCompleted());
  ExpectClosedAndWiped();
}

TEST_F(RecoveryPhrasePanelTest, WithoutAStoredPhraseThePanelClosesAfterTheWarning) {
  // Takes back what SetUp stored. The warning step still appears, and the opening ends only after
  // its button is pressed.
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::DeleteLocalWalletData());
  auto opening = panel->OpenAsync(true, {});
  Frames(2);
  Press(*object, "Warning/Next");
  Frames(3);
  ASSERT_TRUE(opening.IsCompleted()) << "the error alert (none bound here) and the end";
  ExpectClosedAndWiped();
  // An empty list means the secure screen was never switched on, not that it was switched on and
  // off again.
  EXPECT_TRUE(plat::SecureScreen::Changes().empty());
}

TEST_F(RecoveryPhrasePanelTest, ASecondOpeningStartsFreshAndBuildsTheRowsAnew) {
  auto first = panel->OpenAsync(false, {});
  Frames(2);
  EnterPasscode(kPasscode);
  Press(*object, "Warning/Next");
  Frames(3);
  Press(*object, "Close");
  Frames(2);
  ASSERT_TRUE(first.IsCompleted());

  auto second = panel->OpenAsync(false, {});
  Frames(2);
  EXPECT_EQ(Step(), "Passcode");
  // Read before any key is pressed: the six digits of the first opening must not still be in the
  // pad.
  EXPECT_EQ(At(*object, "Passcode/Pad")->GetComponent<UIEnterPasscode>()->EnteredCount(), 0u) << "a fresh pad";
  EXPECT_EQ(LabelOf(*object, "Passcode/Message"), kiv::KivLocalize::Str("WalletString", "EnterYourPasscode"));
  EnterPasscode(kPasscode);
  Press(*object, "Warning/Next");
  Frames(3);
  EXPECT_EQ(Rows(), Masked()) << "twelve rows, not the first opening's as well";
  // The panel's object is the same in both openings, so handlers added again at each one would
  // make this 4.
  EXPECT_EQ(Reveal()->ListenerCount(), 2u) << "the reveal handlers are added once";
  Reveal()->OnPointerDown({});
  EXPECT_EQ(Rows(), Revealed());
  Reveal()->OnPointerUp({});
  Press(*object, "Close");
  Frames(2);
  ASSERT_TRUE(second.IsCompleted());
  ExpectClosedAndWiped();
}

}  // namespace
}  // namespace nerolu::test
