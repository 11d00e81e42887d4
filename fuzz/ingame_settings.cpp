// Fuzzes the in-game settings reader, the state-settings reader with the machine it builds,
// and a start or poll result read into the hit store: each either reads or fails with its
// reader's exception, and the store never holds a hit off the deck or beyond its records.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/app/settings/InGameSettings.h"
#include "game/ingame/command/InGameResultIngest.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace {

class FuzzStateOwner final : public kiv::IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}

 private:
  kiv::OwnerGuard ownerGuard_{this};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    const nerolu::InGameSettings settings = j.get<nerolu::InGameSettings>();
    (void)settings;
  } catch (const nlohmann::json::exception&) {
  }
  try {
    const kiv::KivStateSettings states = j.get<kiv::KivStateSettings>();
    auto owner = std::make_shared<FuzzStateOwner>();
    auto machine = kiv::FunctionStateMachine<FuzzStateOwner>::Create(owner);
    machine->LoadSettings(states);
    machine->Dispose();
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
  try {
    const auto poll = nerolu::GamePollResult::ReadJsonText(text);
    if (poll) {
      nerolu::InGameRuntimeState state;
      state.LatestPollingResult.Reset();
      nerolu::ApplyPollResult(state, *poll, true);
      nerolu::ApplyPollResult(state, *poll, false);
      const auto& hits = state.LatestPollingResult;
      if (hits.GetHitNum() > nerolu::InGameLatestPollingResult::Capacity) std::abort();
      for (std::int32_t i = 0; i < hits.GetHitNum(); ++i) {
        const int cell = hits.Records()[static_cast<std::size_t>(i)].DeckPosition.Value;
        if (cell < 1 || cell > 16) std::abort();
      }
    }
  } catch (const nlohmann::json::exception&) {
  }
  return 0;
}
