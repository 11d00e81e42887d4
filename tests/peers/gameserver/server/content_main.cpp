// Serves a folder of remote content (asset catalogues and their files) on the loopback
// address, prints "listening on http://127.0.0.1:PORT/" and runs until SIGINT or SIGTERM.
// Each GET is answered with the file under the folder at the request's path, else 404;
// with --any-picture FILE, a .png path the folder lacks is answered with FILE (the game
// server's land, tackle and item pictures, pointed here by its --picture-base).

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <httplib.h>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: nerolu-contentserver --root DIR [--port N] [--any-picture FILE]   (N: 0 or none for an ephemeral port)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string root;
  std::string anyPicture;  // answers every .png the folder lacks (the game server's pictures)
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || value < 0 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else if (arg == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (arg == "--any-picture" && i + 1 < argc) {
      anyPicture = argv[++i];
    } else {
      return Usage();
    }
  }
  if (root.empty() || !std::filesystem::is_directory(root)) return Usage();

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the server's threads start

  httplib::Server server;
  // A reply goes out as a header write and a body write: without this the body waits for
  // the client's delayed acknowledgement, some 40 ms per file.
  server.set_tcp_nodelay(true);
  if (!server.set_mount_point("/", root)) return Usage();
  if (!anyPicture.empty()) {
    std::ifstream in(anyPicture, std::ios::binary);
    if (!in) return Usage();
    std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    server.Get(R"(/.*\.png)", [picture = std::move(picture)](const httplib::Request&, httplib::Response& res) {
      res.set_content(picture, "image/png");
    });
  }
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::fprintf(stderr, "nerolu-contentserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::thread serving([&server] { server.listen_after_bind(); });
  std::printf("listening on http://127.0.0.1:%d/\n", bound);
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  server.stop();
  serving.join();
  std::printf("stopping on signal %d\n", received);
  return 0;
}
