/*
 * Resolves the page's scene links and registers what they reach in the page's container, together
 * with factories for the view models. Injection takes two steps: Configure gathers weak references
 * to injectable components while it registers, and a build callback injects them once a resolver
 * exists. A link that resolves to nothing is skipped, so a scene lacking one of the tops still
 * gets a container.
 */
#include "game/pages/wallet/UIWalletV2TopLifeTimeScope.h"

#include "game/pages/wallet/IUIWalletV2SpendingTopOperations.h"
#include "game/pages/wallet/IUIWalletV2TopSubPageOverlayBasePage.h"
#include "game/pages/wallet/IUIWalletV2WalletTopOperations.h"
#include "game/pages/wallet/UIWalletV2CreateWalletTop.h"
#include "game/pages/wallet/UIWalletV2GoogleDriveImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2ImportWalletTop.h"
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"
#include "game/pages/wallet/spending/UIWalletV2SpendingTopViewModel.h"
#include "game/pages/wallet/wallettab/UIWalletV2WalletTopViewModel.h"
#include "game/ui/frame/tabs/UIPageListTab.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// `owner` is the component the link is copied from; the copy constructor below passes `other` for
// it, not the new scope.
template <class T>
kiv::ComponentLink<T> CopyWalletScopeLink(const kiv::ComponentLink<T>& link, const plat::Component& owner) {
  return kiv::ComponentLink<T>::CopyFor(link, owner);
}

// Registers `component` under the seam `I` when it implements it.
template <class I, class C>
void RegisterWalletScopeSeam(plat::di::ContainerBuilder& builder, const std::shared_ptr<C>& component) {
  // The test is made at run time because the scope's fields hold a base type; a component without
  // the seam registers nothing and raises no error here.
  if (auto seam = std::dynamic_pointer_cast<I>(component)) builder.RegisterInstance<I>(std::move(seam));
}

}  // namespace

// Each link field needs its own entry here: one left out would be default-constructed in the copy
// and lose its path, with no compile error.
UIWalletV2TopLifeTimeScope::UIWalletV2TopLifeTimeScope(const UIWalletV2TopLifeTimeScope& other)
    : GamePageLifeTimeScope(other),
      pageListTab(CopyWalletScopeLink(other.pageListTab, other)),
      spendingTop(CopyWalletScopeLink(other.spendingTop, other)),
      walletV2Top(CopyWalletScopeLink(other.walletV2Top, other)),
      createWalletTop(CopyWalletScopeLink(other.createWalletTop, other)),
      importWalletTop(CopyWalletScopeLink(other.importWalletTop, other)),
      walletTransferNftTop(CopyWalletScopeLink(other.walletTransferNftTop, other)),
      walletTransferTokenTop(CopyWalletScopeLink(other.walletTransferTokenTop, other)),
      walletSwapTop(CopyWalletScopeLink(other.walletSwapTop, other)),
      googleDriveImportWalletTop(CopyWalletScopeLink(other.googleDriveImportWalletTop, other)) {}

void UIWalletV2TopLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.RegisterInstance<UIWalletV2TopLifeTimeScope>(
      std::static_pointer_cast<UIWalletV2TopLifeTimeScope>(SharedSelf()));
  // Weak, since the list moves into the build callback and must not keep a top alive from there.
  std::vector<std::weak_ptr<plat::di::IInjectable>> injected;
  // Accepts any component: one that is not injectable, or a null pointer, fails the cast and is
  // left out.
  const auto inject = [&injected](const std::shared_ptr<plat::Component>& component) {
    if (auto target = std::dynamic_pointer_cast<plat::di::IInjectable>(component)) injected.push_back(target);
  };

  if (auto tab = pageListTab.Get(*this)) builder.RegisterComponent(tab);
  // This link and walletV2Top have only the common base type, so these tops are registered by the
  // seams they implement; the three tops below have concrete types and register as themselves.
  if (auto top = spendingTop.Get(*this)) {
    RegisterWalletScopeSeam<IUIWalletV2SpendingTopOperations>(builder, top);
    inject(top);
  }
  if (auto top = walletV2Top.Get(*this)) {
    RegisterWalletScopeSeam<IUIWalletV2WalletTopOperations>(builder, top);
    RegisterWalletScopeSeam<IUIWalletV2TopSubPageOverlayBasePage>(builder, top);
    inject(top);
  }
  if (auto top = createWalletTop.Get(*this)) {
    builder.RegisterComponent(top);
    inject(top);
  }
  if (auto top = importWalletTop.Get(*this)) {
    builder.RegisterComponent(top);
    inject(top);
  }
  if (auto top = googleDriveImportWalletTop.Get(*this)) {
    builder.RegisterComponent(top);
    inject(top);
  }
  // The three links share one type, so their addresses fit one loop. The sub-pages are only
  // injected; no registration is made for them here.
  for (const auto* link : {&walletTransferNftTop, &walletTransferTokenTop, &walletSwapTop})
    if (auto top = link->Get(*this)) inject(top);
  // The scope leaves itself out. The list is not checked for duplicates, so a link pointing to a
  // component on this same object would have it injected twice.
  for (const auto& component : gameObject().GetComponents<plat::Component>())
    if (component.get() != this) inject(component);

  // Create returns the base type whether it picks the online or the offline class, so users
  // resolve the same type in both cases.
  builder.Register<UIWalletV2TopMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIWalletV2TopMainViewModel::Create(r); });
  builder
      .Register<UIWalletV2SpendingTopViewModel>(
          [](plat::di::IObjectResolver& r) { return UIWalletV2SpendingTopViewModel::Create(r); })
      .AsSelf()
      .As<IUIWalletV2SpendingTopViewModel>();
  builder
      .Register<UIWalletV2WalletTopViewModel>(
          [](plat::di::IObjectResolver& r) { return UIWalletV2WalletTopViewModel::Create(r); })
      .AsSelf()
      .As<IUIWalletV2WalletTopViewModel>();
  builder.Register<UICommonListFrameViewModel>();

  builder.RegisterBuildCallback([injected = std::move(injected)](plat::di::IObjectResolver& r) {
    // A component destroyed since Configure fails to lock and is passed over. The rest are
    // injected in the order gathered: linked tops first, then the components of the scope's own
    // object.
    for (const auto& weak : injected)
      if (const auto target = weak.lock()) target->Inject(r);
  });
}

}  // namespace nerolu
