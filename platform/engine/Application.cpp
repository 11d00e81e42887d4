/*
 * Forwards to the current Engine, which holds the settings, listener lists and quit flag, so
 * nothing here outlives an engine. Calls that go through E() throw std::logic_error when no engine
 * runs; removing a listener, Quit, isPlaying and logging use CurrentOrNull and work without one.
 * The Debug calls meet in LogMessage, which hands the message to Engine::DeliverLog and so to the
 * log listeners, of which MemoryLogSink is one. Pause and focus go through the engine's Notify
 * calls because behaviours hear of them as well as listeners.
 */
#include "platform/engine/Application.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Engine.h"

namespace plat {

namespace {

Engine& E() { return Engine::Current(); }

// __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. A name it cannot
// decode comes back unchanged.
std::string Demangle(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

int Application::targetFrameRate() { return E().targetFrameRate_; }
void Application::set_targetFrameRate(int fps) { E().targetFrameRate_ = fps; }
std::string Application::persistentDataPath() { return E().persistentDataPath_; }
void Application::set_persistentDataPath(std::string path) { E().persistentDataPath_ = std::move(path); }
std::string Application::dataPath() { return E().dataPath_; }
void Application::set_dataPath(std::string path) { E().dataPath_ = std::move(path); }
std::string Application::streamingAssetsPath() { return E().streamingAssetsPath_; }
void Application::set_streamingAssetsPath(std::string path) { E().streamingAssetsPath_ = std::move(path); }
// The default is worked out at each read, so it follows a later change of the persistent path:
// "/data/app" gives "/data/app/Cache".
std::string Application::temporaryCachePath() {
  if (!E().temporaryCachePath_.empty()) return E().temporaryCachePath_;
  return E().persistentDataPath_ + "/Cache";
}
void Application::set_temporaryCachePath(std::string path) { E().temporaryCachePath_ = std::move(path); }
std::string Application::version() { return E().version_; }
void Application::set_version(std::string version) { E().version_ = std::move(version); }
bool Application::isPlaying() { return Engine::CurrentOrNull() != nullptr; }
bool Application::isFocused() { return E().focused_; }
SystemLanguage Application::systemLanguage() { return E().systemLanguage_; }
void Application::set_systemLanguage(SystemLanguage language) { E().systemLanguage_ = language; }

int Application::AddLogMessageListener(std::function<void(const LogMessage&)> listener) {
  return E().logListeners_.Add(std::move(listener));
}
// Does nothing without an engine, since the list went with it; an owner may therefore unregister
// from a destructor that runs after the engine's.
void Application::RemoveLogMessageListener(int id) {
  if (Engine* e = Engine::CurrentOrNull()) e->logListeners_.Remove(id);
}
int Application::AddLowMemoryListener(std::function<void()> listener) { return E().lowMemory_.Add(std::move(listener)); }
void Application::RemoveLowMemoryListener(int id) {
  if (Engine* e = Engine::CurrentOrNull()) e->lowMemory_.Remove(id);
}
int Application::AddFocusListener(std::function<void(bool)> listener) { return E().focus_.Add(std::move(listener)); }
void Application::RemoveFocusListener(int id) {
  if (Engine* e = Engine::CurrentOrNull()) e->focus_.Remove(id);
}
int Application::AddPauseListener(std::function<void(bool)> listener) { return E().pause_.Add(std::move(listener)); }
void Application::RemovePauseListener(int id) {
  if (Engine* e = Engine::CurrentOrNull()) e->pause_.Remove(id);
}

void Application::RaiseLowMemory() { E().lowMemory_.Raise(); }

void Application::RaisePause(bool paused) {
  E().NotifyPause(paused);
}

void Application::RaiseFocus(bool focused) {
  E().NotifyFocus(focused);
}

// Only sets a flag. Engine::RunRealTime tests it before each frame, so the frame in progress still
// completes.
void Application::Quit() {
  if (Engine* e = Engine::CurrentOrNull()) e->quitRequested_ = true;
}
bool Application::IsQuitRequested() { return E().quitRequested_; }

void Application::OpenURL(const std::string& url) { E().openedUrls_.push_back(url); }
std::vector<std::string> Application::OpenedUrls() { return E().openedUrls_; }

void Debug::Log(const std::string& message) { LogMessage(LogType::Log, message, {}); }
void Debug::LogWarning(const std::string& message) { LogMessage(LogType::Warning, message, {}); }
void Debug::LogError(const std::string& message) { LogMessage(LogType::Error, message, {}); }

void Debug::LogException(const std::exception_ptr& e) { LogMessage(LogType::Exception, DescribeException(e), {}); }

// With no engine there are no listeners, so only the text goes to stderr, without its type or
// stack trace. The local needs the plat:: prefix because inside this class LogMessage names the
// method.
void Debug::LogMessage(LogType type, const std::string& condition, const std::string& stackTrace) {
  plat::LogMessage message{type, condition, stackTrace};
  if (Engine* e = Engine::CurrentOrNull()) {
    e->DeliverLog(message);
  } else {
    std::fprintf(stderr, "%s\n", condition.c_str());
  }
}

std::string CurrentStackTrace(std::source_location where) {
  return std::string("at ") + where.function_name() + " (" + where.file_name() + ":" + std::to_string(where.line()) + ")";
}

std::string DescribeException(const std::exception_ptr& e) {
  // Rethrowing a null exception_ptr is undefined behaviour, so null is answered first.
  if (!e) return "(no exception)";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    // typeid on the reference gives the thrown object's dynamic type, not std::exception: a
    // std::runtime_error holding "disk full" becomes "std::runtime_error: disk full".
    return Demangle(typeid(ex).name()) + ": " + ex.what();
  } catch (...) {
    // The type can be asked for only inside the handler, while the exception is current. A thrown
    // int 42 has no what(), so the result is just "int".
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? Demangle(type->name()) : std::string("unknown exception");
  }
}

// The listener captures this, so the sink must stay at one address and unregister before it dies;
// the destructor does that by id_. Needs a running engine, or the constructor throws.
MemoryLogSink::MemoryLogSink()
    : id_(Application::AddLogMessageListener([this](const plat::LogMessage& m) { messages_.push_back(m); })) {}

MemoryLogSink::~MemoryLogSink() { Application::RemoveLogMessageListener(id_); }

std::vector<LogMessage> MemoryLogSink::OfType(LogType type) const {
  std::vector<LogMessage> out;
  for (const auto& m : messages_) {
    if (m.type == type) out.push_back(m);
  }
  return out;
}

}  // namespace plat
