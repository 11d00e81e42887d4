// The phrase display as the title's template builds it: numbered rows in order, the mask,
// a rebuild that replaces the rows, no view model, the two notices, and the clear that
// leaves no word behind.

#include <string>
#include <vector>

#include "game/ui/parts/wallet/UIDisplaySecretPhrase.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

using Strings = std::vector<std::string>;
using DisplayMode = UIDisplaySecretPhrase::SecretPhraseDisplayMode;

// Works on the display object of the title's template. The checks read the labels of the built
// rows, so they see what is on screen and not just what the view model holds.
class DisplaySecretPhraseTest : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    object = FromTitle("RecoveryPhrasePanel/Phrase/Display");
    display = object->GetComponent<UIDisplaySecretPhrase>();
    ASSERT_TRUE(display);
  }
  static std::shared_ptr<UIDisplaySecretPhraseViewModel> Words(Strings words) {
    auto model = std::make_shared<UIDisplaySecretPhraseViewModel>();
    model->PhraseList = std::move(words);
    return model;
  }
  [[nodiscard]] Strings Rows() const {
    Strings rows;
    for (const auto& row : At(*object, "Rows")->children()) {
      // Hidden rows are passed over, so the result is the list as it is seen, whatever else is
      // still below "Rows".
      if (!row->activeSelf()) continue;
      rows.push_back(LabelOf(*row, "Number") + " " + LabelOf(*row, "Name"));
    }
    return rows;
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIDisplaySecretPhrase> display;
};

TEST_F(DisplaySecretPhraseTest, RowsAreNumberedInOrderAndMaskedOnRequest) {
  const Strings twelve = {"ozone", "drill", "grab",  "fiber", "curtain", "grace",
                          "pudding", "thank", "cruise", "elder", "eight",  "picnic"};
  Await(display->InitializeAsync(Words(twelve), {}));
  Strings shown, masked;
  for (std::size_t i = 0; i < twelve.size(); ++i) {
    shown.push_back(std::to_string(i + 1) + " " + twelve[i]);
    // The mask is seven dashes for every word, whatever its length: "cruise" with six letters and
    // "curtain" with seven look the same, and only the number differs.
    masked.push_back(std::to_string(i + 1) + " -------");
  }
  EXPECT_EQ(Rows(), shown) << "rows show their words until hidden";
  display->HidePhrase();
  EXPECT_EQ(Rows(), masked);
  EXPECT_FALSE(display->IsPhraseShown());
  display->ShowPhrase();
  EXPECT_EQ(Rows(), shown);

  // A second build replaces every row; no view model changes nothing.
  Await(display->InitializeAsync(Words({"zoo", "zoo", "wrong"}), {}));
  EXPECT_EQ(Rows(), (Strings{"1 zoo", "2 zoo", "3 wrong"}));
  // The texts are already right before this frame. The plain count includes hidden rows, so it is
  // taken after a frame, when rows due for destruction have left the list.
  Frames(1);
  EXPECT_EQ(At(*object, "Rows")->children().size(), 3u) << "the old rows are gone";
  Await(display->InitializeAsync(nullptr, {}));
  EXPECT_EQ(Rows(), (Strings{"1 zoo", "2 zoo", "3 wrong"}));

  // Kept from before the clear, so that the last check looks at the very model whose words were on
  // show.
  const auto model = display->CurrentViewModel();
  ASSERT_TRUE(model);
  display->Clear();
  Frames(1);
  EXPECT_TRUE(At(*object, "Rows")->children().empty());
  EXPECT_FALSE(model->PhraseList.has_value()) << "the words are wiped from the view model";
}

TEST_F(DisplaySecretPhraseTest, TheDisplayModeShowsOneNotice) {
  // The rows run in order on one display and build on each other: the third expects exactly what
  // the second left behind.
  const struct {
    DisplayMode mode;
    bool secret, recovery;
  } rows[] = {{DisplayMode::SecretPhrase, true, false},
              {DisplayMode::RecoveryPhrase, false, true},
              {static_cast<DisplayMode>(7), false, true}};  // an unknown mode changes nothing
  for (const auto& row : rows) {
    display->SetDisplayMode(row.mode);
    EXPECT_EQ(At(*object, "SecretPhraseAttention")->activeSelf(), row.secret);
    EXPECT_EQ(At(*object, "RecoveryPhraseAttention")->activeSelf(), row.recovery);
  }
}

}  // namespace
}  // namespace nerolu::test
