/*
 * Selects the active chain by name, builds RPC facades on its endpoint, and paces outgoing
 * requests. InitializeServiceAsync must run first: it makes the initial selection and installs in
 * KivRpcClient a hook that leads back to WaitChainRequestIntervalAsync. CreateWeb3 takes its
 * endpoint from GetRpcUrl, which prefers the process-wide override and otherwise needs a selected
 * chain. The selection belongs to one controller, while the override, the header settings, the
 * hook and the pacing counters are shared by the whole process.
 */
#include "framework/chain/EvmChainController.h"

#include <algorithm>
#include <charconv>

#include "framework/chain/crypto/Hex.h"
#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/chain/rpc/KivWeb3.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "platform/async/Awaitables.h"
#include "platform/numeric/Exceptions.h"
#include "platform/time/DateTime.h"

namespace kiv {

const plat::Decimal EvmChainController::ErrorReturnValue = plat::Decimal::MinusOne;
std::optional<std::string> EvmChainController::CustomRpcUrl;

namespace {

// The pacing state: process-wide, shared by every controller and every transport, kept
// without a lock (requests start on the main thread).
plat::DateTime g_lastChainRequestUtcTime = plat::DateTime::MinValue();
// Requests let through without a wait since the last paced one.
std::int32_t g_continuousRequesterCount = 0;

// Spaces, slashes and empty text are refused: "1.0.2" passes, "My App" does not. The explicit
// ASCII ranges keep the answer independent of the locale.
bool IsHttpToken(std::string_view text) {
  if (text.empty()) return false;
  static constexpr std::string_view kSpecial = "!#$%&'*+-.^_`|~";
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kSpecial.find(c) != std::string_view::npos;
  });
}

// The pacing hook: paces through the controller while it lives (a destroyed one lets
// requests pass).
plat::Task<> PaceThrough(std::weak_ptr<plat::Object> weak, plat::CancellationToken token) {
  // The locked pointer lives in the coroutine frame, so the controller cannot be destroyed while
  // the wait below is suspended.
  const auto controller = std::dynamic_pointer_cast<EvmChainController>(weak.lock());
  if (!controller) co_return;
  co_await controller->WaitChainRequestIntervalAsync(std::move(token));
}

}  // namespace

EvmChainController::EvmChainController()
    : deadline_(plat::DateTime::UtcNow().ToUnixTimeSeconds() + 86400) {}

// The new object gets its own ownerGuard_ from the member initializer, while the deadline is
// carried over and not counted afresh.
EvmChainController::EvmChainController(const EvmChainController& other)
    : Cloneable(other),
      chainControllerSettings(other.chainControllerSettings),
      CurrentChainSettings(other.CurrentChainSettings),
      deadline_(other.deadline_) {}

EvmChainController::~EvmChainController() = default;

std::string EvmChainController::NoChainSelectedMessage() {
  return "No chain is selected: config \"DefaultChain\" names no entry of the chain settings.";
}

plat::Task<> EvmChainController::InitializeServiceAsync(plat::CancellationToken) {
  SelectCurrentChain(KivConfig::String(Kiv::H("DefaultChain")));
  // The weak capture keeps this process-wide hook from prolonging the controller's life.
  // PaceThrough receives its own copy, so a suspended wait does not depend on the lambda, which
  // another controller's initialization may replace.
  KivRpcClient::WaitIntervalFunc = [weak = WeakSelf()](plat::CancellationToken token) {
    return PaceThrough(weak, std::move(token));
  };
  co_return;
}

plat::Task<> EvmChainController::OnAllServiceInitializedAsync(plat::CancellationToken) { co_return; }

// Dropping the actions releases whatever they captured. The pacing hook is not removed here.
void EvmChainController::Dispose() {
  BeginLoadAction = nullptr;
  EndLoadAction = nullptr;
  ServiceMonoBehaviourBase::Dispose();
}

// The first entry with exactly this name wins and null entries are skipped. An unknown name leaves
// the previous selection in place.
void EvmChainController::SelectCurrentChain(std::string_view chainName) {
  if (!chainControllerSettings) return;
  for (const auto& entry : chainControllerSettings->chainSettingsList) {
    if (entry && entry->chainName == chainName) {
      CurrentChainSettings = entry;
      return;
    }
  }
}

std::shared_ptr<const EvmChainSettings> EvmChainController::GetChainSettingsByChainId(std::string_view chainId) const {
  if (!chainControllerSettings) return nullptr;
  for (const auto& entry : chainControllerSettings->chainSettingsList)
    if (entry && entry->chainId == chainId) return entry;
  return nullptr;
}

// The reference is good only while CurrentChainSettings keeps that entry alive, so do not use it
// after a suspension, during which another chain may be selected.
const EvmChainSettings& EvmChainController::RequireChain() const {
  if (!CurrentChainSettings) throw std::logic_error(NoChainSelectedMessage());
  return *CurrentChainSettings;
}

std::string EvmChainController::GetRpcUrl() {
  if (CustomRpcUrl) return *CustomRpcUrl;
  // This comes before the chain check, so the headers are emptied even when RequireChain throws.
  // Headers added by AddDefaultHeaderValue therefore outlast a CreateWeb3 call only while
  // CustomRpcUrl is set.
  KivRpcClient::DefaultHeaderList.clear();
  return RequireChain().chainRpcEndPointUrl;
}

// An override removes every entry with the same key, compared case-sensitively; otherwise
// duplicates stay side by side.
void EvmChainController::AddDefaultHeaderValue(std::string key, std::string value, bool isOverride) {
  auto& list = KivRpcClient::DefaultHeaderList;
  if (isOverride)
    list.erase(std::remove_if(list.begin(), list.end(), [&](const EvmHttpHeaderData& h) { return h.key == key; }),
               list.end());
  // The key may be moved only now, because the removal above compares against it.
  list.push_back(EvmHttpHeaderData{std::move(key), std::move(value)});
}

void EvmChainController::ClearDefaultHeaderValue() { KivRpcClient::DefaultHeaderList.clear(); }

void EvmChainController::SetProductInfoHeaderValue(std::string productName, std::string productVersion) {
  if (!IsHttpToken(productName) || !IsHttpToken(productVersion))
    throw plat::FormatException("The product name and version must be HTTP tokens.");
  KivRpcClient::ProductInfoHeaderValue = ProductInfoHeader{std::move(productName), std::move(productVersion)};
}

void EvmChainController::ClearProductInfoHeaderValue() { KivRpcClient::ProductInfoHeaderValue.reset(); }

std::unique_ptr<KivWeb3> EvmChainController::CreateWeb3(EvmAccountPtr account) {
  return std::make_unique<KivWeb3>(std::move(account), GetRpcUrl());
}

std::unique_ptr<KivWeb3> EvmChainController::CreateWeb3WithChainSettings(EvmAccountPtr account,
                                                                         const EvmChainSettings& chainSettings) {
  // Bypassing GetRpcUrl leaves the default header list untouched and needs no selected chain.
  return std::make_unique<KivWeb3>(std::move(account), chainSettings.chainRpcEndPointUrl, false);
}

plat::Task<> EvmChainController::WaitChainRequestIntervalAsync(plat::CancellationToken cancellationToken) {
  const EvmChainSettings& chain = RequireChain();
  // With a maximum of 3, three requests pass and the fourth goes on to the timed part; with 0,
  // every request does. Free passes do not touch the timestamp.
  if (g_continuousRequesterCount < chain.continuousRequesterCountMax) {
    ++g_continuousRequesterCount;
    co_return;
  }
  const std::int64_t elapsed = static_cast<std::int64_t>(
      (plat::DateTime::UtcNow() - g_lastChainRequestUtcTime).TotalMilliseconds());
  // With an interval of 1000 and a paced request 400 ms ago, 600 ms remain. The initial MinValue
  // timestamp makes the elapsed time huge, so the first paced request does not wait.
  const std::int64_t remaining = static_cast<std::int64_t>(chain.chainRequestIntervalMilliSeconds) - elapsed;
  if (remaining > 0)
    co_await plat::Delay(std::chrono::milliseconds(remaining), plat::DelayType::DeltaTime, plat::PlayerLoopTiming::Update,
                         cancellationToken);
  // Taken after the wait, so the next interval counts from the actual release. If the wait throws,
  // neither the time nor the count changes, and the next request is paced too.
  g_lastChainRequestUtcTime = plat::DateTime::UtcNow();
  g_continuousRequesterCount = 0;
}

void EvmChainController::ResetRequestPacing() noexcept {
  g_lastChainRequestUtcTime = plat::DateTime::MinValue();
  g_continuousRequesterCount = 0;
}

std::vector<std::uint8_t> EvmChainController::HexStringToByteArray(std::string_view hex) {
  return chain::HexPairsToBytes(hex);
}

int EvmChainController::GetDecimalAmount(float number) {
  char buffer[64];
  // Without a precision argument, to_chars writes the shortest text that reads back as the same
  // float: 0.25f gives "0.25" and the result 2, while 3.0f gives "3" and the result 0.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  const std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
  const auto point = text.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<int>(text.size() - point - 1);
}

}  // namespace kiv
