// The add-point, repair and add-cell dialogs, opened through UIUtil and pressed as a player
// would: the add-point steppers against a model of the shared pool written in Python
// (seeded random openings and press sequences; no point lost or made, the buttons' states,
// what the decision sends and writes back), the confirm button only after a real step;
// the repair balloon shown and hidden in turn; the add-cell cost rows up to the template's
// count and its content line.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/dialog/tackle/UIRepairDialogViewModel.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialog.h"
#include "game/ui/dialog/tackle/UITackleAddPointDialogViewModel.h"
#include "platform/text/Format.h"
#include "tests/game/ui/dialog/tackle/TackleDialogTestSupport.h"

namespace nerolu {
namespace {

const std::int64_t kPointDecision = kiv::Kiv::H("Decision");
const std::int64_t kPointCancel = kiv::Kiv::H("Cancel");
// This order, lure, reel, line, rod, is also the order of the case arrays, of the digits in the
// presses and of the model's output. Changing it in one place means changing it in all of them.
const char* const kStepperPaths[4] = {"Panel/Lure", "Panel/Reel", "Panel/Line", "Panel/Rod"};

/// One case of the stepper model: the opening, the presses, what follows.
struct StepperOracleCase {
  // The opening values are in points, while the pool and values after the presses are whole
  // tenths: 2.5 points here are 25 there.
  float available = 0;
  std::array<float, 4> current{}, cap{};
  // The stepper's index in kStepperPaths and the sign of the button, so "0+" is a press on the
  // lure's plus.
  std::vector<std::pair<int, char>> presses;
  // What is left to hand out after the presses, in tenths.
  int pool = 0;
  // Each stepper's full value after the presses, not just what was added.
  std::array<int, 4> tenths{};
  bool confirm = false;
  std::array<bool, 4> plus{}, minus{};
  // The text expected in each field of the request; a field without a value is written as the same
  // placeholder the test's value_or gives.
  std::array<std::string, 4> sent;
  std::string line;
};

// Runs the Python model and parses one case per output line, in three parts split by " | ":
// opening, presses, outcome. For example "2.5 1 9 1 9 1 9 1 9 | 0+ 0+ | 5 30 10 10 10 ..." opens
// with 2.5 points and four steppers at 1 of 9; two presses on the lure's plus leave 5 tenths and
// the lure at 30.
std::vector<StepperOracleCase> StepperOracleCases(int seed, int count) {
  // The single quotes keep a script path with spaces in one piece for the shell.
  const std::string command =
      std::string("python3 '") + NEROLU_ADD_POINT_ORACLE + "' " + std::to_string(seed) + " " + std::to_string(count);
  std::vector<StepperOracleCase> cases;
  FILE* pipe = popen(command.c_str(), "r");
  // A pipe that does not open and a script that prints nothing both give an empty list, which the
  // caller's count check turns into a failure.
  if (!pipe) return cases;
  // fgets takes at most 1023 characters at a time, so an output line has to fit in that to be read
  // as one case.
  std::array<char, 1024> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
    std::string line(buffer.data());
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const auto first = line.find(" | ");
    // Adding 3 steps over the separator. If the first one is missing, npos + 3 wraps round to 2,
    // so the search is still valid and the check below drops the line.
    const auto second = line.find(" | ", first + 3);
    if (first == std::string::npos || second == std::string::npos) continue;
    StepperOracleCase c;
    c.line = line;
    std::istringstream opening(line.substr(0, first));
    opening >> c.available;
    for (int i = 0; i < 4; ++i) opening >> c.current[i] >> c.cap[i];
    // The middle part without its separators: with first at 20 and second at 28 it is the 5
    // characters from 23, such as "0+ 2-". A case without presses gives length 0 and an empty
    // list.
    std::istringstream presses(line.substr(first + 3, second - first - 3));
    std::string press;
    while (presses >> press) c.presses.emplace_back(press[0] - '0', press[1]);
    // Read strictly in order: pool, four values, the confirm flag, four plus flags, four minus
    // flags, four sent texts. The flags are written as numbers, hence the detour through an int.
    std::istringstream outcome(line.substr(second + 3));
    int flag = 0;
    outcome >> c.pool;
    for (int i = 0; i < 4; ++i) outcome >> c.tenths[i];
    outcome >> flag;
    c.confirm = flag != 0;
    for (int i = 0; i < 4; ++i) {
      outcome >> flag;
      c.plus[i] = flag != 0;
    }
    for (int i = 0; i < 4; ++i) {
      outcome >> flag;
      c.minus[i] = flag != 0;
    }
    // Extraction stops at white space, so each text must be one non-empty word.
    for (int i = 0; i < 4; ++i) outcome >> c.sent[i];
    cases.push_back(std::move(c));
  }
  pclose(pipe);
  return cases;
}

class TacklePointDialogTest : public test::TackleDialogFixture {
 protected:
  /// The stepper at `index` of the open add-point dialog.
  std::shared_ptr<UIAddPointValue> Stepper(int index) {
    // Gives null when the object or its component is not found; the test asserts on that before
    // using it.
    auto* object = Find("TackleAddPoint", kStepperPaths[index]);
    return object ? object->GetComponent<UIAddPointValue>() : nullptr;
  }
};

TEST_F(TacklePointDialogTest, TheSteppersShareOnePoolAsTheModelSaysAndTheDecisionSendsWhatWasAdded) {
  const auto cases = StepperOracleCases(20261229, 60);
  // Fatal, since with no cases the loop would check nothing and the test would pass.
  ASSERT_EQ(cases.size(), 60u) << "the model did not answer";
  auto m = Model<UITackleAddPointDialogViewModel>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    m->TackleId = TackleId("31");
    m->AvailablePoint = c.available;
    // Points to the model's own shared pointers, so the loop below can replace each object and no
    // case inherits values from the one before.
    const std::array<std::shared_ptr<UIAddPointValueViewModel>*, 4> data = {&m->LureData, &m->ReelData, &m->LineData,
                                                                            &m->RodData};
    for (int i = 0; i < 4; ++i) {
      *data[i] = std::make_shared<UIAddPointValueViewModel>();
      (*data[i])->CurrentValue = c.current[i];
      (*data[i])->MaxValue = c.cap[i];
    }
    std::shared_ptr<ConsumeRemainingPointInput> sentInput;
    // Holds sentInput by reference, so it has to be bound again for each case before the dialog
    // opens, as is done here.
    m->ConsumeRemainingPointApiAction = [&](TackleId, std::shared_ptr<ConsumeRemainingPointInput> input,
                                            plat::CancellationToken) -> plat::Task<> {
      sentInput = std::move(input);
      co_return;
    };
    auto opening = OpenShown(&UIUtil::OpenAddPointDialogAsync, "TackleAddPoint");
    EXPECT_FALSE(IsInteractable("TackleAddPoint", "Buttons/Decision")) << "no step taken yet";
    // The results are ignored on purpose: a sequence may press a button that is not interactable,
    // and the model then says what the values must be.
    for (const auto& [index, sign] : c.presses)
      PressLongTap("TackleAddPoint", std::string(kStepperPaths[index]) + (sign == '+' ? "/Plus" : "/Minus"));
    const auto dialog = DialogAs<UITackleAddPointDialog>("TackleAddPoint");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->AvailableIntPoint(), c.pool);
    int handedOut = 0;
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(kStepperPaths[i]);
      const auto stepper = Stepper(i);
      ASSERT_TRUE(stepper);
      EXPECT_EQ(stepper->CurrentIntValue(), c.tenths[i]);
      EXPECT_EQ(IsInteractable("TackleAddPoint", std::string(kStepperPaths[i]) + "/Plus"), c.plus[i]);
      EXPECT_EQ(IsInteractable("TackleAddPoint", std::string(kStepperPaths[i]) + "/Minus"), c.minus[i]);
      // Adds up what each stepper gained over its opening value, in tenths.
      handedOut += stepper->CurrentIntValue() - stepper->InitialIntValue();
    }
    // Whole tenths make this sum exact: from 2.5 points, two full steps hand out 20 and leave 5,
    // which is again 25.
    EXPECT_EQ(handedOut + dialog->AvailableIntPoint(), UITackleAddPointDialog::ToTenths(c.available))
        << "points were lost or made";
    EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), plat::ToString(static_cast<float>(c.pool) / 10.0f, "F1"));
    EXPECT_EQ(IsInteractable("TackleAddPoint", "Buttons/Decision"), c.confirm);
    // With nothing to confirm, Cancel is the way out, and the delegate must not have been given
    // any input.
    if (!c.confirm) {
      EXPECT_TRUE(Tap("TackleAddPoint", "Buttons/Cancel"));
      EXPECT_EQ(RunToEnd(opening), kPointCancel);
      EXPECT_FALSE(sentInput);
      continue;
    }
    EXPECT_TRUE(Tap("TackleAddPoint", "Buttons/Decision"));
    EXPECT_EQ(RunToEnd(opening), kPointDecision);
    ASSERT_TRUE(sentInput);
    EXPECT_EQ(sentInput->lurePoint.value_or("<none>"), c.sent[0]);
    EXPECT_EQ(sentInput->reelPoint.value_or("<none>"), c.sent[1]);
    EXPECT_EQ(sentInput->linePoint.value_or("<none>"), c.sent[2]);
    EXPECT_EQ(sentInput->rodPoint.value_or("<none>"), c.sent[3]);
    // The decision writes the rest back in points, so 5 tenths become 0.5.
    EXPECT_EQ(m->AvailablePoint, static_cast<float>(c.pool) / 10.0f);
  }
}

TEST_F(TacklePointDialogTest, TwoAndAHalfPointsGoAsTwoWholeStepsAndAHalfThatComesBackAlone) {
  auto m = Model<UITackleAddPointDialogViewModel>();
  m->AvailablePoint = 2.5f;
  for (auto* data : {&m->LureData, &m->ReelData, &m->LineData, &m->RodData}) {
    *data = std::make_shared<UIAddPointValueViewModel>();
    (*data)->CurrentValue = 1.0f;
    (*data)->MaxValue = 9.0f;
  }
  m->ConsumeRemainingPointApiAction = nullptr;
  auto opening = OpenShown(&UIUtil::OpenAddPointDialogAsync, "TackleAddPoint");
  // The first press takes the pool from 2.5 to 1.5 and the lure from 1.0 to 2.0; the second takes
  // them to 0.5 and 3.0.
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Plus"));
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Plus"));
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), "0.5");
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Lure/Current/Label"), "3.0");
  // Less than a whole point is left, so this step takes just the 0.5 and brings the lure to 3.5.
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Plus"));
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), "0.0");
  // All four stand far below their cap of 9, so it is the empty pool that stops them.
  for (const char* path : kStepperPaths) EXPECT_FALSE(IsInteractable("TackleAddPoint", std::string(path) + "/Plus")) << path;
  // Gives back the half that the last step took, not a whole point, which would leave 1.0 in the
  // pool and 2.5 on the lure.
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Minus"));
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), "0.5");
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Lure/Current/Label"), "3.0");
  // Every step given back: nothing to confirm.
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Minus"));
  EXPECT_TRUE(PressLongTap("TackleAddPoint", "Panel/Lure/Minus"));
  // 0.5 and two whole points are back in the pool, which is the opening amount.
  EXPECT_EQ(LabelText("TackleAddPoint", "Panel/Available/Label"), "2.5");
  EXPECT_FALSE(IsInteractable("TackleAddPoint", "Buttons/Decision"));
  EXPECT_TRUE(Tap("TackleAddPoint", "Buttons/Cancel"));
  EXPECT_EQ(RunToEnd(opening), kPointCancel);
}

TEST_F(TacklePointDialogTest, TheRepairBalloonIsShownThenHiddenByTheInformationButton) {
  auto m = Model<UIRepairDialogViewModel>();
  m->InformationViewModel = std::make_shared<UIHelpPopupViewModel>();
  m->InformationViewModel->PopupStringContent = "Repairing spends another tackle";
  auto opening = OpenShown(&UIUtil::OpenRepairDialogAsync, "Repair");
  EXPECT_FALSE(IsObjectShown("Repair", "Panel/HelpPopup"));
  EXPECT_TRUE(Tap("Repair", "Panel/Information"));
  EXPECT_TRUE(IsObjectShown("Repair", "Panel/HelpPopup"));
  Frames(3);
  EXPECT_TRUE(Tap("Repair", "Panel/Information"));
  EXPECT_FALSE(IsObjectShown("Repair", "Panel/HelpPopup"));
  // Having opened and closed the balloon must not keep the decision from closing the dialog.
  EXPECT_TRUE(Tap("Repair", "Buttons/Decision"));
  EXPECT_EQ(RunToEnd(opening), kPointDecision);
}

TEST_F(TacklePointDialogTest, TheAddCellDialogShowsAsManyCostRowsAsItHasAndTheCellCount) {
  auto m = Model<UIAddNewZoneDialogViewModel>();
  m->IsEnableAddNewZone = true;
  m->ZoneNumTextViewModel = std::make_shared<UILevelUpTextViewModel>();
  m->ZoneNumTextViewModel->BeforeLevel = 6;
  m->ZoneNumTextViewModel->AfterLevel = 7;
  // Below, at and above the three rows that the loop looks for.
  for (const int count : {1, 3, 5}) {
    SCOPED_TRACE(count);
    // The model is shared by the passes; without this the second pass would hold 1 + 3 = 4 costs.
    m->CostPointViewModelList.clear();
    for (int i = 0; i < count; ++i)
      m->CostPointViewModelList.push_back(std::make_shared<UIConsumePointValueViewModel>(std::to_string(10 + i), ETokenType::UT));
    auto opening = OpenShown(&UIUtil::OpenAddNewZoneDialogAsync, "AddNewZone");
    // With one cost only the first row shows. With five, the rows show 10, 11 and 12, and the
    // costs 13 and 14 have no row here.
    for (int row = 0; row < 3; ++row) {
      const std::string path = "Panel/Costs/Cost" + std::to_string(row + 1);
      EXPECT_EQ(IsObjectShown("AddNewZone", path), row < count) << path;
      if (row < count) EXPECT_EQ(LabelText("AddNewZone", path + "/Value/Label"), std::to_string(10 + row));
    }
    EXPECT_EQ(LabelText("AddNewZone", "Panel/ZoneNum/Before/Label"), "6");
    EXPECT_EQ(LabelText("AddNewZone", "Panel/ZoneNum/After/Label"), "7");
    // The number in the sentence is BeforeLevel, the count before the new zone is added.
    EXPECT_EQ(LabelText("AddNewZone", "Panel/Content/Label"), "You have 6 zones. Add one more zone to your deck?");
    EXPECT_FALSE(IsObjectShown("AddNewZone", "Panel/Error"));
    EXPECT_FALSE(IsObjectShown("AddNewZone", "Panel/BuyZavo"));
    EXPECT_TRUE(Tap("AddNewZone", "Buttons/Decision"));
    // Closes the dialog in each pass, so the next opening builds its rows from the new list.
    EXPECT_EQ(RunToEnd(opening), kPointDecision);
  }
}

}  // namespace
}  // namespace nerolu
