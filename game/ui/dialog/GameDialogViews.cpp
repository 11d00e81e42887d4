#include "game/ui/dialog/GameDialogViews.h"

#include "game/ui/dialog/GameDialogViewRegistrations.h"

namespace nerolu {

void GameDialogViews::RegisterComponents() {
  game_dialog_views::RegisterComponentsPart0();
  game_dialog_views::RegisterComponentsPart1();
  game_dialog_views::RegisterComponentsPart2();
  game_dialog_views::RegisterComponentsPart3();
}

void GameDialogViews::RegisterViewModels(plat::di::ContainerBuilder& builder) {
  game_dialog_views::RegisterViewModelsPart0(builder);
  game_dialog_views::RegisterViewModelsPart1(builder);
  game_dialog_views::RegisterViewModelsPart2(builder);
  game_dialog_views::RegisterViewModelsPart3(builder);
}

}  // namespace nerolu
