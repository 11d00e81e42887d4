#include "tests/peers/gameserver/WebPages.h"

#include <string_view>

namespace kiv::test::gameserver {

void RebaseWebPages(ojson& data, const std::string& base) {
  if (data.is_array()) {
    for (auto& element : data) RebaseWebPages(element, base);
    return;
  }
  if (!data.is_object()) return;
  for (auto it = data.begin(); it != data.end(); ++it) {
    if ((it.key() == "webProfileUrl" || it.key() == "invitationDashboardUrl") && it.value().is_string()) {
      const std::string_view host = kWebPageHost;
      // Refers into the value replaced below; the new string is complete before the assignment
      // overwrites it.
      const auto& text = it.value().get_ref<const std::string&>();
      if (text.starts_with(host)) it.value() = base + text.substr(host.size());
    } else {
      RebaseWebPages(it.value(), base);
    }
  }
}

}  // namespace kiv::test::gameserver
