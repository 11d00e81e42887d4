/*
 * Makes the buy-and-open view model and fetches the player's invitation link into it. The model
 * outlives a single play, so each completed fetch replaces or clears the link left by the one
 * before.
 */
#include "game/ui/cutscene/UIBuyAndOpenCutSceneViewModel.h"

#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/core/util/Kiv.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"

namespace nerolu {

UIBuyAndOpenCutSceneViewModel::~UIBuyAndOpenCutSceneViewModel() = default;

std::shared_ptr<UIBuyAndOpenCutSceneViewModel> UIBuyAndOpenCutSceneViewModel::Create(plat::di::IObjectResolver&) {
  return std::make_shared<UIBuyAndOpenCutSceneViewModel>();
}

plat::Task<> UIBuyAndOpenCutSceneViewModel::OnGetInvitationUrlAsync(plat::CancellationToken cancelToken) {
  if (!kiv::Kiv::IsOnline()) {
    // Offline play has no game server to ask: no link.
    InvitationUrl.reset();
    co_return;
  }
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, cancelToken);
  co_await run;
  // Cleared only after the query returns: while it runs, or if it throws, the earlier link stays.
  InvitationUrl.reset();
  if (api->ResultType() != kiv::DataApiResultType::Success || !api->GetResult()) co_return;
  const auto& me = api->GetResult()->me;
  // Each level of the reply may be absent; a player without an invitation code ends with no link.
  if (me && me->invitationCode && me->invitationCode->url) InvitationUrl = *me->invitationCode->url;
}

}  // namespace nerolu
