#pragma once
// Resetting the connection an HTTP handler answers on: cpp-httplib hands a handler no
// socket, so the handler finds it by its ports and replaces it, which makes the peer see a
// reset instead of a reply.

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace plat::test {

/// This process's descriptor of the TCP connection whose local port is `localPort` and
/// whose peer's port is `remotePort` (a request's `remote_port`); -1 when there is none.
inline int FindConnectionSocket(int localPort, int remotePort) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    sockaddr_in local{}, peer{};
    socklen_t len = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 || local.sin_family != AF_INET) continue;
    len = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
    if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort) return fd;
  }
  return -1;
}

/// Closes the connection with a reset: linger 0, then the descriptor is replaced by
/// /dev/null, so that the server's own later writes and close go nowhere and the number
/// stays the server's.
inline void ResetConnection(int fd) {
  linger lg{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
  const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devnull < 0) return;
  ::dup2(devnull, fd);
  ::close(devnull);
}

}  // namespace plat::test
