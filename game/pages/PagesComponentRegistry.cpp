/*
 * Makes the page component types known to the component registry by calling the registration class
 * of one page folder after another. The calls run straight through, keep no state and report no
 * result. What gets registered, under which name and with which template reader, is decided inside
 * the groups, as BootPageRegistrations does for the boot pages.
 */
#include "game/pages/PagesComponentRegistry.h"

#include "game/pages/boot/BootPageRegistrations.h"
#include "game/pages/craft/CraftPageRegistrations.h"
#include "game/pages/wallet/WalletPageRegistrations.h"
#include "game/pages/wallet/settings/WalletPasscodePagesRegistrations.h"
#include "game/pages/wallet/settings/WalletSettingsPageRegistrations.h"
#include "game/pages/wallet/subpages/swap/SwapSubPageRegistrations.h"
#include "game/pages/wallet/subpages/WalletSendPageRegistrations.h"
#include "game/pages/shop/ShopPageRegistrations.h"
#include "game/pages/tackle/TacklePageRegistrations.h"
#include "game/pages/tackle/detailflow/DetailPageRegistrations.h"
#include "game/pages/title/TitlePageRegistrations.h"
#include "game/pages/test/TestPageRegistrations.h"
#include "game/pages/ranking/RankingPageRegistrations.h"
#include "game/pages/whale/WhalePageRegistrations.h"
#include "game/pages/ranking/resulthistory/ResultHistoryPageRegistrations.h"
#include "game/pages/settings/other/SettingOtherPageRegistrations.h"
#include "game/pages/settings/legal/LegalPageRegistrations.h"
#include "game/pages/settings/username/UserNamePageRegistrations.h"
#include "game/pages/chat/ChatPageRegistrations.h"
#include "game/pages/settings/email/ChangeEmailPageRegistrations.h"
#include "game/pages/settings/deletion/DeleteAccountPageRegistrations.h"
#include "game/pages/settings/setting/SettingPageRegistrations.h"
#include "game/pages/settings/profile/SettingProfilePageRegistrations.h"

namespace nerolu {

// An include above without its call here still compiles and leaves that folder's types out, so a
// new folder needs both. An exception thrown by one group leaves the method at once, and the
// groups below it are then not registered by this call.
void PagesComponentRegistry::RegisterAll() {
  BootPageRegistrations::RegisterComponents();
  WalletPageRegistrations::RegisterComponents();
  TacklePageRegistrations::RegisterComponents();
  DetailPageRegistrations::RegisterComponents();
  ShopPageRegistrations::RegisterComponents();
  TitlePageRegistrations::RegisterComponents();
  // Nested folders such as wallet/settings and wallet/subpages have calls of their own beside the
  // one for wallet, so dropping the wallet call does not take them along.
  WalletSettingsPageRegistrations::RegisterComponents();
  SwapSubPageRegistrations::RegisterComponents();
  WalletSendPageRegistrations::RegisterComponents();
  WalletPasscodePagesRegistrations::RegisterComponents();
  TestPageRegistrations::RegisterComponents();
  RankingPageRegistrations::RegisterComponents();
  WhalePageRegistrations::RegisterComponents();
  ResultHistoryPageRegistrations::RegisterComponents();
  CraftPageRegistrations::RegisterComponents();
  SettingOtherPageRegistrations::RegisterComponents();
  LegalPageRegistrations::RegisterComponents();
  UserNamePageRegistrations::RegisterComponents();
  ChatPageRegistrations::RegisterComponents();
  ChangeEmailPageRegistrations::RegisterComponents();
  DeleteAccountPageRegistrations::RegisterComponents();
  SettingPageRegistrations::RegisterComponents();
  SettingProfilePageRegistrations::RegisterComponents();
}

}  // namespace nerolu
