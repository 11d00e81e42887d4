/*
 * Reveals crafted tokens by filling a picture, a unit name and a formatted amount from the view
 * model. InitializeAsync awaits the picture, sets the labels and runs the base's step last.
 * PriceText turns the server's text into the amount label and throws on bad input, which ends the
 * initialisation before the base's step.
 */
#include "game/ui/cutscene/craft/UITokenCraftCutScene.h"

#include <stdexcept>

#include "game/ui/cutscene/GameCutSceneRegistration.h"
#include "game/ui/cutscene/GameCutSceneSupport.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/numeric/Decimal.h"
#include "platform/numeric/NumberParse.h"
#include "platform/text/Format.h"

namespace nerolu {

UITokenCraftCutScene::UITokenCraftCutScene(const UITokenCraftCutScene& other)
    : UIGameCutScene(other),
      tokenImg(kiv::ComponentLink<UITokenImg>::CopyFor(other.tokenImg, other)),
      tokenNameTxt(kiv::ComponentLink<UIText>::CopyFor(other.tokenNameTxt, other)),
      priceValueTxt(kiv::ComponentLink<UIText>::CopyFor(other.priceValueTxt, other)) {}

void UITokenCraftCutScene::RegisterComponent() {
  RegisterGameCutSceneComponent<UITokenCraftCutScene>(
      "UITokenCraftCutScene", {{"OnClickCloseBtn", &UITokenCraftCutScene::OnClickCloseBtn}},
      [](UITokenCraftCutScene& c, const nlohmann::json& j) {
        GameCutSceneLink(j, "tokenImg", c.tokenImg);
        GameCutSceneLink(j, "tokenNameTxt", c.tokenNameTxt);
        GameCutSceneLink(j, "priceValueTxt", c.priceValueTxt);
      });
}

void UITokenCraftCutScene::OnCreated() {
  if (const auto image = tokenImg.Get(*this)) GameCutSceneSupport::MoveToSortingLayer(&image->gameObject(), GameCutSceneSupport::CutSceneLayer);
}

std::string UITokenCraftCutScene::PriceText(const std::string& priceValue) {
  // A plain number only, read exactly: the label rounds the server's own digits.
  constexpr auto kPlain =
      plat::NumberStyles::AllowLeadingSign | plat::NumberStyles::AllowDecimalPoint | plat::NumberStyles::AllowExponent;
  // No white space or group separators are allowed: "1.5e3" is read as 1500, while "1,500" and an
  // empty text are rejected.
  const auto value = plat::TryParse<plat::Decimal>(priceValue, kPlain);
  if (!value) throw std::invalid_argument("the crafted amount \"" + priceValue + "\" is no number");
  // Groups thousands and drops trailing zeros: "1234.56789" gives "+1,234.5679", "2.50" gives
  // "+2.5" and "0" gives "+0".
  return plat::Format("{0:+#,##0.####}", *value);
}

plat::Task<> UITokenCraftCutScene::InitializeAsync(plat::CancellationToken cancelToken) {
  const auto model = CutSceneViewModel();
  if (model) {
    if (const auto image = tokenImg.Get(*this)) {
      plat::Task<> initialize = image->InitializeAsync(model->TokenTypeViewModel, cancelToken);
      co_await initialize;
    }
    // Without a token type there is no unit name to look up, so the label keeps the text it had.
    if (const auto name = tokenNameTxt.Get(*this); name && model->TokenTypeViewModel) {
      name->SetText(LocalUserWalletUtil::GetTokenUnitName(model->TokenTypeViewModel->TokenType()) + " Token");
    }
    // Worked out before the label is looked up, so a bad amount fails the initialisation even when
    // the template has no price label.
    const std::string price = PriceText(model->PriceValue);
    if (const auto label = priceValueTxt.Get(*this)) label->SetText(price);
  }
  plat::Task<> pattern = UIGameCutScene::InitializeAsync(cancelToken);
  co_await pattern;
}

void UITokenCraftCutScene::OnClickCloseBtn() {
  OnPlayEnd();
  if (const auto model = CutSceneViewModel(); model && model->OnClickCloseBtnAction) model->OnClickCloseBtnAction();
}

}  // namespace nerolu
