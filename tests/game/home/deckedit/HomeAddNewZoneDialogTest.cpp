// The add-cell dialog's contents as the home view model fills them from its last check:
// the cell counts, one cost row per currency cost with its token unit, the server's
// reasons, whether a cell may be added, and whether the header's zavo covers the costs.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/CommonRecords.h"
#include "game/ui/controls/display/UILevelUpText.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "game/ui/dialog/deck/UIAddNewZoneDialogViewModel.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {
namespace {

// Amounts stay text, which lets a row use one that is no number, such as "many". A null `amount`
// leaves the field as `Cost` initialises it.
std::shared_ptr<Cost> MakeCost(const char* type, const char* amount) {
  auto cost = std::make_shared<Cost>();
  cost->type = type;
  if (amount) cost->amount = amount;
  return cost;
}

// Each row sets the inputs on a fresh home view model, runs one fill and compares everything the
// dialog would show.
TEST(HomeAddNewZoneDialogTest, TheDialogShowsTheCountsCostsReasonAndWhetherTheZavoPays) {
  using Costs = std::optional<std::vector<std::shared_ptr<Cost>>>;
  struct Row {
    const char* name;
    int cells;
    // No value means the costs aren't known yet, which is expected to give no rows and to count as
    // covered.
    Costs costs;
    // Parsed as a decimal, so 10.4999 is short of 10.5 while 10.5 just covers it.
    const char* balance;
    // Independent of `enough`: the second row may add a cell though the balance is short, and the
    // last may not though the balance suffices.
    bool increasable;
    std::string reasons;
    std::vector<std::string> rows;  // "amount unit"
    // Only UT amounts count, summed over all costs: 4 + 6 = 10 is more than a balance of 9, so
    // false. The 300 GT in the first row doesn't matter, and "many" adds 0, which a balance of 0
    // covers.
    bool enough;
  };
  const std::vector<Row> rows{
      {"zavo and gold, the balance just covers the zavo", 5, Costs({MakeCost("UT", "10.5"), MakeCost("GT", "300")}),
       "10.5", true, "", {"10.5 UT", "300 GT"}, true},
      {"a little short of the zavo", 5, Costs({MakeCost("UT", "10.5"), MakeCost("GT", "300")}), "10.4999", true, "",
       {"10.5 UT", "300 GT"}, false},
      {"two zavo costs add up", 2, Costs({MakeCost("UT", "4"), MakeCost("UT", "6")}), "9", true, "", {"4 UT", "6 UT"},
       false},
      {"a zavo amount that is no number counts 0", 2, Costs({MakeCost("UT", "many")}), "0", true, "", {"many UT"},
       true},
      {"no currency cost known yet", 1, std::nullopt, "0", true, "", {}, true},
      {"no more cells: the reasons and no adding", 16, Costs({MakeCost("NT", "1")}), "100", false,
       "The deck is full.\nCome back later.", {"1 NT"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto vm = std::make_shared<UIHomeMainViewModel>();
    vm->PageHeaderViewModel = std::make_shared<UIPageHeaderViewModel>();
    vm->PageHeaderViewModel->CoinUtValue = plat::Decimal::Parse(row.balance);
    vm->CurrentMaxDeckCellNum = row.cells;
    vm->AddDeckCellCostList = row.costs;
    vm->IsDeckCellIncrementEnable = row.increasable;
    vm->CannotAddDeckCellMessage = row.reasons;
    vm->FillAddNewZoneDialogViewModel();
    const auto& dialog = vm->AddNewZoneDialogViewModel;
    // A failed ASSERT leaves the whole test, so the rows after it don't run; it keeps the lines
    // below from following a null pointer.
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->ZoneNumTextViewModel, nullptr);
    EXPECT_EQ(dialog->ZoneNumTextViewModel->BeforeLevel, row.cells);
    EXPECT_EQ(dialog->ZoneNumTextViewModel->AfterLevel, row.cells + 1);
    std::vector<std::string> shown;
    for (const auto& cost : dialog->CostPointViewModelList) {
      EXPECT_EQ(cost->ConsumeType, EUIConsumeType::Token);
      // A cost without a unit shows as "-", so it fails the comparison readably. The order of the
      // rows is compared too.
      shown.push_back(cost->Value + " " + cost->Unit.value_or("-"));
    }
    EXPECT_EQ(shown, row.rows);
    EXPECT_EQ(dialog->ErrorMessage, row.reasons);
    EXPECT_EQ(dialog->IsEnableAddNewZone, row.increasable);
    EXPECT_EQ(dialog->IsEnoughZavo, row.enough);
  }
}

// Goes from two costs to one, so rows kept from the first fill would show up in the list's size.
TEST(HomeAddNewZoneDialogTest, ASecondFillReplacesTheRowsOfTheFirstInTheSameDialog) {
  auto vm = std::make_shared<UIHomeMainViewModel>();
  auto dialog = std::make_shared<UIAddNewZoneDialogViewModel>();
  vm->AddNewZoneDialogViewModel = dialog;  // the one the dialog itself is given
  vm->CurrentMaxDeckCellNum = 3;
  vm->AddDeckCellCostList = std::vector<std::shared_ptr<Cost>>{MakeCost("UT", "1"), MakeCost("GT", "2")};
  vm->FillAddNewZoneDialogViewModel();
  vm->CurrentMaxDeckCellNum = 4;
  vm->AddDeckCellCostList = std::vector<std::shared_ptr<Cost>>{MakeCost("GT", "7")};
  // With the flag reset here, finding it set afterwards can only be due to the second fill.
  dialog->ClearChanged();  // drawn since the first fill
  vm->FillAddNewZoneDialogViewModel();
  EXPECT_TRUE(dialog->WasChangedFlag()) << "the dialog draws the new contents";
  // Compares pointers: the fill must update the existing object, because whoever already holds it
  // would otherwise keep the old contents.
  EXPECT_EQ(vm->AddNewZoneDialogViewModel, dialog);
  ASSERT_EQ(dialog->CostPointViewModelList.size(), 1u);
  EXPECT_EQ(dialog->CostPointViewModelList[0]->Value, "7");
  EXPECT_EQ(dialog->ZoneNumTextViewModel->BeforeLevel, 4);
  // The first fill asked for 1 UT against a balance of 0; the second asks for GT alone, so the UT
  // sum is 0 and the result has to be worked out anew.
  EXPECT_TRUE(dialog->IsEnoughZavo) << "without a header the balance reads 0, which covers no zavo cost";
}

}  // namespace
}  // namespace nerolu
