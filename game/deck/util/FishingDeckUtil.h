#pragma once
// FishingDeckUtil: the static facade through which the fishing game reaches single deck
// cells (tap gauges, hit-rate panels, zavo shadows) without holding the deck. The
// game-play scope builds one instance over the deck service; disposing it clears the
// service. Without a service, or without a cell at the position, every call does nothing
// (the awaitable ones complete at once).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/service/IService.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class FishingDeckService;
class FishingDeckCell;

enum class FishingDeckZavoShadowSizeType : std::int32_t { Small = 0, Medium = 1, Large = 2, Whale = 3 };

class FishingDeckUtil final : public plat::IDisposable {
 public:
  explicit FishingDeckUtil(std::shared_ptr<FishingDeckService> service);
  ~FishingDeckUtil() override;
  FishingDeckUtil(const FishingDeckUtil&) = delete;
  FishingDeckUtil& operator=(const FishingDeckUtil&) = delete;
  /// Clears the static service reference (when it is this instance's).
  void Dispose() override;

  [[nodiscard]] static bool IsRegistered() noexcept;

  static void DisplayTapGauge(DeckPosition position, double seconds, bool isTutorialHit);
  static void HideTapGauge(DeckPosition position);
  static void HideAllTapGauge();
  static void ShowHitRate(DeckPosition position, const std::string& sRate, const std::string& mRate,
                          const std::string& lRate, const std::string& xRate);
  static void ShowSuccessRate(DeckPosition position, const std::string& successRate);
  static void HideHitRate(DeckPosition position);
  static void HideAllHitRate();

  static plat::Task<> DisplayZavoShadowAsync(DeckPosition position, FishingDeckZavoShadowSizeType sizeType,
                                             bool isDisplay, plat::CancellationToken cancelToken);
  static plat::Task<> DisplayZavoShadowAsync(DeckPosition position, EZavoType zavoType, bool isDisplay,
                                             plat::CancellationToken cancelToken);
  static void DisplayZavoShadow(DeckPosition position, FishingDeckZavoShadowSizeType sizeType, bool isDisplay);
  static void DisplayZavoShadow(DeckPosition position, EZavoType zavoType, bool isDisplay);
  static plat::Task<> DisplayZavoShadowUnderTackleAsync(DeckPosition position, FishingDeckZavoShadowSizeType sizeType,
                                                        plat::CancellationToken cancelToken);
  static plat::Task<> DisplayZavoShadowUnderTackleAsync(DeckPosition position, EZavoType zavoType,
                                                        plat::CancellationToken cancelToken);
  static plat::Task<> ApproachZavoShadowAsync(DeckPosition position, plat::CancellationToken cancelToken);

  /// S Small, M Medium, L Large, X Medium, W Whale; any other value throws
  /// std::invalid_argument naming it.
  [[nodiscard]] static FishingDeckZavoShadowSizeType ConvertZavoTypeToSizeType(EZavoType zavoType);

 private:
  [[nodiscard]] static std::shared_ptr<FishingDeckCell> Cell(DeckPosition position);
  std::shared_ptr<FishingDeckService> service_;
};

}  // namespace nerolu
