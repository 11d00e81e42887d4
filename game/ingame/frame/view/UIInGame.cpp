#include "game/ingame/frame/view/UIInGame.h"

#include "game/ingame/frame/panels/UIInGamePanels.h"

#include <cmath>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ui/controls/display/UsdEquivalentText.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"

namespace nerolu {

UIInGame::UIInGame(const UIInGame& other)
    : Cloneable(other),
      timeText(kiv::ComponentLink<UIText>::CopyFor(other.timeText, other)),
      txtUsd(kiv::ComponentLink<UIText>::CopyFor(other.txtUsd, other)),
      quickAndAutoZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.quickAndAutoZavoObj, other)),
      quickZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.quickZavoObj, other)),
      autoZavoObj(kiv::ComponentLink<plat::Transform>::CopyFor(other.autoZavoObj, other)),
      autoZavoLevelTxt(kiv::ComponentLink<UIText>::CopyFor(other.autoZavoLevelTxt, other)),
      zavoStatus(kiv::ComponentLink<UIInGameZavoStatus>::CopyFor(other.zavoStatus, other)),
      setDisplay(kiv::ComponentLink<UIInGameSetDisplay>::CopyFor(other.setDisplay, other)),
      confirmationDisplay(kiv::ComponentLink<UIInGameConfirmationDisplay>::CopyFor(other.confirmationDisplay, other)) {}

plat::Task<> UIInGame::InitializeMainUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                             plat::CancellationToken token) {
  SetObjectActive(quickAndAutoZavoObj, false);
  SetObjectActive(quickZavoObj, false);
  SetObjectActive(autoZavoObj, false);
  // The switch is drawn from the game's own state once the game starts.
  isAutoZavoOn_ = false;
  isAutoZavoButtonEnabled_ = false;
  if (auto text = timeText.Get(*this)) text->SetText("--:--");
  UpdateUsdText(plat::Decimal());
  if (OnInitializeGameAsync) {
    plat::Task<> game = OnInitializeGameAsync(std::move(beforePageName), std::move(pageName), std::move(parameter), token);
    co_await game;
  }
}

plat::Task<> UIInGame::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken) {
  if (OnTerminateGame) OnTerminateGame();
  co_return;
}

void UIInGame::StartMainUI() { kiv::KivEvent::Publish(InGameEvent::StartMainUI, InGameEvent::EventAtt); }

std::string UIInGame::TimeText(plat::TimeSpan time) {
  const auto total = static_cast<std::int32_t>(std::ceil(time.TotalSeconds()));
  if (total >= 3600) {
    return plat::Format("{0:D2}:{1:D2}:{2:D2}", total / 3600, (total % 3600) / 60, total % 60);
  }
  return plat::Format("{0:D2}:{1:D2}", total / 60, total % 60);
}

void UIInGame::SetTimeText(plat::TimeSpan time) {
  if (auto text = timeText.Get(*this)) text->SetText(TimeText(time));
}

void UIInGame::UpdateUsdText(const std::optional<plat::Decimal>& value) {
  auto text = txtUsd.Get(*this);
  if (!text) return;
  if (!value) {
    text->gameObject().SetActive(false);
    return;
  }
  text->gameObject().SetActive(true);
  text->SetText("\u2248 " + UsdEquivalentText::Format(*value) + " USD");
}

void UIInGame::SetQuickAndAutoZavoUI(bool isQuickZavo, std::int32_t autoZavoLevel, bool isAutoFishingOn) {
  SetObjectActive(quickZavoObj, isQuickZavo);
  if (autoZavoLevel > 0) SetAutoZavoLevel(autoZavoLevel);
  isAutoZavoButtonEnabled_ = autoZavoLevel > 0;
  isAutoZavoOn_ = isAutoZavoButtonEnabled_ && isAutoFishingOn;
  SetObjectActive(quickAndAutoZavoObj, true);
}

void UIInGame::SetAutoZavoLevel(std::int32_t level) {
  SetObjectActive(autoZavoObj, true);
  if (auto text = autoZavoLevelTxt.Get(*this)) {
    text->SetText(level == 5 ? std::string("Lv.MAX") : plat::Format("Lv.{0}", level));
  }
}

void UIInGame::OnClickAutoZavoButton() {
  if (!isAutoZavoButtonEnabled_) return;
  isAutoZavoOn_ = !isAutoZavoOn_;
  if (OnClickAutoZavoButtonAction) OnClickAutoZavoButtonAction(isAutoZavoOn_);
}

void UIInGame::SetObjectActive(const kiv::ComponentLink<plat::Transform>& link, bool active) const {
  if (auto transform = link.Get(*this)) transform->gameObject().SetActive(active);
}

}  // namespace nerolu
