#pragma once
// UICapsuleCraftDialog: confirms a capsule recipe: the capsule's name and picture, the zavo it needs against the
// zavo held, and the decision, as every craft confirmation does (UICraftDialog.h).
//
// Template fields: "nameTxt" (UIText), "urlImage" (UIUrlImage) and the craft confirmations' own.

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/craft/UICraftDialog.h"
#include "game/ui/dialog/craft/UICapsuleCraftDialogViewModel.h"

namespace nerolu {

/// What UICapsuleCraftDialog reads of its view model and card.
struct UICapsuleCraftDialogFields {
  using ViewModel = UICapsuleCraftDialogViewModel;
  using Card = UICapsuleCraftDetailInfoViewModel;
  using Picture = UIUrlImage;
  static constexpr auto card = &ViewModel::CapsuleCraftDetailInfoViewModel;
  static constexpr auto name = &Card::CapsuleName;
  static constexpr auto picture = &Card::UrlImageViewModel;
  static constexpr const char* nameField = "nameTxt";
  static constexpr const char* pictureField = "urlImage";
};

class UICapsuleCraftDialog : public UICraftDialog<UICapsuleCraftDialog, UICapsuleCraftDialogFields> {
 public:
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UICapsuleCraftDialog closes with.
struct UICapsuleCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
