// The market site of the development run and of the client cases: an HTTPS server on the
// loopback address whose certificate is signed by itself (valid for 30 days: a development
// run or a soak lasts hours), serving the market's pages under /page/. It writes its
// certificate (PEM) to --certificate FILE (the client trusts it with --trust-certificates
// FILE), prints "listening on https://127.0.0.1:PORT/" and then one line per page request:
//   "GET /page/market authorization ok"    the basic-auth header of --basic-auth FILE
//   "GET /page/market authorization wrong" another one
//   "GET /page/market authorization none"  no header
// (without --basic-auth: "authorization present" or "none"). The credentials are read from
// a file ("USER:PASSWORD" on its first line) and never printed. It runs until SIGINT or
// SIGTERM. The site's script (its calls and messages) is played by the tests.

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include <openssl/crypto.h>

#include "tests/peers/web/NetTestPeers.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: nerolu-marketsite --certificate FILE [--basic-auth FILE]\n");
  return 2;
}

/// "Basic " and the Base64 of "USER:PASSWORD", as a client sends it.
std::string BasicHeader(const std::string& credentials) {
  std::string out(4 * ((credentials.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(credentials.data()), static_cast<int>(credentials.size()));
  out.resize(static_cast<std::size_t>(n));
  return "Basic " + out;
}

/// Compares without leaking where two texts differ.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string certificateFile;
  std::string basicAuthFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--certificate" && i + 1 < argc) {
      certificateFile = argv[++i];
    } else if (arg == "--basic-auth" && i + 1 < argc) {
      basicAuthFile = argv[++i];
    } else {
      return Usage();
    }
  }
  if (certificateFile.empty()) return Usage();
  std::string expected;
  if (!basicAuthFile.empty()) {
    std::ifstream in(basicAuthFile);
    std::string credentials;
    if (!in || !std::getline(in, credentials) || credentials.find(':') == std::string::npos) {
      std::fprintf(stderr, "nerolu-marketsite: --basic-auth: the file holds no USER:PASSWORD line\n");
      return 2;
    }
    expected = BasicHeader(credentials);
    OPENSSL_cleanse(credentials.data(), credentials.size());
  }

  // SIGINT and SIGTERM are taken by sigtimedwait below, on every thread.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  constexpr long kCertificateSeconds = 30L * 24 * 3600;
  plat::test::SelfSignedTlsServer site(kCertificateSeconds);
  {
    const mode_t old = umask(077);
    std::ofstream out(certificateFile, std::ios::binary | std::ios::trunc);
    umask(old);
    out << site.CertificatePem();
    if (!out.flush()) {
      std::fprintf(stderr, "nerolu-marketsite: the certificate %s could not be written\n", certificateFile.c_str());
      return 1;
    }
  }
  std::printf("listening on %s\n", site.Url("/").c_str());
  std::fflush(stdout);

  std::size_t printed = 0;
  for (;;) {
    const timespec pause{0, 20'000'000};
    const int received = sigtimedwait(&signals, nullptr, &pause);
    const auto seen = site.Seen();
    for (; printed < seen.size(); ++printed) {
      const auto& request = seen[printed];
      const auto header = request.headers.find("AUTHORIZATION");
      const char* authorization = header == request.headers.end() ? "none"
                                  : expected.empty()             ? "present"
                                  : SameText(header->second, expected) ? "ok"
                                                                       : "wrong";
      std::printf("%s %s authorization %s\n", request.method.c_str(), request.path.c_str(), authorization);
    }
    std::fflush(stdout);
    if (received > 0) break;
  }
  return 0;
}
