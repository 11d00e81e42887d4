/*
 * Holds the logger's process-wide state, an on/off switch and a minimum level, in two independent
 * atomics, so threads can read or change them without a lock. The levelled calls end in empty
 * bodies or in a helper that runs the factory and drops its text. IsLevelEnabled combines both
 * values for callers, while the titled ColorLog looks at the switch alone.
 */
#include "framework/core/log/KivLog.h"

#include <atomic>
#include <cstdint>

#include "framework/core/thread/ThreadUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/text/Format.h"

namespace kiv {

namespace {

std::atomic<bool> g_isEnableLog{true};
std::atomic<int> g_minimumLevel{static_cast<int>(KivLogLevel::Verbose)};

// The line break of the platform the client runs on.
constexpr std::string_view NewLine = "\n";

void Discard(const KivLog::MessageFactory& messageFactory) {
  // An empty std::function would throw when called, hence the test. The factory runs even while
  // logging is off, so its side effects still happen.
  if (messageFactory) (void)messageFactory();
}

}  // namespace

void KivLog::Initialize() noexcept { g_isEnableLog.store(false); }
bool KivLog::IsEnableLog() noexcept { return g_isEnableLog.load(); }
void KivLog::SetIsEnableLog(bool isEnableLog) noexcept { g_isEnableLog.store(isEnableLog); }
KivLogLevel KivLog::MinimumLevel() noexcept { return static_cast<KivLogLevel>(g_minimumLevel.load()); }
void KivLog::SetMinimumLevel(KivLogLevel level) noexcept { g_minimumLevel.store(static_cast<int>(level)); }

bool KivLog::IsLevelEnabled(KivLogLevel level) noexcept {
  // With the minimum at Warning (3), Info (2) fails and Error (4) passes; a minimum of None (99)
  // stops Error as well.
  return IsEnableLog() && static_cast<int>(level) >= g_minimumLevel.load();
}

void KivLog::SetFrameworkLogEnable() {
  KivLogTag::AddEnableTag(KivLogTag::FrameworkLogTagHash, {"FrameworkLogTag", true});
}

void KivLog::SetProjectLogEnable() { KivLogTag::AddEnableTag(KivLogTag::ProjectLogTagHash, {"ProjectLogTag", true}); }

void KivLog::VerboseLog(std::string_view, std::int64_t) {}
void KivLog::VerboseLog(const MessageFactory& messageFactory, std::int64_t) { Discard(messageFactory); }
void KivLog::DebugLog(std::string_view, std::int64_t) {}
void KivLog::DebugLog(const MessageFactory& messageFactory, std::int64_t) { Discard(messageFactory); }
void KivLog::InfoLog(std::string_view, std::int64_t) {}
void KivLog::InfoLog(const MessageFactory& messageFactory, std::int64_t) { Discard(messageFactory); }
void KivLog::WarningLog(std::string_view, std::int64_t) {}
void KivLog::WarningLog(const MessageFactory& messageFactory, std::int64_t) { Discard(messageFactory); }
void KivLog::ErrorLog(std::string_view, std::int64_t) {}
void KivLog::ErrorLog(const MessageFactory& messageFactory, std::int64_t) { Discard(messageFactory); }
void KivLog::Out(KivLogLevel, std::int64_t, std::string_view) {}
void KivLog::ColorLog(std::string_view, std::string_view, std::int64_t, KivLogLevel) {}

void KivLog::ColorLog(std::string_view color, std::string_view title, std::string_view message) {
  if (!IsEnableLog()) return;
  const std::int64_t frame = ThreadUtil::IsMainThread() ? plat::Time::frameCount() : -1;
  // Frame 120 and title Load give the coloured text FC:120:Load; the message follows on its own
  // line, outside the colour.
  plat::Debug::Log(plat::Format("<color={0}>FC:{1}:{2}</color> {3}{4}", color, frame, title, NewLine, message));
}

}  // namespace kiv
