#include "game/home/chat/HomeChatSitePolicy.h"

#include <cctype>

namespace nerolu {

namespace {

bool ChatSiteSameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool HomeChatSitePolicy::IsChatSite(std::string_view url, std::string_view chatHost) {
  constexpr std::string_view kScheme = "https://";
  if (chatHost.empty() || url.size() <= kScheme.size() || !ChatSiteSameLetters(url.substr(0, kScheme.size()), kScheme))
    return false;
  const std::string_view rest = url.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.find('@') != std::string_view::npos) return false;  // credentials in the address
  std::string_view host = authority;
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    if (authority.substr(colon + 1) != "443") return false;
    host = authority.substr(0, colon);
  }
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // the root label
  return ChatSiteSameLetters(host, chatHost);
}

}  // namespace nerolu
