// The simple confirmations as the client shows them, from the repository's templates: the
// game's confirmation under the framework's "Confirm" key in each chain's colours, the
// two-option select dialog, the cache-clear and delete-account confirmations, the
// framework's alert and fatal-error dialogs; and the facade's opening and waiting: 0 without
// a provider and for a cancelled wait, "Cancel" or a failure for keys the settings lack.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "game/ui/dialog/system/UICacheClearDialog.h"
#include "game/ui/dialog/system/UIDeleteAccountDialog.h"
#include "game/ui/dialog/system/UIProjectConfirmDialog.h"
#include "game/ui/dialog/system/UISelectDialog.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"

namespace nerolu::test {
namespace {

// Adds only a sprite lookup to the shared dialog fixture. The tests built on it follow one
// pattern: start an opening and keep its task, run frames until the dialog of that key is shown,
// press buttons by their path, then run the task to its end and compare the result it answers.
class SimpleConfirmationsFixture : public DialogFixture {
 protected:
  /// The sprite of the image at `path` ("<none>" without one).
  [[nodiscard]] std::string SpriteAt(const std::string& key, const std::string& path) const {
    auto* object = Find(key, path);
    const auto image = object ? object->GetComponent<plat::Image>() : nullptr;
    return image ? image->spriteName() : std::string("<none>");
  }
};

// --- the confirmation --------------------------------------------------------------------------------------

TEST_F(SimpleConfirmationsFixture, TheConfirmationShowsItsTextsInTheCurrentChainsColours) {
  struct Case {
    ChangeColorChainEnum chain;
    const char* bg;
    const char* cancel;
    const char* decision;
  };
  // NoChain has no sprites of its own name here: it expects the "spending" set, while Polygon and
  // Base expect sprites named after themselves.
  const Case cases[] = {
      {ChangeColorChainEnum::NoChain, "dialog_bg_spending", "btn_cancel_spending", "btn_decision_spending"},
      {ChangeColorChainEnum::Polygon, "dialog_bg_polygon", "btn_cancel_polygon", "btn_decision_polygon"},
      {ChangeColorChainEnum::Base, "dialog_bg_base", "btn_cancel_base", "btn_decision_base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.chain));
    // The chain is set before the opening, and each round reuses the "Confirm" key, so colours
    // left over from the previous round would fail the sprite checks below.
    SetChain(c.chain);
    // The placeholders are filled by index from the vector: [[0]] becomes "the rod" and [[1]]
    // becomes "5 NT". The <br> tag becomes a line break, which gives the two-line description
    // expected below.
    auto opening = kiv::KivUI::OpenConfirmDialogAsync("Sell", "Sell [[0]] for [[1]]?<br>It cannot be undone.", "Sell",
                                                      "Keep", "", {}, std::vector<std::string>{"the rod", "5 NT"});
    RunUntilShown("Confirm");
    const auto dialog = DialogAs<UIProjectConfirmDialog>("Confirm");
    // Asserted rather than expected, because the dialog is dereferenced further down. The cast
    // also proves which class serves the key, which the texts alone would not show.
    ASSERT_NE(dialog, nullptr) << "\"Confirm\" is not served by the game's confirmation";
    EXPECT_EQ(LabelText("Confirm", "Panel/Title"), "Sell");
    EXPECT_EQ(LabelText("Confirm", "Panel/Description"), "Sell the rod for 5 NT?\nIt cannot be undone.");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Decision/Label"), "Sell");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Cancel/Label"), "Keep");
    EXPECT_EQ(SpriteAt("Confirm", "Panel"), c.bg);
    EXPECT_EQ(SpriteAt("Confirm", "Buttons/Cancel"), c.cancel);
    EXPECT_EQ(SpriteAt("Confirm", "Buttons/Decision"), c.decision);
    const auto* cancelLabel = Find("Confirm", "Buttons/Cancel/Label");
    ASSERT_NE(cancelLabel, nullptr);
    EXPECT_EQ(cancelLabel->GetComponent<plat::Text>()->color(),
              ChangeColorDefine::GetColor(c.chain, ChangeColorDefineColorType::Main));
    ASSERT_TRUE(dialog->ColorData().has_value());
    EXPECT_EQ(dialog->ColorData()->chainEnum, c.chain);
    EXPECT_TRUE(Tap("Confirm", "Buttons/Decision"));
    // Running the task to its end finishes this opening before the next round opens the same key
    // in another chain.
    EXPECT_EQ(RunToEnd(opening), kiv::UIDialogResult::Decision);
  }
}

// This overload takes only a settings key, so the title and both labels must come from the texts
// stored for "NetWorkError". Each button gets its own opening, because one opening answers one
// result.
TEST_F(SimpleConfirmationsFixture, TheKeyFormConfirmationReadsItsTextsAndItsButtonsAnswerOnce) {
  struct Case {
    const char* button;
    std::int64_t result;
  };
  for (const Case& c : {Case{"Buttons/Decision", kiv::UIDialogResult::Decision}, Case{"Buttons/Cancel", kiv::UIDialogResult::Cancel}}) {
    SCOPED_TRACE(c.button);
    auto opening = kiv::KivUI::OpenConfirmDialogAsync("NetWorkError");
    RunUntilShown("Confirm");
    EXPECT_EQ(LabelText("Confirm", "Panel/Title"), "Network error");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Decision/Label"), "Retry");
    EXPECT_EQ(LabelText("Confirm", "Buttons/Cancel/Label"), "Cancel");
    EXPECT_TRUE(Tap("Confirm", c.button));
    // The other button in the same frame: the first press decided.
    Tap("Confirm", std::string(c.button) == "Buttons/Decision" ? "Buttons/Cancel" : "Buttons/Decision");
    // The second press's return value is not checked, so this result is what settles the matter:
    // Decision followed by Cancel in the same frame must still answer Decision.
    EXPECT_EQ(RunToEnd(opening), c.result);
  }
}

// --- the select dialog -----------------------------------------------------------------------------------

TEST_F(SimpleConfirmationsFixture, TheSelectDialogAnswersExactlyTheOptionTappedFirst) {
  // The option pressed first, the one pressed straight after it with no frame run in between, and
  // the hash of the first option's name as the expected answer.
  struct Case {
    const char* first;
    const char* second;
    std::int64_t result;
  };
  const Case cases[] = {{"Buttons/Option1", "Buttons/Option2", kiv::Kiv::H("Option1")},
                        {"Buttons/Option2", "Buttons/Option1", kiv::Kiv::H("Option2")}};
  // The view model is filled once, before the first opening. Both rounds show the same texts from
  // it, so it must outlast the first dialog's closing.
  const auto model = Model<UISelectDialogViewModel>();
  model->Title = "Confirmation";
  model->Content = "Play a turbo game?";
  model->Option1Text = "Normal";
  model->Option2Text = "Turbo";
  std::shared_ptr<kiv::UIDialogBase> firstObject;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    auto opening = OpenShown(&UIUtil::OpenSelectDialogAsync, "Select");
    // Holds the object of the first round. The comparison below is trivially true in that round
    // and only tests reuse in the second.
    if (!firstObject) firstObject = Dialog("Select");
    EXPECT_EQ(Dialog("Select"), firstObject) << "a second opening in the page made a new object";
    EXPECT_EQ(LabelText("Select", "Panel/Title"), "Confirmation");
    EXPECT_EQ(LabelText("Select", "Panel/Content"), "Play a turbo game?");
    EXPECT_EQ(LabelText("Select", "Buttons/Option1/Label"), "Normal");
    EXPECT_EQ(LabelText("Select", "Buttons/Option2/Label"), "Turbo");
    EXPECT_TRUE(Tap("Select", c.first));
    Tap("Select", c.second);
    const std::int64_t result = RunToEnd(opening);
    EXPECT_EQ(result, c.result);
    // An option's hash must not equal the general Decision value, or a caller checking for
    // Decision would take an option for a confirmation.
    EXPECT_NE(result, kiv::UIDialogResult::Decision);
  }
}

TEST_F(SimpleConfirmationsFixture, TheSelectDialogShowsWhatItsViewModelStillHoldsAndRedrawsAChange) {
  const auto model = Model<UISelectDialogViewModel>();
  model->Title = "First";
  model->Option1Text = "A";
  auto first = OpenShown(&UIUtil::OpenSelectDialogAsync, "Select");
  EXPECT_TRUE(Tap("Select", "Buttons/Option1"));
  // The first opening has to finish before the second starts, so that the second one draws from
  // the view model afresh.
  RunToEnd(first);

  model->Option2Text = "B";  // the title and the first option are not written again
  auto second = OpenShown(&UIUtil::OpenSelectDialogAsync, "Select");
  EXPECT_EQ(LabelText("Select", "Panel/Title"), "First");
  EXPECT_EQ(LabelText("Select", "Buttons/Option1/Label"), "A");
  EXPECT_EQ(LabelText("Select", "Buttons/Option2/Label"), "B");
  model->Title = "Changed";
  // The title is assigned while the dialog is already open. SetChanged reports the change, and the
  // two frames after it give the view time to redraw.
  model->SetChanged();
  Frames(2);
  EXPECT_EQ(LabelText("Select", "Panel/Title"), "Changed");
  EXPECT_TRUE(Tap("Select", "Buttons/Option2"));
  EXPECT_EQ(RunToEnd(second), kiv::Kiv::H("Option2"));
}

// --- cache clear and delete account ---------------------------------------------------------------------

TEST_F(SimpleConfirmationsFixture, TheCacheClearAndDeleteAccountConfirmationsAnswerTheirOwnResults) {
  struct Case {
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    const char* key;
    const char* button;
    std::int64_t result;
  };
  // Each dialog appears twice, once per button. The cache-clear confirmation answers a hash of its
  // own, while the delete-account one answers the general Decision; both share the general Cancel.
  const Case cases[] = {
      {&UIUtil::OpenCacheClearDialogAsync, "CacheClear", "Buttons/Decision", kiv::Kiv::H("CacheClear")},
      {&UIUtil::OpenCacheClearDialogAsync, "CacheClear", "Buttons/Cancel", kiv::UIDialogResult::Cancel},
      {&UIUtil::OpenDeleteAccountDialogAsync, "DeleteAccount", "Buttons/Decision", kiv::UIDialogResult::Decision},
      {&UIUtil::OpenDeleteAccountDialogAsync, "DeleteAccount", "Buttons/Cancel", kiv::UIDialogResult::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.button);
    auto opening = OpenShown(c.open, c.key);
    // Opened without the fetch and the initialisation.
    const auto* view = dynamic_cast<const IGameDialogView*>(Dialog(c.key).get());
    ASSERT_NE(view, nullptr);
    // Guards the front() call below. A fetch or an initialisation made before the opening would
    // stand first in the log in place of "OpenAsync".
    ASSERT_FALSE(view->CallLog().empty());
    EXPECT_EQ(view->CallLog().front().name, "OpenAsync");
    EXPECT_NE(LabelText(c.key, "Panel/Title"), "") << "the layout's texts are missing";
    EXPECT_TRUE(Tap(c.key, c.button));
    EXPECT_FALSE(Tap(c.key, c.button)) << "the closed dialog took a second press";
    EXPECT_EQ(RunToEnd(opening), c.result);
    // If the same object serves the next round, its log would still begin with this round's
    // "OpenAsync", and the check of the first entry would pass whatever the next opening did.
    dynamic_cast<IGameDialogView*>(Dialog(c.key).get())->ClearCallLog();
  }
  EXPECT_NE(kiv::Kiv::H("CacheClear"), kiv::UIDialogResult::Decision);
}

// --- the framework's dialogs ---------------------------------------------------------------------------

TEST_F(SimpleConfirmationsFixture, TheAlertAndTheFatalErrorDialogShowAndCloseWithTheirDecision) {
  auto alert = kiv::KivUI::OpenAlertDialogAsync("Fishing", "You cannot start fishing yet", "OK", "");
  RunUntilShown("Alert");
  EXPECT_EQ(LabelText("Alert", "Panel/Description"), "You cannot start fishing yet");
  EXPECT_EQ(LabelText("Alert", "Buttons/Decision/Label"), "OK");
  EXPECT_TRUE(Tap("Alert", "Buttons/Decision"));
  // The alert is run to its end before the fatal-error dialog is opened, so the two are never
  // waited for together.
  EXPECT_EQ(RunToEnd(alert), kiv::UIDialogResult::Decision);

  auto fatal = kiv::KivUI::OpenFatalErrorDialogAsync("FatalError", "UTC:2026/12/29", "OK", "the stack");
  RunUntilShown("FatalError");
  ASSERT_NE(DialogAs<kiv::UIFatalErrorDialog>("FatalError"), nullptr);
  EXPECT_EQ(LabelText("FatalError", "Panel/Title"), "FatalError");
  EXPECT_TRUE(Tap("FatalError", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(fatal), kiv::UIDialogResult::Decision);
}

// --- opening and waiting ---------------------------------------------------------------------------------

TEST_F(SimpleConfirmationsFixture, WithoutAProviderEveryOpenerAnswersZeroAtOnce) {
  // With the facade and the UI object gone, nothing is left to serve a dialog. No frames are run
  // from here on: the openers must hand back tasks that are already completed.
  facade.reset();
  kivUI.reset();
  for (auto open : {&UIUtil::OpenSelectDialogAsync, &UIUtil::OpenCacheClearDialogAsync, &UIUtil::OpenDeleteAccountDialogAsync}) {
    auto opening = open({});
    // Result() is read directly below, without running the task, so completion has to be
    // established first.
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_EQ(opening.Result(), 0);
  }
  auto confirm = kiv::KivUI::OpenConfirmDialogAsync("NetWorkError");
  ASSERT_TRUE(confirm.IsCompleted());
  EXPECT_EQ(confirm.Result(), 0);
}

TEST_F(SimpleConfirmationsFixture, ACancelledTokenAnswersZeroBeforeTheFetchAndWhileTheDialogIsOpen) {
  struct Case {
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    const char* key;
    bool cancelBeforeOpening;
  };
  const Case cases[] = {
      {&UIUtil::OpenSelectDialogAsync, "Select", true},
      {&UIUtil::OpenSelectDialogAsync, "Select", false},
      {&UIUtil::OpenCacheClearDialogAsync, "CacheClear", true},
      {&UIUtil::OpenCacheClearDialogAsync, "CacheClear", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.cancelBeforeOpening ? " cancelled first" : " cancelled while open"));
    // A new source for each round, since a cancelled one stays cancelled and would turn a "while
    // open" case into a "cancelled first" case.
    plat::CancellationTokenSource page;
    if (c.cancelBeforeOpening) {
      page.Cancel();
      // Calls the opener directly instead of through OpenShown, which waits for a dialog to
      // appear; with a token cancelled beforehand there is none to wait for.
      auto opening = c.open(page.Token());
      EXPECT_EQ(RunToEnd(opening), 0);
      continue;
    }
    auto opening = OpenShown(c.open, c.key, page.Token());
    page.Cancel();
    EXPECT_EQ(RunToEnd(opening), 0) << "a left page's opening answered a result";
    // The dialog stays as it was until the page's end destroys it.
    EXPECT_TRUE(IsShown(c.key));
    // Cancelling ends only the wait, so the dialog must still accept a press, which also closes it
    // before the next case. The key is wrapped in std::string because comparing two char pointers
    // would compare addresses, not text.
    EXPECT_TRUE(Tap(c.key, c.key == std::string("Select") ? "Buttons/Option1" : "Buttons/Cancel"));
    Frames(2);
  }
}

/// The client's settings without "Select" and "CacheClear".
class UnlistedDialogFixture : public SimpleConfirmationsFixture {
 protected:
  // Reads the repository's dialog settings, drops two entries and returns the address of the
  // reduced copy for the fixture to use. KIV_SOURCE_DIR must name the source root.
  std::string DialogSettingsAddress() override {
    const char* source = std::getenv("KIV_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source) / "assets/Game/UI/Dialog.asset");
    nlohmann::json settings = nlohmann::json::parse(in);
    auto& list = settings["dialogSettingsDataList"];
    // The loop header has no increment, because erase already returns the entry after the removed
    // one. Stepping again would skip that neighbour, which matters if the two dropped entries are
    // adjacent.
    for (auto it = list.begin(); it != list.end();)
      it = (*it)["name"] == "Select" || (*it)["name"] == "CacheClear" ? list.erase(it) : it + 1;
    // Stored under an address of its own, so the full settings keep theirs.
    Put("Game/UI/DialogWithoutTwo.asset", settings);
    return "Game/UI/DialogWithoutTwo.asset";
  }
};

TEST_F(UnlistedDialogFixture, AnUnlistedKeyFailsAnOpeningWithInitialisationAndCancelsOneWithout) {
  auto select = UIUtil::OpenSelectDialogAsync({});
  // The failure travels inside the task: the call above returns normally, and the exception
  // appears only when the task is run to its end.
  EXPECT_THROW(RunToEnd(select), std::runtime_error);
  auto cacheClear = UIUtil::OpenCacheClearDialogAsync({});
  EXPECT_EQ(RunToEnd(cacheClear), kiv::UIDialogResult::Cancel);
  // Cancel alone could also come from a pressed button, so this confirms that no dialog object was
  // made for the key.
  EXPECT_EQ(Dialog("CacheClear"), nullptr);
}

}  // namespace
}  // namespace nerolu::test
