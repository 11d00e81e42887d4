/*
 * Checks the shared helpers: text parsing, random draws, calling marked methods by name with text
 * arguments, enum names, dictionaries that save as two lists, undo/redo and list reordering.
 * Receivers and commands write to a string log, so a test can compare which calls ran and in what
 * order in one assertion. The enum Tint serves the parser, the mapper and the enum-name tests, and
 * its duplicate value is there to test naming. Many tests also check the state after a failure,
 * since the helpers differ in whether they throw, return false or write a default.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/util/EnumStr.h"
#include "framework/core/util/ListExtension.h"
#include "framework/core/util/ObjectFuncMapper.h"
#include "framework/core/util/ParseUtil.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/core/serialize/SerializableBoolDictionary.h"
#include "framework/core/serialize/SerializableDictionary.h"
#include "framework/core/undo/UndoRedoStack.h"
#include "platform/numeric/Exceptions.h"

namespace kiv::test_common {

// Crimson is a second name of Red's value.
enum class Tint : std::int8_t { Blue = 1, Red = 2, Crimson = 2, Green = 5 };
// The unnamed parameter only selects the overload by type, and argument-dependent lookup finds the
// function because it shares Tint's namespace. Order matters: Red stands before Crimson, and for
// their common value 2 the first listed name is the one reported.
constexpr std::array<EnumEntry<Tint>, 4> EnumEntries(Tint) noexcept {
  return {{{Tint::Blue, "Blue"}, {Tint::Red, "Red"}, {Tint::Crimson, "Crimson"}, {Tint::Green, "Green"}}};
}

namespace {

// --- ParseUtil ---------------------------------------------------------------------------

struct VectorCase {
  const char* text;
  bool parses;
  glm::vec3 expected;  // when it parses
};

TEST(ParseUtil, Vector3FromText) {
  // Differs from the 100 that out starts with, so a failing row passes only if the parser really
  // writes the fallback. For "1,2" out must go from 100 to (-7, -8, -9).
  const glm::vec3 fallback(-7.0f, -8.0f, -9.0f);
  const std::vector<VectorCase> cases = {
      {"1.5,2,3", true, {1.5f, 2.0f, 3.0f}},
      {" 1 , -2,3e1", true, {1.0f, -2.0f, 30.0f}},
      {"1,2", false, {}},
      {"1,2,3,4", false, {}},
      {"1,x,3", false, {}},
      {"1,,3", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    glm::vec3 out(100.0f);
    EXPECT_EQ(ParseUtil::TryParseVector3(c.text, out, fallback), c.parses);
    EXPECT_EQ(out, c.parses ? c.expected : fallback);
  }
}

TEST(ParseUtil, Vector3FromTexts) {
  const glm::vec3 fallback(9.0f);
  glm::vec3 out;
  const std::vector<std::string> two = {"1", "2"};
  EXPECT_FALSE(ParseUtil::TryParseVector3(std::span<const std::string>(two), out, fallback));
  EXPECT_EQ(out, fallback);
  // Only the first three texts are used. The fourth is not a number, so the call would fail if it
  // were parsed; too few texts, as above, give the fallback.
  const std::vector<std::string> four = {"1", "2", "3", "not read"};
  EXPECT_TRUE(ParseUtil::TryParseVector3(std::span<const std::string>(four), out, fallback));
  EXPECT_EQ(out, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(ParseUtil, BoolFallsBackToDefault) {
  struct Case {
    const char* text;
    bool defaultValue;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"true", false, true},    {"TRUE", false, true}, {"False", true, false},
      {" true\n", false, true}, {"yes", true, true},   {"yes", false, false},
      {"1", false, false},      {"", true, true},      {"truex", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts as the opposite of the expected result, so a call that writes nothing fails. For
    // "yes" with default true, out begins false and must become true.
    bool out = !c.expected;
    ParseUtil::TryParseBool(c.text, out, c.defaultValue);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(ParseUtil, EnumByNameOrNumber) {
  struct Case {
    const char* text;
    Tint expected;
  };
  // The underlying type is int8_t, which ends at 127: 99 fits and is kept though no member has it,
  // while 300 does not fit and gives the default.
  const std::vector<Case> cases = {
      {"Red", Tint::Red},
      {"Green", Tint::Green},
      {"red", Tint::Blue},  // letter case counts: the default
      {"5", Tint::Green},
      {" 2 ", Tint::Red},
      {"99", static_cast<Tint>(99)},  // a number that names no member is still a value
      {"300", Tint::Blue},            // does not fit the underlying 8 bits
      {"", Tint::Blue},
      {"Purple", Tint::Blue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Green differs from the default Blue, so rows that expect Blue show that the default is
    // written over the old value.
    Tint out = Tint::Green;
    ParseUtil::TryParseEnum(c.text, out, Tint::Blue);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(ParseUtil, ColorFromHtmlText) {
  const glm::vec4 fallback(0.25f);
  struct Case {
    const char* text;
    glm::vec4 expected;
  };
  const std::vector<Case> cases = {
      {"#FF000080", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
      {"#f00", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"#0000ff", {0.0f, 0.0f, 1.0f, 1.0f}},
      {"Red", {1.0f, 0.0f, 0.0f, 1.0f}},
      {"#12345", fallback},
      {"#GG0000", fallback},
      {"FF0000", fallback},
      {"", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No expected colour has a negative component, so an output left unwritten shows up in each
    // row.
    glm::vec4 out(-1.0f);
    ParseUtil::TryParseColor(c.text, out, fallback);
    EXPECT_EQ(out, c.expected);
  }
}

// --- RandomUtil ---------------------------------------------------------------------------

TEST(RandomUtil, SeedRestartsTheSequence) {
  RandomUtil::SetSeed(1234);
  EXPECT_EQ(RandomUtil::GetSeed(), 1234);
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(RandomUtil::Get());
  // The generator's state lives behind static functions and is shared by its callers. Setting the
  // same seed again must rewind it, so the next 20 draws match exactly, float for float.
  RandomUtil::SetSeed(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtil::Get(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomUtil, DrawsStayInTheirRanges) {
  std::set<std::int32_t> ints;
  std::set<std::int32_t> ranged;
  // No seed is set here, so the checks must hold for whatever sequence comes. With 2000 draws,
  // missing one of three equally likely integers is practically impossible, which lets the sets be
  // compared exactly.
  for (int i = 0; i < 2000; ++i) {
    const float unit = RandomUtil::Get();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    // The argument type picks the overload: 4.0f draws a float that may reach 4, while the integer
    // 3 below draws from 0 to 2.
    const float scaled = RandomUtil::Get(4.0f);
    ASSERT_GE(scaled, 0.0f);
    ASSERT_LE(scaled, 4.0f);
    const float span = RandomUtil::GetRange(-2.0f, 3.0f);
    ASSERT_GE(span, -2.0f);
    ASSERT_LE(span, 3.0f);
    ints.insert(RandomUtil::Get(3));
    ranged.insert(RandomUtil::GetRange(-2, 1));
  }
  EXPECT_EQ(ints, (std::set<std::int32_t>{0, 1, 2})) << "the upper end is excluded";
  EXPECT_EQ(ranged, (std::set<std::int32_t>{-2, -1, 0}));
  // Equal bounds leave an empty range, and the lower bound is returned instead of an error. The
  // last case has one possible value, INT32_MIN, at the edge of the type.
  EXPECT_EQ(RandomUtil::GetRange(5, 5), 5);
  EXPECT_EQ(RandomUtil::Get(0), 0);
  EXPECT_EQ(RandomUtil::GetRange(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(RandomUtil, IsRateIsTrueWithOneMinusRate) {
  int trueCount = 0;
  for (int i = 0; i < 1000; ++i) {
    // Rates outside the drawn range have a fixed answer: 0 is met by each draw and 1.5 by none.
    EXPECT_TRUE(RandomUtil::IsRate(0.0f));
    EXPECT_FALSE(RandomUtil::IsRate(1.5f));
    if (RandomUtil::IsRate(0.9f)) ++trueCount;
  }
  // True with probability 0.1: far fewer than half of the draws.
  EXPECT_LT(trueCount, 300);
  // About 100 hits are expected from 1000 draws. Getting none by chance has a probability of
  // roughly 10^-46.
  EXPECT_GT(trueCount, 0);
}

// --- ObjectFuncMapper ----------------------------------------------------------------------

// Records the calls its methods receive.
class Receiver : public IObjectFuncMapperTarget {
 public:
  // The log is borrowed, not owned, and must outlive the receiver. The id prefix tells apart
  // entries from receivers that share one log.
  explicit Receiver(std::string id, std::vector<std::string>* log) : id_(std::move(id)), log_(log) {}

  // Binds each public name to this object and a member function. The parameter types come from the
  // function's signature, so changing Paint or Say changes which text arguments a call accepts.
  void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
    marked.Mark("Paint", this, &Receiver::Paint);
    marked.Mark("Say", this, &Receiver::Say);
  }
  void Paint(std::int32_t x, Tint tint) {
    // Throws before logging, so a failed Paint leaves no entry behind.
    if (failPaint) throw std::runtime_error("paint failed");
    log_->push_back(id_ + ":Paint(" + std::to_string(x) + "," + EnumStr<Tint>::Get(tint) + ")");
  }
  void Say(const std::string& text, bool loud, float volume) const {
    // std::to_string writes a float with six decimals, so a volume of 0.5 is logged as 0.500000.
    log_->push_back(id_ + ":Say(" + text + "," + (loud ? "loud" : "soft") + "," + std::to_string(volume) + ")");
  }

  bool failPaint = false;

 protected:
  std::string id_;
  std::vector<std::string>* log_;
};

// Inherits Paint and Say, and adds Ping.
class DerivedReceiver : public Receiver {
 public:
  using Receiver::Receiver;
  // The override replaces the base version, so it must call it or Paint and Say would not be
  // marked. Calling it first also puts Ping last in the order of names.
  void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
    Receiver::MarkObjectFuncs(marked);
    marked.Mark("Ping", this, &DerivedReceiver::Ping);
  }
  void Ping() { log_->push_back(id_ + ":Ping"); }
};

// Marks a base-class name a second time.
class ClashingReceiver : public Receiver {
 public:
  using Receiver::Receiver;
  void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
    // Marked before the clash on purpose: by the time Paint is marked twice, Fresh has already
    // been accepted, so the test can see whether a failed registration leaves part of itself
    // behind.
    marked.Mark("Fresh", this, &ClashingReceiver::Other);
    Receiver::MarkObjectFuncs(marked);
    marked.Mark("Paint", this, &ClashingReceiver::Other);
  }
  void Other() {}
};

class ObjectFuncMapperTest : public ::testing::Test {
 protected:
  // Declared before the mapper and the receivers, which hold a pointer to it. Members are
  // destroyed in reverse order, so the log goes last. GoogleTest builds a new fixture for each
  // test, so nothing carries over.
  std::vector<std::string> log;
  ObjectFuncMapper mapper;
  std::shared_ptr<Receiver> first = std::make_shared<Receiver>("first", &log);
  std::shared_ptr<DerivedReceiver> second = std::make_shared<DerivedReceiver>("second", &log);
};

TEST_F(ObjectFuncMapperTest, CallConvertsTextArgumentsInOrder) {
  mapper.AddObject(first);
  mapper.Call("Paint", {{"x", "1"}, {"y", "Red"}});
  // The keys are deliberately out of alphabetical order. If the arguments were sorted by key,
  // "TRUE" would arrive as the text and "hello" would have to convert to a bool.
  mapper.Call("Say", {{"b", "hello"}, {"a", "TRUE"}, {"c", "0.5"}});
  EXPECT_EQ(log, (std::vector<std::string>{"first:Paint(1,Red)", "first:Say(hello,loud,0.500000)"}))
      << "values are taken in insertion order; the keys do not matter";
}

TEST_F(ObjectFuncMapperTest, CallReachesEveryObjectInRegistrationOrderDespiteFailures) {
  mapper.AddObject(first);
  mapper.AddObject(second);
  // The exception thrown inside first must not leave Call, nor keep second from being called.
  first->failPaint = true;
  mapper.Call("Paint", {{"x", "3"}, {"y", "Green"}});
  EXPECT_EQ(log, (std::vector<std::string>{"second:Paint(3,Green)"}));

  log.clear();
  first->failPaint = false;
  mapper.Call("Paint", {{"x", "4"}, {"y", "Blue"}});
  EXPECT_EQ(log, (std::vector<std::string>{"first:Paint(4,Blue)", "second:Paint(4,Blue)"}));
  EXPECT_EQ(mapper.GetEventCount("Paint"), 2);
  EXPECT_EQ(mapper.GetEventCount("Ping"), 1);
}

TEST_F(ObjectFuncMapperTest, RemovedObjectIsNoLongerCalledButItsNamesStayKnown) {
  mapper.AddObject(first);
  mapper.AddObject(second);
  mapper.RemoveObject(first);
  mapper.Call("Paint", {{"x", "1"}, {"y", "Red"}});
  EXPECT_EQ(log, (std::vector<std::string>{"second:Paint(1,Red)"}));

  mapper.RemoveObject(second);
  mapper.RemoveObject(second);  // not registered any more: ignored
  // An event exists only while some object provides it, but its name stays listed until Clear.
  // Hence HasEvent is false although GetEventNames still returns Paint.
  EXPECT_FALSE(mapper.HasEvent("Paint"));
  EXPECT_EQ(mapper.GetEventCount("Paint"), 0);
  EXPECT_EQ(mapper.GetEventNames(), (std::vector<std::string>{"Paint", "Say", "Ping"}));
  mapper.Clear();
  EXPECT_TRUE(mapper.GetEventNames().empty());
}

TEST_F(ObjectFuncMapperTest, ArgumentCountOrConversionFailureStopsTheCallBeforeAnyObject) {
  mapper.AddObject(first);
  mapper.AddObject(second);
  // A call with too few values does not run on values left from an earlier call.
  mapper.Call("Paint", {{"x", "1"}, {"y", "Red"}});
  // Drops the entry of the successful call above, so the empty log at the end proves that none of
  // the failing calls reached an object.
  log.clear();
  EXPECT_THROW(mapper.Call("Paint", {{"x", "2"}}), std::invalid_argument);
  EXPECT_THROW(mapper.Call("Paint", {{"x", "1"}, {"y", "Red"}, {"z", "3"}}), std::invalid_argument);
  // Conversion errors reach the caller, unlike exceptions thrown by a receiver. The type tells the
  // cause: "one" is not a number, "red" misses the enum name by case, and 99999999999 exceeds the
  // int32 maximum of 2147483647.
  EXPECT_THROW(mapper.Call("Paint", {{"x", "one"}, {"y", "Red"}}), plat::FormatException);
  EXPECT_THROW(mapper.Call("Paint", {{"x", "1"}, {"y", "red"}}), std::invalid_argument);
  EXPECT_THROW(mapper.Call("Paint", {{"x", "99999999999"}, {"y", "Red"}}), plat::OverflowException);
  EXPECT_TRUE(log.empty());
  // An unknown name is ignored without an error, whatever the arguments.
  EXPECT_NO_THROW(mapper.Call("Unknown", {{"x", "1"}}));
}

TEST_F(ObjectFuncMapperTest, RegistrationRules) {
  mapper.AddObject(second);
  mapper.AddObject(second);  // already registered: ignored
  EXPECT_EQ(mapper.GetEventCount("Ping"), 1);

  auto clashing = std::make_shared<ClashingReceiver>("clash", &log);
  EXPECT_THROW(mapper.AddObject(clashing), std::logic_error);
  EXPECT_FALSE(mapper.HasEvent("Fresh")) << "a failed registration leaves the mapper unchanged";
  // Still 1, for second alone: the clashing object was not added under Paint either.
  EXPECT_EQ(mapper.GetEventCount("Paint"), 1);

  const auto parameters = mapper.GetParameterInfo("Say");
  ASSERT_EQ(parameters.size(), 3u);
  EXPECT_EQ(parameters[0].Type, std::type_index(typeid(std::string)));
  EXPECT_EQ(parameters[1].Type, std::type_index(typeid(bool)));
  EXPECT_EQ(parameters[2].Type, std::type_index(typeid(float)));
  EXPECT_TRUE(mapper.GetParameterInfo("Unknown").empty());

  // Added after second, so the targets below come back as second, then first, in order of
  // registration.
  mapper.AddObject(first);
  const auto targets = mapper.GetEventTargets("Paint");
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0]->target, second);
  EXPECT_EQ(targets[1]->target, first);
  EXPECT_TRUE(mapper.GetEventTargets("Unknown").empty());
  EXPECT_EQ(mapper.GetEventCount("Unknown"), 0);
}

// Registers another object and removes itself while it is being called.
class SelfRemovingReceiver : public IObjectFuncMapperTarget {
 public:
  SelfRemovingReceiver(ObjectFuncMapper* mapper, std::shared_ptr<IObjectFuncMapperTarget> newcomer, int* calls)
      : mapper_(mapper), newcomer_(std::move(newcomer)), calls_(calls) {}
  void MarkObjectFuncs(ObjectFuncMapperAttribute& marked) override {
    marked.Mark("Paint", this, &SelfRemovingReceiver::Paint);
  }
  // Takes the same parameter types as Receiver::Paint, so one argument list serves both classes.
  // The values are unnamed because only the call itself counts.
  void Paint(std::int32_t, Tint) {
    ++*calls_;
    mapper_->AddObject(newcomer_);
    // Must stay the last statement. The test keeps no shared_ptr to this object, so after the
    // removal only the running call can be relied on to keep it alive, and no member is touched
    // from here on.
    mapper_->RemoveObject(this);
  }

 private:
  ObjectFuncMapper* mapper_;
  std::shared_ptr<IObjectFuncMapperTarget> newcomer_;
  int* calls_;
};

TEST_F(ObjectFuncMapperTest, ObjectsChangedDuringACallTakeEffectAfterIt) {
  int calls = 0;
  // In the first call this object runs, adds second and removes itself; first still gets its turn,
  // but second does not. In the second call first and second run, and calls stays at 1.
  mapper.AddObject(std::make_shared<SelfRemovingReceiver>(&mapper, second, &calls));
  mapper.AddObject(first);
  mapper.Call("Paint", {{"x", "1"}, {"y", "Red"}});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Paint(1,Red)"})) << "the newcomer joins after this call";
  log.clear();
  mapper.Call("Paint", {{"x", "2"}, {"y", "Red"}});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Paint(2,Red)", "second:Paint(2,Red)"}));
}

TEST(ObjectFuncMapperChangeType, ConvertsWithInvariantRules) {
  // Numbers may have spaces around them, while a string target further down keeps its spaces.
  EXPECT_EQ(ObjectFuncMapper::ChangeType<std::int32_t>(" -12 "), -12);
  EXPECT_EQ(ObjectFuncMapper::ChangeType<std::int64_t>("9000000000"), 9000000000LL);
  // The comma is a group separator, not a decimal point, so the result is 1000.5.
  EXPECT_EQ(ObjectFuncMapper::ChangeType<float>("1,000.5"), 1000.5f);
  EXPECT_EQ(ObjectFuncMapper::ChangeType<double>("2.5e-1"), 0.25);
  EXPECT_EQ(ObjectFuncMapper::ChangeType<std::string>(" as is "), " as is ");
  EXPECT_FALSE(ObjectFuncMapper::ChangeType<bool>("False"));
  EXPECT_EQ(ObjectFuncMapper::ChangeType<Tint>("Crimson"), Tint::Red);
  EXPECT_EQ(ObjectFuncMapper::ChangeType<std::int16_t>("-32768"), INT16_MIN);
  EXPECT_THROW((void)ObjectFuncMapper::ChangeType<std::int16_t>("32768"), plat::OverflowException);
  // A well-formed number outside the target's range is an overflow, even a negative one for an
  // unsigned type. Text of the wrong form, such as "1" for a bool or a C++ suffix as in "1.5f", is
  // a format error.
  EXPECT_THROW((void)ObjectFuncMapper::ChangeType<std::uint32_t>("-1"), plat::OverflowException);
  EXPECT_THROW((void)ObjectFuncMapper::ChangeType<bool>("1"), plat::FormatException);
  EXPECT_THROW((void)ObjectFuncMapper::ChangeType<float>("1.5f"), plat::FormatException);

  const auto info = ObjectFuncParameterInfo::Of<std::int32_t>();
  // This overload learns the type at run time and returns a std::any. The cast succeeds only if
  // the any holds exactly std::int32_t.
  EXPECT_EQ(std::any_cast<std::int32_t>(ObjectFuncMapper::ChangeType("7", info)), 7);
}

// --- EnumStr --------------------------------------------------------------------------------

TEST(EnumStr, NamesValuesAndRejectsNonMembers) {
  EXPECT_EQ(EnumStr<Tint>::Get(Tint::Green), "Green");
  EXPECT_EQ(EnumStr<Tint>::Get(Tint::Crimson), "Red") << "a shared value has the name listed first";
  // The cast to 3 is valid C++ because int8_t can hold it, but no entry lists 3, so there is no
  // name to return.
  EXPECT_THROW((void)EnumStr<Tint>::Get(static_cast<Tint>(3)), std::out_of_range);
}

// --- Serialisable dictionaries ------------------------------------------------------------

TEST(SerializableDictionary, BoolRoundTripKeepsMapOrder) {
  SerializableBoolDictionary flags;
  flags[5] = true;
  flags[1] = false;
  flags[3] = true;
  flags.OnBeforeSerialize();
  // The keys keep the order of insertion 5, 1, 3; a sorted map would give 1, 3, 5. Position i in
  // one list belongs to position i in the other.
  EXPECT_EQ(flags.keyList, (std::vector<std::int64_t>{5, 1, 3}));
  EXPECT_EQ(flags.valueList, (std::vector<bool>{true, false, true}));

  SerializableBoolDictionary loaded;
  loaded[99] = true;  // whatever was there before loading goes
  // Copying the two lists plays the part of loading saved data. The map itself changes only in
  // OnAfterDeserialize, which rebuilds it from them.
  loaded.keyList = flags.keyList;
  loaded.valueList = flags.valueList;
  loaded.OnAfterDeserialize();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_FALSE(loaded.contains(99));
  EXPECT_TRUE(loaded.at(5));
  EXPECT_FALSE(loaded.at(1));
  EXPECT_TRUE(loaded.at(3));
}

TEST(SerializableDictionary, LoadingPairsTheListsUpToTheShorterOne) {
  SerializableBoolDictionary flags;
  // Gives the pairs 1=true, 2=false, 1=false. The second 1 overwrites the first, and key 4 has no
  // value and is dropped, which leaves two entries.
  flags.keyList = {1, 2, 1, 4};
  flags.valueList = {true, false, false};
  flags.OnAfterDeserialize();
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_FALSE(flags.at(1)) << "a repeated key keeps its last value";
  EXPECT_FALSE(flags.at(2));
  EXPECT_FALSE(flags.contains(4));

  SerializableDictionary objects;
  objects[-1] = std::string("text");
  objects[7] = 42;
  objects.OnBeforeSerialize();
  // Empties the map but not the lists filled just before, so the entries found afterwards must
  // come from the lists. The values are std::any and must come back with their exact types.
  objects.clear();
  objects.OnAfterDeserialize();
  EXPECT_EQ(std::any_cast<std::string>(objects.at(-1)), "text");
  EXPECT_EQ(std::any_cast<int>(objects.at(7)), 42);
}

// --- UndoRedoStack --------------------------------------------------------------------------

class LoggedCommand : public page::UndoRedoCommand {
 public:
  LoggedCommand(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void Execute() override { log_->push_back("do " + name_); }
  void Undo() override { log_->push_back("undo " + name_); }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

TEST(UndoRedoStack, DoUndoRedoAndANewDoDropsTheRedoStack) {
  std::vector<std::string> log;
  page::UndoRedoStack stack;
  EXPECT_TRUE(stack.IsEmpty());
  // With empty stacks both calls do nothing and don't throw.
  stack.Undo();
  stack.Redo();
  EXPECT_TRUE(log.empty()) << "nothing to undo or redo";

  stack.Do(std::make_shared<LoggedCommand>("X", &log));
  stack.Do(std::make_shared<LoggedCommand>("Y", &log));
  stack.Undo();
  stack.Redo();
  stack.Undo();
  stack.Do(std::make_shared<LoggedCommand>("Z", &log));
  stack.Redo();  // Y was dropped by doing Z
  stack.Undo();
  stack.Undo();
  // One more undo than there are commands: the first two undo Z and X, and this one adds nothing
  // to the log.
  stack.Undo();
  EXPECT_EQ(log, (std::vector<std::string>{"do X", "do Y", "undo Y", "do Y", "undo Y", "do Z", "undo Z", "undo X"}));
  // IsEmpty looks at both stacks. The undo side is empty by now, but X and Z still wait on the
  // redo side.
  EXPECT_FALSE(stack.IsEmpty()) << "the undone commands can be redone";
  stack.Clear();
  EXPECT_TRUE(stack.IsEmpty());
}

// --- ListExtension -------------------------------------------------------------------------

TEST(ListExtension, ChangeOrderByIndex) {
  struct Case {
    std::int32_t oldIndex;
    std::int32_t newIndex;
    bool moved;
    std::vector<char> expected;
  };
  // newIndex is the element's position in the finished list: moving 0 to 3 takes 'a' out and puts
  // it back last. Equal indices return false before any range check, which is why 9 to 9 doesn't
  // throw. A newIndex outside the list also returns false.
  const std::vector<Case> cases = {
      {0, 3, true, {'b', 'c', 'd', 'a'}},   {3, 0, true, {'d', 'a', 'b', 'c'}},  {2, 1, true, {'a', 'c', 'b', 'd'}},
      {1, 2, true, {'a', 'c', 'b', 'd'}},   {0, 4, false, {'a', 'b', 'c', 'd'}}, {1, 1, false, {'a', 'b', 'c', 'd'}},
      {1, -1, false, {'a', 'b', 'c', 'd'}}, {9, 9, false, {'a', 'b', 'c', 'd'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldIndex) + " to " + std::to_string(c.newIndex));
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(ListExtension::ChangeOrder(list, c.oldIndex, c.newIndex), c.moved);
    EXPECT_EQ(list, c.expected);
  }
  // An oldIndex outside the list throws instead, and the list must be unchanged afterwards.
  for (std::int32_t outside : {-1, 4}) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    EXPECT_THROW(ListExtension::ChangeOrder(list, outside, 1), std::out_of_range);
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', 'c', 'd'}));
  }
}

TEST(ListExtension, ChangeOrderByCondition) {
  std::vector<std::string> list = {"a", "b", "c", "b"};
  // Taking out the "b" at index 1 leaves a, c, b, and inserting at 3 gives a, c, b, b. Moving the
  // last "b" instead would have left a, b, c, b.
  EXPECT_TRUE(ListExtension::ChangeOrder(
      list, [](const std::string& s) { return s == "b"; }, 3));
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c", "b", "b"})) << "the first match moves";
  // Unlike the overload with two indices, which returns false when old and new are equal.
  EXPECT_TRUE(ListExtension::ChangeOrder(
      list, [](const std::string& s) { return s == "a"; }, 0))
      << "true also when the element stands there already";
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c", "b", "b"}));
  // With four elements the last valid index is 3, so 4 is refused. A condition that matches
  // nothing, as below, throws.
  EXPECT_FALSE(ListExtension::ChangeOrder(
      list, [](const std::string& s) { return s == "a"; }, 4));
  EXPECT_THROW(ListExtension::ChangeOrder(
                   list, [](const std::string& s) { return s == "z"; }, 1),
               std::out_of_range);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c", "b", "b"}));
}

TEST(ListExtension, IsNullOrEmpty) {
  const std::vector<int> empty;
  const std::vector<int> one = {1};
  // The element type is spelled out because it can't be deduced from nullptr.
  EXPECT_TRUE(ListExtension::IsNullOrEmpty<int>(nullptr));
  EXPECT_TRUE(ListExtension::IsNullOrEmpty(&empty));
  EXPECT_FALSE(ListExtension::IsNullOrEmpty(&one));
}

}  // namespace
}  // namespace kiv::test_common
