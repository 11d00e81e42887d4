#pragma once
// ExternalLinkOpener: how an outside address reaches the system browser. Only an absolute
// http or https address with a host is handed over; anything else (a relative path,
// another scheme, a text that is no address) is kept from the browser and logged.
// AskAndOpenAsync is the link dialog's opener: it asks in the external-link dialog and
// opens the address only on "Decision".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIExternalLinkDialogViewModel;

class ExternalLinkOpener {
 public:
  /// True for an absolute http or https address with a host and nothing the address
  /// syntax refuses (no blanks, no control characters).
  [[nodiscard]] static bool IsBrowsable(std::string_view address);
  /// Hands `address` to the system browser when it is browsable; false (and a warning in
  /// the log) when it is not.
  static bool OpenInBrowser(const std::string& address);
  /// Writes `address` into the dialog's view model, opens the external-link dialog through
  /// the UI facade and waits for its result; on "Decision" hands a browsable address to
  /// the browser. Returns the dialog's result (0 without a dialog provider or when
  /// cancelled).
  static plat::Task<std::int64_t> AskAndOpenAsync(std::shared_ptr<UIExternalLinkDialogViewModel> viewModel,
                                                  std::string address, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
