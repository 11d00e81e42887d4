// Serves the local game server on the loopback address with the wall clock, prints
// "listening on http://127.0.0.1:PORT" and runs until SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/peers/gameserver/LocalGameServer.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: nerolu-gameserver [--port N]   (0 or none: an ephemeral port)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 0 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else {
      return Usage();
    }
  }

  // The signals are taken synchronously, so nothing runs in a signal handler.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

  kiv::test::LocalGameServer server(std::make_shared<kiv::test::SystemClock>(), port);
  std::printf("listening on %s\n", server.BaseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  std::printf("stopping on signal %d\n", received);
  return 0;
}
