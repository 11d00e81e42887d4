#pragma once
// A loopback HTTP forwarder that fails requests on a seeded schedule (FaultSchedule): a
// connection reset before forwarding, a reset after the server answered, 502 or 503
// without a body, silence until the client gives up, a reply held back. It never changes a
// body. Faults apply while armed, and with `quietGames` N above 0 only once the (N+1)-th
// request of the game field (the game server's game start) has come; every request draws from the schedule
// whether faults apply or not, so equal seeds give equal schedules.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/peers/faultproxy/FaultRates.h"

namespace kiv::test {

struct FaultProxyOptions {
  std::string upstreamHost = "127.0.0.1";
  int upstreamPort = 0;
  int port = 0;  // 0: an ephemeral port
  std::uint64_t seed = 1;
  FaultRates rates;
  int quietGames = 0;
  std::string gameField = "startGame";
  bool armed = true;
  std::chrono::milliseconds hold{2000};
  /// The longest a silence waits for the client to give up before it resets.
  std::chrono::milliseconds silenceLimit{120000};
  std::chrono::seconds upstreamTimeout{120};
};

/// One fault as applied: the request's number (from 1, in arrival order), its kind and
/// status, and the request's label (RequestLabel).
struct FaultRecord {
  std::uint64_t request = 0;
  FaultKind kind = FaultKind::None;
  int status = 0;
  std::string label;
};

class FaultProxy {
 public:
  /// Listens on 127.0.0.1 at once; `log` receives one line per fault and per failed
  /// forward (from the proxy's threads, one at a time). Throws std::runtime_error when it
  /// cannot listen, std::invalid_argument for bad rates.
  explicit FaultProxy(FaultProxyOptions options, std::function<void(const std::string&)> log = {});
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  [[nodiscard]] int Port() const;
  [[nodiscard]] std::string Url(const std::string& path = "/") const;

  /// Faults apply only while armed (and past the quiet games).
  void SetArmed(bool armed);

  [[nodiscard]] std::vector<FaultRecord> Faults() const;
  [[nodiscard]] std::uint64_t Requests() const;
  [[nodiscard]] int Games() const;

  /// Stops serving: held and silent requests end at once. Also done by the destructor.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kiv::test
