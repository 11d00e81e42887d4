/*
 * Holds the default page hooks of a main UI, nearly all of which return an already completed task,
 * so a page overrides just the ones it needs. Initialising subscribes the object to the framework
 * events and terminating ends that subscription, with frameworkEventHandle_ as the state the two
 * share. While subscribed, OnKivFrameworkEvent turns the two application notices into the
 * foreground and background hooks. An override of either of those two methods has to call the base
 * version to keep this working.
 */
#include "framework/ui/main/UIMainBase.h"

#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"

namespace kiv {

// Passes on just the base part; the other members take their defaults, so the copy has to be
// initialised itself before it receives events.
UIMainBase::UIMainBase(const UIMainBase& other) : plat::Cloneable<UIMainBase, UIBase>(other) {}

plat::Task<> UIMainBase::InitializeMainUIAsync(std::string, std::string, std::any, plat::CancellationToken) {
  // Subscribing twice would overwrite the handle, and the earlier subscription could then no
  // longer be ended through it.
  if (!frameworkEventHandle_.IsValid()) {
    frameworkEventHandle_ = KivEvent::Subscribe(
        this, [this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }, KivFrameworkEvent::EventAtt);
  }
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  KivEvent::UnSubscribe(frameworkEventHandle_);
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::OnPushPageAsync(std::string, std::string, std::any, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::OnPopPageAsync(std::string, std::string, std::any, bool, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::OpenMainUIAnimationAsync(std::string, std::string, std::any, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::BackOpenMainUIAnimationAsync(std::string, std::string, std::any, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::CloseMainUIAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::BackCloseMainUIAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::OnPushOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

plat::Task<> UIMainBase::OnPopOpenAnimationAsync(std::string, std::string, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

void UIMainBase::OnKivFrameworkEvent(const EventParameter& ep) {
  if (ep.Id == KivFrameworkEvent::OnAppForeGround) {
    OnEnterForeGround(ep.F(KivFrameworkEventParameterId::BackGroundTimeSec));
  } else if (ep.Id == KivFrameworkEvent::OnAppBackGround) {
    OnEnterBackGround();
  }
}

}  // namespace kiv
