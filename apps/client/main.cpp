// The headless client: runs the frame loop in real time under the root lifetime scope
// and logs to standard output. Stops on SIGINT or SIGTERM, or after --frames N frames.
// --server-url names the game server it will talk to (logged; nothing calls it yet).

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/di/LifetimeScope.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

const char* TypeName(plat::LogType type) {
  switch (type) {
    case plat::LogType::Error: return "error";
    case plat::LogType::Assert: return "assert";
    case plat::LogType::Warning: return "warning";
    case plat::LogType::Log: return "log";
    case plat::LogType::Exception: return "exception";
  }
  return "log";
}

std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/nerolu";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/nerolu";
  return (std::filesystem::current_path() / "nerolu-data").string();
}

int Usage() {
  std::fprintf(stderr, "usage: nerolu-client [--frames N] [--data-dir PATH] [--server-url URL]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = -1;
  std::string dataDir = DefaultDataPath();
  std::string serverUrl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtoll(argv[++i], &end, 10);
      if (!end || *end != '\0' || frames < 0) return Usage();
    } else if (arg == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (arg == "--server-url" && i + 1 < argc) {
      serverUrl = argv[++i];
      if (serverUrl.rfind("http://", 0) != 0 && serverUrl.rfind("https://", 0) != 0) return Usage();
    } else {
      return Usage();
    }
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  plat::EngineSettings settings;
  settings.persistentDataPath = dataDir;
  plat::Engine engine(settings);
  plat::Application::AddLogMessageListener([](const plat::LogMessage& m) {
    std::printf("[%s] %s\n", TypeName(m.type), m.condition.c_str());
    if (!m.stackTrace.empty()) std::printf("%s\n", m.stackTrace.c_str());
    std::fflush(stdout);
  });

  auto root = plat::di::LifetimeScope::Create("RootLifetimeScope", nullptr);
  plat::Object::DontDestroyOnLoad(&root->gameObject());

  plat::Debug::Log("client started; data in " + plat::Application::persistentDataPath());
  plat::Debug::Log(serverUrl.empty() ? std::string("no game server given") : "game server at " + serverUrl);
  engine.RunRealTime(g_stop, frames);
  plat::Debug::Log("client stopped after " + std::to_string(plat::Time::frameCount()) + " frames");
  return 0;
}
