/*
 * Plays common sounds chosen by enum value: PlayAsync looks the value up in a fixed map and passes
 * the mapped 64-bit id to KivSound, which does the playing.
 */
#include "game/app/sound/CommonSoundEvent.h"

#include <stdexcept>
#include <string>

#include "framework/presentation/sound/KivSound.h"

namespace nerolu {

// Pairs each enumerator with the class constant of the same name. The E:: prefix picks the
// enumerator, while the bare name resolves to the constant.
const std::unordered_map<CommonSoundEventEnum, std::int64_t>& CommonSoundEvent::EnumToReHashMap() {
  using E = CommonSoundEventEnum;
  // Built on the first call and shared afterwards. An enumerator without a row still compiles but
  // makes PlayAsync throw, so extend both together.
  static const std::unordered_map<E, std::int64_t> map{
      {E::DecisionButtonSE, DecisionButtonSE},
      {E::CancelButtonSE, CancelButtonSE},
      {E::InGameBgm, InGameBgm},
      {E::HomeBgm, HomeBgm},
      {E::TestBGM, TestBGM},
      {E::TestSE, TestSE},
      {E::ZavoHitSE, ZavoHitSE},
      {E::TapHitSE, TapHitSE},
      {E::GetZavoSE, GetZavoSE},
      {E::GetWhalleSE, GetWhalleSE},
      {E::AutoRepairSE, AutoRepairSE},
      {E::BonusSE, BonusSE},
      {E::LureBoostSE, LureBoostSE},
      {E::ReelBoostSE, ReelBoostSE},
      {E::RevivalSE, RevivalSE},
      {E::ShieldSE, ShieldSE},
      {E::StruggleZavoEffectSE, StruggleZavoEffectSE},
      {E::BrakeResultEffectSE, BrakeResultEffectSE},
      {E::LineBraketEffectSE, LineBraketEffectSE},
      {E::TackleBrakeEffectSE, TackleBrakeEffectSE},
      {E::WhaleGetEffectSE, WhaleGetEffectSE},
      {E::RewardEffectSE, RewardEffectSE},
      {E::EnhancementEffectSE, EnhancementEffectSE},
      {E::GreatEnhancementEffect, GreatEnhancementEffect},
      {E::TackleBoxGreatSuccessEffectSE, TackleBoxGreatSuccessEffectSE},
      {E::TackleBoxSuccessEffectSE, TackleBoxSuccessEffectSE},
      {E::RepairSuccessEffectSE, RepairSuccessEffectSE},
      {E::RarelityUpSE, RarelityUpSE},
      {E::UnlockEffectSE, UnlockEffectSE},
      {E::TackleBoxAfterMintGreatSuccessEffectSE, TackleBoxAfterMintGreatSuccessEffectSE},
      {E::BreakingNewsSE, BreakingNewsSE},
      {E::MysteryBoxEffectSE, MysteryBoxEffectSE},
      {E::MintSuccessEffectSE, MintSuccessEffectSE},
      {E::MintGreatSuccessEffectSE, MintGreatSuccessEffectSE},
      {E::RecycledSE, RecycledSE},
      {E::BarrelRareSE, BarrelRareSE},
      {E::BarrelEpicSE, BarrelEpicSE},
      {E::BarrelLegendarySE, BarrelLegendarySE},
      {E::BarrelGrailSE, BarrelGrailSE},
  };
  return map;
}

// Completes when KivSound's task does and drops its result, so callers can wait for the sound call
// but get no handle from it.
plat::Task<> CommonSoundEvent::PlayAsync(CommonSoundEventEnum soundEnum, plat::CancellationToken cancellation) {
  const auto& map = EnumToReHashMap();
  const auto it = map.find(soundEnum);
  // An unmapped value stops here before KivSound is called. The message carries the number: a
  // value of 999 without a row gives "no common sound event 999".
  if (it == map.end()) {
    throw std::out_of_range("no common sound event " + std::to_string(static_cast<std::int32_t>(soundEnum)));
  }
  (void)co_await kiv::KivSound::PlayAsync(it->second, std::move(cancellation));
}

}  // namespace nerolu
