#pragma once
// The framework scope of a test, built the way the start sequence builds it: services
// on the scope's object (or plain ones) are registered in the container under their own
// type and as IService, in the order they are added; Start builds the container with
// every registration verified, records the main thread, and runs the two phases over
// the services in that order (every phase one before any phase two), stepping the
// engine until both have ended. A failing phase fails Start with its exception.
//
//   test_support::FrameworkScope framework;
//   auto updater = framework.AddUpdater();     // the frame dispatcher, ticked each frame
//   auto executer = framework.AddService(std::make_shared<kiv::MainThreadExecuter>());
//   framework.Start(engine);
//
// Destroying the fixture disposes the container, which disposes the services newest
// first, and destroys the scope's object.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/service/IService.h"
#include "framework/core/thread/ThreadUtil.h"
#include "framework/core/update/Updater.h"
#include "platform/async/WhenAll.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace test_support {

/// The framework scope's tick entry points as far as they drive the frame dispatcher.
class UpdaterEntryPoints final : public plat::di::ITickable,
                                 public plat::di::IFixedTickable,
                                 public plat::di::ILateTickable {
 public:
  explicit UpdaterEntryPoints(std::shared_ptr<kiv::Updater> updater) : updater_(std::move(updater)) {}
  void Tick() override { updater_->UpdateRoot(); }
  void FixedTick() override { updater_->FixedUpdateRoot(); }
  void LateTick() override { updater_->LateUpdateRoot(); }

 private:
  std::shared_ptr<kiv::Updater> updater_;
};

class FrameworkScope {
 public:
  explicit FrameworkScope(std::string name = "Framework") : object_(plat::GameObject::Create(std::move(name))) {}
  FrameworkScope(const FrameworkScope&) = delete;
  FrameworkScope& operator=(const FrameworkScope&) = delete;
  ~FrameworkScope() { Dispose(); }

  /// The scope's scene object (service components live on it).
  [[nodiscard]] plat::GameObject& object() const noexcept { return *object_; }

  /// A service component of type T on the scope's object, appended to the start list.
  template <class T, class... Args>
  std::shared_ptr<T> AddComponentService(Args&&... args) {
    return AddService(object_->AddComponent<T>(std::forward<Args>(args)...));
  }
  /// A service made by the test, appended to the start list.
  template <class T>
  std::shared_ptr<T> AddService(std::shared_ptr<T> service) {
    RequireNotStarted();
    registrations_.push_back([service](plat::di::ContainerBuilder& builder) {
      builder.RegisterComponent(service).template As<kiv::IService>().AsSelf();
    });
    return service;
  }
  /// The frame dispatcher as a service, driven each frame by the scope's tick entry points.
  std::shared_ptr<kiv::Updater> AddUpdater() {
    auto updater = AddComponentService<kiv::Updater>();
    Configure([updater](plat::di::ContainerBuilder& builder) {
      builder.RegisterEntryPoint<UpdaterEntryPoints>(
          [updater](plat::di::IObjectResolver&) { return std::make_shared<UpdaterEntryPoints>(updater); });
    });
    return updater;
  }
  /// Further registrations (entry points, instances, factories), in order with the services.
  void Configure(std::function<void(plat::di::ContainerBuilder&)> configure) {
    RequireNotStarted();
    registrations_.push_back(std::move(configure));
  }

  /// Builds the container and runs both phases to their end; see the header comment.
  void Start(plat::Engine& engine) {
    RequireNotStarted();
    kiv::ThreadUtil::SetMainThreadReference();
    plat::di::ContainerBuilder builder;
    builder.VerifyOnBuild();
    for (auto& registration : registrations_) registration(builder);
    container_ = builder.Build();
    auto phases = RunPhases(container_->ResolveAll<kiv::IService>(), container_->DisposeToken());
    engine.RunUntilComplete(phases);
  }

  [[nodiscard]] const std::shared_ptr<plat::di::Container>& container() const noexcept { return container_; }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Resolve() const {
    if (!container_) throw std::logic_error("the framework scope has not been started");
    return container_->Resolve<T>();
  }

  /// Disposes the container (the services, newest first), lets go of the services and
  /// destroys the scope's object.
  void Dispose() {
    if (container_) container_->Dispose();
    container_.reset();
    registrations_.clear();
    if (object_) plat::Object::DestroyImmediate(object_.get());
    object_.reset();
    kiv::ThreadUtil::ResetMainThreadReference();
  }

 private:
  static plat::Task<> RunPhases(std::vector<std::shared_ptr<kiv::IService>> services, plat::CancellationToken token) {
    std::vector<plat::Task<>> phase;
    for (auto& service : services) phase.push_back(service->InitializeServiceAsync(token));
    co_await plat::WhenAll(std::move(phase));
    phase.clear();
    for (auto& service : services) phase.push_back(service->OnAllServiceInitializedAsync(token));
    co_await plat::WhenAll(std::move(phase));
  }
  void RequireNotStarted() const {
    if (container_) throw std::logic_error("the framework scope has already been started");
  }

  std::shared_ptr<plat::GameObject> object_;
  std::vector<std::function<void(plat::di::ContainerBuilder&)>> registrations_;
  std::shared_ptr<plat::di::Container> container_;
};

}  // namespace test_support
