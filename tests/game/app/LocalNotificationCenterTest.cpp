// The energy and per-tackle level-up reminders: scheduled, replaced and cancelled on the
// device stand-in, remembered in the schedule save file, driven by published events on
// stepped frames with a fixed clock.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "game/app/notification/LocalNotificationCenter.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/ProjectSettings.h"
#include "platform/assets/AssetStore.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationSystem.h"
#include "platform/native/DeviceNotifications.h"
#include "platform/time/UtcClock.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu {
namespace {

using plat::native::DeviceNotifications;
using saved::ELocalNotificationKind;

class LocalNotificationCenterTest : public test::SaveDataFixture {
 protected:
  LocalNotificationCenterTest() {
    // Cleared here as well as in the destructor, so that the exact counts and removal lists hold
    // whatever ran before.
    DeviceNotifications::Reset();
    util = std::make_unique<ProjectUtil>(store, std::make_shared<ProjectSettings>(),
                                         std::make_shared<ProjectLocalizeSettings>());
    center = root->AddComponent<LocalNotificationCenter>();
    center->sender = std::make_shared<kiv::LocalNotificationSender>();
    // The sender is set before this first step, and each of the two start-up steps is run to its
    // end before the next. The first test then finds exactly one channel.
    auto init = center->InitializeServiceAsync({});
    engine.RunUntilComplete(init);
    auto connect = center->OnAllServiceInitializedAsync({});
    engine.RunUntilComplete(connect);
  }
  // The device state is cleared last, so that whatever disposing the center does to it is wiped
  // too.
  ~LocalNotificationCenterTest() override {
    center->Dispose();
    util->Dispose();
    DeviceNotifications::Reset();
  }

  // A missing time or a null tackle leaves the parameter out, which is how a test makes an event
  // without a time or an energy event without a tackle. The work may still be going on when this
  // returns.
  static void Announce(std::int64_t id, std::optional<plat::DateTime> time, const char* tackle = nullptr) {
    kiv::EventParameter ep(id);
    ep.AddAttribute(LocalNotificationEvent::EventAtt);
    if (time) ep.AddParameter(LocalNotificationParameter::Time, *time);
    if (tackle != nullptr) ep.AddParameter(LocalNotificationParameter::TackleId, std::string(tackle));
    kiv::KivEvent::Publish(ep);
  }
  static void PageLoaded(const char* page) {
    kiv::EventParameter ep(kiv::KivFrameworkEvent::PostPageLoad);
    ep.AddAttribute(kiv::KivFrameworkEvent::EventAtt);
    ep.AddParameter(kiv::KivFrameworkEventParameterId::PageName, std::string(page));
    kiv::KivEvent::Publish(ep);
  }
  // A fatal assertion inside a helper leaves only the helper, so after a failed wait the test body
  // still goes on to its own checks.
  void Settle() { ASSERT_TRUE(engine.RunUntil([&] { return !center->IsBusy(); })); }
  // Works in ticks, so the fraction of 90.7 seconds is still there in the announced time, and the
  // drop to 90 happens on the receiving side. A negative value gives a time in the past.
  [[nodiscard]] plat::DateTime In(double seconds) const {
    return plat::DateTime::UtcNow().AddTicks(static_cast<std::int64_t>(seconds * plat::TimeSpan::TicksPerSecond));
  }
  // Reads the deciphered file and not the center's memory. No file counts as no records, and a
  // UniqueId that is not a string reads as empty, so an energy record compares as its id with an
  // empty text.
  [[nodiscard]] std::vector<std::pair<std::int32_t, std::string>> Records() {
    std::vector<std::pair<std::int32_t, std::string>> out;
    if (!Exists("LocalNotificationData")) return out;
    const auto file = DecryptWithOpenssl("LocalNotificationData");
    for (const auto& r : file["ScheduleList"]) {
      out.emplace_back(r["Id"].get<std::int32_t>(), r["UniqueId"].is_string() ? r["UniqueId"].get<std::string>() : "");
    }
    return out;
  }
  [[nodiscard]] static std::vector<std::int32_t> PendingIds() {
    std::vector<std::int32_t> ids;
    for (const auto& s : DeviceNotifications::Pending()) ids.push_back(s.id);
    return ids;
  }

  // Time stands still between announcing and scheduling, which is why the delays can be compared
  // exactly: In(600) must give 600 and not 599.
  plat::ManualUtcClock clock;
  std::shared_ptr<kiv::EventDispatcher> events = std::make_shared<kiv::EventDispatcher>();
  // Must be declared before localization, which is constructed over it.
  plat::AssetStore assets{plat::AssetStoreSettings{folder.path() / "assets", folder.path() / "cache", nullptr}};
  plat::LocalizationSystem localization{assets};
  std::unique_ptr<ProjectUtil> util;
  std::shared_ptr<plat::GameObject> root = plat::GameObject::Create("Root");
  std::shared_ptr<LocalNotificationCenter> center;
};

TEST_F(LocalNotificationCenterTest, EnergyIsScheduledOnceReplacedByANewTimeAndCancelledInGame) {
  ASSERT_EQ(DeviceNotifications::Channels().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Channels()[0].id, "channelId");
  EXPECT_EQ(DeviceNotifications::Channels()[0].title, "Default Channel");
  EXPECT_EQ(DeviceNotifications::Channels()[0].description, "Generic notifications");
  EXPECT_EQ(DeviceNotifications::Channels()[0].importance, 4);

  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, In(-1));
  Settle();
  EXPECT_TRUE(DeviceNotifications::Schedules().empty()) << "a past time schedules nothing";

  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, In(90.7));
  Settle();
  ASSERT_EQ(DeviceNotifications::Schedules().size(), 1U);
  // A copy, because its id is still needed after the notification has been replaced.
  const auto first = DeviceNotifications::Schedules()[0];
  EXPECT_EQ(first.delaySeconds, 90) << "whole seconds, the fraction dropped";
  EXPECT_EQ(first.badgeCount, 1);
  EXPECT_EQ(first.channelId, "channelId");
  EXPECT_EQ(first.smallIcon, "icon_s");
  EXPECT_EQ(first.largeIcon, "icon_l");
  EXPECT_EQ(Records().size(), 1U);

  // The current time (energy already full) keeps the earlier notification.
  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, plat::DateTime::UtcNow().AddTicks(-1));
  Settle();
  EXPECT_EQ(PendingIds(), std::vector<std::int32_t>{first.id});

  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, In(600));
  Settle();
  ASSERT_EQ(DeviceNotifications::Pending().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending()[0].delaySeconds, 600);
  // The old id is removed exactly once and the new notification takes its place, leaving one
  // pending entry and one record. The earlier past time has added nothing to this list.
  EXPECT_EQ(DeviceNotifications::Removals(), std::deque<std::int32_t>{first.id});
  EXPECT_EQ(Records(), (std::vector<std::pair<std::int32_t, std::string>>{{DeviceNotifications::Pending()[0].id, ""}}));

  Announce(LocalNotificationEvent::UpdateLevelUpTime, In(30), "tackle-1");
  PageLoaded("Home");
  Settle();
  EXPECT_EQ(DeviceNotifications::Pending().size(), 2U) << "another page cancels nothing";
  PageLoaded("InGame");
  Settle();
  // Entering the game goes by kind: the 600-second energy entry goes, the 30-second level-up and
  // its record stay.
  ASSERT_EQ(DeviceNotifications::Pending().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending()[0].delaySeconds, 30) << "the level-up stays";
  ASSERT_EQ(Records().size(), 1U);
  EXPECT_EQ(Records()[0].second, "tackle-1");
}

TEST_F(LocalNotificationCenterTest, LevelUpsAreKeptPerTackle) {
  Announce(LocalNotificationEvent::UpdateLevelUpTime, In(100), "tackle-1");
  Announce(LocalNotificationEvent::UpdateLevelUpTime, In(200), "tackle-2");
  Settle();
  ASSERT_EQ(DeviceNotifications::Pending().size(), 2U);
  // Pending keeps the order of arrival, so the first entry belongs to tackle-1.
  const auto one = DeviceNotifications::Pending()[0].id;
  const auto two = DeviceNotifications::Pending()[1].id;
  EXPECT_NE(DeviceNotifications::Pending()[0].title, "") << "texts from the notification string table";

  // A removal is found by the tackle id alone and carries no time.
  Announce(LocalNotificationEvent::RemoveUpdateLevelUpTimeNotification, std::nullopt, "tackle-3");
  Settle();
  EXPECT_TRUE(DeviceNotifications::Removals().empty()) << "a tackle without a record cancels nothing";

  Announce(LocalNotificationEvent::RemoveUpdateLevelUpTimeNotification, std::nullopt, "tackle-1");
  Settle();
  EXPECT_EQ(DeviceNotifications::Removals(), std::deque<std::int32_t>{one});
  EXPECT_EQ(Records(), (std::vector<std::pair<std::int32_t, std::string>>{{two, "tackle-2"}}));
}

TEST_F(LocalNotificationCenterTest, OperationsRunInArrivalOrderAndAFailureLetsTheNextGoOn) {
  // Announced in one frame: each operation runs after the one before it has ended, so
  // the second replaces the first instead of both finding no record.
  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, In(100));
  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, std::nullopt);  // no time: fails, logged
  Announce(LocalNotificationEvent::UpdateEnergyFullRecovery, In(200));
  Announce(LocalNotificationEvent::UpdateLevelUpTime, In(50), "tackle-1");
  Announce(LocalNotificationEvent::RemoveUpdateLevelUpTimeNotification, std::nullopt, "tackle-1");
  // One wait covers all five operations, so IsBusy must stay true until the last has ended. The
  // 100-second entry is scheduled, the event without a time leaves it alone, 200 replaces it, and
  // the level-up is added and removed again, which leaves 200 alone.
  Settle();
  ASSERT_EQ(DeviceNotifications::Pending().size(), 1U);
  EXPECT_EQ(DeviceNotifications::Pending()[0].delaySeconds, 200);
  EXPECT_EQ(Records(), (std::vector<std::pair<std::int32_t, std::string>>{{DeviceNotifications::Pending()[0].id, ""}}));
}

}  // namespace
}  // namespace nerolu
