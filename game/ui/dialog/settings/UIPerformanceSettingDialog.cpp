/*
 * Lets the player pick a frame rate from the layout's own options and applies it on a decision.
 * Awake wires the presses, each drawing restores the selection from the view model's Fps, and the
 * decision reads it back from the options' OwnSelect flags. No option is created here, so
 * sortDisplayButtons must already name them all.
 */
#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"

#include <nlohmann/json.hpp>

#include "game/app/util/ProjectUtil.h"
#include "game/ui/controls/ControlSupport.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"

namespace nerolu {

UIPerformanceSettingDialog::UIPerformanceSettingDialog(const UIPerformanceSettingDialog& other) : UIGameDialog(other) {
  for (const auto& link : other.sortDisplayButtons)
    sortDisplayButtons.push_back(kiv::ComponentLink<UISortDisplayButton>::CopyFor(link, other));
}

void UIPerformanceSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIPerformanceSettingDialog>(
      "UIPerformanceSettingDialog",
      {{"OnClickDecision", &UIPerformanceSettingDialog::OnClickDecision},
       {"OnClickSortDisplayOrder", &UIPerformanceSettingDialog::OnClickSortDisplayOrder}},
      [](UIPerformanceSettingDialog& d, const nlohmann::json& j) {
        const auto it = j.find("sortDisplayButtons");
        // Without an array the links held so far stay; with one, even an empty one, they are
        // replaced.
        if (it == j.end() || !it->is_array()) return;
        d.sortDisplayButtons.clear();
        for (const auto& path : *it)
          if (path.is_string()) d.sortDisplayButtons.emplace_back().SetPath(path.get<std::string>());
      });
}

void UIPerformanceSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIPerformanceSettingDialogViewModel>();
}

std::vector<std::shared_ptr<UISortDisplayButton>> UIPerformanceSettingDialog::Options() const {
  std::vector<std::shared_ptr<UISortDisplayButton>> options;
  for (const auto& link : sortDisplayButtons)
    if (auto option = link.Get(*this); option && option->IsAlive()) options.push_back(std::move(option));
  return options;
}

void UIPerformanceSettingDialog::Awake() {
  UIGameDialog::Awake();
  const auto weak = WeakSelfOf(*this);
  for (const auto& option : Options()) {
    // Both references are weak: the option stores this callback, so a strong one to itself would
    // keep it alive for ever.
    option->OnClickFromLayout = [weak, weakOption = std::weak_ptr<UISortDisplayButton>(option)] {
      const auto self = weak.lock();
      const auto own = weakOption.lock();
      if (!self || !own || !self->IsAlive()) return;
      // The clearing comes first; the other way round it would deselect the option just pressed.
      self->OnClickSortDisplayOrder();
      own->OnClickButton();
    };
  }
}

plat::Task<> UIPerformanceSettingDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto model = DialogViewModel();
  const auto options = Options();
  // OnClickButton is called directly here, without the clearing that OnClickFromLayout does, so
  // the old selection must go first. With Fps "30Fps", a selected "60Fps" option is cleared and
  // the "30Fps" one selected.
  for (const auto& option : options) option->SetInactiveRadioButton();
  if (model) {
    for (const auto& option : options) {
      if (option->SortDisplayButton() != model->Fps) continue;
      option->OnClickButton();
      break;
    }
  }
  return plat::Task<>::CompletedTask();
}

void UIPerformanceSettingDialog::OnClickSortDisplayOrder() {
  for (const auto& option : Options())
    if (option->OwnSelect) option->SetInactiveRadioButton();
}

void UIPerformanceSettingDialog::OnClickDecision() {
  StartDecision([this](plat::CancellationToken token) { return OnClickDecisionImplAsync(std::move(token)); });
}

plat::Task<> UIPerformanceSettingDialog::OnClickDecisionImplAsync(plat::CancellationToken token) {
  const auto keepAlive = SharedSelf();
  if (const auto model = DialogViewModel()) {
    for (const auto& option : Options()) {
      // The first selected option in layout order wins; with none, Fps keeps its value and is
      // applied again below.
      if (!option->OwnSelect) continue;
      model->Fps = option->SortDisplayButton();
      break;
    }
    ProjectUtil::ChangeFps(model->Fps);
  }
  co_await CloseAsync(UIPerformanceSettingDialogResult::Decision, nullptr, std::move(token));
}

}  // namespace nerolu
