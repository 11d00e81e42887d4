/*
 * Runs a loading overlay whose parts are reached through links that may be empty, so each
 * operation looks its target up and does nothing when it is absent. Template reading sets link
 * paths and the setters set objects directly. Update drives the dots, which append to a base text
 * taken from the label at the first step after initialization.
 */
#include "framework/ui/loading/UILoadingBase.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"

namespace kiv {

namespace {
void LinkObject(ComponentLink<plat::Transform>& link, const std::shared_ptr<plat::GameObject>& object) {
  if (!object) {
    link.Set(nullptr);
    return;
  }
  // This shared_ptr points at the transform but shares ownership with the game object, so its
  // lifetime follows the object's.
  link.Set(std::shared_ptr<plat::Transform>(object, &object->transform()));
}

// A key that is absent or not a string leaves the link's path as it was and raises no error.
void ReadPath(const nlohmann::json& j, const char* key, auto&& setPath) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) setPath(it->template get<std::string>());
}
}  // namespace

// The dot fields are left out on purpose of the list and take their in-class defaults. A new link
// has to be added here, or clones get an empty one.
UILoadingBase::UILoadingBase(const UILoadingBase& other)
    : plat::Cloneable<UILoadingBase, UIBase>(other),
      frontToon_(ComponentLink<plat::Transform>::CopyFor(other.frontToon_, other)),
      loadingDisplayObject_(ComponentLink<plat::Transform>::CopyFor(other.loadingDisplayObject_, other)),
      centerLoading_(ComponentLink<plat::Transform>::CopyFor(other.centerLoading_, other)),
      loadingText_(ComponentLink<plat::Text>::CopyFor(other.loadingText_, other)) {}

void UILoadingBase::SetFrontToon(const std::shared_ptr<plat::GameObject>& object) { LinkObject(frontToon_, object); }
void UILoadingBase::SetLoadingDisplayObject(const std::shared_ptr<plat::GameObject>& object) {
  LinkObject(loadingDisplayObject_, object);
}
void UILoadingBase::SetCenterLoading(const std::shared_ptr<plat::GameObject>& object) {
  LinkObject(centerLoading_, object);
}

// The transform only gives a raw pointer to its object, so the owning pointer is recovered through
// the object's WeakSelf.
std::shared_ptr<plat::GameObject> UILoadingBase::ObjectOf(const ComponentLink<plat::Transform>& link) const {
  auto transform = link.Get(*this);
  if (!transform || !transform->IsAlive()) return nullptr;
  plat::GameObject* object = transform->gameObjectOrNull();
  if (!object || !object->IsAlive()) return nullptr;
  return std::static_pointer_cast<plat::GameObject>(object->WeakSelf().lock());
}

std::shared_ptr<plat::Text> UILoadingBase::LoadingText() const {
  auto text = loadingText_.Get(*this);
  return text && text->IsAlive() ? text : nullptr;
}

void UILoadingBase::SetDisplayEnable(bool isEnable) {
  if (auto display = LoadingDisplayObject()) display->SetActive(isEnable);
}

void UILoadingBase::SetActiveCenterLoading(bool isActive) {
  auto center = CenterLoading();
  if (!center) return;
  center->SetActive(isActive);
  if (auto front = FrontToon()) front->SetActive(isActive);
}

plat::Task<> UILoadingBase::InitializeLoadingAsync(plat::CancellationToken) {
  // With the base empty, the next dots step takes whatever the label shows at that moment as the
  // new base.
  baseText_.clear();
  return plat::Task<>::CompletedTask();
}

void UILoadingBase::UpdateText() {
  auto text = LoadingText();
  if (!text) return;
  // Unscaled time keeps the dots moving while game time is slowed or stopped.
  dotsElapsedSeconds_ += plat::Time::unscaledDeltaTime();
  if (dotsElapsedSeconds_ < DotsUpdateIntervalSeconds) return;
  // The remainder is dropped, so a long frame gives one step: two frames of 0.2 s reach 0.4, pass
  // 0.35 and restart from 0.
  dotsElapsedSeconds_ = 0.0f;
  dotsCount_ = (dotsCount_ + 1) % 4;
  // The base is read before dots are first written, so they do not pile up: "Loading" becomes
  // "Loading.", "Loading..", "Loading..." and then "Loading" again.
  if (baseText_.empty()) baseText_ = text->text();
  text->set_text(baseText_ + std::string(static_cast<std::size_t>(dotsCount_), '.'));
}

void UILoadingBase::Awake() {
  UIBase::Awake();
  SetActiveCenterLoading(false);
}

void UILoadingBase::Update() { UpdateText(); }

void UILoadingBase::ReadTemplateFields(UILoadingBase& ui, const nlohmann::json& j) {
  UIBase::ReadTemplateFields(ui, j);
  ReadPath(j, "frontToon", [&](const std::string& p) { ui.frontToon_.SetPath(p); });
  ReadPath(j, "loadingDisplayObject", [&](const std::string& p) { ui.loadingDisplayObject_.SetPath(p); });
  ReadPath(j, "centerLoading", [&](const std::string& p) { ui.centerLoading_.SetPath(p); });
  ReadPath(j, "loadingText", [&](const std::string& p) { ui.loadingText_.SetPath(p); });
}

}  // namespace kiv
