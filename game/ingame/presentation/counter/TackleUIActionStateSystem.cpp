/*
 * Books one catch into the page within a single UpdateData call, with the request's player as the
 * source and the injected models and display as the targets. Each injected pointer may be null, so
 * each use has its own test and the remaining targets are still written. Values go into the models
 * first and the change notices follow. The count-up is the one part not finished when the slot
 * completes: it runs as a task in countUps_, which the destructor disposes.
 */
#include "game/ingame/presentation/counter/TackleUIActionStateSystem.h"

#include "game/deck/cell/FishingDeckCell.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ui/parts/ingame/UIInGameZavoStatusViewModel.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/presentation/InGameActionSetupReader.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/presentation/counter/IInGameZavoCountUpDisplay.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"

namespace nerolu {

TackleUISetupData::TackleUISetupData(const std::string& text) {
  const InGameActionSetupReader reader(text);
  reader.Read("stringValue", stringValue);
  reader.Read("colorValue", colorValue);
  reader.Read("enumId", enumId);
  reader.Read("isBoolFlag", isBoolFlag);
  reader.Read("floatValue", floatValue);
}

TackleUIActionStateSystem::~TackleUIActionStateSystem() { countUps_.Dispose(); }

std::shared_ptr<kiv::ActionStateSystemBase> TackleUIActionStateSystem::Create() {
  return std::make_shared<TackleUIActionStateSystem>();
}

std::shared_ptr<TackleUISetupData> TackleUIActionStateSystem::CreateSetup(const kiv::IActionData& entry) {
  return std::make_shared<SetupData>(entry.StringParam());
}

void TackleUIActionStateSystem::InjectDependencies(plat::di::IObjectResolver& resolver) {
  _zavoStatusViewModel = TryResolveKindService<UIInGameZavoStatusViewModel>(resolver, Const::ActionName);
  _pointIconAndValueViewModel = TryResolveKindService<UIPointIconAndValueViewModel>(resolver, Const::ActionName);
  _uiInGame = TryResolveKindService<IInGameZavoCountUpDisplay>(resolver, Const::ActionName);
  _viewModel = TryResolveKindService<UIInGameViewModel>(resolver, Const::ActionName);
}

void TackleUIActionStateSystem::UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*token*/) {
  const auto player = InGameActionPlayerAs<InGameTackleActionPlayer>(slot.Player, Const::ActionName);
  // The raw pointer borrows from the player's parameter, so it is used only within this update;
  // the count-up task is given copies of the values instead.
  const InGameCatchZavoUIParameter* booked = player ? player->Parameter.CatchZavoUIParameter.get() : nullptr;
  // Logs only for a player without a catch; a null player skips this message and leaves through
  // the exit below.
  if (player && booked == nullptr) {
    kiv::KivLog::ErrorLog([] { return InGameKindMessage(Const::ActionName, ": the player carries no catch to book"); });
  }
  if (booked == nullptr) {
    CompleteData(slot);
    return;
  }
  if (!_zavoStatusViewModel || !_pointIconAndValueViewModel || !_uiInGame || !_viewModel) {
    kiv::KivLog::WarningLog([] { return InGameKindMessage(Const::ActionName, ": a page service was not filled in"); });
  }
  if (_uiInGame) {
    // The lambda captures nothing and takes its data as by-value parameters, because a coroutine
    // keeps its parameters in its own frame but not its captures. The shared_ptr parameter keeps
    // the display alive while the count-up runs.
    countUps_.Start(
        [](plat::CancellationToken /*scope*/, std::shared_ptr<IInGameZavoCountUpDisplay> display, EZavoType type,
           plat::Decimal amount, plat::CancellationToken request) -> plat::Task<> {
          plat::Task<> countUp = display->PlayZavoStatusCountUpAnim(type, amount, std::move(request));
          co_await countUp;
        },
        _uiInGame, booked->ZavoType, booked->YieldsAmount, slot.CancelToken);
  }
  if (_zavoStatusViewModel) {
    std::shared_ptr<UIGetZavoStatusViewModel>* counter = nullptr;
    std::int32_t count = 0;
    plat::Decimal token;
    // Picks the counter together with its matching count and token. These are later assigned, not
    // added, so the parameter has to carry totals: with MCount 3, ZavoStatus2 shows 3 whatever it
    // held before. A size without a case leaves counter null, and only the total below changes.
    switch (booked->ZavoType) {
      case EZavoType::S: counter = &_zavoStatusViewModel->ZavoStatus1; count = booked->SCount; token = booked->SToken; break;
      case EZavoType::M: counter = &_zavoStatusViewModel->ZavoStatus2; count = booked->MCount; token = booked->MToken; break;
      case EZavoType::L: counter = &_zavoStatusViewModel->ZavoStatus3; count = booked->LCount; token = booked->LToken; break;
      case EZavoType::X: counter = &_zavoStatusViewModel->ZavoStatus4; count = booked->XCount; token = booked->XToken; break;
      default: break;
    }
    if (counter != nullptr) {
      // The counter's model is created on the first catch of its size; ZavoType is written only
      // then.
      if (!*counter) {
        *counter = std::make_shared<UIGetZavoStatusViewModel>();
        (*counter)->ZavoType = booked->ZavoType;
      }
      (*counter)->ZavoCount = count;
      (*counter)->PointValue = token;
      (*counter)->SetChanged();
    }
  }
  // The total is stored before either model announces a change, and UpdateUsdValue comes last,
  // when the new counters and total are in place.
  if (_pointIconAndValueViewModel) _pointIconAndValueViewModel->Value = booked->TotalToken;
  if (_zavoStatusViewModel) _zavoStatusViewModel->SetChanged();
  if (_pointIconAndValueViewModel) _pointIconAndValueViewModel->SetChanged();
  if (_viewModel) _viewModel->UpdateUsdValue();
  CompleteData(slot);
}

}  // namespace nerolu
