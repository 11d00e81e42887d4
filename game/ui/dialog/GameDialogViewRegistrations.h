#pragma once
// The dialog views' registrations, split over four files so that no compile step grows
// large (each registration instantiates the registries' templates for its type).

#include "platform/di/Container.h"

namespace nerolu::game_dialog_views {

void RegisterComponentsPart0();
void RegisterComponentsPart1();
void RegisterComponentsPart2();
void RegisterComponentsPart3();
void RegisterViewModelsPart0(plat::di::ContainerBuilder& builder);
void RegisterViewModelsPart1(plat::di::ContainerBuilder& builder);
void RegisterViewModelsPart2(plat::di::ContainerBuilder& builder);
void RegisterViewModelsPart3(plat::di::ContainerBuilder& builder);

}  // namespace nerolu::game_dialog_views
