// The classification of the game server's "APP_" errors: the sender's check of each reply
// that carries errors, and the exception handler's classification of an aborted request.

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include <msgpack.hpp>

#include "framework/core/util/KivException.h"
#include "framework/core/log/KivLog.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/messagepack/MessagePackData.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "platform/net/WebUrl.h"
#include "platform/text/DateTimeFormatter.h"

namespace nerolu {

namespace {

constexpr std::string_view kMaintenance = "APP_MAINTENANCE";
constexpr std::string_view kUnauthorized = "APP_UNAUTHORIZED";
constexpr std::string_view kMustUpgrade = "APP_MUST_UPGRADE";
constexpr std::string_view kInGame = "APP_IN_GAME";
constexpr std::string_view kTimeDifference = "APP_TIME_DIFFERENCE";
// Contained in each of the other codes, so it has to stay last in the test order; placed earlier
// it would hide them.
constexpr std::string_view kGeneric = "APP_";
// In the order they are tested: the first contained one decides.
constexpr std::array<std::string_view, 6> kCodes = {kMaintenance, kUnauthorized, kMustUpgrade,
                                                    kInGame,      kTimeDifference, kGeneric};

// Process-wide and separate from the EnvUtil instance, so the reactions outlive its Dispose.
ServerErrorReactions& Reactions() {
  static ServerErrorReactions reactions;
  return reactions;
}

// Matches by containment: "X_APP_IN_GAME_2" counts as "APP_IN_GAME", and "APP_OTHER" falls through
// to "APP_". The result views a constant, not the argument, so it stays valid after the reply is
// gone; empty means no code of the game.
std::string_view Classify(std::string_view code) {
  for (const auto known : kCodes) {
    if (code.find(known) != std::string_view::npos) return known;
  }
  return {};
}

bool IsText(const msgpack::object& o) { return o.type == msgpack::type::STR; }

// Reads the string member of a union, so IsText must have been true first. The view points into
// the unpacked reply and must not outlive it.
std::string_view TextOf(const msgpack::object& o) { return {o.via.str.ptr, o.via.str.size}; }

// The address of a forced update as the dialog may open it: https only.
std::string SafeDownloadUrl(const std::string& url) {
  if (url.empty()) return {};
  // An address that does not parse is dropped like one with another scheme, and the dialog then
  // gets empty text. The warning leaves the address itself out.
  const auto parts = plat::ParseAbsoluteUrl(url);
  if (parts && parts->scheme == "https") return url;
  kiv::KivLog::WarningLog("The forced-update reply's download address is not https and is not opened.");
  return {};
}

// Gives the alert helper a task to return when no alert is installed, so its callers can await it
// either way.
plat::Task<> Ignore() { co_return; }

// A dialog cancelled, for instance with its page, counts as closed, so the classification still
// reaches its result. Other exceptions pass through. The task is taken by value so that this
// coroutine owns it while suspended.
plat::Task<> AwaitQuietly(plat::Task<> task) {
  try {
    co_await task;
  } catch (const plat::OperationCanceledException&) {
  }
}

}  // namespace

void EnvUtil::SetReactions(ServerErrorReactions reactions) { Reactions() = std::move(reactions); }

// Stores the reply without an error id. CheckExceptionAsync goes by the id, so a reply stored this
// way alone does not make an exception one of the game's.
void EnvUtil::SetGraphQlResult(std::shared_ptr<const kiv::MessagePackData> reply) {
  if (auto* self = Instance()) self->serverErrorData_.graphQlMessagePackResult = std::move(reply);
}

std::string EnvUtil::LastErrorId() {
  auto* self = Instance();
  return self ? self->serverErrorData_.errorId : std::string();
}

std::shared_ptr<const kiv::MessagePackData> EnvUtil::PendingErrorReply() {
  auto* self = Instance();
  return self ? self->serverErrorData_.graphQlMessagePackResult : nullptr;
}

// Success lets the request go on, Error reports a failure that carries no code of the game, and a
// recognised code throws after it has been recorded for CheckExceptionAsync.
kiv::GraphQLRequestSenderCheckProjectErrorType EnvUtil::CheckServerError(
    const std::shared_ptr<const kiv::MessagePackData>& reply, bool isSkipErrorHandling,
    const std::shared_ptr<kiv::IDataApiExtraData>& extraData) {
  using Result = kiv::GraphQLRequestSenderCheckProjectErrorType;
  if (isSkipErrorHandling) return Result::Success;
  if (!reply || !reply->Result()) return Result::Error;
  const auto& result = *reply->Result();
  auto* self = Instance();

  const auto abort = [&](std::string_view id, std::string message) {
    // Without an instance the exception is still thrown, but nothing is recorded, so
    // CheckExceptionAsync later answers with its default result.
    if (self) {
      self->serverErrorData_.graphQlMessagePackResult = reply;
      self->serverErrorData_.errorId = std::string(id);
      self->serverErrorData_.errorMessage = result.ErrorMessage();
    }
    if (message.empty()) throw kiv::KivException(std::string(id));
    throw kiv::KivException(std::string(id), std::move(message));
  };

  // Looks one map deep for a text "code", as in {"extensions": {"code": "APP_IN_GAME"}}, whatever
  // the outer key is called. The first recognised code in reply order decides: "APP_OTHER" ahead
  // of "APP_MAINTENANCE" is handled as generic.
  for (const msgpack::object& error : result.Errors()) {
    if (error.type != msgpack::type::MAP) continue;
    for (const auto& entry : std::span(error.via.map.ptr, error.via.map.size)) {
      if (entry.val.type != msgpack::type::MAP) continue;
      for (const auto& inner : std::span(entry.val.via.map.ptr, entry.val.via.map.size)) {
        if (!IsText(inner.key) || TextOf(inner.key) != "code" || !IsText(inner.val)) continue;
        const std::string_view kind = Classify(TextOf(inner.val));
        if (kind.empty()) continue;
        // The id is appended to the server's text so that the message itself holds what
        // CheckExceptionAsync searches for.
        if (kind == kUnauthorized) abort(kind, result.ErrorMessage() + std::string(kUnauthorized));
        if (kind != kGeneric) abort(kind, {});
        // A null pointer or another type of extra data gives null here, and the request then
        // aborts like one that did not opt in.
        auto* opted = dynamic_cast<ProjectGraphQlExtraData*>(extraData.get());
        if (opted && opted->IsServerErrorCommonDisable) {
          opted->IsServerErrorCommon = true;
          opted->ErrorMessage = result.ErrorMessage();
          opted->SetIsSkipParse(true);
          // Nothing is recorded or thrown on this path, so the caller has to look at
          // IsServerErrorCommon to tell it from a real success.
          return Result::Success;
        }
        abort(kind, {});
      }
    }
  }
  return Result::Error;
}

std::string EnvUtil::GetCurrentDate() {
  return "\n\n UTC:" + plat::FormatDateTime(plat::DateTime::UtcNow(), "yyyy/MM/dd HH:mm:ss");
}

std::string EnvUtil::DecotationErrorMessage(const std::string& message) {
  // GetCurrentDate starts with two line breaks of its own, so two blank lines separate the message
  // from the time.
  return message + "\n" + GetCurrentDate() + "\n" + GetDisplayVersion() + "\n" + GetSupportId();
}

// Turns a recorded abort into a dialog and a result for the exception handler. The strings are
// taken by value because the coroutine can be suspended for as long as a dialog is open.
plat::Task<ExceptionClassification> EnvUtil::CheckExceptionAsync(std::string logString, std::string stackTrace) {
  (void)stackTrace;
  ExceptionClassification outcome(logString);

  // Take what the check recorded; only an exception that carries the recorded id is one of
  // ours, and it is classified by that id, never by what else its text holds.
  std::shared_ptr<const kiv::MessagePackData> reply;
  std::string errorId;
  if (auto* self = Instance()) {
    // Taken out even when the exception turns out to be unrelated, so a record serves one
    // classification at most and cannot colour a later one.
    reply = std::exchange(self->serverErrorData_.graphQlMessagePackResult, nullptr);
    errorId = std::exchange(self->serverErrorData_.errorId, std::string());
  }
  // The empty test is needed: searching for empty text succeeds in any string, so each unrelated
  // exception would otherwise end in the generic branch.
  if (errorId.empty() || logString.find(errorId) == std::string::npos) co_return outcome;

  // Copies: the reactions may be replaced while a dialog is shown.
  const ServerErrorReactions reactions = Reactions();
  const auto closeLoading = [&] {
    if (reactions.forceCloseLoading) reactions.forceCloseLoading();
  };
  // Without a table the key itself is shown, such as "Error" or "Ok".
  const auto common = [&](const char* key) {
    return reactions.commonText ? reactions.commonText(key) : std::string(key);
  };
  // Called after the dialog has closed, so it sees the page current then. Without a page-name
  // reaction it is false, which leads to a reboot.
  const auto onTitle = [&] { return reactions.currentPageName && reactions.currentPageName() == "Title"; };
  const auto alert = [&](std::string title, bool cancellable) {
    if (!reactions.alertAsync) return Ignore();
    return AwaitQuietly(reactions.alertAsync(std::move(title), DecotationErrorMessage(kiv::KivGraphQL::GetErrorMessage(reply)),
                                             common("Ok"), cancellable));
  };
  // Points into the reply, which the local shared pointer keeps alive across the awaits below.
  const auto* result = reply ? reply->Result().get() : nullptr;
  const bool hasErrors = result && !result->Errors().empty();

  // The out-of-game lifetime ends before the page change starts, and the loading overlay is closed
  // after the change, unlike in the other branches, where it goes before the dialog.
  if (errorId == kInGame) {
    if (reactions.publishOutGameEnd) reactions.publishOutGameEnd();
    if (reactions.returnToInGameAsync) {
      auto change = reactions.returnToInGameAsync();
      co_await change;
    }
    closeLoading();
    outcome.result = ExceptionHandlerResultType::AppCustom;
  } else if (errorId == kMustUpgrade) {
    closeLoading();
    if (reactions.forcedUpdateDialogAsync) {
      // Temporaries stay out of the awaited expression (gcc 12 destroys them twice there).
      std::string url = hasErrors ? SafeDownloadUrl(result->Url()) : std::string();
      auto dialog = AwaitQuietly(reactions.forcedUpdateDialogAsync(std::move(url)));
      co_await dialog;
    }
    // On the title page the result is AppCustom with no action attached; elsewhere the game
    // reboots.
    outcome.result = onTitle() ? ExceptionHandlerResultType::AppCustom : ExceptionHandlerResultType::RebootOnly;
  } else if (errorId == kMaintenance) {
    closeLoading();
    if (reactions.maintenanceDialogAsync) {
      std::optional<plat::DateTime> begin;
      std::optional<plat::DateTime> end;
      if (hasErrors) {
        begin = result->AppMaintenanceBegin();
        end = result->AppMaintenanceEnd();
      }
      // The last argument tells the dialog whether an end is known. A reply without errors passes
      // no times and false.
      auto dialog = AwaitQuietly(reactions.maintenanceDialogAsync(begin, end, end.has_value()));
      co_await dialog;
    }
    outcome.result = onTitle() ? ExceptionHandlerResultType::AppCustom : ExceptionHandlerResultType::RebootOnly;
  } else if (errorId == kUnauthorized) {
    closeLoading();
    auto dialog = alert(common("Error"), true);
    co_await dialog;
    outcome.result = ExceptionHandlerResultType::AppCustom;
    // Handed over in the outcome and not called here; it stays empty when no such reaction is
    // installed.
    outcome.action = reactions.signOutAndReboot;
  } else if (errorId == kTimeDifference) {
    closeLoading();
    // Not tied to the page, unlike the sign-out alert, so a page change is not meant to close it
    // before the reboot.
    auto dialog = alert(common("Error"), false);
    co_await dialog;
    outcome.result = ExceptionHandlerResultType::RebootOnly;
  } else {
    closeLoading();
    auto dialog = alert("App Error", false);
    co_await dialog;
    outcome.result = ExceptionHandlerResultType::RebootOnly;
  }
  co_return std::move(outcome);
}

}  // namespace nerolu
