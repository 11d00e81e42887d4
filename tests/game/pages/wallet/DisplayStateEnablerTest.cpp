// The display-state enablers: one change leaves exactly the matching top active, each top
// hears the change (with its extra parameter) before its activity changes, a repeat starts
// the shown top over, and nothing else moves them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/KivEvent.h"
#include "game/pages/wallet/ChangeUIWalletV2TopDisplayStateEventParameter.h"
#include "game/pages/wallet/UIWalletV2TopDisplayStateEnabler.h"
#include "game/pages/wallet/UIWalletV2TopWalletTopExtraParameter.h"
#include "game/pages/wallet/WalletV2Event.h"
#include "platform/engine/GameObject.h"
#include "tests/game/pages/wallet/WalletPageTestSupport.h"

namespace nerolu::test {
namespace {

// Publishes display-state changes to five real enablers and checks what each one does to its top.
// The fixture builds a page in which enabler N targets top N, so a state's number also serves as
// the index into the tops, enablers and recorders. A change goes out as an event, the enablers
// call their tops, and a recording component on each top notes the call. Tests then compare those
// notes with the tops' active flags. Notes pile up across changes until they are cleared.
struct EnablerCall {
  bool isEnable;
  // Kept only to compare identity; it owns nothing, so the test must hold the parameter for as
  // long as it compares.
  const IChangeUIWalletV2TopDisplayExtraParameter* extra;
  bool activeAtCall;
};

class EnablerRecordingTop final : public plat::Cloneable<EnablerRecordingTop, UIWalletV2TopDisplayStateEnablerTarget> {
 public:
  void SetTargetEnable(bool isEnable,
                       const std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter>& extraParameter) override {
    // The active flag is read during the call itself, which is what makes the order of call and
    // activity change visible afterwards.
    calls.push_back({isEnable, extraParameter.get(), gameObject().activeSelf()});
  }
  std::vector<EnablerCall> calls;
};

class DisplayStateEnablerTest : public WalletPageFixture {
 protected:
  void SetUp() override {
    WalletPageFixture::SetUp();
    page = plat::GameObject::CreateUI("Page");
    auto enablers = plat::GameObject::CreateUI("Enablers", page.get());
    auto tops = plat::GameObject::CreateUI("Tops", page.get());
    for (int kind = 0; kind < 5; ++kind) {
      auto top = plat::GameObject::CreateUI("Top" + std::to_string(kind), tops.get());
      // With top 0 shown at the start, a first change to 1 has to hide one top as well as show
      // another.
      top->SetActive(kind == 0);  // as the scene leaves them
      topObjects.push_back(top);
      recorders.push_back(top->AddComponent<EnablerRecordingTop>());
      auto enablerObject = plat::GameObject::CreateUI("Enabler" + std::to_string(kind), enablers.get());
      auto enabler = enablerObject->AddComponent<UIWalletV2TopDisplayStateEnabler>();
      enabler->walletKind = static_cast<UIWalletV2TopDisplayState>(kind);
      // The path climbs from the enabler: for Enabler3, ".." is Enablers, "../.." is Page, then
      // down to Tops/Top3. Renaming or nesting these objects breaks the lookup.
      enabler->target.SetPath("../../Tops/Top" + std::to_string(kind));
      enablerObjects.push_back(enablerObject);
    }
  }

  // The state is a plain int so that a test can send a number outside 0 to 4. Callers check
  // results right after this returns, so they rely on the event being handled before Publish comes
  // back.
  static void Change(int state, std::shared_ptr<IChangeUIWalletV2TopDisplayExtraParameter> extra = nullptr,
                     std::int64_t attribute = WalletV2Event::EventAtt) {
    kiv::KivEvent::Publish(ChangeUIWalletV2TopDisplayStateEventParameter(
        WalletV2Event::ChangeTopDisplayState, attribute, static_cast<UIWalletV2TopDisplayState>(state),
        std::move(extra)));
  }
  [[nodiscard]] std::vector<bool> Active() const {
    std::vector<bool> active;
    for (const auto& top : topObjects) active.push_back(top->activeSelf());
    return active;
  }
  void ClearCalls() {
    for (const auto& r : recorders) r->calls.clear();
  }

  std::shared_ptr<plat::GameObject> page;
  std::vector<std::shared_ptr<plat::GameObject>> topObjects;
  std::vector<std::shared_ptr<plat::GameObject>> enablerObjects;
  std::vector<std::shared_ptr<EnablerRecordingTop>> recorders;
};

TEST_F(DisplayStateEnablerTest, EachStateShowsOnlyItsTopWhichStartsWhileStillInactive) {
  // Each state differs from the one shown before it (0 from SetUp, then 1, 4, 2, 3, 0), so each
  // pass really switches tops.
  for (int state : {1, 4, 2, 3, 0}) {
    SCOPED_TRACE(state);
    ClearCalls();
    // Must be read before the change. It is false in each pass here, so a top activated ahead of
    // its call would record true and fail the last check.
    const bool wasActive = topObjects[static_cast<std::size_t>(state)]->activeSelf();
    auto extra = std::make_shared<UIWalletV2TopWalletTopExtraParameter>(true, false);
    Change(state, extra);
    std::vector<bool> expected(5, false);
    expected[static_cast<std::size_t>(state)] = true;
    EXPECT_EQ(Active(), expected);
    for (int kind = 0; kind < 5; ++kind) {
      const auto& calls = recorders[static_cast<std::size_t>(kind)]->calls;
      ASSERT_EQ(calls.size(), 1u) << "every top hears every change";
      EXPECT_EQ(calls[0].isEnable, kind == state);
      EXPECT_EQ(calls[0].extra, extra.get()) << "every top is handed the change's extra parameter";
    }
    // The shown top starts before its object turns active (it was inactive unless shown).
    EXPECT_EQ(recorders[static_cast<std::size_t>(state)]->calls[0].activeAtCall, wasActive);
  }
  // A top being hidden stops while still active.
  Change(1);
  // Drops the call that showed top 1, so at(0) below is the one that hides it.
  ClearCalls();
  Change(3);
  EXPECT_TRUE(recorders[1]->calls.at(0).activeAtCall);
  EXPECT_FALSE(recorders[1]->calls.at(0).isEnable);
}

TEST_F(DisplayStateEnablerTest, TheShownStateAgainStartsItsTopOver) {
  Change(2);
  Change(2);
  // Ignoring a state that is already shown would leave one call here instead of two.
  ASSERT_EQ(recorders[2]->calls.size(), 2u);
  EXPECT_TRUE(recorders[2]->calls[0].isEnable);
  EXPECT_TRUE(recorders[2]->calls[1].isEnable);
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(DisplayStateEnablerTest, AStateNoEnablerAnswersLeavesEveryTopInactive) {
  // No enabler has kind 7, so each one finds a mismatch and switches its top off, including top 0,
  // which was shown.
  Change(7);
  EXPECT_EQ(Active(), (std::vector<bool>(5, false)));
  // at(0) throws on an empty list, so this also demands that each top was told.
  for (const auto& r : recorders) EXPECT_FALSE(r->calls.at(0).isEnable);
}

TEST_F(DisplayStateEnablerTest, OtherEventsAndOtherAttributesChangeNothing) {
  const auto before = Active();
  // Another wallet page id, a change under another attribute, and the change's id without
  // its record.
  kiv::KivEvent::Publish(WalletV2Event::PostLoadSpendingTop, WalletV2Event::EventAtt);
  Change(3, nullptr, kiv::Kiv::H("Other"));
  // Id and attribute both match here; only the typed parameter is absent, so the enablers must
  // check for it before reading a state.
  kiv::KivEvent::Publish(WalletV2Event::ChangeTopDisplayState, WalletV2Event::EventAtt);
  EXPECT_EQ(Active(), before);
  for (const auto& r : recorders) EXPECT_TRUE(r->calls.empty());
}

TEST_F(DisplayStateEnablerTest, AnEnablerListensOnlyWhileItsObjectLives) {
  // The fixture's vector still holds a pointer to this object, so it is the destruction, not the
  // last reference going away, that ends the listening.
  plat::Object::DestroyImmediate(enablerObjects[4].get());
  Change(4);
  EXPECT_TRUE(recorders[4]->calls.empty());
  // Enabler 0 still hides its top, but nobody is left to show top 4.
  EXPECT_EQ(Active(), (std::vector<bool>(5, false)));
}

}  // namespace
}  // namespace nerolu::test
