/*
 * Sends JSON-RPC requests over HTTP and turns each outcome into a result text or a typed
 * exception. Construction splits credentials off the endpoint and fills the first of two header
 * slots; every request then takes a copy of the active slot, which is replaced once it is too old.
 * A request passes through the optional pacing hook, is built and posted, waits on the frame
 * clock, and has its reply parsed. The slots, their flag and their creation time are shared state,
 * read and swapped under one recursive lock.
 */
#include "framework/chain/rpc/KivRpcClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "framework/chain/crypto/SecretBytes.h"
#include "framework/chain/rpc/RpcExceptions.h"
#include "framework/chain/rpc/RpcReply.h"
#include "platform/async/Awaitables.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/net/WebRequest.h"

namespace kiv {

KivRpcClient::WaitIntervalFunction KivRpcClient::WaitIntervalFunc;
std::vector<EvmHttpHeaderData> KivRpcClient::DefaultHeaderList;
std::optional<ProductInfoHeader> KivRpcClient::ProductInfoHeaderValue;
std::chrono::milliseconds KivRpcClient::ConnectionTimeout{20000};

namespace {

// The largest reply taken in: far above any reply of the operations (receipts with
// their logs), far below what would strain the client.
constexpr std::size_t kMaxReplyBytes = std::size_t{16} * 1024 * 1024;

// Returns 0 to 15 for a hex digit of either case and -1 for anything else, which lets
// PercentDecode test and convert with the same function.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape counts only when two hex digits follow it; otherwise the percent sign is kept as
    // it stands. In "a%40b" the test passes at index 1 (1 + 2 < 5) and yields 4 * 16 + 0 = 64, the
    // character '@'. "%4G" and a trailing "%4" come out unchanged, and so does '+'.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Splits the user information off an absolute URL: the URL without it, and the basic
// authentication value it gives (none without a user information part).
std::pair<std::string, std::optional<std::string>> SplitUserInfo(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {url, std::nullopt};
  const std::size_t start = scheme + 3;
  // The authority ends at the first path, query or fragment mark, so an '@' further along the URL
  // is not mistaken for the end of user information.
  const std::size_t end = url.find_first_of("/?#", start);
  const std::string_view authority =
      std::string_view(url).substr(start, end == std::string::npos ? std::string::npos : end - start);
  // The last '@' separates user information from the host, so an unescaped '@' inside a password
  // stays with the password.
  const auto at = authority.rfind('@');
  if (at == std::string_view::npos) return {url, std::nullopt};
  const std::string_view userInfo = authority.substr(0, at);
  const auto colon = userInfo.find(':');
  std::string credentials = PercentDecode(userInfo.substr(0, colon)) + ":" +
                            (colon == std::string_view::npos ? std::string() : PercentDecode(userInfo.substr(colon + 1)));
  std::string value = "Basic " + plat::Base64Encode(plat::AsBytes(credentials));
  chain::Wipe(credentials);
  std::string stripped = url.substr(0, start) + std::string(authority.substr(at + 1)) +
                         (end == std::string::npos ? std::string() : url.substr(end));
  return {std::move(stripped), std::move(value)};
}

// Builds a random UUID of version 4 as text. The masks keep the random low bits and force the
// version and variant bits: a byte 6 of 0xab becomes 0x4b, a byte 8 of 0xff becomes 0xbf. Dashes
// go in before bytes 4, 6, 8 and 10, giving groups of 8-4-4-4-12 digits.
std::string NewRequestId() {
  auto bytes = plat::RandomBytes(16);
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

std::string UnknownMessage(const std::string& method) {
  return "Error occurred when trying to send rpc requests(s): " + method;
}

// A request that got no usable reply, in one line like the GraphQL sender's: the chain
// operations turn the failure into a result whose message may only be shown in place (a
// send's confirmation), so this line is what the log keeps of it. The address carries no
// credentials (they were split off into the authorization header).
void LogTransportFailure(const std::string& method, const std::string& url, const std::string& what) {
  plat::Debug::Log("network failure: " + method + " at " + url + ": " + what + "; not retried");
}

}  // namespace

KivRpcClient::KivRpcClient(std::string url, std::optional<std::string> authHeaderValue, bool withDefaultHeaders)
    : withDefaultHeaders_(withDefaultHeaders) {
  auto [stripped, basic] = SplitUserInfo(url);
  url_ = std::move(stripped);
  // An explicitly given value wins; the one derived from the URL is only the fallback. Both
  // members must be set before the first client is created, since its headers copy the
  // authorization.
  authHeaderValue_ = authHeaderValue ? std::move(authHeaderValue) : std::move(basic);
  CreateNewRotatedHttpClient();
}

KivRpcClient::HttpClient KivRpcClient::CreateHttpClient() const {
  HttpClient client;
  if (authHeaderValue_) client.headers.emplace_back("Authorization", *authHeaderValue_);
  if (withDefaultHeaders_)
    for (const auto& header : DefaultHeaderList) client.headers.emplace_back(header.key, header.value);
  if (ProductInfoHeaderValue)
    client.headers.emplace_back("User-Agent", ProductInfoHeaderValue->name + "/" + ProductInfoHeaderValue->version);
  return client;
}

// Fills the slot that is not active and then flips the flag. The flag starts false, so the
// constructor's call fills httpClient_ and sets it true; the next rotation fills httpClient2_ and
// sets it false, and so on in turn.
void KivRpcClient::CreateNewRotatedHttpClient() {
  HttpClient client = CreateHttpClient();
  httpClientLastCreatedAt_ = plat::DateTime::UtcNow();
  std::lock_guard lock(lockObject_);
  if (firstHttpClient_) {
    httpClient2_ = std::move(client);
    firstHttpClient_ = false;
  } else {
    httpClient_ = std::move(client);
    firstHttpClient_ = true;
  }
}

KivRpcClient::HttpClient KivRpcClient::GetOrCreateHttpClient() {
  // The lock is held across the rotation, which locks the same mutex again; that is why it has to
  // be recursive. The return is a copy made under the lock, so a later rotation does not change
  // what the caller holds.
  std::lock_guard lock(lockObject_);
  const double age = (plat::DateTime::UtcNow() - httpClientLastCreatedAt_).TotalSeconds();
  if (age > NUMBER_OF_SECONDS_TO_RECREATE_HTTP_CLIENT) CreateNewRotatedHttpClient();
  return firstHttpClient_ ? httpClient_ : httpClient2_;
}

std::vector<std::pair<std::string, std::string>> KivRpcClient::CurrentClientHeaders() {
  return GetOrCreateHttpClient().headers;
}

plat::Task<std::string> KivRpcClient::SendRequestAsync(std::string method, std::string paramsJson) {
  if (WaitIntervalFunc) co_await WaitIntervalFunc(plat::CancellationToken());

  std::shared_ptr<plat::WebRequest> request;
  std::exception_ptr failure;
  try {
    const HttpClient client = GetOrCreateHttpClient();
    nlohmann::json body = {{"jsonrpc", "2.0"}, {"id", NewRequestId()}, {"method", method}};
    // The parameters arrive as JSON text and are parsed so that they go in as a JSON value, not as
    // a quoted string. Malformed text throws here and ends up as an RpcClientUnknownException.
    body["params"] = nlohmann::json::parse(paramsJson);
    request = plat::WebRequest::Post(url_, body.dump(), "application/json; charset=utf-8");
    // A key given twice sends both values, as one field with the values joined by ", "
    // (one request carries one field per name).
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& [name, value] : client.headers) {
      const auto same = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
      if (same == fields.end())
        fields.emplace_back(name, value);
      else
        same->second += ", " + value;
    }
    for (const auto& [name, value] : fields) request->SetRequestHeader(name, value);
    request->SetRequestHeader("Accept", "application/json");
    request->set_maxResponseBytes(kMaxReplyBytes);
    // The frame clock ends the wait below; the transfer's own limit is a backstop a little
    // later, for a loop whose frames stall.
    request->set_timeoutMilliseconds(ConnectionTimeout + std::chrono::seconds(5));
    request->SendWebRequest();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      // Rethrowing makes the stored exception current again, which throw_with_nested needs to
      // attach it as the cause.
      std::rethrow_exception(failure);
    } catch (...) {
      std::throw_with_nested(RpcClientUnknownException(UnknownMessage(method)));
    }
  }

  const double start = plat::Time::realtimeSinceStartup();
  const double limit = static_cast<double>(ConnectionTimeout.count()) / 1000.0;
  plat::WebRequest* const sent = request.get();
  // The wait ends on completion or at the limit, whichever a check sees first. With 20000 ms the
  // limit is 20.0 s, while the transfer's own limit is 25 s. The captured references stay valid
  // because the locals live in the coroutine frame during the suspension.
  co_await plat::WaitUntil([&sent, &start, &limit] {
    return sent->isDone() || plat::Time::realtimeSinceStartup() - start >= limit;
  });
  const std::string timeoutText = "Rpc timeout after " + std::to_string(ConnectionTimeout.count()) + " milliseconds";
  // Completion is tested again instead of the clock, so a transfer found finished at the limit
  // still has its result used. Only an unfinished one is aborted.
  if (!request->isDone()) {
    request->Abort();
    LogTransportFailure(method, url_, timeoutText);
    throw RpcClientTimeoutException(timeoutText);
  }
  if (request->result() != plat::WebRequestResult::Success) {
    LogTransportFailure(method, url_, request->error());
    // The transfer's own limit surfaces as a connection error with this exact text; it is mapped
    // to the same exception as the frame clock's, so callers see one kind of time-out.
    if (request->result() == plat::WebRequestResult::ConnectionError && request->error() == "Request timeout")
      throw RpcClientTimeoutException(timeoutText);
    try {
      // Thrown only to be caught at once, so that the status code, error text and reply body
      // travel as the nested cause.
      throw plat::WebRequestException(request->result(), request->responseCode(), request->error(), request->text());
    } catch (...) {
      std::throw_with_nested(RpcClientUnknownException(UnknownMessage(method)));
    }
  }
  chain::RpcReply reply;
  try {
    reply = chain::ReadRpcReply(request->text());
  } catch (const std::exception& e) {
    LogTransportFailure(method, url_, std::string("unreadable reply: ") + e.what());
    std::throw_with_nested(RpcClientUnknownException(UnknownMessage(method)));
  } catch (...) {
    std::throw_with_nested(RpcClientUnknownException(UnknownMessage(method)));
  }
  // An error object in the reply means the node did answer, so it is raised as its own type, with
  // the method appended, as in "nonce too low: eth_sendRawTransaction".
  if (reply.error) throw RpcResponseException(reply.error->code, reply.error->message + ": " + method, reply.error->data);
  co_return std::move(reply.resultJson);
}

}  // namespace kiv
