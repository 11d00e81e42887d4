/*
 * Stateless helpers that work on the field or card the dialog passes in; a null or dead field
 * makes Start and Clear return without effect.
 */
#include "game/ui/dialog/market/MarketPriceEntry.h"

#include <utility>

#include "game/ui/controls/input/InputFieldValidator.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/ui/control/InputField.h"

namespace nerolu {

void MarketPriceEntry::Start(UIInputField* field, std::function<void(const std::string&)> check) {
  if (!field || !field->IsAlive()) return;
  if (const auto validator = field->Validator()) validator->Reset();
  const auto input = field->InputField();
  if (!input) return;
  input->set_text(std::string_view());
  // Without this removal, each reopening would add a listener and one edit would run several
  // checks.
  input->onValueChanged().RemoveAllListeners();
  // The listener owns the check and can call it until the next Start removes it, so whatever the
  // check captures must stay valid that long.
  input->onValueChanged().AddListener([check = std::move(check)](const std::string& value) {
    if (check) check(value);
  });
}

void MarketPriceEntry::Clear(UIInputField* field) {
  if (!field || !field->IsAlive()) return;
  if (const auto input = field->InputField()) input->set_text(std::string_view());
}

std::string MarketPriceEntry::UnitName(ETokenType tokenType) { return LocalUserWalletUtil::GetTokenName(tokenType); }

plat::Task<> MarketPriceEntry::DrawCardAsync(const std::shared_ptr<UIDetailInfoDisplayParts>& card,
                                            const std::shared_ptr<UIDetailInfoDisplayPartsViewModel>& display,
                                            bool isShowSellLabel, plat::CancellationToken token) {
  // The flag is written to the view model before the draw starts, and also when there is no card
  // to draw into.
  if (display && display->DisplayMode == UIDetailInfoDisplayParts::Mode::TackleMode && display->TackleDetailInfoData)
    display->TackleDetailInfoData->IsShowSellLabel = isShowSellLabel;
  if (!card || !display) return plat::Task<>::CompletedTask();
  return card->InitializeAsync(display, std::move(token));
}

}  // namespace nerolu
