#pragma once
// UICraftDialog: what the four craft confirmations share. Each confirms a recipe before the
// craft page performs it: the card's name and picture, the zavo the recipe needs against the
// zavo held (the rows' element's direct children shown after each drawing), and a decision
// that takes presses only when the server's preview says the recipe can be performed. The
// decision runs the page's PerformRecipeApiAction once with the card's recipe and closes
// with "Decision" (at once without a delegate); a failing delegate leaves the dialog open.
// Cancel (the base's) closes with "Cancel".
//
// `Fields` names what a confirmation reads: its view model (`ViewModel`), the card's model
// (`Card`, held by the view model's member `card`), the card's name (`name`), the picture
// control (`Picture`) with its model (the card's member `picture`), and the template keys
// of the name and picture fields (`nameField`, `pictureField`). Template fields, besides
// those two and the dialog base's: "zavoCountDisplayGroup" (UIZavoCountDisplayGroup),
// "zavoCountDisplayArea" (the element whose direct children are shown), "confirmButton"
// (UIButton). Handlers: "OnClickDecision", "OnClickCancel". A view adds parts of its card
// drawn after the name by hiding DrawCardPartsAsync. The members' bodies are in
// UICraftDialogMembers.h, for the views' sources only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

template <class Self, class Fields>
class UICraftDialog : public UIGameDialog<Self, typename Fields::ViewModel> {
 public:
  using ViewModel = typename Fields::ViewModel;
  using Card = typename Fields::Card;
  /// The result of the decision.
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");

  UICraftDialog() = default;
  UICraftDialog(const UICraftDialog& other);
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder) { builder.Register<ViewModel>(); }

  kiv::ComponentLink<UIText> nameText;
  kiv::ComponentLink<typename Fields::Picture> picture;
  kiv::ComponentLink<UIZavoCountDisplayGroup> zavoCountDisplayGroup;
  /// The element whose direct children are made visible after each drawing.
  kiv::ComponentLink<plat::Transform> zavoCountDisplayArea;
  kiv::ComponentLink<UIButton> confirmButton;

  /// The name, the view's own parts of the card, then the picture and the zavo rows
  /// together (the zavo element's children shown); then the decision's state.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken cancelToken) override;
  void OnClickDecision();

 protected:
  /// Names Self for templates under `name` with the craft fields, `handlers` besides the
  /// decision's and `readFields` for fields of its own.
  static void RegisterCraftComponent(const char* name, std::vector<GameDialogHandler<Self>> handlers = {},
                                     std::function<void(Self&, const nlohmann::json&)> readFields = nullptr);
  /// The parts of the card a view draws after the name: none here.
  plat::Task<> DrawCardPartsAsync(ViewModel&, const Card&, plat::CancellationToken) {
    return plat::Task<>::CompletedTask();
  }

 private:
  plat::Task<> DecideAsync(plat::CancellationToken token);
};

}  // namespace nerolu
