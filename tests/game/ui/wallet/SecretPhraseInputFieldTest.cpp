// The typed or pasted recovery phrase: completion at a unique prefix (checked over every
// prefix of the list against Debian's python3-mnemonic), capitals, refused characters,
// words ended by a separator, pastes at several fields with every kind of white space,
// delete-back, the unlisted-word tint, Enter, the eye, and the listeners after a second
// Initialize.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/ui/parts/wallet/UISecretPhraseInputField.h"
#include "game/ui/parts/wallet/UISecretPhraseOneInputField.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/graphic/Image.h"
#include "tests/game/ui/wallet/WalletPartsTestSupport.h"

namespace nerolu::test {
namespace {

using Strings = std::vector<std::string>;
// This count also has to match the length of kTwelve, because Texts() returns this many strings
// and is compared with kTwelve as a whole.
constexpr int kWords = 12;

// The component values are object paths relative to the word's own object, and "." inside Input
// means Input itself, so the validator tints the Image that sits beside it. Tinted() and the eye
// tests look the children up by these names, so a rename here has to be made there too. Only the
// object's name depends on `index`.
nlohmann::json PhraseWordFieldNode(int index) {
  return {{"name", "Word" + std::to_string(index)},
          {"rect", true},
          {"components",
           {{{"$type", "UISecretPhraseOneInputField"},
             {"inputField", "Input"},
             {"validator", "Input"},
             {"visibilityToggleButton", "Eye"},
             {"visibleSprite", "Eye/Visible"},
             {"invisibleSprite", "Eye/Invisible"}}}},
          {"children",
           {{{"name", "Input"},
             {"rect", true},
             {"components",
              {{{"$type", "Image"}},
               {{"$type", "InputField"}},
               {{"$type", "InputFieldValidator"}, {"bgImage", "."}, {"inputField", "."}}}}},
            {{"name", "Eye"},
             {"rect", true},
             {"components", {{{"$type", "Image"}}, {{"$type", "Button"}}}},
             {"children",
              {{{"name", "Visible"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}},
               {{"name", "Invisible"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}}}}};
}

// Builds the fields and the list of paths to them in the same loop, so entry i of the part's list
// is "Words/Word<i>". Moving on, going back and spreading a paste are checked against this order.
nlohmann::json PhraseInputNode() {
  nlohmann::json fields = nlohmann::json::array();
  nlohmann::json paths = nlohmann::json::array();
  for (int i = 0; i < kWords; ++i) {
    fields.push_back(PhraseWordFieldNode(i));
    paths.push_back("Words/Word" + std::to_string(i));
  }
  return {{"name", "Phrase"},
          {"rect", true},
          {"components", {{{"$type", "UISecretPhraseInputField"}, {"secretPhraseOneInputFieldList", paths}}}},
          {"children", {{{"name", "Words"}, {"rect", true}, {"children", fields}}}}};
}

// The same words, in the same order, as the phrases written out in the tests. The paste into the
// fifth field also uses the position: field i expects entry i - 4.
const Strings kTwelve = {"ozone", "drill", "grab", "fiber", "curtain", "grace",
                         "pudding", "thank", "cruise", "elder", "eight", "picnic"};

class SecretPhraseInputFieldTest : public WalletPartsFixture {
 protected:
  // The completion listener is set before Initialize, so a report made during Initialize would
  // land in `reports` as well. Tests that count or inspect reports therefore clear the list first
  // or read only its last entry.
  void SetUp() override {
    WalletPartsFixture::SetUp();
    plat::GameObject::Create("EventSystem")->AddComponent<plat::EventSystem>();
    object = Live(PhraseInputNode());
    part = object->GetComponent<UISecretPhraseInputField>();
    ASSERT_TRUE(part);
    part->OnInputCompletionChanged = [this](bool complete) { reports.push_back(complete); };
    part->Initialize();
  }

  // At() throws when the path does not exist, so an index outside 0 to 11 ends the test with the
  // path in the message.
  [[nodiscard]] std::shared_ptr<UISecretPhraseOneInputField> Field(int i) const {
    return At(*object, "Words/Word" + std::to_string(i))->GetComponent<UISecretPhraseOneInputField>();
  }
  [[nodiscard]] std::shared_ptr<plat::InputField> Input(int i) const { return Field(i)->InputField(); }
  [[nodiscard]] std::string Text(int i) const { return Input(i)->text(); }
  [[nodiscard]] Strings Texts() const {
    Strings texts;
    for (int i = 0; i < kWords; ++i) texts.push_back(Text(i));
    return texts;
  }
  /// The field being edited (-1: none).
  [[nodiscard]] int Focused() const {
    // The lowest focused index wins; a second field focused at the same time would not show up
    // here.
    for (int i = 0; i < kWords; ++i)
      if (Input(i)->isFocused()) return i;
    return -1;
  }
  // Compares the Input object's background with the exact error colour, so a different tint would
  // read as not tinted.
  [[nodiscard]] bool Tinted(int i) const {
    return At(*object, "Words/Word" + std::to_string(i) + "/Input")->GetComponent<plat::Image>()->color() ==
           InputFieldValidator::ErrorBgColor;
  }
  /// Starts editing field `i` (as a tap does).
  void Edit(int i) {
    // The frame lets the activation take effect before a test types or asks which field is
    // focused.
    Input(i)->ActivateInputField();
    Frames(1);
  }
  /// Types (or pastes: the keyboard hands a paste over in one go) into field `i`, then
  /// lets the waits run.
  void Type(int i, const std::string& text) {
    // A field that is already being edited is not activated again, so the text goes in where the
    // caret stands.
    if (!Input(i)->isFocused()) Edit(i);
    Input(i)->TypeText(text);
    // Four frames of 0.05 s give the part 0.2 s of engine time to complete the word, spread a
    // paste or move the focus.
    Frames(4);
  }

  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UISecretPhraseInputField> part;
  // Completion values in the order they were reported; the last one is the part's current answer.
  std::vector<bool> reports;
};

TEST_F(SecretPhraseInputFieldTest, CompletionAgreesWithTheListOfPythonsMnemonicOverEveryPrefix) {
  // For each prefix of three letters or more of a listed word: the one word it begins, or "-".
  const char* script =
      "/usr/bin/python3 -c \"import mnemonic\n"
      "w = mnemonic.Mnemonic('english').wordlist\n"
      "p = sorted({x[:n] for x in w for n in range(3, len(x) + 1)})\n"
      "for q in p:\n"
      "    m = [x for x in w if x.startswith(q)]\n"
      "    print(q, m[0] if len(m) == 1 else '-')\n\"";
  FILE* pipe = ::popen(script, "r");
  ASSERT_NE(pipe, nullptr);
  std::map<std::string, std::string> expected;
  // A line is a prefix, a space, a word and a newline. Words of this list have at most eight
  // letters, so 18 characters are the most to expect and one fgets call takes a full line.
  char line[128];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The line "aba abandon" becomes expected["aba"] = "abandon", and "act -" becomes "-" because
    // several listed words begin with act.
    const auto space = text.find(' ');
    expected[text.substr(0, space)] = text.substr(space + 1);
  }
  // The exit status is read after the output has been drained and is non-zero when Python or the
  // module is missing, so that case fails here and not as a puzzling mismatch below.
  ASSERT_EQ(::pclose(pipe), 0) << "python3-mnemonic is installed by scripts/setup.sh";
  // The list has 2048 words, and a full word is one of its own prefixes, so a complete run gives
  // more keys than that. Without this check an empty output would let the loop pass without
  // testing anything.
  ASSERT_GT(expected.size(), 2048u);
  for (const auto& [prefix, word] : expected) {
    // No completion is turned into "-", the script's mark for a prefix that begins several words.
    const auto completion = UISecretPhraseInputField::UniqueCompletion(prefix);
    ASSERT_EQ(completion ? std::string(*completion) : std::string("-"), word) << prefix;
  }
  EXPECT_FALSE(UISecretPhraseInputField::UniqueCompletion("ab")) << "two letters never complete";
  EXPECT_EQ(UISecretPhraseInputField::UniqueCompletion("ZOO").value_or(""), "zoo");
}

TEST_F(SecretPhraseInputFieldTest, TypedWordsCompleteOrStayAsTheyAre) {
  struct Row {
    const char* typed;
    const char* text;  // the first field's text after the waits
    bool focusMoves;
  };
  const Row rows[] = {
      {"ab", "ab", false},
      {"aba", "abandon", true},
      {"ABAN", "abandon", true},
      {"act", "act", false},  // act, action, actor, actress, actual
      {"actr", "actress", true},
      {"xyz", "xyz", false},
      {"Zoo", "zoo", true},
      {"ozone ", "ozone", true},
      {"ozone\xE3\x80\x80", "ozone", true},
      {"   ", "   ", true},
      {"ab1", "ab", false},
      {"d\xC3\xA9j", "jd", false},  // the accented letter is refused, the caret goes to the start
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // Emptying the fields keeps the rows independent; otherwise a row would type after the text
    // left by the one before.
    part->Initialize();
    Edit(0);
    Type(0, row.typed);
    EXPECT_EQ(Text(0), row.text);
    // When the focus does not move it must still be on field 0, so a field that merely lost its
    // focus (-1) fails as well.
    EXPECT_EQ(Focused(), row.focusMoves ? 1 : 0);
  }
  part->Initialize();
  // The letters a and b bring the caret to 2 and the refused 1 sends it to 0. This is the same
  // rule that turns d, é, j into "jd" in the table.
  Type(0, "ab1");
  EXPECT_EQ(Input(0)->caretPosition(), 0) << "a refused character moves the caret to the start";
}

TEST_F(SecretPhraseInputFieldTest, APasteSpreadsFromItsFieldOverEveryKindOfWhiteSpace) {
  // Separators here include runs such as space and tab or CR LF, the wide spaces U+3000 and
  // U+2003, the no-break space U+00A0 and a trailing space. A run must count as one separator, or
  // blank fields would appear. The literal is broken before "eight" because a hex escape takes in
  // every hex digit that follows, and e is one.
  const std::string mixed = "ozone \tdrill\xE3\x80\x80grab\nfiber  curtain\r\ngrace\xC2\xA0pudding thank\t\tcruise "
                            "elder\xE2\x80\x83" "eight picnic ";
  Type(0, mixed);
  EXPECT_EQ(Texts(), kTwelve);
  Frames(2);
  EXPECT_EQ(Focused(), 11);
  EXPECT_EQ(Input(11)->caretPosition(), static_cast<int>(kTwelve[11].size())) << "the caret at the end";
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back());
  EXPECT_EQ(part->GetSecretPhrase(), "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic");

  // Into the fifth field: fields five to twelve, the last four words dropped, the first
  // four kept as they were.
  part->Initialize();
  // Drops the reports of the first paste, so the last report read below belongs to this one.
  reports.clear();
  Type(0, "zoo");
  Type(4, "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic");
  Strings expect(kWords, "");
  expect[0] = "zoo";
  // Field 4 gets "ozone" and field 11 gets entry 7, "thank"; "cruise" to "picnic" find no field
  // left.
  for (int i = 4; i < kWords; ++i) expect[i] = kTwelve[i - 4];
  EXPECT_EQ(Texts(), expect);
  ASSERT_FALSE(reports.empty());
  EXPECT_FALSE(reports.back()) << "three fields are blank";

  // Capitals are kept as pasted and accepted; one unlisted word spoils the phrase.
  part->Initialize();
  // A completed word is written in lower case ("ABAN" gives "abandon"), but a pasted word keeps
  // its capitals, and the list check has to ignore them.
  Type(0, "OZONE Drill grab fiber curtain grace pudding thank cruise elder eight picnic");
  EXPECT_TRUE(reports.back());
  // "OZONE Drill" is 5 + 1 + 5 = 11 characters.
  EXPECT_EQ(part->GetSecretPhrase().substr(0, 11), "OZONE Drill");
  part->Initialize();
  // Twelve filled fields are not enough: "picnik" is not listed, so the phrase is not complete.
  Type(0, "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnik");
  EXPECT_FALSE(reports.back());
}

TEST_F(SecretPhraseInputFieldTest, DeletingNeverCompletesAndADeleteOnAnEmptyFieldGoesBack) {
  // No listed word begins with "abandonz", so the text stays and the focus remains here.
  Type(0, "abandonz");
  EXPECT_EQ(Text(0), "abandonz");
  // This leaves "abandon", which would complete and move the focus had it been typed.
  Input(0)->Backspace();
  Frames(4);
  EXPECT_EQ(Text(0), "abandon");
  EXPECT_EQ(Focused(), 0) << "a deletion is reported to nobody";

  Input(0)->SubmitKey();
  Frames(3);
  EXPECT_EQ(Focused(), 1) << "Enter moves on";
  // Field 1 is still empty, so there is nothing to delete and the key goes to the listener for a
  // backspace in an empty field.
  Input(1)->Backspace();
  Frames(3);
  EXPECT_EQ(Focused(), 0) << "back to the previous field";
  EXPECT_EQ(Input(0)->selectionAnchorPosition(), 0);
  EXPECT_EQ(Input(0)->selectionFocusPosition(), 7) << "its text selected for replacement";
  // Nothing before the first field.
  part->Initialize();
  Edit(0);
  Input(0)->Backspace();
  Frames(3);
  EXPECT_EQ(Focused(), 0);
}

TEST_F(SecretPhraseInputFieldTest, AnUnlistedWordIsTintedWhenLeftUntilTheNextKeystroke) {
  Type(0, "xyz");
  // Editing another field makes field 0 lose the focus, which is when its word is checked.
  Edit(1);
  EXPECT_TRUE(Tinted(0));
  Type(1, "ACT");  // a listed word that begins others: it stays as typed
  Edit(2);
  EXPECT_EQ(Text(1), "ACT");
  EXPECT_FALSE(Tinted(1)) << "capitals of a listed word";
  Edit(0);
  // The caret goes to the end without selecting, so the text becomes "xyzw". That is still
  // unlisted, which shows that the keystroke clears the tint and not a word that has become valid.
  Input(0)->MoveTextEnd(false);
  Input(0)->TypeText("w");
  Frames(1);
  EXPECT_FALSE(Tinted(0)) << "the tint goes at the first keystroke";
}

TEST_F(SecretPhraseInputFieldTest, TheEyeMasksTheWordAndWritesItBack) {
  // Typing one letter too many and deleting it leaves a full listed word in a field that keeps the
  // focus, the state in which a new report can be told apart.
  Type(0, "abandonz");
  Input(0)->Backspace();
  Frames(2);
  EXPECT_EQ(Focused(), 0);
  Press(*object, "Words/Word0/Eye");
  EXPECT_EQ(Input(0)->contentType(), plat::InputField::ContentType::Password);
  EXPECT_FALSE(At(*object, "Words/Word0/Eye/Visible")->activeSelf());
  EXPECT_TRUE(At(*object, "Words/Word0/Eye/Invisible")->activeSelf());
  Frames(4);
  EXPECT_EQ(Focused(), 1) << "the written-back word is a new report, which completes";
  Press(*object, "Words/Word0/Eye");
  EXPECT_EQ(Input(0)->contentType(), plat::InputField::ContentType::Standard);
  EXPECT_EQ(Text(0), "abandon");
}

TEST_F(SecretPhraseInputFieldTest, ASecondInitializeEmptiesTheFieldsAndReplacesTheirListeners) {
  const std::string phrase = "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic";
  Type(0, phrase);
  Frames(3);
  // Counts the reports since SetUp, while the second count starts just before the paste. The two
  // can be equal only if Initialize and the first activation report nothing.
  const auto once = reports.size();
  // Leaves one field masked, so the checks below show that Initialize makes the word visible
  // again.
  Press(*object, "Words/Word3/Eye");
  part->Initialize();
  part->Initialize();
  for (int i = 0; i < kWords; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(i), "");
    // Initialize has run three times by now, counting SetUp, so listeners added without removing
    // the old ones would number three.
    EXPECT_EQ(Input(i)->onValueChanged().GetRuntimeListenerCount(), 1);
    EXPECT_EQ(Input(i)->onSubmit().GetRuntimeListenerCount(), 1);
    EXPECT_EQ(Input(i)->onDeselect().GetRuntimeListenerCount(), 1);
    EXPECT_EQ(Input(i)->onBackspaceWhenEmpty().GetRuntimeListenerCount(), 1);
    EXPECT_TRUE(Field(i)->IsVisible());
    EXPECT_EQ(Input(i)->contentType(), plat::InputField::ContentType::Standard);
  }
  // The field is activated before the list is cleared, so only reports from the paste are counted.
  Edit(0);
  reports.clear();
  Type(0, phrase);
  Frames(3);
  EXPECT_EQ(reports.size(), once) << "as many reports as after the first Initialize";
  EXPECT_EQ(Texts(), kTwelve);
}

}  // namespace
}  // namespace nerolu::test
