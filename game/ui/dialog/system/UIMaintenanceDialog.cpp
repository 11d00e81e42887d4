/*
 * Shows the maintenance window reported by the server-error handling. When the container is built,
 * RegisterViewModel installs the ServerNoticeDialogs::Maintenance hook; calling it stores the
 * window in the shared view model and then opens the dialog. UpdateViewAsync turns the stored
 * times into label texts, or shows a different object when no start is known. The decision button
 * only closes the dialog.
 */
#include "game/ui/dialog/system/UIMaintenanceDialog.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/env/ServerNoticeDialogs.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateTimeFormatter.h"
#include "platform/text/Format.h"
#include "platform/time/LocalTimeZone.h"

namespace nerolu {
namespace {

// One time of the window with the zone's name: "Jan 5, 2025 09:30 <zone>" in English form,
// "2025-01-05 09:30 <zone>" otherwise.
std::string MaintenanceTimeText(const plat::DateTime& time, const std::string& zoneName, bool isEnglish) {
  // The two forms differ in the order and style of the date; both use a 24-hour clock, so 9:30 in
  // the evening reads 21:30.
  if (isEnglish) return plat::FormatDateTime(time, "MMM d, yyyy HH:mm") + " " + zoneName;
  return plat::Format("{0:yyyy-MM-dd HH:mm} {1}", time, zoneName);
}

void ShowMaintenanceObject(const std::shared_ptr<plat::Transform>& transform, bool isShown) {
  // A link that resolves to nothing is skipped, so a template may leave out either object.
  if (transform) transform->gameObject().SetActive(isShown);
}

// The maintenance notice of the server-error reactions: the window into the view model, then
// the dialog through the facade (a free function: nothing of the hook that started it needs
// to outlive its first step).
plat::Task<> OpenMaintenanceNoticeAsync(std::weak_ptr<UIMaintenanceDialogViewModel> weakViewModel,
                                        std::optional<plat::DateTime> begin, std::optional<plat::DateTime> end,
                                        bool isEndTimeDetermined, plat::CancellationToken cancelToken) {
  // The whole window is replaced at each notice, so an absent begin or end clears the value of an
  // earlier one. If the view model is gone, the dialog is opened without this write.
  if (auto viewModel = weakViewModel.lock()) {
    viewModel->StartDate = begin;
    viewModel->EndDate = end;
    viewModel->IsEndTimeDetermined = isEndTimeDetermined;
    viewModel->SetChanged();
  }
  auto dialog = UIUtil::OpenMaintenanceDialogAsync(std::move(cancelToken));
  (void)co_await dialog;
}

}  // namespace

// A link added to the class must be added here too, since a member left out of this list is
// default-initialised in the copy instead of taking the template's path.
UIMaintenanceDialog::UIMaintenanceDialog(const UIMaintenanceDialog& other)
    : UIGameDialog(other),
      startDateText(kiv::ComponentLink<UIText>::CopyFor(other.startDateText, other)),
      endDateText(kiv::ComponentLink<UIText>::CopyFor(other.endDateText, other)),
      dateObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.dateObject, other)),
      determinedCenterObject(kiv::ComponentLink<plat::Transform>::CopyFor(other.determinedCenterObject, other)) {}

void UIMaintenanceDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMaintenanceDialog>(
      "UIMaintenanceDialog", {{"OnClickDecision", &UIMaintenanceDialog::OnClickDecision}},
      [](UIMaintenanceDialog& d, const nlohmann::json& j) {
        const auto path = [&j](const char* key) -> std::optional<std::string> {
          const auto it = j.find(key);
          // A field that is absent or not a string gives no value, and the matching link below
          // then keeps the path it had.
          if (it == j.end() || !it->is_string()) return std::nullopt;
          return it->get<std::string>();
        };
        if (auto p = path("startDateText")) d.startDateText.SetPath(*p);
        if (auto p = path("endDateText")) d.endDateText.SetPath(*p);
        if (auto p = path("dateObject")) d.dateObject.SetPath(*p);
        if (auto p = path("determinedCenterObject")) d.determinedCenterObject.SetPath(*p);
      });
}

void UIMaintenanceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMaintenanceDialogViewModel>();
  builder.RegisterBuildCallback([](plat::di::IObjectResolver& r) {
    // The hook outlives this callback and is stored outside the container, so it captures a weak
    // pointer and leaves the view model's lifetime to its owners.
    std::weak_ptr<UIMaintenanceDialogViewModel> viewModel = r.Resolve<UIMaintenanceDialogViewModel>();
    ServerNoticeDialogs::Maintenance = [viewModel](std::optional<plat::DateTime> begin,
                                                   std::optional<plat::DateTime> end, bool isEndTimeDetermined,
                                                   plat::CancellationToken cancelToken) {
      return OpenMaintenanceNoticeAsync(viewModel, begin, end, isEndTimeDetermined, std::move(cancelToken));
    };
  });
}

plat::Task<> UIMaintenanceDialog::UpdateViewAsync(std::int32_t, plat::CancellationToken) {
  const auto viewModel = DialogViewModel();
  if (!viewModel) return plat::Task<>::CompletedTask();
  // The start time alone decides which of the two objects is visible: with a start the dates show,
  // without one the centre object does, even if an end is known.
  const bool hasStart = viewModel->StartDate.has_value();
  ShowMaintenanceObject(determinedCenterObject.Get(*this), !hasStart);
  ShowMaintenanceObject(dateObject.Get(*this), hasStart);
  // This return has to stay ahead of the formatting, which dereferences StartDate without a
  // further check.
  if (!hasStart) return plat::Task<>::CompletedTask();

  // The comparison is exact, so a locale code other than "en-US" gets the numeric date form.
  const bool isEnglish = kiv::KivLocalize::GetSelectLocaleCode() == "en-US";
  // The zone's name in force at the start, for both times.
  const std::string zoneName = plat::LocalTimeZone::IsDaylightSavingTime(*viewModel->StartDate)
                                   ? plat::LocalTimeZone::DaylightName()
                                   : plat::LocalTimeZone::StandardName();
  const std::string startText = MaintenanceTimeText(*viewModel->StartDate, zoneName, isEnglish);
  // An end that is not set is replaced by a localized text, while the start is still shown as a
  // time. The choice depends on EndDate, not on IsEndTimeDetermined.
  const std::string endText = viewModel->EndDate ? MaintenanceTimeText(*viewModel->EndDate, zoneName, isEnglish)
                                                 : kiv::KivLocalize::Str("TitleString", "ToBeDetermined");
  // Each label is optional, and the log line below is written even if neither exists.
  if (auto label = startDateText.Get(*this)) label->SetText(startText, false);
  if (auto label = endDateText.Get(*this)) label->SetText(endText, false);
  plat::Debug::Log("maintenance notice: from " + startText + " until " + endText);
  return plat::Task<>::CompletedTask();
}

void UIMaintenanceDialog::OnClickDecision() {
  // Running the close through StartDecision puts it under the dialog base's decision guard, and
  // the token it supplies is handed on to the close.
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    return CloseAsync(UIMaintenanceDialogResult::Decision, nullptr, std::move(token));
  });
}

}  // namespace nerolu
