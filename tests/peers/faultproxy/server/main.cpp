// The fault proxy's executable: forwards loopback HTTP to --upstream and fails requests on
// a seeded schedule; prints "listening on http://127.0.0.1:PORT/", one line per fault to
// --log (else standard error), each ending in " at T" (the wall time in seconds since the
// epoch, to the millisecond: the soak's end check places the faults among the client's
// steps), and runs until SIGINT or SIGTERM, then prints its totals.
// SIGUSR1 arms the faults, SIGUSR2 disarms them (--disarmed starts disarmed).

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "tests/peers/faultproxy/FaultProxy.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: nerolu-faultproxy --upstream http://127.0.0.1:PORT [--port N] [--seed S]\n"
               "         [--rate R] [--rate-KIND R]... [--quiet-games N] [--game-field NAME]\n"
               "         [--hold-ms MS] [--silence-limit-ms MS] [--disarmed] [--log FILE]\n"
               "  KIND: reset-before, reset-after, error-status, silence, hold; R: 0 to 1\n");
  return 2;
}

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

bool ParseRate(const char* text, double& out) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 0 && value <= 1)) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  kiv::test::FaultProxyOptions options;
  std::string logPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    double rate = 0;
    if (arg == "--upstream" && hasValue) {
      const std::string url = argv[++i];
      const std::string prefix = "http://127.0.0.1:";
      if (url.rfind(prefix, 0) != 0) return Usage();
      std::string port = url.substr(prefix.size());
      if (!port.empty() && port.back() == '/') port.pop_back();
      if (!ParseNumber(port.c_str(), 1, 65535, number)) return Usage();
      options.upstreamPort = static_cast<int>(number);
    } else if (arg == "--port" && hasValue && ParseNumber(argv[++i], 0, 65535, number)) {
      options.port = static_cast<int>(number);
    } else if (arg == "--seed" && hasValue) {
      char* end = nullptr;
      const char* text = argv[++i];
      options.seed = std::strtoull(text, &end, 10);
      if (end == text || *end != '\0') return Usage();
    } else if (arg == "--rate" && hasValue && ParseRate(argv[++i], rate)) {
      options.rates = kiv::test::FaultRates::All(rate);
    } else if (arg.rfind("--rate-", 0) == 0 && hasValue) {
      kiv::test::FaultKind kind{};
      if (!kiv::test::ParseFaultKind(arg.substr(7), kind) || kind == kiv::test::FaultKind::None ||
          !ParseRate(argv[++i], rate))
        return Usage();
      options.rates.Set(kind, rate);
    } else if (arg == "--quiet-games" && hasValue && ParseNumber(argv[++i], 0, 1'000'000'000, number)) {
      options.quietGames = static_cast<int>(number);
    } else if (arg == "--game-field" && hasValue) {
      options.gameField = argv[++i];
    } else if (arg == "--hold-ms" && hasValue && ParseNumber(argv[++i], 0, 3'600'000, number)) {
      options.hold = std::chrono::milliseconds(number);
    } else if (arg == "--silence-limit-ms" && hasValue && ParseNumber(argv[++i], 0, 3'600'000, number)) {
      options.silenceLimit = std::chrono::milliseconds(number);
    } else if (arg == "--disarmed") {
      options.armed = false;
    } else if (arg == "--log" && hasValue) {
      logPath = argv[++i];
    } else {
      return Usage();
    }
  }
  if (options.upstreamPort == 0) return Usage();

  std::ofstream logFile;
  if (!logPath.empty()) {
    logFile.open(logPath, std::ios::app);
    if (!logFile) {
      std::fprintf(stderr, "nerolu-faultproxy: cannot write %s\n", logPath.c_str());
      return 1;
    }
  }
  std::ostream& log = logPath.empty() ? std::cerr : logFile;

  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the proxy's threads start

  try {
    kiv::test::FaultProxy proxy(options, [&log](const std::string& line) {
      const double now =
          std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, " at %.3f", now);
      log << line << stamp << std::endl;
    });
    std::printf("listening on %s\n", proxy.Url().c_str());
    std::fflush(stdout);
    for (;;) {
      int received = 0;
      sigwait(&signals, &received);
      if (received == SIGUSR1 || received == SIGUSR2) {
        proxy.SetArmed(received == SIGUSR1);
        log << (received == SIGUSR1 ? "armed" : "disarmed") << std::endl;
        continue;
      }
      break;
    }
    proxy.Stop();
    std::map<std::string, int> byKind;
    for (const auto& fault : proxy.Faults()) ++byKind[std::string(kiv::test::FaultKindName(fault.kind))];
    log << "requests " << proxy.Requests() << " games " << proxy.Games();
    for (const auto& [kind, count] : byKind) log << " " << kind << " " << count;
    log << std::endl;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nerolu-faultproxy: %s\n", e.what());
    return 1;
  }
  return 0;
}
