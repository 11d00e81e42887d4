/*
 * Translates server records into the forms the running game uses. The parsing helpers replace
 * absent or unusable text with defaults, and the builders collect a deck's items and skills into
 * effect data for the open command. ApplyPollResult serves both the start and the poll command: it
 * refreshes the times, stamina, advertisements and tap setting in the shared state, then adds each
 * usable hit.
 */
#include "game/ingame/command/InGameResultIngest.h"

#include <algorithm>
#include <exception>

#include "framework/core/log/KivLog.h"
#include "framework/core/log/KivLogTag.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

namespace {

// Keeps the order of first appearance. The search is linear.
template <class T>
void AppendUnique(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// Absent or empty text is an expected case and gives the default quietly; only text that fails to
// parse is logged.
Stamina ParseStaminaText(const std::optional<std::string>& text) {
  if (!text || text->empty()) return Stamina();
  if (const auto value = plat::Decimal::TryParse(*text)) return Stamina(*value);
  kiv::KivLog::WarningLog([&] { return "the energy \"" + *text + "\" is not a number; 0 is used"; },
                          kiv::KivLogTag::ProjectLogTagHash);
  return Stamina();
}

// Accepts values from 0 up to but not including NUM; anything outside, NUM itself included,
// becomes S. Later code can therefore count on a real size.
EZavoType ParseInGameZavoType(const std::optional<std::string>& text) noexcept {
  const EZavoType type = ParseEnum<EZavoType>(text);
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value < static_cast<std::int32_t>(EZavoType::NUM) ? type : EZavoType::S;
}

// Entry n-1 belongs to a deck of n cells, and larger decks use the last entry. With 3 offsets, 2
// cells give index 1 and 5 cells give min(4, 2) = 2. Zero cells are handled apart because the
// unsigned cellCount - 1 would wrap to a huge number and select the last entry.
std::array<float, 3> PickInGameDetailOffset(const std::vector<std::array<float, 3>>& list,
                                            std::size_t cellCount) noexcept {
  if (list.empty()) return {0, 0, 0};
  const std::size_t index = cellCount == 0 ? 0 : std::min(cellCount - 1, list.size() - 1);
  return list[index];
}

std::shared_ptr<InGameItemUseEffectParameter> BuildItemUseEffectParameter(
    const std::vector<std::shared_ptr<DeckItem>>& items) {
  auto parameter = std::make_shared<InGameItemUseEffectParameter>();
  for (const auto& item : items) {
    if (!item || !item->item || !item->item->itemMaster) continue;
    parameter->ItemUseEffectDataArray.push_back(
        {DeckPosition(item->position), item->item->itemMaster->imageUrl.value_or("")});
  }
  return parameter;
}

// Groups skills by effect type in two parallel arrays, where the same index means the same type.
// For type A at position 1 with range {1, 2}, type B at 3, then A at 2 with range {2, 3}, there
// are two groups, and group A holds tackles {1, 2} and cells {1, 2, 3}.
std::shared_ptr<InGameSkillEffectParameterContainer> BuildSkillEffectParameterContainer(
    const std::optional<std::vector<std::shared_ptr<DeckSkill>>>& skills) {
  auto container = std::make_shared<InGameSkillEffectParameterContainer>();
  if (!skills) return container;
  for (const auto& skill : *skills) {
    if (!skill || !skill->tackleSkill) continue;
    const ETackleSkillEffectType type = skill->tackleSkill->effectTypeValue();
    auto found = std::find(container->SkillEffectTypeArray.begin(), container->SkillEffectTypeArray.end(), type);
    InGameSkillEffectParameter* parameter = nullptr;
    if (found == container->SkillEffectTypeArray.end()) {
      container->SkillEffectTypeArray.push_back(type);
      container->InGameSkillEffectParameterArray.push_back({});
      // The pointer is good only for this pass of the loop, since a later push_back may move the
      // array's elements.
      parameter = &container->InGameSkillEffectParameterArray.back();
      parameter->SkillEffectType = type;
    } else {
      parameter = &container->InGameSkillEffectParameterArray[static_cast<std::size_t>(
          found - container->SkillEffectTypeArray.begin())];
    }
    AppendUnique(parameter->SkillTackleDeckPositionArray, DeckPosition(skill->position));
    if (skill->positionsInRange) {
      for (const std::int32_t p : *skill->positionsInRange) AppendUnique(parameter->EffectDeckCellPositionArray, DeckPosition(p));
    }
  }
  return container;
}

void ApplyPollResult(InGameRuntimeState& state, const GamePollResult& result, bool isStart) {
  const plat::DateTime now = plat::DateTime::UtcNow();
  plat::DateTime willEndAt = plat::DateTime::MinValue();
  bool hasEnd = false;
  if (!result.IsWillEndAtNull()) {
    try {
      willEndAt = result.willEndAtDateTime();
      hasEnd = true;
    } catch (const std::exception& e) {
      kiv::KivLog::WarningLog([&] { return std::string("the game's end time does not parse: ") + e.what(); },
                              kiv::KivLogTag::ProjectLogTagHash);
    }
  }
  // Without a usable end time this stores MinValue.
  if (isStart) state.GameEndTime = willEndAt;
  // A game without an end counts as one with no time left.
  state.GameTotalPlayTime = hasEnd ? static_cast<float>((willEndAt - now).TotalSeconds()) : 0.0f;
  // Both times are counted from now at every reply: an end 90 seconds ahead sets both to 90.
  state.GameRemainingTime = state.GameTotalPlayTime;
  if (!isStart) state.GameStartStaminaValue = ParseStaminaText(result.currentEnergy);
  // The state gets its own list, so a holder of the previous one keeps it unchanged. A reply
  // without ads clears the field.
  state.AdvertisementDataArray =
      result.ads ? std::make_shared<const std::vector<std::shared_ptr<Advertisement>>>(*result.ads) : nullptr;
  state.PreventTapWhileNotHit = result.preventTapWhileNotHit;
  if (!result.hits) return;
  for (const auto& hit : *result.hits) {
    if (!hit) continue;
    plat::DateTime expiresAt;
    plat::DateTime hitAt;
    try {
      // Both times are read before anything is stored, so a hit with one bad time is dropped whole
      // while the remaining hits are still handled.
      expiresAt = hit->expiresAtDateTime();
      hitAt = hit->hitAtDateTime();
    } catch (const std::exception& e) {
      kiv::KivLog::WarningLog([&] { return "the hit " + hit->id.value_or("") + " was dropped: " + e.what(); },
                              kiv::KivLogTag::ProjectLogTagHash);
      continue;
    }
    static const std::string kNoText;
    state.LatestPollingResult.AddHitZavoData(DeckPosition(hit->position), expiresAt, hitAt, hit->id ? *hit->id : kNoText,
                                             ParseInGameZavoType(hit->zavoType), hit->tackleBroken, hit->tackleRevived,
                                             hit->lineBreakRate ? *hit->lineBreakRate : kNoText,
                                             hit->currentWhaleHitWeight.value_or(0));
  }
}

}  // namespace nerolu
