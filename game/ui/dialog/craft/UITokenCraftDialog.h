#pragma once
// UITokenCraftDialog: confirms a token recipe: the token it yields with its icon, the zavo it needs against the
// zavo held, and the decision, as every craft confirmation does (UICraftDialog.h).
//
// Template fields: "nameText" (UIText), "tokenImage" (UITokenImg) and the craft confirmations' own.

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/dialog/craft/UICraftDialog.h"
#include "game/ui/dialog/craft/UITokenCraftDialogViewModel.h"

namespace nerolu {

/// What UITokenCraftDialog reads of its view model and card.
struct UITokenCraftDialogFields {
  using ViewModel = UITokenCraftDialogViewModel;
  using Card = UITokenCraftDetailInfoViewModel;
  using Picture = UITokenImg;
  static constexpr auto card = &ViewModel::TokenCraftDetailInfoViewModel;
  static constexpr auto name = &Card::Name;
  static constexpr auto picture = &Card::TokenImage;
  static constexpr const char* nameField = "nameText";
  static constexpr const char* pictureField = "tokenImage";
};

class UITokenCraftDialog : public UICraftDialog<UITokenCraftDialog, UITokenCraftDialogFields> {
 public:
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UITokenCraftDialog closes with.
struct UITokenCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
