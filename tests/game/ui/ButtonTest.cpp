// The buttons: a tap's press animation, the blocking overlay and its count (also when a
// listener throws, when the button dies during the animation, and with each animation
// flag); the long-tap repeat times; the buy button's modes and the settings row's toggle.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ui/facade/KivUI.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/button/UILongTapButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/control/Button.h"
#include "tests/framework/ui/FatalErrorTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

/// A UIButton over an engine button with a "Contents" child (unless told otherwise) and
/// one layout listener that records the game time of each run.
struct ButtonRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<plat::GameObject> contents;
  std::shared_ptr<plat::Button> button;
  std::shared_ptr<UIButton> control;
  // Game time of each run, in seconds; the size doubles as the number of runs.
  std::vector<double> runs;
};

// Builds the button while its object is inactive, so that UIButton wakes up only once its button
// reference, its flags and the listener are in place. The listener has to be there before the
// wake-up to be held back until after the press animation.
std::unique_ptr<ButtonRig> MakeButton(bool disable, bool notAwait, bool withContents = true,
                                     std::function<void()> listener = nullptr) {
  // The rig lives on the heap so that the address of its runs vector stays the same when the
  // pointer is returned to the test.
  auto rig = std::make_unique<ButtonRig>();
  rig->object = plat::GameObject::CreateUI("Button");
  rig->object->SetActive(false);
  if (withContents) rig->contents = plat::GameObject::CreateUI("Contents", rig->object.get());
  rig->button = rig->object->AddComponent<plat::Button>();
  // A raw pointer into the rig, so the rig has to outlive any tap that can still reach the
  // listener.
  auto* runs = &rig->runs;
  rig->button->onClick().AddPersistentListener([runs, listener] {
    // The time is recorded before the extra listener is called, so a listener that throws still
    // counts as having run.
    runs->push_back(plat::Time::time());
    if (listener) listener();
  });
  rig->control = rig->object->AddComponent<UIButton>();
  rig->control->button.Set(rig->button);
  rig->control->isScaleAnimationDisable = disable;
  rig->control->isScaleAnimationNotAwait = notAwait;
  // Activation comes last: it wakes the control with everything above already set.
  rig->object->SetActive(true);
  return rig;
}

class UIButtonTapTest : public kiv::test::FatalErrorUIFixture {
 protected:
  [[nodiscard]] int Count() const { return loading->OpenCounter(); }
  // Reads the press animation from the Contents child. It must not be called for a rig made
  // without that child.
  [[nodiscard]] float Scale(const ButtonRig& rig) const { return rig.contents->transform().localScale().x; }
};

// The count is compared with its value before the tap rather than with a fixed number. The loop
// ends in the frame in which the listener runs, and its bound of 30 frames keeps a lost tap from
// hanging the test.
TEST_F(UIButtonTapTest, ATapBlocksInputPlaysThePressAndRunsTheListenersOnceAfterIt) {
  auto rig = MakeButton(false, false);
  const int before = Count();
  const double tapped = plat::Time::time();
  ASSERT_TRUE(rig->button->Press());
  EXPECT_EQ(Count(), before + 1) << "the overlay blocks input";
  EXPECT_FALSE(loading->IsDisplayEnable()) << "without showing anything";
  EXPECT_TRUE(rig->runs.empty());
  float peak = 1.0f;
  for (int frame = 0; frame < 30 && rig->runs.empty(); ++frame) {
    engine.StepFrame();
    // The highest scale seen is kept, because the contents are back at 1 by the time the listener
    // runs and the end state alone would not show the animation.
    peak = std::max(peak, Scale(*rig));
    // The overlay is checked only while the tap is pending; by the end of the frame that runs the
    // listener, it has already been released.
    if (rig->runs.empty()) {
      EXPECT_EQ(Count(), before + 1);
    }
  }
  ASSERT_EQ(rig->runs.size(), 1u);
  const double after = rig->runs[0] - tapped;
  EXPECT_GE(after, 0.28 - 1e-6) << "0.2 s up and back, 0.08 s settle";
  // The listener can run only on a frame, so it may come up to two thirtieths of a second late:
  // between 0.28 s and about 0.347 s after the tap.
  EXPECT_LE(after, 0.28 + 2.0 / 30.0);
  EXPECT_NEAR(peak, UIButton::PressScale, 0.02);
  EXPECT_FLOAT_EQ(Scale(*rig), 1.0f);
  EXPECT_EQ(Count(), before) << "the count is back to its value before the tap";
  EXPECT_TRUE(loading->IsDisplayEnable());
  EXPECT_EQ(rig->control->RunningTaps(), 0);
  // Ten further frames would bring out a second, delayed run of the same tap.
  engine.StepFrames(10);
  EXPECT_EQ(rig->runs.size(), 1u) << "once per tap";
}

TEST_F(UIButtonTapTest, TheAnimationFlagsPassTheTapOnAtOnceWithOrWithoutTheOverlay) {
  struct Case {
    const char* name;
    bool disable;
    bool notAwait;
    bool contents;
    int countInListener;  // the overlay count the listener sees
    bool animates;
  } cases[] = {
      {"not awaited: no overlay, the animation plays alongside", false, true, true, 0, true},
      {"disabled: inside the blocking overlay, no animation", true, false, true, 1, false},
      {"no Contents child: inside the overlay at once", false, false, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1, a value the overlay count does not take in these cases, so a listener that
    // never ran cannot pass for one that saw 0.
    int seenCount = -1;
    auto rig = MakeButton(c.disable, c.notAwait, c.contents, [&] { seenCount = Count(); });
    ASSERT_TRUE(rig->button->Press());
    // No frame has been stepped since the tap, so the listener must have run inside Press, and by
    // the count check below the overlay must have been released there too.
    ASSERT_EQ(rig->runs.size(), 1u) << "the listeners run in the frame of the tap";
    EXPECT_EQ(seenCount, c.countInListener);
    EXPECT_TRUE(loading->IsDisplayEnable()) << "switched on before the listeners run";
    EXPECT_EQ(Count(), 0);
    float peak = 1.0f;
    for (int frame = 0; frame < 15; ++frame) {
      engine.StepFrame();
      EXPECT_EQ(Count(), 0);
      // The third case has no Contents child to read, so its peak stays at the starting 1.0 and
      // counts as not animated.
      if (rig->contents) peak = std::max(peak, Scale(*rig));
    }
    // An untouched scale stays at 1.0; the 1.05 limit separates that from a real press animation
    // without depending on the exact peak.
    EXPECT_EQ(peak > 1.05f, c.animates);
    EXPECT_EQ(rig->runs.size(), 1u);
  }
}

TEST_F(UIButtonTapTest, AListenerThatOpensTheOverlayLeavesItOpenAndVisible) {
  // The count runs 0, 1 for the tap, 2 for the listener and back to 1 when the tap closes its own
  // open. The animation is disabled so that this happens within Press.
  auto rig = MakeButton(true, false, true, [] { kiv::KivUI::OpenLoading(); });
  ASSERT_TRUE(rig->button->Press());
  EXPECT_EQ(Count(), 1) << "the tap's own open is closed, the listener's stays";
  EXPECT_TRUE(kiv::KivUI::IsOpenLoading());
  // Balances the open made by the listener, so that the overlay is not left open when the test
  // ends.
  kiv::KivUI::CloseLoading();
}

TEST_F(UIButtonTapTest, AFailingListenerOrAButtonDestroyedMidPressStillClosesTheOverlay) {
  {
    SCOPED_TRACE("a listener throws");
    auto rig = MakeButton(false, false, true, [] { throw std::runtime_error("listener broke"); });
    ASSERT_TRUE(rig->button->Press());
    engine.StepFrames(15);
    EXPECT_EQ(rig->runs.size(), 1u);
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(loading->IsDisplayEnable());
    // The exception does not come out of Press or of the frame steps; it is collected by the
    // fixture, from where it is rethrown to check its type and message.
    ASSERT_EQ(failures.size(), 1u) << "the failure reaches the exception handler";
    try {
      std::rethrow_exception(failures[0]);
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "listener broke");
    }
    // Emptied so that the second block can require that no failure at all was reported.
    failures.clear();
  }
  {
    SCOPED_TRACE("destroyed during the animation");
    auto rig = MakeButton(false, false);
    ASSERT_TRUE(rig->button->Press());
    // Three frames are fewer than the press needs, so the button is destroyed while its tap is
    // still pending and the overlay is open.
    engine.StepFrames(3);
    EXPECT_EQ(Count(), 1);
    // The rig still holds its shared pointers, so the runs vector can be checked after the object
    // has been destroyed.
    plat::Object::Destroy(rig->object);
    engine.StepFrames(15);
    EXPECT_TRUE(rig->runs.empty()) << "the tap is not passed on";
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(loading->IsDisplayEnable());
    EXPECT_TRUE(failures.empty());
  }
}

TEST_F(UIButtonTapTest, LabelColourInteractableAndFaceGoToTheirParts) {
  // With the animation disabled, a tap passes on within Press and the checks below need no frames.
  auto rig = MakeButton(true, false);
  auto label = plat::GameObject::CreateUI("Label", rig->object.get())->AddComponent<plat::Text>();
  auto face = rig->object->AddComponent<plat::Image>();
  rig->control->text.Set(label);
  rig->control->image.Set(face);
  rig->control->SetText("{0} of {1}", 3, 5);
  EXPECT_EQ(rig->control->GetText(), "3 of 5");
  rig->control->SetColor({1, 0, 0, 1});
  EXPECT_EQ(label->color(), plat::Color(1, 0, 0, 1));
  rig->control->SetImage(std::make_shared<plat::Sprite>("btn_blue", plat::RgbaImage{}));
  EXPECT_EQ(rig->control->GetImage(), "btn_blue");
  rig->control->SetInteractable(false);
  EXPECT_FALSE(rig->button->Press()) << "a non-interactable button takes no tap";
  EXPECT_TRUE(rig->runs.empty());
  // A listener added after the wake-up is not wrapped: it runs at the tap, before the kept ones.
  rig->control->SetInteractable(true);
  std::vector<std::string> order;
  // The ordinary listener is added first and the persistent one second, yet the expected order is
  // the reverse: persistent listeners run before ordinary ones, regardless of when they were
  // added.
  rig->button->onClick().AddListener([&order] { order.push_back("late"); });
  rig->button->onClick().AddPersistentListener([&order] { order.push_back("persistent late"); });
  ASSERT_TRUE(rig->button->Press());
  EXPECT_EQ(rig->runs.size(), 1u);
  EXPECT_EQ(order, (std::vector<std::string>{"persistent late", "late"}));
}

// --- long tap -----------------------------------------------------------------------------------

class UILongTapButtonTest : public ::testing::Test {
 protected:
  // A power of two, so adding up steps brings no rounding error; at about 0.004 s it is also much
  // finer than the 0.02 s tolerance used below.
  static constexpr float kStep = 1.0f / 256.0f;
  void SetUp() override {
    auto object = plat::GameObject::CreateUI("Plus");
    // Kept inactive until the button reference is set, because the control looks for it when it
    // wakes.
    object->SetActive(false);
    button = object->AddComponent<plat::Button>();
    control = object->AddComponent<UILongTapButton>();
    control->button.Set(button);
    object->SetActive(true);
    control->SetOnClickFunc([this] { runs.push_back(plat::Time::time() - pressedAt); });
  }
  void Press() {
    // The time is stored before the button goes down, since the first run happens inside
    // OnButtonDown and must be recorded as 0.
    pressedAt = plat::Time::time();
    control->OnButtonDown();
  }
  // Declared first and therefore destroyed last, after the button and control that run on it.
  plat::Engine engine;
  std::shared_ptr<plat::Button> button;
  std::shared_ptr<UILongTapButton> control;
  std::vector<double> runs;
  double pressedAt = 0;
};

TEST_F(UILongTapButtonTest, HoldingRepeatsAfterPressMsThenEveryIntervalMs) {
  Press();
  // The hold ends between the repeat due at 0.9 s and the one due at 1.0 s, which leaves exactly
  // six runs.
  RunFor(engine, 0.95, kStep);
  control->OnButtonUp();
  // Half a second after the release would hold about five more repeats if letting go did not stop
  // them.
  RunFor(engine, 0.5, kStep);
  const std::vector<double> earliest{0.0, 0.5, 0.6, 0.7, 0.8, 0.9};
  ASSERT_EQ(runs.size(), earliest.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_GE(runs[i], earliest[i] - 1e-6) << i;
    // Each wait ends on the first frame at or after its due time and the next one starts from
    // there, so lateness adds up. The allowance therefore grows with the index: run 5 may fall
    // anywhere from 0.9 s to just under 1.02 s.
    EXPECT_LT(runs[i], earliest[i] + 0.02 * static_cast<double>(i + 1)) << i;
  }
}

TEST_F(UILongTapButtonTest, AQuickTapRunsOnceAndANonInteractableButtonStopsOrRefusesTheHold) {
  Press();
  // Released in the same frame as the press: the one run is the immediate one, and the pending
  // repeat must not come during the second that follows.
  control->OnButtonUp();
  RunFor(engine, 1.0, kStep);
  EXPECT_EQ(runs.size(), 1u);

  runs.clear();
  Press();
  RunFor(engine, 0.55, kStep);
  // One run at the press and one at 0.5 s; the next would be due at 0.6 s, after the button is
  // switched off.
  EXPECT_EQ(runs.size(), 2u);
  control->SetInteractable(false);
  RunFor(engine, 0.5, kStep);
  EXPECT_EQ(runs.size(), 2u) << "no repeat once the button is off";
  // Ends the hold before the next press, so that the empty list below is down to the button being
  // off and not to a hold still in progress.
  control->OnButtonUp();

  runs.clear();
  Press();
  EXPECT_TRUE(runs.empty()) << "a press on a non-interactable button does nothing";
}

// --- buy and settings rows --------------------------------------------------------------------------

class BuyButtonTest : public LocalizedFixture {};

TEST_F(BuyButtonTest, EachModeDrawsItsLabelFacePriceAndStrikeThrough) {
  auto blue = std::make_shared<plat::Sprite>("btn_blue", plat::RgbaImage{});
  auto orange = std::make_shared<plat::Sprite>("btn_orange", plat::RgbaImage{});
  struct Case {
    UIBuyButtonViewModel::BuyButtonMode mode;
    const char* label;
    const char* face;
    const char* price;
    bool icon;
    bool line;
  } cases[] = {
      {UIBuyButtonViewModel::BuyButtonMode::Buy, "<Buy>", "btn_blue", "1,250", true, false},
      {UIBuyButtonViewModel::BuyButtonMode::Get, "<Collect>", "btn_orange", "<Free>", false, false},
      {UIBuyButtonViewModel::BuyButtonMode::Ticket, "<FreeUpperCase>", "btn_orange", "1,250", true, true},
  };
  // Each mode gets a fresh set of objects, so nothing shown or hidden by one case can carry over
  // into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto root = plat::GameObject::CreateUI("BuyButton");
    auto view = root->AddComponent<UIBuyButton>();
    TextRig price = MakeText("Price", 200, root.get());
    TextRig label = MakeText("Label", 200, root.get());
    auto iconObject = plat::GameObject::CreateUI("Token", root.get());
    auto icon = iconObject->AddComponent<UITokenImg>();
    icon->drawingImage.Set(iconObject->AddComponent<plat::Image>());
    auto faceObject = plat::GameObject::CreateUI("Face", root.get());
    auto face = faceObject->AddComponent<UIButton>();
    face->image.Set(faceObject->AddComponent<plat::Image>());
    auto line = plat::GameObject::CreateUI("Strike", root.get());
    view->priceValTxt.Set(price.control);
    view->buyButtonText.Set(label.control);
    view->tokenImg.Set(icon);
    view->buyButton.Set(face);
    view->strikeThroughRectTransform.Set(line->GetComponent<plat::RectTransform>());
    view->blueBtnSprite = blue;
    view->orangeBtnSprite = orange;

    auto model = std::make_shared<UIBuyButtonViewModel>();
    model->Mode = c.mode;
    // The same price is given in each mode, so the "<Free>" expected for Get shows that this mode
    // replaces the model's price text.
    model->PriceValue = "1,250";
    model->TokenImage = std::make_shared<UITokenImgViewModel>(ETokenType::GT);
    // The sprite is supplied with the model, and its name is what the icon is compared with
    // further down.
    model->TokenImage->CachedSprite = std::make_shared<plat::Sprite>("coin_gt", plat::RgbaImage{});
    auto init = view->InitializeAsync(model, {});
    engine.RunUntilComplete(init);
    EXPECT_EQ(label.control->GetText(), c.label);
    EXPECT_EQ(face->GetImage(), c.face);
    EXPECT_EQ(price.control->GetText(), c.price);
    EXPECT_EQ(iconObject->activeSelf(), c.icon);
    EXPECT_EQ(line->activeSelf(), c.line);
    // The width is checked only in the mode that shows the line; it has to match the laid-out
    // text, not the 200 units given to the label.
    if (c.line) {
      EXPECT_FLOAT_EQ(line->GetComponent<plat::RectTransform>()->sizeDelta.x, price.label->preferredWidth())
          << "exactly as wide as the price";
    }
    if (c.icon) {
      EXPECT_EQ(icon->drawingImage.Get(*icon)->spriteName(), "coin_gt");
    }
  }
}

TEST(BlueSettingButtonTest, TheToggleFlipsTheVibrationFlagThatTheSaveRecordCarries) {
  plat::Engine engine;
  auto root = plat::GameObject::CreateUI("Vibration");
  auto row = root->AddComponent<UIBlueSettingButton>();
  TextRig content = MakeText("Content", 200, root.get());
  auto toggle = plat::GameObject::CreateUI("Toggle", root.get())->AddComponent<plat::Image>();
  row->contentText.Set(content.control);
  row->toggleImage.Set(toggle);
  row->onToggleSprite = std::make_shared<plat::Sprite>("on", plat::RgbaImage{});
  row->offToggleSprite = std::make_shared<plat::Sprite>("off", plat::RgbaImage{});
  UISettingData saved;
  saved.IsVibration = true;
  auto model = std::make_shared<UIBlueSettingButtonViewModel>();
  model->ContentText = "Vibration";
  // Copies the flag into the model. From here on the row changes the model, and the record changes
  // only when WriteSaveData is called.
  model->LoadSaveData(saved);
  auto init = row->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(content.control->GetText(), "Vibration");
  EXPECT_EQ(toggle->spriteName(), "on");
  row->ChangeToggleImage();
  EXPECT_EQ(toggle->spriteName(), "off");
  EXPECT_FALSE(model->IsVibration);
  model->WriteSaveData(saved);
  EXPECT_FALSE(saved.IsVibration);
  // The flag is false at this point, so a flip in spite of the hidden toggle would turn it back to
  // true and be noticed.
  toggle->gameObject().SetActive(false);
  row->ChangeToggleImage();
  EXPECT_FALSE(model->IsVibration) << "no toggle shown, nothing flips";
}

}  // namespace
}  // namespace nerolu::test
