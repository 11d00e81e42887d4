#pragma once
// MailSettings: the settings asset of prepared mails, by group name.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kiv {

struct MailGroupData {
  std::string groupName;
  std::string mailAddress;
  std::string subject;
  std::string body;
};

struct MailSettings {
  std::vector<MailGroupData> groupList;
};

/// Reads {"groupList": [{"groupName", "mailAddress", "subject", "body"}, ...]}; missing
/// members keep their defaults.
void from_json(const nlohmann::json& j, MailGroupData& value);
void from_json(const nlohmann::json& j, MailSettings& value);

}  // namespace kiv
