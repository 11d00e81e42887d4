// Fuzzes the readers of the in-game action data: an action-state asset (the cut-scene,
// random and skill assets) read, merged into player data and played on a world, with the
// setup text of every entry parsed by its kind; a state-settings asset built into a
// machine; and the hit-sign and seagull rules fed the input as draws. Each reader either
// reads or fails with its reader's exception (the presentation kinds' setup reader
// included); the rules draw at most once per cell (the
// seagull exactly once) and never cross without an entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/actionstate/ActionStateSettingsAssetParser.h"
#include "framework/logic/actionsystem/DefaultActionWorld.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/skillanim/PresentationSupport.h"
#include "game/ingame/presentation/skillanim/SkillAnimActionStateSystems.h"
#include "game/ingame/presentation/tackleanim/TackleAnimActionStateSystems.h"
#include "game/ingame/random/InGameSignRules.h"

namespace {

class FuzzActionOwner final : public kiv::IDisposeObject {
 public:
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}

 private:
  kiv::OwnerGuard ownerGuard_{this};
};

/// The input's bytes as uniform draws, then zeros.
class FuzzDraws final : public nerolu::InGameSignDraws {
 public:
  FuzzDraws(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  [[nodiscard]] float Percent() override { return 100.0f * Next(); }
  [[nodiscard]] std::int32_t WholePercent() override { return static_cast<std::int32_t>(100.0f * Next()); }
  [[nodiscard]] std::int32_t Half() override { return Next() < 0.5f ? 0 : 1; }
  [[nodiscard]] std::int32_t FakeZavoType() override { return static_cast<std::int32_t>(4.0f * Next()); }
  int taken = 0;

 private:
  float Next() {
    ++taken;
    const std::uint8_t byte = position_ < size_ ? data_[position_++] : 0;
    return static_cast<float>(byte) / 256.0f;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

void FuzzRules(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return;
  FuzzDraws draws(data + 12, size - 12);
  const nerolu::InGameHitSignRates rates{static_cast<float>(data[0] % 8), static_cast<float>(data[1] % 101),
                                         static_cast<float>(data[2] % 101), static_cast<float>(data[3] % 101),
                                         static_cast<float>(data[4] % 101)};
  nerolu::InGameHitSignCell cell;
  cell.State = static_cast<nerolu::InGameHitSignState>(data[5] % 4);
  cell.TackleAction = static_cast<nerolu::InGameTackleActionKind>(data[6] % 16);
  cell.IsExistZavo = (data[7] & 1) != 0;
  if ((data[7] & 2) != 0) cell.HitRemainSec = static_cast<double>(static_cast<std::int8_t>(data[8])) / 2.0;
  const int before = draws.taken;
  const nerolu::InGameHitSignStep step = nerolu::DecideHitSignStep(cell, rates, draws);
  if (draws.taken - before > 1) std::abort();
  if (step == nerolu::InGameHitSignStep::ShowReal && !cell.HitRemainSec) std::abort();
  const nerolu::InGameSeagullRates seagull{static_cast<float>(data[9] % 20), static_cast<float>(data[10] % 101),
                                           static_cast<float>(data[11] % 101)};
  const int seagullBefore = draws.taken;
  const nerolu::InGameSeagullDraw draw = nerolu::DecideSeagullDraw(data[9] % 12, seagull, draws);
  if (draws.taken - seagullBefore != 1 || (draw.Cross && !draw.Entry)) std::abort();
}

}  // namespace

/// The presentation kinds' setup reader over the text, with every field shape the kinds
/// read (their key names): it reads or fails with the JSON reader's exception.
void FuzzKindSetups(const std::string& text) {
  try {
    const nerolu::InGameActionSetupReader reader(text);
    bool flag = false;
    std::int32_t number = 0;
    float seconds = 0.0f;
    std::string name;
    glm::vec3 vector{0.0f};
    glm::vec4 colour{1.0f};
    for (const char* key : {"isSetDefaultSortLayer", "isDeckSelectBlink", "isForce", "isReturnDefault",
                            "isControlByVariable", "isStay", "isBoolFlag"}) {
      reader.Read(key, flag);
    }
    for (const char* key : {"easeType", "sortLayer", "targetType", "tackleActionKind", "skillEffectType", "sound",
                            "seagullState", "actionType", "cutSceneType", "vibrationType", "enumId"}) {
      reader.Read(key, number);
    }
    reader.Read("time", seconds);
    reader.Read("floatValue", seconds);
    reader.Read("animName", name);
    reader.Read("stringValue", name);
    reader.Read("offset", vector);
    reader.Read("color", colour);
    reader.Read("colorValue", colour);
  } catch (const nlohmann::json::exception&) {
  }
  // The skill and tackle skeleton and effect kinds read their own setups, with the 64-bit
  // offset key among them.
  const auto read = [&text](auto make) {
    try {
      make(text);
    } catch (const nlohmann::json::exception&) {
    }
  };
  read([](const std::string& t) { (void)nerolu::SkillEffectSetupData(t); });
  read([](const std::string& t) { (void)nerolu::SkillMaterialSetupData(t); });
  read([](const std::string& t) { (void)nerolu::SkillSpineAnimSetupData(t); });
  read([](const std::string& t) { (void)nerolu::SkillAnimSetupData(t); });
  read([](const std::string& t) { (void)nerolu::TackleAnimSetupData(t); });
  read([](const std::string& t) { (void)nerolu::TackleSpineAnimSetupData(t); });
  read([](const std::string& t) { (void)nerolu::TackleEffectSetupData(t); });
  read([](const std::string& t) {
    std::int64_t hash = 0;
    nerolu::ReadPresentationSetupInt64(t, "effectOffsetKeyHash", hash);
  });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzRules(data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzKindSetups(text);
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return 0;
  try {
    kiv::ActionStateSettings settings;
    j.get_to(settings);
    auto playerData = std::make_shared<kiv::ActionStatePlayerData>(32, std::weak_ptr<kiv::IActionStateDataParser>(),
                                                                   std::any(), "fuzz", "");
    kiv::ActionStateSettingsAssetParser::Merge(settings, *playerData);
    auto world = std::make_shared<kiv::DefaultActionWorld>();
    auto player = kiv::ActionStatePlayer<FuzzActionOwner>::Create(std::make_shared<FuzzActionOwner>(), world, nullptr);
    plat::Task<> setup = player->SetupAsync(playerData, {});
    if (setup.IsCompletedSuccessfully()) {
      player->Play(kiv::IActionStatePlayer::CompleteCallback{}, false);
      for (int i = 0; i < 8; ++i) world->UpdateFrame(0.25f, {});
    } else if (setup.IsCompleted()) {
      try {
        setup.Result();
      } catch (const nlohmann::json::exception&) {
      } catch (const std::bad_cast&) {
      }
    }
    world->TerminateWorld();
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  } catch (const std::bad_cast&) {
  }
  try {
    const kiv::KivStateSettings states = j.get<kiv::KivStateSettings>();
    auto owner = std::make_shared<FuzzActionOwner>();
    auto machine = kiv::FunctionStateMachine<FuzzActionOwner>::Create(owner);
    machine->LoadSettings(states);
    machine->Start();
    machine->UpdateStateMachineRecursion(0.1f);
    machine->Dispose();
  } catch (const nlohmann::json::exception&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
