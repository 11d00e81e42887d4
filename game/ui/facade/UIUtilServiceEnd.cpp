// The service-end notice: the framework's alert under the facade's dialog provider, its
// layout changed for this one showing and put back however the call ends.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "framework/ui/dialog/UIAlertDialog.h"
#include "game/ui/controls/text/AdjustTextWidth.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Transform.h"
#include "platform/ui/text/RichText.h"

namespace nerolu {

namespace {

/// What the notice changed, for the restore.
struct ServiceEndLayout {
  // Stays null until the message text is found, and Restore takes null to mean that the line
  // spacing was not touched.
  std::shared_ptr<plat::RichText> message;
  float messageLineSpacing = 0.0f;
  // This list and the two after it run in parallel: index i means the same adjuster in all three,
  // so they must grow together. The references are weak, so this record does not keep components
  // alive while the notice is open.
  std::vector<std::weak_ptr<AdjustTextWidth>> adjusters;
  std::vector<glm::vec2> adjusterSizes;
  std::vector<glm::vec3> adjusterScales;
  std::shared_ptr<plat::RectTransform> button;
  std::shared_ptr<plat::RichText> label;
  std::shared_ptr<AdjustTextWidth> labelAdjuster;
  glm::vec2 buttonSize{0.0f};
  int labelFontSize = 0;

  /// Puts back what was changed, once.
  void Restore() {
    // Each step checks its own pointer, so a layout that is empty or half filled, as after a
    // failed GetAsync, puts back only what was recorded.
    if (message) message->set_lineSpacing(messageLineSpacing);
    if (button) button->sizeDelta = buttonSize;
    if (label) label->set_fontSize(labelFontSize);
    if (labelAdjuster) labelAdjuster->ResetOriginalWidth();
    // The recorded sizes and scales are written last, so they win over whatever the label
    // adjuster's reset above did to the same rectangles.
    for (std::size_t i = 0; i < adjusters.size(); ++i) {
      auto adjuster = adjusters[i].lock();
      // A successful lock shows only that the C++ object exists; IsAlive also rules out a
      // component that has already been destroyed in the scene.
      if (!adjuster || !adjuster->IsAlive()) continue;
      auto* rect = dynamic_cast<plat::RectTransform*>(&adjuster->transform());
      if (rect) rect->sizeDelta = adjusterSizes[i];
      adjuster->transform().set_localScale(adjusterScales[i]);
    }
  }
};

/// The object at `path` below `root`, or null.
plat::GameObject* ServiceEndObjectAt(plat::GameObject& root, const std::string& path) {
  plat::Transform* found = root.transform().Find(path);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

// Returns the value the dialog closed with, or 0 when there is no provider or the call is
// cancelled. Other failures reach the caller after the layout is back. The strings are taken by
// value because the coroutine may outlive the caller's arguments.
plat::Task<std::int64_t> UIUtil::OpenServiceEndDialogAsync(std::string title, std::string description,
                                                           std::string decision, plat::CancellationToken cancelToken) {
  auto provider = DialogProvider();
  if (!provider) co_return 0;
  const std::int64_t key = kiv::Kiv::H("Alert");
  ServiceEndLayout layout;
  std::int64_t result = 0;
  std::exception_ptr failure;
  try {
    plat::Task<std::shared_ptr<kiv::UIAlertDialog>> get = provider->GetAsync<kiv::UIAlertDialog>(key, cancelToken);
    std::shared_ptr<kiv::UIAlertDialog> view = co_await get;
    if (!view) throw std::runtime_error("no dialog view of class UIAlertDialog under the key " + std::to_string(key));
    view->Initialize(std::move(title), std::move(description), std::move(decision), std::string(), std::string(),
                     std::vector<std::string>{});
    plat::GameObject& root = view->gameObject();
    if (auto* messageObject = ServiceEndObjectAt(root, std::string(AlertDialogMessagePath))) {
      layout.message = messageObject->GetComponentInChildren<plat::RichText>(true);
      if (layout.message) {
        layout.messageLineSpacing = layout.message->lineSpacing();
        layout.message->set_lineSpacing(ServiceEndDialogMessageLineSpacing);
      }
    }
    // Recorded before the button is resized and before AdjustWidth runs below, since a later
    // reading would save values already changed. An adjuster without a RectTransform gets a zero
    // size to keep the lists aligned; Restore fails the same cast and does not write it.
    for (const auto& adjuster : root.GetComponentsInChildren<AdjustTextWidth>(true)) {
      auto* rect = dynamic_cast<plat::RectTransform*>(&adjuster->transform());
      layout.adjusters.push_back(adjuster);
      layout.adjusterSizes.push_back(rect ? rect->sizeDelta : glm::vec2(0.0f));
      layout.adjusterScales.push_back(adjuster->transform().localScale());
    }
    if (auto* buttonObject = ServiceEndObjectAt(root, std::string(AlertDialogDecisionButtonPath))) {
      layout.button = buttonObject->GetComponent<plat::RectTransform>();
      layout.label = buttonObject->GetComponentInChildren<plat::RichText>(true);
      layout.labelAdjuster = buttonObject->GetComponentInChildren<AdjustTextWidth>(true);
    }
    // Button and label are changed together or not at all. Their old values are read first, before
    // any of the writes below.
    if (layout.button && layout.label) {
      layout.buttonSize = layout.button->sizeDelta;
      layout.labelFontSize = layout.label->fontSize();
      // Only the width is replaced: a button of 300 by 80 keeps its height of 80.
      layout.button->sizeDelta = {ServiceEndDialogDecisionButtonWidth, layout.button->sizeDelta.y};
      if (auto* labelRect = layout.label->rectTransform())
        labelRect->sizeDelta = {ServiceEndDialogDecisionTextWidth, labelRect->sizeDelta.y};
      layout.label->transform().set_localScale(glm::vec3(1.0f));
      layout.label->set_fontSize(static_cast<int>(ServiceEndDialogDecisionFontSize));
      // Comes after the new width, scale and font size are set, so the adjuster starts from the
      // notice's layout; Restore repeats the call after the old font size returns.
      if (layout.labelAdjuster) layout.labelAdjuster->ResetOriginalWidth();
    } else {
      // Nothing of the button changes, so nothing of it is put back.
      layout.button.reset();
      layout.label.reset();
      layout.labelAdjuster.reset();
    }
    // Runs once spacing, widths and font size are all in place, and before OpenAsync, so the
    // notice opens already fitted.
    for (const auto& weak : layout.adjusters)
      if (auto adjuster = weak.lock()) adjuster->AdjustWidth();
    plat::Task<> open = provider->OpenAsync(key, cancelToken, std::vector<std::string>{});
    co_await open;
    // The wait for closing starts only after opening has finished, and uses the same key to name
    // the same dialog.
    plat::Task<std::int64_t> wait = provider->WaitCloseAsync(key, cancelToken);
    result = co_await wait;
  } catch (const plat::OperationCanceledException&) {
    // Cancellation is an ordinary end here, reported as 0 and not thrown on.
    result = 0;
  } catch (...) {
    // The exception is kept and not thrown from here, so that control still passes through the
    // restore below.
    failure = std::current_exception();
  }
  layout.Restore();
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

}  // namespace nerolu
