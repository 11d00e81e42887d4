/*
 * Decides by text alone whether an address belongs to the chat site, to the local machine or to
 * the same site as another address. Nothing is looked up or decoded. An address that cannot be
 * split, or that names a user, is refused, so callers get false in doubtful cases.
 */
#include "game/home/chat/HomeChatSitePolicy.h"

#include <cctype>

namespace nerolu {

namespace {

// Compares byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which plain char can hold.
bool ChatSiteSameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

/// The scheme and host of an absolute address ("" for each when it has none); false when
/// the address names a user or password.
bool ChatSiteParts(std::string_view url, std::string_view& scheme, std::string_view& host, std::string_view& port) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return false;
  scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 3);
  // The backslash ends the host as well, since browsers read it like a slash in web addresses.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  host = authority;
  port = {};
  // A bracketed IPv6 host contains colons itself, so the port is sought after the bracket:
  // "[::1]:80" gives host "[::1]" and port "80".
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') return false;
      port = host.substr(close + 2);
    }
    host = host.substr(0, close + 1);
  } else if (const auto p = host.rfind(':'); p != std::string_view::npos) {
    port = host.substr(p + 1);
    host = host.substr(0, p);
  }
  return !host.empty();
}

}  // namespace

bool HomeChatSitePolicy::IsLoopbackSite(std::string_view url) {
  std::string_view scheme, host, port;
  if (!ChatSiteParts(url, scheme, host, port)) return false;
  if (!ChatSiteSameLetters(scheme, "http") && !ChatSiteSameLetters(scheme, "https")) return false;
  // The port is not looked at, so a local server may listen on any.
  return host == "127.0.0.1" || ChatSiteSameLetters(host, "localhost");
}

bool HomeChatSitePolicy::MayCarryAuthorization(std::string_view url, std::string_view chatHost) {
  return IsChatSite(url, chatHost) || IsLoopbackSite(url);
}

bool HomeChatSitePolicy::IsSameSite(std::string_view url, std::string_view other) {
  std::string_view scheme, host, port, otherScheme, otherHost, otherPort;
  if (!ChatSiteParts(url, scheme, host, port) || !ChatSiteParts(other, otherScheme, otherHost, otherPort)) return false;
  return ChatSiteSameLetters(scheme, otherScheme) && ChatSiteSameLetters(host, otherHost);
}

bool HomeChatSitePolicy::IsChatSite(std::string_view url, std::string_view chatHost) {
  constexpr std::string_view kScheme = "https://";
  // An address of nothing but the scheme is too short and fails here.
  if (chatHost.empty() || url.size() <= kScheme.size() || !ChatSiteSameLetters(url.substr(0, kScheme.size()), kScheme))
    return false;
  const std::string_view rest = url.substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
  if (authority.find('@') != std::string_view::npos) return false;  // credentials in the address
  std::string_view host = authority;
  if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    // Only an explicit 443 passes; "localhost:8443" fails, and so does a colon with no number
    // after it.
    if (authority.substr(colon + 1) != "443") return false;
    host = authority.substr(0, colon);
  }
  // One trailing dot is dropped from the address's host, not from chatHost.
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // the root label
  return ChatSiteSameLetters(host, chatHost);
}

}  // namespace nerolu
