/*
 * Runs the framework start as one coroutine and takes its static hooks back on disposal. RunAsync
 * checks the settings, loads the config, lists and starts the services and then installs the
 * hooks, keeping the current step's name in failedStep. Its catch blocks end a cancelled start
 * quietly and turn any other exception into one boot failure record, using the error text that
 * ReportedErrors collected from events. InstallHooks fills slots on services and static classes,
 * and Dispose clears the static ones that still hold this file's functions.
 */
#include "framework/boot/KivDIAsyncStartEntryPoint.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/chain/EvmChainController.h"
#include "framework/core/event/EventDispatcher.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/util/Hash.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/core/thread/ThreadUtil.h"
#include "framework/data/cache/CacheContainer.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/qr/QRCodeReader.h"
#include "framework/logic/actionstate/IActionStateDataParser.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/facade/KivUI.h"
#include "platform/engine/Application.h"

namespace kiv {

namespace {

constexpr const char* kSystemName = "KivDIAsyncStartEntryPoint";

// These are plain functions and not lambdas because Dispose recognises its own hooks by comparing
// function addresses.
void OpenLoading() { KivUI::OpenLoading(); }
void CloseLoading() { KivUI::CloseLoading(false); }
std::string CommonStr(const std::string& key) { return KivLocalize::CommonStr(key); }

// target() gives null when the slot is empty or holds another kind of callable, such as a lambda,
// so both count as not ours.
bool IsOurs(const std::function<void()>& action, void (*ours)()) {
  const auto* target = action.target<void (*)()>();
  return target != nullptr && *target == ours;
}

/// Keeps the last error reported through KivEvent.OnError while the start runs: the
/// failure OnError throws says only that the error was reported.
class ReportedErrors final : public IDisposeObject {
 public:
  ReportedErrors() {
    handle_ = KivEvent::Subscribe(
        this,
        [this](const EventParameter& ep) {
          if (ep.Id != KivFrameworkEvent::ErrorOccurred) return;
          // A later error overwrites an earlier one. Code F0006, message "config file not found."
          // and system Boot would give "F0006 config file not found. (Boot)".
          last = ep.S(KivFrameworkEventParameterId::ErrorCode) + " " + ep.S(KivFrameworkEventParameterId::Message) +
                 " (" + ep.S(KivFrameworkEventParameterId::SystemName) + ")";
        },
        KivFrameworkEvent::EventAtt);
  }
  // The handler captures this, so the subscription must end before the object does.
  ~ReportedErrors() override { KivEvent::UnSubscribe(handle_); }
  [[nodiscard]] bool IsDisposed() const noexcept override { return false; }
  void SetIsDisposed(bool) noexcept override {}

  std::string last;

 private:
  Handle handle_;
};

}  // namespace

KivDIAsyncStartEntryPoint::KivDIAsyncStartEntryPoint(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

// Dispose may already have run; its flag makes the second call do nothing.
KivDIAsyncStartEntryPoint::~KivDIAsyncStartEntryPoint() { Dispose(); }

// shared_from_this needs the object to be owned by a shared_ptr already. The pointer passed on
// lives in the coroutine's frame and keeps the entry point alive across each wait.
plat::Task<> KivDIAsyncStartEntryPoint::StartAsync(plat::CancellationToken cancelToken) {
  return RunAsync(shared_from_this(), std::move(cancelToken));
}

plat::Task<> KivDIAsyncStartEntryPoint::RunAsync(std::shared_ptr<KivDIAsyncStartEntryPoint> self,
                                                 plat::CancellationToken token) {
  std::string failedStep;
  // Declared outside the try block so that the catch block can still read the last reported error.
  auto reported = std::make_unique<ReportedErrors>();
  try {
    const Dependencies& d = self->dependencies_;
    // Done before the first co_await, while the start is still on the thread that began it.
    ThreadUtil::SetMainThreadReference();
    if (!d.frameworkSettings || !d.frameworkSettings->productConfigFileRef.RuntimeKeyIsValid()) {
      // Set before OnError, because OnError throws and the catch block reads this text. The throw
      // also keeps the code below from using missing settings.
      failedStep = "F0006 config file not found.";
      KivEvent::OnError("F0006", kSystemName, "", "config file not found.", true, plat::CurrentStackTrace());
    }
    failedStep = "the asset system did not initialise";
    (void)co_await AddressableController::InitializeAsync(token);
    Kiv::SetOnline(false);
    // The scope is held weakly, so the start does not keep it alive; if it is already gone, KivUI
    // is handed a null pointer.
    KivUI::SetLifeTimeScope(d.scope.lock());
    failedStep = "the config asset " + d.frameworkSettings->productConfigFileRef.RuntimeKey() + " did not load";
    co_await d.configProvider->ParseFileAsync(token);
    failedStep.clear();

    self->ListServices();
    // The reboot after an exception counts the failures of one cause in a row, so that a
    // start that always fails the same way ends instead of rebooting for ever.
    d.exceptionHandler->OnExceptionAction = [handler = std::weak_ptr<ExceptionHandler>(d.exceptionHandler)] {
      // The handler stores this lambda, so a shared pointer to itself in the capture would keep it
      // alive for ever. If it is gone, the cause is an empty string.
      const auto current = handler.lock();
      KivBootController::RebootGameAfterFailure(current ? current->HandlingLogString() : std::string());
    };
    failedStep = "a service did not start";
    co_await self->InitializeServiceAsync(token);
    failedStep = "config \"App.Fps\" is not a number";
    // The remainder is 0 to 999, so the cast to 32 bits cannot overflow: 1700000000123 ms gives
    // the seed 123.
    const auto millisecond = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count() %
                             1000;
    RandomUtil::SetSeed(static_cast<std::int32_t>(millisecond));
    plat::Application::set_targetFrameRate(KivConfig::Int(Kiv::H("App.Fps"), DefaultFps));
    failedStep = "a start hook failed";
    self->InstallHooks();
  } catch (const plat::OperationCanceledException&) {
    // This catch must stay ahead of the general one, or a cancelled start would be recorded as a
    // boot failure.
    co_return;
  } catch (...) {
    std::string cause = DescribeBootFailure(std::current_exception());
    // An exception carrying this marker says nothing of the cause, so the text from the error
    // event replaces it. If no event came, the exception's own text stays.
    if (cause.find(KivException::CancelExceptionHandler) != std::string::npos && !reported->last.empty())
      cause = "reported " + reported->last;
    // rfind with position 0 is a prefix test. The F0006 text already says everything and stands
    // alone; other steps get the cause appended, as in "a service did not start: ...". Nothing is
    // rethrown, so the task completes normally.
    KivBootController::SetBootFailure("the framework start failed: " +
                                      (failedStep.rfind("F0006", 0) == 0 ? failedStep
                                                                          : failedStep + ": " + cause));
  }
}

void KivDIAsyncStartEntryPoint::ListServices() {
  for (const StartService& entry : dependencies_.services) {
    AddService(entry.service);
    serviceNames_.push_back(entry.name);
    // Adapters join the controller here, before InitializeServiceAsync starts any service.
    if (entry.analyticsAdapter) dependencies_.analyticsController->Adapters.push_back(entry.analyticsAdapter);
  }
}

void KivDIAsyncStartEntryPoint::InstallHooks() {
  const Dependencies& d = dependencies_;
  d.graphQLRequestSender->DisplayAlertDialogAsyncFunc = &DisplayAlertDialog;
  d.flagController->OnPreAsyncProc = &OpenLoading;
  d.flagController->OnPostAsyncProc = &CloseLoading;
  d.actionStateDataParser->Initialize();
  d.cacheContainer->ClearExpiredCache();
  // Comes after the parser and the cache clean-up, so an exception from either leaves the boot
  // without its end mark. The static slots are still untouched then, and Dispose has nothing to
  // remove.
  d.bootController->SetBootEnd();
  AddressableController::BeginLoadAction = &OpenLoading;
  AddressableController::EndLoadAction = &CloseLoading;
  KivUI::DialogLocalizeMessageFunc = &CommonStr;
  d.evmChainController->BeginLoadAction = &OpenLoading;
  d.evmChainController->EndLoadAction = &CloseLoading;
  // Tells Dispose that the static slots were filled. The hooks on service objects are not reset
  // there; they capture no state of this object.
  installedLateHooks_ = true;
}

void KivDIAsyncStartEntryPoint::Dispose() {
  if (!installedLateHooks_) return;
  installedLateHooks_ = false;
  if (IsOurs(AddressableController::BeginLoadAction, &OpenLoading)) AddressableController::BeginLoadAction = nullptr;
  if (IsOurs(AddressableController::EndLoadAction, &CloseLoading)) AddressableController::EndLoadAction = nullptr;
  // IsOurs handles only void() hooks, so the same address comparison is written out for this
  // signature.
  if (const auto* f = KivUI::DialogLocalizeMessageFunc.Get().target<std::string (*)(const std::string&)>();
      f != nullptr && *f == &CommonStr) {
    KivUI::DialogLocalizeMessageFunc = nullptr;
  }
}

plat::Task<std::int64_t> KivDIAsyncStartEntryPoint::DisplayAlertDialog(std::string title, std::string message,
                                                                       plat::CancellationToken cancelToken) {
  // Forced, unlike the CloseLoading hook above, which passes false.
  KivUI::CloseLoading(true);
  co_return co_await KivUI::OpenAlertDialogAsync(std::move(title), std::move(message), "OK", "",
                                                 std::move(cancelToken), std::vector<std::string>{});
}

}  // namespace kiv
