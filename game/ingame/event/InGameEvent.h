#pragma once
// InGameEvent: the event set of a fishing game. Each id is Kiv::H of the constant's own
// name; EventAtt is the attribute with which the in-game systems subscribe and with which
// the flow events (no cell) are published. The cell events (taps, bites, catch attempts
// and outcomes) travel in an InGameEventParameter without attributes, so every
// subscriber of the bus sees them and the in-game systems pick them up by id.

#include <cstdint>

#include "framework/core/util/Kiv.h"

namespace nerolu {

class InGameEvent {
 public:
  static constexpr std::int64_t EventAtt = kiv::Kiv::H("InGame");

  static constexpr std::int64_t EndLoad = kiv::Kiv::H("EndLoad");
  static constexpr std::int64_t StartMainUI = kiv::Kiv::H("StartMainUI");
  static constexpr std::int64_t PreInitGame = kiv::Kiv::H("PreInitGame");
  static constexpr std::int64_t InitGameAsync = kiv::Kiv::H("InitGameAsync");
  static constexpr std::int64_t PostInitGame = kiv::Kiv::H("PostInitGame");
  static constexpr std::int64_t PostInitGameAsync = kiv::Kiv::H("PostInitGameAsync");
  static constexpr std::int64_t PostAllSkillEffect = kiv::Kiv::H("PostAllSkillEffect");
  static constexpr std::int64_t PreAllSkillEffect = kiv::Kiv::H("PreAllSkillEffect");
  static constexpr std::int64_t PreStartGame = kiv::Kiv::H("PreStartGame");
  static constexpr std::int64_t PostPreStartGame = kiv::Kiv::H("PostPreStartGame");
  static constexpr std::int64_t StartGame = kiv::Kiv::H("StartGame");
  static constexpr std::int64_t PollGame = kiv::Kiv::H("PollGame");
  static constexpr std::int64_t TimeUp = kiv::Kiv::H("TimeUp");
  static constexpr std::int64_t FinishGame = kiv::Kiv::H("FinishGame");
  static constexpr std::int64_t HitZavo = kiv::Kiv::H("HitZavo");
  static constexpr std::int64_t TapHitZavoDeck = kiv::Kiv::H("TapHitZavoDeck");
  static constexpr std::int64_t TapMiss = kiv::Kiv::H("TapMiss");
  static constexpr std::int64_t TryCatchZavo = kiv::Kiv::H("TryCatchZavo");
  static constexpr std::int64_t CatchZavoSuccess = kiv::Kiv::H("CatchZavoSuccess");
  static constexpr std::int64_t CatchZavoFailed = kiv::Kiv::H("CatchZavoFailed");
  static constexpr std::int64_t CatchZavoFailedAndBreak = kiv::Kiv::H("CatchZavoFailedAndBreak");
  static constexpr std::int64_t CatchZavoFailedAndBreakAndRepair = kiv::Kiv::H("CatchZavoFailedAndBreakAndRepair");
  static constexpr std::int64_t StartPlayCutScene = kiv::Kiv::H("StartPlayCutScene");
  static constexpr std::int64_t EndPlayCutScene = kiv::Kiv::H("EndPlayCutScene");
  static constexpr std::int64_t EntrySeagull = kiv::Kiv::H("EntrySeagull");
  static constexpr std::int64_t PostFadeIn = kiv::Kiv::H("PostFadeIn");
  static constexpr std::int64_t CrossSeagull = kiv::Kiv::H("CrossSeagull");
  static constexpr std::int64_t TapMultiHitZavoDeck = kiv::Kiv::H("TapMultiHitZavoDeck");
  static constexpr std::int64_t MultiHitZavo = kiv::Kiv::H("MultiHitZavo");
  static constexpr std::int64_t TryMultiHitCatchZavo = kiv::Kiv::H("TryMultiHitCatchZavo");

  /// Whether the id is one of the cell events, which carry an InGameEventParameter.
  [[nodiscard]] static constexpr bool IsCellEvent(std::int64_t id) noexcept {
    return id == HitZavo || id == MultiHitZavo || id == TapHitZavoDeck || id == TapMultiHitZavoDeck ||
           id == TryCatchZavo || id == TryMultiHitCatchZavo || id == TapMiss || id == CatchZavoSuccess ||
           id == CatchZavoFailed || id == CatchZavoFailedAndBreak || id == CatchZavoFailedAndBreakAndRepair;
  }
};

}  // namespace nerolu
