#pragma once
// LoadDetailStateSettingsAsync: a detail page's state-settings asset, read through the
// addressable controller and handed back once copied (the handle is given back at once).

#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
struct KivStateSettings;
}

namespace nerolu {

[[nodiscard]] plat::Task<std::shared_ptr<const kiv::KivStateSettings>> LoadDetailStateSettingsAsync(
    std::string address, plat::CancellationToken token);

}  // namespace nerolu
