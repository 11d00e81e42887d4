/*
 * Forwards static HTTP calls to the sender bound in one slot shared by the whole process. An
 * instance binds its sender on construction and withdraws it on Dispose. The static requests fetch
 * the sender from the slot, answer none when there is none, and otherwise hand their arguments on
 * and await the reply.
 */
#include "framework/data/http/KivHttp.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<HttpRequestSender> g_sender{"KivHttp"};

}  // namespace

// bound_ takes the pointer before the body runs, so the body binds bound_: sender is already empty
// after the move.
KivHttp::KivHttp(std::shared_ptr<HttpRequestSender> sender) : bound_(std::move(sender)) { g_sender.Bind(bound_, this); }
KivHttp::~KivHttp() { Dispose(); }

// Runs a second time from the destructor after an explicit Dispose. The slot is given up first,
// under the same instance pointer that Bind received, and the shared sender after it.
void KivHttp::Dispose() noexcept {
  g_sender.Unbind(this);
  bound_.reset();
}

std::shared_ptr<HttpRequestSender> KivHttp::Sender() noexcept { return g_sender.Get(); }

plat::Task<std::optional<std::string>> KivHttp::GetAsync(std::string url, bool isUseBaseUrl,
                                                          plat::CancellationToken cancelToken,
                                                          bool isCancelReturnNull, std::optional<std::string> cookie,
                                                          std::string basicUser, std::string basicPass,
                                                          bool isRetryDisable) {
  // This shared pointer lives in the coroutine frame, so the sender stays alive through the await
  // even if the facade is disposed meanwhile.
  const auto sender = g_sender.Get();
  if (!sender) co_return std::nullopt;
  auto request = sender->GetAsync(std::move(url), isUseBaseUrl, std::move(cancelToken), isCancelReturnNull,
                                  std::move(cookie), std::move(basicUser), std::move(basicPass), isRetryDisable);
  co_return co_await request;
}

plat::Task<std::optional<std::string>> KivHttp::PostJsonAsync(std::string url, std::string jsonParameter,
                                                               bool isUseBaseUrl, std::optional<std::string> cookie,
                                                               plat::CancellationToken cancelToken,
                                                               bool isCancelReturnNull, std::string basicUser,
                                                               std::string basicPass, bool isRetryDisable) {
  const auto sender = g_sender.Get();
  if (!sender) co_return std::nullopt;
  auto request = sender->PostJsonAsync(std::move(url), std::move(jsonParameter), isUseBaseUrl, std::move(cookie),
                                       std::move(cancelToken), isCancelReturnNull, std::move(basicUser),
                                       std::move(basicPass), isRetryDisable);
  co_return co_await request;
}

}  // namespace kiv
