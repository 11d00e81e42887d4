/*
 * Turns a prepared message into a mailto address and hands it to the platform's URL opener. The
 * message comes either straight from the caller or from a settings asset searched by group name.
 * The fire-and-forget forms start a task that joins its scope token with the service's own
 * cancellation source and awaits the matching async form; both async forms end in OpenApp.
 */
#include "framework/device/mail/MailAppController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/engine/Application.h"
#include "platform/text/Format.h"
#include "platform/text/UriEscape.h"

namespace kiv {

void from_json(const nlohmann::json& j, MailGroupData& value) {
  value.groupName = j.value("groupName", std::string());
  value.mailAddress = j.value("mailAddress", std::string());
  value.subject = j.value("subject", std::string());
  value.body = j.value("body", std::string());
}

// A groupList that is missing or not an array leaves the vector as it was; array elements go
// through the reader above.
void from_json(const nlohmann::json& j, MailSettings& value) {
  if (const auto it = j.find("groupList"); it != j.end() && it->is_array()) {
    value.groupList = it->get<std::vector<MailGroupData>>();
  }
}

std::string MailAppController::EscapeDataString(const std::string& text) { return plat::EscapeDataString(text); }

std::string MailAppController::MailUrl(const MailGroupData& data) {
  return plat::Format(MailTo, EscapeDataString(data.mailAddress), EscapeDataString(data.subject),
                      EscapeDataString(data.body));
}

void MailAppController::OpenApp(const MailGroupData& mailGroupData) { plat::Application::OpenURL(MailUrl(mailGroupData)); }

void MailAppController::OpenMailer(const std::string& mailAddress, const std::string& subject,
                                   const std::string& body) {
  // The lambda captures nothing: by-value parameters are kept in the coroutine frame, while
  // captures would go with the closure object.
  Tasks().Start([](plat::CancellationToken scope, MailAppController* self, std::string address, std::string subject,
                   std::string body) -> plat::Task<> {
    // The scope is the service's own: `self` outlives the task.
    auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, self->cancellationTokenSource_.Token()});
    co_await self->OpenMailerAsync(std::move(address), std::move(subject), std::move(body), linked.Token());
  }, this, mailAddress, subject, body);
}

void MailAppController::OpenMailer(const std::string& groupName) {
  Tasks().Start([](plat::CancellationToken scope, MailAppController* self, std::string group) -> plat::Task<> {
    auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({scope, self->cancellationTokenSource_.Token()});
    co_await self->OpenMailerAsync(std::move(group), linked.Token());
  }, this, groupName);
}

plat::Task<> MailAppController::OpenMailerAsync(std::string mailAddress, std::string subject, std::string body,
                                                plat::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  OpenApp(MailGroupData{{}, std::move(mailAddress), std::move(subject), std::move(body)});
  co_return;
}

plat::Task<> MailAppController::OpenMailerAsync(std::string groupName, plat::CancellationToken token) {
  auto handle = co_await AddressableController::LoadAssetAsync<MailSettings>(mailSettings, token);
  token.ThrowIfCancellationRequested();
  const std::shared_ptr<MailSettings>& settings = handle.Result();
  // An asset that loads as null opens nothing and reports nothing, as does an unknown group name
  // below.
  if (!settings) co_return;
  const auto& groups = settings->groupList;
  // The match is exact, case included, and the first of several groups with the same name wins.
  const auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.groupName == groupName; });
  if (it != groups.end()) OpenApp(*it);
}

void MailAppController::Dispose() {
  // The source is not renewed, so mails requested after this point are cancelled as well.
  cancellationTokenSource_.Cancel();
  ServiceMonoBehaviourBase::Dispose();
}

}  // namespace kiv
