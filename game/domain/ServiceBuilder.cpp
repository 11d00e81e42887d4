/*
 * Keeps an ordered table of named registrations and plays it into a container builder. Each row
 * carries either a built-in function or a slot that Fill can set, and ContainerBuild walks the
 * rows from top to bottom, passing over those with neither. The service registrations hand the
 * builder factories, so a service finds its dependencies in the scope when it is made, not while
 * the table is walked. The table is one static object shared by the whole process: what Fill
 * stores must be in place before ContainerBuild runs, and it stays for later builds until
 * ClearFilled.
 */
#include "game/domain/ServiceBuilder.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/ranking/RankingInfoService.h"
#include "game/domain/recipe/RecipeInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/usergroup/UserGroupInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/domain/version/VersionInfo.h"

namespace nerolu {

namespace {

using plat::di::ContainerBuilder;
using plat::di::IObjectResolver;

/// A service singleton, made with the scope (and the project settings, when it takes them).
template <class T>
void Singleton(ContainerBuilder& builder) {
  builder.Register<T>([](IObjectResolver& scope) {
    // The choice falls at compile time on the constructor T offers: HomeBannerService, for one,
    // takes only the scope pointer and so gets the second form. A service with any further
    // constructor argument needs its own registration function, like those below.
    if constexpr (std::is_constructible_v<T, std::shared_ptr<const ProjectSettings>, IObjectResolver*>)
      return std::make_shared<T>(scope.Resolve<ProjectSettings>(), &scope);
    else
      return std::make_shared<T>(&scope);
  });
}

/// A static facade singleton, made with its service.
template <class Facade, class Service>
void FacadeOf(ContainerBuilder& builder) {
  // Resolving the facade resolves its service first, so asking for the facade is enough to bring
  // both into being.
  builder.Register<Facade>([](IObjectResolver& scope) { return std::make_shared<Facade>(scope.Resolve<Service>()); });
}

template <class T>
void ResolveOnBuild(ContainerBuilder& builder) {
  // The result is dropped on purpose: the resolve is there to construct the singleton, which the
  // scope then keeps. Without it the facade would not exist until something asked for it.
  builder.RegisterBuildCallback([](IObjectResolver& scope) { (void)scope.Resolve<T>(); });
}

/// The tackle service, also as the interface the tackle-box domain patches through.
void TackleService(ContainerBuilder& builder) {
  builder
      .Register<TackleInfoService>([](IObjectResolver& scope) {
        return std::make_shared<TackleInfoService>(scope.Resolve<ProjectSettings>(), &scope);
      })
      .AsSelf()
      .As<ITackleInfoService>();
}

// Making the tackle box service first resolves the page-common and tackle services, so neither of
// those may need the tackle box service in its own construction, or the resolves would form a
// cycle.
void TackleBoxService(ContainerBuilder& builder) {
  builder.Register<TackleBoxInfoService>([](IObjectResolver& scope) {
    return std::make_shared<TackleBoxInfoService>(scope.Resolve<ProjectSettings>(), scope.Resolve<PageCommonInfoService>(),
                                                  scope.Resolve<TackleInfoService>(), &scope);
  });
}

void UserGroupService(ContainerBuilder& builder) {
  builder.Register<UserGroupInfoService>([](IObjectResolver& scope) {
    return std::make_shared<UserGroupInfoService>(scope.Resolve<RankingInfoService>(),
                                                  scope.Resolve<PageCommonInfoService>(), &scope);
  });
}

void NothingOnBuild(ContainerBuilder& builder) {
  builder.RegisterBuildCallback([](IObjectResolver&) {});
}

// One row of the table. A row with a built-in registration never uses its filled slot, since Fill
// refuses it; a row without one is skipped until the slot is set.
struct Place {
  const char* name;
  void (*registration)(ContainerBuilder&);  // null: an open place
  std::optional<ServiceBuilder::Registration> filled = std::nullopt;
};

std::vector<Place>& Places() {
  // Made on first use, so Fill works even when called during another file's static initialisation.
  // The rows are never added to or removed afterwards, which keeps the references that Find
  // returns valid. Access is not locked.
  static std::vector<Place> places{
      {"PageCommonInfoService", &Singleton<PageCommonInfoService>},
      {"DeckInfoService", &Singleton<DeckInfoService>},
      {"TackleInfoService", &TackleService},
      {"TackleBoxInfoService", &TackleBoxService},
      {"ItemInfoService", &Singleton<ItemInfoService>},
      {"TicketInfoService", &Singleton<TicketInfoService>},
      {"LandInfoService", &Singleton<LandInfoService>},
      {"ShopInfoService", &Singleton<ShopInfoService>},
      {"WhaleInfoService", &Singleton<WhaleInfoService>},
      {"GameInfoService", &Singleton<GameInfoService>},
      {"RecipeInfoService", &Singleton<RecipeInfoService>},
      {"RankingInfoService", &Singleton<RankingInfoService>},
      {"WalletTransactionHistoryInfoService", nullptr},  // the wallet layer's history service
      {"WalletTransactionHistoryInfoUtil", nullptr},     // and its facade
      {"callback:nothing", &NothingOnBuild},
      {"TipsInfoService", &Singleton<TipsInfoService>},
      {"TipsInfoUtil", &FacadeOf<TipsInfoUtil, TipsInfoService>},
      {"callback:TipsInfoUtil", &ResolveOnBuild<TipsInfoUtil>},
      {"VersionInfoService", &Singleton<VersionInfoService>},
      {"VersionInfoUtil", &FacadeOf<VersionInfoUtil, VersionInfoService>},
      {"callback:VersionInfoUtil", &ResolveOnBuild<VersionInfoUtil>},
      {"ChatMessageService", &Singleton<ChatMessageService>},
      {"UserGroupInfoService", &UserGroupService},
      {"HomeBannerService", &Singleton<HomeBannerService>},
  };
  return places;
}

Place& Find(std::string_view name) {
  // Compares the text of the names, not their addresses, and takes the first match, so names in
  // the table have to be unique.
  for (auto& place : Places())
    if (name == place.name) return place;
  throw std::logic_error("no domain registration place named " + std::string(name));
}

}  // namespace

void ServiceBuilder::ContainerBuild(plat::GameObject*, ContainerBuilder& builder) {
  for (const auto& place : Places()) {
    if (place.registration != nullptr)
      place.registration(builder);
    else if (place.filled)
      (*place.filled)(builder);
  }
}

std::vector<std::string> ServiceBuilder::PlaceNames() {
  std::vector<std::string> names;
  for (const auto& place : Places()) names.emplace_back(place.name);
  return names;
}

// With no installer run yet this gives the two wallet history names; after Fill for the service,
// only the facade's name is left.
std::vector<std::string> ServiceBuilder::OpenPlaces() {
  std::vector<std::string> names;
  for (const auto& place : Places())
    if (place.registration == nullptr && !place.filled) names.emplace_back(place.name);
  return names;
}

void ServiceBuilder::Fill(std::string_view name, Registration registration) {
  Place& place = Find(name);
  // A second registration is refused rather than replacing the first: Fill for "TipsInfoService"
  // throws because the table registers it already, and a second Fill for a wallet place throws
  // until ClearFilled has run.
  if (place.registration != nullptr || place.filled)
    throw std::logic_error("domain registration place filled twice: " + std::string(name));
  place.filled = std::move(registration);
}

void ServiceBuilder::ClearFilled() {
  // Built-in registrations stay, and containers that were already built keep what was registered
  // in them.
  for (auto& place : Places()) place.filled.reset();
}

}  // namespace nerolu
