#pragma once
// What the fault proxy does to one request.

#include <string_view>

namespace kiv::test {

enum class FaultKind {
  None,                   // forwarded and answered as the server answered
  ResetBeforeForwarding,  // the connection is reset; the server never sees the request
  ResetAfterReply,        // the server did the work; its reply is lost to a reset
  ErrorStatus,            // 502 or 503 without a body; the server never sees the request
  Silence,                // nothing comes back until the client gives up
  Hold,                   // the server's reply, held back for a while
};

/// The name of a kind in the proxy's log and options: "reset-before", "reset-after",
/// "error-status", "silence", "hold" ("none" for `None`).
std::string_view FaultKindName(FaultKind kind);

/// The kind of a name of `FaultKindName`; false when it names none.
bool ParseFaultKind(std::string_view name, FaultKind& kind);

}  // namespace kiv::test
