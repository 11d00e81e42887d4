#pragma once
// MailAppController: opens the phone's mail app with a prepared message (address,
// subject, body) by opening "mailto:{0}?subject={1}&body={2}" with the three parts
// escaped as URI data. Messages may also be looked up by group name in the MailSettings
// asset that `mailSettings` names. The fire-and-forget forms run under the service's own
// cancellation, which Dispose cancels: a group lookup still loading then opens nothing.

#include <string>

#include "framework/core/service/ServiceBase.h"
#include "framework/device/mail/MailSettings.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Component.h"

namespace kiv {

class MailAppController final : public plat::Cloneable<MailAppController, ServiceMonoBehaviourBase> {
 public:
  static constexpr const char* MailTo = "mailto:{0}?subject={1}&body={2}";

  MailAppController() = default;
  MailAppController(const MailAppController& other) : Cloneable(other), mailSettings(other.mailSettings) {}

  /// The address of the MailSettings asset (editor data).
  std::string mailSettings;

  void OpenMailer(const std::string& mailAddress, const std::string& subject, const std::string& body);
  void OpenMailer(const std::string& groupName);
  plat::Task<> OpenMailerAsync(std::string mailAddress, std::string subject, std::string body,
                               plat::CancellationToken token);
  plat::Task<> OpenMailerAsync(std::string groupName, plat::CancellationToken token);
  /// Builds the mailto address and asks the platform to open it.
  static void OpenApp(const MailGroupData& mailGroupData);
  /// The mailto address of a message.
  [[nodiscard]] static std::string MailUrl(const MailGroupData& mailGroupData);
  /// URI data escaping of one component: A-Z, a-z, 0-9 and "-._~" stay, every other
  /// byte of the UTF-8 text becomes %XX (upper-case hexadecimal).
  [[nodiscard]] static std::string EscapeDataString(const std::string& text);

  void Dispose() override;

 private:
  plat::CancellationTokenSource cancellationTokenSource_;
};

}  // namespace kiv
