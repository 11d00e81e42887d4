// Dialogs: drawing the view model, the first-press latch, the open and close protocol
// with its touch guards, the framework dialogs' buttons and the auto-update loop.

#include <gtest/gtest.h>

#include <any>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/dialog/UIAutoUpdateDialogBase.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/dialog/UIDialogBase.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/dialog/UIDialogViewModel.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/NativeBridge.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/text/Text.h"

namespace kiv {
namespace {

// Has to last longer than one engine frame: the guard test steps a single frame and expects the
// opening to be still running.
constexpr float kAnimationSeconds = 0.2f;

/// The parts of a dialog built in code, before its creation step runs.
struct DialogParts {
  // On from the start of an open and still on once the dialog can be touched.
  std::shared_ptr<plat::GameObject> guardUnder;
  // On while an animation runs, to keep touches off the dialog. It goes off when the open has
  // ended and on again when a close begins.
  std::shared_ptr<plat::GameObject> guardOver;
  // The area that the dialog hides in its creation step. The addInfo label sits on this same
  // object, so hiding the area hides the label too.
  std::shared_ptr<plat::GameObject> addInfoTop;
  std::shared_ptr<plat::Text> title;
  std::shared_ptr<plat::Text> description;
  std::shared_ptr<plat::Text> decision;
  std::shared_ptr<plat::Text> cancel;
  std::shared_ptr<plat::Text> addInfo;
  std::shared_ptr<plat::Button> decisionButton;
  std::shared_ptr<plat::Button> cancelButton;
  std::shared_ptr<plat::Button> copyButton;
};

// Builds dialogs in code instead of from templates and drives them with its own engine. A press
// starts a close that no test awaits, so an exception in it would go unnoticed; the fixture
// collects such exceptions and fails the test at tear-down if there were any.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bridge's record of calls is shared by the whole process. Clearing it here lets the copy
    // test expect exactly one call, whichever tests ran before.
    plat::native::NativeBridge::Reset();
    // The handler captures this, so it must not outlive the fixture; TearDown puts the previous
    // one back.
    previousHandler_ = plat::SetUnobservedExceptionHandler([this](std::exception_ptr e) { failures.push_back(e); });
  }
  void TearDown() override {
    plat::SetUnobservedExceptionHandler(previousHandler_);
    plat::native::NativeBridge::Reset();
    EXPECT_TRUE(failures.empty());
  }

  /// Children of `object` for every part; labels show "template", guards are off.
  static void BuildParts(plat::GameObject& object, DialogParts& parts) {
    auto child = [&](const char* name) { return plat::GameObject::CreateUI(name, &object); };
    parts.guardUnder = child("GuardUnder");
    parts.guardOver = child("GuardOver");
    parts.addInfoTop = child("AddInfoTop");
    parts.title = child("Title")->AddComponent<plat::Text>();
    parts.description = child("Description")->AddComponent<plat::Text>();
    parts.decision = child("DecisionLabel")->AddComponent<plat::Text>();
    parts.cancel = child("CancelLabel")->AddComponent<plat::Text>();
    parts.addInfo = parts.addInfoTop->AddComponent<plat::Text>();
    parts.decisionButton = child("Decision")->AddComponent<plat::Button>();
    parts.cancelButton = child("Cancel")->AddComponent<plat::Button>();
    parts.copyButton = child("Copy")->AddComponent<plat::Button>();
    // The extra information label is left out on purpose and keeps its empty text, which is how a
    // later test sees that drawing never writes to it.
    for (const auto& label : {parts.title, parts.description, parts.decision, parts.cancel}) label->set_text("template");
    parts.guardUnder->SetActive(false);
    parts.guardOver->SetActive(false);
  }

  /// A dialog of type T with every part linked and, unless `withAnimation` is false,
  /// open and close states of kAnimationSeconds; its creation step has run.
  template <class T>
  std::shared_ptr<T> MakeDialog(DialogParts& parts, bool withAnimation = true) {
    auto object = plat::GameObject::CreateUI("Dialog");
    // The object has to be inactive before the dialog component is added. On an active object the
    // creation step would run at once, before the parts are linked below.
    object->SetActive(false);
    BuildParts(*object, parts);
    auto dialog = object->AddComponent<T>();
    dialog->SetTouchGuardUnder(parts.guardUnder);
    dialog->SetTouchGuardOver(parts.guardOver);
    dialog->SetAddInfoTop(parts.addInfoTop);
    dialog->SetTitleText(parts.title);
    dialog->SetDescriptionText(parts.description);
    dialog->SetDecisionText(parts.decision);
    dialog->SetCancelText(parts.cancel);
    dialog->SetAddInfoText(parts.addInfo);
    dialog->SetDecisionButton(parts.decisionButton);
    dialog->SetCancelButton(parts.cancelButton);
    // With if constexpr the call is dropped for the other dialog types, which therefore need no
    // SetCopyButton. A plain if would have to compile for each T.
    if constexpr (std::is_same_v<T, UIFatalErrorDialog>) dialog->SetCopyButton(parts.copyButton);
    if (withAnimation) {
      auto animation = object->AddComponent<plat::ClipAnimation>();
      animation->AddState("OpenUI", kAnimationSeconds);
      animation->AddState("CloseUI", kAnimationSeconds);
      dialog->SetAnimationPlayer(animation);
    }
    // The first activation runs the creation step with every link in place. Switching off again
    // leaves the dialog as it is between showings, closed and waiting for an open.
    object->SetActive(true);  // the creation step
    object->SetActive(false);
    return dialog;
  }

  // Leaving out replace gives a model without a replacement list, so placeholders in the
  // description are drawn as they stand.
  static std::shared_ptr<UIDialogViewModel> Model(std::string title, std::string description, std::string decision,
                                                  std::string cancel,
                                                  std::optional<std::vector<std::string>> replace = std::nullopt) {
    auto model = std::make_shared<UIDialogViewModel>();
    model->Title = std::move(title);
    model->Description = std::move(description);
    model->Decision = std::move(decision);
    model->Cancel = std::move(cancel);
    model->ReplaceArray = std::move(replace);
    return model;
  }

  /// Opens the dialog and runs frames until its open has ended.
  void Open(UIDialogBase& dialog) {
    // The empty token means that this open cannot be cancelled. On return the animation is over
    // and the upper guard is off, so a test can press buttons straight away.
    auto open = dialog.OpenAsync({});
    engine.RunUntilComplete(open);
  }

  plat::Engine engine;
  // Exceptions from tasks that nobody awaited, in order of arrival. A cancelled task adds nothing
  // here.
  std::vector<std::exception_ptr> failures;

 private:
  plat::UnobservedExceptionHandler previousHandler_;
};

TEST_F(DialogTest, DrawingWritesNonEmptyTextsAndFillsTheDescription) {
  struct Case {
    const char* name;
    std::shared_ptr<UIDialogViewModel> model;
    const char* title;
    const char* description;
    const char* decision;
    const char* cancel;
  };
  // Placeholders count from zero: [[0]] is Zavo and [[1]] is 3, while [[2]] lies beyond this list
  // and stays in the text.
  const std::vector<std::string> two = {"Zavo", "3"};
  // In the first case [[0]] occurs twice and both are filled. The third has no list at all, yet
  // its line break is still converted, so the two replacements do not depend on each other. An
  // expected "template" means that the label was not written.
  const Case cases[] = {
      {"line break and two placeholders",
       Model("T", "Caught one.<br>You got [[0]] x[[1]], [[0]]!", "OK", "Back", two), "T",
       "Caught one.\nYou got Zavo x3, Zavo!", "OK", "Back"},
      {"placeholder beyond the list stays", Model("", "Left [[2]] and [[1]]", "", "", two), "template",
       "Left [[2]] and 3", "template", "template"},
      {"no list leaves placeholders", Model("", "As is [[0]]<br>", "", ""), "template", "As is [[0]]\n", "template",
       "template"},
      {"empty texts keep the labels", Model("", "", "", ""), "template", "template", "template", "template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New parts for each case, because an empty text keeps whatever the label showed before and
    // would otherwise carry over from the previous case.
    DialogParts parts;
    auto dialog = MakeDialog<UIAlertDialog>(parts);
    auto init = dialog->InitializeAsync(c.model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(parts.title->text(), c.title);
    EXPECT_EQ(parts.description->text(), c.description);
    EXPECT_EQ(parts.decision->text(), c.decision);
    EXPECT_EQ(parts.cancel->text(), c.cancel);
    // Drawing clears the model's changed flag, although every setter in Model() ran just before.
    EXPECT_FALSE(c.model->WasChangedFlag());
  }
}

// A dialog that is used again keeps its old labels wherever the new text is empty. Here only the
// description changes, from Body to Second body, while First, Yes and No remain. A caller that
// wants another label has to pass a text for it.
TEST_F(DialogTest, ALaterShowingWithEmptyTextsKeepsThePreviousShowingsLabels) {
  DialogParts parts;
  auto dialog = MakeDialog<UIConfirmDialog>(parts);
  dialog->Initialize("First", "Body", "Yes", "No", "info", std::nullopt);
  EXPECT_EQ(parts.title->text(), "First");
  auto init = dialog->InitializeAsync(Model("", "Second body", "", ""), {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(parts.title->text(), "First");
  EXPECT_EQ(parts.description->text(), "Second body");
  EXPECT_EQ(parts.decision->text(), "Yes");
  EXPECT_EQ(parts.cancel->text(), "No");
  EXPECT_EQ(parts.addInfo->text(), "");  // extra information is never drawn
}

// The creation step hides the area and then clears its link to it. The second InitializeDialog
// finds no link, so it leaves the area as the game set it, but it still puts the result back to
// Selecting.
TEST_F(DialogTest, SetUpHidesTheExtraInformationAreaOnceAndStartsSelecting) {
  DialogParts parts;
  auto dialog = MakeDialog<UIAlertDialog>(parts);
  EXPECT_EQ(dialog->DialogResult(), UIDialogResult::Selecting);
  EXPECT_FALSE(parts.addInfoTop->activeSelf());
  EXPECT_EQ(dialog->AddInfoTop(), nullptr);  // the link is cleared

  parts.addInfoTop->SetActive(true);  // shown by the game afterwards: left alone
  dialog->SetDialogResult(UIDialogResult::Decision);
  dialog->InitializeDialog();
  EXPECT_TRUE(parts.addInfoTop->activeSelf());
  EXPECT_EQ(dialog->DialogResult(), UIDialogResult::Selecting);
}

TEST_F(DialogTest, OpenAndCloseSwitchTheGuardsAroundTheirAnimations) {
  DialogParts parts;
  auto dialog = MakeDialog<UIAlertDialog>(parts);
  // The open runs up to its first wait inside this call, so the object and both guards are already
  // on before any frame has passed.
  auto open = dialog->OpenAsync({});
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_TRUE(parts.guardUnder->activeSelf());
  EXPECT_TRUE(parts.guardOver->activeSelf());
  engine.StepFrame();
  EXPECT_FALSE(open.IsCompleted());
  EXPECT_TRUE(parts.guardOver->activeSelf());  // no touches during the animation
  engine.RunUntilComplete(open);
  EXPECT_FALSE(parts.guardOver->activeSelf());
  EXPECT_TRUE(parts.guardUnder->activeSelf());

  bool closed = false;
  // The result may be any hash, not just one of the named constants. The callback records whether
  // the dialog was already inactive when it was called, so closed also proves the order: first
  // deactivate, then call back.
  auto close = dialog->CloseAsync(Kiv::H("Other"), [&] { closed = !dialog->gameObject().activeSelf(); }, {});
  // Because the result is written first, it can be read while the dialog is still closing. A
  // reader that needs the end of the showing has to look at IsClosed().
  EXPECT_EQ(dialog->DialogResult(), Kiv::H("Other"));  // recorded before any animation
  EXPECT_TRUE(parts.guardOver->activeSelf());
  EXPECT_FALSE(dialog->IsClosed());
  engine.RunUntilComplete(close);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_TRUE(parts.guardOver->activeSelf());  // stays on inside the inactive dialog
}

// With no animation linked there is nothing to wait for, so both tasks are complete on return and
// no frame is stepped. The guards and the callback still have to end as they do with an animation.
TEST_F(DialogTest, WithoutAnAnimationComponentOpenAndCloseHappenAtOnce) {
  DialogParts parts;
  auto dialog = MakeDialog<UIConfirmDialog>(parts, false);
  auto open = dialog->OpenAsync({});
  ASSERT_TRUE(open.IsCompletedSuccessfully());
  EXPECT_FALSE(parts.guardOver->activeSelf());  // touchable
  int calls = 0;
  auto close = dialog->CloseAsync(UIDialogResult::Cancel, [&] { ++calls; }, {});
  ASSERT_TRUE(close.IsCompletedSuccessfully());
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(calls, 1);
}

// Each case presses twice in a row without a frame between, so the second press arrives while the
// first one's close is still running.
TEST_F(DialogTest, OnlyTheFirstPressOfAShowingCounts) {
  struct Case {
    const char* name;
    bool confirm;
    std::vector<const char*> presses;  // "decision" or "cancel", in order
    std::int64_t result;
  };
  const Case cases[] = {
      {"alert decision twice", false, {"decision", "decision"}, UIDialogResult::Decision},
      {"alert decision then cancel", false, {"decision", "cancel"}, UIDialogResult::Decision},
      {"confirm decision then cancel", true, {"decision", "cancel"}, UIDialogResult::Decision},
      {"confirm cancel then decision", true, {"cancel", "decision"}, UIDialogResult::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogParts parts;
    std::shared_ptr<UIDialogBase> dialog;
    if (c.confirm) {
      dialog = MakeDialog<UIConfirmDialog>(parts);
    } else {
      dialog = MakeDialog<UIAlertDialog>(parts);
    }
    Open(*dialog);
    for (const char* press : c.presses) {
      // Press() returns true for the second press as well, so the button does fire and it is the
      // dialog that ignores it. The name is turned into a std::string because comparing two const
      // char* would compare addresses.
      EXPECT_TRUE((std::string(press) == "decision" ? parts.decisionButton : parts.cancelButton)->Press());
    }
    EXPECT_TRUE(dialog->IsDecided());
    // The result is checked right after the presses, again once closed, and again some frames
    // later, so a second close that started late would be caught too.
    EXPECT_EQ(dialog->DialogResult(), c.result);
    engine.RunUntil([&] { return dialog->IsClosed(); });
    EXPECT_EQ(dialog->DialogResult(), c.result);
    engine.StepFrames(10);  // no second close changes it afterwards
    EXPECT_EQ(dialog->DialogResult(), c.result);
  }
}

// Opening clears IsDecided and IsClosed but not DialogResult. During the second showing the result
// still reads Cancel from the first, so it says nothing about the current showing until a button
// has been pressed.
TEST_F(DialogTest, ReopeningResetsTheLatchButKeepsTheLastResultUntilTheNextClose) {
  DialogParts parts;
  auto dialog = MakeDialog<UIConfirmDialog>(parts);
  Open(*dialog);
  dialog->OnClickCancel();
  engine.RunUntil([&] { return dialog->IsClosed(); });

  Open(*dialog);
  EXPECT_FALSE(dialog->IsClosed());
  EXPECT_FALSE(dialog->IsDecided());
  EXPECT_EQ(dialog->DialogResult(), UIDialogResult::Cancel);
  dialog->OnClickDecision();
  engine.RunUntil([&] { return dialog->IsClosed(); });
  EXPECT_EQ(dialog->DialogResult(), UIDialogResult::Decision);
}

TEST_F(DialogTest, AConfirmationDestroyedWhileClosingEndsItsCloseQuietly) {
  DialogParts parts;
  auto dialog = MakeDialog<UIConfirmDialog>(parts);
  Open(*dialog);
  dialog->OnClickDecision();
  // Destroys the object in the middle of the closing animation started by the press. No one awaits
  // that close, so an error in it would reach the failures list through the handler.
  plat::Object::Destroy(&dialog->gameObject());
  // More than enough frames for the close to notice that its dialog is gone. The local shared
  // pointer keeps the component itself valid for the IsAlive() call.
  engine.StepFrames(20);
  EXPECT_FALSE(dialog->IsAlive());  // failures (checked at tear-down) stay empty: cancellation is not one
}

// Both buttons close the dialog, but only the decision calls OnWindowClosed. Each is pressed
// twice, so the single call also shows that the first-press latch covers this action.
TEST_F(DialogTest, TheFatalErrorDialogCallsItsCloseActionOnlyThroughDecision) {
  for (const bool viaDecision : {true, false}) {
    SCOPED_TRACE(viaDecision ? "decision" : "cancel");
    DialogParts parts;
    auto dialog = MakeDialog<UIFatalErrorDialog>(parts);
    int calls = 0;
    bool inactiveWhenCalled = false;
    // The lambda refers to locals of this loop pass, so the close has to finish before the pass
    // ends; the RunUntil below sees to that.
    dialog->OnWindowClosed = [&] {
      ++calls;
      inactiveWhenCalled = !dialog->gameObject().activeSelf();
    };
    Open(*dialog);
    (viaDecision ? parts.decisionButton : parts.cancelButton)->Press();
    (viaDecision ? parts.decisionButton : parts.cancelButton)->Press();
    engine.RunUntil([&] { return dialog->IsClosed(); });
    engine.StepFrames(5);
    EXPECT_EQ(calls, viaDecision ? 1 : 0);
    // Via cancel the action never runs and the flag keeps its initial false; via decision it is
    // true, since the dialog was inactive by the time of the call.
    EXPECT_EQ(inactiveWhenCalled, viaDecision);
  }
}

TEST_F(DialogTest, TheCopyButtonCopiesTheExtraInformationLabelNotTheModel) {
  DialogParts parts;
  auto dialog = MakeDialog<UIFatalErrorDialog>(parts);
  dialog->Initialize("Fatal", "Body", "OK", "", "model info", std::nullopt);
  // The model and the label are given different texts, so the copied string shows which of them
  // the button reads. They differ in normal use too, since drawing never writes the extra
  // information to its label.
  parts.addInfo->set_text("label info");
  Open(*dialog);
  ASSERT_TRUE(parts.copyButton->Press());
  const auto calls = plat::native::NativeBridge::Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].className, "Clipboard");
  EXPECT_EQ(calls[0].method, "SetText");
  EXPECT_EQ(calls[0].arguments, std::vector<std::string>{"label info"});
}

/// Counts its fetches; each fetch takes one frame.
class CountingAutoUpdateDialog : public plat::Cloneable<CountingAutoUpdateDialog, UIAutoUpdateDialogBase> {
 public:
  CountingAutoUpdateDialog() = default;
  CountingAutoUpdateDialog(const CountingAutoUpdateDialog& other) = default;

  std::vector<std::string> calls;
  void AroundOnGetResultProcess(bool isGetGasFeeProcess) override {
    calls.push_back(isGetGasFeeProcess ? "around:true" : "around:false");
  }
  plat::Task<bool> OnGetResultProcessAsync(std::any target, plat::CancellationToken token) override {
    // The target has to hold a std::string, or the any_cast throws; that is why the test passes
    // std::string("fee") and not a plain literal. The entry is made before the first suspension,
    // so it is there as soon as the loop has been started.
    calls.push_back("fetch:" + std::any_cast<std::string>(target));
    // The token goes into the frame wait, so a cancellation ends the fetch here and the co_return
    // is not reached.
    auto frame = plat::NextFrame(token);
    co_await frame;
    co_return true;
  }
};

TEST_F(DialogTest, TheAutoUpdateLoopFetchesAtItsIntervalUntilStopped) {
  DialogParts parts;
  auto dialog = MakeDialog<CountingAutoUpdateDialog>(parts);
  Open(*dialog);
  plat::CancellationTokenSource caller;
  // The interval is one second. The first run begins inside this call and gets as far as the
  // fetch's frame wait, which explains the two entries found below before any frame is stepped.
  auto start = dialog->DialogLoopAsync(std::string("fee"), 1, caller.Token());
  EXPECT_TRUE(start.IsCompletedSuccessfully());  // returns at once
  EXPECT_EQ(dialog->calls, (std::vector<std::string>{"around:false", "fetch:fee"}));
  // Runs begin at about 0, 1 and 2 seconds, each one frame long, and the next would start after
  // 2.5. Three runs with three entries each, around:false, fetch:fee and around:true, make nine.
  engine.FastForward(2.5);
  const auto afterTwoSeconds = dialog->calls.size();
  EXPECT_EQ(afterTwoSeconds, 9u);  // three runs of around, fetch, around
  EXPECT_EQ(dialog->calls[2], "around:true");

  // This one call both stops the loop and closes the dialog with Cancel. The three seconds that
  // follow would hold about three more runs if the loop were still going.
  dialog->OnClickCancelByAutoUpdateDialog();
  engine.FastForward(3.0);
  EXPECT_EQ(dialog->calls.size(), afterTwoSeconds);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_EQ(dialog->DialogResult(), UIDialogResult::Cancel);

  // A stopped loop can be started again on the same dialog, even a closed one.
  auto again = dialog->DialogLoopAsync(std::string("fee"), 1, caller.Token());
  caller.Cancel();  // the caller's token stops it in its first fetch
  engine.FastForward(3.0);
  // The two new entries are around:false and fetch:fee. The closing around:true is missing because
  // the cancelled fetch never returned to the loop.
  EXPECT_EQ(dialog->calls.size(), afterTwoSeconds + 2);
}

}  // namespace
}  // namespace kiv
