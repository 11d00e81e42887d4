/*
 * Resolves destination names from web pages to a page name and an optional parameter through one
 * shared map. TryResolve reads the map, and SetPageParameterFactory fills in the factories of
 * entries already there.
 */
#include "game/app/util/WebViewNavigation.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace nerolu {

namespace {

// Used for both stored and requested names, so " UserGroups " and "usergroups" meet as
// "usergroups". The casts to unsigned char matter: isspace and tolower are undefined for negative
// values.
std::string Key(std::string_view text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string key(text);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

std::map<std::string, WebViewNavigation::Entry>& DestinationMap() {
  // "UserGroups": the profile page, asked to open its community join dialog on start.
  static std::map<std::string, WebViewNavigation::Entry> map = {
      {Key("UserGroups"), WebViewNavigation::Entry{"SettingProfile", nullptr}},
  };
  return map;
}

}  // namespace

bool WebViewNavigation::TryResolve(std::string_view destination, std::string& pageName,
                                   std::shared_ptr<kiv::IPageParameter>& pageParameter) {
  // Clearing first guarantees that no failed lookup leaves old values in the outputs.
  pageName.clear();
  pageParameter.reset();
  const std::string key = Key(destination);
  if (key.empty()) return false;
  const auto& map = DestinationMap();
  const auto it = map.find(key);
  if (it == map.end()) return false;
  pageName = it->second.PageName;
  // A null factory is not an error; the page opens without a parameter.
  if (it->second.CreatePageParameter) pageParameter = it->second.CreatePageParameter();
  return true;
}

void WebViewNavigation::SetPageParameterFactory(std::string_view destination, ParameterFactory factory) {
  auto& map = DestinationMap();
  // Uses find rather than operator[], which would add an entry with an empty page name for an
  // unknown destination.
  if (const auto it = map.find(Key(destination)); it != map.end()) it->second.CreatePageParameter = std::move(factory);
}

}  // namespace nerolu
