/*
 * Prepares state for others to show and draws nothing itself: the load writes the header and
 * footer modes and the credits text into view models that the container resolved, and the page
 * view applies the header mode afterwards. Each dependency is optional, so one that did not
 * resolve only skips its own part.
 */
#include "game/pages/settings/legal/UILegalMainViewModel.h"

#include "framework/data/model/DataModelContainer.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/ui/dialog/document/UICreditsDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

UILegalMainViewModel::UILegalMainViewModel() = default;
UILegalMainViewModel::~UILegalMainViewModel() = default;

void UILegalMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  CreditsDialogViewModel = resolver.TryResolve<UICreditsDialogViewModel>();
  _dataModelContainer = resolver.TryResolve<kiv::DataModelContainer>();
}

plat::Task<> UILegalMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = true;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (CreditsDialogViewModel) {
    // Without a data model container the text becomes empty, which also replaces any text left
    // from an earlier load.
    CreditsDialogViewModel->Content =
        _dataModelContainer ? _dataModelContainer->Get<GameMasterData>()->CreditsContent : std::string();
    // Comes after the assignment, so that a reaction to the change reads the new text.
    CreditsDialogViewModel->SetChanged();
  }
  co_return;
}

}  // namespace nerolu
