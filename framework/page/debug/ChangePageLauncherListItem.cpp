#include "framework/page/debug/ChangePageLauncherListItem.h"

#include "framework/page/facade/KivPage.h"
#include "platform/engine/GameObject.h"

namespace kiv {

plat::Task<> ChangePageLauncherListItem::UpdateItemData(const std::any& data,
                                                        const std::shared_ptr<plat::Object>& owner,
                                                        plat::CancellationToken) {
  gameObject().SetActive(true);
  const auto* model = std::any_cast<std::shared_ptr<ChangePageLauncherListItemViewModel>>(&data);
  if (model != nullptr && *model) {
    owner_ = std::dynamic_pointer_cast<ChangePageLauncher>(owner);
    const PageEventData& event = (*model)->pageEventData;
    const char* prefix = event.pageName == "[Pop]" ? "[P]:" : event.isOverlay ? "[O]:" : "";
    if (auto label = buttonText.lock()) label->set_text(prefix + event.eventName);
    SetViewModel(*model, false);
  }
  return plat::Task<>::CompletedTask();
}

void ChangePageLauncherListItem::OnClickChangePageButton() {
  const auto model = CurrentViewModel();
  if (!model) return;
  const std::string& name = model->pageEventData.eventName;
  if (name == ChangePageLauncher::CloseName) {
    if (auto launcher = owner_.lock(); launcher && launcher->IsAlive()) plat::Object::Destroy(&launcher->gameObject());
    return;
  }
  if (!KivPage::IsPageEnable()) return;
  KivPage::ChangePage(name == ChangePageLauncher::BackName ? std::string(PageChanger::EventNameBack) : name, nullptr,
                      true, false, false);
}

void ChangePageLauncherListItem::SetActiveIfLoaded() { gameObject().SetActive(true); }

void ChangePageLauncherListItem::Hide() { gameObject().SetActive(false); }

plat::Task<> ChangePageLauncherListItem::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  return plat::Task<>::CompletedTask();
}

std::shared_ptr<ChangePageLauncherListItemViewModel> ChangePageLauncherListItem::CurrentViewModel() const {
  return std::dynamic_pointer_cast<ChangePageLauncherListItemViewModel>(ViewModel());
}

}  // namespace kiv
