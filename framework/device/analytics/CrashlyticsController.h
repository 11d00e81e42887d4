#pragma once
// CrashlyticsController: starts crash reporting. Phase one asks the crash-report SDK to
// check and fix its dependencies and waits for its answer (a message to this component's
// scene object); with "Available" it reports uncaught exceptions as fatal crashes, with
// any other answer crash reporting stays off. The wait is bounded (AnswerTimeoutSeconds
// of real time) and ends with the start's cancellation; an answer after it has ended
// is ignored, and crash reporting then stays off.

#include <optional>
#include <string>

#include "framework/core/service/ServiceBase.h"
#include "platform/engine/Component.h"
#include "platform/native/NativeMessage.h"

namespace kiv {

class CrashlyticsController final : public plat::Cloneable<CrashlyticsController, ServiceMonoBehaviourBase>,
                                    public plat::NativeMessageReceiver {
 public:
  static constexpr double AnswerTimeoutSeconds = 10.0;

  CrashlyticsController() = default;
  CrashlyticsController(const CrashlyticsController& other) : Cloneable(other) {}

  plat::Task<> InitializeServiceAsync(plat::CancellationToken token) override;
  /// Later crash reports carry `userId`.
  void SetUserId(const std::string& userId);

  void OnNativeMessage(std::string_view method, const std::string& text) override;
  /// Whether uncaught exceptions are reported (the dependencies were available).
  [[nodiscard]] bool isReporting() const noexcept { return reporting_; }

 private:
  bool waiting_ = false;
  std::optional<std::string> status_;
  bool reporting_ = false;
};

}  // namespace kiv
