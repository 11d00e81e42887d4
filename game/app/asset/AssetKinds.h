#pragma once
// The enumerations the asset loader names files by that are not the server's: the
// whales, and the kinds of in-game action settings (each member's name is the name of
// its settings file). Member names come from EnumTraits, as for the server's enumerations.

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/protocol/EnumText.h"

namespace nerolu {

enum class WhaleType : std::int32_t { BlueWhale = 0, SpermWhale = 1, Beluga = 2, Num = 3 };

enum class InGameTackleActionKind : std::int32_t {
  WaitZavo = 0, HitZavo = 1, HookingSuccess = 2, HookingFailed = 3, Fight = 4, Win = 5, Lose = 6, Break = 7,
  Revival = 8, ZavoPick = 9, Broken = 10, BreakNoTap = 11, RevivalNoTap = 12, MissTap = 13, Test = 14, None = 15,
  Num = 16,
};
enum class InGameTackleMultiHitActionKind : std::int32_t { MultiHit = 0, None = 1, Num = 2 };
enum class InGameLandActionKind : std::int32_t {
  ZavoEntryFew = 0, ZavoLeaveFew = 1, ZavoEntryMany = 2, ZavoLeaveMany = 3, ForceChange = 4,
};
enum class InGameCutSceneKind : std::int32_t { AllSkillEffect = 0, AllItemUseEffect = 1, None = 2, Num = 3, ForceChange = 4 };
enum class InGameRandomActionKind : std::int32_t { SeagullEntryAndExit = 0, SeagullCross = 1, Num = 2 };
enum class ETackleShapeType : std::int32_t { Type1 = 0 };

template <>
struct EnumTraits<WhaleType> {
  static constexpr std::string_view names[4] = {"BlueWhale", "SpermWhale", "Beluga", "Num"};
};
template <>
struct EnumTraits<InGameTackleActionKind> {
  static constexpr std::string_view names[17] = {
      "WaitZavo", "HitZavo", "HookingSuccess", "HookingFailed", "Fight",        "Win",     "Lose", "Break", "Revival",
      "ZavoPick", "Broken",  "BreakNoTap",     "RevivalNoTap",  "MissTap",      "Test",    "None", "Num"};
};
template <>
struct EnumTraits<InGameTackleMultiHitActionKind> {
  static constexpr std::string_view names[3] = {"MultiHit", "None", "Num"};
};
template <>
struct EnumTraits<InGameLandActionKind> {
  static constexpr std::string_view names[5] = {"ZavoEntryFew", "ZavoLeaveFew", "ZavoEntryMany", "ZavoLeaveMany",
                                                "ForceChange"};
};
template <>
struct EnumTraits<InGameCutSceneKind> {
  static constexpr std::string_view names[5] = {"AllSkillEffect", "AllItemUseEffect", "None", "Num", "ForceChange"};
};
template <>
struct EnumTraits<InGameRandomActionKind> {
  static constexpr std::string_view names[3] = {"SeagullEntryAndExit", "SeagullCross", "Num"};
};
template <>
struct EnumTraits<ETackleShapeType> {
  static constexpr std::string_view names[1] = {"Type1"};
};

/// The name of member `value` of E; throws std::out_of_range for a value that is not one.
template <class E>
[[nodiscard]] std::string_view MemberName(E value) {
  const auto& names = EnumTraits<E>::names;
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(std::size(names))) {
    throw std::out_of_range("the value " + std::to_string(index) + " is not a member of the enumeration");
  }
  return names[static_cast<std::size_t>(index)];
}

}  // namespace nerolu
