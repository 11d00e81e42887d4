#pragma once
// CommonSoundEvent: the game's common sounds, each the sound event named after its member
// (the sound-event settings are keyed by the hashes of these very names, misspellings
// included), and the table that plays them through the sound facade.

#include <cstdint>
#include <unordered_map>

#include "framework/core/util/Kiv.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

enum class CommonSoundEventEnum : std::int32_t {
  DecisionButtonSE = 0,
  CancelButtonSE = 1,
  InGameBgm = 2,
  HomeBgm = 3,
  TestBGM = 4,
  TestSE = 5,
  ZavoHitSE = 6,
  TapHitSE = 7,
  GetZavoSE = 8,
  GetWhalleSE = 9,
  AutoRepairSE = 10,
  BonusSE = 11,
  LureBoostSE = 12,
  ReelBoostSE = 13,
  RevivalSE = 14,
  ShieldSE = 15,
  StruggleZavoEffectSE = 16,
  BrakeResultEffectSE = 17,
  LineBraketEffectSE = 18,
  TackleBrakeEffectSE = 19,
  WhaleGetEffectSE = 20,
  RewardEffectSE = 21,
  EnhancementEffectSE = 22,
  GreatEnhancementEffect = 23,
  TackleBoxGreatSuccessEffectSE = 24,
  TackleBoxSuccessEffectSE = 25,
  RepairSuccessEffectSE = 26,
  RarelityUpSE = 27,
  UnlockEffectSE = 28,
  TackleBoxAfterMintGreatSuccessEffectSE = 29,
  BreakingNewsSE = 30,
  MysteryBoxEffectSE = 31,
  MintSuccessEffectSE = 32,
  MintGreatSuccessEffectSE = 33,
  RecycledSE = 34,
  BarrelRareSE = 35,
  BarrelEpicSE = 36,
  BarrelLegendarySE = 37,
  BarrelGrailSE = 38,
};

class CommonSoundEvent {
 public:
#define NEROLU_COMMON_SOUND(name) static constexpr std::int64_t name = kiv::Kiv::H(#name);
  NEROLU_COMMON_SOUND(DecisionButtonSE)
  NEROLU_COMMON_SOUND(CancelButtonSE)
  NEROLU_COMMON_SOUND(InGameBgm)
  NEROLU_COMMON_SOUND(HomeBgm)
  NEROLU_COMMON_SOUND(TestBGM)
  NEROLU_COMMON_SOUND(TestSE)
  NEROLU_COMMON_SOUND(ZavoHitSE)
  NEROLU_COMMON_SOUND(TapHitSE)
  NEROLU_COMMON_SOUND(GetZavoSE)
  NEROLU_COMMON_SOUND(GetWhalleSE)
  NEROLU_COMMON_SOUND(AutoRepairSE)
  NEROLU_COMMON_SOUND(BonusSE)
  NEROLU_COMMON_SOUND(LureBoostSE)
  NEROLU_COMMON_SOUND(ReelBoostSE)
  NEROLU_COMMON_SOUND(RevivalSE)
  NEROLU_COMMON_SOUND(ShieldSE)
  NEROLU_COMMON_SOUND(StruggleZavoEffectSE)
  NEROLU_COMMON_SOUND(BrakeResultEffectSE)
  NEROLU_COMMON_SOUND(LineBraketEffectSE)
  NEROLU_COMMON_SOUND(TackleBrakeEffectSE)
  NEROLU_COMMON_SOUND(WhaleGetEffectSE)
  NEROLU_COMMON_SOUND(RewardEffectSE)
  NEROLU_COMMON_SOUND(EnhancementEffectSE)
  NEROLU_COMMON_SOUND(GreatEnhancementEffect)
  NEROLU_COMMON_SOUND(TackleBoxGreatSuccessEffectSE)
  NEROLU_COMMON_SOUND(TackleBoxSuccessEffectSE)
  NEROLU_COMMON_SOUND(RepairSuccessEffectSE)
  NEROLU_COMMON_SOUND(RarelityUpSE)
  NEROLU_COMMON_SOUND(UnlockEffectSE)
  NEROLU_COMMON_SOUND(TackleBoxAfterMintGreatSuccessEffectSE)
  NEROLU_COMMON_SOUND(BreakingNewsSE)
  NEROLU_COMMON_SOUND(MysteryBoxEffectSE)
  NEROLU_COMMON_SOUND(MintSuccessEffectSE)
  NEROLU_COMMON_SOUND(MintGreatSuccessEffectSE)
  NEROLU_COMMON_SOUND(RecycledSE)
  NEROLU_COMMON_SOUND(BarrelRareSE)
  NEROLU_COMMON_SOUND(BarrelEpicSE)
  NEROLU_COMMON_SOUND(BarrelLegendarySE)
  NEROLU_COMMON_SOUND(BarrelGrailSE)
#undef NEROLU_COMMON_SOUND

  /// Member to sound-event hash, the 39 rows, built once per process.
  [[nodiscard]] static const std::unordered_map<CommonSoundEventEnum, std::int64_t>& EnumToReHashMap();

  /// Plays the member's sound event through the sound facade and completes when that
  /// call has; a value outside the table fails with std::out_of_range.
  [[nodiscard]] static plat::Task<> PlayAsync(CommonSoundEventEnum soundEnum, plat::CancellationToken cancellation = {});
};

}  // namespace nerolu
