/*
 * Runs the game's start as one coroutine that logs each step and then calls whatever the
 * dependencies hold for it. The dependencies come ready-made or from a function called when the
 * start begins, and both ways pass through FillDefaults before the first step.
 */
#include "game/app/boot/ProjectAsyncStartEntryPoint.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/presentation/asset/AddressableController.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/SmallUtilities.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace nerolu {

ProjectAsyncStartEntryPoint::ProjectAsyncStartEntryPoint(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  // StartAsync calls loadCatalog and assetVersion without a null check, and calling an empty
  // std::function throws std::bad_function_call, so both must be set by then.
  FillDefaults();
}

// No defaults are filled here, since StartAsync replaces deps_ as a whole and would lose them.
ProjectAsyncStartEntryPoint::ProjectAsyncStartEntryPoint(std::function<Dependencies()> source)
    : source_(std::move(source)) {}

void ProjectAsyncStartEntryPoint::FillDefaults() {
  if (!deps_.loadCatalog) {
    deps_.loadCatalog = [](std::string address, std::string version, plat::CancellationToken token) -> plat::Task<> {
      (void)co_await kiv::AddressableController::LoadContentCatalogAsync(std::move(address), std::move(version), token);
    };
  }
  // The lambda puts off reading the version until the catalogue step calls it, after the local
  // user record has been initialised.
  if (!deps_.assetVersion) deps_.assetVersion = [] { return LocalUserDataUtil::GetDownloadAssetVersion(); };
}

std::string ProjectAsyncStartEntryPoint::AssetServerUrl() {
  return kiv::KivConfig::String(kiv::Kiv::H("AssetServerUrl"), DefaultAssetServerUrl);
}

// The index counts from zero and the log from one: index 7 logs "start step 8 RemoteCatalog". It
// must stay below 14, as operator[] checks no bounds.
void ProjectAsyncStartEntryPoint::BeginStep(std::size_t index) const {
  plat::Debug::Log("start step " + std::to_string(index + 1) + " " + std::string(StepNames[index]) + " at frame " +
                   std::to_string(plat::Time::frameCount()));
}

plat::Task<> ProjectAsyncStartEntryPoint::StartAsync(plat::CancellationToken token) {
  if (source_) {
    // The exchange empties source_ before the function runs, so it is called at most once and what
    // it captured is released afterwards.
    deps_ = std::exchange(source_, nullptr)();
    FillDefaults();
  }
  BeginStep(0);
  if (deps_.bootController) co_await deps_.bootController->WaitBootEnd(token);
  BeginStep(1);
  // This step has no work, but a start cancelled by now ends here, before any hook has run.
  token.ThrowIfCancellationRequested();
  BeginStep(2);
  if (deps_.analyticsCountHook) deps_.analyticsCountHook();
  BeginStep(3);
  if (deps_.projectService) deps_.projectService->SetOnline(true);
  BeginStep(4);
  if (deps_.migrationHook) deps_.migrationHook();
  BeginStep(5);
  if (deps_.loadSettings) co_await deps_.loadSettings(token);
  BeginStep(6);
  if (deps_.localUserDataRepository) co_await deps_.localUserDataRepository->InitializeServiceAsync(token);
  BeginStep(7);
  ProjectAddressableUtil::UnregisterProductionInternalIdTransform();
  co_await deps_.loadCatalog(AssetServerUrl(), deps_.assetVersion(), token);
  ProjectAddressableUtil::RegisterProductionInternalIdTransform();
  BeginStep(8);
  if (deps_.uiLifeTimeScope) deps_.uiLifeTimeScope();
  BeginStep(9);
  if (deps_.overlayUIs) co_await deps_.overlayUIs(token);
  BeginStep(10);
  // The services must be added before InitializeServiceAsync, which starts the ones on the list.
  for (const auto& service : deps_.rootServices) AddService(service);
  co_await InitializeServiceAsync(token);
  plat::Debug::Log(std::to_string(deps_.rootServices.size()) + " root services started at frame " +
                   std::to_string(plat::Time::frameCount()));
  BeginStep(11);
  if (deps_.firstPage) deps_.firstPage();
  BeginStep(12);
  if (deps_.errorHooks) deps_.errorHooks();
  // Only logs. If it is missing from the log, the last step logged is the one that failed or is
  // still waiting.
  BeginStep(13);
}

}  // namespace nerolu
