/*
 * Produces player data that only carries its source, id and path, with no parsing of the source.
 * The result is handed back after a short frame delay, so callers must await it.
 */
#include "framework/logic/actionstate/ActionStateJsonParser.h"

#include "platform/async/Awaitables.h"

namespace kiv {

plat::Task<std::shared_ptr<ActionStatePlayerData>> ActionStateJsonParser::ParseAsync(
    std::any srcData, std::string uniqId, std::string filePath, bool /*isForceParse*/,
    plat::CancellationToken cancelToken) {
  // lock() gives null when no shared_ptr owns the parser; the data then refers to no parser, where
  // shared_from_this would throw.
  auto data = std::make_shared<ActionStatePlayerData>(ActionStateConst::DefaultStateBufferSize,
                                                      std::weak_ptr<IActionStateDataParser>(weak_from_this().lock()),
                                                      std::move(srcData), std::move(uniqId), std::move(filePath));
  auto delay = plat::DelayFrame(ActionStateConst::SetupDelayFrame, plat::PlayerLoopTiming::Update, std::move(cancelToken));
  co_await delay;
  co_return data;
}

}  // namespace kiv
