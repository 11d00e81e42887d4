// The new phrase's display and the phrase test as the wallet page's template builds them:
// the phrase made once and shown numbered, the same words after leaving and coming back;
// the test's buttons shuffled under the seed (each showing a new order), a word taken
// once, Confirm usable only with every word chosen, the phrase's order confirmed with
// repeated words interchangeable, any other order starting the choice over, and the
// events each step publishes.

#include <algorithm>
#include <string>
#include <vector>

#include "game/pages/wallet/onboarding/UIWalletV2InputSecretPhrase.h"
#include "game/pages/wallet/onboarding/UIWalletV2SecretPhrase.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "tests/game/pages/wallet/onboarding/OnboardingTestSupport.h"

namespace nerolu::test {
namespace {

using Words = std::vector<std::string>;

const Words kPhraseWords = {"ozone", "drill", "grab",  "fiber", "curtain", "grace",
                            "pudding", "thank", "cruise", "elder", "eight", "picnic"};

std::string JoinPhrase(const Words& words, const char* separator = " ") {
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : separator) + word;
  return joined;
}

class PhraseStepsTest : public OnboardingFixture {
 protected:
  /// The display's rows as "number word".
  [[nodiscard]] Words Rows() const {
    Words rows;
    for (const auto& row : At(*step, "Display/Rows")->children())
      if (row->activeSelf()) rows.push_back(LabelOf(*row, "Number") + " " + LabelOf(*row, "Name"));
    return rows;
  }
  /// The phrase test with `words`, started with each shuffle's seed taken from `seeds`.
  std::shared_ptr<UIWalletV2InputSecretPhrase> OpenTest(const Words& words, std::vector<std::uint32_t> seeds) {
    phrase->SecretPhrase = JoinPhrase(words);
    auto view = Step<UIWalletV2InputSecretPhrase>("Tops/CreateWalletTop/InputSecretPhrase");
    view->Inject(*container);
    view->shuffleSeedSource = [seeds, at = std::size_t{0}]() mutable { return seeds[at++ % seeds.size()]; };
    view->Initialize();
    Frames(1);
    return view;
  }
  [[nodiscard]] Words Labels() const {
    Words labels;
    for (int i = 0; i < 12; ++i) labels.push_back(LabelOf(*step, "Words/Word" + std::to_string(i) + "/Label"));
    return labels;
  }
  [[nodiscard]] bool Marked(int i) const { return At(*step, "Words/Word" + std::to_string(i) + "/Mark")->activeSelf(); }
  [[nodiscard]] std::string ChosenLine() const { return At(*step, "Chosen/Words")->GetComponent<UIText>()->GetText(); }
  [[nodiscard]] bool PlaceholderShown() const { return At(*step, "Chosen/Placeholder")->activeSelf(); }
  /// Taps the buttons showing `words`, in order, each word on the first unmarked button.
  void TapInOrder(const Words& words) {
    for (const auto& word : words) {
      const Words labels = Labels();
      for (int i = 0; i < 12; ++i) {
        if (labels[static_cast<std::size_t>(i)] != word || Marked(i)) continue;
        Press(*step, "Words/Word" + std::to_string(i));
        Frames(10);  // the button's press animation
        break;
      }
    }
  }
};

TEST_F(PhraseStepsTest, TheNewPhraseIsMadeOnceAndShownTheSameAfterComingBack) {
  int made = 0;
  auto view = Step<UIWalletV2SecretPhrase>("Tops/CreateWalletTop/SecretPhrase");
  view->Inject(*container);
  view->createSecretRecoveryPhrase = [&made] {
    ++made;
    return JoinPhrase(kPhraseWords);
  };
  Words numbered;
  for (std::size_t i = 0; i < kPhraseWords.size(); ++i) numbered.push_back(std::to_string(i + 1) + " " + kPhraseWords[i]);

  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    view->Initialize();
    Frames(1);
    EXPECT_EQ(Rows(), numbered);
    EXPECT_EQ(phrase->SecretPhrase, JoinPhrase(kPhraseWords));
    EXPECT_FALSE(footer->gameObject().activeSelf()) << "no footer while the phrase shows";
  }
  EXPECT_EQ(made, 1) << "leaving and coming back shows the same words";

  // A phrase another step of the page put there is the one shown.
  phrase->SecretPhrase = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
  view->Initialize();
  Frames(1);
  EXPECT_EQ(Rows().back(), "12 wrong");
  EXPECT_EQ(made, 1);

  TakePublished();
  Press(*step, "Next");
  EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::Post_CreateWalletTop_DisplaySp});
}

TEST_F(PhraseStepsTest, TheButtonsHoldThePhraseShuffledUnderTheSeedAndEachShowingShufflesAgain) {
  auto view = OpenTest(kPhraseWords, {7u, 7u, 8u});
  const Words first = Labels();
  EXPECT_EQ(first, UIWalletV2InputSecretPhrase::Shuffle(kPhraseWords, 7u));
  Words sorted = first, expected = kPhraseWords;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected) << "every word once";
  EXPECT_NE(first, kPhraseWords) << "not in the phrase's order";

  view->Initialize();  // the same seed: the same order
  Frames(1);
  EXPECT_EQ(Labels(), first);
  view->Initialize();  // a new seed: another order
  Frames(1);
  EXPECT_NE(Labels(), first);
  EXPECT_EQ(Labels(), UIWalletV2InputSecretPhrase::Shuffle(kPhraseWords, 8u));
}

TEST_F(PhraseStepsTest, ConfirmTakesThePhrasesOrderWithRepeatedWordsInterchangeableAndResetsOnAnyOther) {
  struct Case {
    const char* name;
    Words phraseWords;
    Words tapped;  // in tap order, each on the first unmarked button showing it
    bool confirmed;
  } cases[] = {
      {"the phrase's order", kPhraseWords, kPhraseWords, true},
      {"two words swapped",
       kPhraseWords,
       {"drill", "ozone", "grab", "fiber", "curtain", "grace", "pudding", "thank", "cruise", "elder", "eight", "picnic"},
       false},
      {"repeated words on any of their buttons",
       {"zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "wrong"},
       {"zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "wrong"},
       true},
      {"the odd word early",
       {"zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "wrong"},
       {"zoo", "wrong", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo", "zoo"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = OpenTest(c.phraseWords, {11u});
    EXPECT_TRUE(PlaceholderShown());
    TapInOrder(Words(c.tapped.begin(), c.tapped.begin() + 2));
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_EQ(ChosenLine(), c.tapped[0] + "   " + c.tapped[1]);
    // A marked button takes no second tap.
    for (int i = 0; i < 12; ++i)
      if (Marked(i)) Press(*step, "Words/Word" + std::to_string(i));
    Frames(10);
    EXPECT_EQ(view->ChosenWords(), Words(c.tapped.begin(), c.tapped.begin() + 2));

    EXPECT_FALSE(CentreUsable()) << "Confirm waits for every word";

    TapInOrder(Words(c.tapped.begin() + 2, c.tapped.end()));
    EXPECT_EQ(ChosenLine(), JoinPhrase(c.tapped, "   "));
    EXPECT_TRUE(CentreUsable());
    TakePublished();
    TapCentre();
    if (c.confirmed) {
      EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::Post_CreateWalletTop_InputTestSp});
      continue;
    }
    EXPECT_TRUE(TakePublished().empty());
    EXPECT_TRUE(view->ChosenWords().empty()) << "the choice starts over";
    EXPECT_TRUE(PlaceholderShown());
    EXPECT_EQ(ChosenLine(), "");
    EXPECT_FALSE(CentreUsable());
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(Marked(i)) << i;
    // And the phrase's order still passes after the reset.
    TapInOrder(c.phraseWords);
    TapCentre();
    EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::Post_CreateWalletTop_InputTestSp});
  }
}

TEST_F(PhraseStepsTest, ResetClearsTheChoiceAndBackGoesToThePhrase) {
  auto view = OpenTest(kPhraseWords, {3u});
  TapInOrder({"ozone", "drill", "grab"});
  Press(*step, "Reset");
  EXPECT_TRUE(view->ChosenWords().empty());
  EXPECT_TRUE(PlaceholderShown());
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(Marked(i)) << i;
  EXPECT_FALSE(CentreUsable());
  TakePublished();
  view->OnClickConfirmBtn();  // nothing chosen: nothing passes
  EXPECT_TRUE(TakePublished().empty());
  TapBack();
  EXPECT_EQ(TakePublished(), std::vector<std::int64_t>{WalletV2Event::BackDisplaySpTop});
}

}  // namespace
}  // namespace nerolu::test
