/*
 * Drives a state machine whose states call named operations on an owner object: a check before
 * entering, the state itself, an end, and a notice when a stacked state is popped. The owners list
 * these operations in a FunctionStateTable under names built from the state's name, and record the
 * calls, parameters and cancellation tokens they get. A request goes through the queue and then
 * swaps the current state, while stacked states run beside it until popped. Most tests run without
 * automatic updates, so the machine moves only when a test pushes a request or calls
 * UpdateStateMachine. States are looked up by the hash of their name, which H computes.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "framework/logic/statemachine/FunctionStateMachineDebugUtil.h"
#include "framework/logic/statemachine/KivStateSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/logic/LogicTestSupport.h"

namespace kiv {
namespace {

// Declared early so that the Machine alias can be used in the signatures inside the class.
class Owner;
using Machine = FunctionStateMachine<Owner>;

// Names that get recording operations. A state outside this list, such as "Edit" from the settings
// asset, can still be entered but leaves nothing in the log.
const std::vector<std::string> kStates = {"Init", "A", "B", "C", "A1", "A2", "X", "Y", "Main", "Main1", "Main2"};

// An owner whose state operations record what they are given; tests script them.
class Owner : public IDisposeObject {
 public:
  // Setting this flag makes the machine treat the owner as gone while the test can still read its
  // log.
  [[nodiscard]] bool IsDisposed() const noexcept override { return disposed_; }
  void SetIsDisposed(bool value) noexcept override { disposed_ = value; }

  // Holds checks, entries and ends in call order. Pop notices go to pops instead, so popping does
  // not disturb comparisons of this log.
  std::vector<std::string> log;
  // Holds the token of the latest entry of each state. Entering a state again overwrites it, so a
  // test that needs the earlier token has to copy it first.
  std::map<std::string, plat::CancellationToken> tokens;
  std::map<std::string, std::any> parameters;
  std::map<std::string, std::string> endNext;  // state left -> the next state's name ("" for none)
  std::map<std::string, std::function<void(Machine&)>> onEnter;
  // Read with the index operator, so a state that is not listed counts as not refusing.
  std::map<std::string, bool> refuse;
  std::vector<std::string> pops;  // "<state told>:<popped>:<parameter>"

  // The prefixes "State_", "State_Check_", "State_End_" and "State_OnPop_" are how the machine
  // finds an operation for a state. The owner arrives as an argument and is not captured, so one
  // table serves every owner of this class; only the name is captured, by value, since the entries
  // outlive the loop.
  static void RegisterStateFunctions(FunctionStateTable<Owner>& table) {
    for (const std::string& name : kStates) {
      if (name == "C") continue;  // C has no operations at all
      table.AddEntry("State_" + name,
                     FunctionStateTable<Owner>::StateFunc(
                         [name](Owner& o, Machine& m, std::any p, plat::CancellationToken t) {
                           return o.Enter(name, m, std::move(p), std::move(t));
                         }));
      table.AddEntry("State_Check_" + name, FunctionStateTable<Owner>::CheckFunc([name](Owner& o, Machine&) {
                       o.log.push_back("check " + name);
                       return !o.refuse[name];
                     }));
      table.AddEntry("State_End_" + name,
                     FunctionStateTable<Owner>::EndFunc([name](Owner& o, Machine&, const NextStateData* next) {
                       o.log.push_back("end " + name);
                       // The next state is null when the state ends with nothing queued, and that
                       // is recorded as an empty name.
                       o.endNext[name] = next ? next->StateName : "";
                     }));
      table.AddEntry("State_OnPop_" + name, FunctionStateTable<Owner>::OnPopFunc(
                                                [name](Owner& o, Machine&, const std::any& p, const std::string& s) {
                                                  // The pointer form of any_cast gives null for an
                                                  // empty or non-int parameter instead of throwing, so
                                                  // a pop without a parameter is recorded as "-".
                                                  const int* v = std::any_cast<int>(&p);
                                                  o.pops.push_back(name + ":" + s + ":" +
                                                                   (v ? std::to_string(*v) : std::string("-")));
                                                }));
    }
  }

 private:
  // The token and the parameter are stored before the script runs, because the script may push a
  // transition that cancels this very state while it is still being entered.
  plat::Task<> Enter(const std::string& name, Machine& m, std::any p, plat::CancellationToken t) {
    log.push_back("enter " + name);
    tokens[name] = t;
    parameters[name] = p;
    // Uses find because the index operator would insert an empty function for an unscripted state,
    // and calling that throws.
    if (auto it = onEnter.find(name); it != onEnter.end()) it->second(m);
    co_return;
  }
  bool disposed_ = false;
};

// States are added by name but requested by this id, so tests convert names at the point of use.
constexpr std::int64_t H(const char* name) { return Kiv::H(name); }

// A scene-object owner whose private operations are listed by member pointer.
class PageOwner : public plat::Behaviour {
 public:
  using Machine = FunctionStateMachine<PageOwner>;
  std::vector<std::string> log;

  // Being a member, this function may name the private operations below. The kind of each entry
  // follows from the member's signature, so looking one up as another kind finds nothing.
  static void RegisterStateFunctions(FunctionStateTable<PageOwner>& table) {
    table.Add("State_Top", &PageOwner::State_Top);
    table.Add("State_Check_Top", &PageOwner::State_Check_Top);
    table.Add("State_End_Top", &PageOwner::State_End_Top);
    table.Add("State_OnPop_Top", &PageOwner::State_OnPop_Top);
    table.Add("State_Dialog", &PageOwner::State_Dialog);
    table.Add("State_Check_Dialog", &PageOwner::State_Check_Dialog);
  }

 private:
  plat::Task<> State_Top(Machine&, std::any, plat::CancellationToken) {
    log.push_back("Top");
    co_return;
  }
  bool State_Check_Top(Machine&) {
    log.push_back("check Top");
    return true;
  }
  // Needs a next state. The test leaves Top only by a request for Other, so the pointer is set
  // here.
  void State_End_Top(Machine&, const NextStateData* next) { log.push_back("end Top for " + next->StateName); }
  void State_OnPop_Top(Machine&, const std::any&, const std::string& popped) { log.push_back("pop " + popped); }
  plat::Task<> State_Dialog(Machine&, std::any, plat::CancellationToken) {
    log.push_back("Dialog");
    co_return;
  }
  // Writes no log line, which is why the expected log shows Dialog without a check.
  bool State_Check_Dialog(Machine&) { return true; }
};

// The false passed to Create turns off the per-frame update. The root is built without states, so
// each test adds its own before calling Start.
struct FunctionStateMachineTest : testing::LogicFixture {
  std::shared_ptr<Owner> owner = std::make_shared<Owner>();
  std::shared_ptr<Machine> root = Machine::Create(owner, "", nullptr, false);

  /// Root states from names; the first is initial.
  void Build(const std::vector<std::string>& names) {
    bool first = true;
    for (const std::string& n : names) {
      root->AddState(n, first);
      first = false;
    }
  }
  // Looks the state up with at(), so asking about a state that was never entered throws instead of
  // answering false.
  [[nodiscard]] bool Cancelled(const std::string& state) {
    return owner->tokens.at(state).IsCancellationRequested();
  }
};

TEST_F(FunctionStateMachineTest, StartEntersTheInitialStateBeforeItReturns) {
  Build({"Init", "A"});
  root->Start();
  EXPECT_EQ(owner->log, (std::vector<std::string>{"check Init", "enter Init"}));
  EXPECT_FALSE(owner->parameters.at("Init").has_value());
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  // Before the first transition there was no state, and that is recorded as id 0. An entry of 0
  // therefore does not mean there is a state to go back to.
  EXPECT_EQ(root->PrevStateList(), (std::vector<std::int64_t>{0}));
  EXPECT_TRUE(root->IsFirstState());
}

// Without an initial state Start enters nothing and reports no error; the info string then shows
// its placeholder.
TEST_F(FunctionStateMachineTest, AMachineWithoutAnInitialStateStaysWithoutState) {
  root->AddState("A", false);
  root->Start();
  EXPECT_TRUE(owner->log.empty());
  EXPECT_EQ(root->CurrentState(), nullptr);
  EXPECT_EQ(root->GetCurrentStateInfoString(), "[Loading..]");
}

TEST_F(FunctionStateMachineTest, ATransitionMadeInsideAStateOperationNestsAndRecordsHistoryTwice) {
  Build({"Init", "A"});
  // The request comes while Init is still being entered, so the move to A completes inside the
  // call that entered Init.
  owner->onEnter["Init"] = [](Machine& m) { m.PushNextStateName(H("A"), std::any(7)); };
  root->Start();
  EXPECT_TRUE(Cancelled("Init"));
  EXPECT_EQ(owner->endNext.at("Init"), "A");
  EXPECT_EQ(std::any_cast<int>(owner->parameters.at("A")), 7);
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  // The nested transition and the one around it each add an entry, and both name Init. The 0 that
  // a plain start leaves is absent.
  EXPECT_EQ(root->PrevStateList(), (std::vector<std::int64_t>{H("Init"), H("Init")}));
}

TEST_F(FunctionStateMachineTest, RequestsForTheCurrentStateAreDroppedUnlessForced) {
  Build({"Init", "A"});
  root->Start();
  owner->log.clear();
  // Copied now, because the forced entry below replaces the token recorded for Init.
  const plat::CancellationToken first = owner->tokens.at("Init");
  root->PushNextStateName(H("Init"));
  EXPECT_TRUE(owner->log.empty());
  EXPECT_FALSE(first.IsCancellationRequested());
  // The last argument forces the transition. Init is then left and entered like any other state:
  // the old token is cancelled, and the new entry gets a fresh one.
  root->PushNextStateName(H("Init"), {}, true, true, Machine::ExecMode::Exec, false, false, true);
  EXPECT_EQ(owner->log, (std::vector<std::string>{"check Init", "end Init", "enter Init"}));
  EXPECT_TRUE(first.IsCancellationRequested());
  EXPECT_FALSE(Cancelled("Init"));  // the token of the state entered again
}

TEST_F(FunctionStateMachineTest, ARequestWithoutStateEndWaitsForTheEndAndAStep) {
  Build({"Init", "A"});
  root->Start();
  // The third argument, false, means the request does not end the current state. It stays queued,
  // and the next step changes nothing; only after SetCurrentStateEnd(true) does a step enter A and
  // empty the queue.
  root->PushNextStateName(H("A"), {}, false, true);
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  EXPECT_EQ(root->QueueCount(), 1u);
  root->UpdateStateMachine();
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  root->SetCurrentStateEnd(true);
  root->UpdateStateMachine();
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  EXPECT_EQ(root->QueueCount(), 0u);
}

// A state that ends with no request waiting leaves the machine in the none state, where there is
// no current state object. A request made there takes effect at once, without a further step.
TEST_F(FunctionStateMachineTest, EndingAStateWithNothingQueuedReachesTheNoneStateAndARequestLeavesIt) {
  Build({"Init", "A"});
  root->Start();
  root->SetCurrentStateEnd(true);
  root->UpdateStateMachine();
  EXPECT_TRUE(root->IsNoneState());
  EXPECT_EQ(root->CurrentState(), nullptr);
  EXPECT_EQ(owner->endNext.at("Init"), "");
  root->PushNextStateName(H("A"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
}

// The request has already ended Init when the check of A refuses, so the machine lands in the none
// state and does not return to Init. The refused request is not kept for another try.
TEST_F(FunctionStateMachineTest, ARefusingCheckConsumesTheRequestAndLeavesTheStateEnded) {
  Build({"Init", "A", "B"});
  root->Start();
  owner->refuse["A"] = true;
  root->PushNextStateName(H("A"));
  EXPECT_TRUE(root->IsNoneState());
  EXPECT_EQ(owner->log.back(), "end Init");
  EXPECT_EQ(root->QueueCount(), 0u);
}

TEST_F(FunctionStateMachineTest, EventsAreLookedUpOnTheCurrentState) {
  Build({"Init", "A", "B"});
  root->FindState(H("Init"))->AddEvent("next", "A");
  root->FindState(H("A"))->AddEvent("next", "B");
  root->Start();
  root->PushNextState(H("next"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  root->PushNextState(H("next"));
  EXPECT_EQ(root->CurrentStateId(), H("B"));
  // B has no events, so "next" throws there although Init and A both know it. A request by state
  // name throws as well when the state does not exist.
  EXPECT_THROW(root->PushNextState(H("next")), std::out_of_range);
  owner->log.clear();
  root->PushNextState(H("A"));  // a state id is not an event: ignored
  EXPECT_TRUE(owner->log.empty());
  EXPECT_THROW(root->PushNextStateName(H("Nowhere")), std::out_of_range);
}

// Requests made before Start or after Stop are dropped, not saved up: the push of A ahead of Start
// does not keep Init from being the first state. Stop leaves the current state running with its
// token intact, and pushes work again after the next Start.
TEST_F(FunctionStateMachineTest, PushesAndStepsAreIgnoredWhileStopped) {
  Build({"Init", "A"});
  root->PushNextStateName(H("A"));
  root->UpdateStateMachine();
  EXPECT_TRUE(owner->log.empty());
  root->Start();
  root->Stop();
  root->PushNextStateName(H("A"));
  root->PushStateStack(H("A"));
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  EXPECT_EQ(root->StackCount(), 0u);
  EXPECT_FALSE(Cancelled("Init"));
  root->Start();
  root->PushNextStateName(H("A"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
}

TEST_F(FunctionStateMachineTest, HistoryStepsBackAndForwardAndSkipsIdsThatNameNoState) {
  Build({"Init", "A", "B"});
  root->Start();
  root->PushNextStateName(H("A"));
  root->PushNextStateName(H("B"));
  // The three transitions left 0, Init and A behind, oldest first, with B as the current state.
  // Going back takes from the end of this list and puts the state being left on the forward list.
  EXPECT_EQ(root->PrevStateList(), (std::vector<std::int64_t>{0, H("Init"), H("A")}));
  root->PrevState();
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  EXPECT_EQ(root->NextStateList(), (std::vector<std::int64_t>{H("B")}));
  root->NextState();
  EXPECT_EQ(root->CurrentStateId(), H("B"));
  root->PrevState();
  root->PrevState();
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  // Only the 0 of the first transition is left: it names no state and is skipped.
  root->PrevState();
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  EXPECT_TRUE(root->PrevStateList().empty());
  // An ordinary transition after going back forgets the way forward.
  root->PushNextStateName(H("B"));
  EXPECT_TRUE(root->NextStateList().empty());
}

// Start records 0 and the ten pushes record Init and then A and B in turn, eleven entries in all,
// of which the newest eight stay. The last push goes from A to B, so A is at the back.
TEST_F(FunctionStateMachineTest, OrdinaryTransitionsKeepAtMostEightPreviousStates) {
  Build({"Init", "A", "B"});
  root->Start();
  for (int i = 0; i < 10; ++i) root->PushNextStateName(i % 2 == 0 ? H("A") : H("B"));
  ASSERT_EQ(root->PrevStateList().size(), 8u);
  EXPECT_EQ(root->PrevStateList().back(), H("A"));
  // A transition without history records nothing.
  root->PushNextStateName(H("Init"), {}, true, true, Machine::ExecMode::Exec, false, true);
  EXPECT_EQ(root->PrevStateList().back(), H("A"));
}

TEST_F(FunctionStateMachineTest, PrevTagStateReturnsToTheNewestTaggedStateAndDropsNewerEntries) {
  Build({"Init", "A", "B", "X"});
  root->AddTag(H("A"), "menu");
  root->Start();
  for (const char* s : {"A", "B", "X"}) root->PushNextStateName(H(s));
  // The list is 0, Init, A, B and the current state is X. The search runs from the newest entry: B
  // lacks the tag and is discarded, A has it and is entered. Only X, the state being left, goes on
  // the forward list. The unknown tag below matches nothing and changes nothing.
  root->PrevTagState(H("menu"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  EXPECT_EQ(root->PrevStateList(), (std::vector<std::int64_t>{0, H("Init")}));
  EXPECT_EQ(root->NextStateList(), (std::vector<std::int64_t>{H("X")}));
  EXPECT_TRUE(root->ContainsTag(H("menu")));
  root->PrevTagState(H("nothing"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
}

TEST_F(FunctionStateMachineTest, AutoChangeStatesFireAutoOncePerEntry) {
  struct Case {
    const char* name;
    const char* initState;
    // Whether "auto" has fired by the time Start returns. An initial state is left within Start,
    // whereas one entered by a request waits for the next step.
    bool leftWithinStart;
  };
  for (const Case& c : {Case{"initial state", "X", true}, Case{"entered by a request", "Init", false}}) {
    SCOPED_TRACE(c.name);
    KivStateSettings settings = nlohmann::json::parse(R"({"stateList":[
        {"stateName":"X","isAutoChange":true,"eventList":[{"eventName":"auto","stateName":"Y"}]},
        {"stateName":"Init"},{"stateName":"Y","eventList":[{"eventName":"back","stateName":"X"}]}]})")
                                    .get<KivStateSettings>();
    settings.initState = c.initState;
    auto m = Machine::Create(owner, "", nullptr, false);
    m->LoadSettings(settings);
    m->Start();
    if (!c.leftWithinStart) {
      m->PushNextStateName(H("X"));
      EXPECT_EQ(m->CurrentStateId(), H("X"));
      m->UpdateStateMachine();  // the next step fires "auto"
    }
    EXPECT_EQ(m->CurrentStateId(), H("Y"));
    // Returning to X has to arm the automatic change again; a mark kept from the first visit would
    // leave the machine stuck in X.
    m->PushNextState(H("back"));  // entered again: fires again at the next step
    EXPECT_EQ(m->CurrentStateId(), H("X"));
    m->UpdateStateMachine();
    EXPECT_EQ(m->CurrentStateId(), H("Y"));
  }
}

TEST_F(FunctionStateMachineTest, AnAutoChangeStateWithoutAnAutoEventFailsTheStep) {
  KivStateSettings settings = nlohmann::json::parse(
                                  R"({"initState":"Init","stateList":[{"stateName":"Init"},{"stateName":"X","isAutoChange":true}]})")
                                  .get<KivStateSettings>();
  root->LoadSettings(settings);
  root->Start();
  root->PushNextStateName(H("X"));
  // The settings load and X can be entered; the missing "auto" event shows only at the step that
  // tries to fire it.
  EXPECT_THROW(root->UpdateStateMachine(), std::out_of_range);
}

// Stacking leaves A as the current state and puts B and then X above it. Each pop cancels the top
// state and tells the one beneath: popping X with 5 tells B, giving "B:X:5", and popping B with 6
// tells A. A itself is never cancelled, and a pop on an empty stack does nothing.
TEST_F(FunctionStateMachineTest, StackedStatesRunBesideTheCurrentStateAndTellTheStateBelowWhenPopped) {
  Build({"A", "B", "X"});
  root->Start();
  root->PushStateStack(H("B"), std::any(1));
  root->PushStateStack(H("X"));
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  EXPECT_EQ(root->GetCurrentStateIdWidthStack(), H("X"));
  EXPECT_EQ(std::any_cast<int>(owner->parameters.at("B")), 1);
  root->PopStateStack(std::any(5));
  EXPECT_TRUE(Cancelled("X"));
  EXPECT_FALSE(Cancelled("B"));
  root->PopStateStack(std::any(6));
  EXPECT_TRUE(Cancelled("B"));
  EXPECT_EQ(owner->pops, (std::vector<std::string>{"B:X:5", "A:B:6"}));
  EXPECT_EQ(root->GetCurrentStateIdWidthStack(), H("A"));
  EXPECT_FALSE(Cancelled("A"));
  root->PopStateStack();  // empty: nothing
  EXPECT_EQ(owner->pops.size(), 2u);
}

// A transition clears the stack of the state it leaves. X goes before B, so each notice still
// reaches a state that is present, and with no parameter given the records end in "-".
TEST_F(FunctionStateMachineTest, LeavingAStatePopsItsStackNewestFirst) {
  Build({"A", "B", "X", "Y"});
  root->Start();
  root->PushStateStack(H("B"));
  root->PushStateStack(H("X"));
  root->PushNextStateName(H("Y"));
  EXPECT_EQ(owner->pops, (std::vector<std::string>{"B:X:-", "A:B:-"}));
  EXPECT_TRUE(Cancelled("B"));
  EXPECT_TRUE(Cancelled("X"));
  EXPECT_EQ(root->StackCount(), 0u);
  EXPECT_EQ(root->CurrentStateId(), H("Y"));
}

TEST_F(FunctionStateMachineTest, StackingIsRefusedByTheCheckAndIgnoredForUnknownOrCurrentStates) {
  Build({"A", "B"});
  root->Start();
  owner->refuse["B"] = true;
  // Three pushes, each dropped for its own reason: the check refuses B, A is already current, and
  // the last name is unknown. Unlike PushNextStateName, stacking an unknown state does not throw.
  root->PushStateStack(H("B"));
  root->PushStateStack(H("A"));
  root->PushStateStack(H("Nowhere"));
  EXPECT_EQ(root->StackCount(), 0u);
  // A state without operations is stacked without a token source.
  root->AddState("C", false);
  root->PushStateStack(H("C"));
  ASSERT_EQ(root->StackCount(), 1u);
  EXPECT_EQ(root->StateStack().front().CancellationTokenSource, nullptr);
}

TEST_F(FunctionStateMachineTest, SubStatesStartWithTheirInitialStateAndAreCancelledWithTheirParent) {
  Build({"A", "B"});
  auto a = root->FindState(H("A"));
  a->AddState("A1", true);
  a->AddState("A2", false);
  root->Start();
  EXPECT_EQ(owner->log, (std::vector<std::string>{"check A", "enter A", "check A1", "enter A1"}));
  // A state is a machine of its own for its sub-states, so this request moves A1 to A2 without
  // touching the root.
  a->PushNextStateName(H("A2"));
  root->PushStateStack(H("B"));
  EXPECT_EQ(root->GetCurrentStateInfoString(), "A | A2[B]");
  root->PushNextStateName(H("B"));
  // Leaving A cancels the running sub-state but does not call its end operation, and A2 remains
  // the sub-machine's current state. That is why entering A again logs "end A2" just before A1 is
  // entered.
  EXPECT_TRUE(Cancelled("A2"));
  EXPECT_EQ(owner->endNext.count("A2"), 0u);  // the sub-state is not ended
  owner->log.clear();
  root->PushNextStateName(H("A"));  // re-entered: the kept sub-state ends and A1 is entered
  EXPECT_EQ(owner->log, (std::vector<std::string>{"check A", "end B", "enter A", "check A1", "end A2", "enter A1"}));
}

// The chain from the root's state down to its sub-state is joined with " | ", and the root's stack
// follows in brackets, oldest first.
TEST_F(FunctionStateMachineTest, TheInfoStringShowsTheStateChainAndEachNodesStack) {
  Build({"A", "B", "C"});
  root->FindState(H("A"))->AddState("A1", true);
  root->Start();
  root->PushStateStack(H("B"));
  root->PushStateStack(H("C"));
  EXPECT_EQ(root->GetCurrentStateInfoString(), "A | A1[B | C]");
  // The limit counts the characters kept, so a cut text is two dots longer than the limit. A text
  // of exactly that length stays whole, and null stays null.
  EXPECT_EQ(Machine::TruncateString(std::string("abcdef"), 3), "abc..");
  EXPECT_EQ(Machine::TruncateString(std::string("abc"), 3), "abc");
  EXPECT_EQ(Machine::TruncateString(std::nullopt, 3), std::nullopt);
}

TEST_F(FunctionStateMachineTest, NoOperationIsCalledOnceTheOwnerIsGoneOrReleased) {
  struct Case {
    const char* name;
    // Makes the owner unusable in the way the case describes, after the machine has started.
    std::function<void(FunctionStateMachineTest&)> lose;
  };
  const std::vector<Case> cases = {
      {"disposed", [](FunctionStateMachineTest& t) { t.owner->SetIsDisposed(true); }},
      {"released", [](FunctionStateMachineTest& t) {
         t.root->Release();
         // Started again so that a stopped machine cannot be the reason why no operation runs.
         t.root->Start();
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loss is permanent, so each case gets a new owner and a new machine.
    owner = std::make_shared<Owner>();
    root = Machine::Create(owner, "", nullptr, false);
    Build({"Init", "A"});
    root->Start();
    owner->log.clear();
    c.lose(*this);
    EXPECT_FALSE(root->OwnerWeakReference().IsAlive());
    root->PushNextStateName(H("A"));
    EXPECT_TRUE(owner->log.empty());
    // The transition still takes place; only the calls to the owner are left out.
    EXPECT_EQ(root->CurrentStateId(), H("A"));
  }
}

TEST_F(FunctionStateMachineTest, AComponentOwnerRunsItsListedOperationsUntilItIsDestroyed) {
  auto object = plat::GameObject::Create("Page");
  auto page = object->AddComponent<PageOwner>();
  auto m = PageOwner::Machine::Create(page, "", nullptr, false);
  m->AddState("Top", true);
  m->AddState("Dialog", false);
  m->AddState("Other", false);
  m->Start();
  m->PushStateStack(H("Dialog"));
  m->PopStateStack();
  m->PushNextStateName(H("Other"));
  // Dialog is stacked above Top, so its pop is reported to Top before Top ends. Other has no
  // listed operations and adds no line.
  EXPECT_EQ(page->log, (std::vector<std::string>{"check Top", "Top", "Dialog", "pop Dialog", "end Top for Other"}));
  // Listed under another kind's signature: answers absent.
  EXPECT_EQ(FunctionStateTable<PageOwner>::Of().Find("State_Check_Dialog", FunctionStateKind::State), nullptr);
  EXPECT_NE(FunctionStateTable<PageOwner>::Of().Find("State_Check_Dialog", FunctionStateKind::Check), nullptr);
  plat::Object::DestroyImmediate(object.get());
  // The test still holds a pointer to the page, so what counts as alive is whether the object was
  // destroyed, not whether its memory is still there.
  EXPECT_FALSE(m->OwnerWeakReference().IsAlive());
  page->log.clear();
  m->PushNextStateName(H("Top"));
  EXPECT_TRUE(page->log.empty());
  EXPECT_EQ(m->CurrentStateId(), H("Top"));
}

TEST_F(FunctionStateMachineTest, DisposeCancelsTheCurrentStateAndEndsTheFrameUpdate) {
  // Replaces the fixture's machine with one that registers for the per-frame update, so the frames
  // below step it without calls to UpdateStateMachine.
  root = Machine::Create(owner, "", nullptr, true);
  Build({"Init", "A"});
  root->FindState(H("Init"))->AddEvent("next", "A");
  root->Start();
  EXPECT_TRUE(root->IsAutoUpdate());
  // The event is queued without ending Init, so the first frame changes nothing and the frame
  // after SetCurrentStateEnd makes the move.
  root->PushNextState(H("next"), {}, false);
  engine.StepFrame();
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  root->SetCurrentStateEnd(true);
  engine.StepFrame();  // the frame dispatcher steps it
  EXPECT_EQ(root->CurrentStateId(), H("A"));
  root->Dispose();
  EXPECT_TRUE(Cancelled("A"));
  EXPECT_FALSE(root->IsAutoUpdate());
  EXPECT_TRUE(root->IsDisposed());
}

// The token given to Create reaches both the current state and the stacked one. Cancelling it from
// outside is enough, without a transition, a pop or Dispose.
TEST_F(FunctionStateMachineTest, TheMachineTokenCancelsEveryStateOperation) {
  plat::CancellationTokenSource cts;
  root = Machine::Create(owner, "", nullptr, false, "", "", 0, false, cts.Token());
  Build({"A", "B"});
  root->Start();
  root->PushStateStack(H("B"));
  cts.Cancel();
  EXPECT_TRUE(Cancelled("A"));
  EXPECT_TRUE(Cancelled("B"));
}

TEST_F(FunctionStateMachineTest, SettingsBuildStatesEventsTagsAndSubStatesFromAnAsset) {
  auto task = root->LoadSettingsAsync("states/Home.json");
  engine.RunUntilComplete(task);
  root->Start();
  EXPECT_EQ(root->CurrentStateId(), H("Init"));
  // The root's event leads from Init to Main, which starts its own initial sub-state Main1. The
  // same event name sent to the current state is looked up inside Main and moves only the
  // sub-state.
  root->PushNextState(H("next"));
  EXPECT_EQ(root->GetCurrentStateInfoString(), "Main | Main1");
  EXPECT_TRUE(root->ContainsTag(H("menu")));
  root->CurrentState()->PushNextState(H("next"));
  EXPECT_EQ(root->GetCurrentStateInfoString(), "Main | Main2");
  // "Edit" is disabled in the settings and is a state all the same; it goes back
  // to Main by "auto".
  root->PushNextState(H("edit"));
  EXPECT_EQ(root->CurrentStateId(), H("Edit"));
  root->UpdateStateMachine();
  EXPECT_EQ(root->CurrentStateId(), H("Main"));
}

TEST_F(FunctionStateMachineTest, LoadingFailuresReachTheCaller) {
  struct Case {
    const char* address;
    // Tells how far loading got: when true, state A was not created; when false, A was built
    // before the bad entry and stays in the machine after the failure.
    bool unbuilt;  // a missing asset builds nothing; a bad one fails at its first bad entry
  };
  for (const Case& c : {Case{"states/Missing.json", true}, Case{"states/Broken.json", false}}) {
    SCOPED_TRACE(c.address);
    auto m = Machine::Create(owner, "", nullptr, false);
    auto task = m->LoadSettingsAsync(c.address);
    // Creating the task is not expected to throw; the failure arrives when it is run, and its type
    // is left open.
    EXPECT_ANY_THROW(engine.RunUntilComplete(task));
    EXPECT_EQ(m->FindState(H("A")) == nullptr, c.unbuilt);
  }
}

TEST_F(FunctionStateMachineTest, RepeatedStateAndEventNamesAreRejected) {
  root->AddState("A", true);
  EXPECT_THROW(root->AddState("A", false), std::invalid_argument);
  // The target B does not exist here, so targets are not checked when an event is added. Only a
  // repeated event name is refused, even if it points to another state.
  root->FindState(H("A"))->AddEvent("next", "B");
  EXPECT_THROW(root->FindState(H("A"))->AddEvent("next", "C"), std::invalid_argument);
}

TEST_F(FunctionStateMachineTest, TheDebugRegistryDescribesLiveMachinesAndDropsTheOthers) {
  // The registry is static, so it is cleared on both sides of the test to keep entries from
  // leaking in or out.
  FunctionStateMachineDebugUtil::Clear();
  Build({"A"});
  root->Start();
  auto other = std::make_shared<Owner>();
  auto gone = Machine::Create(other, "", nullptr, false);
  FunctionStateMachineDebugUtil::Add("Home", root);
  FunctionStateMachineDebugUtil::Add("Home", gone);  // the name is taken: ignored
  FunctionStateMachineDebugUtil::Add("Shop", gone);
  other->SetIsDisposed(true);
  // Counting does not look at whether the owners are alive, so the machine with the disposed owner
  // is still included. Asking for the state info is what removes it, and the count then falls from
  // 2 to 1.
  EXPECT_EQ(FunctionStateMachineDebugUtil::GetStateNum(), 2);
  EXPECT_EQ(FunctionStateMachineDebugUtil::GetCurrentStateInfo(), "Home:A");
  EXPECT_EQ(FunctionStateMachineDebugUtil::GetStateNum(), 1);
  FunctionStateMachineDebugUtil::Clear();
}

}  // namespace
}  // namespace kiv
