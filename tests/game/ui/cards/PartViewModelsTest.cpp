// The view models other screens' parts draw: what a fresh one holds (the token row's own
// bridge row and icons, empty lists where a list is created), each marked changed until
// its view has drawn it once, and the recovery-phrase and passcode models' clear.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/view/ViewBase.h"
#include "game/ui/parts/home/UIChatAreaViewModel.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "game/ui/parts/home/UINewsAreaViewModel.h"
#include "game/ui/parts/ingame/UIInGameSetDisplayViewModel.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "game/ui/parts/result/UIResultContentViewModel.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIDisplayTokenViewModel.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "game/ui/parts/wallet/UISwitchingDisplayOfTokenAndNFTViewModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace nerolu::test {
namespace {

/// A view that counts its draws.
class CountingPartView : public plat::Cloneable<CountingPartView, kiv::ViewBase> {
 public:
  CountingPartView() = default;
  CountingPartView(const CountingPartView& other) = default;
  // The draw finishes at once and only counts, so a bind to this view waits on no drawing work and
  // the count is the number of times the view was asked to draw.
  plat::Task<> UpdateViewAsync(std::int32_t, plat::CancellationToken) override {
    ++draws;
    return plat::Task<>::CompletedTask();
  }
  int draws = 0;
};

TEST(PartViewModelsTest, FreshModelsHoldTheirOwnPartsAndEmptyListsNeverAbsentOnes) {
  UIDisplayTokenViewModel token;
  EXPECT_EQ(token.TokenName, "");
  EXPECT_TRUE(token.IsTransferButtonActive);
  EXPECT_FALSE(token.UsdValue.has_value());
  ASSERT_TRUE(token.TokenTypeViewModel);
  // These asserts stop the test before the next line reads through the bridge row.
  ASSERT_TRUE(token.BridgeTokenViewModel);
  ASSERT_TRUE(token.BridgeTokenViewModel->TokenTypeViewModel);
  // Both models are alive at the same time, so different pointers prove different objects and not
  // just a reused address.
  UIDisplayTokenViewModel second;
  EXPECT_NE(second.BridgeTokenViewModel, token.BridgeTokenViewModel) << "each row has a bridge row of its own";
  EXPECT_NE(second.TokenTypeViewModel, token.TokenTypeViewModel);

  EXPECT_TRUE(UIChatAreaViewModel().ChatList.empty());
  EXPECT_TRUE(UINewsAreaViewModel().NewsList.empty());
  UISwitchingDisplayOfTokenAndNFTViewModel tabs;
  EXPECT_TRUE(tabs.DisplayTokenDataList.empty());
  EXPECT_TRUE(tabs.DisplayTransferNftPullDownDataList.empty());
  // Unset and empty are different states here: the phrase starts with no list at all, while the
  // lists above exist and hold nothing.
  EXPECT_FALSE(UIDisplaySecretPhraseViewModel().PhraseList.has_value()) << "the phrase stays unset until filled";
}

// Being marked from the start is what gets a fresh model its first draw. A model added to the list
// is checked for both halves of the rule: marked before the bind, unmarked after it.
TEST(PartViewModelsTest, EveryModelIsMarkedChangedUntilItsViewHasDrawnItOnce) {
  // The engine is declared before the models and views, so it is destroyed after them.
  plat::Engine engine;
  const std::vector<std::shared_ptr<kiv::ViewModelBase>> models = {
      std::make_shared<UIBridgeTokenViewModel>(),        std::make_shared<UIChatAreaViewModel>(),
      std::make_shared<UIDisplaySecretPhraseItemViewModel>(), std::make_shared<UIDisplaySecretPhraseViewModel>(),
      std::make_shared<UIDisplayTokenViewModel>(),       std::make_shared<UIEnterPasscodeViewModel>(),
      std::make_shared<UIFishingDeckCellSetInfoViewModel>(), std::make_shared<UIGetZavoStatusViewModel>(),
      std::make_shared<UIInGameZavoStatusViewModel>(),   std::make_shared<UIInGameConfirmationDisplayViewModel>(),
      std::make_shared<UIInGameSetDisplayViewModel>(),   std::make_shared<UINewsAreaViewModel>(),
      std::make_shared<UIResultContentViewModel>(),      std::make_shared<UIResultHistoryViewModel>(),
      std::make_shared<UISwitchingDisplayOfTokenAndNFTViewModel>(), std::make_shared<UITransferNFTPullDownViewModel>(),
      std::make_shared<UIWhaleRewardContentViewModel>(), std::make_shared<UIYieldTokenValueViewModel>()};
  for (std::size_t i = 0; i < models.size(); ++i) {
    EXPECT_TRUE(models[i]->WasChangedFlag()) << i;
    // Each model gets a view of its own, so a count of 1 belongs to that model alone.
    auto object = plat::GameObject::CreateUI("View");
    auto view = object->AddComponent<CountingPartView>();
    auto bind = view->SetViewModelAsync(models[i], {}, true);
    engine.RunUntilComplete(bind);
    EXPECT_EQ(view->draws, 1) << i;
    EXPECT_FALSE(models[i]->WasChangedFlag()) << i << ": drawn once, no longer marked";
  }
}

TEST(PartViewModelsTest, TheRecoveryPhraseAndPasscodeModelsClearWhatTheyHeld) {
  UIDisplaySecretPhraseViewModel phrase;
  phrase.PhraseList = std::vector<std::string>{"abandon", "ability", "able"};
  phrase.Clear();
  EXPECT_FALSE(phrase.PhraseList.has_value());

  // A word's characters are overwritten in place before the text is emptied.
  std::string secret(40, 'w');  // long enough to live outside the text object
  // The address is taken before the wipe, so the old characters can still be looked at once the
  // string reports itself empty. This works only while the string keeps its buffer, which the
  // pointer comparison below checks.
  const char* bytes = secret.data();
  WipeSecretText(secret);
  EXPECT_TRUE(secret.empty());
  EXPECT_EQ(secret.data(), bytes) << "the same storage, wiped";
  // All 40 bytes must be zero. Emptying the string without overwriting it would put a terminator
  // in the first byte and leave the other 39 as 'w'.
  EXPECT_EQ(std::string(bytes, 40), std::string(40, '\0'));

  UIDisplaySecretPhraseItemViewModel item;
  item.PhraseNumber = 3;
  item.PhraseName = "able";
  item.Clear();
  EXPECT_EQ(item.PhraseName, "");

  UIEnterPasscodeViewModel passcode;
  // The use count shows what the actions keep alive: this pointer and one copy in each of the two
  // lambdas make 3, and dropping both actions brings it back to 1. An action that was merely
  // disabled would still hold its copy.
  auto held = std::make_shared<int>(7);
  passcode.OnConfirmPasscodeAction = [held](const std::string&) {};
  passcode.OnFinishEnterPasscodeAction = [held](const std::string&, bool) {};
  EXPECT_EQ(held.use_count(), 3);
  passcode.Clear();
  EXPECT_FALSE(passcode.OnConfirmPasscodeAction);
  EXPECT_FALSE(passcode.OnFinishEnterPasscodeAction);
  EXPECT_EQ(held.use_count(), 1) << "what the actions captured is released";
}

}  // namespace
}  // namespace nerolu::test
