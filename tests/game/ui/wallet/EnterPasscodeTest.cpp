// The passcode pad as the title's template builds it: what each mode hands over and when,
// the dots, the seventh digit, backspace before and during the wait, the wait of scaled
// game time, a pad destroyed during the wait, and the tries limit of the stored passcode
// shown on the pad and kept across a restart.

#include <string>
#include <vector>

#include "game/ui/parts/wallet/UIEnterPasscode.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

using Mode = UIEnterPasscodePasscodeMode;
using Strings = std::vector<std::string>;

class EnterPasscodeTest : public WalletPartsFixture {
 protected:
  void SetUp() override {
    WalletPartsFixture::SetUp();
    NewPad();
  }
  void NewPad() {
    object = FromTitle("RecoveryPhrasePanel/Passcode/Pad");
    pad = object->GetComponent<UIEnterPasscode>();
    ASSERT_TRUE(pad);
  }

  /// Binds a new view model in `mode` whose actions note what they get.
  void Bind(Mode mode) {
    model = std::make_shared<UIEnterPasscodeViewModel>();
    model->PasscodeMode = mode;
    model->OnConfirmPasscodeAction = [this](const std::string& passcode) { got.push_back("confirm " + passcode); };
    model->OnFinishEnterPasscodeAction = [this](const std::string& passcode, bool isSuccess) {
      got.push_back("finish " + passcode + (isSuccess ? " right" : " wrong"));
    };
    Await(pad->InitializeAsync(model, {}));
  }
  /// Presses the keys of `keys` by their buttons: a digit, or '<' for backspace.
  void Keys(const std::string& keys) {
    for (const char key : keys) Press(*object, key == '<' ? std::string("Keys/Delete") : std::string("Keys/Key") + key);
  }
  /// How many dots are shown.
  [[nodiscard]] int Dots() const {
    int shown = 0;
    for (int i = 0; i < 6; ++i) shown += At(*object, "Dots/Dot" + std::to_string(i))->activeSelf() ? 1 : 0;
    return shown;
  }
  /// Lets the pad's wait and check run out.
  void Settle() {
    RunSeconds(0.4);
    engine.RunUntil([&] { return !pad->IsChecking(); }, 200);
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIEnterPasscode> pad;
  std::shared_ptr<UIEnterPasscodeViewModel> model;
  Strings got;
};

TEST_F(EnterPasscodeTest, EachModeHandsOverItsEntryAfterTheWait) {
  struct Row {
    const char* name;
    Mode mode;
    Strings entries;  // keys pressed, the pad settling after each
    Strings expect;
    int dots;
    Mode modeAfter;
  };
  const Row rows[] = {
      {"create then the same", Mode::Create, {"123456", "123456"}, {"confirm 123456", "finish 123456 right"}, 6,
       Mode::Confirm},
      {"create, a mismatch, then the first again",
       Mode::Create,
       {"123456", "654321", "123456"},
       {"confirm 123456", "finish 654321 wrong", "finish 123456 right"},
       6,
       Mode::Confirm},
      {"a mismatch clears the pad", Mode::Create, {"111111", "222222"}, {"confirm 111111", "finish 222222 wrong"}, 0,
       Mode::Confirm},
      {"a seventh digit changes nothing", Mode::Create, {"1234567"}, {"confirm 123456"}, 0, Mode::Confirm},
      {"backspace takes back the last digit", Mode::Create, {"12<34567"}, {"confirm 134567"}, 0, Mode::Confirm},
      {"backspace with no digits does nothing", Mode::Create, {"<<123456"}, {"confirm 123456"}, 0, Mode::Confirm},
      {"confirm without a first entry is wrong", Mode::Confirm, {"123456"}, {"finish 123456 wrong"}, 0, Mode::Confirm},
      {"the stored passcode", Mode::Input, {kPasscode}, {std::string("finish ") + kPasscode + " right"}, 6, Mode::Input},
      {"another passcode, then the stored one",
       Mode::Input,
       {"000000", kPasscode},
       {"finish 000000 wrong", std::string("finish ") + kPasscode + " right"},
       6,
       Mode::Input},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    got.clear();
    NewPad();
    Bind(row.mode);
    for (const std::string& keys : row.entries) {
      Keys(keys);
      Settle();
    }
    EXPECT_EQ(got, row.expect);
    EXPECT_EQ(Dots(), row.dots);
    EXPECT_EQ(pad->EnteredCount(), static_cast<std::size_t>(row.dots));
    EXPECT_EQ(LabelOf(*object, "Digits"), std::string(static_cast<std::size_t>(row.dots), '*'));
    EXPECT_EQ(model->PasscodeMode, row.modeAfter);
    // A correct entry's pad takes nothing more until it is shown again.
    if (row.dots == 6) {
      Keys("<1");
      Settle();
      EXPECT_EQ(got.size(), row.expect.size());
      EXPECT_EQ(Dots(), 6);
    }
  }
}

TEST_F(EnterPasscodeTest, OnlyACorrectStoredPasscodeRecordsTheTimeOfTheEntry) {
  LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(600);
  Bind(Mode::Input);
  Keys("000000");
  Settle();
  EXPECT_TRUE(LocalUserDataUtil::IsInputPassCodeIntervalTimePassed()) << "a wrong entry records nothing";
  Keys(kPasscode);
  Settle();
  EXPECT_FALSE(LocalUserDataUtil::IsInputPassCodeIntervalTimePassed());
  LocalUserDataUtil::SetInputPassCodeIntervalTimeSec(0);
}

TEST_F(EnterPasscodeTest, TheWaitIsThreeHundredMillisecondsOfScaledTimeAndBackspaceThenMovesOnlyTheDots) {
  Bind(Mode::Create);
  Keys("123456");
  RunSeconds(0.25);
  EXPECT_TRUE(got.empty()) << "nothing before the wait is over";
  Keys("<<");
  EXPECT_EQ(Dots(), 4);
  Keys("9");
  EXPECT_EQ(Dots(), 4) << "no digits are taken during the wait";
  RunSeconds(0.1);
  EXPECT_EQ(got, Strings{"confirm 123456"}) << "the entry was fixed at the sixth digit";
  EXPECT_EQ(Dots(), 0);

  // Game time at half speed: the wait takes twice as long in real time.
  plat::Time::set_timeScale(0.5f);
  Keys("123456");
  RunSeconds(0.5);
  EXPECT_EQ(got.size(), 1u);
  RunSeconds(0.15);
  EXPECT_EQ(got, (Strings{"confirm 123456", "finish 123456 right"}));
}

TEST_F(EnterPasscodeTest, APadDestroyedDuringTheWaitCallsNothingAndChecksNothing) {
  Bind(Mode::Input);
  for (int i = 0; i < LocalUserDataRepository::PassCodeFreeTries - 1; ++i) {
    Keys("000000");
    Settle();
  }
  Keys("000000");
  RunSeconds(0.1);
  plat::Object::Destroy(object.get());
  RunSeconds(0.5);
  EXPECT_EQ(got.size(), static_cast<std::size_t>(LocalUserDataRepository::PassCodeFreeTries - 1));
  EXPECT_EQ(LocalUserDataUtil::GetPassCodeWaitSeconds(), 0) << "the last entry was never checked";
}

TEST_F(EnterPasscodeTest, TheTriesLimitIsShownTakesNoDigitsAndOutlastsARestart) {
  Bind(Mode::Input);
  for (int i = 0; i < LocalUserDataRepository::PassCodeFreeTries; ++i) {
    Keys("000000");
    Settle();
  }
  EXPECT_FALSE(LabelOf(*object, "Wait").empty());
  Keys("1");
  EXPECT_EQ(Dots(), 0);

  // Making a passcode is not held by the stored one's limit.
  Bind(Mode::Create);
  EXPECT_EQ(LabelOf(*object, "Wait"), "");
  Keys("1");
  EXPECT_EQ(Dots(), 1);

  RestartUserRecord();
  got.clear();
  Bind(Mode::Input);
  EXPECT_FALSE(LabelOf(*object, "Wait").empty()) << "the wait is in the record";
  Keys(kPasscode);
  Settle();
  EXPECT_TRUE(got.empty()) << "the right passcode is not even taken while the wait runs";
  EXPECT_EQ(Dots(), 0);
}

}  // namespace
}  // namespace nerolu::test
