#pragma once
// UIAvatarCraftDialog: confirms an avatar recipe: the avatar's name and picture, the zavo it needs against the
// zavo held, and the decision, as every craft confirmation does (UICraftDialog.h).
//
// Template fields: "nameTxt" (UIText), "urlImage" (UIUrlImage) and the craft confirmations' own.

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/ui/card/recipe/UIRecipeDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/dialog/craft/UICraftDialog.h"
#include "game/ui/dialog/craft/UIAvatarCraftDialogViewModel.h"

namespace nerolu {

/// What UIAvatarCraftDialog reads of its view model and card.
struct UIAvatarCraftDialogFields {
  using ViewModel = UIAvatarCraftDialogViewModel;
  using Card = UIAvatarCraftDetailInfoViewModel;
  using Picture = UIUrlImage;
  static constexpr auto card = &ViewModel::AvatarCraftDetailInfoViewModel;
  static constexpr auto name = &Card::AvatarName;
  static constexpr auto picture = &Card::UrlImageViewModel;
  static constexpr const char* nameField = "nameTxt";
  static constexpr const char* pictureField = "urlImage";
};

class UIAvatarCraftDialog : public UICraftDialog<UIAvatarCraftDialog, UIAvatarCraftDialogFields> {
 public:
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
};

/// The results UIAvatarCraftDialog closes with.
struct UIAvatarCraftDialogResult {
  static constexpr std::int64_t Decision = kiv::Kiv::H("Decision");
};

}  // namespace nerolu
