#include "game/ui/dialog/document/ExternalLinkOpener.h"

#include <utility>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/dialog/document/UIExternalLinkDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "platform/net/WebUrl.h"

namespace nerolu {

namespace {

/// Whether `address` begins with `scheme` followed by "://", the scheme in any case.
bool StartsWithLinkScheme(std::string_view address, std::string_view scheme) {
  if (address.size() < scheme.size() + 3) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = address[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != scheme[i]) return false;
  }
  return address.substr(scheme.size(), 3) == "://";
}

}  // namespace

bool ExternalLinkOpener::IsBrowsable(std::string_view address) {
  // The written form is checked as well as the parsed one: the parser is lenient about
  // slashes, and the browser gets the text as it stands.
  if (!StartsWithLinkScheme(address, "http") && !StartsWithLinkScheme(address, "https")) return false;
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  const auto parts = plat::ParseAbsoluteUrl(address);
  return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

bool ExternalLinkOpener::OpenInBrowser(const std::string& address) {
  if (!IsBrowsable(address)) {
    plat::Debug::LogWarning("An outside link that is no absolute http(s) address was not opened: \"" + address + "\"");
    return false;
  }
  plat::Application::OpenURL(address);
  return true;
}

plat::Task<std::int64_t> ExternalLinkOpener::AskAndOpenAsync(std::shared_ptr<UIExternalLinkDialogViewModel> viewModel,
                                                             std::string address, plat::CancellationToken cancelToken) {
  if (viewModel) viewModel->ExternalLink = address;
  plat::Task<std::int64_t> ask = UIUtil::OpenExternalLinkDialogAsync(std::move(cancelToken));
  const std::int64_t result = co_await ask;
  if (result == kiv::UIDialogResult::Decision && !address.empty()) OpenInBrowser(address);
  co_return result;
}

}  // namespace nerolu
